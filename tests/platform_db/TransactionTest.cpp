#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace zenka;
using namespace zenka::db;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("CREATE TABLE t (a integer primary key)");
        conn = db.connect();
    }
    void insert(int a) { conn->exec(QStringLiteral("INSERT INTO t VALUES ($1)"), {a}); }
    QString backendPid() { return QString::fromLatin1(PQgetvalue(conn->exec(QStringLiteral("SELECT pg_backend_pid()")).get(), 0, 0)); }
    QString rows() { return db.scalar("SELECT coalesce(string_agg(a::text, ',' ORDER BY a), '') FROM t"); }

    test::TestDatabase db;
    std::unique_ptr<Connection> conn;
};

} // namespace

TEST_F(TransactionTest, InnerGuardsAreSavepointsRolledBackOnTheirOwn)
{
    {
        Transaction outer(*conn);
        insert(1);
        {
            Transaction inner(*conn);
            insert(2);
            EXPECT_EQ(conn->transactionDepth(), 2);
        }   // left without commit: back to the savepoint
        insert(3);
        {
            // A failed statement inside a step leaves the transaction usable.
            Transaction inner(*conn);
            EXPECT_THROW(insert(1), DbError);
        }
        insert(4);
        outer.commit();
    }
    EXPECT_EQ(rows(), "1,3,4");

    {
        Transaction outer(*conn);
        insert(5);
        Transaction inner(*conn);
        insert(6);
        inner.commit();
        EXPECT_TRUE(conn->inTransaction());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t"), "3") << "nothing visible before the outer commit";
    }   // the outer one rolled back takes the released inner step with it
    EXPECT_EQ(rows(), "1,3,4");
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(TransactionTest, CommitOfATransactionThatAnErrorAbortedIsAFailure)
{
    Transaction guard(*conn);
    insert(7);
    EXPECT_THROW(insert(7), DbError);   // no savepoint: the whole transaction is aborted
    try {
        guard.commit();
        FAIL() << "the server rolled the transaction back";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlState, "25P02");
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(rows(), "");
}

TEST_F(TransactionTest, AReconnectInsideATransactionCommitsNothing)
{
    auto other = db.connect();
    const QString pid = backendPid();
    {
        Transaction guard(*conn);
        insert(1);
        other->exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        EXPECT_THROW(insert(2), DbError) << "the connection is gone";
        const quint64 before = conn->generation();
        conn->reopen();
        EXPECT_EQ(conn->generation(), before + 1);
        EXPECT_TRUE(conn->inTransaction());
        EXPECT_TRUE(conn->transactionLost());
        try {
            insert(3);
            FAIL() << "a statement of the lost transaction must not autocommit";
        } catch (const DbError &e) {
            EXPECT_EQ(e.sqlState, "08007");
        }
        Query q(conn.get());
        q.sql = {"select * from t"};
        EXPECT_THROW(q.open(), DbError);
        EXPECT_THROW(Transaction inner(*conn), DbError);
        EXPECT_THROW(guard.commit(), DbError);
    }
    EXPECT_FALSE(conn->inTransaction());
    insert(4);   // outside a transaction the new session works as usual

    // A guard whose connection died rolls back without throwing.
    {
        Transaction guard(*conn);
        insert(5);
        other->exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid()));
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(rows(), "4");
}

TEST_F(TransactionTest, ARefusedRowAmongSavepointStepsGoesBackAloneAndTheRestIsStored)
{
    // Each row is a parent and a child in a step of its own, the steps'
    // savepoints and releases travelling with the inserts.
    db.exec("CREATE TABLE c (a integer NOT NULL REFERENCES t, n integer CHECK (n > 0))");
    auto insertInto = [&](const char *sql, const std::vector<int> &numbers) {
        std::vector<QByteArray> values;
        for (int v : numbers)
            values.push_back(QByteArray::number(v));
        conn->exec(QByteArray(sql), values, std::vector<bool>(values.size()), nullptr, Connection::Reuse::Often);
    };
    struct Row {
        int a, n;
        QString refusedWith;   // the server's code of a refused row
    };
    const std::vector<Row> input{{1, 1, {}}, {2, 2, {}}, {3, -1, "23514"}, {4, 4, {}}, {4, 5, "23505"}, {6, 6, {}}};
    Transaction outer(*conn);
    { Transaction empty(*conn); empty.commit(); }   // steps in which nothing ran
    { Transaction empty(*conn); }
    for (const Row &row : input) {
        QString refused;
        try {
            Transaction step(*conn);
            insertInto("INSERT INTO t (a) VALUES ($1)", {row.a});
            insertInto("INSERT INTO c (a, n) VALUES ($1, $2)", {row.a, row.n});
            step.commit();
        } catch (const DbError &e) {
            refused = e.sqlState;
        }
        EXPECT_EQ(refused, row.refusedWith) << "row " << row.a << "/" << row.n;
        EXPECT_EQ(conn->transactionDepth(), 1);
    }
    outer.commit();
    EXPECT_EQ(rows(), "1,2,4,6") << "the refused rows left no parent behind";
    EXPECT_EQ(db.scalar("SELECT string_agg(a || ':' || n, ',' ORDER BY a) FROM c"), "1:1,2:2,4:4,6:6");
}

TEST_F(TransactionTest, AReusedStatementFollowsAChangedTableOrALostNameWithoutAWordAndTakesNoExtraKey)
{
    // Rows with a serial key and a name column the other session widens.
    db.exec("CREATE TABLE u (k serial primary key, nev varchar(20))");
    const QByteArray sql = "INSERT INTO u (nev) VALUES ($1) RETURNING *";
    int sent = 0;
    auto insertReused = [&] {
        return conn->exec(sql, {QByteArray::number(++sent)}, {false}, nullptr, Connection::Reuse::Often);
    };
    const struct {
        const char *label;
        const char *change;   // between two runs of the prepared insert
        bool ownSession;      // run on our session (else on another one)
    } changes[] = {
        {"a column added", "ALTER TABLE u ADD COLUMN c%1 integer DEFAULT 7", false},
        {"a column widened", "ALTER TABLE u ALTER COLUMN nev TYPE varchar(%1)", false},
        {"every name dropped", "DEALLOCATE ALL", true},
        {"the session discarded", "DISCARD ALL", true},
    };
    const struct {
        const char *label;
        int before;   // other inserts in the same transaction before it (-1: none open)
    } contexts[] = {{"on its own", -1}, {"first in a transaction", 0}, {"after other rows of the transaction", 2}};
    int width = 20;
    for (const auto &change : changes)
        for (const auto &context : contexts) {
            SCOPED_TRACE(std::string(change.label) + ", " + context.label);
            insertReused();   // prepared now
            const QString text = QString::fromLatin1(change.change).arg(++width);
            if (change.ownSession)
                conn->execScript(text);
            else
                db.exec(text);
            std::optional<Transaction> guard;
            if (context.before >= 0) {
                guard.emplace(*conn);
                conn->exec(QStringLiteral("SELECT 1"));
                for (int i = 0; i < context.before; ++i)
                    conn->exec(QStringLiteral("INSERT INTO u (nev) VALUES ('más')"));
            }
            ResultPtr r;
            ASSERT_NO_THROW(r = insertReused());
            if (guard)
                ASSERT_NO_THROW(guard->commit());
            EXPECT_EQ(QString::fromUtf8(PQgetvalue(r.get(), 0, 1)), QString::number(sent)) << "the row is there";
        }
    // Every row arrived, and no refused attempt took a key.
    EXPECT_EQ(db.scalar("SELECT count(*) = max(k) FROM u"), "t");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM u WHERE nev <> 'más'"), QString::number(sent));
    const QString ours = QString::fromLatin1(PQgetvalue(conn->exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).get(), 0, 0));
    EXPECT_EQ(ours, "1");
}

TEST_F(TransactionTest, ThePreparedNamesStayBoundedAndTheForgottenOnesLeaveTheServer)
{
    auto onServer = [&] {
        return QString::fromLatin1(PQgetvalue(conn->exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).get(), 0, 0))
            .toInt();
    };
    const QByteArray often = "SELECT 0 AS often";
    for (int i = 0; i < 3; ++i)
        conn->exec(often, {}, {}, nullptr, Connection::Reuse::Often);
    // More distinct texts than the cache keeps, some inside a transaction.
    {
        Transaction guard(*conn);
        for (int i = 1; i <= 100; ++i)
            conn->exec("SELECT " + QByteArray::number(i), {}, {}, nullptr, Connection::Reuse::Often);
        guard.commit();
    }
    for (int i = 101; i <= Connection::kMostPrepared + 50; ++i)
        conn->exec("SELECT " + QByteArray::number(i), {}, {}, nullptr, Connection::Reuse::Often);
    EXPECT_EQ(conn->preparedCount(), Connection::kMostPrepared);
    EXPECT_EQ(onServer(), Connection::kMostPrepared);
    // The one used most was kept: running it prepares nothing new.
    conn->exec(often, {}, {}, nullptr, Connection::Reuse::Often);
    EXPECT_EQ(onServer(), Connection::kMostPrepared);
    // A script no longer makes the cache forget (nor leave its names behind).
    conn->execScript(QStringLiteral("CREATE TABLE v (a integer)"));
    conn->exec(often, {}, {}, nullptr, Connection::Reuse::Often);
    EXPECT_EQ(onServer(), Connection::kMostPrepared);
}

TEST_F(TransactionTest, TheConnectionAndItsServerAgreeOnTheTransaction)
{
    // A script that ends or opens a transaction itself is refused inside a
    // guard before anything of it runs.
    const char *controlling[] = {
        "INSERT INTO t VALUES (1); COMMIT",
        "insert into t values (1);\ncommit;",
        "END; INSERT INTO t VALUES (1)",
        "ROLLBACK; INSERT INTO t VALUES (1)",
        "BEGIN; INSERT INTO t VALUES (1)",
        "START TRANSACTION; INSERT INTO t VALUES (1)",
    };
    for (const char *script : controlling) {
        SCOPED_TRACE(script);
        insert(9);
        Transaction guard(*conn);
        insert(10);
        try {
            conn->execScript(QString::fromUtf8(script));
            ADD_FAILURE() << "the script ran";
        } catch (const DbError &e) {
            EXPECT_EQ(e.sqlState, "ZN006");
        }
        guard.rollback();
        EXPECT_EQ(rows(), "9") << "nothing of the script, the guard's row rolled back";
        conn->exec(QStringLiteral("DELETE FROM t"));
    }
    // Function bodies and savepoints of the script's own are no transaction control.
    {
        Transaction guard(*conn);
        conn->execScript(QStringLiteral(
            "CREATE FUNCTION egy() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RETURN 1; END $$;"
            "CREATE FUNCTION ketto() RETURNS integer LANGUAGE sql BEGIN ATOMIC SELECT CASE WHEN true THEN 2 END; END;"
            "SAVEPOINT s; INSERT INTO t VALUES (1); ROLLBACK TO s; INSERT INTO t VALUES (egy() + ketto())"));
        guard.commit();
    }
    EXPECT_EQ(rows(), "3");

    // Outside a guard a statement that opens a transaction is an error and
    // is rolled back at once: the next statements commit as before.
    try {
        conn->execScript(QStringLiteral("BEGIN; INSERT INTO t VALUES (4)"));
        ADD_FAILURE() << "the open transaction was left to the server";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlState, "ZN005");
    }
    EXPECT_FALSE(conn->inTransaction());
    insert(5);
    EXPECT_EQ(rows(), "3,5") << "the typed transaction's row is gone, the next one committed";

    // A guard whose transaction the server ended behind its back (here
    // through the handle) is dead before its next statement is sent: its
    // later steps fail without running, its rollback says nothing.
    {
        Transaction guard(*conn);
        insert(6);
        PQclear(PQexec(conn->handle(), "COMMIT"));
        for (int a : {7, 70}) {
            try {
                insert(a);
                ADD_FAILURE() << "a statement ran as if in the guard's transaction";
            } catch (const DbError &e) {
                EXPECT_EQ(e.sqlState, "ZN005");
            }
        }
        EXPECT_THROW(guard.commit(), DbError);
    }
    EXPECT_FALSE(conn->inTransaction());
    insert(8);
    EXPECT_EQ(rows(), "3,5,6,8") << "no statement after the end ran";
}

TEST_F(TransactionTest, AFailingUndoIsLoggedAndTheOthersStillRun)
{
    QTemporaryDir dir;
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
    QStringList undone;
    {
        Transaction guard(*conn);
        insert(1);
        conn->onRollback([&undone] { undone << "first"; });
        conn->onRollback([] { throw std::runtime_error("a lista nem állítható vissza"); });
        conn->onRollback([&undone] { undone << "last"; });
    }
    EXPECT_EQ(undone, (QStringList{"last", "first"}));
    QFile log(system::ProgramLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("a lista nem állítható vissza"));
    system::ProgramLog::setPath({});
}

// The server may refuse a save with a serialization failure for as long as an
// older serializable transaction stays open anywhere on it (it then judges on
// summarised information about finished transactions), so a save is tried a
// few times, each in a fresh transaction, after growing pauses; other errors,
// and a refusal inside a transaction already open, reach the caller at once.
TEST_F(TransactionTest, ASaveRefusedAsUnserializableIsTriedAgainAfterGrowingPausesAFewTimes)
{
    const auto refuse = [this](const QByteArray &state) {
        conn->exec(QStringLiteral("DO $$BEGIN RAISE EXCEPTION 'elutasítva' USING ERRCODE = '%1'; END$$")
                       .arg(QString::fromLatin1(state)));
    };
    struct Case {
        const char *name;
        QByteArray state;
        int refusals;       // tries refused before one goes through
        bool insideOpen;    // the save runs inside a transaction already open
        int expectedRuns;
        bool stored;
    };
    const Case cases[] = {
        {"refused all but the last try", "40001", kSaveAttempts - 1, false, kSaveAttempts, true},
        {"refused every time", "40001", kSaveAttempts, false, kSaveAttempts, false},
        {"another error", "23505", 1, false, 1, false},
        {"inside an open transaction", "40001", 1, true, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM t");
        std::vector<qint64> startedMs;
        QElapsedTimer clock;
        clock.start();
        const auto save = [&] {
            startedMs.push_back(clock.elapsed());
            insert(int(startedMs.size()));
            if (int(startedMs.size()) <= c.refusals)
                refuse(c.state);
        };
        bool failed = false;
        try {
            if (c.insideOpen) {
                Transaction outer(*conn);
                runSaveInTransaction(conn.get(), save);
                outer.commit();
            } else {
                runSaveInTransaction(conn.get(), save);
            }
        } catch (const DbError &e) {
            failed = true;
            EXPECT_EQ(e.sqlState, QString::fromLatin1(c.state));
        }
        EXPECT_EQ(failed, !c.stored);
        EXPECT_EQ(int(startedMs.size()), c.expectedRuns);
        // Only the try that went through is kept, each try began afresh.
        EXPECT_EQ(rows(), c.stored ? QString::number(c.expectedRuns) : QString());
        EXPECT_FALSE(conn->inTransaction());
        for (size_t i = 1; i < startedMs.size(); ++i)
            EXPECT_GE(startedMs[i] - startedMs[i - 1], qint64(kFirstSavePauseMs) << (2 * (i - 1))) << "pause " << i;
    }
}
