/*
 * Creates, copies and drops PostgreSQL databases for tests. Administrative statements go through
 * short-lived libpq connections that adminExec opens and closes around one call, while connect()
 * and scalar() use the program's own connection class. Creating and dropping is done from the
 * `postgres` database, since a database cannot be dropped by a session connected to it. makeOnce()
 * instead keeps one session open throughout, because its lock lives as long as that session.
 * Failures in the helpers are thrown as std::runtime_error.
 */
#include "tests/support/TestDatabase.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace zenka::test {

namespace {

QAtomicInteger<int> counter;

// A token drawn once per test program: with the process number it names the
// program's databases apart from those an aborted earlier program with the
// same number left behind.
QString processToken()
{
    // Base 36 gives digits and lower-case letters only, so the token can stand in an unquoted
    // database name.
    static const QString token = QString::number(QRandomGenerator::system()->generate(), 36);
    return token;
}

PGconn *adminConnect(const db::ConnectionParams &p, const QString &database)
{
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                    .arg(p.host, p.port, p.user, database)
                                    .toUtf8();
    PGconn *c = PQconnectdb(conninfo.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it; a
        // failed connection has to be finished as well.
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test server unreachable: " + msg);
    }
    return c;
}

// The statement's rows' first values.
QStringList adminRun(PGconn *c, const QString &sql)
{
    // The result is cleared on both paths before returning or throwing, with the error text copied
    // first. The connection stays open and remains the caller's. A null value comes back as an
    // empty string.
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string msg = ok ? std::string() : PQresultErrorMessage(r);
    QStringList values;
    for (int i = 0; ok && i < PQntuples(r); ++i)
        values << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    if (!ok)
        throw std::runtime_error("test database statement failed: " + msg);
    return values;
}

void adminExec(const db::ConnectionParams &p, const QString &database, const QString &sql)
{
    PGconn *c = adminConnect(p, database);
    try {
        adminRun(c, sql);
    } catch (...) {
        PQfinish(c);
        throw;
    }
    PQfinish(c);
}

} // namespace

db::ConnectionParams TestDatabase::serverParams()
{
    const QByteArray host = qgetenv("ZENKA_TEST_PGHOST");
    const QByteArray port = qgetenv("ZENKA_TEST_PGPORT");
    QByteArray user = qgetenv("ZENKA_TEST_PGUSER");
    if (host.isEmpty() || port.isEmpty()) {
        // The failure is recorded in the running test and the throw then keeps the caller from
        // going on without an address.
        ADD_FAILURE() << "No test database server: run the tests through tools/test "
                         "(ZENKA_TEST_PGHOST and ZENKA_TEST_PGPORT are not set).";
        throw std::runtime_error("no test database server");
    }
    if (user.isEmpty())
        user = "postgres";
    db::ConnectionParams p;
    p.host = QString::fromUtf8(host);
    p.port = QString::fromUtf8(port);
    p.user = QString::fromUtf8(user);
    p.database = QStringLiteral("postgres");
    return p;
}

TestDatabase::TestDatabase()
{
    params_ = serverParams();
    // Process 4321 with the token "zzz" names its first database zt_4321_zzz_1, its second
    // zt_4321_zzz_2.
    params_.database = QStringLiteral("zt_%1_%2_%3").arg(getpid()).arg(processToken()).arg(++counter);
    // template0 can be copied with an encoding other than its own, which template1 does not allow.
    // If this throws, the destructor does not run, and there is no database to drop.
    adminExec(params_, QStringLiteral("postgres"),
              QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(params_.database));
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // passed over. FORCE ends sessions that a test left open.
    try {
        adminExec(params_, QStringLiteral("postgres"),
                  QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(params_.database));
    } catch (...) {
    }
}

void TestDatabase::recreateFrom(const QString &source)
{
    // Dropping and creating are sent separately, as PostgreSQL runs neither inside a transaction
    // block. The name stays the same, so params() holds for the copy too.
    adminExec(params_, QStringLiteral("postgres"),
              QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(params_.database));
    adminExec(params_, QStringLiteral("postgres"),
              QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(params_.database, source));
}

// `name` must be a plain lower-case identifier: unquoted, CREATE DATABASE folds Tpl_A to tpl_a,
// while the lookup compares the text as given and would not find it next time.
void TestDatabase::makeOnce(const QString &name, const QString &stalePrefix,
                            const std::function<void(const db::ConnectionParams &)> &make)
{
    db::ConnectionParams p = serverParams();
    PGconn *c = adminConnect(p, QStringLiteral("postgres"));
    const auto finish = [c] { PQfinish(c); };   // also ends the session's lock
    try {
        // The lock comes before the lookup: a second program waits here until the first has
        // finished `make`, then finds the database and skips the work.
        adminRun(c, QStringLiteral("SELECT pg_advisory_lock(hashtext('zenka test database templates'))"));
        if (adminRun(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name)).isEmpty()) {
            for (const QString &old :
                 adminRun(c, QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, '%1')")
                                 .arg(stalePrefix)))
                adminRun(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(old));
            adminRun(c, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
            p.database = name;
            try {
                make(p);
            } catch (...) {
                // A half-made database must go while the lock is still held, or the next program
                // would find its name and take it as complete.
                adminRun(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
                throw;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

std::unique_ptr<db::Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<db::Connection>();
    c->open(params_);
    return c;
}

void TestDatabase::exec(const QString &sql) const
{
    adminExec(params_, params_.database, sql);
}

QString TestDatabase::scalar(const QString &sql, const QString &nullText) const
{
    // The connection is a temporary that ends with this statement; a libpq result stays readable
    // without it.
    db::ResultPtr r = connect()->exec(sql);
    if (!PQntuples(r.get()))
        return QStringLiteral("<none>");
    return PQgetisnull(r.get(), 0, 0) ? nullText : QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

} // namespace zenka::test
