// The employee register's prints: their shared texts as tables, and the
// collection of an employee's examinations on the project's schema.
#include "core/TDM.h"
#include "employees/registerprints/CollectExaminations.h"
#include "employees/registerprints/RegisterPrintTexts.h"
#include "platform/db/MemTable.h"
#include "tests/employees/EmployeeFixture.h"

using namespace zenka;

TEST(RegisterPrintTexts, QualificationsOfTheCollectedExaminations)
{
    EXPECT_EQ(BoatCrewQualification("Alkalmas", "", "Nem alkalmas"), "Alkalmas -  - Nem alkalmas");
    EXPECT_EQ(BoatCrewQualification("", "", ""), " -  - ");

    struct Case {
        bool f, i, n, e;
        QString text;
    } cases[] = {
        {false, false, false, false, ""},
        {true, false, false, false, "Foglalkoztatható"},
        {true, true, false, false, "Ideiglenesen nem foglalkoztatható"},
        {false, true, true, false, "nem foglalkoztatható"},
        {true, false, false, true, "Megfelelő munkafeltételeklel foglalkoztatható"},   // a later flag wins
    };
    for (const Case &c : cases)
        EXPECT_EQ(EmployabilityQualification(c.f, c.i, c.n, c.e), c.text) << c.text.toStdString();

    EXPECT_EQ(ValidityText(QDate()), "-");
    EXPECT_EQ(ValidityText(QDate(2027, 1, 31)), "2027. 01. 31.");
}

TEST(RegisterPrintTexts, YearlyListChoicesAndTheRecordSheetItems)
{
    EXPECT_EQ(ExaminationCountYears(2026).first(), "2026");
    EXPECT_EQ(ExaminationCountYears(2026).last(), "2005");
    EXPECT_EQ(ExaminationCountYears(2026).size(), 22);
    EXPECT_EQ(ExaminationCountKinds().first(), "-");
    EXPECT_EQ(ExaminationCountKinds().size(), 25);
    EXPECT_EQ(MonthName(1), "január");
    EXPECT_EQ(MonthName(12), "december");
    EXPECT_EQ(MonthName(13), "");

    EXPECT_EQ(ParseCountYear(" 2024 "), 2024);
    EXPECT_EQ(ParseCountYear("2024.5"), std::nullopt);
    EXPECT_EQ(ParseCountYear("húsz"), std::nullopt);
    EXPECT_EQ(ParseCountYear(""), std::nullopt);

    const QString item = ExaminationChoiceItem(417, QDate(2025, 3, 4), "Időszakos munkaköri");
    EXPECT_EQ(item, "417. - 2025. 03. 04. - Időszakos munkaköri");
    EXPECT_EQ(ExaminationChoiceKey(item), 417);
    EXPECT_EQ(ExaminationChoiceKey("x. - 2025"), std::nullopt);
    EXPECT_EQ(ExaminationChoiceKey("nincs pont"), std::nullopt);
}

namespace {

class CollectExaminationsTest : public test::EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        employee = addEmployee("Aladár", partner, site);
        other = addEmployee("Béla", partner, site);
        baseline = scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod,"
                                         " dolgozo_alap_dkod, datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3,"
                                         " '2025-01-10', 'Előzetes munkaköri') RETURNING dolgozo_alap_kod")
                              .arg(partner)
                              .arg(site)
                              .arg(employee))
                       .toInt();
    }
    // A row of a per-employee table on the baseline examination.
    void addRow(const QString &table, const QString &date, const QString &columns = {}, const QString &values = {},
                int dkod = 0)
    {
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, %1_akod, datum_kelt%2)"
                                     " VALUES (%3, %4, %5, %6, %7%8)")
                          .arg(table, columns)
                          .arg(partner)
                          .arg(site)
                          .arg(dkod ? dkod : employee)
                          .arg(baseline)
                          .arg(date.isEmpty() ? QStringLiteral("null") : "'" + date + "'", values));
    }
    // The collected rows as "kod|date|kind|qualification|validity".
    QStringList collected()
    {
        CollectExaminations(DM().ZConnection, employee, table);
        QStringList rows;
        table.forEachRow([&] {
            const QDate valid = table.fieldByName("datum_ervenyes").asDate();
            rows << QStringList{table.fieldByName("kod").asString(),
                                table.fieldByName("datum_kelt").asDate().toString(Qt::ISODate),
                                table.fieldByName("fajta").asString(), table.fieldByName("minosites").asString(),
                                valid.isValid() ? valid.toString(Qt::ISODate) : "null"}
                        .join('|');
        });
        return rows;
    }
    int employee = 0, other = 0, baseline = 0;
    db::MemTable table;
};

} // namespace

TEST_F(CollectExaminationsTest, EverySourceInOrderNewestFirstWithARunningNumber)
{
    addRow("dolgozo_orvalk", "2024-02-01", ", fajta, alkalmas, datum_ervenyes",
           ", 'Időszakos munkaköri', 'Alkalmas', '2025-02-01'");
    addRow("dolgozo_orvalk", "2025-02-01", ", fajta, alkalmas", ", 'Előzetes munkaköri', 'Ideiglenesen alkalmatlan'");
    addRow("dolgozo_gepalk", "2025-03-01", ", alkalmas, datum_ervenyes", ", 'Alkalmas', '2030-03-01'");
    addRow("dolgozo_lofalk", "2025-04-01", ", alkalmas, datum_ervenyes", ", 'Nem alkalmas', '2026-04-01'");
    addRow("dolgozo_hajos", "2025-05-01", ", alkalmas_fedelzet, alkalmas_seged, datum_ervenyes",
           ", 'Alkalmas', 'Nem alkalmas', '2027-05-01'");
    addRow("dolgozo_foglalkoz", "2025-06-01", ", foglalkozhat, egfoglalkozhat, datum_ervenyes",
           ", true, true, '2026-06-01'");
    addRow("dolgozo_foglalkoz", "2025-07-01", ", idegfoglkozhat", ", true");
    addRow("dolgozo_oltas", "2025-08-01");
    addRow("dolgozo_orvalk", "2025-09-09", ", fajta, alkalmas", ", 'Záróvizsgálat', 'Alkalmas'", other);   // not his

    EXPECT_EQ(collected(), (QStringList{
                               "1|2025-02-01|Előzetes munkaköri|Ideiglenesen alkalmatlan|null",
                               "2|2024-02-01|Időszakos munkaköri|Alkalmas|2025-02-01",
                               "3|2025-03-01|Gépjárműalkalmassági|Alkalmas|2030-03-01",
                               "4|2025-04-01|Fegyverviselési|Nem alkalmas|2026-04-01",
                               "5|2025-05-01|Belvízi hajós|Alkalmas -  - Nem alkalmas|2027-05-01",
                               "6|2025-07-01|Foglalkoztathatóság|Ideiglenesen nem foglalkoztatható|null",
                               "7|2025-06-01|Foglalkoztathatóság|Megfelelő munkafeltételeklel foglalkoztatható|2026-06-01",
                               "8|2025-08-01|Védőoltás felvétele|-|null",
                           }));
}

TEST_F(CollectExaminationsTest, OnlyVaccinationsAndACollectionRunTwice)
{
    addRow("dolgozo_oltas", "2025-08-01");
    addRow("dolgozo_oltas", "");   // no date: the server puts it first in a descending order
    const QStringList once = collected();
    EXPECT_EQ(once, (QStringList{"1||Védőoltás felvétele|-|null", "2|2025-08-01|Védőoltás felvétele|-|null"}));
    EXPECT_EQ(collected(), once);   // emptied before it is filled again

    database.exec("DELETE FROM dolgozo_oltas");
    EXPECT_TRUE(collected().isEmpty());
}
