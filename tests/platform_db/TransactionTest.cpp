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
