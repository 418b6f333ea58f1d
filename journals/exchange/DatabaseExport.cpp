/*
 * Copies the tables named by WorkbookTableNames into one .xlsx file: an index sheet listing them,
 * then a sheet per table. Each table sheet carries its column and row counts in A1 and A2, the
 * column names in the first row and the values below, the layout that DatabaseImport.cpp reads
 * back. The reads share one transaction, and a table that does not fit a sheet ends the export
 * with a WorkbookError before the file is closed.
 */
#include "journals/exchange/DatabaseExport.h"

#include "journals/exchange/DatabaseWorkbook.h"
#include "platform/db/Identifier.h"
#include "platform/db/Transaction.h"
#include "platform/files/WorkbookSheet.h"
#include "platform/files/XlsxWriter.h"

#include <algorithm>
#include <cstring>

namespace zenka {

namespace {

constexpr double kIndexFontSize = 8;
constexpr double kDefaultFontSize = 11;

[[noreturn]] void refuse(const QString &message) { throw files::WorkbookError(message.toStdString()); }

// A column fitted to its widest text, as Excel's fitting does (roughly).
double fittedWidth(qsizetype characters, double fontSize)
{
    // Twenty characters at size 11 give 22, and eight at size 8 give about 7.8. The floor of 4
    // keeps a very short name's column visible, and 255 is the widest column Excel accepts.
    return std::clamp(double(characters) * fontSize / kDefaultFontSize + 2.0, 4.0, 255.0);
}

// Characters of a UTF-8 text (its code points).
qsizetype characterCount(const char *utf8, size_t bytes)
{
    qsizetype count = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped, so the two bytes of "ő"
    // count as one.
    for (size_t i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

void writeIndex(files::XlsxWriter &book, const QStringList &tables)
{
    book.addSheet(workbook::indexSheet());
    qsizetype widest = 0;
    for (int r = 0; r < tables.size(); ++r) {
        book.writeText(r, 0, tables[r], kIndexFontSize);
        widest = std::max(widest, tables[r].size());
    }
    book.setColumnWidth(0, fittedWidth(widest, kIndexFontSize));
}

qint64 writeTable(db::Connection &connection, files::XlsxWriter &book, const QString &table,
                  const ExportProgress &progress)
{
    const std::vector<CatalogueColumn> columns = CatalogueColumns(connection, table);
    // Checked before the select, so that a table too wide for a sheet is refused without reading
    // its rows.
    if (int(columns.size()) > workbook::kMaxColumns)
        refuse(QStringLiteral("A(z) „%1” táblának %2 oszlopa van, egy munkalapra legfeljebb %3 fér!")
                   .arg(table)
                   .arg(columns.size())
                   .arg(workbook::kMaxColumns));
    QStringList names;
    // Naming the columns explicitly keeps result field k in step with columns[k], which supplies
    // the headings and the error texts.
    for (const CatalogueColumn &c : columns)
        names << db::quoteIdentifier(c.name);
    const db::ResultPtr result = connection.exec(
        QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), db::quoteIdentifier(table)));
    PGresult *r = result.get();
    const int rows = PQntuples(r);
    if (rows > workbook::kMaxRows)
        refuse(QStringLiteral("A(z) „%1” táblának %2 sora van, egy munkalapra legfeljebb %3 fér!")
                   .arg(table)
                   .arg(rows)
                   .arg(workbook::kMaxRows));

    book.addSheet(table);
    for (int k = 0; k < int(columns.size()); ++k) {
        book.writeText(0, workbook::kFirstDataColumn + k, columns[size_t(k)].name);
        book.setColumnWidth(workbook::kFirstDataColumn + k, fittedWidth(columns[size_t(k)].name.size(), kDefaultFontSize));
    }
    if (progress.rows)
        progress.rows(0, rows);
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < int(columns.size()); ++k) {
            if (PQgetisnull(r, i, k))
                continue;
            const char *value = PQgetvalue(r, i, k);
            const size_t bytes = size_t(PQgetlength(r, i, k));
            // An empty text leaves no cell, just like a null, so the workbook does not tell the
            // two apart. The import decides between them by whether the column is a text column
            // that refuses null.
            if (bytes == 0)
                continue;
            // A text never has more characters than bytes, so the short byte test settles most
            // cases and the character count runs only for values that might be too long.
            if (bytes > size_t(workbook::kMaxCellText) && characterCount(value, bytes) > workbook::kMaxCellText)
                refuse(QStringLiteral("A(z) „%1” tábla %2. sorában a(z) „%3” oszlop értéke hosszabb %4 karakternél, "
                                      "nem fér egy cellába!")
                           .arg(table)
                           .arg(i + 1)
                           .arg(columns[size_t(k)].name)
                           .arg(workbook::kMaxCellText));
            // Written as text, so that Excel does not reshape numbers or dates and leading zeros
            // survive.
            book.writeText(workbook::kFirstDataRow + i, workbook::kFirstDataColumn + k,
                           QString::fromUtf8(value, qsizetype(bytes)));
        }
        if (progress.rows)
            progress.rows(i + 1, rows);
    }
    // The import takes the extent of the table from these two cells and refuses a sheet with data
    // outside it, so they must match what was written above.
    book.writeText(0, 0, QString::number(columns.size()));
    book.writeText(1, 0, QString::number(rows));
    return rows;
}

} // namespace

ExportCounts ExportDatabaseToWorkbook(db::Connection &connection, const QString &path, const ExportProgress &progress)
{
    // One transaction: every table as of one moment, so that the rows of a
    // child table find their parents in the workbook while others work on.
    db::Transaction snapshot(connection);
    const QStringList tables = WorkbookTableNames(connection);
    files::XlsxWriter book(path);
    writeIndex(book, tables);
    ExportCounts counts;
    for (const QString &table : tables) {
        // Reports the number of tables already finished, so the first call says 0; the call after
        // the loop reports the full count.
        if (progress.tables)
            progress.tables(counts.tables, int(tables.size()));
        counts.rows += writeTable(connection, book, table, progress);
        ++counts.tables;
    }
    if (progress.tables)
        progress.tables(counts.tables, int(tables.size()));
    // The file is finished first; an error in closing it leaves before the commit, which has only
    // reads to end.
    book.close();
    snapshot.commit();
    return counts;
}

} // namespace zenka
