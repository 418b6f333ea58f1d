// Times the register's yearly examination list for a partner of 5,000
// employees (three sites, every status) with 20,000 baseline examinations
// over four years: from the start button (the rows collected into the
// in-memory list) to the prepared document, against one bare libpq query
// that fetches the same rows (every value into a QString), and against the
// floor: the same query with the list's printed texts laid out in their fonts
// onto pages of the same size (bench/LayoutFloor.h). The collection alone is
// timed too.
//
// It creates the database zenka_examination_counts_bench on the server named
// by PGHOST, PGPORT and PGUSER (PGPASSWORD when set), loads the project's
// creation scripts of the tables the list reads, fills them, runs both sides
// in turn, prints the medians and drops the database.
//
//   examination_counts_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "bench/LayoutFloor.h"
#include "employees/registerprints/ExaminationCountsReport.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::msSince;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_examination_counts_bench";
constexpr double kTarget = 2.0;
constexpr double kFloorTarget = 1.5;
constexpr int kYear = 2025;

void fill(db::Connection &c)
{
    for (const char *s : {"partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_alap.sql"})
        bench::loadSchemaScript(c, ZENKA_SOURCE_DIR, s);
    c.execScript(QStringLiteral(
        "INSERT INTO partner (nev, isz, telepules, cim) SELECT 'Üzem ' || p, '9021', 'Győr', 'Gyár u. 1.'"
        " FROM generate_series(1, 3) p;"
        "INSERT INTO telephely (telephely_pkod, nev) SELECT 1, 'Telep ' || s FROM generate_series(1, 3) s;"
        "INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, 'Központ' FROM partner WHERE partner_kod > 1;"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyn, szuletes_hely, datum_szuletes, taj, statusz, feosztaly)"
        " SELECT 1, 1 + i % 3, 'Dolgozó ' || i, 'Anyja ' || i, 'Győr', date '1970-01-01' + i * 3,"
        "  lpad((100000000 + i)::text, 9, '0'), CASE WHEN i % 9 = 0 THEN 'Kilépett' ELSE 'Munkában' END,"
        "  (array['A','B','C','D'])[1 + i % 4] FROM generate_series(1, 5000) i;"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, feosztaly)"
        " SELECT 2 + i % 2, 4 + i % 2, 'Más ' || i, 'A' FROM generate_series(1, 5000) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, vizsgalatfajta)"
        " SELECT d.dolgozo_pkod, d.dolgozo_tkod, d.dolgozo_kod, date '2022-01-01' + (i * 37) % 1460,"
        "  (array['Előzetes munkaköri','Időszakos munkaköri','Záróvizsgálat','Soron kívüli alkalmassági'])[1 + i % 4]"
        " FROM generate_series(0, 39999) i JOIN dolgozo d ON d.dolgozo_kod = 1 + i % 10000;"
        "CREATE INDEX ON dolgozo_alap (dolgozo_alap_dkod);"
        "ANALYZE;"));
}

// The same rows, fetched bare: the list's statement with its values bound.
const char *const kBare =
    "select d.dolgozo_kod, d.nev, d.feosztaly, d.anyn, d.szuletes_hely, d.datum_szuletes, d.taj,"
    " a.vizsgalatfajta, a.datum_kelt, extract(month from a.datum_kelt)::integer as honap"
    " from dolgozo d join dolgozo_alap a on (a.dolgozo_alap_dkod=d.dolgozo_kod)"
    " where (d.dolgozo_pkod=$1) and (a.datum_kelt>=$2) and (a.datum_kelt<$3)"
    " order by honap, d.dolgozo_kod, a.datum_kelt";

double bareRun(PGconn *conn, int &rows)
{
    const auto t0 = Clock::now();
    const char *params[] = {"1", "2025-01-01", "2026-01-01"};
    PGresult *r = PQexecParams(conn, kBare, 3, nullptr, params, nullptr, nullptr, 0);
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
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {7, 1});
    bench::announceRuns(o);
    db::Connection admin;
    int rc = 0;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        db::Connection c;
        c.open(serverParams(QString::fromLatin1(kDatabase)));
        fill(c);
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));

        ExaminationCountsReport list;
        // The floor's texts: those the list prints.
        list.Collect(c, 1, kYear, QStringLiteral("-"));
        const report::Document printed = list.Printout.prepare();
        const std::vector<bench::FloorText> texts = bench::printedTexts(printed);
        const double body = bench::bodyHeightOf(printed);
        std::vector<double> collect, whole, baseline, floorMs;
        int rows = 0, bareRows = 0, pages = 0, floorPages = 0;
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            const auto t0 = Clock::now();
            rows = list.Collect(c, 1, kYear, QStringLiteral("-"));
            const double collected = msSince(t0);
            pages = list.Printout.prepare().pageCount();
            const double prepared = msSince(t0);
            const double b = bareRun(bare.handle(), bareRows);
            const auto t1 = Clock::now();
            bareRun(bare.handle(), bareRows);
            floorPages = bench::layOutFloor(texts, body);
            const double f = msSince(t1);
            if (i >= o.warmup) {
                floorMs.push_back(f);
                collect.push_back(collected);
                whole.push_back(prepared);
                baseline.push_back(b);
            }
        }
        if (rows != bareRows)
            throw std::runtime_error("the list and the bare query differ in rows");
        const double cm = median(collect), wm = median(whole), bm = median(baseline), fm = median(floorMs);
        std::printf("%-40s %10s %10s %7s %7s\n", "case", "run ms", "bare ms", "rows", "ratio");
        std::printf("%-40s %10.1f %10.1f %7d %6.2fx %s\n", "rows collected", cm, bm, rows, cm / bm,
                    cm / bm <= kTarget ? "PASS" : "OVER");
        // The prepared document is held to its floor (the query and its texts
        // laid out), not to the bare query: the floor alone is some 7-9x the query.
        std::printf("%-40s %10.1f %10.1f %7d %6.2fx (no target: see the floor)  (%d pages)\n",
                    "start button to prepared document", wm, bm, rows, wm / bm, pages);
        std::printf("%-40s %10.1f %10.1f %7zu %6.2fx %s  (floor: %zu texts on %d pages)\n",
                    "prepared document against the floor", wm, fm, texts.size(), wm / fm,
                    wm / fm <= kFloorTarget ? "PASS" : "OVER", texts.size(), floorPages);
        std::printf("targets %.2fx the query for the rows, %.2fx the floor for the document\n", kTarget, kFloorTarget);
        if (cm / bm > kTarget || wm / fm > kFloorTarget)
            rc = 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
