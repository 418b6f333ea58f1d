// Times the opening of the per-employee windows ("Alapstátusz",
// "Munkaköri/szakmai", "Gépjármű vezetői", "Labor") as the employee
// register's buttons open them through the window table, for an employee
// with 20 baseline examinations, each with its fitness and driver opinions
// and a laboratory record with its blood and urine results. An opening is
// timed from the button to the window shown and painted; the first opening
// (which makes the window) and later ones are told apart.
//
// The floor of an opening: a plain Qt window with as many widgets of the same
// Qt classes (the same tree, geometry and texts, grids with the same cells)
// built, shown and painted, and the statements the window ran, recorded
// from its connection, run again with libpq (every value read into a
// QString). Target: at most 2x the floor.
//
// It creates the database zenka_window_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), makes the schema as the program's
// first start does, fills it, runs both sides in turn, prints the medians
// and drops the database.
//
//   window_open_bench [--runs N] [--warmup N] [--statements 1]
// (--statements 1 also lists each window's statements of an opening)
#include "app/ProgramWindows.h"
#include "bench/BenchSupport.h"
#include "bench/RecordedStatements.h"
#include "bench/ProgramDatabase.h"
#include "bench/WindowFloor.h"
#include "core/startup/Startup.h"
#include "core/startup/ProgramWindow.h"
#include "employees/register/TFormDolgozok.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::msSince;
using bench::serverParams;
using bench::runStatements;
using bench::Statement;
using bench::FloorWidget;
using bench::TimedDialogs;
using bench::describe;
using bench::buildFloorWindow;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_window_bench";
constexpr double kTarget = 2.0;

struct Opened {
    const char *caption;
    const char *button;
};
const Opened kWindows[] = {
    {"Alapstátusz", "SpeedButton1"},
    {"Munkaköri/szakmai", "SpeedButton5"},
    {"Gépjármű vezetői", "SpeedButton6"},
    {"Labor", "SpeedButton19"},
};

// A partner with its site, 300 employees,
// and the bench's employee with 20 yearly examinations and their records.
void fill(db::Connection &c)
{
    c.execScript(QStringLiteral(
        "INSERT INTO tulajdonos (nev) VALUES ('Próba Rendelő');"
        "INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Kalap Kft.', '6720', 'Szeged', 'Fő tér 1.');"
        "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim)"
        " SELECT partner_kod, 'Központ', '6720', 'Szeged', 'Fő tér 1.' FROM partner;"
        "INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly, okmany, statusz, datum_szuletes, taj,"
        " anyn, szuletes_hely)"
        " SELECT CASE WHEN i = 150 THEN 'Aladár Kovács' ELSE 'Dolgozó ' || lpad(i::text, 3, '0') END,"
        " telephely_pkod, telephely_kod, 'A', 'TAJ szám (xxx-xxx-xxx)', 'Munkában', date '1970-01-01' + i * 30,"
        " '123-456-788', 'Nagy Anna', 'Szeged' FROM telephely, generate_series(1, 300) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        " vizsgalatfajta, has, idegrendszer, mozgasszervek, magassag, testsuly, vernyomas, pulzus, szem_egyeb)"
        " SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, date '2006-03-01' + y * 365, 'N-' || y,"
        " 'Időszakos munkaköri', 'Puha, betapintható, nyomásérzékenység nincs.', 'Ép, góctünet nincs.',"
        " 'Szabad mozgások.', '178', '82', '130/80', '72', 'Szemüveget hord. ' || repeat('Panaszmentes. ', 8)"
        " FROM dolgozo, generate_series(0, 19) y WHERE nev = 'Aladár Kovács';"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        " datum_kelt, naploszam, fajta, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        " 'időszakos', 'alkalmas' FROM dolgozo_alap;"
        "INSERT INTO dolgozo_gepalk (dolgozo_gepalk_pkod, dolgozo_gepalk_tkod, dolgozo_gepalk_dkod, dolgozo_gepalk_akod,"
        " datum_kelt, naploszam, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        " 'alkalmas' FROM dolgozo_alap;"
        "INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_akod,"
        " datum_kelt) SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt"
        " FROM dolgozo_alap;"
        "INSERT INTO dolgozo_labor_ver (dolgozo_labor_ver_pkod, dolgozo_labor_ver_tkod, dolgozo_labor_ver_dkod,"
        " dolgozo_labor_ver_lkod) SELECT dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_kod"
        " FROM dolgozo_labor;"
        "INSERT INTO dolgozo_labor_vizelet (dolgozo_labor_vizelet_pkod, dolgozo_labor_vizelet_tkod,"
        " dolgozo_labor_vizelet_dkod, dolgozo_labor_vizelet_lkod) SELECT dolgozo_labor_pkod, dolgozo_labor_tkod,"
        " dolgozo_labor_dkod, dolgozo_labor_kod FROM dolgozo_labor;"
        "ANALYZE;"));
}

int scalarInt(db::Connection &c, const char *sql) { return std::atoi(PQgetvalue(c.exec(QString::fromLatin1(sql)).get(), 0, 0)); }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {9, 1});
    bench::announceRuns(o);
    const bool listStatements = bench::intOption(argc, argv, "--statements", 0, 0) != 0;
    db::Connection admin;
    int rc = 0;
    TimedDialogs dialogs;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        bench::ProgramDatabase program(kDatabase);
        TDM &dm = program.dm;
        fill(dm.ZConnection);
        program.loginAt(scalarInt(dm.ZConnection, "SELECT partner_kod FROM partner"),
                        scalarInt(dm.ZConnection, "SELECT telephely_kod FROM telephely"));

        registerProgramWindows();
        StartupWindows windows;
        windows.create(windowCreationTable());
        auto *employees = programWindow<TFormDolgozok>();
        if (!employees)
            throw std::runtime_error("no employee register");
        employees->show();
        QApplication::processEvents();
        if (!employees->ZQueryDolgozo.locate(QStringLiteral("nev"), QStringLiteral("Aladár Kovács")))
            throw std::runtime_error("the employee is not listed");

        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        std::printf("%-22s %9s %9s %9s %6s %6s %8s %7s\n", "window", "first ms", "open ms", "floor ms", "stmts",
                    "rows", "widgets", "ratio");
        for (const Opened &w : kWindows) {
            // The first opening makes the window; it also gives the floor its
            // tree and statements.
            std::vector<FloorWidget> tree;
            QSize size;
            int gridRows = 0;
            dialogs.inspect = [&](QDialog &d) {
                tree = describe(d);
                size = d.size();
                for (const FloorWidget &f : tree)
                    gridRows += int(f.cells.size());
            };
            const auto t0 = Clock::now();
            employees->OpenCommand(QString::fromLatin1(w.button));
            const double first = std::chrono::duration<double, std::milli>(dialogs.shownAt - t0).count();
            dialogs.inspect = nullptr;
            if (tree.empty())
                throw std::runtime_error(std::string(w.caption) + " did not open");

            std::vector<double> program, floorMs;
            int widgets = 0;
            size_t statements = 0;
            std::vector<Statement> run;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                // The statements up to the window shown (not those of its close).
                run.clear();
                {
                    bench::StatementRecorder recorder(dm.ZConnection);
                    dialogs.inspect = [&](QDialog &) { run = recorder.statements; };
                    const auto t1 = Clock::now();
                    employees->OpenCommand(QString::fromLatin1(w.button));
                    const double opened = std::chrono::duration<double, std::milli>(dialogs.shownAt - t1).count();
                    dialogs.inspect = nullptr;
                    if (i >= o.warmup)
                        program.push_back(opened);
                }
                statements = run.size();
                const auto t2 = Clock::now();
                const qsizetype chars = runStatements(bare.handle(), run);
                widgets = buildFloorWindow(tree, size);
                const double f = msSince(t2);
                if (i >= o.warmup && chars >= 0)
                    floorMs.push_back(f);
            }
            if (listStatements)
                for (const Statement &s : run)
                    std::printf("    %s\n", s.sql.simplified().left(160).constData());
            const double pm = median(program), fm = median(floorMs);
            std::printf("%-22s %9.1f %9.1f %9.1f %6zu %6d %8d %6.2fx %s\n", w.caption, first, pm, fm, statements,
                        gridRows, widgets, pm / fm, pm / fm <= kTarget ? "PASS" : "OVER");
            if (pm / fm > kTarget)
                rc = 2;
        }
        std::printf("target %.2fx the floor (a window of the same widgets built and shown, its statements run with libpq)\n",
                    kTarget);
        employees->hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
