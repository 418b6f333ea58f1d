// The main window's diary panel on a real database: the hour panels of the
// chosen day, the bold days of the shown month, the calendar switch of the
// user's profile, and the refresh after the commands that may change them.
#include "core/diary/DiaryCalendar.h"
#include "core/login/TFormConnect.h"
#include "core/mainwindow/CalendarPanel.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/mainwindow/TFormFomenu.h"
#include "platform/files/IniFile.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/support/OwnWindowTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextCharFormat>

using namespace zenka;

namespace {

// Runs the main window over a database with one partner, one site and the user admin. Modal
// windows are answered by handlers queued in dialogs.modalHandlers, so a handler has to be queued
// before its window is shown. Entries added before loggedIn are read by the new main window it
// builds.
class MainCalendarTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        installSchema();
        QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/defaults.ini"), programDir + "defaults.ini");
        start();
        ASSERT_TRUE(dm->ZConnection.isOpen());
        database.exec("insert into partner (nev, isz, telepules, cim) values ('Alfa Kft.', '1111', 'Budapest', 'Fő u. 1');"
                      "insert into telephely (telephely_pkod, nev) select partner_kod, 'Üzem' from partner");
        // The user row has to exist before the update can give it a working partner and site. The
        // window made here started without them; tests call loggedIn again for one that starts
        // with both.
        loggedIn();   // makes the administrator
        database.exec("update zenka_user set partner_kod = (select partner_kod from partner),"
                      " telephely_kod = (select telephely_kod from telephely)");
    }
    void TearDown() override
    {
        // The main window goes before the table its windows come from. Left to the members'
        // destructors the order would be the reverse, since windows is declared after main.
        main.reset();
        windows.reset();
        DataModuleFixture::TearDown();
    }

    // A main window whose command windows are empty dialogs; `during` runs
    // while one of them is shown.
    TFormFomenu &loggedIn()
    {
        main.reset();
        if (!dm->ZConnection.isOpen())
            dm->ZConnection.reopen();
        // Its windows come from a window table, as in the program.
        windows = std::make_unique<test::OwnWindowTable>(test::emptyDialogEntries());
        main = std::make_unique<TFormFomenu>();
        // The timers are stopped so that none of the three fires into a test. This one is stopped
        // before FormShow, so a test that finds it running knows that it was started later.
        main->TimerServerDown.stop();
        main->endProgramHook = [] {};
        // Queued before FormShow, because the start itself asks for the login in a modal window.
        typeLogin("admin");
        main->FormShow();
        main->TimerAbout.stop();
        main->TimerReadMe.stop();
        return *main;
    }
    // The next modal window is the login: types the name and the password.
    void typeLogin(const QString &name)
    {
        dialogs.modalHandlers.push_back([name](QDialog &d) {
            auto &login = dynamic_cast<TFormConnect &>(d);
            login.FormShow();
            login.EditUser->setText(name);
            login.EditPassword->setText("pexor");
            // Rejected is set first, so the result returned is Accepted only if the click below
            // really logs in.
            login.setResult(QDialog::Rejected);
            login.SpeedButtonPostClick();
            return login.result();
        });
    }
    // during runs in place of the shown window, so its changes to the database fall between the
    // command's start and whatever the command refreshes afterwards. The window ends with
    // Rejected, so a refresh seen by the tests doesn't depend on an accepted dialog.
    void runWhileShown(const QString &action, const std::function<void()> &during)
    {
        dialogs.modalHandlers.push_back([during](QDialog &) {
            during();
            return int(QDialog::Rejected);
        });
        main->runCommand(action);
    }

    // ora has three forms: "7" is stored as '7', an empty string as '', and a null QString as SQL
    // null.
    void addEntry(const QDate &day, const QString &targy, const QString &ora)
    {
        database.exec(QStringLiteral("insert into naptar (naptar_userkod, datum_kelt, targy, ido_ora)"
                                     " select user_kod, '%1', '%2', %3 from zenka_user where felhasznalo = 'admin'")
                          .arg(day.toString(Qt::ISODate), targy, ora.isNull() ? "null" : "'" + ora + "'"));
    }
    CalendarPanel &panel() { return *main->PanelNaptar; }
    QString hour(int h) { return panel().hourPanel(h)->text(); }
    QStringList hours()
    {
        QStringList texts;
        for (int h = 7; h <= 18; ++h)
            texts << hour(h);
        return texts;
    }
    // Checks two records of a mark against each other: the drawn weight and bit day - 1 of the
    // mask, so the 15th is bit 14. The mask holds no month, so the day must lie in the month
    // shown.
    bool bold(const QDate &day)
    {
        const bool drawn = panel().MonthCalendar->dateTextFormat(day).fontWeight() == QFont::Bold;
        EXPECT_EQ(drawn, bool(panel().MonthCalendar->boldMask() & (1u << (day.day() - 1))));
        return drawn;
    }
    void choose(const QDate &day) { panel().MonthCalendar->setSelectedDate(day); }

    std::unique_ptr<TFormFomenu> main;
    std::unique_ptr<test::OwnWindowTable> windows;
};

} // namespace

// Only "7" to "18" written exactly reach a panel; a panel's joined subjects
// longer than 22 characters are cut to 18 and "...".
TEST_F(MainCalendarTest, TheDaysEntriesStandOnTheirHoursPanels)
{
    const QDate today = QDate::currentDate();
    const struct {
        const char *ora;   // nullptr: no hour
        const char *targy;
    } entries[] = {
        {"7", "Reggeli"},        {"07", "Nullával"},      {"18", "Esti"},          {"19", "Túl késő"},
        {"", "Üres óra"},        {nullptr, "Nincs óra"},  {"9", "Első tizenöt kb"}, {"9", "Második tizenö"},
        {"12", "Ebéd"},          {"12", "Posta"},
    };
    for (const auto &e : entries)
        addEntry(today, QString::fromUtf8(e.targy), e.ora ? QString::fromUtf8(e.ora) : QString());
    // Yesterday, or tomorrow on the 1st, so the day stays in the shown month. Its hour, 8, has no
    // entry today and must stay empty.
    addEntry(today.addDays(today.day() == 1 ? 1 : -1), "Másik nap", "8");
    loggedIn();

    // Index 0 is 7 o'clock and index 11 is 18. At 9 the joined text has 15 + 2 + 14 = 31
    // characters, so the first 18 stay, up to the M of the second subject; at 12 it has 11 and
    // stays whole.
    QStringList expected(12);
    expected[7 - 7] = "Reggeli";
    expected[18 - 7] = "Esti";
    expected[9 - 7] = "Első tizenöt kb, M...";
    expected[12 - 7] = "Ebéd, Posta";
    EXPECT_EQ(hours(), expected);
    // 18 + 2 + 2 = 22, the longest text that isn't cut.
    EXPECT_EQ(CalendarPanel::appendSubject("Tizenkilenc betű!!", "ab"), "Tizenkilenc betű!!, ab")
        << "22 characters stay whole";

    // An entry panel shows its first entry in the detail panel; the next click hides it.
    EXPECT_TRUE(panel().PanelEvent->isHidden());
    panel().PanelT7MouseUp(panel().hourPanel(12));
    EXPECT_FALSE(panel().PanelEvent->isHidden());
    EXPECT_EQ(panel().ZQueryNaptar.fieldByName("targy").asString(), "Ebéd");
    panel().PanelT7MouseUp(panel().hourPanel(12));
    EXPECT_TRUE(panel().PanelEvent->isHidden());
    panel().PanelT7MouseUp(panel().hourPanel(10));
    EXPECT_TRUE(panel().PanelEvent->isHidden()) << "an empty panel shows nothing";
}

// Another month, also the same month of another year, is marked anew; back
// in the month of the start the calendar goes to today.
TEST_F(MainCalendarTest, TheMonthsDaysAreMarkedAndAnotherYearsMonthAnew)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    // The 15th of the same month a year ago. A calendar comparing only month numbers wouldn't
    // notice the change, and the marks of this year's 1st and last day would stay; the mask
    // checked below may hold bit 14 alone.
    const QDate lastYear = first.addYears(-1).addDays(14);
    addEntry(first, "Elseje", "8");
    addEntry(last, "Utolsó nap", "8");
    addEntry(lastYear, "Tavaly", "10");
    database.exec("insert into naptar (naptar_userkod, datum_kelt, targy) values (null, '" +
                  first.addDays(9).toString(Qt::ISODate) + "', 'Senkié')");
    loggedIn();
    EXPECT_TRUE(bold(first));
    EXPECT_TRUE(bold(last));
    EXPECT_FALSE(bold(first.addDays(9))) << "only the user's own entries";

    choose(lastYear);
    EXPECT_EQ(panel().MonthCalendar->date(), lastYear) << "the clicked day of another month";
    EXPECT_TRUE(bold(lastYear));
    EXPECT_EQ(panel().MonthCalendar->boldMask(), 1u << 14);
    EXPECT_EQ(hour(10), "Tavaly");

    choose(lastYear.addYears(1).addDays(1));
    EXPECT_EQ(panel().MonthCalendar->date(), today) << "the month of the start goes to today";
    EXPECT_TRUE(bold(first));
    EXPECT_FALSE(bold(lastYear.addYears(1)));
}

// naptarki works the other way round: true hides the calendar. The switch is changed while the
// command's window is shown, so it must be read again afterwards. The entry added while the panel
// was hidden has to appear as soon as it is back.
TEST_F(MainCalendarTest, TheProfilesSwitchHidesTheCalendar)
{
    database.exec("update zenka_user set naptarki = true");
    loggedIn();
    EXPECT_TRUE(panel().isHidden());

    addEntry(QDate::currentDate(), "Új bejegyzés", "11");
    runWhileShown("ActionFelhasznalo", [this] { database.exec("update zenka_user set naptarki = false"); });
    EXPECT_FALSE(panel().isHidden());
    EXPECT_EQ(hour(11), "Új bejegyzés");
    EXPECT_TRUE(bold(QDate::currentDate()));

    runWhileShown("ActionFelhasznalo", [this] { database.exec("update zenka_user set naptarki = true"); });
    EXPECT_TRUE(panel().isHidden());
}

// What each command refreshes: the marks and the hour panels after each of
// the three (the employee's windows may book an entry); other commands touch
// nothing. Marking moves the calendar back to today, and the panels follow it.
TEST_F(MainCalendarTest, TheCalendarIsRefreshedAfterTheCommandsThatMayChangeIt)
{
    const QDate today = QDate::currentDate();
    // Ten days away but in the same month: on the 20th this is the 10th, on the 15th the 25th.
    const QDate other = today.addDays(today.day() > 15 ? -10 : 10);
    const struct {
        const char *action;
        bool marks;
        bool panels;
    } cases[] = {
        {"ActionDolgozo", true, true},
        {"ActionNaptar", true, true},
        {"ActionFelhasznalo", true, true},
        {"ActionPartner", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        database.exec("delete from naptar");
        loggedIn();
        ASSERT_TRUE(main->action(c.action)->isEnabled());
        choose(other);
        runWhileShown(c.action, [&] {
            addEntry(today, "Közben felvett", "14");
            addEntry(other, "Másik napra", "8");
        });
        // After ActionPartner both entries are in the database but nothing shows them: no mark,
        // the calendar still on other, empty panels. After the three others the calendar is back
        // on today, so 14 is filled and 8, which belongs to the other day, is empty.
        EXPECT_EQ(bold(other), c.marks);
        EXPECT_EQ(panel().MonthCalendar->date(), c.marks ? today : other);
        EXPECT_EQ(hour(14), c.panels ? "Közben felvett" : "");
        EXPECT_EQ(hour(8), "") << "the panels never show another day than the calendar";
    }
}

TEST_F(MainCalendarTest, LoggingInAsAnotherUserShowsThatUsersDiary)
{
    // Both entries are at 8, so the same panel tells whose diary is shown. jozsef's row copies
    // admin's stored password, which lets typeLogin serve both names.
    addEntry(QDate::currentDate(), "Adminé", "8");
    database.exec("insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, naptarki)"
                  " select user_gkod, 'jozsef', jelszo, 'József', group_name, true, false from zenka_user"
                  " where felhasznalo = 'admin';"
                  "insert into naptar (naptar_userkod, datum_kelt, targy, ido_ora)"
                  " select user_kod, current_date, 'Józsefé', '8' from zenka_user where felhasznalo = 'jozsef'");
    loggedIn();
    EXPECT_EQ(hour(8), "Adminé");
    typeLogin("jozsef");
    main->runCommand("ActionConnect");
    ASSERT_EQ(AppSettings().CurrentUser, "jozsef");
    EXPECT_EQ(hour(8), "Józsefé") << "never the previous user's entries";
}

// Each pass starts a session with a diary entry and an employee to find, gives up the relogin,
// directly or after a wrong password, checks that everything is shut, and then logs in again.
TEST_F(MainCalendarTest, AReloginThatFailsOrIsCancelledLeavesNothingOfThePreviousSessionReachable)
{
    addEntry(QDate::currentDate(), "Adminé", "8");
    database.exec("insert into dolgozo (dolgozo_pkod, dolgozo_tkod, nev, taj, datum_szuletes)"
                  " select partner_kod, telephely_kod, 'Kiss Anna', '111-222-333', '1980-01-02' from zenka_user"
                  " where felhasznalo = 'admin'");
    for (const char *how : {"cancelled", "wrong password"}) {
        SCOPED_TRACE(how);
        loggedIn();
        ASSERT_EQ(hour(8), "Adminé");
        ASSERT_EQ(main->quickSearch->ZQueryDolgozo.recordCount(), 1);
        ASSERT_TRUE(main->action("ActionPartner")->isEnabled());
        QDialog open;   // a window of the session, left open
        open.show();
        {
            // Puts a name in the file first, so the empty value read later shows that the failed
            // relogin removed it.
            files::IniFile ini(programDir + "zenkanet.ini");
            ASSERT_TRUE(ini.load());
            ini.writeString("Login", "LastUser", "admin");
            ASSERT_TRUE(ini.save());
        }
        const bool wrong = QLatin1String(how) == QLatin1String("wrong password");
        dialogs.modalHandlers.push_back([wrong](QDialog &d) {
            auto &login = dynamic_cast<TFormConnect &>(d);
            login.FormShow();
            if (wrong) {
                login.EditUser->setText("admin");
                login.EditPassword->setText("rossz");
                login.SpeedButtonPostClick();
            }
            // Both passes leave by this button; in a relogin that doesn't end the program, as
            // ending() below confirms.
            login.SpeedButton24Click();
            return login.result();
        });
        main->runCommand("ActionConnect");
        EXPECT_FALSE(main->ending());
        EXPECT_FALSE(open.isVisible());
        EXPECT_TRUE(AppSettings().CurrentUser.isEmpty());
        EXPECT_EQ(scalar("select login::text from zenka_user where felhasznalo = 'admin'"), "false");
        EXPECT_EQ(hours().join(""), "");
        EXPECT_FALSE(panel().isEnabled());
        EXPECT_FALSE(main->quickSearch->ZQueryDolgozo.active());
        EXPECT_FALSE(main->quickSearch->isEnabled());
        EXPECT_FALSE(main->action("ActionPartner")->isEnabled());
        EXPECT_FALSE(main->action("ActionDolgozo")->isEnabled());
        EXPECT_FALSE(main->TimerServerDown.isActive());
        EXPECT_TRUE(main->action("ActionConnect")->isEnabled()) << "a new login stays possible";
        for (const char *name : {"ActionHelp", "ActionAbout", "ActionClose"})
            EXPECT_TRUE(main->action(name)->isEnabled()) << name;
        // The list includes commands that a logged-in user gets without a special right, such as
        // ActionBNO; with nobody logged in they are off too.
        for (const char *name : {"ActionCsere", "ActionBNO", "ActionEgyeb_Kerdoivek", "ActionUpdate", "ActionJogszabaly",
                                 "ActionDolgozo_Lekerdezes", "ActionOptions", "MenuImportVisual"})
            EXPECT_FALSE(main->action(name)->isEnabled()) << name;
        {
            files::IniFile ini(programDir + "zenkanet.ini");
            ASSERT_TRUE(ini.load());
            EXPECT_EQ(ini.readString("Login", "LastUser"), "") << "nobody is offered at the next start";
        }

        // The next login brings it all back for the one who logged in.
        typeLogin("admin");
        main->runCommand("ActionConnect");
        EXPECT_EQ(AppSettings().CurrentUser, "admin");
        EXPECT_EQ(hour(8), "Adminé");
        EXPECT_EQ(main->quickSearch->ZQueryDolgozo.recordCount(), 1);
        EXPECT_TRUE(main->action("ActionPartner")->isEnabled());
        EXPECT_TRUE(main->TimerServerDown.isActive());
        main->TimerServerDown.stop();
    }
}

// With the owner still stored as "-", a superuser gets the owner window, but only from the event
// loop. The handler records the state at the moment the window shows: the timer, the quick search
// and the diary must already work behind it.
TEST_F(MainCalendarTest, ASuperusersOwnerWindowOpensFromTheMessageLoopOnceTheStartIsDone)
{
    ASSERT_EQ(scalar("select nev from tulajdonos"), "-");
    loggedIn();
    bool shown = false, beating = false, searching = false, diary = false;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        shown = &d == windows->windows().madeWindow("TFormTulajdonos");
        beating = main->TimerServerDown.isActive();
        searching = main->quickSearch->ZQueryDolgozo.active();
        diary = panel().isEnabled();
        return int(QDialog::Rejected);
    });
    // The login's handler has been used up and this one is still waiting; processEvents then lets
    // the window come.
    EXPECT_EQ(dialogs.modalHandlers.size(), 1u) << "not asked during the start itself";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(beating);
    EXPECT_TRUE(searching);
    EXPECT_TRUE(diary);
}
