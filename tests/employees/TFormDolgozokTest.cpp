// The employee register: its list scope (site, jump, hidden exited, patient
// mode) and the working keys around patient mode, a new row's values, the
// save checks in their order, the duplicate TAJ check, the coded lists, the
// TAJ repair, a refused delete, the jobs page, the tab guard and the current
// employee that other windows read.
#include "core/TDM.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employees/CurrentEmployee.h"
#include "employers/EmployerWindows.h"
#include "employers/codes/TFormFeor.h"
#include "employees/register/EmployeeJobsPage.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/EmployeeFixture.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;

namespace {

// Adds nothing of its own: it gives the tests the suite name Register, while the inserts, the
// opened window and the recorded dialogs come from the fixture.
class Register : public test::EmployeeFixture {};

// One set of rows is read under five scopes in turn. Each pass writes the user flag and the
// program state first and opens the register after, because the scope is expected to be taken at
// opening.
TEST_F(Register, ListsTheWorkingSiteAsTheModesScopeIt)
{
    addEmployee("Aladár", partner, site);
    // The two last arguments extend the insert's column list and its value list, so each starts
    // with a comma and both must name the same columns in the same order.
    addEmployee("Béla", partner, site, ", statusz", ", 'Kilépett'");
    addEmployee("Cecil", partner, secondSite);
    const int denes = addEmployee("Dénes", other, siteOf(other));
    const int aladar = scalar("SELECT dolgozo_kod FROM dolgozo WHERE nev = 'Aladár'").toInt();
    // The patients' partner and site must be in the database before Pál is added under them. Their
    // keys are the ones userKeys() is expected to give in patient mode, 999999999/999999999.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (999999999, 'Páciensek', '-', '-', '-');"
                  "INSERT INTO telephely (telephely_kod, telephely_pkod, nev, isz, telepules, cim) VALUES"
                  " (999999999, 999999999, 'Páciensek', '-', '-', '-')");
    addEmployee("Páciens Pál", PaciensPartnerKod, PaciensTelephelyKod);

    // The names are the whole list in its order, so a row too many fails as well. In the jump case
    // Aladár is listed without Béla of the same site. Dénes exists too, but a jump to him lists
    // nobody, because a jump does not reach past the working partner.
    struct Case {
        const char *what;
        bool hideExited, jump, patients;
        int jumpTo;
        QStringList names;
    } cases[] = {
        {"the working site", false, false, false, 0, {"Aladár", "Béla"}},
        {"exited hidden", true, false, false, 0, {"Aladár"}},
        {"jump", false, true, false, aladar, {"Aladár"}},
        {"jump to another partner's employee", false, true, false, denes, {}},
        {"patients", false, false, true, 0, {"Páciens Pál"}},
    };
    // Read before the first opening, as the value that has to be in force again after each close.
    const QString keys = userKeys();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        database.exec(QStringLiteral("UPDATE zenka_user SET dolgozo_kilepett = %1").arg(c.hideExited ? "true" : "false"));
        // Closing the user query drops the row it has loaded, so the flag just written by SQL is
        // read anew instead of the previous case's value.
        dm->ZQueryUser.close();
        programState().JumpMode = c.jump;
        programState().JumpDolgozoKod = c.jumpTo;
        programState().PaciensMod = c.patients;
        TFormDolgozok &w = open();
        EXPECT_EQ(listed(), c.names);
        // Checked while the window is open: patient mode swaps the working keys for as long as the
        // register is up, and the other modes leave them alone.
        EXPECT_EQ(userKeys(), c.patients ? QStringLiteral("999999999/999999999") : keys);
        EXPECT_EQ(w.windowTitle(), c.patients ? "Páciensek adatai" : "Dolgozók adatai");
        EXPECT_EQ(w.captionOf("nev")->text(), c.patients ? "Páciens neve:" : "Dolgozó neve:");
        // isVisibleTo() asks whether the editor would show inside this window, so the answer does
        // not hang on the window itself being on screen.
        EXPECT_EQ(w.editor("feosztaly")->isVisibleTo(&w), !c.patients);
        EXPECT_EQ(!w.commandButtons.value("SpeedButton29")->isHidden(), !c.patients);
        w.close();
        EXPECT_EQ(userKeys(), keys) << "the working keys come back when the register closes";
    }

    // A patient is saved without a health class.
    programState() = {};
    programState().PaciensMod = true;
    TFormDolgozok &w = open();
    w.DoInsert();
    // The name is the one field typed. The same row in employee mode would be stopped by the
    // health class check, so this save passes because of the mode. The partner and site stored
    // below were not typed either: they come from the swapped working keys.
    w.ZQueryDolgozo.fieldByName("nev").setAsString("Új Páciens");
    w.DoPost();
    EXPECT_FALSE(w.ZQueryDolgozo.isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(scalar("SELECT dolgozo_pkod || '/' || dolgozo_tkod FROM dolgozo WHERE nev = 'Új Páciens'"),
              "999999999/999999999");
    w.close();
}

TEST_F(Register, NewRowAndEmptyDocumentKindGetTheirValues)
{
    const int old = addEmployee("Régi Rozi", partner, site);
    // The document kind is emptied behind the form's back. No edit or save is called between this
    // and the check, so opening the register on the row has to write the value to the database by
    // itself.
    database.exec(QStringLiteral("UPDATE dolgozo SET okmany = null WHERE dolgozo_kod = %1").arg(old));
    TFormDolgozok &w = open();
    EXPECT_EQ(column(old, "okmany"), "TAJ szám (xxx-xxx-xxx)") << "stored the first time the row is shown";

    // The new row is not saved in this test. The values below are therefore read from the dataset,
    // not with column(), which asks the database.
    w.DoInsert();
    db::Query &d = w.ZQueryDolgozo;
    EXPECT_EQ(d.fieldByName("statusz").asString(), "Munkában");
    EXPECT_EQ(d.fieldByName("datum_belepdat").asDate(), QDate::currentDate());
    EXPECT_EQ(d.fieldByName("okmany").asString(), "TAJ szám (xxx-xxx-xxx)");
    EXPECT_EQ(d.fieldByName("dolgozo_pkod").asInteger(), partner);
    EXPECT_EQ(d.fieldByName("dolgozo_tkod").asInteger(), site);
    // No citizenship is filled in for a new row, and the list must show that as an empty text
    // instead of falling back to its first item.
    EXPECT_TRUE(w.editorAs<ui::DBIndexComboBox>("allampolgar")->currentText().isEmpty());
    // The key has to be given at insert, not at save, since other windows may ask for the current
    // employee while the row is still unsaved.
    EXPECT_EQ(CurrentEmployeeKod(), d.fieldByName("dolgozo_kod").asInteger()) << "the new row is the current employee";
}

TEST_F(Register, SaveChecksStopInTheirOrderAndKeepTheRow)
{
    // Makes the database refuse a name that passes the form's own checks, which is how the last
    // case reaches the failed save message.
    database.exec("ALTER TABLE dolgozo ADD CONSTRAINT no_test_name CHECK (nev <> 'Tiltott Név')");
    // The middle rows break later checks as well, so the first message proves the order. The
    // second lacks the class, has a wrong TAJ and an undated exit, and must stop at the class; the
    // third stops at the TAJ; the fourth at the exit date. The TAJ check digit is the sum of the
    // first eight digits times 3 and 7 in turn, modulo 10: 12345678 gives 188, so 123-456-788 is
    // right and 123-456-789 is not.
    struct Case {
        const char *nev, *feosztaly, *taj, *statusz;
        const char *text;
    } cases[] = {
        {nullptr, "A", "123-456-788", "Munkában", "A(z) Dolgozó neve nem maradhat üresen!"},
        {"Kiss Anna", nullptr, "123-456-789", "Kilépett", "A(z) feü-osztály nem maradhat üresen!"},
        {"Kiss Anna", "A", "123-456-789", "Kilépett", "A TAJ szám nem megfelelő! Folytatja a rögzítést?"},
        {"Kiss Anna", "A", "123-456-788", "Kilépett", "Mivel a státusz KILÉPETT, ezért a kilépés dátuma nem maradhat üres!"},
        {"Tiltott Név", "A", nullptr, "Munkában", "A mentés nem sikerült!"},
    };
    TFormDolgozok &w = open();
    db::Query &d = w.ZQueryDolgozo;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.shown.clear();
        // The answer is queued before the save, as the TAJ question comes up inside DoPost(). With
        // No that case has to stop there.
        dialogs.answers = {ui::Answer::No};
        w.DoInsert();
        ASSERT_TRUE(d.isEditing()) << dialogs.texts().join("|").toStdString();
        // A null clears the field instead of skipping it, so a value that the insert filled in
        // cannot hide the missing one. The status, for example, starts as "Munkában".
        auto set = [&](const char *f, const char *v) {
            if (v)
                d.fieldByName(f).setAsString(QString::fromUtf8(v));
            else
                d.fieldByName(f).clear();
        };
        set("nev", c.nev);
        set("feosztaly", c.feosztaly);
        set("taj", c.taj);
        set("statusz", c.statusz);
        d.fieldByName("datum_kilepdat").clear();
        w.DoPost();
        ASSERT_FALSE(dialogs.shown.empty());
        // The first dialog is the one that tells which check stopped the save. Its beginning is
        // compared, which leaves room for details after the failed save message.
        EXPECT_TRUE(dialogs.shown.front().text.startsWith(QString::fromUtf8(c.text)))
            << dialogs.texts().join("|").toStdString();
        // A refused save leaves the row open with what was typed, and the count below shows that
        // nothing reached the table.
        EXPECT_TRUE(d.isEditing());
        EXPECT_EQ(d.fieldByName("nev").asString(), QString::fromUtf8(c.nev ? c.nev : ""));
        EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo"), "0");
        // The refused row is still open, and it has to be dropped before the next case can insert
        // a row of its own.
        d.cancel();
    }
    // Answering Yes to the TAJ question saves, and so does a dated exit.
    dialogs.answers = {ui::Answer::Yes};
    dialogs.shown.clear();
    w.DoInsert();
    ASSERT_TRUE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    d.fieldByName("nev").setAsString("Kiss Anna");
    d.fieldByName("feosztaly").setAsString("A");
    // The wrong number again, on purpose: the save now depends on the Yes, and the number is
    // stored as typed, without correction.
    d.fieldByName("taj").setAsString("123-456-789");
    d.fieldByName("statusz").setAsString("Kilépett");
    d.fieldByName("datum_kilepdat").setAsDate(QDate(2026, 3, 1));
    w.DoPost();
    EXPECT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(scalar("SELECT taj || ' ' || datum_kilepdat FROM dolgozo"), "123-456-789 2026-03-01");
}

// The date edits leave their changes to the save path: Delete in the exit
// date of an exited employee and a birth date left incomplete are refused
// there with their messages, the row stays as typed and nothing is stored.
TEST_F(Register, DateEditChangesGoThroughTheSaveChecks)
{
    // The row is valid as stored: exited with a date and a right TAJ. A refusal further down can
    // then come from nothing but the date edited there.
    const int kod = addEmployee("Kiss Anna", partner, site, ", statusz, datum_kilepdat, taj, datum_szuletes",
                                ", 'Kilépett', '2026-03-01', '123-456-788', '1975-05-07'");
    TFormDolgozok &w = open();
    QApplication::setActiveWindow(&w);
    // Key events and focus need an active window; without the wait the date edits might not have
    // the focus when the keys arrive.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    db::Query &d = w.ZQueryDolgozo;
    auto *exit = qobject_cast<ui::DBDateEdit *>(w.editor("datum_kilepdat"));
    auto *birth = qobject_cast<ui::DBDateEdit *>(w.editor("datum_szuletes"));
    ASSERT_TRUE(exit && birth && exit->isVisible());

    exit->setFocus();
    // Delete empties the editor and puts the row into editing, and goes no further. F2 is what
    // starts the save, and with it the exit date check.
    QTest::keyClick(exit, Qt::Key_Delete);
    EXPECT_TRUE(d.isEditing());
    EXPECT_TRUE(exit->isEmpty());
    EXPECT_EQ(column(kod, "datum_kilepdat"), "2026-03-01") << "the key saves nothing";
    QTest::keyClick(exit, Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList{"Mivel a státusz KILÉPETT, ezért a kilépés dátuma nem maradhat üres!"});
    EXPECT_TRUE(d.isEditing());
    EXPECT_EQ(column(kod, "datum_kilepdat"), "2026-03-01");
    // Brings the exit date back to 2026-03-01. Left empty, it would stop the next save with its
    // own message before the birth date could be tried.
    d.cancel();

    dialogs.shown.clear();
    birth->setFocus();
    // Selects the whole date so that the typing replaces it. The text 1976.5 then shows as "1976.
    // 05. __.": the month is padded to two digits and the day stays open.
    QTest::keyClick(birth, Qt::Key_A, Qt::ControlModifier);
    test::typeText(birth, "1976.5");
    QTest::keyClick(birth, Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList{"A(z) 1976. 05. __. nem teljes dátum!"}) << "said once";
    EXPECT_TRUE(d.isEditing());
    EXPECT_EQ(birth->displayText(), "1976. 05. __.");
    EXPECT_EQ(column(kod, "datum_szuletes"), "1975-05-07");
    // Lets events still in the queue run first, so a late second message from the F2 save would be
    // counted below. The list is not cleared in between: one message from F2 and one from DoPost()
    // make two.
    QCoreApplication::processEvents();
    w.DoPost();
    EXPECT_EQ(dialogs.shown.size(), 2u) << "each save says it";
    EXPECT_EQ(column(kod, "datum_szuletes"), "1975-05-07");

    birth->setFocus();
    // The refused text is still in the editor, so this one digit fills the open day. The date
    // becomes 1976-05-08 and the save goes through.
    test::typeText(birth, "8");
    QTest::keyClick(birth, Qt::Key_F2);
    EXPECT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(column(kod, "datum_szuletes"), "1976-05-08");
}

// Two rows with one TAJ count as the same person when both the name and the birth name agree; then
// the save asks nothing. A difference in either brings the question.
TEST_F(Register, DuplicateTajAsksOnlyForAnotherPerson)
{
    const int anna = addEmployee("Kiss Anna", partner, site, ", taj", ", '123-456-788'");
    TFormDolgozok &w = open();
    db::Query &d = w.ZQueryDolgozo;

    // Her own row: changing her name asks nothing.
    locate("Kiss Anna");
    w.DoEdit();
    d.fieldByName("nev").setAsString("Nagy Anna");
    w.DoPost();
    // The row being saved already holds this TAJ, so the search for the number must leave out the
    // row itself.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(column(anna, "nev"), "Nagy Anna");

    // Compared with the stored Nagy Anna, who has no birth name. The first case agrees in both
    // names, the second differs in the birth name alone and the third in the name.
    struct Case {
        const char *nev, *birthName;
        bool asks;
    } cases[] = {
        {"Nagy Anna", nullptr, false},        // the same person again, no birth name
        {"Nagy Anna", "Kovács Anna", true},   // her birth name is empty: another person
        {"Tóth Béla", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nev);
        for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
            // Where no question comes, the answer changes nothing, so one pass is enough. That
            // leaves five passes for the three cases.
            if (!c.asks && answer == ui::Answer::No)
                continue;
            dialogs.shown.clear();
            dialogs.answers = {answer};
            // Counted anew in each pass because the saved rows stay. The table grows from 1 to 2
            // with the first case, to 3 with the second one's Yes and to 4 with the third one's
            // Yes.
            const QString before = scalar("SELECT count(*) FROM dolgozo");
            w.DoInsert();
            d.fieldByName("nev").setAsString(c.nev);
            // A class is needed to get as far as the TAJ check, which comes after the class check.
            d.fieldByName("feosztaly").setAsString("B");
            d.fieldByName("taj").setAsString("123-456-788");
            if (c.birthName)
                d.fieldByName("leanykorinev").setAsString(c.birthName);
            w.DoPost();
            EXPECT_EQ(dialogs.sawText("Ilyen TAJ számmal már szerepel dolgozó az adatbázisban! Folytatja a rögzítést?"),
                      c.asks);
            const bool saved = !c.asks || answer == ui::Answer::Yes;
            EXPECT_EQ(d.isEditing(), !saved);
            EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo").toInt(), before.toInt() + (saved ? 1 : 0));
            if (d.isEditing()) {
                EXPECT_EQ(d.fieldByName("nev").asString(), c.nev);
                d.cancel();
            }
        }
    }
}

// The stored value is the item's position plus one and has nothing to do with the number in the
// item's text. The stored 5 shows the item at index 4, whose text begins with 9, and the stored 2
// shows index 1, whose text begins with 1.
TEST_F(Register, CodedListsStoreThePositionPlusOne)
{
    const int kod = addEmployee("Kiss Anna", partner, site, ", allampolgar, foglaljell", ", '5', '2'");
    TFormDolgozok &w = open();
    auto *citizenship = w.editorAs<ui::DBIndexComboBox>("allampolgar");
    EXPECT_EQ(citizenship->currentText(), "9 - Egyéb (pl.: kettős állampolgárság)");
    EXPECT_EQ(w.editorAs<ui::DBIndexComboBox>("foglaljell")->currentText(), "1 - Munkavállaló (vezető is)");
    // A column without a value shows as an empty text, not as the first item.
    EXPECT_TRUE(w.editorAs<ui::DBIndexComboBox>("munkaidomert")->currentText().isEmpty());
    citizenship->setCurrentIndex(1);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user,
    // so the test sends it itself. Index 1 is then stored as 2.
    emit citizenship->activated(1);
    EXPECT_TRUE(w.ZQueryDolgozo.isEditing());
    w.DoPost();
    EXPECT_EQ(column(kod, "allampolgar"), "2");
}

TEST_F(Register, TajRepair)
{
    // Blanks are dropped wherever they stand and however many there are, and the digits are
    // grouped by three. A number already in that form comes back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"123 456 789", "123-456-789"}, {"123456789", "123-456-789"}, {"123-456-789", "123-456-789"},
        {" 123  456 789", "123-456-789"}};
    for (const auto &[stored, repaired] : cases)
        EXPECT_EQ(TFormDolgozok::RepairedTaj(stored), repaired) << stored;

    const int kod = addEmployee("Kiss Anna", partner, site, ", taj", ", '123 456 788'");
    TFormDolgozok &w = open();
    // The button changes the row in the dataset and leaves the saving to the user; the database
    // has the repaired number after DoPost().
    w.SpeedButtonTaj->click();
    EXPECT_TRUE(w.ZQueryDolgozo.isEditing()) << "left in editing";
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("taj").asString(), "123-456-788");
    w.DoPost();
    EXPECT_EQ(column(kod, "taj"), "123-456-788");
}

// The status list's choice: "Kilépett" dates the exit today in the row being
// typed. While a job is typed the choice meets the editing guard once and
// writes nothing: the status, the exit date and the typed job stay.
TEST_F(Register, AStatusChosenWhileAJobIsTypedWritesNothing)
{
    const int kod = addEmployee("Kiss Anna", partner, site);
    TFormDolgozok &w = open();
    auto *status = qobject_cast<QComboBox *>(w.editor("statusz"));
    ASSERT_TRUE(status);
    // Acts as a user's choice: the index is set and activated() is sent by hand. A failed ASSERT
    // in here leaves the lambda alone, and the test body runs on.
    auto choose = [&](const QString &text) {
        const int index = status->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        status->setCurrentIndex(index);
        emit status->activated(index);
    };
    db::Query &d = w.ZQueryDolgozo;
    // The status is kept twice, from the dataset and from the database, because the refused choice
    // must change neither the shown row nor the stored one.
    const QString before = d.fieldByName("statusz").asString();
    const QString stored = column(kod, "statusz");

    w.jobsPage->NewJob();
    ASSERT_TRUE(w.ZQueryDolgozo_Feor.isEditing());
    w.ZQueryDolgozo_Feor.fieldByName("beosztas").setValue("Ápoló");
    dialogs.shown.clear();
    choose("Kilépett");
    // The whole list is compared, so a second message for the same choice would fail too.
    EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(d.fieldByName("statusz").asString(), before);
    EXPECT_TRUE(d.fieldByName("datum_kilepdat").isNull());
    EXPECT_EQ(w.ZQueryDolgozo_Feor.fieldByName("beosztas").asString(), "Ápoló") << "the job is kept";

    // F2 saves the job; nothing of the refused choice follows it.
    dialogs.shown.clear();
    // The employee row is not in editing at this point, so F2 in the employee list has the job to
    // save. The stored status is read again afterwards, in case the refused choice went along with
    // it.
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(w.ZQueryDolgozo_Feor.isEditing());
    EXPECT_EQ(column(kod, "statusz"), stored);
    EXPECT_EQ(scalar(QStringLiteral("SELECT beosztas FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1").arg(kod)), "Ápoló");

    // With nothing else typed the choice dates the exit in the typed row.
    choose("Kilépett");
    ASSERT_TRUE(d.isEditing());
    EXPECT_EQ(d.fieldByName("datum_kilepdat").asDate(), QDate::currentDate());
    EXPECT_TRUE(d.holdsTyped()) << "closing the register would ask";
}

TEST_F(Register, DeleteTakesTheJobsAlongAndAnExaminationRefusesItKeepingBoth)
{
    const int kod = addEmployee("Kiss Anna", partner, site);
    const int kept = addEmployee("Nagy Béla", partner, site);
    // arg() replaces each occurrence of the lowest marker, so the employee's key goes into both
    // jobs and the examination at once. The other employee has one job, which must outlive both
    // deletes.
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES"
                                 " (%1, '7111', 'Kőműves'), (%1, '2211', 'Általános orvos'), (%2, '7111', 'Kőműves');"
                                 "INSERT INTO kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod,"
                                 " kockazat_pszelemzes_dkod, nev) VALUES (%3, %4, %1, 'Felmérés')")
                      .arg(kod)
                      .arg(kept)
                      .arg(partner)
                      .arg(site));
    TFormDolgozok &w = open();
    // DoDelete() works on the current row, so the employee with the examination has to be made
    // current first.
    ASSERT_TRUE(w.dataset().locate("dolgozo_kod", kod));
    dialogs.answers = {ui::Answer::Yes};
    w.DoDelete();
    EXPECT_TRUE(dialogs.sawText("Tartoznak még adatok a Dolgozóhoz!\n\nA kockazat_pszelemzes táblában vannak adatok!"))
        << dialogs.texts().join("|").toStdString();
    // The refusal leaves the list, the jobs and the current employee as they were. Jobs lost here
    // would be missing from an employee who still exists.
    EXPECT_EQ(listed(), (QStringList{"Kiss Anna", "Nagy Béla"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1").arg(kod)), "2")
        << "the jobs stay with the refused delete";
    EXPECT_EQ(CurrentEmployeeKod(), kod);

    // Without the examination the employee goes with his own jobs only.
    database.exec("DELETE FROM kockazat_pszelemzes");
    dialogs.answers = {ui::Answer::Yes};
    w.DoDelete();
    EXPECT_EQ(listed(), QStringList{"Nagy Béla"});
    // There is no filter by employee, so this lists the owner of each job left in the table: one
    // job, and it belongs to the other employee.
    EXPECT_EQ(scalar("SELECT string_agg(dolgozo_feor_dkod::text, ',') FROM dolgozo_feor"), QString::number(kept));
}

TEST_F(Register, JobsFromTheCodeListOncePerCode)
{
    // An empty register adds nothing.
    TFormDolgozok &w = open();
    w.jobsPage->AddFeorFromPicker();
    w.jobsPage->NewJob();
    EXPECT_EQ(dialogs.texts(), QStringList({"Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!",
                                            "Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!"}));
    EXPECT_FALSE(w.ZQueryDolgozo_Feor.isEditing());
    w.close();

    const int kod = addEmployee("Kiss Anna", partner, site);
    // The result is not taken over, and the test goes on with w from before the close. That holds
    // as long as open() shows the same window object again.
    open();
    // string_agg() gives null when there are no rows, and coalesce() turns that into an empty
    // text. The order by code makes the result independent of the order of adding.
    auto jobs = [&] {
        return scalar(QStringLiteral("SELECT coalesce(string_agg(feor || ' ' || beosztas, '|' ORDER BY feor), '')"
                                     " FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1")
                          .arg(kod));
    };
    db::Query &codes = w.jobsPage->ZQueryFixdata_Feor;
    // Four presses of Enter are to leave two jobs: 221 is a group with three digits and is passed
    // over, and the second 2211 finds its code already there.
    for (const char *code : {"221", "2211", "2211", "7111"}) {
        ASSERT_TRUE(codes.locate("szam", code));
        w.jobsPage->DBGridFEOR->setFocus();
        QTest::keyClick(w.jobsPage->DBGridFEOR, Qt::Key_Return);
    }
    EXPECT_EQ(jobs(), "2211 Általános orvos|7111 Kőműves") << "a group adds nothing, a code only once";
    EXPECT_EQ(scalar("SELECT c_userid FROM dolgozo_feor LIMIT 1"), "admin");
    EXPECT_EQ(w.ZQueryDolgozo_Feor.fieldByName("feor").asString().size(), 4);

    // A job being edited blocks the employee's insert, edit and delete.
    w.jobsPage->NewJob();
    ASSERT_TRUE(w.ZQueryDolgozo_Feor.isEditing());
    dialogs.shown.clear();
    // The insert and the delete each meet the guard, which makes the two messages. The delete
    // stops before its own question, so no answer is needed.
    w.DoInsert();
    w.DoDelete();
    EXPECT_EQ(dialogs.texts(), QStringList({"Az adatok még szerkesztés alatt vannak. Először rögzítsük!",
                                            "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"}));
    EXPECT_FALSE(w.ZQueryDolgozo.isEditing());
    w.jobsPage->CancelJob();

    // Without the FEOR picker in the program the button does nothing.
    dialogs.shown.clear();
    w.jobsPage->AddFeorFromPicker();
    EXPECT_TRUE(dialogs.shown.empty());
    w.jobsPage->AddJob("2212", "");
    // The blank after 2212 shows that the title is stored as an empty text. A null title would
    // make the whole expression null, and string_agg() would leave the row out.
    EXPECT_EQ(jobs(), "2211 Általános orvos|2212 |7111 Kőműves") << "a picker text of four characters: no title";

    // Finding in the code list: by title while its title is bold, else by code.
    EXPECT_TRUE(w.jobsPage->DBGridFEOR->tableModel().titleBold(1));
    // The letter that opens the panel becomes the start of the searched text, in upper case. The
    // typing goes on from there, so the search runs for "Belgy" and moves the code list to 2212.
    w.jobsPage->ShowFeorFind("b");
    EXPECT_FALSE(w.jobsPage->PanelFEORFind->isHidden());
    EXPECT_EQ(w.jobsPage->EditFEORFind->text(), "B");
    QTest::keyClicks(w.jobsPage->EditFEORFind, "elgy");
    EXPECT_EQ(codes.fieldByName("szam").asString(), "2212");
    w.jobsPage->FeorTitleClicked(0);
    // After the click on the first column's title the same field searches by code, and the first
    // two digits are enough to reach 7111.
    w.jobsPage->EditFEORFind->setText("71");
    EXPECT_EQ(codes.fieldByName("szam").asString(), "7111");
    EXPECT_EQ(w.jobsPage->LabelFEORFind->text(), "Keresés szövegre:") << "the label follows the column when the panel opens";
}

TEST_F(Register, AJobPickedInTheFeorPickerIsStoredWithoutTheBlankAfterItsCode)
{
    const int kod = addEmployee("Kiss Anna", partner, site);
    // The picker comes from the program's window table, made when first asked for.
    registerEmployerWindows();
    ASSERT_TRUE(windows->canMake("TFormFeor"));
    ASSERT_EQ(windows->madeWindow("TFormFeor"), nullptr);
    TFormDolgozok &w = open();
    // The handler is set before the call because the picker is modal: AddFeorFromPicker() does not
    // return until it is closed, and the choice has to be made from inside.
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &feor = dynamic_cast<TFormFeor &>(d);
        feor.show();
        // The search must be recursive because the codes lie below their groups; without the flag
        // findItems() looks at the top level alone.
        const QList<QTreeWidgetItem *> found =
            feor.codeTree->findItems("2211 Általános orvos", Qt::MatchExactly | Qt::MatchRecursive);
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value. The
        // check for an empty list below therefore has to guard found[0] by itself.
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) {
            feor.codeTree->setCurrentItem(found[0]);
            feor.codeTree->setFocus();
            QTest::keyClick(feor.codeTree, Qt::Key_Return);
        }
        // Hands back the result that the Enter key gave the dialog, as a modal run would.
        return d.result();
    });
    w.jobsPage->AddFeorFromPicker();
    EXPECT_EQ(dialogs.modalCount, 1);
    // The separator shows where the code ends: a blank kept from the picker's text would give
    // "2211 |Általános orvos".
    EXPECT_EQ(scalar(QStringLiteral("SELECT feor || '|' || beosztas FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1").arg(kod)),
              "2211|Általános orvos");
}

TEST_F(Register, ClosedContractKeepsTheMouseOnTheFirstPage)
{
    addEmployee("Kiss Anna", partner, site);
    TFormDolgozok &w = open();
    QTabBar *tabs = w.editorPages()->tabBar();
    // A real mouse click on the tab, because the guard is about the mouse. Setting the current
    // page from code would not show whether it holds.
    auto click = [&](int tab) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); };
    click(2);
    EXPECT_EQ(w.editorPages()->currentIndex(), 2);
    click(0);
    w.close();

    // An end date in the past closes the contract. The partner query is closed after it so that
    // the register reads the new date and not the row loaded before.
    database.exec(QStringLiteral("UPDATE partner SET datum_szvege = '2025-12-31' WHERE partner_kod = %1").arg(partner));
    dm->ZQueryPartner.close();
    open();
    click(2);
    EXPECT_EQ(w.editorPages()->currentIndex(), 0);
    QTest::keyClick(w.DBGrid, Qt::Key_F9);
    EXPECT_EQ(w.editorPages()->currentIndex(), 1) << "F9 does not ask the guard";
    // The command buttons wait for their windows.
    EXPECT_FALSE(w.commandButtons.value("SpeedButton1")->isEnabled());
}

TEST_F(Register, TheFirstPagesListsShowTheirLongestItemsWhole)
{
    addEmployee("Kiss Anna", partner, site);
    TFormDolgozok &w = open();
    // Lets the layout finish, as the widths and positions read below are not settled until the
    // pending events have run.
    QApplication::processEvents();
    for (const char *f : {"neme", "katonaiszolgalat", "statusz", "feosztaly", "okmany", "allampolgar", "foglaljell",
                          "fogvisztart", "munkaidomert"}) {
        QWidget *list = w.editor(QString::fromLatin1(f));
        ASSERT_TRUE(list) << f;
        EXPECT_GE(list->width(), list->sizeHint().width()) << f << ": its longest item is cut";
        // The geometry is relative to the list's parent, so the right edge can be compared with
        // the page's width directly. A list made wide enough for its items must still end within
        // the page.
        EXPECT_LE(list->geometry().right(), w.editorPages()->widget(0)->width()) << f;
    }
    // The document kind shows the TAJ or the EU editor in one place.
    EXPECT_EQ(w.editor("taj")->geometry(), w.editor("eu_kartya")->geometry());
}

} // namespace

// The job belongs to the employee who was current when it was begun. If the list could move on
// while it is typed, the job would be dropped or saved under someone else.
TEST_F(Register, AJobBeingTypedHoldsTheEmployeeAndIsSavedOnItsOwnRow)
{
    const int anna = addEmployee("Kiss Anna", partner, site);
    addEmployee("Nagy Béla", partner, site);
    TFormDolgozok &w = open();
    // Active, as in use: the focus moves like a user's.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The first row has to be Anna, so that row 1 of the model, clicked below, is the other
    // employee.
    ASSERT_EQ(w.dataset().fieldByName("dolgozo_kod").asInteger(), anna);
    w.jobsPage->NewJob();
    ASSERT_TRUE(w.ZQueryDolgozo_Feor.isEditing());
    w.ZQueryDolgozo_Feor.fieldByName("beosztas").setValue("Ápoló");

    // Another employee picked in the list while the job is typed: refused.
    dialogs.shown.clear();
    // visualRect() is given in the viewport's coordinates, so the click goes to the viewport and
    // not to the grid around it.
    const QRect second = w.DBGrid->visualRect(w.DBGrid->model()->index(1, 0));
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, second.center());
    // A second try, by key this time. The click and the key must each be refused, which makes the
    // two messages.
    QTest::keyClick(w.DBGrid, Qt::Key_Down);
    EXPECT_EQ(dialogs.texts(), QStringList({"Az adatok még szerkesztés alatt vannak. Először rögzítsük!",
                                            "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"}));
    EXPECT_EQ(w.dataset().fieldByName("dolgozo_kod").asInteger(), anna) << "the employee stays";
    const QModelIndexList highlighted = w.DBGrid->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    // recNo() counts from 1 and the model's rows from 0, so record 1 is row 0. The click may have
    // moved the highlight, and it has to be back on the current record.
    EXPECT_EQ(highlighted.first().row(), w.dataset().recNo() - 1) << "and the list shows him, not the clicked one";
    ASSERT_TRUE(w.ZQueryDolgozo_Feor.isEditing()) << "the typed job is not dropped";
    EXPECT_EQ(w.ZQueryDolgozo_Feor.fieldByName("beosztas").asString(), "Ápoló");

    w.jobsPage->SpeedButtonFEORPost->click();
    EXPECT_FALSE(w.ZQueryDolgozo_Feor.isEditing());
    EXPECT_EQ(scalar(QStringLiteral("SELECT beosztas || '/' || c_userid FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1")
                         .arg(anna)),
              "Ápoló/admin");
}
