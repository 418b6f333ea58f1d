// The box rules of the notification and the investigation sheet as a table
// of stored values and the boxes they fill, and the parameter columns.
#include "employees/TajBoxes.h"
#include "employees/notifications/NotificationBoxes.h"

#include <gtest/gtest.h>

using namespace zenka::bejelentes;

// The width of an expected string is part of the check, one character per box. Serials and times
// get zeros on the left, so "7" in three boxes is "007" and an empty serial "000", while
// characters, codes and dates that are missing leave spaces.
TEST(NotificationBoxes, StoredValuesFillTheirBoxes)
{
    const struct {
        const char *what;
        QString boxes, expected;
    } cases[] = {
        {"serial 7", ZeroPadded("7", 3), "007"},
        {"empty serial", ZeroPadded("", 3), "000"},
        {"time 5", ZeroPadded("5", 2), "05"},
        {"frequency 6", Frequency("6"), "06"},
        {"empty frequency", Frequency(""), "  "},
        {"region code", Code("07 - Észak-magyarországi régió", 2), "07"},
        {"decision code", Code("3 - elutasítva"), "3"},
        {"empty code", Code(""), " "},
        {"TAJ with hyphens", zenka::TajBoxes("123-456-789"), "123456789"},
        {"TAJ without hyphens", zenka::TajBoxes("123456789"), "123456789"},
        {"TAJ empty", zenka::TajBoxes(""), "         "},
        {"stamp number", Characters("12345", 1, 5), "12345"},
        {"short year", Characters("19", 1, 4), "19  "},
        {"year 2019", Characters("2019", 1, 4), "2019"},
        {"accented letter typed decomposed", Characters(QString::fromUtf8("e\u0301x"), 1, 2), QString::fromUtf8("éx")},
        {"birth date", DateBoxes({1975, 3, 9}), "19750309"},
        {"empty date", DateBoxes({}), "        "},
        {"measurement date", YearMonthBoxes({2024, 11, 30}), "202411"},
        {"empty measurement date", YearMonthBoxes({}), "      "},
        {"Nő", SexBox(QString::fromUtf8("Nő")), "2"},
        {"Férfi", SexBox(QString::fromUtf8("Férfi")), "1"},
        {"no sex recorded", SexBox(""), " "},
    };
    // The rows share this one comparison, so the streamed label is what tells which of them
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(c.boxes, c.expected) << c.what;
}

TEST(NotificationBoxes, TaxNumberFromItsDigitsWithOrWithoutHyphens)
{
    // Both spellings must split into 8, 1 and 2 digits: 12345678, 2 and 41.
    for (const char *stored : {"12345678-2-41", "12345678241"}) {
        const TaxNumber t = TaxNumberBoxes(stored);
        EXPECT_EQ(t.base, "12345678") << stored;
        EXPECT_EQ(t.vatCode, "2") << stored;
        EXPECT_EQ(t.county, "41") << stored;
    }
    // An empty number still covers its boxes; the three parts are joined, so this checks their
    // total of 8 + 1 + 2 = 11 spaces.
    const TaxNumber empty = TaxNumberBoxes("");
    EXPECT_EQ(empty.base + empty.vatCode + empty.county, QString(11, ' '));
}

// Identifiers fill their boxes from their own characters, stored with or
// without separators: all ten of a tax identifier, the KSH number's branch code.
TEST(NotificationBoxes, TaxIdentifierAndBranchCodeFromTheirCharacters)
{
    for (const char *stored : {"8123456789", "81234 56789", "81234-56789"})
        EXPECT_EQ(TaxIdentifierBoxes(stored), "8123456789") << stored;
    // A short identifier stays at the left: three digits and seven spaces make up the ten boxes.
    EXPECT_EQ(TaxIdentifierBoxes("812"), "812       ");
    // With the separators gone the number reads 12345678 8621 113 06, and the branch code is the
    // four digits after the first eight.
    for (const char *stored : {"12345678-8621-113-06", "12345678862111306", "12345678 8621 113 06"})
        EXPECT_EQ(BranchCode(stored), "8621") << stored;
    EXPECT_EQ(BranchCode(""), "    ");
}

TEST(NotificationBoxes, MeasureNumberFromTheStoredItem)
{
    // The number comes from the digit that leads the item. An empty item or one without such a
    // digit gives 0, which stands for no measure.
    EXPECT_EQ(MeasureNumber(QString::fromUtf8("3 - Bírságolás (és összege)")), 3);
    EXPECT_EQ(MeasureNumber(QString::fromUtf8("5 - Nem történt intézkedés (indokolással)")), 5);
    EXPECT_EQ(MeasureNumber(""), 0);
    EXPECT_EQ(MeasureNumber("Egyéb"), 0);
}

TEST(NotificationBoxes, ParameterColumnsHoldFourLinesAndCountTheRest)
{
    std::vector<BioParameter> blood = {{"Pb", "1", "ug/l"}, {"Hg", "2", "ug/l"}};
    ParameterColumn c = Column(blood);
    ASSERT_EQ(c.lines.size(), 2u);
    EXPECT_EQ(c.lines[1].parameter, "Hg");
    EXPECT_EQ(c.left, 0);

    blood.insert(blood.end(), {{"Cd", "3", "ug/l"}, {"Cr", "4", "ug/l"}, {"Mn", "5", "ug/l"}});
    // Five rows give four lines and one left over. The order of the input is kept, so Cr is the
    // last line and Mn is the one only counted.
    c = Column(blood);
    ASSERT_EQ(c.lines.size(), 4u);
    EXPECT_EQ(c.lines[3].parameter, "Cr");
    EXPECT_EQ(c.left, 1);
    EXPECT_TRUE(Column({}).lines.empty());
}
