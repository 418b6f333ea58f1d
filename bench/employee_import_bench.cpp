// Times the employee import's copy: 5,000 marked rows of the register's
// workbook buffer inserted through the register's employee dataset (its
// new-row rule, the audit stamps, one transaction), against a bare libpq loop
// of the same INSERTs in one transaction, in the same run.
//
// It creates the database zenka_employee_import_bench on the server named by
// PGHOST, PGPORT and PGUSER (PGPASSWORD when set), runs the project's
// creation scripts, fills the buffer from a workbook it writes, runs both
// sides in turn (the copied rows deleted between runs), prints the medians
// and drops the database again.
//
//   employee_import_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/register/EmployeeTransfer.h"
#include "employees/register/TFormDolgozok.h"
#include "platform/db/Connection.h"
#include "platform/files/XlsxWriter.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
// Recreated at the start of main and dropped at its end, also after an error caught there, so
// nothing kept in a database of this name survives a run.
const char *const kDatabase = "zenka_employee_import_bench";
// Upper limit for the register's median divided by the bare loop's median; a ratio equal to it
// still passes.
constexpr double kTarget = 1.5;
// Shared by the workbook, the bare loop and the copied-row check, so both sides insert the same
// number of rows. The result table spells out 5,000 in its label and has to be changed along with
// it.
constexpr int kRows = 5000;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Every table of the project's schema, in the order of its script list.
void createSchema(db::Connection &c)
{
    // The path is fixed at compile time, so the program needs the source tree in place when it
    // runs.
    const QString folder = QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/");
    QFile list(folder + "Create.ini");
    if (!list.open(QIODevice::ReadOnly))
        throw std::runtime_error("Create.ini is missing");
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines, lines starting with a semicolon and lines without a colon name no script.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || !line.contains(QLatin1Char(':')))
            continue;
        // Everything after the first colon is the file name, so a line "x: y.sql" loads y.sql.
        QFile script(folder + line.section(QLatin1Char(':'), 1).trimmed());
        if (!script.open(QIODevice::ReadOnly))
            throw std::runtime_error(line.toStdString() + ": script missing");
        c.execScript(QString::fromUtf8(script.readAll()));
    }
}

QString name(int i)
{
    static const char *const family[] = {"Kovács", "Nagy", "Szabó", "Tóth", "Horváth", "Varga"};
    static const char *const given[] = {"Anna", "Béla", "Csilla", "Dénes", "Erika", "Ferenc", "Gábor"};
    // The two lists repeat after 42 rows, so the row number at the end keeps names distinct: 8
    // gives family[2] and given[1], "Szabó Béla 8".
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(family[i % 6]), QString::fromUtf8(given[(i / 6) % 7])).arg(i);
}

// A distinct valid TAJ number for row i, as "xxx-xxx-xxx": eight digits
// and their check digit (the weights 3 and 7 in turn, the sum's last digit).
// The copy refuses a TAJ already at the partner, so the rows cannot share one.
QString taj(int i)
{
    // The base keeps the number at exactly eight digits, which the loop below relies on. For i = 2
    // it is 10000002, the sum is 1*3 + 2*7 = 17, the check digit 7 and the result "100-000-027".
    const QString eight = QString::number(10000000 + i);
    int sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += (eight[k].unicode() - u'0') * (k % 2 == 0 ? 3 : 7);
    const QString nine = eight + QChar(u'0' + sum % 10);
    return nine.left(3) + QLatin1Char('-') + nine.mid(3, 3) + QLatin1Char('-') + nine.right(3);
}

// Row 0 holds a heading in its first cell only and the data starts at row 1. Columns 0 to 10 carry
// the same values, in the same order, as $1 to $11 in bareRun; a change to one side must be made
// in the other or the two no longer insert equal rows.
QString writeWorkbook(const QString &path)
{
    files::XlsxWriter x(path);
    x.addSheet(QStringLiteral("Munka1"));
    x.writeText(0, 0, QStringLiteral("Név"));
    for (int i = 1; i <= kRows; ++i) {
        x.writeText(i, 0, name(i));
        x.writeText(i, 1, name(i));
        x.writeText(i, 2, QStringLiteral("Anyja %1").arg(i));
        x.writeText(i, 3, QStringLiteral("Szeged"));
        x.writeText(i, 4, QStringLiteral("1980-05-06"));
        x.writeText(i, 5, QStringLiteral("6720"));
        x.writeText(i, 6, QStringLiteral("Szeged"));
        x.writeText(i, 7, QStringLiteral("Fő tér %1.").arg(i % 90 + 1));
        x.writeText(i, 8, QStringLiteral("06-62-123456"));
        x.writeText(i, 9, taj(i));
        x.writeText(i, 10, QStringLiteral("8412345678"));
    }
    x.close();
    return path;
}

double bareRun(PGconn *conn)
{
    // The time covers building the parameter texts as well as the statements, from BEGIN through
    // COMMIT.
    const auto t0 = Clock::now();
    PQclear(PQexec(conn, "BEGIN"));
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    for (int i = 1; i <= kRows; ++i) {
        // These arrays must stay named locals: params holds bare pointers into them until
        // PQexecParams returns.
        const QByteArray n = name(i).toUtf8(), mother = QStringLiteral("Anyja %1").arg(i).toUtf8(),
                         street = QStringLiteral("Fő tér %1.").arg(i % 90 + 1).toUtf8(), number = taj(i).toUtf8();
        const char *params[] = {n.constData(), n.constData(), mother.constData(), "Szeged", "1980-05-06", "6720",
                                "Szeged", street.constData(), "06-62-123456", number.constData(), "8412345678",
                                today.constData()};
        // Twelve parameters fill nineteen columns: $12 serves both datum_belepdat and c_date, and
        // the rest are literals.
        PGresult *r = PQexecParams(
            conn,
            "insert into dolgozo (nev, leanykorinev, anyn, szuletes_hely, datum_szuletes, isz, telepules, cim, telefon,"
            " taj, adoszam, statusz, datum_belepdat, okmany, dolgozo_pkod, dolgozo_tkod, c_userid, c_date, c_time)"
            " values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, 'Munkában', $12, 'TAJ szám (xxx-xxx-xxx)', 1, 1,"
            " 'admin', $12, '12:00:00') returning dolgozo_kod",
            12, nullptr, params, nullptr, nullptr, 0);
        // The returning clause makes a successful insert report PGRES_TUPLES_OK instead of
        // PGRES_COMMAND_OK.
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQclear(PQexec(conn, "COMMIT"));
    return msSince(t0);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first;
    // the window then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {5, 1});
    bench::announceRuns(o);
    // Declared outside the try block because the drop at the end needs it after a failure too.
    db::Connection admin;
    int rc = 0;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        {
            db::Connection c;
            c.open(serverParams(QString::fromLatin1(kDatabase)));
            PQsetNoticeProcessor(c.handle(), [](void *, const char *) {}, nullptr);
            createSchema(c);
            // The user row takes its group key from the group just inserted, so the generated
            // value need not be known. Partner 1 and site 1 are the keys bareRun writes into each
            // employee.
            c.execScript(QStringLiteral(
                "INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (1, 'Nagy Üzem Zrt.', '9021', 'Győr', 'Gyár u. 1.');"
                "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (1, 1, 'Központ');"
                "INSERT INTO zenka_user_group (group_name) VALUES ('Orvosok');"
                "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, partner_kod, telephely_kod)"
                " SELECT user_group_kod, 'admin', 'x', 'Admin', 'Orvosok', true, 1, 1 FROM zenka_user_group;"));
        }
        ui::ScriptedDialogs dialogs;
        // The same name as the seeded user and as the c_userid literal in bareRun.
        AppSettings().CurrentUser = QStringLiteral("admin");
        AppSettings().LimitNum = 50;
        TDM dm;
        dm.ZConnection.open(serverParams(QString::fromLatin1(kDatabase)));
        // A session of its own for the baseline, the deletes and the row count.
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        QTemporaryDir dir;
        TFormDolgozok w;
        w.show();
        if (!w.transfer->ReadWorkbook(writeWorkbook(dir.filePath(QStringLiteral("dolgozok.xlsx")))))
            throw std::runtime_error("the workbook was not read");
        // Checks the generated numbers against the program's own rule before anything is timed.
        for (int i = 1; i <= kRows; ++i)
            if (!IsValidTaj(taj(i)))
                throw std::runtime_error("an invalid TAJ number: " + taj(i).toStdString());
        // Row indexes for the copy run from 0 to kRows - 1, while name() and taj() are called with
        // 1 to kRows.
        QList<int> all;
        for (int i = 0; i < kRows; ++i)
            all << i;
        std::vector<double> program, baseline;
        // Called before each side and outside both timings, so each starts with no employees; rows
        // left over would also make the copy refuse their TAJ numbers.
        auto empty = [&] { bare.execScript(QStringLiteral("DELETE FROM dolgozo")); };
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            empty();
            const auto t0 = Clock::now();
            w.transfer->CopyImportRows(all);
            const double p = msSince(t0);
            // Counted on the other session, which sees committed rows only, so this also shows
            // that the copy was committed.
            const db::ResultPtr count = bare.exec(QStringLiteral("SELECT count(*) FROM dolgozo"));
            const int copied = std::atoi(PQgetvalue(count.get(), 0, 0));
            // A copy that skipped rows would look faster than it is, so a short count ends the run
            // with an error.
            if (copied != kRows)
                throw std::runtime_error("the copy wrote " + std::to_string(copied) + " rows");
            empty();
            const double b = bareRun(bare.handle());
            // With one warm-up and five runs, pass 0 is discarded and passes 1 to 5 are kept.
            if (i >= o.warmup) {
                program.push_back(p);
                baseline.push_back(b);
            }
        }
        w.hide();
        const double pm = median(program), bm = median(baseline);
        std::printf("%-52s %10s\n", "case", "median ms");
        std::printf("%-52s %10.2f\n", "copy of 5,000 marked rows through the register", pm);
        std::printf("%-52s %10.2f\n", "bare libpq INSERT loop in one transaction", bm);
        // Medians of 600 and 400 ms give 1.50x and PASS. OVER is only printed; rc stays 0.
        std::printf("\nratio %.2fx, target %.2fx: %s\n", pm / bm, kTarget, pm / bm <= kTarget ? "PASS" : "OVER");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    // The connections to the benchmark database are locals of the try block and are gone by now;
    // PostgreSQL refuses a plain DROP DATABASE while other sessions are connected.
    return bench::dropDatabase(admin, kDatabase, rc);
}
