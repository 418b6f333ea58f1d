// Times the partner register's current-year expiry report (the fitness
// opinions of a partner of 5,000 employees with three opinions each, from
// the choice to the prepared document) against one bare libpq query fetching
// the same rows, every value read into a QString, and against the floor: the
// same query with the report's printed texts laid out in their fonts onto
// pages of the same size (bench/LayoutFloor.h), in the same run.
//
// It creates the database zenka_examination_bench on the server named by
// PGHOST, PGPORT and PGUSER (PGPASSWORD when set), loads the project's
// creation scripts of the tables the report reads, fills them, runs both
// sides in turn, prints the medians and drops the database again.
//
//   examination_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "bench/LayoutFloor.h"
#include "core/TDM.h"
#include "employers/partners/PartnerExaminationReports.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_examination_bench";
constexpr double kFloorTarget = 1.5;
constexpr int kEmployees = 5000;

using bench::msSince;

void loadScript(db::Connection &c, const char *name) { bench::loadSchemaScript(c, ZENKA_SOURCE_DIR, name); }

// One partner with one site, 5,000 employees with three baseline
// examinations and an opinion on each; the validity ends spread over three
// years around the current one, so about a third falls in the current year.
void fill(db::Connection &c, int year)
{
    for (const char *s : {"partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_alap.sql", "dolgozo_orvalk.sql"})
        loadScript(c, s);
    c.execScript(QStringLiteral(
        "INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Nagy Üzem Zrt.', '9021', 'Győr', 'Gyár u. 1.');"
        "INSERT INTO telephely (telephely_pkod, nev) VALUES (1, 'Központ');"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, statusz)"
        " SELECT 1, 1, (array['Kovács','Nagy','Szabó','Tóth','Horváth','Varga'])[1 + i % 6] || ' ' ||"
        "  (array['Anna','Béla','Csilla','Dénes','Erika','Ferenc','Gábor'])[1 + (i / 6) % 7] || ' ' || i,"
        "  'Munkában' FROM generate_series(1, %1) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, vizsgalatfajta)"
        " SELECT 1, 1, d, date '%2-01-01' - 400 + (d * 3 + k) % 365, 'Időszakos munkaköri'"
        " FROM generate_series(1, %1) d, generate_series(0, 2) k;"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        "  datum_kelt, datum_ervenyes, fajta, feorszoveg)"
        " SELECT 1, 1, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt,"
        "  date '%2-01-01' - 365 + (dolgozo_alap_kod * 131) % 1095, 'időszakos', 'Gépkezelő'"
        " FROM dolgozo_alap;"
        "ANALYZE;")
                      .arg(kEmployees)
                      .arg(year));
}

double programRun(db::Connection &c, PartnerExaminationReports &reports, int year, int &rows, int &pages,
                  double &fillMs)
{
    const auto t0 = Clock::now();
    QStringList missing;
    rows = reports.ExpiringInYear(c, {1, QStringLiteral("Nagy Üzem Zrt."), QStringLiteral("9021, Győr, Gyár u. 1.")},
                                  year, missing);
    fillMs = msSince(t0);
    const report::Document doc = reports.ExpiringInTheYearPrintout.prepare();
    const double ms = msSince(t0);
    pages = int(doc.pages.size());
    return ms;
}

double bareRun(PGconn *conn, int year, int &rows)
{
    const auto t0 = Clock::now();
    const QByteArray first = QByteArray::number(year) + "-01-01", last = QByteArray::number(year) + "-12-31";
    const char *params[] = {"1", first.constData(), last.constData()};
    PGresult *r = PQexecParams(conn,
                               "select d.nev, o.feorszoveg, o.datum_ervenyes, o.fajta "
                               "from dolgozo d join dolgozo_orvalk o on o.dolgozo_orvalk_dkod = d.dolgozo_kod "
                               "where d.dolgozo_pkod = $1 and o.datum_ervenyes between $2 and $3",
                               3, nullptr, params, nullptr, nullptr, 0);
    rows = PQntuples(r);
    const qsizetype chars = bench::readEveryValue(r);
    PQclear(r);
    const double ms = msSince(t0);
    return chars >= 0 ? ms : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {5, 1});
    bench::announceRuns(o);
    db::Connection admin;
    int rc = 0;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        const int year = QDate::currentDate().year();
        {
            db::Connection c;
            c.open(serverParams(QString::fromLatin1(kDatabase)));
            fill(c, year);
        }
        TDM dm;
        dm.ZConnection.open(serverParams(QString::fromLatin1(kDatabase)));
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        PartnerExaminationReports reports;
        // The floor's texts: those the report prints.
        double unused = 0;
        int programRows = 0, pages = 0, bareRows = 0;
        programRun(dm.ZConnection, reports, year, programRows, pages, unused);
        const report::Document printed = reports.ExpiringInTheYearPrintout.prepare();
        const std::vector<bench::FloorText> texts = bench::printedTexts(printed);
        const double body = bench::bodyHeightOf(printed);
        std::vector<double> program, baseline, filling, floorMs;
        int floorPages = 0;
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            double f = 0;
            const double p = programRun(dm.ZConnection, reports, year, programRows, pages, f);
            const double b = bareRun(bare.handle(), year, bareRows);
            const auto t0 = Clock::now();
            bareRun(bare.handle(), year, bareRows);
            floorPages = bench::layOutFloor(texts, body);
            const double fl = msSince(t0);
            if (i >= o.warmup) {
                program.push_back(p);
                filling.push_back(f);
                baseline.push_back(b);
                floorMs.push_back(fl);
            }
        }
        const double pm = median(program), bm = median(baseline), fm = median(floorMs);
        std::printf("%-52s %10s %8s\n", "case", "median ms", "rows");
        std::printf("%-52s %10.2f %8d  (%d pages)\n", "current-year expiry report, rows to prepared document", pm,
                    programRows, pages);
        std::printf("%-52s %10.2f\n", "  of which the statement and the in-memory table", median(filling));
        std::printf("%-52s %10.2f %8d\n", "bare libpq query of the same rows", bm, bareRows);
        std::printf("%-52s %10.2f %8zu  (%d pages)\n", "floor: the query and its texts laid out (texts)", fm,
                    texts.size(), floorPages);
        // The prepared document is held to its floor (the query and its texts
        // laid out), which alone is many times the bare query.
        std::printf("\nvs the query %.2fx (no target: see the floor)\n", pm / bm);
        std::printf("vs the floor %.2fx, target %.2fx: %s\n", pm / fm, kFloorTarget,
                    pm / fm <= kFloorTarget ? "PASS" : "OVER");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
