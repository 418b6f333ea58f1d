// The statistics window on the schema the program creates, driven as a
// user would: the first run on an empty list, the year choice and Esc, the
// staff cells' pop-up and hand entry, each user's own reports, the
// employer chooser, a failed run, and the four printed pages.
#include "journals/statistics/TFormNaplo_Statisztika.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBLookupComboBox.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/journals/StatisticsPractice.h"
#include "tests/support/TypeText.h"

#include "core/TextRoutines.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Taken once at start, so the contracts, the examinations and the expected periods of the tests
// agree on one year.
const int kYear = QDate::currentDate().year();

// Puts two users, an owner and a small practice in the database before each test. The window is
// not built here: show() makes it on first use, so a test can first save the reports the window
// should find.
class StatisticsWindowTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        AppSettings().CurrentUser = QStringLiteral("admin");
        database.exec("insert into zenka_user_group (group_name) values ('Orvosok')");
        // The users are written by a select from the group table because they need the group's
        // generated key. This one belongs to partner 10 and its site 101, which the practice below
        // creates.
        database.exec("insert into zenka_user (user_kod, user_gkod, felhasznalo, jelszo, nev, group_name, superuser, "
                      "partner_kod, telephely_kod) select 1, user_group_kod, 'admin', 'x', 'Admin', 'Orvosok', true, "
                      "10, 101 from zenka_user_group");
        // The second user only serves to own reports that the logged-in admin must not see.
        database.exec("insert into zenka_user (user_kod, user_gkod, felhasznalo, jelszo, nev, group_name, superuser) "
                      "select 2, user_group_kod, 'masik', 'x', 'Másik', 'Orvosok', false from zenka_user_group");
        // The three staff numbers are a whole number, an empty text and a fraction, so the first
        // run meets each case: the first is taken over, the other two leave their cells empty.
        database.exec("insert into tulajdonos (nev, isz, telepules, cim, alk_o_kuzorv, alk_o_etev, alk_o_uszak) "
                      "values ('Üzemorvos Bt.', '6720', 'Szeged', 'Tisza L. krt. 1', '2', '', '1,5')");
        test::StatisticsPractice p(database);
        p.partner(10, "Alfa", QDate(kYear, 1, 1), {}, "1", "6201");
        p.partner(20, "Alfa", QDate(kYear, 1, 1), {}, "1", "0111");   // another partner of the same name
        // One employee at partner 10 and two at partner 20 make every headcount tell which filter
        // was used: 1 for partner 10, 2 for partner 20, 3 without a filter.
        p.employee(101, 10, "Férfi", "Munkában", "A");
        p.employee(201, 20, "Nő", "Munkában", "B");
        p.employee(202, 20, "Nő", "Munkában", "B");
        // Two of the three employees get a baseline with f_konnyu, so an unfiltered run gives 2 in
        // _2_1_f_1 beside a headcount of 3.
        p.baseline(1, 101, QDate(kYear, 1, 2), "x/1", "f_konnyu = true");
        p.baseline(2, 201, QDate(kYear, 1, 2), "x/2", "f_konnyu = true");
        // The patients' collecting partner, there to prove that the employer chooser leaves it
        // out.
        database.exec("insert into partner (partner_kod, nev, isz, telepules, cim) values "
                      "(999999999, 'Páciensek', '-', '-', '-')");
        // The rows above were written past the datasets, so both are closed and opened again to
        // read them.
        dm->ZQueryUser.close();
        dm->ZQueryTulajdonos.close();
        dm->ZQueryUser.open();
        dm->ZQueryTulajdonos.open();
    }
    void TearDown() override
    {
        // The window goes first, while the data module and the database it works on still stand.
        window.reset();
        DataModuleFixture::TearDown();
    }
    TFormNaplo_Statisztika &show()
    {
        // A second call shows the same window again. A test that needs one built on changed data
        // resets the pointer first.
        if (!window)
            window = std::make_unique<TFormNaplo_Statisztika>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // A saved report of a user for a year with one cell set.
    void savedReport(int user, int year, int cell = 0)
    {
        // The year fills three dates: 2020 gives the period 2020-01-01 to 2020-12-31, queried on
        // its last day. The row names a partner but has its filter off, so the name alone must not
        // count as a filter.
        database.exec(QStringLiteral("insert into naplo_statisztika (naplo_statisztika_userkod, datum_lekerdezes, "
                                     "datum_kezdes, datum_befejezes, _2_1_f_1, partner_nev, filter_partner) values "
                                     "(%1, '%2-12-31', '%2-01-01', '%2-12-31', %3, 'Alfa', false)")
                          .arg(user)
                          .arg(year)
                          .arg(cell));
    }
    // Reads the current row of the window's dataset, with unsaved changes, whereas scalar() reads
    // what the database holds. Needs a window.
    QString field(const char *name) { return window->dataset().fieldByName(QLatin1String(name)).asString(); }
    // The page texts of the preview the print opens; empty when none opened.
    QStringList printed()
    {
        QStringList texts;
        bool opened = false;
        // The handler has to be in place before the key is pressed, because the preview is modal
        // and the key press returns only after it has closed.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d)) {
                texts = preview->document().pageTexts();
                opened = true;
            }
            return int(QDialog::Rejected);
        });
        QTest::keyClick(window->DBGrid, Qt::Key_F5);
        // When no dialog came up the handler is still waiting. It refers to this call's local
        // variables, so it must not stay behind for a later dialog.
        if (!opened)
            dialogs.modalHandlers.clear();
        return texts;
    }

    // Null until show() is called.
    std::unique_ptr<TFormNaplo_Statisztika> window;
};

} // namespace

TEST_F(StatisticsWindowTest, ARunOnAnEmptyListMakesAndSavesTheFirstReport)
{
    TFormNaplo_Statisztika &w = show();
    EXPECT_EQ(w.currentPage(), w.Panel1_1);
    // The list must be empty here, since the point is that the run itself adds the row it saves.
    ASSERT_TRUE(w.dataset().isEmpty());
    w.ShowPage("SpeedButton11");
    w.computeButton->click();

    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(scalar("select count(*) from naplo_statisztika where naplo_statisztika_userkod = 1"), "1");
    // The new report covers the whole current year and bears today's date as the day of the query.
    EXPECT_EQ(scalar("select datum_kezdes || ' ' || datum_befejezes || ' ' || datum_lekerdezes from naplo_statisztika"),
              QStringLiteral("%1-01-01 %1-12-31 ").arg(kYear) + QDate::currentDate().toString(Qt::ISODate));
    // The owner's staff numbers; the one that is no whole number stays empty and is named.
    EXPECT_EQ(scalar("select coalesce(_1_1_orvos::text, '-') || coalesce(_1_2_orvos::text, '-') || "
                     "coalesce(_1_3_orvos::text, '-') from naplo_statisztika"),
              "2--");
    // Exactly one message for two unusable numbers: the empty one is passed over in silence, and
    // only '1,5' is named.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("nem egész")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains("„1,5”"));
    // The cells computed, and the run ends on the 1.1 - 1.7 page.
    EXPECT_EQ(scalar("select _2_1_f_1 || ' ' || _1_8_osszdolg || ' ' || _1_9_oabcd from naplo_statisztika"), "2 3 3");
    EXPECT_EQ(w.currentPage(), w.Panel1_1);
    // The label on the page must show the saved value without the window being reopened.
    EXPECT_EQ(w.Cells.value("_2_1_f_1")->text(), "2");
}

TEST_F(StatisticsWindowTest, ChoosingAYearSetsThePeriodInEditingAndEscDiscardsIt)
{
    savedReport(1, 2020);
    TFormNaplo_Statisztika &w = show();
    ASSERT_EQ(w.yearCombo->itemText(0), "2008");
    // The choice runs from 2008 to the year after the current one, so its end moves on with the
    // calendar.
    EXPECT_EQ(w.yearCombo->itemText(w.yearCombo->count() - 1), QString::number(kYear + 1));
    EXPECT_EQ(w.yearCombo->currentText(), "2020");

    // The handler is called directly with the index of 2012, as a choice from the list would do.
    w.ComboBox1Change(w.yearCombo->findText("2012"));
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("datum_kezdes").asDate(), QDate(2012, 1, 1));
    EXPECT_EQ(w.dataset().fieldByName("datum_befejezes").asDate(), QDate(2012, 12, 31));

    // Esc from the settings page cancels and goes back to the list.
    w.yearCombo->setFocus();
    QTest::keyClick(w.yearCombo, Qt::Key_Escape);
    // Esc with a change pending only drops the change; the window itself stays open.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("datum_kezdes").asDate(), QDate(2020, 1, 1));
    // The year box is no field of the row, so it has to be set back from the restored period.
    EXPECT_EQ(w.yearCombo->currentText(), "2020");
}

TEST_F(StatisticsWindowTest, TheStaffCellsPopUpSetsSevenAndBevitelTakesTwelve)
{
    savedReport(1, 2024);
    TFormNaplo_Statisztika &w = show();
    ui::DBInfoLabel *cell = w.Cells.value("_1_3_orvos");
    QEvent enter(QEvent::Enter);
    // The pop-up is shared by the staff cells, so the pointer has to enter a cell first to make it
    // the one that the menu's actions write.
    QApplication::sendEvent(cell, &enter);
    EXPECT_EQ(cell->color(), ui::colorFromBgr(0x0068B0F2));
    QAction *seven = nullptr, *bevitel = nullptr;
    // The actions are looked up by their text, so the test does not depend on their order in the
    // menu.
    for (QAction *a : w.staffNumberMenu->actions()) {
        if (a->text() == "7")
            seven = a;
        if (a->text() == "Bevitel")
            bevitel = a;
    }
    ASSERT_TRUE(seven && bevitel);
    EXPECT_EQ(w.staffNumberMenu->actions().size(), 12);
    seven->trigger();
    EXPECT_TRUE(w.dataset().isEditing());
    // The chosen number stands in the row but is not saved yet; the report stays in editing until
    // F2 below.
    EXPECT_EQ(field("_1_3_orvos"), "7");

    bevitel->trigger();
    ASSERT_TRUE(w.PanelEgyedi->isVisible());
    // The box already holds the 7 just chosen. With it selected, typing replaces it; otherwise the
    // digits would be added to it.
    w.DBEditEgyedi->selectAll();
    w.DBEditEgyedi->setFocus();
    test::typeText(w.DBEditEgyedi, "12");
    // F2 in the hand entry box saves the whole report, which the next two lines check in the
    // dataset and in the database.
    QTest::keyClick(w.DBEditEgyedi, Qt::Key_F2);
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(scalar("select _1_3_orvos from naplo_statisztika"), "12");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    EXPECT_EQ(cell->color(), ui::colorFromBgr(0x00B5E4F2));
    w.closeHandEntryButton->click();
    EXPECT_FALSE(w.PanelEgyedi->isVisible());
}

TEST_F(StatisticsWindowTest, EachUserSeesOnlyOwnReportsAndARunOnANewRowAddsOne)
{
    savedReport(1, 2023);
    savedReport(2, 2023);
    savedReport(2, 2024);
    TFormNaplo_Statisztika &w = show();
    // Three reports are saved, but only the one of user 1 is listed.
    EXPECT_EQ(w.dataset().recordCount(), 1);
    // The users' list now stands on another user (a reconnect while the
    // window is open, a workbook import leave it so): the window still
    // reads and saves the logged-in user's reports.
    ASSERT_TRUE(dm->ZQueryUser.locate("felhasznalo", "masik"));
    // "Új tétel" and a run: a second report of the same year.
    w.DoInsert();
    ASSERT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.currentPage(), w.PanelLekerdez);
    w.computeButton->click();
    EXPECT_EQ(scalar("select count(*) from naplo_statisztika where naplo_statisztika_userkod = 1"), "2");
    // The other user's two reports are unchanged, so the new row was saved under the logged-in
    // user's key, not under that of the row the users' list stands on.
    EXPECT_EQ(scalar("select count(*) from naplo_statisztika where naplo_statisztika_userkod = 2"), "2");
    EXPECT_EQ(w.dataset().recordCount(), 2);
}

TEST_F(StatisticsWindowTest, TheChooserKeepsThePartnersOwnKeyAndUntickingKeepsIt)
{
    savedReport(1, kYear);
    TFormNaplo_Statisztika &w = show();
    w.ShowPage("SpeedButton11");
    // Both partners named "Alfa", never the patients.
    QStringList listed;
    // Three partners are in the table, and the two listed ones share a name, so only the key can
    // tell them apart.
    w.ZQueryPartner.forEachRow([&] { listed << w.ZQueryPartner.fieldByName("partner_kod").asString(); });
    EXPECT_EQ(listed.size(), 2);
    EXPECT_FALSE(listed.contains("999999999"));

    w.partnerFilterCheck->click();
    EXPECT_TRUE(w.partnerLookup->isVisible());
    // The second "Alfa" of the list: its own key is kept, not the first one of that name.
    const int second = w.partnerLookup->findData(20);
    ASSERT_GE(second, 0);
    w.partnerLookup->setCurrentIndex(second);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test emits it itself.
    emit w.partnerLookup->activated(second);
    ASSERT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("partner_kod").asInteger(), 20);
    // The name would be the same for either partner; the key checked above is what proves the
    // choice.
    EXPECT_EQ(field("partner_nev"), "Alfa");
    w.computeButton->click();
    // Only the chosen partner is counted: 10 has one employee, 20 two.
    EXPECT_EQ(scalar("select _1_8_osszdolg from naplo_statisztika"), "2");

    // The run has saved the report and ended the editing, so it is put back into editing before
    // the filter is unticked.
    w.DoEdit();
    w.partnerFilterCheck->click();
    EXPECT_FALSE(w.partnerLookup->isVisible());
    w.DoPost();
    EXPECT_EQ(scalar("select filter_partner || ' ' || partner_kod || ' ' || partner_nev from naplo_statisztika"),
              "false 20 Alfa");
}

TEST_F(StatisticsWindowTest, AFailedRunWritesNothingAndSaysWhy)
{
    savedReport(1, kYear, 42);
    TFormNaplo_Statisztika &w = show();
    // With one of the tables it reads renamed away, the run fails on a database error.
    database.exec("alter table dolgozo_hajos rename to dolgozo_hajos_el");
    w.computeButton->click();
    EXPECT_FALSE(w.dataset().isEditing());
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().back().startsWith("A statisztikai gyűjtés nem sikerült!\n"));
    // The old 42 is still there and the headcount is still null, so not even a part of the new
    // results was written.
    EXPECT_EQ(scalar("select _2_1_f_1 || ' ' || coalesce(_1_8_osszdolg::text, '-') from naplo_statisztika"), "42 -");
    EXPECT_EQ(field("_2_1_f_1"), "42");
}

TEST_F(StatisticsWindowTest, ThePrintHasFourPagesInOrderWithThePartnerOnlyWhenFiltered)
{
    TFormNaplo_Statisztika &w = show();
    EXPECT_TRUE(printed().isEmpty());   // an empty list prints nothing
    // The open window has read an empty list. A new one is built so that it finds the report saved
    // below.
    window.reset();

    savedReport(1, 2019, 5);
    // The saved query date is put in the past to tell it from today's, and 37 is a value easy to
    // find again on the printed page.
    database.exec("update naplo_statisztika set filter_partner = true, partner_nev = 'Szűrt Partner Kft', "
                  "datum_lekerdezes = '2019-12-31', _3_2_g_ossz = 37");
    show();
    QStringList pages = printed();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Szűrt Partner Kft"));
    // The page prints the day of printing, not the query date saved in the row.
    EXPECT_TRUE(pages[0].contains("Lekérdezés napja: " + DateToText(QDate::currentDate())));
    EXPECT_FALSE(pages[0].contains(DateToText(QDate(2019, 12, 31))));
    for (const char *t : {"1.1. Kizárólag üzemorvosi", "1.8.4. Nagyvállalkozások", "L - ingatlan ögyek",
                          "2.1.5. Hideg expozícióban"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(pages[0].contains("Összes létszám"));
    EXPECT_TRUE(pages[1].contains("2.2. Munkahelyi kóroki tényezők"));
    EXPECT_TRUE(pages[1].contains("2.2.2.29. Növényvédőszer"));
    EXPECT_FALSE(pages[1].contains("2.2.6.1."));
    EXPECT_TRUE(pages[2].contains("4.1. Alkalmassági vizsgálatok száma"));
    EXPECT_TRUE(pages[2].contains("Ideiglnesen nem alkalmas"));
    // The care total stands on its heading's line, not on a line of its own.
    const QStringList third = pages[2].split('\n');
    const qsizetype care = third.indexOf("4.2. Gondozói tevékenység");
    ASSERT_GE(care, 0) << pages[2].toStdString();
    // Both searches compare whole lines: the heading must be a line by itself, and one of the two
    // lines after it must be exactly 37.
    EXPECT_TRUE(third.mid(care + 1, 2).contains("37")) << third.mid(care, 4).join('|').toStdString();
    EXPECT_FALSE(third.contains("Összesen"));
    EXPECT_TRUE(pages[3].contains("3.6. Védőoltások"));

    window->dataset().edit();
    // Only the flag is changed and the partner's name is left in the row, so its absence from the
    // second print is the flag's doing.
    window->dataset().fieldByName("filter_partner").setValue(false);
    window->DoPost();
    pages = printed();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_FALSE(pages[0].contains("Szűrt Partner Kft"));
}

// A ticked filter without its partner is neither computed nor saved: the
// run and the save say so and keep the report in editing; once the partner
// is chosen the run counts it and the report keeps its name.
TEST_F(StatisticsWindowTest, AFilterWithoutItsPartnerIsNeitherComputedNorSaved)
{
    savedReport(1, kYear, 42);
    TFormNaplo_Statisztika &w = show();
    w.ShowPage("SpeedButton11");
    w.partnerFilterCheck->click();
    ASSERT_TRUE(w.dataset().isEditing());
    const QString refusal = QStringLiteral("Partnerre szűrés esetén válassza ki a partnert is!");
    // The run is refused before it computes: the row keeps its old 42 and stays open, so the
    // partner can still be chosen.
    w.computeButton->click();
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().back(), refusal);
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(field("_2_1_f_1"), "42");
    // The count is kept because both refusals have the same text; only one more message proves
    // that the save spoke too.
    const qsizetype told = dialogs.messages().size();
    w.DoPost();
    EXPECT_EQ(dialogs.messages().size(), told + 1);
    EXPECT_EQ(dialogs.messages().back(), refusal);
    EXPECT_TRUE(w.dataset().isEditing());
    // The database still has the filter off, since the ticked box was never saved.
    EXPECT_EQ(scalar("select filter_partner::text || ' ' || _2_1_f_1 from naplo_statisztika"), "false 42");

    const int first = w.partnerLookup->findData(10);
    ASSERT_GE(first, 0);
    w.partnerLookup->setCurrentIndex(first);
    emit w.partnerLookup->activated(first);
    w.computeButton->click();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(scalar("select filter_partner || ' ' || partner_kod || ' ' || partner_nev || ' ' || _1_8_osszdolg "
                     "from naplo_statisztika"),
              "true 10 Alfa 1");
}
