#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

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

TEST_F(TransactionTest, AReusedStatementOutlivesARollbackAndFollowsAChangedTable)
{
    const QByteArray sql = "INSERT INTO t (a) VALUES ($1) RETURNING *";
    auto insertReused = [&](int a) {
        return conn->exec(sql, {QByteArray::number(a)}, {false}, nullptr, Connection::Reuse::Often);
    };
    {
        Transaction guard(*conn);
        insertReused(1);
    }   // rolled back; the prepared statement stays on the session
    EXPECT_EQ(PQnfields(insertReused(2).get()), 1);
    conn->execScript(QStringLiteral("ALTER TABLE t ADD COLUMN b integer DEFAULT 7"));
    const ResultPtr r = insertReused(3);
    ASSERT_EQ(PQnfields(r.get()), 2) << "the insert returns the new column too";
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "7");
    // Changed by another session: the one insert that finds out is refused,
    // the next is prepared afresh.
    db.exec("ALTER TABLE t ADD COLUMN c text DEFAULT 'x'");
    try {
        insertReused(4);
        FAIL() << "the prepared insert's result no longer fits";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlState, "0A000");
    }
    EXPECT_EQ(PQnfields(insertReused(5).get()), 3);
    EXPECT_EQ(rows(), "2,3,5");
}
