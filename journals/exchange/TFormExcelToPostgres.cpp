/*
 * Runs the import of a whole-database workbook from its window. A click on the command button
 * picks the file, CheckWorkbook turns it into a plan, and LoadWorkbook carries the plan out while
 * its callback moves the two bars and shows the columns of the table being loaded. Errors end the
 * run with a message; after a successful load the shared queries are reopened, since they still
 * hold rows from before it. The session's user row is then located again before the main window's
 * partner labels are refreshed.
 */
#include "journals/exchange/TFormExcelToPostgres.h"

#include "core/TDM.h"
#include "core/login/DefaultAdmin.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/users/CurrentUser.h"
#include "journals/exchange/DatabaseImport.h"
#include "platform/files/Workbook.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zenka {


namespace {

const QString kNotLoaded = QStringLiteral("Az importálás nem történt meg, az adatbázis nem változott!");

// Null when no main window is open; callers have to check.
TFormFomenu *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TFormFomenu *>(w))
            return m;
    return nullptr;
}

// The connection's wait cursor per statement gives way to one for the whole
// run (a load sends a statement per row).
class RunCursor {
public:
    // Takes the hook out of the connection, so statements run without it until the destructor puts
    // it back.
    explicit RunCursor(db::Connection &c) : c_(c), hook_(std::exchange(c.busyHook, nullptr))
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs on an exception too, so the cursor and the hook are restored before a catch handler
    // shows its message.
    ~RunCursor()
    {
        QApplication::restoreOverrideCursor();
        c_.busyHook = std::move(hook_);
    }

private:
    db::Connection &c_;
    std::function<void(bool)> hook_;
};

} // namespace

TFormExcelToPostgres::TFormExcelToPostgres(QWidget *parent)
    : WorkbookTransferWindow(QStringLiteral("FormExcelToPostgres"),
                             QStringLiteral("ZenkaNet adatbázis importálása Excelből"), QStringLiteral("Importálás"),
                             parent)
{
    setWindowTitle(QStringLiteral("FormExcelToPostgres"));
    MemoryTableName.setObjectName(QStringLiteral("MemoryTableName"));
    MemoryTableName.addField(QStringLiteral("_TableName"), db::FieldType::String, 50);
    MemoryTableColumn.setObjectName(QStringLiteral("MemoryTableColumn"));
    MemoryTableColumn.addField(QStringLiteral("_ColumnName"), db::FieldType::String, 100);
    MemoryTableName.open();
    MemoryTableColumn.open();

    tableGrid = new ui::DBGrid(this);
    tableGrid->setObjectName(QStringLiteral("DBGrid1"));
    tableGrid->setDataset(&MemoryTableName);
    tableGrid->setColumns({{QStringLiteral("_TableName"), QStringLiteral("Táblák"), 240}});
    body()->addWidget(tableGrid);

    connect(SpeedButtonCancel, &QToolButton::clicked, this, [this] { SpeedButtonCancelClick(); });
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { SpeedButtonCopyClick(); });
    keys->bind(Qt::Key_Escape, [this] { reject(); });
    resize(520, 420);
}

void TFormExcelToPostgres::FormShow() { resetBars(); }

// Replaces the list's rows. loadRows takes the values of all rows in one flat vector; both lists
// have a single field, so each text becomes one row.
void TFormExcelToPostgres::fillList(db::MemTable &list, const QStringList &texts)
{
    std::vector<QVariant> values;
    values.reserve(size_t(texts.size()));
    for (const QString &t : texts)
        values.emplace_back(t);
    list.loadRows(std::move(values));
}

void TFormExcelToPostgres::SpeedButtonCopyClick()
{
    const QString path = ui::Dialogs::current().openFileName(this, QStringLiteral("Adatbázis importálása Excelből"),
                                                             QDir::homePath(),
                                                             QStringLiteral("Excel munkafüzet (*.xlsx *.xls)"));
    if (path.isEmpty())
        return;
    resetBars();
    // Both lists are emptied before the file is opened, so a workbook that fails to open or to
    // pass the check does not leave the previous run's names on show.
    fillList(MemoryTableName, {});
    fillList(MemoryTableColumn, {});
    db::Connection &connection = DM().ZConnection;
    ImportPlan plan;
    // Declared outside the try block because the closing message reads it after the block has
    // ended.
    ImportCounts counts;
    try {
        RunCursor cursor(connection);
        ui::JobProgress job(this);
        const files::Workbook book(path);
        plan = CheckWorkbook(connection, book);
        fillList(MemoryTableName, plan.tables);
        // The load holds the event loop, so the table names just filled in are painted now.
        job.paintNow();
        QString loading;
        counts = LoadWorkbook(connection, plan, [&](const QString &table, int tablesDone, int tables, int rowsDone,
                                                    int rows) {
            // The callback comes many times for one table, so the column list is refilled just
            // when the name changes. The last call has an empty name, which matches no sheet, and
            // the last table's columns stay visible.
            if (table != loading) {
                loading = table;
                for (const ImportSheet &s : plan.sheets)
                    if (s.table == table)
                        fillList(MemoryTableColumn, s.columns);
            }
            setBar(job, tableBar, tablesDone, tables);
            setBar(job, rowBar, rowsDone, rows);
        });
    } catch (const files::WorkbookError &e) {
        // The workbook itself could not be used; its own message is shown as it is.
        ui::showMessage(QString::fromUtf8(e.what()));
        return;
    } catch (const WorkbookImportError &e) {
        // This handler has to stand before the one for std::exception, which is a base of
        // WorkbookImportError and would catch it first.
        ui::logKeptError(QStringLiteral("FormExcelToPostgres"), e);
        ui::showMessage(kNotLoaded + QLatin1Char('\n') + e.message());
        resetBars();
        return;
    } catch (const std::exception &e) {
        ui::reportFailure(kNotLoaded, e, QStringLiteral("FormExcelToPostgres"));
        resetBars();
        return;
    }
    rereadSharedData();
    ui::showMessage(QStringLiteral("Az importálásnak vége!\n%1 tábla, %2 sor betöltve.")
                        .arg(counts.tables)
                        .arg(counts.rows));
}

void TFormExcelToPostgres::rereadSharedData()
{
    ui::guarded([] {
        TDM &dm = DM();
        // Closing and opening runs each query again; a query left open would go on showing rows
        // the import has replaced.
        for (db::Query *q : {&dm.ZQueryTulajdonos, &dm.ZQueryPartner, &dm.ZQueryUser}) {
            q->close();
            q->open();
        }
    });
    // The reopened users' list stands on its first row: the session's own row
    // is found again also where no main window shows it.
    bool located = false;
    ui::guarded([&located] { located = LocateCurrentUser(); });
    TFormFomenu *main = mainWindow();
    if (!main)
        return;
    // The partner labels are rewritten just when the user's row was found and a working partner is
    // set. Otherwise both are cleared, so that no partner from before the import stays displayed.
    ui::guarded([main, located] {
        if (located && WorkingPartner() != 0) {
            main->ShowWorkingPartner();
            return;
        }
        main->PanelPartner->setText(QString());
        main->PanelTelephely->setText(QString());
    });
}

void TFormExcelToPostgres::SpeedButtonCancelClick()
{
    // A failed import may have left no user to log in with at the next start.
    ui::guarded([] {
        EnsureDefaultAdmin([] {
            // The main window is looked up when the callback runs, and its hook may be unset; in
            // either case nothing is called.
            if (TFormFomenu *m = mainWindow(); m && m->endProgramHook)
                m->endProgramHook();
        });
    });
    reject();
}

} // namespace zenka
