/*
 * Replaces the contents of the database with those of a workbook, in two steps. CheckWorkbook
 * changes nothing: it reads the index sheet, compares each listed sheet with the catalogue and
 * returns a plan. LoadWorkbook then works from that plan without repeating the checks: inside one
 * outer transaction it empties the tables, inserts the rows parents first and restarts the
 * sequences. Unfit sheets and rows refused by the server are reported as WorkbookImportError with
 * the place of the trouble.
 */
#include "journals/exchange/DatabaseImport.h"

#include "journals/exchange/DatabaseWorkbook.h"
#include "journals/console/TruncateBaseTables.h"
#include "platform/db/Query.h"
#include "journals/ImportSequences.h"
#include "platform/db/Sequences.h"
#include "platform/db/Identifier.h"
#include "platform/db/Transaction.h"
#include "platform/files/Workbook.h"

#include <QHash>
#include <algorithm>
#include <QSet>

namespace zenka {

namespace {

[[noreturn]] void refuse(const QString &message) { throw WorkbookImportError(message); }

// The server's own message of a refusal; the error's whole text when the
// server gave no primary message (a lost connection, a client-side error).
QString said(const db::DbError &e) { return e.primary.isEmpty() ? e.message() : e.primary; }

// Turns zero-based indices into the address a user sees in Excel: row 1, column 0 becomes "A2".
QString cell(int row, int column) { return ExcelColumnLetters(column) + QString::number(row + 1); }

// A count cell (A1, A2): a whole number from 0.
int countCell(const files::WorkbookSheet &sheet, int row, const QString &what)
{
    // Spaces around the number are tolerated, but an empty cell, "12.0" or a number beyond the int
    // range is refused. The message quotes the cell untrimmed.
    const QString text = sheet.text(row, 0).trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0)
        refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában nem %3 áll, hanem „%4”!")
                   .arg(sheet.name, cell(row, 0), what, sheet.text(row, 0)));
    return n;
}

ImportSheet checkSheet(db::Connection &connection, const files::Workbook &book, const QString &table, int indexRow)
{
    const std::vector<CatalogueColumn> known = CatalogueColumns(connection, table);
    // A table without catalogue columns is taken as one that does not exist.
    if (known.empty())
        refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában álló „%3” tábla nincs az adatbázisban!")
                   .arg(workbook::indexSheet(), cell(indexRow, 0), table));
    if (!book.hasSheet(table))
        refuse(QStringLiteral("A munkafüzetben nincs „%1” munkalap, pedig a(z) „%2” munkalap %3 cellája felsorolja!")
                   .arg(table, workbook::indexSheet(), cell(indexRow, 0)));
    ImportSheet s;
    s.table = table;
    s.sheet = book.sheet(table);
    const files::WorkbookSheet &sheet = s.sheet;
    const int columns = countCell(sheet, 0, QStringLiteral("az oszlopok száma"));
    s.rows = countCell(sheet, 1, QStringLiteral("a sorok száma"));
    if (columns > workbook::kMaxColumns)
        refuse(QStringLiteral("A(z) „%1” munkalap A1 cellája szerint %2 oszlop van, egy munkalapon legfeljebb %3 lehet!")
                   .arg(sheet.name)
                   .arg(columns)
                   .arg(workbook::kMaxColumns));
    // Zero columns with zero rows is accepted. With rows it must be refused here, because
    // loadSheet divides by the number of columns.
    if (columns == 0 && s.rows > 0)
        refuse(QStringLiteral("A(z) „%1” munkalap A1 cellája szerint nincs oszlop, az A2 cellája szerint mégis %2 sor van!")
                   .arg(sheet.name)
                   .arg(s.rows));

    // The map points into `known`, which must stay unchanged while the map is in use.
    QHash<QString, const CatalogueColumn *> byName;
    for (const CatalogueColumn &c : known)
        byName.insert(c.name, &c);
    QSet<QString> seen;
    for (int k = 0; k < columns; ++k) {
        const int column = workbook::kFirstDataColumn + k;
        // The name must match the catalogue exactly, untrimmed. The sheet may list the columns in
        // another order or leave some out; the insert names only the listed ones, so the server
        // fills the rest with their defaults.
        const QString name = sheet.text(0, column);
        if (name.isEmpty())
            refuse(QStringLiteral("A(z) „%1” munkalap %2 cellája üres, pedig az A1 cella szerint %3 oszlop van!")
                       .arg(sheet.name, cell(0, column))
                       .arg(columns));
        const CatalogueColumn *c = byName.value(name);
        if (!c)
            refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában álló „%3” oszlop nincs a(z) „%4” táblában!")
                       .arg(sheet.name, cell(0, column), name, table));
        if (seen.contains(name))
            refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában a(z) „%3” oszlop másodszor szerepel!")
                       .arg(sheet.name, cell(0, column), name));
        seen.insert(name);
        s.columns << name;
        // Runs parallel to s.columns. It is true only for text columns that refuse null, where an
        // empty cell has to be loaded as an empty text.
        s.emptyAsText.push_back(c->notNull && c->text);
    }
    // Nothing beyond the counted columns and rows (column A below A2 aside).
    for (const files::WorkbookSheet::Cell &c : sheet.cells()) {
        // With 3 columns and 10 rows, the cells inside are the three data columns in rows 0 to 10:
        // the heading and ten rows. Without this test a count that is too small would silently
        // drop data.
        const bool inside = c.column < workbook::kFirstDataColumn + columns && c.row <= s.rows;
        if (c.column >= workbook::kFirstDataColumn && !inside)
            refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában adat áll, pedig az A1 és A2 cella szerint "
                                  "%3 oszlop és %4 sor van!")
                       .arg(sheet.name, cell(c.row, c.column))
                       .arg(columns)
                       .arg(s.rows));
    }
    return s;
}

} // namespace

ImportPlan CheckWorkbook(db::Connection &connection, const files::Workbook &book)
{
    ImportPlan plan;
    files::WorkbookSheet index;
    try {
        // A failure to get the index sheet is turned into the import's own error type, with its
        // message kept.
        index = book.sheet(workbook::indexSheet());
    } catch (const files::WorkbookError &e) {
        refuse(QString::fromUtf8(e.what()));
    }
    // The list ends at the first empty cell of column A; names below a gap are not read.
    for (int r = 0; !index.text(r, 0).isEmpty(); ++r) {
        const QString table = index.text(r, 0);
        // The loader keeps one sheet per table name, so a name may be listed only once.
        if (plan.tables.contains(table))
            refuse(QStringLiteral("A(z) „%1” munkalap %2 cellájában a(z) „%3” tábla másodszor szerepel!")
                       .arg(workbook::indexSheet(), cell(r, 0), table));
        plan.tables << table;
        plan.sheets.push_back(checkSheet(connection, book, table, r));
    }
    if (plan.tables.isEmpty())
        refuse(QStringLiteral("A(z) „%1” munkalap A1 cellája üres: a munkafüzet nem sorol fel táblát!")
                   .arg(workbook::indexSheet()));
    return plan;
}

namespace {

constexpr int kBatchRows = 100;
// PostgreSQL's protocol counts the parameters of a statement in 16 bits, which limits how many
// rows fit one insert.
constexpr int kMaxParams = 65535;

// "INSERT INTO t (a, b) VALUES ($1, $2), ($3, $4)" for `rows` rows.
QByteArray insertText(const ImportSheet &s, int rows)
{
    QStringList names;
    for (const QString &c : s.columns)
        names << db::quoteIdentifier(c);
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                       .arg(db::quoteIdentifier(s.table), names.join(QStringLiteral(", ")));
    // The numbering runs on across rows, matching the flat order of bindRows. With 3 columns, the
    // last column of the second row is $6 and its value is values[5].
    int mark = 0;
    for (int r = 0; r < rows; ++r) {
        text += r ? QStringLiteral(", (") : QStringLiteral("(");
        for (int k = 0; k < s.columns.size(); ++k)
            text += (k ? QStringLiteral(", $") : QStringLiteral("$")) + QString::number(++mark);
        text += QLatin1Char(')');
    }
    return text.toUtf8();
}

// The cells of sheet rows [first, first + count) as bound values: an empty
// cell is null, or empty text where the column refuses null.
void bindRows(const ImportSheet &s, int first, int count, std::vector<QByteArray> &values, std::vector<bool> &nulls)
{
    const int n = int(s.columns.size());
    // The caller reuses both vectors between batches; resizing fits them to this one, and the
    // loops overwrite each slot.
    values.resize(size_t(count * n));
    nulls.resize(size_t(count * n));
    for (int r = 0; r < count; ++r)
        for (int k = 0; k < n; ++k) {
            const QString text = s.sheet.text(workbook::kFirstDataRow + first + r, workbook::kFirstDataColumn + k);
            const size_t at = size_t(r * n + k);
            values[at] = text.toUtf8();
            // An empty cell of a non-text column that refuses null is still sent as null, which
            // leaves the refusal to the server.
            nulls[at] = text.isEmpty() && !s.emptyAsText[size_t(k)];
        }
}

// Rows go in batches, each in its own savepoint; when the server refuses a
// batch, its rows are sent one by one to name the refused one.
void loadSheet(db::Connection &connection, const ImportSheet &s, const std::function<void(int)> &rowDone)
{
    // At 207 columns, 316 rows would fit the parameter limit, so the batch stays at 100; the limit
    // takes over only above 655 columns. The sheet must have at least one column, or this divides
    // by zero; checkSheet guarantees it for sheets with rows.
    const int batch = std::clamp(kMaxParams / int(s.columns.size()), 1, kBatchRows);
    const QByteArray full = insertText(s, batch), one = insertText(s, 1);
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    for (int first = 0; first < s.rows; first += batch) {
        // 250 rows go as 100, 100 and 50; the short last batch needs a statement text of its own.
        const int count = std::min(batch, s.rows - first);
        bindRows(s, first, count, values, nulls);
        try {
            // The savepoint matters: in PostgreSQL a refused statement otherwise blocks the whole
            // outer transaction, and the row-by-row retry below could not run.
            db::Transaction step(connection);
            connection.exec(count == batch ? full : insertText(s, count), values, nulls);
            step.commit();
        } catch (const db::DbError &batchError) {
            // The refused batch left no rows behind, so the retry starts again at its first row.
            // The purpose is to find the row to name; the import ends with an error either way.
            for (int i = first; i < first + count; ++i) {
                bindRows(s, i, 1, values, nulls);
                try {
                    db::Transaction step(connection);
                    connection.exec(one, values, nulls);
                    step.commit();
                } catch (const db::DbError &e) {
                    refuse(QStringLiteral("A(z) „%1” tábla sorát nem fogadta el a szerver "
                                          "(a(z) „%2” munkalap %3. sora):\n%4")
                               .arg(s.table, s.sheet.name)
                               .arg(workbook::kFirstDataRow + i + 1)
                               .arg(said(e)));
                }
            }
            // Reached when each row passes alone although the batch failed. The import still
            // stops, with the batch's own error.
            refuse(QStringLiteral("A(z) „%1” tábla sorait nem fogadta el a szerver:\n%2").arg(s.table, said(batchError)));
        }
        rowDone(first + count);
    }
}

} // namespace

ImportCounts LoadWorkbook(db::Connection &connection, const ImportPlan &plan, const ImportProgress &progress)
{
    QHash<QString, const ImportSheet *> sheetOf;
    for (const ImportSheet &s : plan.sheets)
        sheetOf.insert(s.table, &s);
    ImportCounts counts;
    // The outer transaction: the emptying, inserts and sequence changes below become permanent
    // only with guard.commit().
    db::Transaction guard(connection);
    try {
        // The query object only lends the connection to the truncation, which takes a Query.
        db::Query carrier(&connection);
        TruncateAllBaseTables(carrier);
    } catch (const db::DbError &e) {
        refuse(QStringLiteral("Az alaptáblák ürítése nem sikerült:\n%1").arg(said(e)));
    }
    const QStringList order = ParentsFirst(connection, plan.tables);
    // The listed tables the truncation left (code tables, groups), children first.
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        try {
            connection.exec(QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(*it)));
        } catch (const db::DbError &e) {
            refuse(QStringLiteral("A(z) „%1” tábla nem üríthető:\n%2").arg(*it, said(e)));
        }
    for (int t = 0; t < order.size(); ++t) {
        // The lookup is dereferenced unchecked: it relies on `order` holding only tables of the
        // plan, each of which has a sheet.
        const ImportSheet &s = *sheetOf.value(order[t]);
        if (progress)
            progress(s.table, t, int(order.size()), 0, s.rows);
        // A table without rows is emptied and reported to progress, but it is not counted in
        // counts.tables.
        if (s.rows == 0)
            continue;
        loadSheet(connection, s, [&](int done) {
            if (progress)
                progress(s.table, t, int(order.size()), done, s.rows);
        });
        ++counts.tables;
        counts.rows += s.rows;
    }
    try {
        // The inserts carry their key values from the workbook and so do not advance the
        // sequences; without a restart, later inserts could draw keys already in use. Tables left
        // empty are included.
        for (const QString &table : order)
            RestartSequencesAfterMax(connection, table);
        // The commit is inside the try because the server checks deferred constraints only at this
        // point and may still refuse.
        guard.commit();
    } catch (const db::DbError &e) {
        refuse(QStringLiteral("Az importálás lezárása nem sikerült:\n%1").arg(said(e)));
    }
    // An empty table name with done equal to total marks the end, sent only after the commit
    // succeeded.
    if (progress)
        progress(QString(), int(order.size()), int(order.size()), 0, 0);
    return counts;
}

} // namespace zenka
