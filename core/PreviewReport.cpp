#include "core/PreviewReport.h"

#include "core/AppSettings.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/report/SharedPreview.h"
#include "platform/system/Printers.h"

namespace zenka {

void InstallPreviewSettings()
{
    report::SharedPreview::setPrintPerPageSource([] { return AppSettings().PrintPerPage; });
    // The settings' printer when it is installed; otherwise the program's
    // current printer (empty).
    report::SharedPreview::setPrinterSource([] { return system::printerService().find(AppSettings().Printer); });
}

int PreviewReport(report::CompositeReport &composite, QWidget *parent)
{
    InstallPreviewSettings();
    return report::preview(composite, parent);
}

} // namespace zenka
