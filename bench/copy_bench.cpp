// Times the copy of employees' records from the older edition
// (CopyEmployeeRecords: a transaction per employee, a savepoint per row,
// through the data module's datasets) against a bare libpq loop over the
// same Paradox rows (BEGIN per employee; SAVEPOINT, INSERT ... RETURNING and
// RELEASE per row), with one COPY per table shown for reference. The old
// folder is written by the test fixture builder: by default 2,000 employees
// with three baseline examinations each, about 100,000 rows over every step.
//
//   copy_bench [--employees N]
#include "bench/BareCopy.h"
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "journals/migration/CopyEmployeeRecords.h"
#include "platform/db/Values.h"
#include "tests/support/OldEditionFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <map>

using namespace zenka;

namespace {

constexpr const char *kDatabase = "zenka_copy_bench";
// Also goes into the SQL that inserts the parent rows, so the stored keys and the formulas below
// stay in step.
constexpr int kPartners = 10;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Deals the employees round the partners: employee 10 gets partner 10, employee 11 partner 1
// again.
int partnerOf(int employee) { return 1 + (employee - 1) % kPartners; }
// Each partner has two sites, and every block of ten employees switches between them: employee 11
// belongs to partner 1 and site 101, employee 25 to partner 5 and site 500.
int siteOf(int employee) { return partnerOf(employee) * 100 + ((employee - 1) / kPartners) % 2; }

// Old and new keys are equal because the parent rows are inserted under the numbers the old folder
// uses.
CopyKeys keysOf(int e)
{
    const int p = partnerOf(e), s = siteOf(e);
    return {{"partner", p}, {"site", s}, {"partner.old", p}, {"site.old", s}, {"employee.old", e}, {"employee.new", e}};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int employees = bench::intOption(argc, argv, "--employees", 2000, 200);
    AppSettings().CurrentUser = QStringLiteral("bench");

    db::Connection admin;
    if (!bench::openFreshDatabase(admin, kDatabase))
        return 1;
    int rc = 0;
    try {
        // Holds the old folder that all three passes read, so it must outlive them; its destructor
        // deletes the files when the try block ends.
        QTemporaryDir dir;
        const QString programDir = bench::programFolderWithMaps(dir.path());
        const QString oldDir = dir.path() + "/regi";
        QString error;
        test::OldEditionFolder old;
        int key = 100000;
        for (int e = 1; e <= employees; ++e) {
            old.addEmployee(partnerOf(e), siteOf(e), e, QStringLiteral("Dolgozó %1").arg(e), QString::number(e));
            old.addEmployeeRecords(partnerOf(e), siteOf(e), e, key, 3);
        }
        if (!old.write(oldDir, &error))
            bench::die(error);

        AppSettings().ProgramDir = programDir;
        TDM dm;
        dm.ZConnection.open(bench::serverParams(QString::fromLatin1(kDatabase)));
        dm.CreateMissingTables();
        // The parent rows must exist before the copy. The dolgozo formulas repeat partnerOf and
        // siteOf in SQL and have to change with them. QString::arg leaves the doubled percent
        // signs alone, and the replace at the end turns them into SQL's modulo operator.
        dm.ZConnection.execScript(QStringLiteral(
            "INSERT INTO partner (partner_kod, nev, isz, telepules, cim) SELECT p, 'Partner ' || p, '6720', 'Szeged', 'Fő tér'"
            " FROM generate_series(1, %1) p;"
            "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) SELECT p * 100 + s, p, 'Üzem' FROM"
            " generate_series(1, %1) p, generate_series(0, 1) s;"
            "INSERT INTO dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev) SELECT e, 1 + (e - 1) %% %1,"
            " (1 + (e - 1) %% %1) * 100 + ((e - 1) / %1) %% 2, 'Dolgozó ' || e FROM generate_series(1, %2) e;")
                                      .arg(kPartners)
                                      .arg(employees)
                                      .replace("%%", "%"));
        // Walks the step tree to three levels, which is as deep as this loop goes; a table further
        // down would be neither emptied nor counted.
        QStringList targets;
        for (const CopyStep &s : employeeRecordSteps()) {
            targets << bench::tableOf(s);
            for (const CopyStep &l : s.lower) {
                targets << bench::tableOf(l);
                for (const CopyStep &m : l.lower)
                    targets << bench::tableOf(m);
            }
        }
        // RESTART IDENTITY sets the tables' sequences back, so each pass starts with empty tables
        // and the same first generated keys.
        const auto empty = [&] {
            dm.ZConnection.execScript("TRUNCATE " + targets.join(',') + " RESTART IDENTITY CASCADE");
        };
        const auto rowsStored = [&] {
            qint64 n = 0;
            for (const QString &t : targets) {
                const db::ResultPtr r = dm.ZConnection.exec("SELECT count(*) FROM " + t);
                n += QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
            }
            return n;
        };

        // The program's copy, timing the first and the last 100 employees apart.
        empty();
        double first100 = 0, last100 = 0;
        qint64 firstRows = 0, lastRows = 0;
        // The clock also covers opening the old folder and, as it is read after the block closes,
        // destroying the copy objects. The other two passes are timed the same way.
        const Clock::time_point programStart = Clock::now();
        {
            OldDatabase folder;
            folder.connect(oldDir);
            CopyRun copyRun(folder, dm.ZConnection);
            for (int e = 1; e <= employees; ++e) {
                const Clock::time_point t = Clock::now();
                const auto &k = keysOf(e);
                const UnitCounts c = CopyEmployeeRecords(
                    copyRun, {k["partner"].toInt(), k["site"].toInt(), e, e, k["partner"].toInt(), k["site"].toInt()});
                if (c.refused)
                    bench::die(QStringLiteral("employee %1: %2 rows refused").arg(e).arg(c.refused));
                const double ms = msSince(t);
                // The two windows hold 100 employees each only from 200 employees up. With 2,000
                // they are 1 to 100 and 1901 to 2000, the latter copied into tables that are
                // already nearly full.
                if (e <= 100) {
                    first100 += ms;
                    firstRows += c.copied;
                } else if (e > employees - 100) {
                    last100 += ms;
                    lastRows += c.copied;
                }
            }
        }
        const double program = msSince(programStart);
        const qint64 rows = rowsStored();

        // The bare libpq loop over the same rows.
        empty();
        // The bare loop runs on the program's own connection, so both sides have the same session.
        PGconn *pg = dm.ZConnection.handle();
        const Clock::time_point bareStart = Clock::now();
        qint64 bareRows = 0;
        {
            OldDatabase folder;
            folder.connect(oldDir);
            bench::BareCopy bare(pg, folder, false);
            for (int e = 1; e <= employees; ++e) {
                // The transaction is opened and committed here, per employee, so 2,000 employees
                // cost 2,000 commits inside the measured time.
                bench::run(pg, "BEGIN ISOLATION LEVEL SERIALIZABLE");
                bareRows += bare.employee(keysOf(e));
                bench::run(pg, "COMMIT");
            }
        }
        const double bareMs = msSince(bareStart);
        // The times compare only if both sides stored the same rows, so the tables' count and the
        // loop's own count must both equal the program's.
        if (rowsStored() != rows || bareRows != rows)
            bench::die(QStringLiteral("the bare loop stored %1 rows, the program %2").arg(rowsStored()).arg(rows));

        // COPY for reference (keys carried over, one transaction).
        empty();
        const Clock::time_point copyStart = Clock::now();
        {
            OldDatabase folder;
            folder.connect(oldDir);
            bench::BareCopy bulk(pg, folder, true);
            for (int e = 1; e <= employees; ++e)
                bulk.employee(keysOf(e));
            // Still inside the timed block, so the work flush does counts towards the COPY figure.
            bulk.flush();
        }
        const double copyMs = msSince(copyStart);

        // Divided by rows, since employees need not have equally many. At about 50 rows each, 100
        // employees make 5,000 rows, and 500 ms for them gives 0.1 ms per row.
        const double firstPerRow = first100 / double(firstRows), lastPerRow = last100 / double(lastRows);
        std::printf("copy of %d employees' records, %lld rows\n", employees, static_cast<long long>(rows));
        std::printf("  CopyEmployeeRecords   %9.0f ms  %6.3f ms/row\n", program, program / double(rows));
        std::printf("  bare libpq loop       %9.0f ms  %6.3f ms/row\n", bareMs, bareMs / double(rows));
        std::printf("  COPY (reference)      %9.0f ms  %6.3f ms/row\n", copyMs, copyMs / double(rows));
        std::printf("  ratio program / bare  %9.2fx (target at most 1.5x)\n", program / bareMs);
        std::printf("  first 100 employees   %6.3f ms/row, last 100 %6.3f ms/row (%.2fx)\n", firstPerRow, lastPerRow,
                    lastPerRow / firstPerRow);
        // Exit code 2 means a missed target: the copy took more than 1.5 times the bare loop, or
        // its cost per row grew by over a tenth as the tables filled, such as from 0.100 to 0.112
        // ms.
        if (program / bareMs > 1.5 || lastPerRow > firstPerRow * 1.1)
            rc = 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", db::errorText(e).toUtf8().constData());
        rc = 1;
    }
    // Reached after success and after an exception. By now dm has gone out of scope, which matters
    // because PostgreSQL refuses a plain DROP DATABASE while other sessions use the database.
    return bench::dropDatabase(admin, kDatabase, rc);
}
