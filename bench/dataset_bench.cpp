// Times the dataset layer (Query, Dataset, Field, the data module's paging and
// counting) against bare libpq on the same SQL text and the same connection.
//
// It creates the database zenka_bench on the server named by PGHOST, PGPORT and
// PGUSER (PGPASSWORD when set), fills an employee table of 200,000 rows, runs
// each case after a warm-up, prints the medians and drops the database again.
//
//   dataset_bench [--runs N] [--warmup N] [--rows N]
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <string>
#include <vector>

using namespace zenka;
using bench::env;
using bench::median;
using bench::serverParams;

namespace {

constexpr int kPageSize = 50;
constexpr int kPartner = 3;       // dolgozo_pkod of the paged list
constexpr int kSite = 301;        // dolgozo_tkod of the paged list
const char *const kDatabase = "zenka_bench";

// Whatever the measured code reads ends up here, so it cannot be dropped.
volatile std::uint64_t g_sink = 0;
inline void keep(std::uint64_t v) { g_sink = g_sink + v; }

// ------------------------------------------------------------------ the data

const char *const kCreateTable = R"sql(
CREATE TABLE dolgozo (
  dolgozo_kod serial PRIMARY KEY,
  dolgozo_pkod integer,
  dolgozo_tkod integer,
  nev varchar(50) NOT NULL,
  leanykorinev varchar(50),
  anyn varchar(50),
  szuletes_hely varchar(60),
  datum_szuletes date,
  allampolgar varchar(1),
  isz varchar(4),
  telepules varchar(60),
  cim varchar(80),
  telefon varchar(60),
  taj varchar(20),
  adoszam varchar(20),
  "EU_kartya" varchar(25),
  feosztaly varchar(1) NOT NULL,
  kartonszam varchar(10),
  szemigszam varchar(40),
  vezengszam varchar(40),
  statusz varchar(20),
  datum_belepdat date,
  datum_kilepdat date,
  okmany varchar(40),
  masol boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
))sql";

// Ten partners with three sites each; names, towns and numbers drawn from two
// hashes of the row number so that neighbouring rows differ.
const char *const kFillTable = R"sql(
WITH w AS (SELECT
  ARRAY['Nagy','Kovács','Tóth','Szabó','Horváth','Varga','Kiss','Molnár','Németh','Farkas',
        'Balogh','Papp','Takács','Juhász','Lakatos','Mészáros','Oláh','Simon','Rácz','Fekete'] AS csalad,
  ARRAY['László','István','József','János','Zoltán','Sándor','Gábor','Ferenc','Attila','Péter',
        'Mária','Erzsébet','Katalin','Éva','Ilona','Anna','Zsuzsanna','Margit','Judit','Ágnes'] AS uto,
  ARRAY['Budapest','Debrecen','Szeged','Miskolc','Pécs','Győr','Nyíregyháza','Kecskemét',
        'Székesfehérvár','Szombathely'] AS varos,
  ARRAY['1051','4024','6720','3525','7621','9021','4400','6000','8000','9700'] AS iszam,
  ARRAY['Kossuth Lajos utca','Petőfi Sándor utca','Rákóczi út','Ady Endre utca','Dózsa György út',
        'Béke tér','Szabadság tér','Arany János utca'] AS utca)
INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, leanykorinev, anyn, szuletes_hely, datum_szuletes,
  allampolgar, isz, telepules, cim, telefon, taj, adoszam, "EU_kartya", feosztaly, kartonszam, szemigszam,
  vezengszam, statusz, datum_belepdat, datum_kilepdat, okmany, masol, c_userid, c_date, c_time,
  m_userid, m_date, m_time)
SELECT
  1 + i % 10,
  (1 + i % 10) * 100 + (i / 10) % 3,
  csalad[1 + h % 20] || ' ' || uto[1 + k % 20],
  CASE WHEN k % 20 >= 10 AND h % 3 = 0 THEN csalad[1 + (h / 20) % 20] || ' ' || uto[1 + k % 20] END,
  csalad[1 + (h / 400) % 20] || ' ' || uto[11 + (k / 20) % 10],
  varos[1 + (h / 7) % 10],
  date '1955-01-01' + (h % 18000)::int,
  'M',
  iszam[1 + (k / 7) % 10],
  varos[1 + (k / 7) % 10],
  utca[1 + (h / 11) % 8] || ' ' || (1 + k % 150) || '.',
  '+36 ' || (ARRAY['20','30','70'])[1 + h % 3] || ' ' || lpad((k % 10000000)::text, 7, '0'),
  lpad((h % 1000000000)::text, 9, '0'),
  '8' || lpad((k % 1000000000)::text, 9, '0'),
  CASE WHEN h % 4 = 0 THEN '80348' || lpad((h % 1000000000000)::text, 15, '0') END,
  (ARRAY['A','B','C','D'])[1 + k % 4],
  'K' || i,
  lpad((h % 1000000)::text, 6, '0') || chr(65 + (k % 26)::int) || chr(65 + (k / 26 % 26)::int),
  CASE WHEN k % 2 = 0 THEN chr(65 + (h % 26)::int) || lpad((k % 1000000)::text, 6, '0') END,
  CASE WHEN h % 10 = 0 THEN 'kilépett' ELSE 'aktív' END,
  date '2000-01-01' + (k % 8000)::int,
  CASE WHEN h % 10 = 0 THEN date '2000-01-01' + (k % 8000)::int + 400 END,
  (ARRAY['személyi igazolvány','útlevél','jogosítvány'])[1 + h % 3],
  h % 2 = 0,
  'admin',
  date '2023-01-02' + i % 700,
  (8 + i % 10) || ':' || lpad((i % 60)::text, 2, '0') || ':00',
  CASE WHEN k % 5 = 0 THEN 'recepcio' END,
  CASE WHEN k % 5 = 0 THEN date '2024-06-01' + i % 300 END,
  CASE WHEN k % 5 = 0 THEN (9 + i % 8) || ':' || lpad((k % 60)::text, 2, '0') || ':30' END
FROM w, generate_series(1, $1::int) AS g(i)
CROSS JOIN LATERAL (SELECT hashint4(i)::bigint + 2147483648 AS h, hashint4(-i)::bigint + 2147483648 AS k) x
)sql";

void createDatabase(db::Connection &admin, int rows)
{
    bench::recreateDatabase(admin, kDatabase);
    db::Connection c;
    c.open(serverParams(QString::fromLatin1(kDatabase)));
    c.execScript(QString::fromUtf8(kCreateTable));
    c.exec(QString::fromUtf8(kFillTable), {QVariant(rows)});
    // The list's filter and order, as a register of employees would index it.
    c.execScript(QStringLiteral("CREATE INDEX dolgozo_partner_nev ON dolgozo (dolgozo_pkod, dolgozo_tkod, nev)"));
    c.execScript(QStringLiteral("VACUUM ANALYZE dolgozo"));
}

// --------------------------------------------------------------- the timing

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Options {
    int runs = 15;
    int warmup = 2;
    int rows = 200000;
};

// Runs the contenders in turn (a, b, c, a, b, c, ...) so that drift on the
// machine spreads over all of them; returns the median of each.
std::vector<double> timeInTurn(const Options &o, const std::vector<std::function<void()>> &fns)
{
    for (int w = 0; w < o.warmup; ++w)
        for (const auto &f : fns)
            f();
    std::vector<std::vector<double>> times(fns.size());
    for (int r = 0; r < o.runs; ++r)
        for (size_t i = 0; i < fns.size(); ++i) {
            const auto t0 = Clock::now();
            fns[i]();
            times[i].push_back(msSince(t0));
        }
    std::vector<double> med;
    for (const auto &t : times)
        med.push_back(median(t));
    return med;
}

// ------------------------------------------------------- what a caller reads

// A cheap use of a value that the compiler cannot skip.
inline std::uint64_t touch(const QVariant &v)
{
    if (v.isNull())
        return 1;
    if (v.typeId() == QMetaType::QString)
        return std::uint64_t(static_cast<const QString *>(v.constData())->size());
    return std::uint64_t(v.typeId());
}

// Raw read: the text and its length, as libpq hands them over.
inline std::uint64_t readRaw(const PGresult *r, int row, int col)
{
    const char *p = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    return std::uint64_t(len) + std::uint64_t(static_cast<unsigned char>(p[0]));
}

inline int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Converted read: each value as the QVariant of its column type, written the
// way a careful hand-written caller would (no QString detour for numbers and
// dates).
enum : Oid { kBool = 16, kInt4 = 23, kDate = 1082 };

inline QVariant readConverted(const PGresult *r, int row, int col, Oid type)
{
    if (PQgetisnull(r, row, col))
        return {};
    const char *p = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case kInt4:
        return int(std::strtol(p, nullptr, 10));
    case kBool:
        return p[0] == 't';
    case kDate:
        return len >= 10 ? QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2)) : QDate();
    default:
        return QString::fromUtf8(p, len);
    }
}

PGresult *execOrDie(PGconn *c, const char *sql, int nparams, const char *const *values)
{
    PGresult *r = PQexecParams(c, sql, nparams, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
        std::exit(1);
    }
    return r;
}

std::uint64_t readAllRaw(const PGresult *r)
{
    std::uint64_t s = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c)
            s += readRaw(r, i, c);
    return s;
}

std::uint64_t readAllConverted(const PGresult *r)
{
    std::uint64_t s = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<Oid> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
        types[size_t(c)] = PQftype(r, c);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c)
            s += touch(readConverted(r, i, c, types[size_t(c)]));
    return s;
}

// Walks the dataset from the first row to the end reading every field.
std::uint64_t walk(db::Dataset &d)
{
    std::uint64_t s = 0;
    const int n = d.fieldCount();
    for (d.first(); !d.eof(); d.next())
        for (int i = 0; i < n; ++i)
            s += touch(d.fieldAt(i).value());
    return s;
}

// ------------------------------------------------------------------ the cases

struct Row {
    std::string name;
    double dataset, raw, converted, target;
    // A page is held to its target against both baselines; the full fetch
    // only against the converting one, and its distance from the raw
    // reading (which converts nothing) is shown without a verdict.
    bool heldToRaw = true;
};

// The list query as the register windows write it.
QStringList listSql()
{
    return {QStringLiteral("select *"), QStringLiteral("from dolgozo"),
            QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod) "), QStringLiteral("order by nev")};
}

// The same text as the dataset sends it: parameters as $n, the paging line
// appended, and the count as GetRecordCount derives it.
std::string bareListSql(int page)
{
    std::string s = "select *\nfrom dolgozo\nwhere (dolgozo_pkod=$1) and (dolgozo_tkod=$2) \norder by nev\n  LIMIT "
                    + std::to_string(kPageSize);
    if (page != 0)
        s += " OFFSET " + std::to_string(std::int64_t(kPageSize) * page);
    return s;
}
const char *const kBareCountSql = "select COUNT(*)\nfrom dolgozo\nwhere (dolgozo_pkod=$1) and (dolgozo_tkod=$2) \n\n";

Row pageCase(const Options &o, TDM &dm, const std::string &name, int page)
{
    db::Query q(&dm.ZConnection);
    q.readOnly = true;
    q.sql = listSql();
    q.setParam(QStringLiteral("pkod"), kPartner);
    q.setParam(QStringLiteral("tkod"), kSite);

    PGconn *pg = dm.ZConnection.handle();
    const std::string pageSql = bareListSql(page);
    const std::string pk = std::to_string(kPartner), tk = std::to_string(kSite);
    const char *const values[] = {pk.c_str(), tk.c_str()};

    auto viaDataset = [&] {
        dm.SetQueryLimit(q, false, page);
        q.close();
        q.open();
        keep(walk(q));
        keep(std::uint64_t(dm.GetRecordCount(q)));
    };
    auto bare = [&](bool convert) {
        PGresult *r = execOrDie(pg, pageSql.c_str(), 2, values);
        keep(convert ? readAllConverted(r) : readAllRaw(r));
        PQclear(r);
        r = execOrDie(pg, kBareCountSql, 2, values);
        keep(std::uint64_t(std::atoi(PQgetvalue(r, 0, 0))));
        PQclear(r);
    };
    const auto m = timeInTurn(o, {viaDataset, [&] { bare(false); }, [&] { bare(true); }});

    // The same page in its steps, to show where the time goes.
    std::vector<double> open, walkOnly, count, bareSelect, bareCount;
    for (int r = 0; r < o.warmup + o.runs; ++r) {
        auto t0 = Clock::now();
        dm.SetQueryLimit(q, false, page);
        q.close();
        q.open();
        const double tOpen = msSince(t0);
        t0 = Clock::now();
        keep(walk(q));
        const double tWalk = msSince(t0);
        t0 = Clock::now();
        keep(std::uint64_t(dm.GetRecordCount(q)));
        const double tCount = msSince(t0);
        t0 = Clock::now();
        PGresult *res = execOrDie(pg, pageSql.c_str(), 2, values);
        keep(readAllRaw(res));
        PQclear(res);
        const double tBareSelect = msSince(t0);
        t0 = Clock::now();
        res = execOrDie(pg, kBareCountSql, 2, values);
        keep(std::uint64_t(std::atoi(PQgetvalue(res, 0, 0))));
        PQclear(res);
        const double tBareCount = msSince(t0);
        if (r >= o.warmup) {
            open.push_back(tOpen);
            walkOnly.push_back(tWalk);
            count.push_back(tCount);
            bareSelect.push_back(tBareSelect);
            bareCount.push_back(tBareCount);
        }
    }
    q.close();
    std::printf("%s, in steps (medians): dataset open %.3f ms, walk %.3f ms, GetRecordCount %.3f ms;"
                " libpq select %.3f ms, count %.3f ms\n",
                name.c_str(), median(open), median(walkOnly), median(count), median(bareSelect), median(bareCount));
    return {name, m[0], m[1], m[2], 1.25};
}

Row fullFetchCase(const Options &o, TDM &dm)
{
    db::Query q(&dm.ZConnection);
    q.readOnly = true;
    q.sql = QStringList{QStringLiteral("select *"), QStringLiteral("from dolgozo")};
    PGconn *pg = dm.ZConnection.handle();
    const char *const sql = "select *\nfrom dolgozo";

    auto viaDataset = [&] {
        q.close();
        q.open();
        keep(walk(q));
        q.close();
    };
    auto bare = [&](bool convert) {
        PGresult *r = execOrDie(pg, sql, 0, nullptr);
        keep(convert ? readAllConverted(r) : readAllRaw(r));
        PQclear(r);
    };
    const auto m = timeInTurn(o, {viaDataset, [&] { bare(false); }, [&] { bare(true); }});
    return {"full fetch (" + std::to_string(o.rows) + " rows)", m[0], m[1], m[2], 1.5, false};
}

// The full fetch split into the dataset's open and its walk, to show where
// the time goes.
void fullFetchSplit(const Options &o, TDM &dm)
{
    db::Query q(&dm.ZConnection);
    q.readOnly = true;
    q.sql = QStringList{QStringLiteral("select *"), QStringLiteral("from dolgozo")};
    std::vector<double> open, walkOnly, navOnly;
    for (int r = 0; r < o.warmup + o.runs; ++r) {
        q.close();
        auto t0 = Clock::now();
        q.open();
        const double tOpen = msSince(t0);
        t0 = Clock::now();
        keep(walk(q));
        const double tWalk = msSince(t0);
        t0 = Clock::now();
        for (q.first(); !q.eof(); q.next())
            keep(1);
        const double tNav = msSince(t0);
        if (r >= o.warmup) {
            open.push_back(tOpen);
            walkOnly.push_back(tWalk);
            navOnly.push_back(tNav);
        }
    }
    q.close();
    std::printf("\nfull fetch, dataset side split (medians): open %.1f ms, walk reading every field %.1f ms,"
                " walk without reading %.1f ms\n",
                median(open), median(walkOnly), median(navOnly));
}

void printTable(const std::vector<Row> &rows)
{
    std::printf("\n%-28s %11s %13s %7s %14s %7s %7s %8s %8s\n", "case", "dataset ms", "libpq raw ms", "ratio",
                "libpq conv ms", "ratio", "target", "vs raw", "vs conv");
    for (const Row &r : rows) {
        const double a = r.dataset / r.raw, b = r.dataset / r.converted;
        std::printf("%-28s %11.2f %13.2f %6.2fx %14.2f %6.2fx %6.2fx %8s %8s\n", r.name.c_str(), r.dataset, r.raw, a,
                    r.converted, b, r.target, !r.heldToRaw ? "-" : a <= r.target ? "PASS" : "OVER",
                    b <= r.target ? "PASS" : "OVER");
    }
    std::printf("\nlibpq raw: PQexecParams, then PQgetvalue + PQgetlength of every value (length and first byte"
                " read), no conversion.\n"
                "libpq conv: the same, each value turned into the QVariant of its column type (QString::fromUtf8,"
                " strtol, QDate from the digits, 't' for true), as a careful hand-written caller would.\n"
                "dataset: Query open (page cases: SetQueryLimit, open, every field of every row read, then"
                " GetRecordCount; full fetch: open, first()..eof with next() reading fieldAt(i).value()).\n"
                "Both sides use the same connection and the same SQL text; medians of the runs, taken in turn.\n"
                "The full fetch is held to its target against libpq conv (every value handed out as a QVariant);"
                " against libpq raw, which converts nothing, its ratio is shown without a verdict.\n");
}

Options parseArgs(int argc, char **argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (a == "--runs" && v > 0)
            o.runs = v;
        else if (a == "--warmup" && v >= 0)
            o.warmup = v;
        else if (a == "--rows" && v > 0)
            o.rows = v;
        else {
            std::fprintf(stderr, "usage: dataset_bench [--runs N] [--warmup N] [--rows N]\n");
            std::exit(2);
        }
    }
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options o = parseArgs(argc, argv);
    const db::ConnectionParams server = serverParams(QStringLiteral("postgres"));
    std::printf("server %s:%s as %s; %d rows; median of %d runs after %d warm-up runs\n",
                qPrintable(server.host), qPrintable(server.port), qPrintable(server.user), o.rows, o.runs, o.warmup);

    db::Connection admin;
    int rc = 0;
    try {
        admin.open(server);
        // "does not exist, skipping" of the first drop is no news.
        PQsetNoticeProcessor(admin.handle(), [](void *, const char *) {}, nullptr);
        auto t0 = Clock::now();
        createDatabase(admin, o.rows);
        std::printf("database %s filled in %.0f ms\n", kDatabase, msSince(t0));

        std::vector<Row> rows;
        {
            AppSettings().LimitNum = kPageSize;
            TDM dm;
            dm.ZConnection.open(serverParams(QString::fromLatin1(kDatabase)));

            // The list's size decides its last page; a full last page counts as the last.
            db::Query probe(&dm.ZConnection);
            probe.sql = listSql();
            probe.setParam(QStringLiteral("pkod"), kPartner);
            probe.setParam(QStringLiteral("tkod"), kSite);
            const int count = dm.GetRecordCount(probe);
            const int lastPage = count > 0 && count % kPageSize == 0 ? count / kPageSize - 1 : count / kPageSize;
            std::printf("list of partner %d, site %d: %d rows, last page %d\n", kPartner, kSite, count, lastPage);

            rows.push_back(pageCase(o, dm, "page 1 open + count", 0));
            rows.push_back(pageCase(o, dm, "last page open + count", lastPage));
            rows.push_back(fullFetchCase(o, dm));
            fullFetchSplit(o, dm);
        }
        printTable(rows);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
