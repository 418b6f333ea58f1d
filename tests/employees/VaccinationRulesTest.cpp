// The vaccination record's value rules: the booking's date and text as a
// table of rows, the list's "Vakcina" text with empty products, and the
// consent form's lines.
#include "employees/vaccinations/VaccinationRules.h"

#include <gtest/gtest.h>

using namespace zenka::oltas;

namespace {
// Editor indexes of the kinds the cases use.
enum { Kullancs = 0, Hastifusz = 1, HepatitisA = 2, HepatitisB = 3, Influenza = 8, Egyeb = 9 };
// A fixed day keeps the cases independent of the clock; the rule gets it as an argument, so each
// expected date can be worked out from 2026-12-16.
const QDate today(2026, 12, 16);
} // namespace

TEST(VaccinationRules, KindsKeepTheirColumnsAndTheHepatitisSerialSpelling)
{
    const auto &kinds = VaccineKinds();
    EXPECT_STREQ(kinds[HepatitisA].serial, "r_hepatitis_a");
    EXPECT_STREQ(kinds[HepatitisB].serial, "r_hepatitis_b");
    EXPECT_STREQ(kinds[HepatitisB].product, "s_hepatitisb");
    EXPECT_EQ(kinds[HepatitisB].products.last(), QStringLiteral("Komb: TWINRIX Felnőtt szuszpenziós inj. előretöltött fecsk."));
    EXPECT_EQ(kinds[Egyeb].caption, QStringLiteral("Egyéb"));
    EXPECT_TRUE(OtherTypes().contains(DefaultOtherType()));
}

TEST(VaccinationRules, BookingDateAndText)
{
    struct Case {
        const char *what;
        KindRow row;
        QDate date;
        const char *text;
    };
    // Kinds not named in the list keep the default KindValues of a fresh KindRow, so a case states
    // just what matters to it.
    auto row = [](std::initializer_list<std::pair<int, KindValues>> kinds) {
        KindRow r;
        for (const auto &[i, v] : kinds)
            r[i] = v;
        return r;
    };
    // The expected date is the earliest one after today, taken from ticked and unticked kinds
    // alike and held to a year ahead; with none, it is today. With 2027-01-16 and 2026-12-23 the
    // booking falls on 2026-12-23. The text takes ticked kinds alone: an empty ticked Kullancs
    // followed by RABIVAC gives ", RABIVAC", while the unticked "X" is left out.
    const Case cases[] = {
        {"nothing ticked, no dates", {}, today, ""},
        {"hepatitis B two years ahead: capped at a year",
         row({{HepatitisB, {true, "ENGERIX-B", today.addYears(2)}}}), today.addYears(1), "ENGERIX-B"},
        {"hepatitis B is listed before hepatitis A",
         row({{HepatitisA, {true, "VAQTA vakcina felnőtteknek", {}}}, {HepatitisB, {true, "ENGERIX-B", {}}}}), today,
         "ENGERIX-B, VAQTA vakcina felnőtteknek"},
        {"all dates past, today or empty",
         row({{Kullancs, {true, "K", today.addDays(-1)}}, {Hastifusz, {false, "", today}}}), today, "K"},
        {"two future dates, the later one in the earlier kind",
         row({{Kullancs, {false, "", today.addMonths(1)}}, {Hastifusz, {false, "", today.addDays(7)}}}),
         today.addDays(7), ""},
        {"two future dates, the earlier one in the earlier kind",
         row({{Kullancs, {false, "", today.addDays(7)}}, {Influenza, {false, "", today.addMonths(1)}}}),
         today.addDays(7), ""},
        {"a past date before a future one is passed over",
         row({{Kullancs, {false, "", today.addYears(-1)}}, {Egyeb, {false, "", today.addDays(3)}}}),
         today.addDays(3), ""},
        {"a ticked kind without a product gives an empty element",
         row({{Kullancs, {true, "", {}}}, {Influenza, {true, "RABIVAC", {}}}, {Egyeb, {false, "X", {}}}}), today,
         ", RABIVAC"},
        {"exactly a year ahead is kept", row({{Egyeb, {false, "", today.addYears(1)}}}), today.addYears(1), ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BookingDate(c.row, today), c.date) << c.what;
        EXPECT_EQ(BookingText(c.row), QString::fromUtf8(c.text)) << c.what;
    }
}

// The same row goes through both functions. VaccineText looks at the product and ignores the tick,
// whereas ConsentLines needs the tick, so an unticked ENGERIX-B shows in the first and not in the
// second.
TEST(VaccinationRules, VaccineTextJoinsTheFilledProductsAndConsentOnlyTheTicked)
{
    KindRow r;
    EXPECT_EQ(VaccineText(r), QString());
    EXPECT_TRUE(ConsentLines(r).isEmpty());

    r[HepatitisB] = {false, "ENGERIX-B", {}};
    EXPECT_EQ(VaccineText(r), QStringLiteral("ENGERIX-B"));
    EXPECT_TRUE(ConsentLines(r).isEmpty());

    // Empty and blank products are left out with their separators.
    r[Kullancs] = {false, "FSME-IMMUN", {}};
    r[Influenza] = {false, "  ", {}};
    r[Egyeb] = {false, "Tetavax", {}};
    EXPECT_EQ(VaccineText(r), QStringLiteral("FSME-IMMUN - ENGERIX-B - Tetavax"));
    // Clearing these two leaves hepatitis B and the blank influenza product, so the consent lines
    // below depend on the two hepatitis kinds.
    r[Kullancs] = r[Egyeb] = {};

    r[HepatitisB].ticked = true;
    r[HepatitisA] = {true, "HAVRIX 1440 vakcina fecskendőben", {}};
    // Hepatitis B comes first although its index is 3 and that of hepatitis A is 2, the same order
    // as in the booking text.
    EXPECT_EQ(ConsentLines(r), (QStringList{"ENGERIX-B", "HAVRIX 1440 vakcina fecskendőben"}));
}
