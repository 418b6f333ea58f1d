// Times the two journal builds over a year of a practice: the traffic
// journal over 50,000 baseline examinations with their opinions, 10,000
// vaccinations and 10,000 care records, and the vaccination journal over the
// same year, each from the build call to its commit; against one bare libpq
// pass that reads the same input rows (every value into a QString) and
// COPYs as many journal rows in one transaction.
//
// It creates the database zenka_journal_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), loads the project's creation
// scripts of the tables the builds read and write, fills them, runs both
// sides in turn, prints the medians and drops the database again.
//
//   journal_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "journals/TrafficJournal.h"
#include "journals/VaccinationJournal.h"
#include "platform/db/Connection.h"
#include "platform/db/CopyData.h"
#include "platform/db/ResultRows.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_journal_bench";
constexpr double kTarget = 2.0;
const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31);

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void loadScript(db::Connection &c, const char *name)
{
    QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + QLatin1String(name));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string(name) + " is missing");
    c.execScript(QString::fromUtf8(script.readAll()));
}

// Ten partners with a site each, 10,000 employees, 50,000 periodic baseline
// examinations over the year with an opinion each; 10,000 of them include a
// vaccination; 10,000 care records on the employees' examination days.
void fill(db::Connection &c)
{
    for (const char *s : {"partner.sql", "telephely.sql", "dolgozo.sql", "dolgozo_alap.sql", "dolgozo_orvalk.sql",
                          "dolgozo_gepalk.sql", "dolgozo_lofalk.sql", "dolgozo_bakter.sql", "dolgozo_foglalkoz.sql",
                          "dolgozo_hajos.sql", "dolgozo_oltas.sql", "dolgozo_ellatas.sql", "naplo_forgalmi.sql",
                          "naplo_oltas.sql"})
        loadScript(c, s);
    c.execScript(QStringLiteral(
        "INSERT INTO partner (nev, isz, telepules, cim) SELECT 'Üzem ' || p, '9021', 'Győr', 'Gyár u. 1.'"
        " FROM generate_series(1, 10) p;"
        "INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, 'Központ' FROM partner;"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, datum_szuletes)"
        " SELECT 1 + i % 10, 1 + i % 10, (array['Kovács','Nagy','Szabó','Tóth','Horváth','Varga'])[1 + i % 6] || ' ' ||"
        "  (array['Anna','Béla','Csilla','Dénes','Erika','Ferenc','Gábor'])[1 + (i / 6) % 7] || ' ' || i,"
        "  date '1960-01-01' + i FROM generate_series(1, 10000) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        "  vizsgalatfajta, oltas)"
        " SELECT d.dolgozo_pkod, d.dolgozo_tkod, d.dolgozo_kod, date '2025-01-01' + (i * 7) % 365,"
        "  to_char(date '2025-01-01' + (i * 7) % 365, 'YYYYMMDD') || '/' || (1 + i / 365),"
        "  'Időszakos munkaköri', i % 5 = 0"
        " FROM generate_series(0, 49999) i JOIN dolgozo d ON d.dolgozo_kod = 1 + i % 10000;"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        "  datum_kelt, naploszam, fajta, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  'időszakos', CASE WHEN dolgozo_alap_kod % 13 = 0 THEN 'nem alkalmas' ELSE 'alkalmas' END FROM dolgozo_alap;"
        "INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod, dolgozo_oltas_akod,"
        "  datum_kelt, naploszam, b_influenza, s_influenza, r_influenza, b_hepatitisb)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  true, 'Vaxigrip', 'VX-' || dolgozo_alap_kod, dolgozo_alap_kod % 3 = 0 FROM dolgozo_alap WHERE oltas;"
        "INSERT INTO dolgozo_ellatas (dolgozo_ellatas_pkod, dolgozo_ellatas_tkod, dolgozo_ellatas_dkod, datum_kelt,"
        "  baleset, e_ekg)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, true, dolgozo_alap_kod % 2 = 0"
        " FROM dolgozo_alap WHERE dolgozo_alap_kod % 5 = 1;"
        "ANALYZE;"));
}

// The input rows the traffic build reads, every value touched.
const char *const kTrafficInput[] = {
    "select * from dolgozo_alap a left join dolgozo d on d.dolgozo_kod = a.dolgozo_alap_dkod where a.datum_kelt between $1 and $2",
    "select * from dolgozo_orvalk r left join dolgozo d on d.dolgozo_kod = r.dolgozo_orvalk_dkod where r.datum_kelt between $1 and $2",
    "select * from dolgozo_gepalk r where r.datum_kelt between $1 and $2",
    "select * from dolgozo_lofalk r where r.datum_kelt between $1 and $2",
    "select * from dolgozo_bakter r where r.datum_kelt between $1 and $2",
    "select * from dolgozo_foglalkoz r where r.datum_kelt between $1 and $2",
    "select * from dolgozo_hajos r where r.datum_kelt between $1 and $2",
    "select * from dolgozo_oltas r left join dolgozo d on d.dolgozo_kod = r.dolgozo_oltas_dkod where r.datum_kelt between $1 and $2",
    "select * from dolgozo_ellatas e join dolgozo d on d.dolgozo_kod = e.dolgozo_ellatas_dkod where e.datum_kelt between $1 and $2",
};
const char *const kVaccinationInput[] = {
    "select * from dolgozo_oltas r join dolgozo d on d.dolgozo_kod = r.dolgozo_oltas_dkod where r.datum_kelt between $1 and $2",
};

// Reads the inputs, then deletes the user's rows and COPYs `rows` rows of
// the journal's width in one transaction.
template <size_t N>
double bareRun(PGconn *conn, const char *const (&inputs)[N], const char *table, int columns, int rows)
{
    const auto t0 = Clock::now();
    PQclear(PQexec(conn, "BEGIN ISOLATION LEVEL SERIALIZABLE"));
    const QByteArray from = kFrom.toString(Qt::ISODate).toLatin1(), to = kTo.toString(Qt::ISODate).toLatin1();
    const char *params[] = {from.constData(), to.constData()};
    qsizetype chars = 0;
    for (const char *sql : inputs) {
        PGresult *r = PQexecParams(conn, sql, 2, nullptr, params, nullptr, nullptr, 0);
        for (int i = 0; i < PQntuples(r); ++i)
            for (int f = 0; f < PQnfields(r); ++f)
                chars += QString::fromUtf8(PQgetvalue(r, i, f), PQgetlength(r, i, f)).size();
        PQclear(r);
    }
    PQclear(PQexec(conn, (QByteArray("DELETE FROM ") + table + " WHERE " + table + "_userkod = 2").constData()));
    db::CopyData data;
    for (int i = 0; i < rows; ++i) {
        data.add(2).add(kFrom.addDays(i % 365)).add(QStringLiteral("1/1")).add(i).add(QStringLiteral("Kovács Anna 1"));
        for (int c = 0; c < columns; ++c)
            data.add(c % 3 ? 1 : 0);
        data.endRow();
    }
    QStringList names{QStringLiteral("_userkod"), QStringLiteral("datum_nap"), QStringLiteral("vallalatikod"),
                      QStringLiteral("sorszam"), QStringLiteral("dolgozo_nev")};
    names[0] = QLatin1String(table) + names[0];
    const QStringList &counts = QLatin1String(table) == QLatin1String("naplo_forgalmi")
                                    ? TrafficJournalTable().countColumns
                                    : VaccinationJournalTable().countColumns;
    names << counts.mid(0, columns);
    PQclear(PQexec(conn, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(QLatin1String(table), names.join(',')).toUtf8()));
    PQputCopyData(conn, data.bytes().constData(), int(data.bytes().size()));
    PQputCopyEnd(conn, nullptr);
    while (PGresult *r = PQgetResult(conn))
        PQclear(r);
    PQclear(PQexec(conn, "COMMIT"));
    const double ms = msSince(t0);
    return chars >= 0 ? ms : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {5, 1});
    const db::ConnectionParams server = serverParams(QStringLiteral("postgres"));
    std::printf("server %s:%s as %s; median of %d runs after %d warm-up runs\n", qPrintable(server.host),
                qPrintable(server.port), qPrintable(server.user), o.runs, o.warmup);
    db::Connection admin;
    int rc = 0;
    try {
        admin.open(server);
        PQsetNoticeProcessor(admin.handle(), [](void *, const char *) {}, nullptr);
        bench::recreateDatabase(admin, kDatabase);
        db::Connection c;
        c.open(serverParams(QString::fromLatin1(kDatabase)));
        fill(c);
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        const AuditStamp stamp = AuditStamp::now(QStringLiteral("admin"));
        const JournalPeriod year = JournalPeriod::period(kFrom, kTo);

        struct Case {
            const char *name;
            std::function<int()> build;
            std::function<double(int rows)> bare;
        };
        const Case cases[] = {
            {"traffic journal, a year",
             [&] { return BuildTrafficJournal(c, 1, year, stamp); },
             [&](int rows) { return bareRun(bare.handle(), kTrafficInput, "naplo_forgalmi", 39, rows); }},
            {"vaccination journal, a year",
             [&] { return BuildVaccinationJournal(c, 1, year, stamp); },
             [&](int rows) { return bareRun(bare.handle(), kVaccinationInput, "naplo_oltas", 10, rows); }},
        };
        std::printf("%-34s %12s %12s %8s %7s\n", "case", "build ms", "bare ms", "rows", "ratio");
        for (const Case &k : cases) {
            std::vector<double> program, baseline;
            int rows = 0;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                const auto t0 = Clock::now();
                rows = k.build();
                const double p = msSince(t0);
                const double b = k.bare(rows);
                if (i >= o.warmup) {
                    program.push_back(p);
                    baseline.push_back(b);
                }
            }
            const double pm = median(program), bm = median(baseline);
            std::printf("%-34s %12.1f %12.1f %8d %6.2fx %s\n", k.name, pm, bm, rows, pm / bm,
                        pm / bm <= kTarget ? "PASS" : "OVER");
            if (pm / bm > kTarget)
                rc = 2;
        }
        std::printf("target %.2fx\n", kTarget);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
