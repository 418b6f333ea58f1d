// The diary window on a real database: the user's own entries of the chosen
// day, the bold days of the shown month, booking a new entry from another
// window, the partner pick, saves and deletes with their refusals.
#include "core/diary/TFormNaptar.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/TFormSelectData.h"
#include "core/diary/DiaryCalendar.h"
#include "core/startup/WindowOptions.h"
#include "platform/ui/Dialogs.h"
#include "tests/core_ui/HelpFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/TypeText.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace zenka;
using zenka::db::DatasetState;

namespace {

// Runs the diary window on a real database holding two users of one group and partners of two
// groups. Tests put entries straight into the table or make them through the window, choose days
// on the calendar, and compare three views of the same data: the listed subjects, the bold days
// and the stored rows. Choosing a day reloads the list, another month renews the marks, and a
// pending entry holds the day back except in booking mode, where the entry moves with it. A
// booking is set on a window made but not yet shown, so make and show are separate steps.
class DiaryTest : public test::WindowFixture<TFormNaptar> {
protected:
    void SetUp() override
    {
        test::useWindowTestSettings();
        database.exec(test::schemaScript("zenka_user_group.sql") + test::schemaScript("zenka_user.sql") +
                      test::schemaScript("partner.sql") + test::schemaScript("naptar.sql"));
        // Each insert leans on the ones before it: the users look up the key of their group, and
        // "tesztelek" also the key of "Béta Bt.", which becomes the working partner. "Idegen Zrt."
        // belongs to the other group and "Páciensek" gets a fixed key, so the partner pick has
        // rows that it must leave out.
        database.exec(
            "INSERT INTO zenka_user_group (group_name) VALUES ('orvosok'), ('mások');"
            "INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES"
            " ('Alfa Kft.', '1111', 'Budapest', 'Fő u. 1', 'orvosok'),"
            " ('Béta Bt.', '6720', 'Szeged', 'Kárász u. 2', 'orvosok'),"
            " ('Idegen Zrt.', '9000', 'Győr', 'Baross u. 3', 'mások');"
            "INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name) VALUES"
            " (999999999, 'Páciensek', '-', '-', '-', 'orvosok');"
            "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, partner_kod)"
            " SELECT user_group_kod, 'tesztelek', 'x', 'Teszt Elek', 'orvosok', false,"
            "  (SELECT partner_kod FROM partner WHERE nev = 'Béta Bt.') FROM zenka_user_group"
            "  WHERE group_name = 'orvosok';"
            "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, partner_kod)"
            " SELECT user_group_kod, 'masik', 'x', 'Más Valaki', 'orvosok', false, 0 FROM zenka_user_group"
            "  WHERE group_name = 'orvosok';");
        // Comes last, when the tables and the user's row are there to be read.
        openDataModule();
    }

    // An entry of a user ("tesztelek" or "masik") on a day.
    void addEntry(const QDate &day, const QString &targy, const QString &user = "tesztelek",
                  const QString &ora = "9")
    {
        // The texts go into the statement between quotes, so they must not contain one. A user
        // name that is not in the table inserts no row and raises no error.
        database.exec(QStringLiteral("INSERT INTO naptar (naptar_userkod, datum_kelt, targy, ido_ora, ido_perc)"
                                     " SELECT user_kod, '%1', '%2', '%3', '00' FROM zenka_user"
                                     " WHERE felhasznalo = '%4'")
                          .arg(day.toString(Qt::ISODate), targy, ora, user));
    }
    // Builds the window without showing it, so that a booking can be set first. A second call
    // would replace the existing window.
    TFormNaptar &make()
    {
        window = std::make_unique<TFormNaptar>();
        return *window;
    }
    TFormNaptar &show()
    {
        // An existing window is kept, because a booking set on it would be lost with a new one.
        if (!window)
            make();
        window->show();
        QApplication::setActiveWindow(window.get());
        // Keys and focus reach the window only when it is active, so the tests wait for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // The user picks a day on the calendar.
    void choose(const QDate &day) { window->MonthCalendar->setSelectedDate(day); }

    // The days of the shown month drawn bold.
    QList<int> boldDays() const
    {
        QList<int> days;
        const DiaryCalendar &c = *window->MonthCalendar;
        // Starts from the month on view, not from the chosen date.
        const QDate first(c.yearShown(), c.monthShown(), 1);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const bool drawn = c.dateTextFormat(first.addDays(d - 1)).fontWeight() == QFont::Bold;
            // The format on the calendar and the mask have to agree for each day. Bit d - 1 stands
            // for day d: the 10th is bit 9, with the value 512.
            EXPECT_EQ(drawn, bool(c.boldMask() & (1u << (d - 1)))) << "day " << d;
            if (drawn)
                days << d;
        }
        return days;
    }
    QStringList listed() const
    {
        QStringList subjects;
        window->dataset().forEachRow([&] { subjects << window->dataset().fieldByName("targy").asString(); });
        // Sorted here, so the tests do not depend on the order in which the query gives the rows.
        subjects.sort();
        return subjects;
    }
    QString value(const QString &sql) { return database.scalar(sql, "<null>"); }
};

} // namespace

TEST_F(DiaryTest, OpeningShowsTodaysOwnEntriesAndBoldsTheOwnDaysOfTheMonth)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // In a month of 30 days this adds 29 to the 1st and gives the 30th.
    const QDate last = first.addDays(first.daysInMonth() - 1);
    addEntry(today, "Mai megbeszélés");
    addEntry(today, "Mai számlázás");
    addEntry(first, "Hónap eleje");
    addEntry(last, "Hónap vége");
    addEntry(today, "Más mai bejegyzése", "masik");
    // The other user's day must not be today, whose own entries make it bold anyway. It is the
    // 14th, or the 15th when today is the 14th.
    addEntry(first.addDays(13) == today ? first.addDays(14) : first.addDays(13), "Más napja", "masik");
    // The day just before the month tests the lower limit: counted by mistake, it could mark a day
    // that has no entry.
    addEntry(first.addDays(-1), "Előző hónap utolsó napja");

    TFormNaptar &w = show();
    EXPECT_EQ(w.windowTitle(), "Határidőnapló");
    EXPECT_EQ(w.MonthCalendar->date(), today);
    EXPECT_EQ(listed(), (QStringList{"Mai megbeszélés", "Mai számlázás"}));
    QList<int> expected = {1, today.day(), last.day()};
    // Today can itself be the 1st or the last day. On the 31st the list is {1, 31, 31}, and after
    // sorting and dropping the repeat {1, 31} is left.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(boldDays(), expected) << "the 1st and the last day, never another user's day";
}

// Another day of the month only reloads the list; another month, also the
// same month of another year, is marked anew.
TEST_F(DiaryTest, ChoosingADayReloadsTheListAndAnotherMonthIsMarkedAnew)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate sameMonthLastYear = first.addYears(-1).addDays(9);   // the 10th
    // The 20th, or the 21st when today is the 20th: another day in any case, and one that February
    // has too.
    const QDate otherDay = first.addDays(today.day() == 20 ? 20 : 19);
    addEntry(otherDay, "Ugyanebben a hónapban");
    addEntry(sameMonthLastYear, "Tavaly ilyenkor");
    addEntry(first.addMonths(1).addDays(4), "Jövő hónap");

    TFormNaptar &w = show();
    // Today has no entry in this test, so the only bold day here is that of otherDay.
    const QList<int> thisMonth = boldDays();
    choose(otherDay);
    EXPECT_EQ(listed(), QStringList{"Ugyanebben a hónapban"});
    EXPECT_EQ(boldDays(), thisMonth);

    choose(sameMonthLastYear);
    EXPECT_EQ(listed(), QStringList{"Tavaly ilyenkor"});
    EXPECT_EQ(boldDays(), QList<int>{10}) << "the same month number of another year is another month";

    choose(first.addMonths(1).addDays(4));
    EXPECT_EQ(boldDays(), QList<int>{5});
    EXPECT_EQ(listed(), QStringList{"Jövő hónap"});

    // The month buttons take the date along to the same day there.
    w.MonthCalendar->showPreviousMonth();
    // The calendar stood on the 5th of the next month, so one month back gives the 5th of this
    // month.
    EXPECT_EQ(w.MonthCalendar->date(), first.addDays(4));
    EXPECT_EQ(boldDays(), thisMonth);
}

TEST_F(DiaryTest, ANewEntryBelongsToTheUserAndTheDayAndTypedTimesAreStoredAsTyped)
{
    const QDate today = QDate::currentDate();
    // The 3rd of the previous month, so the date of the entry cannot come from today by accident.
    const QDate day = QDate(today.year(), today.month(), 1).addMonths(-1).addDays(2);
    TFormNaptar &w = show();
    choose(day);
    w.DoInsert();
    ASSERT_EQ(w.dataset().state(), DatasetState::Insert);
    EXPECT_EQ(w.dataset().fieldByName("datum_kelt").asDate(), day);
    test::typeText(w.editor("targy"), "Ellenőrzés");
    test::typeText(w.editorAs<QComboBox>("ido_ora")->lineEdit(), "21");
    // The list's own values do not limit the field: 75 has to be stored just as it was typed.
    test::typeText(w.editorAs<QComboBox>("ido_perc")->lineEdit(), "75");
    w.DoPost();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    // Joins the whole entry into one text, so a single comparison covers the user, the day, the
    // time and the partner. Without coalesce a null partner key would turn the whole text into
    // null. The expected "nincs" also shows that a plain new entry does not take over the working
    // partner, as a booking does.
    EXPECT_EQ(value("SELECT u.felhasznalo || '/' || n.datum_kelt || '/' || n.ido_ora || ':' || n.ido_perc || '/'"
                    " || coalesce(n.partner_pkod::text, 'nincs') FROM naptar n"
                    " JOIN zenka_user u ON u.user_kod = n.naptar_userkod"),
              "tesztelek/" + day.toString(Qt::ISODate) + "/21:75/nincs");
    EXPECT_EQ(boldDays(), QList<int>{3}) << "a saved entry makes its day bold";
    EXPECT_EQ(w.dataset().fieldByName("targy").asString(), "Ellenőrzés");

    // A save the server refuses keeps the entry in editing and says so.
    database.exec("ALTER TABLE naptar ADD CONSTRAINT naptar_targy_check CHECK (targy <> 'TILTOTT')");
    // The constraint was added after the first save, whose subject satisfies it; only the entry
    // begun here breaks it.
    w.DoInsert();
    test::typeText(w.editor("targy"), "TILTOTT");
    w.DoPost();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("A mentés nem sikerült!\n")) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
    EXPECT_EQ(w.dataset().fieldByName("targy").asString(), "TILTOTT");
    // The one row is the first entry; the refused one left nothing behind.
    EXPECT_EQ(value("SELECT count(*) FROM naptar"), "1");

    // While an entry is edited, another day is not loaded over it.
    dialogs.shown.clear();
    choose(day.addDays(1));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "warning");
    // The calendar goes back to the day of the pending entry, so the date on view and the edited
    // row stay together.
    EXPECT_EQ(w.MonthCalendar->date(), day);
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
}

TEST_F(DiaryTest, BookingInAnotherMonthInsertsTheEntryForTheUserToCompleteAndSave)
{
    const QDate today = QDate::currentDate();
    // Two months on, the 1st plus 6 days is the 7th; the entry added below, 3 days later, falls on
    // the 10th.
    const QDate booked = QDate(today.year(), today.month(), 1).addMonths(2).addDays(6);   // the 7th
    addEntry(booked.addDays(3), "Már előjegyezve");
    TFormNaptar &w = make();
    // Set before the window is shown, so the opening itself has to go to the booked day and begin
    // the entry.
    ASSERT_TRUE(setBooking(&w, "Oltás felvétele", "Tetanusz, Hepatitis B", booked));
    show();

    EXPECT_EQ(w.MonthCalendar->date(), booked);
    // The 7th is not bold yet, because the marks show stored entries and the booking is not saved.
    EXPECT_EQ(boldDays(), QList<int>{10}) << "the booking month is marked";
    db::Query &d = w.dataset();
    ASSERT_EQ(d.state(), DatasetState::Insert);
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), booked);
    EXPECT_EQ(d.fieldByName("targy").asString(), "Oltás felvétele");
    EXPECT_EQ(d.fieldByName("megjegyzes").asString(), "Tetanusz, Hepatitis B");
    EXPECT_EQ(d.fieldByName("partner_nev").asString(), "Béta Bt.") << "the working partner";
    EXPECT_EQ(QString::number(d.fieldByName("partner_pkod").asInteger()),
              value("SELECT partner_kod FROM partner WHERE nev = 'Béta Bt.'"));
    // The one row is the entry added at the start of the test.
    EXPECT_EQ(value("SELECT count(*) FROM naptar"), "1") << "left for the user to save";

    // Choosing another day moves the booked entry there; the list is not reloaded.
    choose(booked.addDays(3));
    EXPECT_EQ(d.state(), DatasetState::Insert);
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), booked.addDays(3));
    // Moves the booking back to the 7th, so the checks after the save find it on the booked day.
    choose(booked);
    EXPECT_TRUE(w.BookingMode);

    w.DoPost();
    EXPECT_FALSE(w.BookingMode) << "the first successful save ends the booking";
    EXPECT_EQ(value("SELECT datum_kelt || '/' || targy FROM naptar WHERE megjegyzes LIKE 'Tetanusz%'"),
              booked.toString(Qt::ISODate) + "/Oltás felvétele");
    // The saved booking adds the 7th to the 10th that was already marked.
    EXPECT_EQ(boldDays(), (QList<int>{7, 10}));
    EXPECT_EQ(listed(), QStringList{"Oltás felvétele"}) << "the list now follows the calendar";
    choose(booked.addDays(3));
    EXPECT_EQ(listed(), QStringList{"Már előjegyezve"});

    // Closing ends a booking that was never saved.
    w.close();
    // The same window object is used again: show finds it existing and keeps this second booking.
    ASSERT_TRUE(setBooking(&w, "Újabb", "", booked));
    show();
    // Drops the pending entry first, so the close that follows has nothing unsaved and only ends
    // the booking.
    w.DoCancel();
    w.close();
    EXPECT_FALSE(w.BookingMode);
    // These are the entry from the start and the first booking; the cancelled one left no row.
    EXPECT_EQ(value("SELECT count(*) FROM naptar"), "2");
}

TEST_F(DiaryTest, ThePartnerPickListsTheGroupsPartnersAndLeavesTheSaveToTheUser)
{
    addEntry(QDate::currentDate(), "Tárgyalás");
    TFormNaptar &w = show();
    QStringList offered;
    auto pick = [&](const QString &typed) {
        // Queued before the click further down, because the dialog runs inside that click.
        dialogs.modalHandlers.push_back([&, typed](QDialog &dialog) {
            // The cast to a reference throws when another kind of dialog turns up, so the test
            // fails instead of working on the wrong window.
            auto &form = dynamic_cast<TFormSelectData &>(dialog);
            form.show();
            // Emptied at each pick; otherwise the partners of an earlier dialog would be counted
            // again.
            offered.clear();
            w.ZQueryPartner.forEachRow([&] { offered << w.ZQueryPartner.fieldByName("nev").asString(); });
            if (typed.isEmpty()) {
                form.SpeedButtonExit->click();
            } else {
                test::typeText(form.EditFind, typed);
                QTest::keyClick(form.EditFind, Qt::Key_Return);
            }
            // Hands the form's own outcome back to the window, which sees it as the answer of a
            // modal run.
            return form.result();
        });
        w.pickPartnerButton->click();
    };

    pick("");
    // "Idegen Zrt." is missing as a partner of the other group, "Páciensek" as the row of the
    // patients.
    EXPECT_EQ(offered, (QStringList{"Alfa Kft.", "Béta Bt."})) << "the user's group, not the patients";
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse) << "no pick changes nothing";

    pick("Alf");
    db::Query &d = w.dataset();
    EXPECT_EQ(d.state(), DatasetState::Edit);
    EXPECT_EQ(d.fieldByName("partner_nev").asString(), "Alfa Kft.");
    EXPECT_EQ(QString::number(d.fieldByName("partner_pkod").asInteger()),
              value("SELECT partner_kod FROM partner WHERE nev = 'Alfa Kft.'"));
    // Read from the table, not from the edited row: the pick has filled the fields, and the name
    // stored there is still null.
    EXPECT_EQ(value("SELECT coalesce(partner_nev, 'üres') FROM naptar"), "üres") << "nothing saved yet";
    w.DoPost();
    // The comparison in brackets becomes "true" in the joined text, so the name and its matching
    // key are checked together.
    EXPECT_EQ(value("SELECT partner_nev || '/' || (partner_pkod = (SELECT partner_kod FROM partner"
                    " WHERE nev = 'Alfa Kft.')) FROM naptar"),
              "Alfa Kft./true");

    // A name typed over the picked one drops the key until the next pick.
    auto *name = qobject_cast<QLineEdit *>(w.editor("partner_nev"));
    ASSERT_TRUE(name);
    name->setFocus();
    // Puts the cursor behind the name and clears a selection, so the typing adds to "Alfa Kft."
    // and does not replace it.
    name->setCursorPosition(int(name->text().size()));
    test::typeText(name, " és Társa");
    // The key is gone as soon as the name is typed over, before the save, so a changed name is
    // never stored with the key of the old partner.
    EXPECT_TRUE(d.fieldByName("partner_pkod").isNull());
    w.DoPost();
    EXPECT_EQ(value("SELECT partner_nev || '/' || coalesce(partner_pkod::text, 'nincs') FROM naptar"),
              "Alfa Kft. és Társa/nincs");
    pick("Bét");
    EXPECT_EQ(QString::number(d.fieldByName("partner_pkod").asInteger()),
              value("SELECT partner_kod FROM partner WHERE nev = 'Béta Bt.'"));

    // The pick is the user's choice: Esc asks before it goes, Nem keeps it.
    EXPECT_TRUE(d.holdsTyped());
    dialogs.shown.clear();
    // Set before DoCancel, which asks its question at once and takes this answer.
    dialogs.answers = {ui::Answer::No};
    w.DoCancel();
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_EQ(d.fieldByName("partner_nev").asString(), "Béta Bt.");
    // Cancels on the dataset itself, past the window's question, so the test does not end with an
    // entry in editing.
    d.cancel();
}

TEST_F(DiaryTest, ADeleteUnmarksAnEmptiedDayAndARefusedOneNamesTheReferringTable)
{
    const QDate today = QDate::currentDate();
    addEntry(today, "Egyetlen");
    TFormNaptar &w = show();
    ASSERT_TRUE(boldDays().contains(today.day()));
    w.DoDelete();
    EXPECT_EQ(value("SELECT count(*) FROM naptar"), "0");
    EXPECT_FALSE(boldDays().contains(today.day())) << "the day's last entry went";

    addEntry(today, "Hivatkozott");
    // The foreign key has no delete rule, so the server refuses to delete a diary row while a row
    // here refers to it.
    database.exec("CREATE TABLE naptar_emlekezteto (emlekezteto_kod serial primary key,"
                  " naptar_kod integer references naptar);"
                  "INSERT INTO naptar_emlekezteto (naptar_kod) SELECT naptar_kod FROM naptar");
    // The entry was put into the table behind the window's back. Going to another month and
    // returning reloads both the list and the marks; choosing the same day again would be no
    // change.
    choose(today.addMonths(1));
    choose(today);
    dialogs.shown.clear();
    w.DoDelete();
    // Two dialogs are expected in all, and the refusal is the second of them. Its text has to
    // carry the name of the referring table.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "Tartoznak még adatok a Naptárhoz!\n\nA naptar_emlekezteto táblában vannak adatok!");
    EXPECT_EQ(value("SELECT count(*) FROM naptar"), "1");
    // The row is still there, so its day has to stay marked after the failed delete.
    EXPECT_TRUE(boldDays().contains(today.day()));
}

namespace {

TEST_F(DiaryTest, AfterTheHelpWindowTheDiaryHasTheFocusAgainAndEscWorksWhereverItIs)
{
    test::HelpFixture help;
    const auto helpWindow = help.makeWindow();
    TFormNaptar &w = show();
    // Gives the diary a definite focus before the help window takes it away.
    w.DBGrid->setFocus();
    QTest::mouseClick(w.SpeedButtonHelp, Qt::LeftButton);
    ASSERT_TRUE(helpWindow->isVisible());
    // Made active so that Esc is handled as in a help window the user is reading; hiding it has to
    // bring the diary back.
    QApplication::setActiveWindow(helpWindow.get());
    QTest::keyClick(helpWindow.get(), Qt::Key_Escape);
    EXPECT_FALSE(helpWindow->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    // Lets focus changes that are still queued finish before the focus is examined.
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->window(), &w) << "the focus is back in the diary";

    // Esc from the list, from the calendar or from an editor.
    for (QWidget *from : std::initializer_list<QWidget *>{w.MonthCalendar, w.editor("targy"), w.DBGrid}) {
        // The list comes last, because Esc there closes the window. From the calendar and from the
        // editor the window has to stay open, which the checks of the following round confirm.
        from->setFocus();
        ASSERT_TRUE(QApplication::focusWidget());
        ASSERT_EQ(QApplication::focusWidget()->window(), &w);
        // Sent to the widget that really has the focus, since a compound widget such as the
        // calendar can pass it on to a part of itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    EXPECT_FALSE(w.isVisible()) << "Esc in the list closes the window";
}

} // namespace
