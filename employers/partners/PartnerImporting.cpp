// The partner register's import: a workbook's rows into the buffer, the
// selection window, and the copy of the chosen rows with their head offices.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "employers/partners/TFormPartner.h"
#include "employers/partners/TFormPartner_Excel.h"
#include "platform/db/Transaction.h"
#include "platform/files/WorkbookSheet.h"
#include "platform/system/Desktop.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LastFolder.h"
#include "platform/ui/UiErrors.h"

#include <QFileInfo>

namespace zenka {

namespace {

// The workbook's columns from A: the buffer's field, the partner's column,
// the width a cell keeps (never more than the partner's column holds, so
// every cut is made here, and named, not later by the partner row), and
// whether the partner table needs it.
struct ImportColumn {
    const char *buffer;
    const char *partner;
    int width;
    bool required;
};
const ImportColumn kColumns[] = {
    {"_nev", "nev", 50, true},          {"_isz", "isz", 4, true},         {"_telepules", "telepules", 80, true},
    {"_cim", "cim", 80, true},          {"_telefon", "telefon", 15, false}, {"_email", "email", 100, false},
    {"_vezetoneve", "vezeto", 60, false}, {"_adoszam", "adoszam", 20, false},
};
// Why a row is refused (a required cell is empty), and the cells cut to
// their field's width (the row is copied with the cut text).
const QString kProblems = QStringLiteral("_hiba");
const QString kCuts = QStringLiteral("_vagas");

} // namespace

TFormPartner_Excel &TFormPartner::selectionWindow()
{
    if (!selection_) {
        selection_ = std::make_unique<TFormPartner_Excel>(this);
        selection_->copyRows = [this](const QList<int> &rows) { CopyImportRows(rows); };
    }
    return *selection_;
}

bool TFormPartner::ReadWorkbook(const QString &path)
{
    db::MemTable &buffer = ExcelMemoryTable;
    if (buffer.fieldCount() == 0 && !buffer.active()) {
        buffer.setObjectName(QStringLiteral("ExcelMemoryTable"));
        buffer.addField(QStringLiteral("_kod"), db::FieldType::Integer);
        AddWorkbookRowField(buffer);
        for (const ImportColumn &c : kColumns)
            buffer.addField(QString::fromLatin1(c.buffer), db::FieldType::String, c.width);
        buffer.addField(kProblems, db::FieldType::String);
        buffer.addField(kCuts, db::FieldType::String);
    }
    files::WorkbookSheet sheet;
    try {
        sheet = files::readActiveSheet(path);
    } catch (const std::exception &e) {
        // The reader's message names the file; the log keeps it too.
        ui::logKeptError(QStringLiteral("Partnerek importja: ") + path, e);
        ui::showMessage(db::errorText(e));
        return false;
    }
    if (!buffer.active())
        buffer.open();
    buffer.emptyTable();
    // Row 1 holds the headings; the data end at the first row without a name.
    for (int row = 1; row < sheet.rowCount() && !sheet.text(row, 0).isEmpty(); ++row) {
        QStringList problems;
        QStringList cuts;
        buffer.append();
        buffer.fieldByName(QStringLiteral("_kod")).setAsInteger(row);
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const ImportColumn &col = kColumns[c];
            const QString text = sheet.text(row, c).trimmed();
            const QString where = QStringLiteral("%1. sor, %2 oszlop").arg(row + 1).arg(files::columnName(c));
            if (col.required && text.isEmpty())
                problems << where + QStringLiteral(": üres");
            else if (text.size() > col.width)
                cuts << where + QStringLiteral(": %1 karakterre vágva").arg(col.width);
            buffer.fieldByName(QString::fromLatin1(col.buffer)).setAsString(text.left(col.width));
        }
        buffer.fieldByName(kProblems).setAsString(problems.join(QLatin1Char('\n')));
        buffer.fieldByName(kCuts).setAsString(cuts.join(QLatin1Char('\n')));
        buffer.post();
    }
    buffer.first();
    return true;
}

void TFormPartner::ImportWorkbook()
{
    if (IsEditing())
        return;
    // Opens in the documents folder, then where the last file was chosen.
    const QString path = ui::Dialogs::current().openFileName(this, QStringLiteral("Megnyitás"), ui::fileDialogFolder(),
                                                             QStringLiteral("Excel (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    ui::rememberFileFolder(path);
    if (!ReadWorkbook(path))
        return;
    TFormPartner_Excel &w = selectionWindow();
    w.setBuffer(&ExcelMemoryTable);
    ui::Dialogs::current().exec(w);
}

void TFormPartner::CopyImportRows(const QList<int> &rows)
{
    db::MemTable &buffer = ExcelMemoryTable;
    db::Query &p = ZQueryPartner();
    if (!buffer.active() || !p.active() || IsEditing())
        return;
    QStringList refused;
    QStringList cut;
    int refusedRows = 0;
    QList<int> good;
    for (int row : rows) {
        buffer.setRecNo(row + 1);
        const QString problems = buffer.fieldByName(kProblems).asString();
        if (problems.isEmpty()) {
            good << row;
            if (const QString cuts = buffer.fieldByName(kCuts).asString(); !cuts.isEmpty())
                cut << cuts;
        } else {
            ++refusedRows;
            refused << problems;
        }
    }
    int copied = 0;
    importing_ = true;
    try {
        db::Transaction transaction(DM().ZConnection);
        for (int row : good) {
            buffer.setRecNo(row + 1);
            p.append();
            for (const ImportColumn &c : kColumns)
                p.fieldByName(QString::fromLatin1(c.partner)).setAsString(buffer.fieldByName(QString::fromLatin1(c.buffer)).asString());
            p.post();   // with its head office
            ++copied;
        }
        transaction.commit();
    } catch (const std::exception &e) {
        importing_ = false;
        if (p.isEditing())
            ui::guarded([&p] { p.cancel(); });
        ui::reportFailure(QStringLiteral("A másolás nem sikerült, egyetlen partner sem került át!"), e,
                          QStringLiteral("Partnerek importálása"));
        SpeedButton_RefreshClick();
        return;
    }
    importing_ = false;
    QString text = QStringLiteral("Másolási folyamat befejeződött!\nÁtmásolt partnerek: %1\nVisszautasított sorok: %2")
                       .arg(copied)
                       .arg(refusedRows);
    if (!refused.isEmpty())
        text += QStringLiteral("\n\n") + refused.join(QLatin1Char('\n'));
    if (!cut.isEmpty())
        text += QStringLiteral("\n\nLevágott cellák:\n") + cut.join(QLatin1Char('\n'));
    SpeedButton_RefreshClick();
    ui::showMessage(text);
}

void TFormPartner::OpenTemplateWorkbook()
{
    const QString path = programFilePath(QStringLiteral("partneradatok.xls"));
    if (QFileInfo::exists(path))
        system::desktop().openFile(path);
}

} // namespace zenka
