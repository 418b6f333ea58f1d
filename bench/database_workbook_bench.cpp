// Times the whole-database workbook export and import against bare passes
// in the same run, on 100,000 rows over 20 tables:
//   export: ExportDatabaseToWorkbook against a libpq fetch of every table
//           written cell by cell with libxlsxwriter (target 1.5x);
//   import: CheckWorkbook + LoadWorkbook against the sheet reader plus one
//           prepared libpq INSERT per row in one transaction (target 2x).
//
//   database_workbook_bench [--runs N] [--warmup N] [--rows N]   (rows in all)
#include "bench/BenchSupport.h"
#include "journals/exchange/DatabaseExport.h"
#include "journals/exchange/DatabaseImport.h"
#include "platform/files/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace zenka;
using bench::median;

namespace {

constexpr const char *kDatabase = "zenka_bench_workbook";
constexpr int kTables = 20;
constexpr double kExportTarget = 1.5;
constexpr double kImportTarget = 2.0;

// Pads the number to two digits: 3 gives tabla03.
QString tableName(int t) { return QStringLiteral("tabla%1").arg(t, 2, 10, QLatin1Char('0')); }

// Row 3 gets 3.75, 2020-01-04, 08:33, no note and false; row 4 gets 5.00, 2020-01-05, 08:34, a
// note and true. The dates repeat after 1,500 rows. Keep the space after each SQL percent sign:
// QString::arg would take a percent sign directly followed by a digit for a placeholder.
void fill(db::Connection &c, int rowsPerTable)
{
    for (int t = 1; t <= kTables; ++t)
        c.execScript(QStringLiteral(
                         "CREATE TABLE %1 (kod serial PRIMARY KEY, nev varchar(60) NOT NULL, osszeg numeric(10,2),"
                         " datum date, mikor timestamp, megjegyzes text, aktiv boolean);"
                         "INSERT INTO %1 (nev, osszeg, datum, mikor, megjegyzes, aktiv)"
                         " SELECT 'Kovács Ödön ' || i, i * 1.25, date '2020-01-01' + i % 1500,"
                         "  timestamp '2024-03-15 08:30' + i * interval '1 minute',"
                         "  CASE WHEN i % 3 = 0 THEN NULL ELSE 'Árvíztűrő megjegyzés ' || i END, i % 2 = 0"
                         " FROM generate_series(1, %2) AS i")
                         .arg(tableName(t))
                         .arg(rowsPerTable));
}

// Writes an index sheet of table names, then a sheet per table with the column count in A1, the
// row count in A2, the column names from B1 and the data from B2. Seven columns and 5,000 rows
// fill B2 to H5001. Nulls leave their cell unwritten.
void bareExport(db::Connection &c, const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *index = workbook_add_worksheet(book, "Táblák");
    for (int t = 1; t <= kTables; ++t)
        worksheet_write_string(index, lxw_row_t(t - 1), 0, tableName(t).toUtf8().constData(), nullptr);
    for (int t = 1; t <= kTables; ++t) {
        const QByteArray name = tableName(t).toUtf8();
        PGresult *r = PQexec(c.handle(), ("SELECT * FROM " + name).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int k = 0; k < columns; ++k)
            worksheet_write_string(sheet, 0, lxw_col_t(k + 1), PQfname(r, k), nullptr);
        for (int i = 0; i < rows; ++i)
            for (int k = 0; k < columns; ++k)
                if (!PQgetisnull(r, i, k))
                    worksheet_write_string(sheet, lxw_row_t(i + 1), lxw_col_t(k + 1), PQgetvalue(r, i, k), nullptr);
        worksheet_write_string(sheet, 0, 0, QByteArray::number(columns).constData(), nullptr);
        worksheet_write_string(sheet, 1, 0, QByteArray::number(rows).constData(), nullptr);
        PQclear(r);
    }
    workbook_close(book);
}

void run(PGconn *c, const char *sql) { PQclear(PQexec(c, sql)); }

// Reads the counts from the first column, then the data one row down and one column right. The
// tables are emptied in the same transaction, as the sheets carry the primary keys too and the old
// rows would clash with them.
void bareImport(db::Connection &c, const QString &path)
{
    const files::Workbook book(path);
    PGconn *pg = c.handle();
    run(pg, "BEGIN");
    for (int t = 1; t <= kTables; ++t)
        run(pg, ("TRUNCATE " + tableName(t).toUtf8()).constData());
    for (int t = 1; t <= kTables; ++t) {
        const files::WorkbookSheet sheet = book.sheet(tableName(t));
        const int columns = sheet.text(0, 0).toInt(), rows = sheet.text(1, 0).toInt();
        // No column list is given, so the sheet's columns must stand in the table's order. Three
        // columns would give VALUES ($1, $2, $3).
        QByteArray sql = "INSERT INTO " + tableName(t).toUtf8() + " VALUES (";
        for (int k = 0; k < columns; ++k)
            sql += (k ? ", $" : "$") + QByteArray::number(k + 1);
        sql += ")";
        // The unnamed statement is replaced by the next table's. With no parameter types passed,
        // the server takes them from the columns and converts the texts itself.
        PQclear(PQprepare(pg, "", sql.constData(), columns, nullptr));
        // Owns the bytes that ptrs points into, so they stay alive until the row is sent.
        std::vector<QByteArray> values(static_cast<size_t>(columns));
        std::vector<const char *> ptrs(static_cast<size_t>(columns));
        for (int i = 0; i < rows; ++i) {
            for (int k = 0; k < columns; ++k) {
                values[size_t(k)] = sheet.text(i + 1, k + 1).toUtf8();
                // An empty cell goes in as NULL, which restores the missing notes; an empty string
                // could not be told apart from it.
                ptrs[size_t(k)] = values[size_t(k)].isEmpty() ? nullptr : values[size_t(k)].constData();
            }
            PQclear(PQexecPrepared(pg, "", columns, ptrs.data(), nullptr, nullptr, 0));
        }
    }
    run(pg, "COMMIT");
}

// Opens the workbook itself, as the bare import does, so reading the file counts on both sides.
void layerImport(db::Connection &c, const QString &path)
{
    const files::Workbook book(path);
    LoadWorkbook(c, CheckWorkbook(c, book));
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {5, 1});
    const int rows = bench::intOption(argc, argv, "--rows", 100000, kTables);
    db::Connection admin;
    int rc = 0;
    try {
        // Connects to the postgres database because the benchmark's own cannot be created or
        // dropped from within.
        admin.open(bench::serverParams(QStringLiteral("postgres")));
        bench::recreateDatabase(admin, kDatabase);
        db::Connection c;
        c.open(bench::serverParams(QString::fromLatin1(kDatabase)));
        // Integer division: 100,000 rows give 5,000 per table, and a remainder is dropped.
        fill(c, rows / kTables);
        QTemporaryDir dir;
        const QString layerBook = dir.filePath(QStringLiteral("reteg.xlsx"));
        const QString bareBook = dir.filePath(QStringLiteral("nyers.xlsx"));
        std::vector<double> exportLayer, exportBare, importLayer, importBare;
        // The order matters: the first export writes the workbook that both imports read. The bare
        // import comes last and refills the tables from it, so the next round exports the same
        // rows again.
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            const double el = timed([&] { ExportDatabaseToWorkbook(c, layerBook); });
            const double eb = timed([&] { bareExport(c, bareBook); });
            const double il = timed([&] { layerImport(c, layerBook); });
            const double ib = timed([&] { bareImport(c, layerBook); });
            // Warm-up rounds do all four passes, but their times are dropped.
            if (i < o.warmup)
                continue;
            exportLayer.push_back(el);
            exportBare.push_back(eb);
            importLayer.push_back(il);
            importBare.push_back(ib);
        }
        const double el = median(exportLayer), eb = median(exportBare);
        const double il = median(importLayer), ib = median(importBare);
        std::printf("%d rows over %d tables, median of %d runs\n\n", rows, kTables, o.runs);
        std::printf("%-44s %10s\n", "case", "median ms");
        std::printf("%-44s %10.1f\n", "export (ExportDatabaseToWorkbook)", el);
        std::printf("%-44s %10.1f\n", "bare libpq fetch + libxlsxwriter", eb);
        std::printf("%-44s %10.1f\n", "import (CheckWorkbook + LoadWorkbook)", il);
        std::printf("%-44s %10.1f\n", "bare sheet reader + prepared INSERT per row", ib);
        // The ratio is taken between the medians, not per round. Exactly 1.5 still passes, and
        // OVER is only printed: the exit code stays as it is.
        std::printf("\nexport ratio %.2fx, target %.2fx: %s\n", el / eb, kExportTarget,
                    el / eb <= kExportTarget ? "PASS" : "OVER");
        std::printf("import ratio %.2fx, target %.2fx: %s\n", il / ib, kImportTarget,
                    il / ib <= kImportTarget ? "PASS" : "OVER");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    // The connection c was destroyed with the try block, so it no longer holds the database when
    // the drop is sent.
    return bench::dropDatabase(admin, kDatabase, rc);
}
