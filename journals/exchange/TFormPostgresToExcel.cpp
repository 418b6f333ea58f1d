/*
 * Runs the whole-database export from its window: it asks for a file name, has
 * ExportDatabaseToWorkbook write the workbook and feeds the two progress callbacks into the shared
 * bars. A failure is reported and the window stays open for another try. After success the window
 * closes first and the finished file is opened on the desktop last.
 */
#include "journals/exchange/TFormPostgresToExcel.h"

#include "core/TDM.h"
#include "journals/exchange/DatabaseExport.h"
#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"

#include <QDir>
#include <QToolButton>

namespace zenka {


TFormPostgresToExcel::TFormPostgresToExcel(QWidget *parent)
    : WorkbookTransferWindow(QStringLiteral("FormPostgresToExcel"),
                             QStringLiteral("ZenkaNet adatbázis exportálása Excelbe"), QStringLiteral("Exportálás"),
                             parent)
{
    setWindowTitle(QStringLiteral("FormPostgresToExcel"));
    setWindowFlag(Qt::FramelessWindowHint);
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { SpeedButtonCopyClick(); });
    keys->bind(Qt::Key_Escape, [this] { reject(); });
}

void TFormPostgresToExcel::FormShow() { resetBars(); }

void TFormPostgresToExcel::SpeedButtonCopyClick()
{
    // An empty path means the dialog was cancelled; nothing has been touched by then.
    QString path = ui::Dialogs::current().saveFileName(this, QStringLiteral("Adatbázis exportálása Excelbe"),
                                                       QDir::homePath(),
                                                       QStringLiteral("Excel munkafüzet (*.xlsx)"));
    if (path.isEmpty())
        return;
    // A name typed without the extension gets it: "mentes" becomes "mentes.xlsx", while
    // "MENTES.XLSX" stays as typed.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    resetBars();
    try {
        ui::JobProgress job(this);
        ExportProgress progress;
        // Both callbacks hold a reference to job, so job has to live until the export call
        // returns.
        progress.tables = [&](int done, int total) { setBar(job, tableBar, done, total); };
        progress.rows = [&](int done, int total) { setBar(job, rowBar, done, total); };
        ExportDatabaseToWorkbook(DM().ZConnection, path, progress);
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("Az exportálás nem sikerült!"), e, QStringLiteral("FormPostgresToExcel"));
        resetBars();
        return;
    }
    ui::showMessage(QStringLiteral("Az exportálásnak vége!"));
    accept();
    system::desktop().openFile(path);
}

} // namespace zenka
