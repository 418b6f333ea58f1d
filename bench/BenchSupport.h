#pragma once
// What the benchmarks share: the server named by PGHOST, PGPORT, PGUSER and
// PGPASSWORD, the median of timings, and the --runs/--warmup options.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <libpq-fe.h>

#include <cstdio>

#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zenka::bench {

// The variable's value, or `fallback` when it is unset or empty.
inline QString env(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    return QString::fromUtf8(v && *v ? v : fallback);
}

// The benchmark server's login for `database`.
inline db::ConnectionParams serverParams(const QString &database)
{
    return {env("PGHOST", "127.0.0.1"), env("PGPORT", "5432"), database, env("PGUSER", "postgres"),
            env("PGPASSWORD", "")};
}

// The median (the mean of the two middle values of an even count); 0 when empty.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A fresh, empty benchmark database (an old one of the name is dropped).
inline void recreateDatabase(db::Connection &admin, const char *name)
{
    admin.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(name)));
    admin.execScript(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(name)));
}

// Logs in to the server's maintenance database and makes a fresh benchmark
// database; false (said on stderr) when either fails.
inline bool openFreshDatabase(db::Connection &admin, const char *name)
{
    try {
        admin.open(serverParams(QStringLiteral("postgres")));
        recreateDatabase(admin, name);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// Drops the benchmark database at the end, also after an error; 1 when it
// could not be dropped (said on stderr), else `rc`.
inline int dropDatabase(db::Connection &admin, const char *name, int rc)
{
    try {
        if (admin.isOpen())
            admin.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(name)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "could not drop %s: %s\n", name, e.what());
        return 1;
    }
    return rc;
}

struct RunOptions {
    int runs = 15;
    int warmup = 2;
};

// Milliseconds since `t0`.
inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The bare side's read of a result: every value into a QString, as the
// program's dataset does; returns the characters read (so the work stays).
inline qsizetype readEveryValue(const PGresult *r)
{
    qsizetype chars = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int f = 0; f < PQnfields(r); ++f)
            chars += QString::fromUtf8(PQgetvalue(r, i, f), PQgetlength(r, i, f)).size();
    return chars;
}

// Runs a creation script of the project's schema/SQL (`sourceDir` is the
// project's folder); throws when it is missing.
inline void loadSchemaScript(db::Connection &c, const char *sourceDir, const char *name)
{
    QFile script(QString::fromUtf8(sourceDir) + QStringLiteral("/schema/SQL/") + QLatin1String(name));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string(name) + " is missing");
    c.execScript(QString::fromUtf8(script.readAll()));
}

// Reads --runs N and --warmup N; other pairs are left to the caller.
inline RunOptions parseRunOptions(int argc, char **argv, RunOptions o = {})
{
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0)
            o.warmup = std::max(0, std::atoi(argv[i + 1]));
    }
    return o;
}

// The number after `name` (as "--rows 5000"), at least `least`; `fallback`
// when it is not given.
inline int intOption(int argc, char **argv, const char *name, int fallback, int least)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(least, std::atoi(argv[i + 1]));
    return fallback;
}

// Tells the maintenance server and the run counts on stdout.
inline void announceRuns(const RunOptions &o)
{
    const db::ConnectionParams server = serverParams(QStringLiteral("postgres"));
    std::printf("server %s:%s as %s; median of %d runs after %d warm-up runs\n", qPrintable(server.host),
                qPrintable(server.port), qPrintable(server.user), o.runs, o.warmup);
}

// Logs in to the maintenance database with the server's notices silenced and
// makes the benchmark database afresh (throws when either fails).
inline void openQuietlyAndRecreate(db::Connection &admin, const char *name)
{
    admin.open(serverParams(QStringLiteral("postgres")));
    PQsetNoticeProcessor(admin.handle(), [](void *, const char *) {}, nullptr);
    recreateDatabase(admin, name);
}

} // namespace zenka::bench
