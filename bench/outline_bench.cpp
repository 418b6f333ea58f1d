// Times deleting the first main point of a 400-point psychosocial template
// with the renumbering that follows (delete, renumber, write the changed rows,
// all in one transaction, then reload the point list as the window does)
// against sending the same changed rows as single-row updates through bare
// libpq (BEGIN, the delete, one UPDATE per changed row, COMMIT).
//
// It creates the database zenka_outline_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), re-seeds the template before every
// run (not timed), prints the medians and drops the database at the end.
//
//   outline_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "employers/psycho/OutlineTable.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/OutlineRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <vector>

using namespace zenka;
using bench::env;
using bench::median;
using bench::serverParams;

namespace {

const char *const kDatabase = "zenka_outline_bench";

// Reads a schema script from the source tree fixed at build time by ZENKA_SOURCE_DIR, so that tree
// must still be in place when the bench runs. A file that cannot be opened gives an empty string.
QString script(const char *name)
{
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// 400 points: main point 1 is an end point; mains 2 to 25 each have three
// children with four children each; mains 26 to 40 are end points.
QStringList outlineNumbers()
{
    // The total is 1 + 24 × (1 + 3 + 12) + 15 = 400; the figures in the header comment and the
    // depth of three levels both follow from these loops.
    QStringList n = {QStringLiteral("1")};
    for (int m = 2; m <= 25; ++m) {
        n << QString::number(m);
        for (int c = 1; c <= 3; ++c) {
            n << QStringLiteral("%1.%2").arg(m).arg(c);
            for (int g = 1; g <= 4; ++g)
                n << QStringLiteral("%1.%2.%3").arg(m).arg(c).arg(g);
        }
    }
    for (int m = 26; m <= 40; ++m)
        n << QString::number(m);
    return n;
}

void seed(db::Connection &c)
{
    // RESTART IDENTITY hands out the same keys on every seed. Without it, firstKey and the keys
    // kept in `changed`, which main works out once, would miss their rows from the second seed on.
    c.execScript(QStringLiteral("TRUNCATE kockazat_pszmintapont RESTART IDENTITY"));
    c.execScript("INSERT INTO kockazat_pszmintapont (kockazat_pszmintapont_tkod, szulo, ertek, melyseg, sorszam,"
                 " sorszamszov, szuloszov, szoveg, engedely) VALUES " +
                 test::OutlinePointRows(QStringLiteral("1"), outlineNumbers(), QStringLiteral("Vizsgálati kérdés ")));
    // Refreshes the planner's statistics after the bulk insert, so both sides start from the same
    // knowledge of the table.
    c.execScript(QStringLiteral("ANALYZE kockazat_pszmintapont"));
}

double timed(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes over the result and clears it on either path, so callers pass a PQexec call straight in
// and must not use the result afterwards.
void check(PGresult *r, PGconn *conn)
{
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(conn));
        PQclear(r);
        std::exit(1);
    }
    PQclear(r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15, warmup = 2;
    // Stopping at i + 1 < argc means a flag given last, without its value, is ignored rather than
    // read past the end.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup"))
            warmup = std::atoi(argv[++i]);
    }
    AppSettings().CurrentUser = QStringLiteral("bench");

    db::Connection admin;
    try {
        // The admin session stays on the postgres database because PostgreSQL cannot drop a
        // database from a session connected to it.
        admin.open(serverParams(QStringLiteral("postgres")));
        bench::recreateDatabase(admin, kDatabase);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    int rc = 0;
    try {
        db::Connection c;
        c.open(serverParams(QString::fromLatin1(kDatabase)));
        c.execScript(script("kockazat_pszminta.sql"));
        c.execScript(script("kockazat_pszmintapont.sql"));
        c.execScript(QStringLiteral("INSERT INTO kockazat_pszminta (nev) VALUES ('Irodai munka')"));
        const OutlineTable &table = OutlineTable::templatePoints();
        // The same owner that seed() writes into kockazat_pszmintapont_tkod; the load, the
        // renumbering and the list query must all agree on it.
        const QVariant owner = 1;

        // The changed rows, worked out once for the bare side.
        seed(c);
        std::vector<OutlinePoint> before = table.load(c, owner);
        // The first point has no children, so deleting this one row leaves 399 points and no
        // orphans, while the main points behind it move up: 2.1.1 becomes 1.1.1.
        const QVariant firstKey = before.front().key;
        std::vector<OutlinePoint> rest(before.begin() + 1, before.end());
        // A second copy to renumber, so that `rest` keeps the old outline to compare with. `old`
        // and `changed` hold pointers into these two vectors, so neither may grow, shrink or be
        // sorted from here on.
        std::vector<OutlinePoint> after = rest;
        RenumberPoints(after, true);
        QHash<int, const OutlinePoint *> old;
        for (const OutlinePoint &p : rest)
            old.insert(p.key.toInt(), &p);
        std::vector<const OutlinePoint *> changed;
        // Looks the old point up by key, not by position. An unknown key would give a null
        // pointer, so this relies on RenumberPoints leaving the keys alone.
        for (const OutlinePoint &p : after)
            if (!old.value(p.key.toInt())->sameOutline(p))
                changed.push_back(&p);

        db::Query list(&c);
        list.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszmintapont"),
                    QStringLiteral("where (kockazat_pszmintapont_tkod=:tkod) "), QStringLiteral("order by sorszamszov")};
        list.setParam(QStringLiteral("tkod"), owner);

        const auto ours = [&] {
            db::runInTransaction(&c, [&] {
                c.exec(QStringLiteral("delete from kockazat_pszmintapont where kockazat_pszmintapont_kod = $1"),
                       {firstKey});
                table.renumber(c, owner, true);
            });
            // The reload comes after the transaction and counts towards this side's time; the bare
            // side has no such step. Closing first lets the same query object be opened again on
            // every run.
            list.close();
            list.open();
        };
        // Both sides share one connection, so session settings and connection cost cannot tilt the
        // ratio. The handle still belongs to `c` and must not be finished here.
        PGconn *bare = c.handle();
        const QByteArray deleteKey = firstKey.toString().toUtf8();
        const auto baseline = [&] {
            check(PQexec(bare, "BEGIN"), bare);
            const char *del[] = {deleteKey.constData()};
            check(PQexecParams(bare, "delete from kockazat_pszmintapont where kockazat_pszmintapont_kod = $1", 1,
                               nullptr, del, nullptr, nullptr, 0),
                  bare);
            for (const OutlinePoint *p : changed) {
                // Owns the UTF-8 bytes until PQexecParams returns; `values` only points into them.
                // The order must match $1 to $8, with the key last. Empty text goes out as an
                // empty string, since only a null pointer means SQL NULL.
                const QByteArray v[] = {p->szulo.toUtf8(),       p->ertek.toUtf8(),
                                        QByteArray::number(p->melyseg), QByteArray::number(p->sorszam),
                                        p->sorszamszov.toUtf8(), p->szuloszov.toUtf8(),
                                        p->engedely.toUtf8(),    p->key.toString().toUtf8()};
                const char *values[8];
                for (int i = 0; i < 8; ++i)
                    values[i] = v[i].constData();
                check(PQexecParams(bare,
                                   "update kockazat_pszmintapont set szulo = $1, ertek = $2, melyseg = $3,"
                                   " sorszam = $4, sorszamszov = $5, szuloszov = $6, engedely = $7"
                                   " where kockazat_pszmintapont_kod = $8",
                                   8, nullptr, values, nullptr, nullptr, 0),
                      bare);
            }
            check(PQexec(bare, "COMMIT"), bare);
        };

        std::vector<double> oursMs, bareMs;
        // The two sides alternate within each pass, so a slow spell on the server touches both,
        // and each gets a fresh seed outside the timer. With the defaults, passes 0 and 1 are
        // dropped and 15 are kept.
        for (int i = 0; i < warmup + runs; ++i) {
            seed(c);
            const double a = timed(ours);
            seed(c);
            const double b = timed(baseline);
            if (i >= warmup) {
                oursMs.push_back(a);
                bareMs.push_back(b);
            }
        }
        // The result must be the same outline.
        seed(c);
        // Runs once more untimed, because the last pass ended with the bare side and the table
        // therefore holds its result. A mismatch sets the exit code, but the medians are still
        // printed.
        ours();
        std::vector<OutlinePoint> stored = table.load(c, owner);
        if (stored.size() != after.size() || stored.back().ertek != after.back().ertek) {
            std::fprintf(stderr, "the renumbered outline differs from the expected one\n");
            rc = 1;
        }
        const double o = median(oursMs), b = median(bareMs);
        std::printf("points: %zu, changed rows: %zu, runs: %d\n", before.size(), changed.size(), runs);
        std::printf("delete + renumber + reload: %8.2f ms\n", o);
        std::printf("bare libpq single-row updates: %8.2f ms\n", b);
        std::printf("ratio: %.2fx (target at most 1.5x)\n", b > 0 ? o / b : 0.0);
        // The bench session must be gone before the drop below, as PostgreSQL refuses to drop a
        // database that is in use. After an exception, `c` is destroyed on leaving the try block,
        // also ahead of the drop.
        list.close();
        c.close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
