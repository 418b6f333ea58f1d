/*
 * Checks that fromServerText turns the server's integer and date text into values of the right
 * type, with the ends of the number ranges and the edges of the calendar among the cases.
 */
#include "platform/db/Values.h"

#include <QDate>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace zenka::db;

TEST(ServerText, IntegersAndDatesReadAsTheServerWritesThem)
{
    struct Case {
        FieldType type;
        const char *text;
        QVariant expected;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
    // negating it would give the variant a wider type.
    const std::vector<Case> cases = {
        {FieldType::Integer, "0", 0},
        {FieldType::Integer, "-7", -7},
        {FieldType::Integer, "123456789", 123456789},
        {FieldType::Integer, "2147483647", 2147483647},
        {FieldType::Integer, "-2147483648", int(-2147483647 - 1)},
        {FieldType::SmallInt, "-32768", -32768},
        {FieldType::LargeInt, "9223372036854775807", qlonglong(9223372036854775807LL)},
        {FieldType::LargeInt, "-900000000000000001", qlonglong(-900000000000000001LL)},
        {FieldType::Date, "2024-02-29", QDate(2024, 2, 29)},
        {FieldType::Date, "2023-12-31", QDate(2023, 12, 31)},
        {FieldType::Date, "2000-03-01", QDate(2000, 3, 1)},
        {FieldType::Date, "1900-02-28", QDate(1900, 2, 28)},
        {FieldType::Date, "0001-01-01", QDate(1, 1, 1)},
        {FieldType::Date, "9999-12-28", QDate(9999, 12, 28)},
        {FieldType::Date, "1955-01-10", QDate(1955, 1, 10)},
    };
    for (const Case &c : cases) {
        const QVariant v = fromServerText(c.type, c.text, int(std::strlen(c.text)));
        EXPECT_EQ(v, c.expected) << c.text;
        // QVariant compares numbers across types, so an int and a qlonglong of equal value pass
        // the check above; the type needs a check of its own.
        EXPECT_EQ(v.metaType(), c.expected.metaType()) << c.text;
    }
}
