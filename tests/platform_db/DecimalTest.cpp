/*
 * Checks that Decimal keeps exact digits and scale through parsing, arithmetic, rounding,
 * division, comparison and its trips through QVariant and field values. Most tests walk a table of
 * texts, turn each into a Decimal through dec and compare the text that comes back, so the
 * expected strings pin the scale as well as the value. Server text has a point and keeps trailing
 * zeros, while display text has a comma and drops them.
 */
#include "platform/db/Decimal.h"
#include "platform/db/DbError.h"
#include "platform/db/Values.h"

#include <QVariant>
#include <gtest/gtest.h>

using namespace zenka::db;

namespace {
Decimal dec(const char *text)
{
    const auto d = Decimal::parse(QString::fromUtf8(text));
    // A mistyped literal throws with its own text, which also keeps the empty optional below from
    // being dereferenced.
    if (!d)
        throw std::runtime_error(std::string("not a decimal: ") + text);
    return *d;
}
} // namespace

TEST(Decimal, ReadsAndWritesTheServersTextExactly)
{
    const struct {
        const char *text;
        const char *server;    // toString: the scale kept
        const char *display;   // toDisplayString
    } cases[] = {
        {"1.10", "1.10", "1,1"},     {"-0.05", "-0.05", "-0,05"}, {"5,1", "5.1", "5,1"},
        {" +3 ", "3", "3"},          {".5", "0.5", "0,5"},        {"1.5e3", "1500", "1500"},
        {"25.000", "25.000", "25"},  {"0", "0", "0"},             {"007.20", "7.20", "7,2"},
        {"2.5E-3", "0.0025", "0,0025"},
        {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678",
         "12345678901234567890,123456789012345678"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d = dec(c.text);
        EXPECT_EQ(d.toString(), c.server);
        EXPECT_EQ(d.toDisplayString(), QString::fromUtf8(c.display));
    }
    // Each of these is refused whole: a number is not read up to its first bad character, and one
    // with too many digits is not cut down to fit.
    for (const char *bad : {"", "abc", "1.2.3", "NaN", "1e", "12a", "- 1", "1 000", "9999999999999999999999999999999999999999"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Decimal, ArithmeticIsExact)
{
    // The results also fix the scale. A product adds the scales of its factors, so -2.5 * 4 is
    // -10.0 with 1 + 0 decimals; a sum takes the larger scale, so 1.10 + 2 is 3.10.
    const struct {
        const char *a;
        char op;
        const char *b;
        const char *result;   // server text
    } cases[] = {
        {"0.1", '+', "0.2", "0.3"},      {"5.1", '-', "4.9", "0.2"},    {"4.9", '-', "5.1", "-0.2"},
        {"1.6", '*', "1.6", "2.56"},     {"-2.5", '*', "4", "-10.0"},   {"1.10", '+', "2", "3.10"},
        {"0.001", '*', "0.001", "0.000001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.op + c.b);
        const Decimal a = dec(c.a), b = dec(c.b);
        const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : a * b;
        EXPECT_EQ(r.toString(), c.result);
    }
    // The laboratory deviation and the body-mass index.
    EXPECT_EQ((dec("5,1") - dec("4,9")).toDisplayString(), "0,2");
    // 1.60 * 1.60 is 2.5600, and 64 divided by that to one place is 25.0, which the display text
    // shortens to 25.
    EXPECT_EQ(dec("64").divided(dec("1.60") * dec("1.60"), 1).toDisplayString(), "25");
    EXPECT_THROW(dec("1e30") * dec("1e30"), DbError) << "too many digits is an error, not a wrong number";
    // A zero divisor is recognised by value, whatever its scale.
    EXPECT_THROW(dec("1").divided(dec("0.00"), 2), DbError);
}

TEST(Decimal, RoundsAndDividesHalfAwayFromZeroAndComparesByValue)
{
    // A tie goes away from zero on both sides, so -2.345 becomes -2.35, and asking for more places
    // than the value has pads it: 7 becomes 7.00.
    const struct {
        const char *value;
        int places;
        const char *rounded;
    } rounding[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},
        {"1.5", 0, "2"},      {"-0.5", 0, "-1"},      {"7", 2, "7.00"},
    };
    for (const auto &c : rounding)
        EXPECT_EQ(dec(c.value).rounded(c.places).toString(), c.rounded) << c.value;
    // The quotient is rounded by the same rule: 1 / -8 is -0.125, a tie, and gives -0.13.
    const struct {
        const char *a, *b;
        int places;
        const char *quotient;
    } division[] = {
        {"10", "3", 2, "3.33"}, {"2", "3", 2, "0.67"}, {"-2", "3", 2, "-0.67"}, {"1", "-8", 2, "-0.13"},
        {"0.5", "0.25", 0, "2"},
    };
    for (const auto &c : division)
        EXPECT_EQ(dec(c.a).divided(dec(c.b), c.places).toString(), c.quotient) << c.a << "/" << c.b;

    // Equality ignores the scale, although the two give different server texts.
    EXPECT_EQ(dec("1.10"), dec("1.1"));
    EXPECT_LT(dec("0.2"), dec("0.25"));
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_GT(dec("-0.1"), dec("-0.15"));
    // These differ only in their 22nd digit, so a comparison by way of double would call them
    // equal.
    EXPECT_LT(dec("12345678901234567890.1"), dec("12345678901234567890.12"));
}

TEST(Decimal, TravelsInVariantsAndFieldValues)
{
    const QVariant v = QVariant::fromValue(dec("5.10"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 5.1);
    EXPECT_EQ(v.toInt(), 5);
    // The variants compare by the decimal value, so 5.10 and 5.1 are equal here too, while the
    // server text below still shows the kept scale.
    EXPECT_EQ(v, QVariant::fromValue(dec("5.1")));
    EXPECT_EQ(displayText(v), "5,1");
    EXPECT_EQ(toServerText(v), "5.10");
    EXPECT_EQ(fromServerText(FieldType::Decimal, "1.10", 4).value<Decimal>().toString(), "1.10");
    EXPECT_EQ(fromServerText(FieldType::Decimal, "NaN", 3).toString(), "NaN") << "kept as its text";

    // What a numeric field takes on assignment.
    EXPECT_EQ(coerce(FieldType::Decimal, QStringLiteral("4,9")).value<Decimal>(), dec("4.9"));
    // The double nearest to 1.1 is not exactly 1.1, so the conversion has to give the short text
    // and not the long binary expansion.
    EXPECT_EQ(coerce(FieldType::Decimal, 1.1).value<Decimal>().toString(), "1.1");
    EXPECT_EQ(coerce(FieldType::Decimal, 64).value<Decimal>(), dec("64"));
    // Blank text counts as no value and becomes null, while text that is no number throws.
    EXPECT_TRUE(coerce(FieldType::Decimal, QStringLiteral(" ")).isNull());
    EXPECT_THROW(coerce(FieldType::Decimal, QStringLiteral("öt")), DbError);
}
