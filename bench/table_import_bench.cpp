// Times the single-table Paradox import (the window's load: the file read,
// one insert per row in one transaction, the sequence after the keys)
// against ParadoxTable::read and one prepared libpq INSERT per row in one
// transaction, over the same 100,000-row file into the employee table.
//
//   table_import_bench [--runs N] [--warmup N] [--rows N]
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "journals/imports/TFormAdminImport.h"
#include "platform/files/ParadoxTable.h"
#include "platform/files/ParadoxWriter.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <vector>

using namespace zenka;
using files::ParadoxField;
using files::ParadoxType;

namespace {

// The same name goes to openFreshDatabase, to the connection the loads run on and to dropDatabase,
// so one constant keeps the three in step.
constexpr const char *kDatabase = "zenka_import_bench";

// The source fields and the employee columns they load, in this order.
const std::vector<ParadoxField> kFields = {
    {QStringLiteral("KOD"), ParadoxType::Long, 4},          {QStringLiteral("NEV"), ParadoxType::Alpha, 40},
    {QStringLiteral("ANYJA"), ParadoxType::Alpha, 40},      {QStringLiteral("SZULETETT"), ParadoxType::Date, 4},
    {QStringLiteral("ISZ"), ParadoxType::Alpha, 4},         {QStringLiteral("VAROS"), ParadoxType::Alpha, 40},
    {QStringLiteral("CIM"), ParadoxType::Alpha, 50},        {QStringLiteral("TAJ"), ParadoxType::Alpha, 9},
    {QStringLiteral("BELEPES"), ParadoxType::Date, 4},
};
// Paired with kFields by position: main matches kColumns[i] with kFields[i], and bareLoad binds
// field c to placeholder c + 1. Both lists must keep the same length and order. A field added to
// one alone makes the parameter count differ from the placeholders, and the server rejects the
// insert.
const QStringList kColumns = {"dolgozo_kod", "nev", "anyn", "datum_szuletes", "isz",
                              "telepules",   "cim", "taj",  "datum_belepdat"};

// The path is built from a source directory fixed at compile time, so the program needs that tree
// in place when it runs.
QString script(const char *name)
{
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing script %s\n", name);
        std::exit(1);
    }
    return QString::fromUtf8(f.readAll());
}

// The values depend on the row index alone, so the same row count gives the same data every time
// and both loads can be compared across runs.
void writeSource(const QString &path, int rows)
{
    const QStringList names = {QStringLiteral("Kovács Éva"), QStringLiteral("Szűcs Ödön"), QStringLiteral("Tóth Árpád"),
                               QStringLiteral("Őri Géza"), QStringLiteral("Nagy Ilona")};
    const QStringList towns = {QStringLiteral("Győr"), QStringLiteral("Pécs"), QStringLiteral("Szeged"),
                               QStringLiteral("Debrecen"), QStringLiteral("Székesfehérvár")};
    files::ParadoxWriter w;
    // Code page 852 has the Hungarian letters used in the names and towns below, including ő and
    // ű.
    if (!w.create(path, kFields, files::CodePage::Cp852)) {
        std::fprintf(stderr, "%s\n", qPrintable(w.error()));
        std::exit(1);
    }
    for (int i = 0; i < rows; ++i) {
        // Rows 0, 7, 14 and so on leave ANYJA, TAJ and BELEPES null, so the loads have to handle
        // nulls as well as values.
        const bool gap = i % 7 == 0;   // some nulls
        // The values follow the order of kFields. For i = 8: key 9, "Őri Géza8", mother "Kovács
        // Éva", born 1950-01-09, code "1008", Szeged, "Fő utca 8.", TAJ "100000008", joined
        // 2010-01-09. The code stays within 1000 to 9999 and so fits its four characters.
        w.addRow({i + 1, names[i % names.size()] + QString::number(i), gap ? QVariant() : names[(i + 2) % names.size()],
                  QDate(1950, 1, 1).addDays(i % 20000), QStringLiteral("%1").arg(1000 + i % 9000),
                  towns[(i / 3) % towns.size()], QStringLiteral("Fő utca %1.").arg(i % 200),
                  gap ? QVariant() : QStringLiteral("%1").arg(100000000 + i), gap ? QVariant() : QDate(2010, 1, 1).addDays(i % 4000)});
    }
    w.close();
}

// Uses a monotonic clock, so a change of the system time can't distort a result. Only what runs
// inside work counts; emptying the table and checking the rows are left outside it.
double timed(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: the file read, then one prepared INSERT per row with its
// values as text, between BEGIN and COMMIT.
void bareLoad(PGconn *pg, const QString &path)
{
    // The whole file is read into memory before the first insert, and inside the timed call, so
    // the baseline pays for the reading too.
    files::ParadoxTable table;
    db::MemTable rows;
    if (!table.open(path) || !table.read(rows)) {
        std::fprintf(stderr, "%s\n", qPrintable(table.error()));
        std::exit(1);
    }
    // Takes over the result and clears it on success. A failed statement ends the program, so a
    // broken baseline never yields a time.
    const auto ok = [](PGresult *r) {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
            std::exit(1);
        }
        PQclear(r);
    };
    // Without an explicit transaction the server would commit after each insert, and the baseline
    // would measure commits more than inserts.
    ok(PQexec(pg, "BEGIN ISOLATION LEVEL SERIALIZABLE"));
    QStringList placeholders;
    for (int i = 1; i <= kColumns.size(); ++i)
        placeholders << QStringLiteral("$%1").arg(i);
    const QByteArray insert =
        QStringLiteral("INSERT INTO dolgozo (%1) VALUES (%2)").arg(kColumns.join(','), placeholders.join(',')).toUtf8();
    // No parameter types are given, so the server infers them from the target columns and the
    // values can be sent as text.
    ok(PQprepare(pg, "betolt", insert.constData(), int(kColumns.size()), nullptr));
    const int width = int(kFields.size());
    // text owns the bytes that values points into, so it has to stay untouched until the row's
    // PQexecPrepared returns.
    std::vector<QByteArray> text(static_cast<size_t>(width));
    std::vector<const char *> values(static_cast<size_t>(width));
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < width; ++c) {
            const QVariant v = rows.valueAt(r, c);
            if (v.isNull()) {
                // libpq sends a null pointer as SQL NULL; an empty string would be a value
                // instead.
                values[size_t(c)] = nullptr;
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Int: text[size_t(c)] = QByteArray::number(v.toInt()); break;
            // ISO dates are read the same way whatever date style the session uses.
            case QMetaType::QDate: text[size_t(c)] = v.toDate().toString(Qt::ISODate).toUtf8(); break;
            default: text[size_t(c)] = v.toString().toUtf8(); break;
            }
            // Taken only after the assignment above, which can replace the array's buffer and
            // leave an earlier pointer dangling.
            values[size_t(c)] = text[size_t(c)].constData();
        }
        ok(PQexecPrepared(pg, "betolt", width, values.data(), nullptr, nullptr, 0));
    }
    // The connection is reused for the next run, where preparing the same name again would fail if
    // this statement still existed.
    ok(PQexec(pg, "DEALLOCATE betolt"));
    ok(PQexec(pg, "COMMIT"));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions options = bench::parseRunOptions(argc, argv, {7, 1});
    const int rows = bench::intOption(argc, argv, "--rows", 100000, 1);
    AppSettings().CurrentUser = QStringLiteral("bench");

    // Declared outside the try block so that the final drop can still use it after an exception,
    // with rc carrying the failure.
    db::Connection admin;
    if (!bench::openFreshDatabase(admin, kDatabase))
        return 1;
    int rc = 0;
    try {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Dolgozo.DB"));
        writeSource(path, rows);

        TDM dm;
        dm.ZConnection.open(bench::serverParams(QString::fromLatin1(kDatabase)));
        for (const char *s : {"partner.sql", "telephely.sql", "dolgozo.sql"})
            dm.ZConnection.execScript(script(s));
        ui::ScriptedDialogs dialogs;
        TFormAdminImport window;
        window.show();
        window.OpenSource(path);
        window.ComboBoxTable->setCurrentIndex(window.ComboBoxTable->findText(QStringLiteral("ZQueryDolgozo")));
        window.ComboBoxTableChange();
        // Moves both field lists to the matching rows, then clicks the button that pairs the
        // current ones.
        for (int i = 0; i < kColumns.size(); ++i) {
            window.MemoryTableDest.locate(QStringLiteral("Field"), kColumns[i]);
            window.MemoryTableSour.locate(QStringLiteral("Field"), kFields[size_t(i)].name);
            window.SpeedButtonAddField->click();
        }
        // The results of locate aren't checked above, so a missing pair shows up here as a count
        // other than nine.
        if (window.FieldMemoryTable.recordCount() != kColumns.size()) {
            std::fprintf(stderr, "the pairs could not be made\n");
            return bench::dropDatabase(admin, kDatabase, 1);
        }
        // The baseline uses the window's own connection, so both loads run in the same server
        // session.
        PGconn *pg = dm.ZConnection.handle();
        const auto empty = [&] { dm.ZConnection.execScript(QStringLiteral("TRUNCATE dolgozo RESTART IDENTITY")); };
        // A load that dropped rows would look faster than it is, so the count is compared before
        // its time is kept.
        const auto check = [&](const char *who) {
            const db::ResultPtr r = dm.ZConnection.exec(QStringLiteral("SELECT count(*) FROM dolgozo"));
            if (QByteArray(PQgetvalue(r.get(), 0, 0)).toInt() != rows) {
                std::fprintf(stderr, "%s loaded %s rows, not %d\n", who, PQgetvalue(r.get(), 0, 0), rows);
                std::exit(1);
            }
        };
        std::vector<double> program, bare;
        // With one warm-up and seven runs there are eight rounds, and round 0 is discarded. Both
        // loads run in each round, so drift on the machine affects both.
        for (int run = 0; run < options.warmup + options.runs; ++run) {
            empty();
            dialogs.answers = {ui::Answer::No};
            // Cleared so that the last message examined below comes from this run and not an
            // earlier one.
            dialogs.shown.clear();
            const double p = timed([&] { window.SpeedButtonCopy->click(); });
            // Success is recognised by the window's closing message, so this text must match the
            // window's wording exactly.
            if (dialogs.shown.empty() || dialogs.shown.back().text != QStringLiteral("A betöltés elkészült!")) {
                std::fprintf(stderr, "the load failed: %s\n",
                             dialogs.shown.empty() ? "" : qPrintable(dialogs.shown.back().text));
                return bench::dropDatabase(admin, kDatabase, 1);
            }
            check("the window");
            empty();
            const double b = timed([&] { bareLoad(pg, path); });
            check("the baseline");
            if (run >= options.warmup) {
                program.push_back(p);
                bare.push_back(b);
            }
        }
        const double pm = bench::median(program), bm = bench::median(bare);
        std::printf("%-52s %10s\n", "case", "median ms");
        std::printf("%-52s %10.1f\n", "read + prepared INSERT per row (libpq)", bm);
        std::printf("%-52s %10.1f\n", "the window's load", pm);
        // A program median of 300 ms against 200 ms gives 1.50 and passes; 310 ms gives 1.55 and
        // prints OVER. The verdict is only printed and doesn't change the exit code.
        std::printf("\nratio %.2fx, target 1.50x: %s\n", pm / bm, pm / bm <= 1.5 ? "PASS" : "OVER");
        window.hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
