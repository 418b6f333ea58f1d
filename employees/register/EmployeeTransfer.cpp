/*
 * Brings employees into the register's dataset in three ways: workbook rows read into a memory
 * table and inserted as new employees, one chosen employee copied into a new row, and the current
 * employee moved to another partner and site. A window stands before each of them and calls back
 * into CopyImportRows, CopyEmployee or MoveEmployeeTo for the writing. All three write through the
 * register's own dataset, so its new-row and post rules apply. They do nothing while the register
 * is being edited, and they refuse a TAJ number already held at the target partner. After a
 * successful write the register is read again.
 */
#include "employees/register/EmployeeTransfer.h"

#include "core/AppSettings.h"
#include "core/templates/RecordSave.h"
#include "core/TDM.h"
#include "core/TajMatches.h"
#include "core/TextRoutines.h"
#include "core/controls/PostcodeTownLookup.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "employees/register/TFormDolgozok.h"
#include "employees/register/EmployeeCopyWindow.h"
#include "employees/register/EmployeeMove.h"
#include "employees/register/EmployeeMoveWindow.h"
#include "employees/register/EmployeeWorkbook.h"
#include "employees/register/TFormDolgozo_Excel.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValueCuts.h"
#include "platform/system/Desktop.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LastFolder.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WidthLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <optional>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>

namespace zenka {

// The buttons are made on the register's page 0, so the register's editor pages must already exist
// when this object is built.
EmployeeTransfer::EmployeeTransfer(TFormDolgozok &window) : window_(window)
{
    QWidget *page = window.editorPages()->widget(0);
    importButton = ui::textButton(page, QStringLiteral("BitBtn3"), QStringLiteral("Dolgozók importálása Excelből"));
    templateWorkbookButton = ui::textButton(page, QStringLiteral("SpeedButton36"), QStringLiteral("Minta Excel tábla"),
                                   QStringLiteral("A kitöltendő minta Excel tábla megnyitása"));
    copyEmployeeButton = ui::textButton(page, QStringLiteral("BitBtn1"), QStringLiteral("Dolgozó másolása"));
    moveEmployeeButton = ui::textButton(page, QStringLiteral("BitBtn2"), QStringLiteral("Dolgozó áthelyezése"));
    AddWidgetRow(page, {importButton, templateWorkbookButton, copyEmployeeButton, moveEmployeeButton});
    // Each connection has this object as its context, so Qt drops it when the object goes, even if
    // the buttons on the page live longer.
    connect(importButton, &QToolButton::clicked, this, [this] { ImportWorkbook(); });
    connect(templateWorkbookButton, &QToolButton::clicked, this, [this] { OpenTemplateWorkbook(); });
    connect(copyEmployeeButton, &QToolButton::clicked, this, [this] { CopyClick(); });
    connect(moveEmployeeButton, &QToolButton::clicked, this, [this] { MoveClick(); });
}

// Defaulted here and not in the header, because the unique_ptr members need the complete window
// types to delete them and the header only declares those types.
EmployeeTransfer::~EmployeeTransfer() = default;

// ------------------------------------------------------------------ import

bool EmployeeTransfer::ReadWorkbook(const QString &path)
{
    // Cells longer than their column are cut, and told before the rows are shown.
    db::ValueCutWatch cuts;
    // The cuts are told only after the whole read has succeeded. A read that fails part way
    // reports its error alone, and the false result keeps ImportWorkbook from opening the
    // selection window.
    try {
        ReadEmployeeWorkbook(path, ExcelMemoryTable);
        ui::tellValueCuts(cuts);
    } catch (const std::exception &e) {
        // The reader's message names the file; the log keeps it too.
        ui::logKeptError(QStringLiteral("Dolgozók importja: ") + path, e);
        ui::showMessage(db::errorText(e));
        return false;
    }
    return true;
}

// Fills and shows the buffer only. New employees are written when the selection window calls
// copyRows with the rows chosen in it.
void EmployeeTransfer::ImportWorkbook()
{
    if (window_.IsEditing())
        return;
    // Opens in the documents folder, then where the last file was chosen.
    const QString path = ui::Dialogs::current().openFileName(&window_, QStringLiteral("Megnyitás"), ui::fileDialogFolder(),
                                                             QStringLiteral("Excel (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    // Remembered before the read, so the folder is kept even when the workbook itself is refused.
    ui::rememberFileFolder(path);
    if (!ReadWorkbook(path))
        return;
    auto *w = programWindow<TFormDolgozo_Excel>();
    if (!w)
        return;
    // The window works on this object's own buffer, not on a copy, and the row numbers it hands
    // back are positions in that buffer. The buffer must therefore not be refilled between the
    // choice and the copy.
    w->copyRows = [this](const QList<int> &rows) { CopyImportRows(rows); };
    w->setBuffer(&ExcelMemoryTable);
    ui::Dialogs::current().exec(*w);
}

// Two indexes run side by side: rows[k] is a position in the buffer, while k is the position in
// the choice and indexes tajs, written and the lookup's answers. With buffer rows 4 and 9 chosen,
// k is 0 and 1, and tajs[1] is the number of buffer row 9. A duplicate TAJ skips its row and is
// reported; an exception gives up the whole copy.
void EmployeeTransfer::CopyImportRows(const QList<int> &rows)
{
    db::MemTable &buffer = ExcelMemoryTable;
    db::Query &d = window_.dataset();
    if (!buffer.active() || !d.active() || window_.IsEditing())
        return;
    // May be null; the copy then runs without a progress bar, which is why each use of w is
    // tested.
    auto *w = madeProgramWindow<TFormDolgozo_Excel>();
    if (w) {
        w->copyBar->setRange(0, int(rows.size()));
        w->copyBar->setValue(0);
        w->PanelMasol->show();
    }
    // The employee shown before the copy, shown again when nothing was copied.
    const QVariant shown = d.isEmpty() ? QVariant() : d.fieldByName(QStringLiteral("dolgozo_kod")).value();
    // Counts the rows posted, not the rows kept: after a failure it can be above zero although
    // nothing was committed.
    int copied = 0;
    QStringList refused;
    QStringList invalidTaj;   // copied, as the register saves such a number on the user's word, and named
    bool failed = false;
    QString failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The controls and the employee's pages follow once, after the copy.
        d.disableControls();
        window_.holdEmployeeSync(true);
        const auto restore = qScopeGuard([this, w, &d] {
            window_.holdEmployeeSync(false);
            d.enableControls();
            QApplication::restoreOverrideCursor();
            if (w)
                w->PanelMasol->hide();
        });
        // The transaction lives inside the try, so an exception destroys it uncommitted before the
        // handler runs. The message that not one employee came over relies on this.
        try {
            db::Transaction transaction(*d.connection());
            // The buffer is read in place: its cursor, and so the marks of its grid, stay.
            const QStringList bufferFields = buffer.fieldNames();
            const auto bufferValue = [&](int row, const QString &field) { return buffer.valueAt(row, int(bufferFields.indexOf(field))); };
            // The same person is never written twice to a partner: a TAJ
            // already there, or from an earlier row of this copy, refuses the
            // row. The rows' numbers are looked up at once, at the first row
            // with one, for its new row's partner; then each row in memory from
            // that answer and the rows written so far.
            QStringList tajs;
            // Empty numbers are added too, so that tajs keeps the same positions as rows.
            for (int row : rows)
                tajs << bufferValue(row, QStringLiteral("_taj")).toString();
            std::optional<TajMatches> matches;
            QVariant matchedPartner;
            // Set only once a row is posted, so an earlier row that was refused does not by itself
            // refuse a later one.
            std::vector<bool> written(size_t(rows.size()), false);
            // Say the choice at k = 0 and k = 2 has the same TAJ, new to the partner. The first is
            // posted and written[0] becomes true; at k = 2 the earlier list names 0, so the row is
            // refused without another query.
            const auto taken = [&](qsizetype k, const QVariant &partner) {
                if (!matches) {
                    matches = TajsAtPartner(*d.connection(), tajs, partner);
                    matchedPartner = partner;
                }
                if (partner != matchedPartner)   // another partner: asked on its own
                    return TDM::TajTakenAtPartner(*d.connection(), tajs[k], partner);
                const std::vector<int> &earlier = matches->earlier[size_t(k)];
                return matches->taken[size_t(k)] ||
                       std::any_of(earlier.begin(), earlier.end(), [&](int e) { return written[size_t(e)]; });
            };
            // A row named in the report by its line in the workbook, its name and TAJ.
            const auto rowLine = [&](int row, const QString &taj, const QString &why) {
                return QStringLiteral("%1. sor, %2, TAJ %3: %4")
                    .arg(bufferValue(row, QStringLiteral("_kod")).toInt() + 1)
                    .arg(bufferValue(row, QStringLiteral("_nev")).toString(), taj, why);
            };
            for (qsizetype k = 0; k < rows.size(); ++k) {
                const int row = rows[k];
                d.append();   // the register's new-row rule: status, entry date, document kind, working keys
                const QString &taj = tajs[k];
                // The partner is known only once append has filled the new row, so the duplicate
                // check has to follow it, and a refused row must be cancelled before the next
                // append.
                const QVariant partner = d.fieldByName(QStringLiteral("dolgozo_pkod")).value();
                if (!taj.isEmpty() && taken(k, partner)) {
                    d.cancel();
                    refused << rowLine(row, taj, QStringLiteral("A Dolgozó már létezik!"));
                    continue;
                }
                {
                    // Held only while the fields are being set; the block ends before the post.
                    const PostcodeTownAsGiven asGiven(d);
                    for (const EmployeeImportColumn &c : kEmployeeImportColumns) {
                        const QVariant value = bufferValue(row, QString::fromLatin1(c.buffer));
                        // An empty number is not assigned at all, so the field keeps what the
                        // new-row rule left in it instead of receiving an empty text.
                        if (QLatin1String(c.employee) == QLatin1String("taj") && value.toString().isEmpty())
                            continue;
                        d.fieldByName(QString::fromLatin1(c.employee)).setValue(value);
                    }
                }
                d.post();
                // Only rows of the partner that was looked up count for the answer in memory.
                // Before the first lookup matchedPartner is null and the mark stays false, which
                // does no harm: those rows had no TAJ to repeat.
                written[size_t(k)] = partner == matchedPartner;
                ++copied;
                // A number the register's TAJ check calls invalid (a leading
                // zero the workbook's writer lost) is written as it stands, and named.
                if (!taj.trimmed().isEmpty() && !TajIsValid(taj))
                    invalidTaj << rowLine(row, taj, QStringLiteral("A TAJ szám nem megfelelő!"));
                if (w) {
                    // The bar follows the rows written: of 10 chosen rows with 2 refused it ends
                    // at 8. It is repainted at once because the loop does not return to the event
                    // loop between rows.
                    w->copyBar->setValue(copied);
                    w->copyBar->repaint();
                }
            }
            transaction.commit();
        } catch (const std::exception &e) {
            ui::logKeptError(QStringLiteral("Dolgozók importálása"), e);
            // A failure between append and post leaves the new row open. The cancel can fail as
            // well, so it is guarded and cannot throw out of this handler.
            if (d.isEditing())
                ui::guarded([&d] { d.cancel(); });
            failed = true;
            failure = ui::serverMessage(e);
        }
    }
    // Comes after the block above, whose scope guard has by now released the employee sync and
    // enabled the controls, so the refresh reaches them. When no employee was added the list goes
    // back to the one remembered in shown, which is null if the list was empty.
    ui::guarded([&] {
        window_.RefreshAndLocate(false);
        if ((failed || copied == 0) && !shown.isNull())
            d.locate(QStringLiteral("dolgozo_kod"), shown);
        window_.SyncEmployeeControls();
    });
    // Leaves before the report, since its count would name rows that were not kept.
    if (failed) {
        ui::showMessage(QStringLiteral("A másolás nem sikerült, egyetlen dolgozó sem került át!\n") + failure);
        return;
    }
    QString report = QStringLiteral("Másolási folyamat befejeződött!\nÁtmásolt dolgozók: %1").arg(copied);
    if (!refused.isEmpty())
        report += QStringLiteral("\nVisszautasított sorok: %1\n\n").arg(refused.size()) + refused.join(QLatin1Char('\n'));
    if (!invalidTaj.isEmpty())
        report += QStringLiteral("\n%1Hibás TAJ számmal átmásolt sorok: %2\n\n")
                      .arg(refused.isEmpty() ? QString() : QStringLiteral("\n"))
                      .arg(invalidTaj.size()) +
                  invalidTaj.join(QLatin1Char('\n'));
    ui::showMessage(report);
}

void EmployeeTransfer::OpenTemplateWorkbook()
{
    // When the file does not exist the click does nothing.
    const QString path = programFilePath(QStringLiteral("dolgozok_adatai.xls"));
    if (QFileInfo::exists(path))
        system::desktop().openFile(path);
}

// ------------------------------------------------------------------ copy

TransferNotice &EmployeeTransfer::copyNotice()
{
    if (!copyNotice_)
        copyNotice_ = std::make_unique<TransferNotice>(
            QStringLiteral("Panel10"),
            QStringList{QStringLiteral("A dolgozó személyes adatainak másolása történik a kiválasz-"),
                        QStringLiteral("tott partnerhez, telephelyhez. "),
                        QStringLiteral("Erre a módszerre akkor lehet szükség, ha egy dolgozó munkahe-"),
                        QStringLiteral("lyet változtat és így nem kell újra a már rögzített adatait megint"),
                        QStringLiteral("felvenni."),
                        QStringLiteral("Minden más (személyes és vizsgálati) adat megmarad az eredeti"),
                        QStringLiteral("helyén.")},
            QString(), &window_);
    return *copyNotice_;
}

// Made at the first use and kept for later clicks; the callback is set once, together with the
// window.
EmployeeCopyWindow &EmployeeTransfer::copyWindow()
{
    if (!copyWindow_) {
        copyWindow_ = std::make_unique<EmployeeCopyWindow>(&window_);
        copyWindow_->copyEmployee = [this](db::Dataset &chosen) { return CopyEmployee(chosen); };
    }
    return *copyWindow_;
}

// The copying takes place while the window is open, through its copyEmployee callback. If its list
// cannot be loaded the window is not shown. The register is set back to the current partner and
// site afterwards, whether or not anything was copied.
void EmployeeTransfer::CopyClick()
{
    if (window_.IsEditing())
        return;
    if (ui::Dialogs::current().exec(copyNotice()) != QDialog::Accepted)
        return;
    EmployeeCopyWindow &w = copyWindow();
    if (!ui::guarded([&w] { w.ShowAll(); }))
        return;
    ui::Dialogs::current().exec(w);
    ui::guarded([this] { window_.LocateCurrentPartnerSite(); });
}

// The target is the partner and site the register's new-row rule puts into the appended row, so
// nothing about the target is passed in. The chosen dataset is only read, at its current row.
bool EmployeeTransfer::CopyEmployee(db::Dataset &chosen)
{
    db::Query &d = window_.dataset();
    if (!d.active() || window_.IsEditing())
        return false;
    try {
        d.append();   // the register's new-row rule, then the chosen employee's data
        // The same person is never written twice to a partner: his TAJ
        // already there (his own row too, copied onto his own site) refuses the copy.
        const QString taj = chosen.fieldByName(QStringLiteral("taj")).asString();
        // Needs the appended row, because the partner is read from it; on a match the row is
        // cancelled so that the register does not stay in insert state.
        if (TDM::TajTakenAtPartner(*d.connection(), taj, d.fieldByName(QStringLiteral("dolgozo_pkod")).value())) {
            d.cancel();
            ui::showMessage(QStringLiteral("A Dolgozó már létezik! A másolás nem hajtható végre!"));
            return false;
        }
        {
            const PostcodeTownAsGiven asGiven(d);
            // Not its keys, nor its stamps: the copy is a new row of its own.
            const QStringList notCopied = QStringList{QStringLiteral("dolgozo_kod"), QStringLiteral("dolgozo_pkod"),
                                                      QStringLiteral("dolgozo_tkod")}
                                          << TDM::AuditColumns();
            // Fields are matched by name, so the two datasets may differ in columns and order. A
            // column the register does not have is skipped.
            for (int i = 0; i < chosen.fieldCount(); ++i) {
                const db::Field &from = chosen.fieldAt(i);
                const QString name = from.fieldName();
                if (notCopied.contains(name))
                    continue;
                if (db::Field *to = d.findField(name))
                    to->setValue(from.value());
            }
        }
        // Cleared after the loop, which may just have brought over the chosen employee's own
        // values for them.
        for (const char *f : {"statusz", "datum_kilepdat", "datum_belepdat"})
            d.fieldByName(QString::fromLatin1(f)).clear();
    } catch (const std::exception &e) {
        ui::reportSaveFailure(e, d.objectName());
        return false;
    }
    if (!PostInTransaction(d))
        return false;   // the copy stays typed, to be saved again
    // Read again as after a save in the register, so that the total counts the copy.
    ui::guarded([this] {
        // Guarded separately because the copy is saved by now: a failed refresh is told, yet the
        // method still returns true.
        window_.LocateCurrentPartnerSite();
        window_.RefreshAndLocate(false);
        window_.SyncEmployeeControls();
    });
    return true;
}

// ------------------------------------------------------------------ move

TransferNotice &EmployeeTransfer::moveNotice()
{
    if (!moveNotice_)
        moveNotice_ = std::make_unique<TransferNotice>(
            QStringLiteral("Panel5"),
            QStringList{QStringLiteral("A dolgozók áthelyezése során a program egyik Telephelyről"),
                        QStringLiteral("áthelyezi másik Telephelyre a dolgozót minden vizsgálati "),
                        QStringLiteral("anyaggal együtt! Ezt a módszert akkor érdemes használni ha"),
                        QStringLiteral("rossz helyre lett felvéve a dolgozó! A folyamat visszafordítható"),
                        QStringLiteral("mégpedig úgy, hogy a mozgatás helyéről vissza kell mozgatni a"),
                        QStringLiteral("az eredeti helyre."),
                        QStringLiteral("A dolgozó adatainak mozgatását mindenki csak saját felelőssé-"),
                        QStringLiteral("gére végezze! ")},
            QStringLiteral("Elolvastam és megértettem a kockázatokat!"), &window_);
    return *moveNotice_;
}

// Like the copy window, made once with its callback. MoveEmployeeTo reads moveWindow_ directly to
// find the progress bar.
EmployeeMoveWindow &EmployeeTransfer::moveWindow()
{
    if (!moveWindow_) {
        moveWindow_ = std::make_unique<EmployeeMoveWindow>(&window_);
        moveWindow_->moveTo = [this](int partnerKod, int siteKod) { return MoveEmployeeTo(partnerKod, siteKod); };
    }
    return *moveWindow_;
}

// Only prepares the move: the notice must be accepted, an employee must be there and the lists
// must open. The move itself runs inside exec, when the window calls moveTo.
void EmployeeTransfer::MoveClick()
{
    if (window_.IsEditing())
        return;
    TransferNotice &notice = moveNotice();
    // The notice is kept between clicks, so without this reset a tick given for an earlier move
    // would still stand for the next one.
    notice.withRecordsCheck->setChecked(false);
    if (ui::Dialogs::current().exec(notice) != QDialog::Accepted)
        return;
    if (!window_.dataset().active() || window_.dataset().isEmpty()) {
        ui::showMessage(QStringLiteral("Jelenleg nincsen mit mozgatni!"));
        return;
    }
    EmployeeMoveWindow &w = moveWindow();
    if (!ui::guarded([&w] { w.OpenLists(); }))
        return;
    ui::Dialogs::current().exec(w);
}

// The checks run from cheap to costly and all come before the first write. From then on either
// MoveEmployee returns and the result is true, or it throws and the result is false.
bool EmployeeTransfer::MoveEmployeeTo(int partnerKod, int siteKod)
{
    db::Query &d = window_.dataset();
    if (!d.active() || d.isEmpty() || window_.IsEditing())
        return false;
    const int employee = d.fieldByName(QStringLiteral("dolgozo_kod")).asInteger();
    // Both keys must match to refuse. From partner 7, site 2 to partner 7, site 5 is a valid move,
    // and it is the case that needs the employee's own row left out of the TAJ lookup below.
    if (d.fieldByName(QStringLiteral("dolgozo_pkod")).asInteger() == partnerKod &&
        d.fieldByName(QStringLiteral("dolgozo_tkod")).asInteger() == siteKod) {
        ui::showMessage(QStringLiteral("A művelet nem hajtható végre! Ugyanaz a Partner és Telephely!"));
        return false;
    }
    // As the copy: the same person is never listed twice at a partner. His
    // own row does not count (a move to another site of his partner).
    const QString taj = d.fieldByName(QStringLiteral("taj")).asString();
    bool taken = false;
    // The result of guarded is tested apart from taken, because a lookup that failed leaves taken
    // false and must not pass for a free number.
    if (!ui::guarded([&] { taken = TDM::TajTakenAtPartner(*d.connection(), taj, partnerKod, employee); }))
        return false;
    if (taken) {
        ui::showMessage(QStringLiteral("A Dolgozó már létezik! Az áthelyezés nem hajtható végre!"));
        return false;
    }
    // Reads the pointer and does not call moveWindow(), so a move started without the window does
    // not create one just for its bar.
    QProgressBar *bar = moveWindow_ ? moveWindow_->ProgressBar : nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        db::Connection &connection = *d.connection();
        // The employee's own row is changed through the register's dataset in the first callback,
        // with edit and post, while the records in the keyed tables are left to MoveEmployee. The
        // second callback only draws progress.
        MoveEmployee(
            connection, EmployeeKeyedTables(connection), employee, partnerKod, siteKod,
            [&] {
                d.edit();
                d.fieldByName(QStringLiteral("dolgozo_pkod")).setAsInteger(partnerKod);
                d.fieldByName(QStringLiteral("dolgozo_tkod")).setAsInteger(siteKod);
                d.post();   // the register's post stamps the modification
            },
            [bar](const EmployeeMoveProgress &p) {
                if (!bar)
                    return;
                // With no records to move the range becomes 0 to 1 with the value 1, a full bar. A
                // range of 0 to 0 would make Qt show a busy indicator instead.
                bar->setRange(0, std::max(p.total, 1));
                bar->setValue(p.total == 0 ? 1 : p.done);
            });
    } catch (const std::exception &e) {
        // The failure may have come between edit and post, so an open edit is dropped before the
        // list is read again.
        if (d.isEditing())
            ui::guarded([&d] { d.cancel(); });
        ui::reportFailure(QStringLiteral("Az áthelyezés nem sikerült, minden adat a helyén maradt!"), e,
                          QStringLiteral("Dolgozó áthelyezése"));
        ui::guarded([this] { window_.RefreshAndLocate(false); });
        return false;
    }
    // The move is done at this point, so an error in the refresh is told but does not change the
    // result.
    ui::guarded([this] {
        window_.LocateCurrentPartnerSite();
        window_.RefreshAndLocate(false);   // the moved employee leaves the list
    });
    return true;
}

} // namespace zenka
