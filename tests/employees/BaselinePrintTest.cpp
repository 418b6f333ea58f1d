// The baseline examination's printout: its sections, their order, the
// citizenship text and the vaccine kinds.
#include "employees/CitizenshipText.h"
#include "employees/baseline/BaselinePrintSections.h"
#include "employees/baseline/LabSection.h"
#include "employees/baseline/VaccinationSection.h"
#include "tests/employees/SheetFixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zenka;

TEST(BaselinePrintSectionsTest, PanelAndPrintoutOrders)
{
    QStringList panel;
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        panel << s.caption;
    EXPECT_EQ(panel, (QStringList{"Felírt gyógyszerek", "Műtétek, betegségek", "Ismert allergiák",
                                  "Spirometriai vizsgálatok", "Audiometriai  vizsgálatok", "Panaszok",
                                  "Labor eredmények", "Ellátás", "Családi anamnézis", "Kapott oltások"}));
    // The printout puts family history before care and the laboratory after it.
    QStringList printed;
    for (BaselineSection s : BaselineCompositeOrder())
        printed << BaselineSectionOf(s).title;
    EXPECT_EQ(printed, (QStringList{"Felírt gyógyszerek", "Műtétek, betegségek", "Ismert allergiák", "Spirometria",
                                    "Audiometria", "Panaszok", "Családi anamnézis", "Ellátás", "Laboradatok",
                                    "Kapott oltások"}));
}

TEST(CitizenshipTextTest, CodesOneToFiveAndNothingElse)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1", "Ismeretlen állampolgáságú"},
        {"2", "Magyar állampolgár (belföldi)"},
        {"3", "Nem belföldi, de EU-tagállamból való"},
        {"4", "Nem belföldi, és EU-tagállamon kívüli"},
        {"5", "Egyéb (pl.: kettős állampolgárság)"},
        {"", ""}, {"0", ""}, {"6", ""}, {"x", ""}, {"22", ""}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(CitizenshipText(QString::fromUtf8(code)), QString::fromUtf8(text)) << code;
}

namespace {
class BaselinePrintSchemaTest : public zenka::test::EmployeeFixture {};
} // namespace

// Every table and vaccine column the printout reads is on the schema.
TEST_F(BaselinePrintSchemaTest, SectionTablesAndVaccineColumnsExist)
{
    auto columnCount = [&](const QString &table, const QStringList &columns) {
        return scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns"
                                     " WHERE table_name = '%1' AND column_name = ANY('{%2}')")
                          .arg(table, columns.join(QLatin1Char(','))))
            .toInt();
    };
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        EXPECT_EQ(columnCount(s.table, {s.table + "_dkod", "datum_kelt"}), 2) << s.table.toStdString();
    QSet<QString> given;
    for (const VaccineKind &k : VaccineKinds()) {
        QStringList columns{k.givenField, k.productField, k.serialField};
        if (!k.kindField.isEmpty())
            columns << k.kindField;
        EXPECT_EQ(columnCount("dolgozo_oltas", columns), columns.size()) << k.caption.toStdString();
        given << k.givenField;
    }
    EXPECT_EQ(given.size(), 10);
    EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'dolgozo_oltas'"
                     " AND column_name LIKE 'b\\_%'")
                  .toInt(),
              10);
}

namespace {
class BaselineSectionsTest : public zenka::test::SheetFixture {};
} // namespace

// Each vaccination record lists the vaccines its own flags give; a product
// of a kind not given does not print.
TEST_F(BaselineSectionsTest, EachVaccinationRecordPrintsItsOwnVaccines)
{
    const int a = addBaseline("2024-01-05", "1", "Előzetes");
    addRow("dolgozo_oltas", "2024-01-05", ", dolgozo_oltas_akod, b_tetanusz, s_tetanusz, r_tetanusz, s_influenza",
           QStringLiteral(", %1, true, 'Tetavax', 'T-11', 'Vaxigrip'").arg(a));
    addRow("dolgozo_oltas", "2024-03-01", ", dolgozo_oltas_akod, b_influenza, s_influenza, r_influenza, b_egyeb, s_egyeb, egyebtipus",
           QStringLiteral(", %1, true, 'Influvac', 'I-22', true, 'Rabipur', 'Veszettség elleni'").arg(a));
    VaccinationSection section;
    section.Load(employee);
    const QStringList lines = section.QuickRepOltas.prepare().allLines();
    const QString text = lines.join('\n');
    const qsizetype first = text.indexOf("2024. 01. 05."), second = text.indexOf("2024. 03. 01.");
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    const QString one = text.mid(first, second - first), two = text.mid(second);
    EXPECT_TRUE(one.contains("Tetavax") && one.contains("T-11") && one.contains("Tetanusz"));
    EXPECT_FALSE(one.contains("Vaxigrip")) << "a product whose flag is not set";
    EXPECT_FALSE(one.contains("Influenza"));
    EXPECT_TRUE(two.contains("Influvac") && two.contains("I-22") && two.contains("Veszettség elleni") &&
                two.contains("Rabipur"));
    EXPECT_FALSE(two.contains("Tetanusz"));
    EXPECT_EQ(lines.count("Vakcina neve"), 2);

    // An employee without records: the section's title alone.
    section.Load(secondEmployee);
    EXPECT_EQ(section.QuickRepOltas.prepare().allLines(), QStringList{"Kapott oltások"});
}

// Each laboratory request prints its own blood and urine lines under it.
TEST_F(BaselineSectionsTest, EachLabRequestPrintsItsOwnLines)
{
    auto request = [&](const char *date, const char *reason) {
        return scalar(QStringLiteral("INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod,"
                                     " datum_kelt, vizsgalat_oka) VALUES (%1, %2, %3, '%4', '%5') RETURNING dolgozo_labor_kod")
                          .arg(partner).arg(site).arg(employee).arg(date, QString::fromUtf8(reason)))
            .toInt();
    };
    auto line = [&](const char *table, int lkod, const char *name, const char *measured) {
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, %1_lkod, megnevezes, mert)"
                                     " VALUES (%2, %3, %4, %5, '%6', '%7')")
                          .arg(table).arg(partner).arg(site).arg(employee).arg(lkod)
                          .arg(QString::fromUtf8(name), measured));
    };
    const int later = request("2024-04-02", "Kontroll");
    const int first = request("2024-01-05", "Előzetes vizsgálat");
    line("dolgozo_labor_ver", first, "Koleszterin", "5,1");
    line("dolgozo_labor_ver", first, "Glükóz", "4,2");
    line("dolgozo_labor_ver", later, "Hemoglobin", "140");
    line("dolgozo_labor_vizelet", later, "Fehérje", "neg");

    LabSection section;
    section.Load(employee);
    const QString blood = section.QuickRepLaborVer.prepare().allLines().join('\n');
    const qsizetype a = blood.indexOf("Előzetes vizsgálat"), b = blood.indexOf("Kontroll");
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a) << "requests oldest first";
    const QString one = blood.mid(a, b - a), two = blood.mid(b);
    EXPECT_TRUE(one.contains("Koleszterin") && one.contains("Glükóz"));
    EXPECT_LT(one.indexOf("Glükóz"), one.indexOf("Koleszterin")) << "lines by name";
    EXPECT_FALSE(one.contains("Hemoglobin"));
    EXPECT_TRUE(two.contains("Hemoglobin"));
    EXPECT_FALSE(two.contains("Koleszterin"));
    EXPECT_EQ(blood.count("Labor adatok rögzítése (Vér)"), 2);

    const QString urine = section.QuickRepLaborVizelet.prepare().allLines().join('\n');
    const qsizetype k = urine.indexOf("Kontroll");
    ASSERT_GE(k, 0);
    EXPECT_FALSE(urine.left(k).contains("Fehérje")) << "the urine line of the later request under the first";
    EXPECT_TRUE(urine.mid(k).contains("Fehérje"));
    EXPECT_TRUE(urine.contains("Labor adatok rögzítése (Vizelet)"));
}
