#pragma once
// The program-wide preview slot: the composite that the last printing window
// handed to the preview, and where the preview reads the print-per-page setting.
#include <QString>
#include <functional>

namespace zenka::report {

class CompositeReport;

class SharedPreview {
public:
    // The composite stored most recently (nullptr before the first preview).
    static CompositeReport *composite();
    static void setComposite(CompositeReport *composite);

    // Where a new preview window reads the PrintPerPage setting ("Igen"/"Nem");
    // the program installs a reader of its settings at start. Without one the
    // setting reads "Nem".
    static void setPrintPerPageSource(std::function<QString()> source);
    static QString printPerPageSetting();
};

// True unless the setting, upper-cased, is "NEM": one print job per page.
bool printsPerPage(const QString &setting);

} // namespace zenka::report
