/*
 * Pins down text helpers with tables of input and expected output: Hungarian capitals, dates, TAJ
 * numbers, sort keys and joined parts. Most tests walk through such a table, call one function for
 * each row and name the input that failed. The TAJ tests also put up ScriptedDialogs, whose shown
 * list records messages, to tell a quiet refusal from one the user sees.
 */
#include "core/TextRoutines.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

using namespace zenka;

namespace {

struct TextCase {
    const char *in;
    const char *out;
};

const QString kTajMessage = QStringLiteral("Az érték nem konvertálható számmá az ellenőrzés érdekében!");

} // namespace

TEST(TextRoutines, UpperCaseHuFollowsTheCapitalMapOnly)
{
    const TextCase cases[] = {
        {"ó", "Ó"},
        {"Ó", "Ó"},
        {"őrültség", "ŐRÜLTSÉG"},
        {"áéíóöőúüű", "ÁÉÍÓÖŐÚÜŰ"},
        {"abcxyz 09-.", "ABCXYZ 09-."},
        // Letters outside the map stay as they are.
        {"ß ä ñ ç", "ß ä ñ ç"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpperCaseHu(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextRoutines, CapitalizeWordsRaisesAfterBlankAndHyphenNeverLowers)
{
    // Capitals inside a word stay, so "mcDONALD" only gains its first letter. "ärpád" is unchanged
    // because ä has no capital in the map, and doubled blanks are kept.
    const TextCase cases[] = {
        {"kovács-nagy éva", "Kovács-Nagy Éva"},
        {"úr úr", "Úr Úr"},
        {"   ", "   "},
        {"", ""},
        {"mcDONALD ödön", "McDONALD Ödön"},
        {"szabó  ilona", "Szabó  Ilona"},
        {"ärpád", "ärpád"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapitalizeWords(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextRoutines, CapitalizeFirstTrimsThenRaisesTheFirstLetter)
{
    // Tabs and line ends are trimmed like blanks, and the second word keeps its small letter.
    const TextCase cases[] = {
        {"  ödön ", "Ödön"},
        {"   ", ""},
        {"", ""},
        {"\t\nkiss péter\r\n", "Kiss péter"},
        {"x", "X"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapitalizeFirst(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextRoutines, DateToText)
{
    EXPECT_EQ(DateToText(QDate(2008, 3, 5)), QStringLiteral("2008. 03. 05."));
    EXPECT_EQ(DateToText(QDate(2023, 12, 31)), QStringLiteral("2023. 12. 31."));
    // Only month and day are padded to two digits; the year is written as it is.
    EXPECT_EQ(DateToText(QDate(999, 1, 2)), QStringLiteral("999. 01. 02."));
    EXPECT_EQ(DateToText(QDate()), QString());
}

TEST(TextRoutines, FormatTaj)
{
    // The text is cut into three groups of three and the rest is dropped. A separator is left out
    // only where it stands between groups: in "12*3456789" the star is the third character and
    // stays. With "*" the blanks of "123 456 789" count as characters, giving "123", " 45" and "6
    // 7". A short text still gets both hyphens.
    struct Case {
        const char *sep, *taj, *out;
    } const cases[] = {
        {" ", "123 456 789", "123-456-789"},
        {"-", "123-456-789", "123-456-789"},
        {" ", "123456789", "123-456-789"},
        {"*", "123 456 789", "123- 45-6 7"},
        {"*", "12*3456789", "12*-345-678"},
        {" ", "12345", "123-45-"},
        {" ", "", "--"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatTaj(QString::fromUtf8(c.sep), QString::fromUtf8(c.taj)), QString::fromUtf8(c.out))
            << c.sep << "|" << c.taj;
}

TEST(TextRoutines, IsValidTajChecksTheCheckDigit)
{
    // 1*3+2*7+3*3+4*7+5*3+6*7+7*3+8*7 = 188: check digit 8. With the weights
    // 7,3,...: 172, r = 2, 10 - 2 = 8 as well. 1*3+0+...+1*7 = 10: check digit 0.
    struct Case {
        // Blanks and hyphens may stand anywhere, but exactly nine digits must remain, so 8 or 10
        // are refused. Nine zeros pass, since their sum is 0 and so is the check digit.
        const char *taj;
        bool valid;
    } const cases[] = {
        {"123456788", true},
        {"123 456 788", true},
        {"123-456-788", true},
        {" 12-3 45 6-78 8 ", true},
        {"100000010", true},
        {"000000000", true},
        {"123456789", false},
        {"123456787", false},
        {"123 456 780", false},
        {"100000011", false},
        {"100000019", false},
        {"12345678", false},
        {"1234567888", false},
        {"", false},
    };
    ui::ScriptedDialogs dialogs;
    for (const auto &c : cases) {
        EXPECT_EQ(IsValidTaj(QString::fromUtf8(c.taj)), c.valid) << c.taj;
        EXPECT_EQ(TajIsValid(QString::fromUtf8(c.taj)), c.valid) << c.taj;
    }
    // The quiet check says no to letters without a word and without an error.
    for (const char *taj : {"x00000000", "1234a6788", "12345678x", "AB1234567"})
        EXPECT_FALSE(TajIsValid(QString::fromLatin1(taj))) << taj;
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TextRoutines, IsValidTajNonDigits)
{
    {
        // A letter among the first eight: the message, and never valid, even when
        // the digits before it would happen to match (0 → check digit 0).
        ui::ScriptedDialogs dialogs;
        EXPECT_FALSE(IsValidTaj(QStringLiteral("x00000000")));
        EXPECT_FALSE(IsValidTaj(QStringLiteral("1234a6788")));
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
        EXPECT_EQ(dialogs.shown[0].text, kTajMessage);
    }
    {
        ui::ScriptedDialogs dialogs;
        // The ninth character is converted by itself, and a letter there raises ConversionError
        // instead of showing the message. TajIsValid answers the same text with a plain false.
        try {
            IsValidTaj(QStringLiteral("12345678x"));
            FAIL() << "no conversion error";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.text, QStringLiteral("'x' nem érvényes egész szám"));
        }
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST(TextRoutines, MakeSortKey)
{
    // Each part between dots is padded to two digits and followed by a dot; an empty part stays
    // empty and a longer one is not cut.
    const TextCase cases[] = {
        {"1.5.23", "01.05.23."},
        {"10.2", "10.02."},
        {"2", "02."},
        {"", "."},
        {"1..3", "01..03."},
        {"123.4", "123.04."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeSortKey(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // As plain text "2.10" would come before "2.9"; the keys "02.09." and "02.10." compare the
    // right way round. With two digits this holds for parts up to 99.
    EXPECT_LT(MakeSortKey("2.9"), MakeSortKey("2.10"));
    EXPECT_LT(MakeSortKey("9"), MakeSortKey("10"));
}

TEST(TextRoutines, ReverseStringYieldsTheLastWordOfAnErrorText)
{
    EXPECT_EQ(ReverseString(QStringLiteral("árvíztűrő")), QStringLiteral("őrűtzívrá"));
    EXPECT_EQ(ReverseString(QString()), QString());
    // A character outside the basic plane keeps its surrogate pair in order.
    EXPECT_EQ(ReverseString(QString::fromUtf8("a😀b")), QString::fromUtf8("b😀a"));
    const QString error = QStringLiteral("update or delete violates foreign key on table dolgozo");
    const QString reversed = ReverseString(error);
    // Reversed, the last word comes first, so the text up to the first blank is "ozoglod", and
    // reversing that gives the table's name.
    EXPECT_EQ(ReverseString(reversed.left(reversed.indexOf(u' '))), QStringLiteral("dolgozo"));
}

TEST(TextRoutines, JoinedPartsLeavesOutTheBlankOnes)
{
    // A part of blanks alone is left out like an empty one, together with its comma, so three
    // empty parts give an empty text.
    const struct {
        QStringList parts;
        QString joined;
    } cases[] = {
        {{"6720", "Szeged", "Fő utca 1."}, "6720, Szeged, Fő utca 1."},
        {{"", "Szeged", "Fő utca 1."}, "Szeged, Fő utca 1."},
        {{"6720", " ", "Fő utca 1."}, "6720, Fő utca 1."},
        {{"", "", ""}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinedParts(c.parts), c.joined) << c.parts.join('|').toStdString();
}
