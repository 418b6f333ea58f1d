// COPY ... FROM STDIN through the connection: values that need escaping
// arrive as they were, and a refused row throws and leaves the connection
// ready for the next statement.
#include "platform/db/Connection.h"
#include "platform/db/CopyData.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::db;

TEST(CopyIn, WritesEscapedTextsNullsAndDatesAsTheyWere)
{
    test::TestDatabase db;
    db.exec("CREATE TABLE t (n integer, s varchar(40), d date)");
    auto c = db.connect();
    // Tab, line feed, carriage return and backslash have a meaning in COPY's text format, and \N
    // is its mark for null. The literal text \N, a null and an empty text therefore have to stay
    // three different values.
    const QStringList texts{"Árvíztűrő\ttükörfúrógép", "sor\nsor\r", "C:\\mappa\\N", "\\N", QString(), ""};
    CopyData rows;
    for (int i = 0; i < texts.size(); ++i) {
        rows.add(i).add(texts[i]);
        // Odd rows get a null date: row 0 holds 2026-01-01, row 1 null, row 2 2026-01-03.
        if (i % 2)
            rows.addNull();
        else
            rows.add(QDate(2026, 1, i + 1));
        rows.endRow();
    }
    EXPECT_EQ(rows.rows(), texts.size());
    copyIn(*c, QStringLiteral("COPY t (n, s, d) FROM STDIN"), rows.bytes());

    ResultPtr r = c->exec(QStringLiteral("SELECT s, d FROM t ORDER BY n"));
    ASSERT_EQ(PQntuples(r.get()), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        // PQgetvalue gives an empty text for a null as well, and QString compares the two as
        // equal, so the null flag is checked separately.
        EXPECT_EQ(bool(PQgetisnull(r.get(), i, 0)), texts[i].isNull()) << i;
        EXPECT_EQ(QString::fromUtf8(PQgetvalue(r.get(), i, 0)), texts[i]) << i;
        EXPECT_EQ(QString::fromLatin1(PQgetvalue(r.get(), i, 1)),
                  i % 2 ? QString() : QDate(2026, 1, i + 1).toString(Qt::ISODate))
            << i;
    }
}

TEST(CopyIn, ARefusedRowThrowsRollsBackAndLeavesTheConnectionUsable)
{
    test::TestDatabase db;
    db.exec("CREATE TABLE t (n integer NOT NULL)");
    auto c = db.connect();
    CopyData rows;
    // The first row is good, yet it must go as well: COPY is one statement and the second row's
    // null refuses all of it.
    rows.add(1).endRow();
    rows.addNull().endRow();
    {
        Transaction guard(*c);
        EXPECT_THROW(copyIn(*c, QStringLiteral("COPY t (n) FROM STDIN"), rows.bytes()), DbError);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t"), "0");
    EXPECT_EQ(QString::fromLatin1(PQgetvalue(c->exec(QStringLiteral("SELECT 7")).get(), 0, 0)), "7");
    // A statement that is no COPY opens no copy stream; it throws too, and the next query is still
    // answered.
    EXPECT_THROW(copyIn(*c, QStringLiteral("SELECT 1"), {}), DbError);
    EXPECT_EQ(QString::fromLatin1(PQgetvalue(c->exec(QStringLiteral("SELECT 8")).get(), 0, 0)), "8");
}
