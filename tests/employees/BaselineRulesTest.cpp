// The value rules of the baseline examination: body-mass index, finding
// colours, the "Kiegészítés" column, and its fixed lists.
#include "employees/baseline/BaselineLists.h"
#include "employees/baseline/BaselineRules.h"
#include "employees/baseline/BodyMassIndex.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zenka;

TEST(BodyMassIndexTest, WholePartOfTheExactIndexOrTheMessages)
{
    using K = BodyMassIndexResult;
    struct Case {
        const char *height, *weight;
        K::Kind kind;
        const char *text;
    } cases[] = {
        {"175", "70", K::Index, "22"},    // 22.86, truncated
        {"160", "64", K::Index, "25"},    // exactly 25 (a float gives 24.99...)
        {"200", "100", K::Index, "25"},
        {"180", "81", K::Index, "25"},    // exactly 25 again
        {"172,5", "80", K::Index, "26"},  // decimal comma
        {"250", "400", K::Index, "64"},   // the largest body
        {"30", "1", K::Index, "11"},      // the smallest
        {"999", "999", K::NotReal, ""},   // no body's: refused, never a BMI of 10
        {"29,9", "70", K::NotReal, ""},
        {"175", "400,1", K::NotReal, ""},
        {"175", "0,5", K::NotReal, ""},
        {"0", "70", K::NotPositive, ""},
        {"175", "0,0", K::NotPositive, ""},
        {"-175", "70", K::NotPositive, ""},
        {"", "70", K::Nothing, ""},
        {"175", "  ", K::Nothing, ""},
        {"1.75", "70", K::NotCentimetres, ""},
        {"abc", "70", K::NotANumber, ""},
        {"175", "70 kg", K::NotANumber, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.weight);
        const BodyMassIndexResult r = BodyMassIndex(QString::fromUtf8(c.height), QString::fromUtf8(c.weight));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.message.isEmpty(), c.kind == K::Index || c.kind == K::Nothing);
    }
    EXPECT_EQ(BodyMassIndex("1.75", "70").message, "Az alapstátuszban szereplő magasság (1.75) nem cm-ben van megadva!");
    EXPECT_EQ(BodyMassIndex("0", "70").message, "A magasság (0) nem lehet nulla vagy negatív, a BMI nem számítható ki!");
    EXPECT_EQ(BodyMassIndex("175", "0").message, "A testsúly (0) nem lehet nulla vagy negatív, a BMI nem számítható ki!");
    EXPECT_EQ(BodyMassIndex("999", "999").message, "A magasság (999) nem valós érték, a BMI nem számítható ki!");
    EXPECT_EQ(BodyMassIndex("175", "999").message, "A testsúly (999) nem valós érték, a BMI nem számítható ki!");
}

TEST(FindingColourTest, NormalIsTheFirstItemWithTheExceptionsOfTheBreastAndRectalLists)
{
    const QString rectal2 = FindingListOf("rektalis")->items.at(1);
    struct Case {
        const char *field;
        QString text;
        FindingText source;
        bool normal;
    } cases[] = {
        {"bor", "normális", FindingText::Typed, true},
        {"bor", "hámló", FindingText::Typed, false},
        {"bor", "", FindingText::Typed, false},            // cleared while typing
        {"bor", "", FindingText::Stored, true},            // an empty stored value
        {"bor", "normális ", FindingText::Typed, false},   // exact texts
        {"emlo", "", FindingText::Typed, true},
        {"emlo", "behúzódott mellbimbó", FindingText::Stored, false},
        {"rektalis", "vizsgálatot nem végeztünk", FindingText::Typed, true},
        {"rektalis", rectal2, FindingText::Stored, true},
        {"rektalis", "porckemény tapintatú prosztata", FindingText::Typed, false},
        {"garat", rectal2, FindingText::Typed, false},     // the second-item rule is the rectal list's only
        {"mozgasszervek", "szabadon beírt lelet", FindingText::Stored, false},
    };
    const QColor window(Qt::white);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.text.toStdString());
        EXPECT_EQ(IsNormalFinding(c.field, c.text, c.source), c.normal);
        EXPECT_EQ(FindingColour(c.field, c.text, c.source, window), c.normal ? window : QColor(255, 128, 0));
    }
}

TEST(SupplementTextTest, VaccinationUnlessTheKindIsVaccinationsThenTheReferral)
{
    EXPECT_EQ(SupplementText(false, false, "Időszakos munkaköri"), "");
    EXPECT_EQ(SupplementText(true, false, "Időszakos munkaköri"), "Védőoltás");
    EXPECT_EQ(SupplementText(true, false, "Védőoltások"), "");
    EXPECT_EQ(SupplementText(false, true, "Védőoltások"), "Beutalással");
    EXPECT_EQ(SupplementText(true, true, "Előzetes munkaköri"), "Védőoltás - Beutalással");
}

TEST(BaselineListsTest, ListsHaveTheirSizesOrderAndDefaults)
{
    EXPECT_EQ(ExaminationKinds().size(), 26);
    EXPECT_EQ(ExaminationKinds().first(), "Előzetes munkaköri");
    EXPECT_EQ(ExaminationKinds().indexOf("Vizsgálatkérés"), 24);
    EXPECT_EQ(Verdicts().size(), 10);
    int body = 0;
    for (const FindingList &l : FindingLists())
        body += l.eyeList ? 0 : 1;
    EXPECT_EQ(body, 19);
    EXPECT_EQ(FindingListOf("szem_tabla")->items.size(), 2);
    // Each group's three agent fields share one alphabetical list of its own size.
    const struct {
        const char *field;
        qsizetype size;
        const char *first, *last;
    } agentLists[] = {
        {"b_bakterium", 151, "Actinobacillus actinomycetemcomitans", "Yersinia spp."},
        {"b_virus", 127, "Absettarov", "Yatapox vírus (Tana & Yaba)"},
        {"b_parazita", 69, "Acanthamoeba castellani", "Wuchereria bancfofti"},
        {"b_gomba", 26, "Aspergillus fumigatus", "Trichophyton spp."},
    };
    ASSERT_EQ(BiologicalGroups().size(), std::size(agentLists));
    for (size_t i = 0; i < std::size(agentLists); ++i) {
        const BiologicalGroup &g = BiologicalGroups()[i];
        SCOPED_TRACE(g.field.toStdString());
        EXPECT_EQ(g.field, agentLists[i].field);
        EXPECT_EQ(g.agentFields.size(), 3);
        EXPECT_EQ(g.agents.size(), agentLists[i].size);
        EXPECT_EQ(g.agents.front(), QString::fromUtf8(agentLists[i].first));
        EXPECT_EQ(g.agents.back(), QString::fromUtf8(agentLists[i].last));
        EXPECT_EQ(QSet<QString>(g.agents.begin(), g.agents.end()).size(), g.agents.size());
    }
    // The nine epidemic areas close the occupation group, before the accident-prone job.
    const RiskGroup &job = RiskGroups().back();
    ASSERT_EQ(job.checks.size(), 11u);
    EXPECT_EQ(job.checks[9].field, "be_jarvany_09");
    EXPECT_EQ(job.checks[9].caption, "9. Nagy-, közép- és kisüzemű gyógyszergyártás és elosztás területén ...");
    EXPECT_EQ(ChemicalGroup().checks.size(), 29u);
}
