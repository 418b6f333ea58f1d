// The journal number: the day's running number from the owner row, taken in
// the save's transaction with the row locked.
#include "employees/baseline/JournalNumber.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <thread>

using namespace zenka;

// The pair is the stored counter and its day. The counter goes on only if the day is today's, 11
// giving 12; a missing counter, an earlier day or no date gives 1. The written number has the day
// as eight digits and the counter without padding.
TEST(JournalNumberTest, RunningNumberRestartsEachDay)
{
    const QDate today(2024, 3, 5);
    EXPECT_EQ(NextRunningNumber({QVariant(), today}, today), 1);
    EXPECT_EQ(NextRunningNumber({41, today.addDays(-1)}, today), 1);   // a high counter of an earlier day
    EXPECT_EQ(NextRunningNumber({11, today}, today), 12);
    EXPECT_EQ(NextRunningNumber({11, QDate()}, today), 1);
    EXPECT_EQ(FormatJournalNumber(today, 12), "20240305/12");
    EXPECT_EQ(FormatJournalNumber(QDate(2025, 11, 30), 1), "20251130/1");
}

// The owner row starts at 41 with the day before the tests' own, so the first number taken on 5
// March must be 1 and not 42.
class JournalNumberDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.exec(QStringLiteral("CREATE TABLE tulajdonos (nev varchar(80) NOT NULL, naploszam integer, naplodatum date);"
                                     "INSERT INTO tulajdonos VALUES ('Rendelő', 41, '2024-03-04')"));
    }
    QString take(db::Connection &c, const QDate &day, bool commit = true)
    {
        // Without the commit the transaction is rolled back as it goes out of scope, though the
        // number is still returned to the caller.
        db::Transaction t(c);
        const QString n = TakeJournalNumber(c, day);
        if (commit)
            t.commit();
        return n;
    }
    test::TestDatabase database;
};

TEST_F(JournalNumberDbTest, TakenNumbersFollowTheCounterAndARolledBackSaveTakesNone)
{
    auto c = database.connect();
    const QDate day(2024, 3, 5);
    EXPECT_EQ(take(*c, day), "20240305/1");
    EXPECT_EQ(take(*c, day, false), "20240305/2");   // rolled back
    // The rolled back save left the counter at 1, so 2 is given out again and no gap arises.
    EXPECT_EQ(take(*c, day), "20240305/2");
    EXPECT_EQ(database.scalar("select naploszam || ' ' || naplodatum from tulajdonos"), "2 2024-03-05");
}

TEST_F(JournalNumberDbTest, ASecondWorkstationWaitsForTheFirstAndGetsTheNextNumber)
{
    auto first = database.connect();
    auto second = database.connect();
    const QDate day(2024, 3, 5);
    // Kept open on purpose until the other thread is seen waiting.
    db::Transaction t1(*first);
    EXPECT_EQ(TakeJournalNumber(*first, day), "20240305/1");
    QString secondNumber;
    QString secondError;
    std::thread other([&] {
        // A serializable transaction that meets the first one's write fails
        // once; the save retries it in a fresh transaction.
        for (int attempt = 0; attempt < 2 && secondNumber.isEmpty(); ++attempt) {
            try {
                db::Transaction t2(*second);
                secondNumber = TakeJournalNumber(*second, day);
                t2.commit();
            } catch (const db::DbError &e) {
                secondError = e.sqlState;
            }
        }
    });
    // The second waits on the locked owner row.
    const QString waiting = QStringLiteral("select count(*) from pg_stat_activity where datname = '%1'"
                                           " and wait_event_type = 'Lock'").arg(database.name());
    // Looks every 50 ms, at most 200 times, so a thread that never waits fails the check after
    // about ten seconds instead of hanging.
    for (int i = 0; i < 200 && database.scalar(waiting) != "1"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(database.scalar(waiting), "1");
    EXPECT_TRUE(secondNumber.isEmpty());
    t1.commit();
    // The thread's strings are compared only after it has ended.
    other.join();
    // 40001 is PostgreSQL's serialization failure, met on the first attempt; the second reads the
    // committed 1 and takes 2.
    EXPECT_EQ(secondError, "40001");
    EXPECT_EQ(secondNumber, "20240305/2");
}

TEST_F(JournalNumberDbTest, NoOwnerRowIsAnError)
{
    // With no row to lock and count up, taking a number must throw and not start again at 1.
    database.exec("DELETE FROM tulajdonos");
    auto c = database.connect();
    EXPECT_THROW(take(*c, QDate(2024, 3, 5)), db::DbError);
}
