// The value rules of the driver and firearm certificates: one table of years
// per window at its band edges, the validity outcome by verdict and birth
// date, the category append, and the sleep questionnaire's scores.
#include "employees/licences/LicenceRules.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::licence;

// Both functions take a group and an age and return years, so plain function pointers let one loop
// run the two tables. The rows sit on each side of a limit, for example 39 and 40, where group 1
// drops from 10 years to 5.
TEST(LicenceRules, ValidityYearsAtTheBandEdgesOfEachWindowsTable)
{
    // An unknown group and an empty one differ: "bármi" at 30 still gets 5 years, while an empty
    // group gets 1 in both tables.
    struct Case {
        int (*years)(const QString &, int);
        const char *group;
        int age, expected;
    } cases[] = {
        // The driver: the examination deadlines.
        {DriverValidityYears, "1. csoportú", 39, 10}, {DriverValidityYears, "1. csoportú", 40, 5},
        {DriverValidityYears, "1. csoportú", 45, 5},  {DriverValidityYears, "1. csoportú", 59, 5},
        {DriverValidityYears, "1. csoportú", 60, 3},  {DriverValidityYears, "1. csoportú", 69, 3},
        {DriverValidityYears, "1. csoportú", 70, 2},  {DriverValidityYears, "2. csoportú", 59, 5},
        {DriverValidityYears, "2. csoportú", 60, 2},  {DriverValidityYears, "bármi", 30, 5},
        {DriverValidityYears, "", 80, 1},
        // The firearm certificate.
        {FirearmValidityYears, "I. alkalmassági csoport", 39, 5}, {FirearmValidityYears, "I. alkalmassági csoport", 40, 2},
        {FirearmValidityYears, "I. alkalmassági csoport", 59, 2}, {FirearmValidityYears, "I. alkalmassági csoport", 60, 1},
        {FirearmValidityYears, "II. alkalmassági csoport", 39, 10}, {FirearmValidityYears, "II. alkalmassági csoport", 40, 5},
        {FirearmValidityYears, "II. alkalmassági csoport", 60, 3}, {FirearmValidityYears, "II. alkalmassági csoport", 69, 3},
        {FirearmValidityYears, "II. alkalmassági csoport", 70, 2}, {FirearmValidityYears, "", 20, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.years(QString::fromUtf8(c.group), c.age), c.expected) << c.group << " " << c.age;
}

TEST(LicenceRules, ValidityOnlyForAlkalmasWithADateOfIssueAndABirthDate)
{
    // With this birth date, an issue on 2020-05-05 finds age 39 and gives 10 years, and one day
    // later finds 40 and gives 5. That makes the later certificate run out first.
    const QDate birth(1980, 5, 6);
    // Completed years at the date of issue: 39 the day before the birthday, 40 on it.
    ValidityOutcome v = Validity("alkalmas", "1. csoportú", birth, {2020, 5, 5}, DriverValidityYears);
    EXPECT_TRUE(v.computed);
    EXPECT_EQ(v.valid, QDate(2030, 5, 5));
    v = Validity("alkalmas", "1. csoportú", birth, {2020, 5, 6}, DriverValidityYears);
    EXPECT_EQ(v.valid, QDate(2025, 5, 6));
    // Born on 29 February 1984, the person is exactly 40 in 2024, so group II gives 5 years. 2029
    // has no such day, and the result falls back to the 28th.
    v = Validity("alkalmas", "II. alkalmassági csoport", {1984, 2, 29}, {2024, 2, 29}, FirearmValidityYears);
    EXPECT_EQ(v.valid, QDate(2029, 2, 28)) << "29 February into a common year";
    EXPECT_EQ(v.years, 5);
    // The verdict must match exactly: even the capital in "Alkalmas" yields no validity.
    // `computed` stays true here, with an invalid date and 0 years, which a caller can tell apart
    // from the missing dates below.
    for (const char *verdict : {"korlátozással alkalmas", "alkalmatlan", "Alkalmas", ""}) {
        v = Validity(QString::fromUtf8(verdict), "1. csoportú", birth, {2020, 5, 6}, DriverValidityYears);
        EXPECT_TRUE(v.computed && !v.valid.isValid() && v.years == 0) << verdict;
    }
    EXPECT_FALSE(Validity("alkalmas", "1. csoportú", QDate(), {2020, 5, 6}, DriverValidityYears).computed);
    EXPECT_FALSE(Validity("alkalmas", "1. csoportú", birth, QDate(), DriverValidityYears).computed);
}

TEST(LicenceRules, CategoriesAppendInOrderAndAnOverflowIsRefusedWhole)
{
    // Each code is stored with its trailing ", ", so that counts towards the limit: "C1, " takes 4
    // characters, and 56 + 4 = 60 fits while 57 + 4 = 61 returns an empty optional.
    std::optional<QString> k = AppendCategory({}, "B", 60);
    k = AppendCategory(*k, "C", 60);
    EXPECT_EQ(*k, "B, C, ");
    EXPECT_EQ(*AppendCategory(QString(56, 'x'), "C1", 60), QString(56, 'x') + "C1, ") << "exactly 60 fits";
    EXPECT_FALSE(AppendCategory(QString(57, 'x'), "C1", 60)) << "never cut mid-code";
    EXPECT_EQ(Categories().size(), 20u);
    EXPECT_EQ(Categories().front().caption, "AM");
    EXPECT_EQ(Categories().back().description, "Állati erővel vont jármű");
}

TEST(LicenceRules, SleepScoresByTheStoredAnswers)
{
    // Nem is worth 10 points, Olykor 5 and Igen 0, except at indexes 18 and 19, where Igen earns
    // the 10 and Nem nothing. So 26 times Nem makes 240, 26 times Igen 20, and the perfect sheet
    // 260.
    const auto all = [](char c) { return QString(26, QLatin1Char(c)); };
    QString perfect = all('0');
    perfect[18] = '1';
    perfect[19] = '1';
    const struct {
        QString answers;
        int total;
        const char *evaluation;
    } cases[] = {
        {all('0'), 240, "92% - Ön jó alvó, de van egy-két probléma"},
        {all('1'), 20, "8% - Ön rossz alvó!"},
        {all('2'), 130, "50% - Ön rossz alvó!"},
        {perfect, 260, "100% - Önnek nincs gondja az alvással"},
        {QString(), 240, "92% - Ön jó alvó, de van egy-két probléma"},   // missing answers count as Nem
        {all('0').left(10) + all('1').left(16), 120, "46% - Ön rossz alvó!"},
        {all('0').left(16) + all('1').left(10), 180, "69% - Próbálja elsajátítani az alvást segítő tippeket!"},
        {all('0').left(16) + "2" + all('1').left(9), 185, "71% - Ritkán piheni ki magát, nem alszik tökéletesen!"},
    };
    // The percentage is the total over 260, rounded: 20 of 260 is 7.7 and prints as 8%. The mixed
    // rows step through the lower bands, for example 16 Nem plus the two reversed Igen make 180,
    // or 69%.
    for (const auto &c : cases) {
        EXPECT_EQ(SleepTotal(c.answers), c.total) << c.answers.toStdString();
        EXPECT_EQ(SleepEvaluation(c.answers), QString::fromUtf8(c.evaluation)) << c.answers.toStdString();
    }
    EXPECT_EQ(SleepAnswerWord('1'), "Igen");
    EXPECT_EQ(SleepAnswerWord('2'), "Olykor");
    EXPECT_EQ(SleepAnswerWord('0'), "Nem");
}
