#pragma once
// The one call through which every printout of the program shows its preview.
// The preview window prints on the printer the settings name and, when the
// PrintPerPage setting asks, one job per page.
class QWidget;

namespace zenka {

namespace report {
class CompositeReport;
}

// Makes every preview window read the settings' printer and PrintPerPage flag
// from the settings record when it opens (the report layer does not know the
// record). The start-up installs them; PreviewReport makes sure they are.
void InstallPreviewSettings();

// Prepares the composite and shows it in a new preview window that follows
// the settings; returns when the window closes. Preparation errors reach the
// caller.
int PreviewReport(report::CompositeReport &composite, QWidget *parent = nullptr);

} // namespace zenka
