// The baseline examination's printout: its sections, their order, the
// citizenship text and the vaccine kinds.
#include "employees/CitizenshipText.h"
#include "employees/baseline/BaselinePrintSections.h"
#include "tests/employees/EmployeeFixture.h"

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
