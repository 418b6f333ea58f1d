/*
 * Checks what callers of Connection rely on: how a refused login is reported, when a write becomes
 * visible to another session, and how errors and scripts behave. The login tests need just the
 * server's parameters, while the session tests make a TestDatabase and connect to it, twice where
 * one session has to watch the other. Transaction is a scope guard: commit keeps the writes, and
 * leaving the scope without it rolls them back. The last test needs no server, as it checks the
 * pure text step that turns :name into $1.
 */
#include "platform/db/Connection.h"
#include "platform/db/SqlParams.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::db;

namespace {

// Reads the first column of the first row without looking at the row count, so the query must
// return a row, as count(*) does even on an empty table.
int countRows(Connection &c, const QString &sql)
{
    // The text from PQgetvalue belongs to the result, so the result is held in a variable until
    // the number is read.
    ResultPtr r = c.exec(sql);
    return std::atoi(PQgetvalue(r.get(), 0, 0));
}

} // namespace

TEST(Connection, RejectsPortThatIsNotAWholeNumberBeforeAskingTheServer)
{
    ConnectionParams p = test::TestDatabase::serverParams();
    // libpq would take an empty port for its default one, and a lenient number reader would make
    // 54 of "54a2"; both have to be refused before a connection is tried.
    for (const QString port : {QString(), QStringLiteral("54a2"), QStringLiteral(" ")}) {
        p.port = port;
        Connection c;
        EXPECT_THROW(c.open(p), DbError) << port.toStdString();
        EXPECT_FALSE(c.isOpen());
    }
}

// A login the server refuses carries the server's SQLSTATE, whatever the
// language of its text; the text stays in its usual form. A server never
// reached gives 08001.
TEST(Connection, ARefusedLoginCarriesTheServersStateAndItsUsualText)
{
    const ConnectionParams server = test::TestDatabase::serverParams();
    // Tries the ports from 25999 down to 25901 and returns the first one that refuses a
    // connection, or an empty string when none does.
    auto freePort = [&] {
        for (int port = 25999; port > 25900; --port) {
            ConnectionParams p = server;
            p.port = QString::number(port);
            PGconn *probe = PQconnectdb(QStringLiteral("host=%1 port=%2 connect_timeout=2").arg(p.host, p.port).toUtf8());
            // A bad status alone is not enough, since a time-out or a rejected login gives it too;
            // the text has to say that the port refused.
            const bool refused = PQstatus(probe) == CONNECTION_BAD && QString::fromUtf8(PQerrorMessage(probe)).contains("refused");
            // libpq needs PQfinish after a failed connection as well, and its error text is gone
            // afterwards, so the text is examined first.
            PQfinish(probe);
            if (refused)
                return p.port;
        }
        return QString();
    };
    const struct {
        const char *name;
        QString database, user, port;
        const char *state;
        const char *text;
    } cases[] = {
        {"no such database", "zenka_nincs_ilyen", server.user, server.port, "3D000",
         "FATAL:  database \"zenka_nincs_ilyen\" does not exist"},
        {"no such role", "postgres", "zenka_senki", server.port, "28000", "FATAL:  role \"zenka_senki\" does not exist"},
        {"no server", "postgres", server.user, freePort(), "08001", "Connection refused"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty port would raise the error of the port check instead of reaching the network,
        // so a missing free port stops the test here.
        ASSERT_FALSE(c.port.isEmpty());
        Connection conn;
        try {
            conn.open({server.host, c.port, c.database, c.user, server.password});
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "connected";
        } catch (const DbError &e) {
            EXPECT_EQ(e.sqlState, c.state);
            EXPECT_TRUE(e.message().contains(c.text)) << e.message().toStdString();
            // libpq's verbose form puts the state before the text and the server's source location
            // after it. The state belongs in sqlState, and the message has to stay free of both.
            EXPECT_FALSE(e.message().contains(QString(c.state) + ":")) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(".c:")) << "no source location: " << e.message().toStdString();
        }
        EXPECT_FALSE(conn.isOpen());
    }
    // The unchanged parameters still connect, so the refusals above came from the one value that
    // each case replaced.
    Connection good;
    good.open(server);
    EXPECT_TRUE(good.isOpen());
}

TEST(Connection, CommitsEveryWriteOutsideATransactionAtOnce)
{
    test::TestDatabase db;
    db.exec("CREATE TABLE t (a integer)");
    auto c1 = db.connect();
    // The second session watches the first: it sees committed rows and nothing else.
    auto c2 = db.connect();
    c1->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_EQ(countRows(*c2, "SELECT count(*) FROM t"), 1) << "a bookkeeping write must be visible at once";

    {
        Transaction guard(*c1);
        c1->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        EXPECT_EQ(countRows(*c2, "SELECT count(*) FROM t"), 1) << "an open transaction is not visible";
        guard.commit();
    }
    EXPECT_EQ(countRows(*c2, "SELECT count(*) FROM t"), 2);

    {
        // No commit before the scope ends, so the row with 3 is rolled back and the other session
        // still counts 2.
        Transaction guard(*c1);
        c1->exec(QStringLiteral("INSERT INTO t VALUES (3)"));
    }
    EXPECT_FALSE(c1->inTransaction());
    EXPECT_EQ(countRows(*c2, "SELECT count(*) FROM t"), 2);
    // After a failed statement outside a transaction the session goes on.
    EXPECT_THROW(c1->exec(QStringLiteral("INSERT INTO t VALUES ('x')")), DbError);
    c1->exec(QStringLiteral("INSERT INTO t VALUES (4)"));
    // The rows 1, 2 and 4 remain.
    EXPECT_EQ(countRows(*c2, "SELECT count(*) FROM t"), 3);
}

TEST(Connection, IsSerializableAndUtf8)
{
    test::TestDatabase db;
    auto c = db.connect();
    ResultPtr r;
    {
        // The isolation level belongs to a transaction, so it is asked for inside one that the
        // guard has opened.
        Transaction guard(*c);
        r = c->exec(QStringLiteral("SELECT current_setting('transaction_isolation'), current_setting('client_encoding')"));
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "serializable");
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "UTF8");
    }
    // The accented text goes out as a parameter and comes back as a result, which covers the
    // encoding in both directions.
    r = c->exec(QStringLiteral("SELECT $1::text"), {QStringLiteral("Árvíztűrő tükörfúrógép")});
    EXPECT_EQ(QString::fromUtf8(PQgetvalue(r.get(), 0, 0)), QStringLiteral("Árvíztűrő tükörfúrógép"));
}

TEST(Connection, ErrorCarriesStateAndReferencingTable)
{
    test::TestDatabase db;
    db.exec("CREATE TABLE partner (partner_kod serial primary key);"
            "CREATE TABLE telephely (telephely_kod serial primary key, "
            " telephely_pkod integer references partner(partner_kod));"
            "INSERT INTO partner VALUES (1); INSERT INTO telephely (telephely_pkod) VALUES (1);");
    auto c = db.connect();
    try {
        c->exec(QStringLiteral("DELETE FROM partner WHERE partner_kod = $1"), {1});
        FAIL() << "delete must be refused";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isForeignKeyViolation());
        EXPECT_EQ(e.sqlState, "23503");
        // The delete names partner, but the table reported is the one whose row still points to
        // it, which is what a user has to be told.
        EXPECT_EQ(e.table, "telephely") << "the referencing table comes from the diagnostic fields";
        EXPECT_FALSE(e.primary.isEmpty());
    }
}

TEST(Connection, RunsMultiStatementScripts)
{
    test::TestDatabase db;
    auto c = db.connect();
    c->execScript(QStringLiteral("CREATE TABLE a (x int); CREATE TABLE b (y int);\nINSERT INTO a VALUES (1);"));
    EXPECT_EQ(countRows(*c, "SELECT count(*) FROM a"), 1);
    // The first statement succeeds and the second fails: an error late in a script must reach the
    // caller too.
    EXPECT_THROW(c->execScript(QStringLiteral("CREATE TABLE c (x int); SELECT * FROM nincs")), DbError);
}

TEST(SqlParams, ParsesNamesAndSkipsCastsQuotesStringsAndComments)
{
    // The names are listed in lower case in the order they first appear, and a repeated name keeps
    // its number: ":a::int, :A" gives $1 twice and the single name a.
    struct Case {
        const char *sql;
        const char *text;
        QStringList names;
    } cases[] = {
        {"select * from t where a=:pkod and b=:tkod", "select * from t where a=$1 and b=$2", {"pkod", "tkod"}},
        {"select :a::int, :A", "select $1::int, $1", {"a"}},
        {"select ':nem' , \"x:y\" from t where c=:igen", "select ':nem' , \"x:y\" from t where c=$1", {"igen"}},
        {"select 'it''s :no' -- :komment\n, :p", "select 'it''s :no' -- :komment\n, $1", {"p"}},
        {"select x::text from t", "select x::text from t", {}},
        {"where isz = :paramisz /* :x */", "where isz = $1 /* :x */", {"paramisz"}},
        {"select $$ :nem $$, :igen", "select $$ :nem $$, $1", {"igen"}},
        {"select $fn$ it's :nem $x$ $fn$ || :p", "select $fn$ it's :nem $x$ $fn$ || $1", {"p"}},
        {"select E'\\' :nem', e'it\\'s :nem', :p", "select E'\\' :nem', e'it\\'s :nem', $1", {"p"}},
        {"select x$y$ + :p from t", "select x$y$ + $1 from t", {"p"}},
        {"select 'a\\', :p", "select 'a\\', $1", {"p"}},
    };
    // The closest cases turn on PostgreSQL's quoting rules. In E'\' :nem' the backslash escapes
    // the quote, so :nem is still text, while in the plain 'a\' the backslash is an ordinary
    // character and the string ends there. In x$y$ the dollar signs belong to an identifier and
    // open no quote, so the :p after it counts.
    for (const Case &c : cases) {
        const ParsedSql p = parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QByteArray(c.text)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}
