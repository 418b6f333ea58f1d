// Sequences set past loaded keys: the next insert never collides with a key
// a load wrote, and an empty table starts at 1.
#include "platform/db/Sequences.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zenka::test {

class SequencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A restart of the whole table lap has two serial columns to handle, while the plain
        // integer key of sima has no sequence behind it.
        db.exec("CREATE TABLE lap (lap_kod serial primary key, masik serial, nev text);"
                "CREATE TABLE sima (sima_kod integer primary key);");
        conn = db.connect();
    }
    // This inserts a real row, so each call uses up a key, raises the largest key in the table and
    // draws a value for masik as well.
    QString nextKey() { return db.scalar("INSERT INTO lap (nev) VALUES ('x') RETURNING lap_kod"); }

    // Declared before conn, so conn is destroyed first, while db still exists.
    TestDatabase db;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(SequencesTest, NextKeyFollowsTheLargestLoadedKey)
{
    db.exec("INSERT INTO lap (lap_kod, masik) VALUES (1, 1), (2, 40), (7, 3)");
    // The result counts the sequences restarted. Each follows its own column: 7 is the largest
    // lap_kod, so 8 comes next, and 40 is the largest masik, so 41 does.
    EXPECT_EQ(db::restartSequencesAfterMax(*conn, "lap"), 2);
    EXPECT_EQ(nextKey(), "8");
    EXPECT_EQ(db.scalar("SELECT masik FROM lap WHERE lap_kod = 8"), "41");
}

TEST_F(SequencesTest, AReservedKeyLeftOutDoesNotMoveTheSequence)
{
    // With 999999999 left out the largest key is 3, so the next one is 4.
    db.exec("INSERT INTO lap (lap_kod, masik) VALUES (3, 1), (999999999, 2)");
    db::restartSequenceAfterMax(*conn, "lap", "lap_kod", {999999999});
    EXPECT_EQ(nextKey(), "4");
    db.exec("DELETE FROM lap WHERE lap_kod <> 999999999");
    db::restartSequencesAfterMax(*conn, "lap", {999999999});
    EXPECT_EQ(nextKey(), "1") << "only the reserved row: as an empty table";
}

TEST_F(SequencesTest, EmptyTableStartsAtOne)
{
    // Without a restart the next key would be 51.
    db.exec("SELECT setval('lap_lap_kod_seq', 50)");
    db::restartSequenceAfterMax(*conn, "lap", "lap_kod");
    EXPECT_EQ(nextKey(), "1");
}

TEST_F(SequencesTest, ExplicitRestartAndColumnsWithoutSequence)
{
    // The column name is accepted in another letter case, and the number given is itself the next
    // key, not the last one used.
    db::restartSequence(*conn, "lap", "LAP_KOD", 20);
    EXPECT_EQ(nextKey(), "20");
    // A table or column without a sequence is no error: the count is 0 and the single-column call
    // does nothing.
    EXPECT_EQ(db::restartSequencesAfterMax(*conn, "sima"), 0);
    EXPECT_NO_THROW(db::restartSequenceAfterMax(*conn, "sima", "sima_kod"));
}

TEST_F(SequencesTest, UnknownNamesAreRefused)
{
    EXPECT_THROW(db::restartSequencesAfterMax(*conn, "nincs; drop table lap"), db::DbError);
    EXPECT_THROW(db::restartSequenceAfterMax(*conn, "lap", "nincs"), db::DbError);
    // This query works only while lap exists, so it also shows that no part of the first name ran
    // as a statement.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM lap"), "0");
}

} // namespace zenka::test
