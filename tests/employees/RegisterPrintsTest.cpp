// The employee register's prints: their shared texts, the collection of an
// employee's examinations and the yearly list's rows, and every printout of the
// register's print panel as the user starts it, on the project's schema.
#include "core/TDM.h"
#include "core/templates/PrintPanel.h"
#include "employees/registerprints/CollectExaminations.h"
#include "employees/registerprints/EmployeeLists.h"
#include "employees/registerprints/ExaminationCounts.h"
#include "employees/registerprints/ExaminationCountsReport.h"
#include "employees/registerprints/RecordSheet.h"
#include "employees/registerprints/RecordSheetChoice.h"
#include "tests/support/LongTexts.h"

#include <QRegularExpression>
#include "employees/registerprints/RegisterPrintTexts.h"
#include "employees/registerprints/RegisterPrints.h"
#include "platform/db/MemTable.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/employees/EmployeeFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

using namespace zenka;

// These functions are called with plain values, without fixture or database, so a failure here
// points at the wording itself. The same wordings come back in the collected rows and on the
// printouts checked further down.
TEST(RegisterPrintTexts, QualificationsOfTheCollectedExaminations)
{
    // The parts are joined with " - " and an empty part is kept, so an empty middle one leaves two
    // spaces between the dashes. The boat crew row of the collection test expects exactly this
    // form.
    EXPECT_EQ(BoatCrewQualification("Alkalmas", "", "Nem alkalmas"), "Alkalmas -  - Nem alkalmas");
    EXPECT_EQ(BoatCrewQualification("", "", ""), " -  - ");

    // The flags are passed in the order of the fields, and each true flag replaces the text of
    // those before it. With the first two set the result is the second text, "Ideiglenesen nem
    // foglalkoztatható". With none set the text is empty.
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
    // The text is streamed into the failure message because all cases share this one assertion,
    // and its line number alone would not tell which case broke.
    for (const Case &c : cases)
        EXPECT_EQ(EmployabilityQualification(c.f, c.i, c.n, c.e), c.text) << c.text.toStdString();

    // A null date means no validity and becomes "-", the sign that the examination list prints in
    // its last column.
    EXPECT_EQ(ValidityText(QDate()), "-");
    EXPECT_EQ(ValidityText(QDate(2027, 1, 31)), "2027. 01. 31.");
}

TEST(RegisterPrintTexts, YearlyListChoicesAndTheRecordSheetItems)
{
    // The years run downwards from the given one to 2005, both ends included: 2026 - 2005 + 1 = 22
    // entries.
    EXPECT_EQ(ExaminationCountYears(2026).first(), "2026");
    EXPECT_EQ(ExaminationCountYears(2026).last(), "2005");
    EXPECT_EQ(ExaminationCountYears(2026).size(), 22);
    // The leading "-" stands for no filter by kind and is counted in the 25. The yearly list tests
    // pick it as index 0, so it has to stay first.
    EXPECT_EQ(ExaminationCountKinds().first(), "-");
    EXPECT_EQ(ExaminationCountKinds().size(), 25);
    EXPECT_EQ(MonthName(1), "január");
    EXPECT_EQ(MonthName(12), "december");
    // A month past December gives an empty text instead of reading beyond the twelve names.
    EXPECT_EQ(MonthName(13), "");

    // Blanks around the number are accepted, but the rest has to be a whole number. Anything else
    // gives nullopt and not 0, so that the panel can tell a bad year from a year without rows.
    EXPECT_EQ(ParseCountYear(" 2024 "), 2024);
    EXPECT_EQ(ParseCountYear("2024.5"), std::nullopt);
    EXPECT_EQ(ParseCountYear("húsz"), std::nullopt);
    EXPECT_EQ(ParseCountYear(""), std::nullopt);

    // The item's text carries the key of the examination, and the key is read back from the number
    // in front of the first point. Changing the item's format therefore means changing both
    // functions together.
    const QString item = ExaminationChoiceItem(417, QDate(2025, 3, 4), "Időszakos munkaköri");
    EXPECT_EQ(item, "417. - 2025. 03. 04. - Időszakos munkaköri");
    EXPECT_EQ(ExaminationChoiceKey(item), 417);
    // Two ways to fail: here there is a point but no number before it, in the next check there is
    // no point at all. Both give nullopt.
    EXPECT_EQ(ExaminationChoiceKey("x. - 2025"), std::nullopt);
    EXPECT_EQ(ExaminationChoiceKey("nincs pont"), std::nullopt);
}

namespace {

// Two employees on the same site and one baseline examination on which the rows of the source
// tables hang. The second employee exists so that a collection which ignores the employee would
// show up.
class CollectExaminationsTest : public test::EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        employee = addEmployee("Aladár", partner, site);
        other = addEmployee("Béla", partner, site);
        // RETURNING hands back the key the database gave to the examination, which addRow then
        // writes into the akod column of its rows.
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
        // Column names begin with the table's name, so %1 fills several places. The first arg call
        // fills %1 and %2, the single ones %3 to %6, and the last %7 and %8 together. The extra
        // columns and values follow without a separator, so callers start them with a comma. An
        // empty date becomes an unquoted null, and a dkod of 0 means the fixture's own employee.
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
        // The member table is filled again on each call, not a fresh one, so that rows left over
        // from an earlier run would be seen.
        CollectExaminations(DM().ZConnection, employee, table);
        QStringList rows;
        table.forEachRow([&] {
            // A missing validity is written as "null", while a missing examination date gives an
            // empty text, since an invalid date formats to nothing. An undated vaccination thus
            // reads "2||Védőoltás felvétele|-|null".
            const QDate valid = table.fieldByName("datum_ervenyes").asDate();
            rows << QStringList{table.fieldByName("kod").asString(),
                                table.fieldByName("datum_kelt").asDate().toString(Qt::ISODate),
                                table.fieldByName("fajta").asString(), table.fieldByName("minosites").asString(),
                                valid.isValid() ? valid.toString(Qt::ISODate) : "null"}
                        .join('|');
        });
        return rows;
    }
    // Keys given by the database in SetUp; 0 is also the value with which addRow is told to use
    // the default employee.
    int employee = 0, other = 0, baseline = 0;
    db::MemTable table;
};

} // namespace

// The order is by source first and by date only within a source. That is why row 2 of 2024-02-01
// stands before row 3 of 2025-03-01. The running number goes on across the sources.
TEST_F(CollectExaminationsTest, EverySourceInOrderNewestFirstWithARunningNumber)
{
    // Inserted with the older date first, so the expected order cannot come from the order of
    // insertion. This source brings its kind in the fajta column, while the other sources get a
    // fixed name.
    addRow("dolgozo_orvalk", "2024-02-01", ", fajta, alkalmas, datum_ervenyes",
           ", 'Időszakos munkaköri', 'Alkalmas', '2025-02-01'");
    addRow("dolgozo_orvalk", "2025-02-01", ", fajta, alkalmas", ", 'Előzetes munkaköri', 'Ideiglenesen alkalmatlan'");
    addRow("dolgozo_gepalk", "2025-03-01", ", alkalmas, datum_ervenyes", ", 'Alkalmas', '2030-03-01'");
    addRow("dolgozo_lofalk", "2025-04-01", ", alkalmas, datum_ervenyes", ", 'Nem alkalmas', '2026-04-01'");
    addRow("dolgozo_hajos", "2025-05-01", ", alkalmas_fedelzet, alkalmas_seged, datum_ervenyes",
           ", 'Alkalmas', 'Nem alkalmas', '2027-05-01'");
    // Both flags are set on purpose: the later one decides, so row 7 holds the text about suitable
    // working conditions, not the plain "Foglalkoztatható". The pair is also older than the next
    // row, and yet inserted first.
    addRow("dolgozo_foglalkoz", "2025-06-01", ", foglalkozhat, egfoglalkozhat, datum_ervenyes",
           ", true, true, '2026-06-01'");
    addRow("dolgozo_foglalkoz", "2025-07-01", ", idegfoglkozhat", ", true");
    addRow("dolgozo_oltas", "2025-08-01");
    addRow("dolgozo_orvalk", "2025-09-09", ", fajta, alkalmas", ", 'Záróvizsgálat', 'Alkalmas'", other);   // not his

    // The baseline examination of SetUp is not among the expected rows, since only the rows
    // hanging on it are collected. A vaccination has neither a qualification nor a validity, hence
    // "-" and null.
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
    addRow("dolgozo_oltas", "");   // no date: after the dated ones, newest first
    // Some databases, PostgreSQL among them, put nulls first in a descending sort, so the place of
    // the undated row has to be checked and not taken for granted.
    const QStringList once = collected();
    EXPECT_EQ(once, (QStringList{"1|2025-08-01|Védőoltás felvétele|-|null", "2||Védőoltás felvétele|-|null"}));
    EXPECT_EQ(collected(), once);   // emptied before it is filled again

    // With no source rows left, the collection gives an empty table, and the rows of the two runs
    // before must be gone as well.
    database.exec("DELETE FROM dolgozo_oltas");
    EXPECT_TRUE(collected().isEmpty());
}

namespace {

// The register with its print panel; `printed` starts a printout of the panel
// and gives the preview's page texts (empty when no preview opened).
class RegisterPrintsTest : public test::EmployeeFixture {
protected:
    // The three employees cover the cases the printouts differ on: Aladár works and has an
    // address, Béla has left, Cecil works but has no address. Names are looked for in the printed
    // text, so no name may be part of another text on the page.
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        aladar = addEmployee("Aladár", partner, site, ", allampolgar, isz, telepules, cim, datum_belepdat, statusz",
                             ", '5', '9021', 'Győr', 'Fő u. 1.', '2020-02-03', 'Munkában'");
        bela = addEmployee("Béla", partner, site, ", statusz", ", 'Kilépett'");
        cecil = addEmployee("Cecil", partner, site, ", statusz", ", 'Munkában'");
        // Aladár holds two jobs, so a list by job names him twice. Code 7111 is held by all three,
        // which shows whether Béla, who has left, is filtered out. Each placeholder may stand
        // several times, as arg replaces every occurrence of its number.
        database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES"
                                     " (%1, '7111', 'Kőműves'), (%1, '2211', 'Üzemorvos'), (%2, '7111', 'Segéd'),"
                                     " (%3, '7111', 'Kilépett kőműves')")
                          .arg(aladar)
                          .arg(cecil)
                          .arg(bela));
    }
    // The prints are reached through the register's window, so the window is opened before the
    // reference is taken.
    RegisterPrints &panel()
    {
        open();
        return *window->prints;
    }
    QString printed(QRadioButton *choice)
    {
        QString texts;
        // The preview is a modal dialog, so its texts have to be read while it is running. The
        // handler is queued before the printout starts. When the printout ends in a message
        // instead, no preview assigns the texts and the result stays empty.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                texts = preview->document().pageTexts().join("\n---\n");
            return int(QDialog::Rejected);
        });
        choice->setChecked(true);
        window->prints->PanelPrinterCenter->StartPrint();
        // The handler refers to the local texts, which end with this method, so none may remain
        // queued for a later dialog.
        dialogs.modalHandlers.clear();
        return texts;
    }
    // Aladár's record sheet as the print choice's "Tovább" prepares it; the
    // sheet asks for its choice first, printing nothing.
    report::Document recordSheetOfAladar()
    {
        RegisterPrints &p = panel();
        locate("Aladár");
        // Starting the record sheet only opens the choice panel. The preview comes from the button
        // on that panel, so the handler for it is queued after this call.
        EXPECT_TRUE(printed(p.RadioButtonTorzslap).isEmpty());
        EXPECT_TRUE(p.PanelPrintChoice->isVisible());
        report::Document doc;
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            // The whole document is taken out of the preview, not the joined texts, because the
            // callers look at single pages.
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                doc = preview->document();
            return int(QDialog::Rejected);
        });
        p.PanelPrintChoice->ButtonTovabb->click();
        return doc;
    }
    QStringList messages()
    {
        // Reading also empties the record of dialogs, including those of other kinds. Each call
        // therefore gives just what was shown since the last one, and an exact comparison also
        // proves that no second message came.
        QStringList texts;
        for (const auto &s : dialogs.shown)
            if (s.kind == "message" || s.kind == "warning")
                texts << s.text;
        dialogs.shown.clear();
        return texts;
    }
    int aladar = 0, bela = 0, cecil = 0;
};

} // namespace

TEST_F(RegisterPrintsTest, F5OpensThePanelWithTheSitesCodesAndTheModesCaptions)
{
    RegisterPrints &p = panel();
    QTest::keyClick(window->DBGrid, Qt::Key_F5);
    EXPECT_TRUE(p.PanelPrinterCenter->isVisible());
    // Each code is offered once and in ascending order, although 7111 is held by both Aladár and
    // Cecil.
    QStringList codes;
    for (int i = 0; i < p.ComboBoxFeor->count(); ++i)
        codes << p.ComboBoxFeor->itemText(i);
    EXPECT_EQ(codes, (QStringList{"2211", "7111"}));   // the exited employee's jobs are not offered
    EXPECT_EQ(p.countYearCombo->itemText(0), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(p.countKindCombo->itemText(0), "-");
    // isVisibleTo asks whether the button itself is hidden within the panel, so the answer does
    // not depend on the panel being on the screen.
    EXPECT_TRUE(p.RadioButtonOklevel->isVisibleTo(p.PanelPrinterCenter));
    // Picking an order picks its printout.
    p.RadioButtonFeorSzerint->click();
    // Both buttons are checked at once, so the order and the printout have to be in separate
    // exclusive groups. In a common group, checking one would uncheck the other.
    EXPECT_TRUE(p.RadioButtonRendezes->isChecked());
    EXPECT_TRUE(p.RadioButtonFeorSzerint->isChecked());
    p.PanelPrinterCenter->hide();

    // The panel was hidden above so that the print button opens it anew in patient mode, and the
    // captions read below are those of that opening.
    programState().PaciensMod = true;
    window->SpeedButtonPrint->click();
    EXPECT_EQ(p.RadioButtonAdatok->text(), "Páciens adatainak nyomtatása");
    EXPECT_EQ(p.RadioButtonFeor->text(), "Páciensek FEOR szám szerint nyomtatása ");
    // The two first aid course printouts, certificate and list, are not offered in patient mode.
    EXPECT_FALSE(p.RadioButtonOklevel->isVisibleTo(p.PanelPrinterCenter));
    EXPECT_FALSE(p.RadioButtonTanfolyam->isVisibleTo(p.PanelPrinterCenter));
}

TEST_F(RegisterPrintsTest, DataSheetsOfOneOrEveryEmployeeAndInPatientMode)
{
    RegisterPrints &p = panel();
    locate("Aladár");
    const QString one = printed(p.RadioButtonAdatok);
    // The literals are UTF-8 bytes, so they are converted explicitly before the search, and
    // streamed on failure to name the missing one.
    for (const char *text : {"Dolgozói adatok", "Partner:", "Kalap Kft.", "Dolgozó neve:", "Aladár",
                             "Lakcíme:", "9021, Győr, Fő u. 1.", "Belépés időpontja:", "2020. 02. 03.",
                             "Egyéb (pl.: kettős állampolgárság)", "EU-s azonosító:"})
        EXPECT_TRUE(one.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(one.contains("Béla"));
    EXPECT_EQ(printed(p.RadioButtonAdatok), one);   // prepared twice alike

    locate("Cecil");   // no postcode: no address line
    EXPECT_FALSE(printed(p.RadioButtonAdatok).contains("Lakcíme:"));

    // With the box ticked one sheet is made for each employee, and the title counts the sheets.
    // First all three are printed, Béla included; after the user's dolgozo_kilepett is set, he is
    // left out and two remain.
    p.CheckBoxMind->setChecked(true);
    EXPECT_EQ(printed(p.RadioButtonAdatok).count("Dolgozói adatok"), 3);
    database.exec("UPDATE zenka_user SET dolgozo_kilepett = true");
    // The user's record was already read, so its query is closed to have the changed setting
    // fetched from the database at the next use.
    dm->ZQueryUser.close();
    const QString all = printed(p.RadioButtonAdatok);
    EXPECT_EQ(all.count("Dolgozói adatok"), 2);
    EXPECT_FALSE(all.contains("Béla"));
    window->close();   // the register keeps no print list open while hidden
    EXPECT_FALSE(p.lists().ZQueryDolgozo_List0.active());
    // The window was closed just before, so it is opened again for the patient mode part. The
    // reference p is used on both sides of this, so the prints object has to outlive closing the
    // register.
    open();

    // Back to a single sheet, so that the text searched below belongs to Aladár alone.
    p.CheckBoxMind->setChecked(false);
    programState().PaciensMod = true;
    locate("Aladár");
    const QString patient = printed(p.RadioButtonAdatok);
    EXPECT_TRUE(patient.contains("Páciens adatok"));
    EXPECT_TRUE(patient.contains("Páciens neve:"));
    // A patient's sheet carries no partner and no date of entry, though Aladár's row has both.
    EXPECT_FALSE(patient.contains("Partner:"));
    EXPECT_FALSE(patient.contains("Belépés időpontja:"));
}

TEST_F(RegisterPrintsTest, ListsHoldTheWorkingEmployeesAndEveryJobByCode)
{
    // Two examinations for one employee: the list may show only the newer, of 2025-05-06, with its
    // kind. The older kind must not appear anywhere in the text.
    database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                 " datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3, '2024-01-01', 'Előzetes munkaköri'),"
                                 " (%1, %2, %3, '2025-05-06', 'Időszakos munkaköri')")
                      .arg(partner)
                      .arg(site)
                      .arg(aladar));
    RegisterPrints &p = panel();
    p.RadioButtonNevSzerint->setChecked(true);
    const QString byName = printed(p.RadioButtonRendezes);
    EXPECT_TRUE(byName.contains("Név szerinti sorbarendezés"));
    EXPECT_TRUE(byName.contains("Időszakos munkaköri"));
    EXPECT_TRUE(byName.contains("2025. 05. 06."));
    EXPECT_FALSE(byName.contains("Előzetes munkaköri"));
    EXPECT_TRUE(byName.contains("Üzemorvos"));
    EXPECT_FALSE(byName.contains("Béla"));

    // The same printout is started again with only the order changed. By code, the unit of the
    // list is the job and no longer the employee.
    p.RadioButtonFeorSzerint->setChecked(true);
    const QString byFeor = printed(p.RadioButtonRendezes);
    EXPECT_EQ(byFeor.count("Aladár"), 2);   // once per job
    EXPECT_EQ(byFeor.count("Cecil"), 1);
    EXPECT_FALSE(byFeor.contains("Kilépett kőműves"));
    EXPECT_LT(byFeor.indexOf("Üzemorvos"), byFeor.indexOf("Kőműves"));   // 2211 before 7111

    // The holders of one code; no code chosen gives the box.
    QTest::keyClick(window->DBGrid, Qt::Key_F5);
    // Aladár also holds 2211, but the list of one code names him once, for the job that matches.
    p.ComboBoxFeor->setCurrentText("7111");
    const QString holders = printed(p.RadioButtonFeor);
    EXPECT_TRUE(holders.contains("Aladár"));
    EXPECT_TRUE(holders.contains("Cecil"));
    EXPECT_FALSE(holders.contains("Béla"));
    EXPECT_EQ(holders.count("Aladár"), 1);
    // Index -1 leaves the box without a choice, which ends in the message and opens no preview.
    p.ComboBoxFeor->setCurrentIndex(-1);
    EXPECT_TRUE(printed(p.RadioButtonFeor).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Nincsen FEOR szám kiválasztva"});

    // Now nobody has a working status, so the list is empty and the user gets the message instead
    // of a blank page. The order by code is still picked from above.
    database.exec("UPDATE dolgozo SET statusz = 'Kilépett'");
    EXPECT_TRUE(printed(p.RadioButtonRendezes).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Nincsen a keresési feltételnek megfelelő dolgozó!\n"
                                      "Gyakori hiba, hogy nincsen beállítva a dolgozó STÁTUSZA!"});
}

TEST_F(RegisterPrintsTest, FirstAidCertificateOnTheNewestRowAndTheList)
{
    RegisterPrints &p = panel();
    locate("Aladár");
    EXPECT_TRUE(printed(p.RadioButtonOklevel).isEmpty());
    // ASSERT and not EXPECT, as the next line indexes the first element. The dialog is read
    // directly here because messages() would drop its title.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "A dolgozó még nem végezte el a tanfolyamot!");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak!");
    dialogs.shown.clear();
    EXPECT_TRUE(printed(p.RadioButtonTanfolyam).isEmpty());   // nobody has a dated course
    EXPECT_EQ(messages().size(), 1);

    // The undated course is inserted last and has 12 hours, the dated one 8. Choosing by
    // insertion, or by a sort that puts nulls first, would print 12 on the certificate.
    database.exec(QStringLiteral("INSERT INTO dolgozo_tanfolyam (dolgozo_tanfolyam_pkod, dolgozo_tanfolyam_tkod,"
                                 " dolgozo_tanfolyam_dkod, kelthely, datum_kelt, ido) VALUES"
                                 " (%1, %2, %3, 'Győr', '2024-04-05', '8'), (%1, %2, %3, 'Pápa', null, '12')")
                      .arg(partner)
                      .arg(site)
                      .arg(aladar));
    const QString certificate = printed(p.RadioButtonOklevel);
    EXPECT_TRUE(certificate.contains("OKLEVÉL"));
    EXPECT_TRUE(certificate.contains("8 órás")) << "the newest dated course, not the undated one";
    EXPECT_TRUE(certificate.contains("Győr, "));

    const QString list = printed(p.RadioButtonTanfolyam);
    EXPECT_TRUE(list.contains("Elsősegély tanfolyamot végzettek listája"));
    EXPECT_EQ(list.count("Tanfolyam elvégzésének dátuma:"), 1) << "once, then the two dates";
    EXPECT_TRUE(list.contains("2024. 04. 05."));
    EXPECT_TRUE(list.contains("Cecil"));   // working, without course rows: his name alone
    EXPECT_FALSE(list.contains("Béla"));
}

TEST_F(RegisterPrintsTest, TheEmployeesExaminationList)
{
    RegisterPrints &p = panel();
    locate("Aladár");
    EXPECT_TRUE(printed(p.RadioButtonVizsgalatok).isEmpty());
    EXPECT_EQ(messages(), QStringList{"A dolgozóhoz nem tartozik vizsgálat!"});

    // This baseline examination is only the parent of the vaccination below. It is the vaccination
    // that makes the list non-empty.
    const int alap = scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod,"
                                           " dolgozo_alap_dkod, datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3, '2025-01-10',"
                                           " 'Védőoltások') RETURNING dolgozo_alap_kod")
                         .arg(partner)
                         .arg(site)
                         .arg(aladar))
                         .toInt();
    // Two statements in one call: the vaccination, then the user's name and identifier, which the
    // list prints for the doctor.
    database.exec(QStringLiteral("INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod,"
                                 " dolgozo_oltas_akod, datum_kelt) VALUES (%1, %2, %3, %4, '2025-01-10');"
                                 "UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Olga', alairas_antsz = '123456789'")
                      .arg(partner)
                      .arg(site)
                      .arg(aladar)
                      .arg(alap));
    dm->ZQueryUser.close();
    const QString list = printed(p.RadioButtonVizsgalatok);
    for (const char *text : {"Kilencjegyű azonosító: 123456789", "Elvégzett vizsgálatok listázása", "Aladár",
                             "Egyéb (pl.: kettős állampolgárság)", "Vizsgálat időpontja", "Érvényessége",
                             "Védőoltás felvétele", "Dr. Orvos Olga", "Lekérdezés időpontja:", "P.H."})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text;
    // The cells follow each other line by line: date, kind, qualification, validity. The last two
    // are "-" because a vaccination has neither.
    EXPECT_TRUE(list.contains("2025. 01. 10.\nVédőoltás felvétele\n-\n-")) << list.toStdString();
    EXPECT_EQ(printed(p.RadioButtonVizsgalatok), list);
}

TEST_F(RegisterPrintsTest, YearlyListByMonthEveryStatusAndSiteOfThePartner)
{
    // Dóra belongs to another site of the same partner and must be listed. Elek belongs to another
    // partner and must not.
    const int dora = addEmployee("Dóra", partner, secondSite);
    const int elek = addEmployee("Elek", other, siteOf(other));
    // Every examination is written with the fixture's partner and site, even Elek's. He is still
    // expected to be missing, so what counts is the partner of the employee's own row, not the one
    // stored with the examination.
    auto baseline = [&](int dkod, const char *date, const char *kind) {
        database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3, '%4', '%5')")
                          .arg(partner)
                          .arg(site)
                          .arg(dkod)
                          .arg(QString::fromUtf8(date), QString::fromUtf8(kind)));
    };
    // Inserted out of order on purpose. Within March the names decide and not the days: Béla of
    // the 20th comes before Dóra of the 15th.
    baseline(bela, "2024-03-20", "Záróvizsgálat");
    baseline(aladar, "2024-03-02", "Időszakos munkaköri");
    baseline(dora, "2024-03-15", "Időszakos munkaköri");
    baseline(aladar, "2024-01-09", "Előzetes munkaköri");
    baseline(aladar, "2023-03-09", "Időszakos munkaköri");   // another year
    baseline(elek, "2024-03-09", "Időszakos munkaköri");     // another partner
    database.exec(QStringLiteral("UPDATE dolgozo SET datum_szuletes = '1980-05-06' WHERE dolgozo_kod = %1").arg(aladar));

    db::MemTable rows;
    // All runs fill the same table, so a second run also shows that the rows of the one before are
    // removed.
    auto collected = [&](int year, const QString &kind) {
        QStringList out;
        CollectExaminationCounts(DM().ZConnection, partner, year, kind, rows);
        rows.forEachRow([&] {
            out << rows.fieldByName("honap").asString() + "|" + rows.fieldByName("nev").asString() + "|" +
                       rows.fieldByName("FAJTA").asString();
        });
        return out;
    };
    open();
    const QStringList all = collected(2024, "-");
    // The month's name stands only in its first row, and the rows after it leave it empty. In the
    // filtered run below, it stands on the first row that is left.
    EXPECT_EQ(all, (QStringList{"január|Aladár|Előzetes munkaköri", "március|Aladár|Időszakos munkaköri",
                                "|Béla|Záróvizsgálat", "|Dóra|Időszakos munkaköri"}));
    // The birth date as the employee's row holds it; none where it is missing.
    QStringList births;
    rows.forEachRow([&] {
        // Null is tested before the date is read, so a missing birth date shows as "-" and cannot
        // be mistaken for a wrongly read one.
        const db::Field &born = rows.fieldByName("datum_szuletes");
        births << (born.isNull() ? QStringLiteral("-") : born.asDate().toString(Qt::ISODate));
    });
    EXPECT_EQ(births, (QStringList{"1980-05-06", "1980-05-06", "-", "-"}));
    EXPECT_EQ(collected(2024, "-"), all);
    EXPECT_EQ(collected(2024, "Időszakos munkaköri"),
              (QStringList{"március|Aladár|Időszakos munkaköri", "|Dóra|Időszakos munkaköri"}));
    EXPECT_TRUE(collected(2024, "Kiemelt higiénés").isEmpty());

    // Through the panel: no rows, a bad year, then the list.
    RegisterPrints &p = panel();
    QTest::keyClick(window->DBGrid, Qt::Key_F5);
    p.countKindCombo->setCurrentText("Kiemelt higiénés");
    p.countYearCombo->setCurrentText("2024");
    EXPECT_TRUE(printed(p.RadioButtonSzamok).isEmpty());
    EXPECT_EQ(messages(), QStringList{"Nincs a lekérdezési feltételnek megfelelő eredmény!"});
    // A year that is typed and not in the list reaches the box only because it is editable;
    // otherwise setCurrentText would leave the choice as it was. The message differs from the one
    // for no rows.
    p.countYearCombo->setCurrentText("20x4");
    EXPECT_TRUE(printed(p.RadioButtonSzamok).isEmpty());
    EXPECT_EQ(messages(), QStringList{BadCountYearMessage()});
    // Index 0 is "-", which lifts the filter by kind set above.
    p.countKindCombo->setCurrentIndex(0);
    p.countYearCombo->setCurrentText("2024");
    const QString list = printed(p.RadioButtonSzamok);
    EXPECT_EQ(p.counts().MemoryTableVizsgalatok2.recordCount(), 4);
    // Three rows fall in March but its name is printed once. Each of the four rows has its own
    // name label, and Aladár's birth date appears for both of his examinations.
    EXPECT_EQ(list.count("március"), 1);
    EXPECT_EQ(list.count("Dolgozó neve:"), 4);
    EXPECT_EQ(list.count("1980. 05. 06."), 2);
    EXPECT_TRUE(list.contains("2024. évre"));
}

// Long towns of birth in the yearly list: each name stands whole on its
// line, a place of several words wrapping between them.
TEST_F(RegisterPrintsTest, YearlyListKeepsEachTownOfBirthWholeOnItsLine)
{
    // The first two are single long words that must not be broken. The third has a blank after its
    // comma, the one place where it may wrap.
    const QStringList places = {QStringLiteral("Hódmezővásárhely"), QStringLiteral("Jászfelsőszentgyörgy"),
                                QStringLiteral("Hódmezővásárhely, Kishomok")};
    for (int i = 0; i < int(places.size()); ++i) {
        // The fixture's Aladár takes the first place and new employees take the others, so each
        // place has a row of its own.
        const int dkod = i == 0 ? aladar : addEmployee(QStringLiteral("Dolgozó %1").arg(i), partner, site);
        database.exec(QStringLiteral("UPDATE dolgozo SET szuletes_hely = '%1', anyn = 'Kovácsné Szabó-Nagyváradi Erzsébet'"
                                     " WHERE dolgozo_kod = %2").arg(places[i]).arg(dkod));
        // The 0 before %4 is part of the text, so the dates come out as 2024-03-01 to 2024-03-03.
        // This holds for fewer than ten places.
        database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3, '2024-03-0%4', 'Időszakos munkaköri')")
                          .arg(partner)
                          .arg(site)
                          .arg(dkod)
                          .arg(i + 1));
    }
    RegisterPrints &p = panel();
    p.countKindCombo->setCurrentIndex(0);
    p.countYearCombo->setCurrentText("2024");
    const QStringList lines = printed(p.RadioButtonSzamok).split('\n');
    // contains on a list compares whole lines, so a name broken in two or sharing its line with
    // other text fails. The third place is looked for as two lines, "Hódmezővásárhely," and
    // "Kishomok".
    for (const QString &town : {places[0], places[1], QStringLiteral("Hódmezővásárhely,"), QStringLiteral("Kishomok")})
        EXPECT_TRUE(lines.contains(town)) << town.toStdString() << "\n" << lines.join('|').toStdString();
}

TEST_F(RegisterPrintsTest, RecordSheetForTheTickedExaminationsNewestFirst)
{
    RegisterPrints &p = panel();
    locate("Aladár");
    // Without an examination there is nothing to choose from, so the message comes and the choice
    // panel stays closed.
    EXPECT_TRUE(printed(p.RadioButtonTorzslap).isEmpty());
    EXPECT_EQ(messages(), QStringList{"A dolgozóhoz nem tartozik vizsgálat!"});
    EXPECT_FALSE(p.PanelPrintChoice->isVisible());

    // The text in bor differs for each examination and serves as a mark: finding it in the sheet
    // tells which examinations were printed and in what order.
    auto baseline = [&](const char *date, const char *kind, const char *skin) {
        return scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, vizsgalatfajta, bor) VALUES (%1, %2, %3, '%4', '%5', '%6')"
                                     " RETURNING dolgozo_alap_kod")
                          .arg(partner)
                          .arg(site)
                          .arg(aladar)
                          .arg(QString::fromUtf8(date), QString::fromUtf8(kind), QString::fromUtf8(skin)))
            .toInt();
    };
    const int older = baseline("2023-02-01", "Előzetes munkaköri", "ép bőr 2023");
    const int newer = baseline("2025-02-01", "Időszakos munkaköri", "ép bőr 2025");
    // Baseline examinations alone, without an opinion or a vaccination, are enough.
    window->ZQueryDolgozo.refresh();
    // After the refresh the register is set on Aladár again, since the printout works on the
    // current employee.
    locate("Aladár");
    EXPECT_TRUE(printed(p.RadioButtonTorzslap).isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_TRUE(p.PanelPrintChoice->isVisible());
    // Cancelling closes the choice, so the next start has to build it anew with the rows added
    // below.
    p.PanelPrintChoice->ButtonMegsem->click();
    // A vaccination record with no kind ticked prints nothing.
    database.exec(QStringLiteral("INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod,"
                                 " dolgozo_oltas_akod, datum_kelt) VALUES (%1, %2, %3, %4, '2024-06-06')")
                      .arg(partner)
                      .arg(site)
                      .arg(aladar)
                      .arg(older));
    // One row for each part that is checked below. The true hiv value is there to show that the
    // sheet leaves the virus lines out even when they are set.
    database.exec(QStringLiteral("INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod,"
                                 " dolgozo_orvalk_akod, datum_kelt, fajta, alkalmas) VALUES (%1, %2, %3, %4, '2025-02-01',"
                                 " 'Időszakos munkaköri', 'Alkalmas');"
                                 "INSERT INTO dolgozo_allergia (dolgozo_allergia_pkod, dolgozo_allergia_tkod,"
                                 " dolgozo_allergia_dkod, datum_kelt, nev) VALUES (%1, %2, %3, '2024-01-01', 'Pollen');"
                                 "INSERT INTO dolgozo_csalad (dolgozo_csalad_pkod, dolgozo_csalad_tkod, dolgozo_csalad_dkod,"
                                 " datum_kelt, hiv) VALUES (%1, %2, %3, '2024-01-01', true);"
                                 "UPDATE dolgozo SET vezengszam = 'VE123', katonaiszolgalat = 'Nem', eu_kartya = 'EU9'"
                                 " WHERE dolgozo_kod = %3")
                      .arg(partner)
                      .arg(site)
                      .arg(aladar)
                      .arg(newer));
    window->ZQueryDolgozo.refresh();
    locate("Aladár");

    // The choice: newest first, the newest ticked.
    EXPECT_TRUE(printed(p.RadioButtonTorzslap).isEmpty());
    ASSERT_TRUE(p.PanelPrintChoice->isVisible());
    QListWidget *list = p.PanelPrintChoice->sectionList;
    // ASSERT, because item() gives a null pointer for a row that does not exist and the next lines
    // use it unchecked.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QString::number(newer) + ". - 2025. 02. 01. - Időszakos munkaköri");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

    // Unlike printed(), this starts from the choice panel's button, so the ticks set by the test
    // are kept and used.
    auto sheet = [&] {
        QString texts;
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                texts = preview->document().pageTexts().join("\n---\n");
            return int(QDialog::Rejected);
        });
        p.PanelPrintChoice->ButtonTovabb->click();
        dialogs.modalHandlers.clear();
        return texts;
    };
    list->item(1)->setCheckState(Qt::Checked);
    const QString both = sheet();
    EXPECT_FALSE(p.PanelPrintChoice->isVisible());
    for (const char *text : {"A munkavállaló egészségügyi törzslapja", "Vez. eng. szám.:", "VE123",
                             "Katonai szolgálat:", "EU-s azonosító:", "EU9", "Anamnézis", "Elvégzett vizsgálatok",
                             "Belszervi státus(ok)", "Ismert allergiák", "Pollen", "Kapott oltások",
                             "Kockázati tényezők", "P.H."})
        EXPECT_TRUE(both.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(both.contains("Felírt és szedett(állandó) gyógyszerek"));   // no medicines: left out
    EXPECT_FALSE(both.contains("Műtétek, betegségek"));
    EXPECT_FALSE(both.contains("Vakcina neve")) << "the vaccination without a ticked kind";
    // The anamnesis without the declaration's explanatory lines and virus crosses.
    EXPECT_FALSE(both.contains("(szülők, testvérek)"));
    EXPECT_FALSE(both.contains("HIV fertőzött"));
    EXPECT_TRUE(both.contains("3. Egyéb:"));
    // The risk groups in the sheet's order: the strain before the dusts.
    const qsizetype risks = both.indexOf("Kockázati tényezők");
    EXPECT_LT(both.indexOf("Munkahelyi kóroki tényezők", risks), both.indexOf("Az igénybevétel nem optimális", risks));
    EXPECT_LT(both.indexOf("Az igénybevétel nem optimális", risks), both.indexOf("Porok előfordulása", risks));
    EXPECT_LT(both.indexOf("Porok előfordulása", risks), both.indexOf("Kémiai kóroki tényezők", risks));
    EXPECT_EQ(both.count("Elvégzett vizsgálat:"), 4);   // two status and two risk blocks
    EXPECT_LT(both.indexOf("ép bőr 2025"), both.indexOf("ép bőr 2023"));
    // The panel is already hidden here, but click() also works on a hidden button that is enabled.
    // The ticks are kept too, so the same choice has to give the same sheet.
    EXPECT_EQ(sheet(), both);

    // Only the older ticked; then nothing ticked.
    list->item(0)->setCheckState(Qt::Unchecked);
    const QString one = sheet();
    EXPECT_TRUE(one.contains("ép bőr 2023"));
    EXPECT_FALSE(one.contains("ép bőr 2025"));
    list->item(1)->setCheckState(Qt::Unchecked);
    // With no tick left no preview opens, and the user is told to choose at least one.
    EXPECT_TRUE(sheet().isEmpty());
    EXPECT_EQ(messages(), QStringList{"Legalább egy vizsgálatot ki kell választani!"});
    // The keys are written in the given order, between braces and with a comma but no blank: keys
    // 4 and 7 give "{4,7}".
    EXPECT_EQ(RecordSheet::KeyArray({older, newer}), QStringLiteral("{%1,%2}").arg(older).arg(newer));
}

// The doctor signs the record sheet below its last part, on that part's
// page while it has room, not on a sheet of its own.
TEST_F(RegisterPrintsTest, RecordSheetSignatureFollowsTheLastPartOnItsPage)
{
    // m_zaj is set so that the risk part, the last one of the sheet, has something to print.
    scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                          " datum_kelt, vizsgalatfajta, m_zaj) VALUES (%1, %2, %3, '2025-02-01', 'Időszakos munkaköri', true)"
                          " RETURNING dolgozo_alap_kod")
               .arg(partner)
               .arg(site)
               .arg(aladar));
    const report::Document doc = recordSheetOfAladar();
    // On a sheet of one page the signature would share it with the risk part whatever the layout,
    // so more than one page is required first.
    ASSERT_GT(doc.pageCount(), 1);
    const QStringList last = doc.pageLines(doc.pageCount() - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("aláírása, hiteles bélyegző"))) << last.join('|').toStdString();
    // The pages count from 0, so the last is pageCount() - 1. Finding the heading of the risk part
    // next to the signature there shows that the signature did not get a page of its own.
    EXPECT_TRUE(last.contains(QStringLiteral("Kockázati tényezők"))) << "signed on the risk factors' page: "
                                                                      << last.join('|').toStdString();
}

TEST_F(RegisterPrintsTest, RecordSheetHoldsEveryLineOfLongTexts)
{
    const int exam = scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                           " datum_kelt, vizsgalatfajta) VALUES (%1, %2, %3, '2025-02-01', 'Időszakos munkaköri')"
                                           " RETURNING dolgozo_alap_kod")
                                .arg(partner)
                                .arg(site)
                                .arg(aladar))
                         .toInt();
    // The returned entries are gathered from every table. As the filter below shows, they are told
    // apart by the table's name and a point at their start.
    QStringList memos = test::fillLongTexts(database, "dolgozo_alap");
    for (const char *table : {"dolgozo_csalad", "dolgozo_gyogyszer", "dolgozo_mutet", "dolgozo_allergia", "dolgozo_oltas"}) {
        const QString t = QString::fromLatin1(table);
        // Only the vaccination row is tied to the examination here, so only it gets the akod
        // column and a value for it. For the other tables both additions are empty.
        const QString link = t == QLatin1String("dolgozo_oltas") ? QStringLiteral(", %1_akod").arg(t) : QString();
        // The first call fills %1 and %2 together, the rest follow in number order. For
        // dolgozo_oltas and key 12 the end reads "datum_kelt, dolgozo_oltas_akod) VALUES (...,
        // '2024-01-01', 12)".
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, datum_kelt%2) VALUES (%3, %4, %5, '2024-01-01'%6)")
                          .arg(t, link)
                          .arg(partner)
                          .arg(site)
                          .arg(aladar)
                          .arg(link.isEmpty() ? QString() : QStringLiteral(", %1").arg(exam)));
        memos << test::fillLongTexts(database, t);
    }
    const report::Document doc = recordSheetOfAladar();
    ASSERT_GT(doc.pageCount(), 0);
    // The remarks of the family history, operations and allergies are printed; of the rest, what the sheet holds.
    const QStringList remarks = memos.filter(QRegularExpression(QStringLiteral("^dolgozo_(csalad|mutet|allergia)\\.")));
    // An empty filter result, for instance after a table is renamed, would leave no remark to look
    // for, so it has to fail here.
    ASSERT_FALSE(remarks.isEmpty());
    // The remarks are the texts that must be found; the full list goes along for the texts that
    // the sheet may or may not hold.
    test::expectLongTextsWhole(doc, remarks, memos);
}
