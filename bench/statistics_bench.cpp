// Times the annual statistics of a year for 200 employers, 20,000 employees
// and 50,000 baseline examinations with their opinions, 10,000 vaccinations
// and 10,000 care records: the computation and the save of the report row
// through the dataset layer in a transaction (what the window's button
// does after the run) and its four printed pages prepared, against one bare
// libpq pass that reads the same input rows (every value into a QString), and
// against the floor: that pass with the pages' printed texts laid out in
// their fonts onto pages of the same size (bench/LayoutFloor.h).
//
// It creates the database zenka_statistics_bench on the server named by
// PGHOST, PGPORT and PGUSER (PGPASSWORD when set), loads the project's
// creation scripts of the tables the computation reads and writes, fills
// them, runs both sides in turn, prints the medians and drops the database.
//
//   statistics_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "bench/LayoutFloor.h"
#include "bench/StatisticsData.h"
#include "journals/statistics/AnnualStatistics.h"
#include "journals/statistics/StatisticsReport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QFile>
#include <QTime>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_statistics_bench";
constexpr double kTarget = 2.0;
constexpr double kFloorTarget = 1.5;
const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31);

using bench::msSince;

void loadScript(db::Connection &c, const char *name) { bench::loadSchemaScript(c, ZENKA_SOURCE_DIR, name); }

void fill(db::Connection &c)
{
    for (const char *s : {"partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_alap.sql", "dolgozo_orvalk.sql",
                          "dolgozo_gepalk.sql", "dolgozo_lofalk.sql", "dolgozo_foglalkoz.sql", "dolgozo_hajos.sql",
                          "dolgozo_oltas.sql", "dolgozo_ellatas.sql", "naplo_statisztika.sql"})
        loadScript(c, s);
    c.execScript(bench::statisticsPracticeSql());
}

// The input rows the computation reads, whole (the same tables and columns,
// the employers of a contract and their employees).
const char *const kInput[] = {
    "select partner_kod, datum_szkezdete, datum_szvege, naplo, letszamkategoria, teaor from partner",
    "select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, neme, statusz, feosztaly from dolgozo",
    "select a.* from dolgozo_alap a where a.datum_kelt between $1 and $2",
    "select a.* from dolgozo_alap a where exists (select 1 from dolgozo_orvalk o where o.naploszam = a.naploszam"
    " and o.datum_kelt < $1 and o.datum_ervenyes > $2)",
    "select dolgozo_orvalk_dkod, dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, fajta, alkalmas from dolgozo_orvalk"
    " where datum_kelt between $1 and $2",
    "select dolgozo_gepalk_dkod, dolgozo_gepalk_pkod, dolgozo_gepalk_tkod, alkalmas from dolgozo_gepalk"
    " where datum_kelt between $1 and $2",
    "select dolgozo_lofalk_dkod, dolgozo_lofalk_pkod, dolgozo_lofalk_tkod, alkalmas from dolgozo_lofalk"
    " where datum_kelt between $1 and $2",
    "select dolgozo_foglalkoz_dkod, dolgozo_foglalkoz_pkod, dolgozo_foglalkoz_tkod from dolgozo_foglalkoz"
    " where datum_kelt between $1 and $2",
    "select dolgozo_hajos_dkod, dolgozo_hajos_pkod, dolgozo_hajos_tkod from dolgozo_hajos"
    " where datum_kelt between $1 and $2",
    "select dolgozo_oltas_dkod, dolgozo_oltas_pkod, dolgozo_oltas_tkod, b_hastifusz, b_kullancs, b_hepatitisb,"
    " b_hepatitisa, b_veszettseg, b_difteria, b_tetanusz, b_mening, b_influenza, b_egyeb from dolgozo_oltas"
    " where datum_kelt between $1 and $2",
    "select dolgozo_ellatas_dkod, dolgozo_ellatas_pkod, dolgozo_ellatas_tkod, g_foglalkozasi, g_rehab, g_sziv,"
    " g_mozgas, g_anyag, g_ideg, g_legzo, g_emeszto, g_vulnerabilis, g_egyeb, munkabaleset, hevenyr"
    " from dolgozo_ellatas where datum_kelt between $1 and $2",
};

double bareRun(PGconn *conn)
{
    const auto t0 = Clock::now();
    const QByteArray from = kFrom.toString(Qt::ISODate).toLatin1(), to = kTo.toString(Qt::ISODate).toLatin1();
    const char *params[] = {from.constData(), to.constData()};
    qsizetype chars = 0;
    for (const char *sql : kInput) {
        const bool dated = QByteArray(sql).contains("$1");
        PGresult *r = PQexecParams(conn, sql, dated ? 2 : 0, nullptr, dated ? params : nullptr, nullptr, nullptr, 0);
        chars += bench::readEveryValue(r);
        PQclear(r);
    }
    const double ms = msSince(t0);
    return chars >= 0 ? ms : 0;
}

// The run as the window does it after the button: the cells computed, then
// the report row written through the dataset layer in a transaction.
int programRun(db::Connection &c, db::Query &report)
{
    const QHash<QString, int> cells = ComputeAnnualStatistics(c, {kFrom, kTo, false, 0});
    report.edit();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        report.fieldByName(it.key()).setAsInteger(it.value());
    // The audit stamp the window's save adds.
    report.fieldByName(QStringLiteral("m_time")).setAsString(QTime::currentTime().toString(QStringLiteral("H:mm:ss.zzz")));
    db::runInTransaction(&c, [&] { report.post(); });
    return cells.value(QStringLiteral("_1_8_osszdolg"));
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
        db::Connection c;
        c.open(serverParams(QString::fromLatin1(kDatabase)));
        fill(c);
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        db::Query report(&c);
        report.sql = {QStringLiteral("select * "), QStringLiteral("from naplo_statisztika"),
                      QStringLiteral("where (naplo_statisztika_userkod=1)")};
        report.open();
        StatisticsReport printout(report);
        // The floor's texts: those the four pages print.
        programRun(c, report);
        const report::Document printed = printout.Statistics.prepare();
        const std::vector<bench::FloorText> texts = bench::printedTexts(printed);
        const double body = bench::bodyHeightOf(printed);

        std::vector<double> program, baseline, floorMs, printing;
        int staff = 0, floorPages = 0;
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            const auto t0 = Clock::now();
            staff = programRun(c, report);
            const auto t1 = Clock::now();
            printout.Statistics.prepare();
            const double print = msSince(t1);
            const double p = msSince(t0);
            const double b = bareRun(bare.handle());
            const auto t2 = Clock::now();
            bareRun(bare.handle());
            floorPages = bench::layOutFloor(texts, body);
            const double f = msSince(t2);
            if (i >= o.warmup) {
                program.push_back(p);
                printing.push_back(print);
                baseline.push_back(b);
                floorMs.push_back(f);
            }
        }
        const double pm = median(program), bm = median(baseline), fm = median(floorMs);
        std::printf("%-40s %12s %12s %8s %7s\n", "case", "run ms", "bare ms", "staff", "ratio");
        std::printf("%-40s %12.1f %12.1f %8d %6.2fx %s\n", "statistics of a year, printed", pm, bm, staff, pm / bm,
                    pm / bm <= kTarget ? "PASS" : "OVER");
        std::printf("%-40s %12.1f %12.1f %8zu %6.2fx %s  (floor: %zu texts on %d pages)\n", "  against the floor", pm,
                    fm, texts.size(), pm / fm, pm / fm <= kFloorTarget ? "PASS" : "OVER", texts.size(), floorPages);
        std::printf("%-40s %12.1f\n", "  of which the four pages prepared", median(printing));
        std::printf("targets %.2fx the bare pass, %.2fx the floor\n", kTarget, kFloorTarget);
        if (pm / bm > kTarget || pm / fm > kFloorTarget)
            rc = 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
