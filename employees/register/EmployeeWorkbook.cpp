/*
 * Turns the active sheet of a workbook into rows of a memory table, one column at a time by the
 * position table below. The sheet is read completely before the table is emptied, so an unreadable
 * file leaves the earlier rows in place.
 */
#include "employees/register/EmployeeWorkbook.h"

#include "employers/partners/TFormPartner_Excel.h"
#include "platform/db/MemTable.h"
#include "platform/files/WorkbookSheet.h"

namespace zenka {

// The order is the sheet's column order: entry 0 is column A and entry 10 is column K. kWidths and
// kDateColumn use the same index, so all three must change together.
const EmployeeImportColumn kEmployeeImportColumns[11] = {
    {"_nev", "nev"},         {"_szuletesinev", "leanykorinev"}, {"_anyja", "anyn"},     {"_szul_hely", "szuletes_hely"},
    {"_szul_ido", "datum_szuletes"}, {"_isz", "isz"},          {"_telepules", "telepules"}, {"_cim", "cim"},
    {"_telefon", "telefon"}, {"_taj", "taj"},                   {"_adoszam", "adoszam"},
};

namespace {
constexpr int kDateColumn = 4;   // E
// Text lengths by column; the 0 belongs to the date column, which has no length.
const int kWidths[11] = {50, 50, 50, 50, 0, 4, 60, 80, 60, 20, 20};

void defineFields(db::MemTable &buffer)
{
    // The buffer is reused by later imports, and its fields must not be added twice.
    if (buffer.fieldCount() != 0 || buffer.active())
        return;
    buffer.setObjectName(QStringLiteral("ExcelMemoryTable"));
    buffer.addField(QStringLiteral("_kod"), db::FieldType::Integer);
    AddWorkbookRowField(buffer);
    for (int c = 0; c < 11; ++c)
        buffer.addField(QString::fromLatin1(kEmployeeImportColumns[c].buffer),
                        c == kDateColumn ? db::FieldType::Date : db::FieldType::String, kWidths[c]);
}
} // namespace

void ReadEmployeeWorkbook(const QString &path, db::MemTable &buffer)
{
    defineFields(buffer);
    files::WorkbookSheet sheet;
    try {
        sheet = files::readActiveSheet(path);
    } catch (const std::exception &e) {
        throw EmployeeWorkbookError(e.what());
    }
    if (!buffer.active())
        buffer.open();
    buffer.emptyTable();
    // Index 0 is the heading line. A name cell of blanks only is not empty, so it does not end the
    // reading.
    for (int row = 1; row < sheet.rowCount() && !sheet.text(row, 0).isEmpty(); ++row) {
        buffer.append();
        buffer.fieldByName(QStringLiteral("_kod")).setAsInteger(row);
        for (int c = 0; c < 11; ++c) {
            // Taken as it stands, blanks and all; a date's surrounding blanks
            // are left to the field's date conversion.
            const QString text = sheet.text(row, c);
            db::Field &field = buffer.fieldByName(QString::fromLatin1(kEmployeeImportColumns[c].buffer));
            if (c != kDateColumn) {
                field.setAsString(text);
                continue;
            }
            try {
                field.setAsString(text);
            } catch (const std::exception &) {
                buffer.cancel();
                buffer.first();
                throw EmployeeWorkbookError(
                    QStringLiteral("A(z) %1. sor E oszlopa nem dátum!").arg(row + 1).toStdString());
            }
        }
        buffer.post();
    }
    buffer.first();
}

} // namespace zenka
