// Referrals and first-aid courses on the project's schema: the type rules
// (the baseline pick at insert, on a type choice and before the save), the
// new row's defaults and job, the activity and surgery picks, paging, the
// audit stamps, the close question, the printed pages by their texts, and
// the course list and certificate.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/users/CurrentUser.h"
#include "employees/courses/CourseCertificate.h"
#include "employees/courses/TFormDolgozo_Tanfolyam.h"
#include "employees/labs/TFormDolgozo_Bakteriologia.h"
#include "employees/labs/TFormDolgozo_Labor.h"
#include "employees/referrals/ReferralPrintouts.h"
#include "employees/referrals/ReferralTypes.h"
#include "employees/referrals/TFormBeutalok.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowLimitBar.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"
#include "tests/support/PrintedOverlaps.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace zenka;

namespace {

// The tests put rows in by SQL, stand the register on an employee, open a sheet window on that
// person and drive it through its own buttons and Do... methods. Modal dialogs are answered by
// handlers, which must be queued before the call that opens the dialog. Results are read twice
// where it matters: from the window's dataset for what is typed, and through last() for what has
// reached the database.
class Referrals : public test::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        setSigningDoctor();
    }
    // Takes the row with the highest key, which is the newest added and not necessarily the last
    // one edited. The key column must be the table's name plus _kod, as in dolgozo_beutalo_kod.
    // Columns joined with || give one text to compare, but a single NULL among them makes the
    // whole text NULL.
    QString last(const QString &columns, const QString &table = QStringLiteral("dolgozo_beutalo"))
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %2_kod DESC LIMIT 1").arg(columns, table));
    }
    // In ISO form, to match a date column joined into text by the database.
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
    void addJob(const QString &beosztas)
    {
        database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '7111', '%2')")
                          .arg(employee)
                          .arg(beosztas));
    }
    // Reads the employee's jobs again as the register does before a window opens.
    void reloadJobs()
    {
        // Leaving the row and coming back makes the register read what belongs to the employee
        // again. The order matters: the tests go on with Aladár, so he must be the last one
        // located.
        locate("Béla");
        locate("Aladár");
    }
    // The register read again after its rows were changed behind it.
    void reloadRegister()
    {
        window->close();
        open();
        // A reopened register need not stand on the earlier row, and the sheets open for the
        // employee it stands on.
        locate("Aladár");
    }
    // Picks the surgery of that name in the surgeries register; `afterPick` runs before it returns.
    void answerSurgery(const QString &name, const std::function<void()> &afterPick = {})
    {
        // Only queued here; it runs later, when the sheet opens the register. The captures are
        // copies for that reason, since the parameters are gone by then.
        dialogs.modalHandlers.push_back([=](QDialog &d) {
            auto *s = dynamic_cast<TFormFixdata_Rendelok *>(&d);
            EXPECT_TRUE(s && s->SelectMode);
            // Ends the modal run when another dialog turns up, so that the test fails on the
            // expectation above and not on a null pointer.
            if (!s)
                return int(QDialog::Rejected);
            d.show();
            // An empty name means the user backs out. Accepted is returned in both cases, so it is
            // the button pressed, not this result, that tells a pick from a cancel.
            if (name.isEmpty()) {
                s->SpeedButtonSelectClose->click();
            } else {
                EXPECT_TRUE(s->dataset().locate("nev", name));
                s->SpeedButtonSelected->click();
            }
            // The button has been pressed, but the sheet has not got control back yet. A change
            // made here falls between the choice and the sheet's use of it.
            if (afterPick)
                afterPick();
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(Referrals, TypeRulesForThePickTheSaveAndTheSelector)
{
    addBaseline("2024-01-10", "B-1", "Szakrendelésre utalás");
    const int general = addBaseline("2024-02-10", "B-2", "Előzetes munkaköri");
    // The flag is what gets this examination offered: B-3 is also a plain job examination, but it
    // has no flag and stays out. B-1 needs none because of its type.
    database.exec(QStringLiteral("UPDATE dolgozo_alap SET beutalo = true WHERE dolgozo_alap_kod = %1").arg(general));
    addBaseline("2024-03-10", "B-3", "Időszakos munkaköri");   // never offered
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    EXPECT_EQ(w.windowTitle(), "Orvosi beutalók");
    db::Query &d = w.dataset();
    EXPECT_FALSE(w.RadioGroupNyomtatvany->isEnabled());

    // code, the pick offered on choosing it, saved without a baseline
    struct Case {
        const char *code;
        // The two rules are independent. Types 4 and 7 offer the pick but save without it, 3 and 5
        // insist on it, and 1 and 2 do neither.
        bool pickOnChoice, savesUnlinked;
    } cases[] = {{"1", false, true}, {"2", false, true}, {"3", true, false},
                 {"4", true, true},  {"5", true, false}, {"7", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        // Messages and the pick counter start afresh for each type, so the counts below are those
        // of one row.
        dialogs.shown.clear();
        picksShown = 0;
        // Without a date the pick is refused, so the row goes on with no baseline and the type
        // rules can show themselves.
        answerPick();   // the new row is a general referral: the pick comes at once
        w.DoInsert();
        ASSERT_EQ(d.state(), db::DatasetState::Insert);
        EXPECT_EQ(picksShown, 1);
        EXPECT_TRUE(w.RadioGroupNyomtatvany->isEnabled());
        EXPECT_EQ(w.SelectedType(), "5");
        // A new row is already of type 5, so there is nothing to choose and its count stays at 1.
        if (code != "5") {
            if (c.pickOnChoice)
                answerPick();
            w.typeButtons.at(code)->click();
            EXPECT_EQ(picksShown, c.pickOnChoice ? 2 : 1);
        }
        EXPECT_EQ(w.Notebook->currentWidget(), w.sections.at(code));
        EXPECT_EQ(d.fieldByName("nyomtatvany").asString(), code);
        EXPECT_EQ(d.fieldByName("nyomtatvanyszov").asString(), referral::TypeOfCode(code)->storedName);
        // For type 3 the count is 2 here, one from the insert and one from the choice, and the
        // refused save makes it 3. Type 5 goes from 1 to 2.
        const int picksBeforeSave = picksShown;
        if (!c.savesUnlinked) {
            // Offered once more, refused: the row stays typed, with a word.
            answerPick();
            w.DoPost();
            EXPECT_EQ(picksShown, picksBeforeSave + 1);
            EXPECT_EQ(d.state(), db::DatasetState::Insert);
            EXPECT_TRUE(dialogs.sawText(TFormBeutalok::MissingBaselineText));
            // Queued for the DoPost after this block, which offers the pick again and this time
            // gets B-2.
            answerPick("2024-02-10");
        }
        w.DoPost();
        ASSERT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
        EXPECT_FALSE(w.RadioGroupNyomtatvany->isEnabled());
        // Type 3 gives "3/B-2/" and the date, type 1 gives "1/-/" and the date. Without coalesce
        // the missing journal number would turn the whole text into NULL.
        EXPECT_EQ(last("nyomtatvany || '/' || coalesce(naploszam, '-') || '/' || datum_kelt"),
                  QStringLiteral("%1/%2/%3").arg(code, c.savesUnlinked ? "-" : "B-2", today()))
            << "the pick copies the journal number only";
    }
    // DISTINCT counts no NULLs. Of the six rows only types 3 and 5 are linked, both to B-2, which
    // makes 1 of 6.
    EXPECT_EQ(scalar("SELECT count(DISTINCT dolgozo_beutalo_akod) || '/' || count(*) FROM dolgozo_beutalo"), "1/6")
        << "several referrals on one examination";

    // Once a journal number is there, no type choice offers the pick again.
    picksShown = 0;
    // This time the pick at insert is accepted, so the row has its baseline before any type is
    // chosen.
    answerPick("2024-01-10");
    w.DoInsert();
    EXPECT_EQ(d.fieldByName("naploszam").asString(), "B-1");
    // The clicks end on 5, a type that cannot be saved without a baseline, so the save below also
    // proves that the link survived the changes of type.
    for (const char *code : {"4", "7", "3", "5"})
        w.typeButtons.at(QString::fromLatin1(code))->click();
    EXPECT_EQ(picksShown, 1);
    w.DoPost();
    EXPECT_FALSE(d.isEditing());

    // The selector follows the rows without changing them; an edit keeps it locked.
    for (const char *code : {"1", "4", "7"}) {
        // Each of these codes stands on one row only, so locate has a single answer. Type 5 has
        // two rows by now, one from the loop and one from the last insert.
        ASSERT_TRUE(d.locate("nyomtatvany", QString::fromLatin1(code)));
        EXPECT_EQ(w.SelectedType(), QString::fromLatin1(code));
        EXPECT_EQ(w.Notebook->currentWidget(), w.sections.at(QString::fromLatin1(code)));
    }
    // Moving the selector to match a row must not write to the field, or merely stepping through
    // the list would start an edit.
    EXPECT_FALSE(d.isEditing());
    w.DoEdit();
    // The type can be chosen on a new row only; a saved referral keeps the one it has.
    EXPECT_FALSE(w.RadioGroupNyomtatvany->isEnabled());
    w.DoCancel();

    // Without an offered examination no pick is shown, and a general referral is not saved.
    w.close();
    // The baselines above were added for Aladár, so there is nothing to offer for Béla.
    locate("Béla");
    openSheet<TFormBeutalok>();
    dialogs.shown.clear();
    // Compared after the save to show that not even an empty pick window opens, neither at the
    // insert nor at the save. The refusal is told by a message alone.
    const int modals = dialogs.modalCount;
    w.DoInsert();
    w.DoPost();
    EXPECT_EQ(dialogs.modalCount, modals);
    EXPECT_TRUE(d.isEditing());
    EXPECT_TRUE(dialogs.sawText(TFormBeutalok::MissingBaselineText));
}

TEST_F(Referrals, NewRowDefaultsTheJobByCountAuditStampsAndTheActivityPick)
{
    addBaseline("2024-01-10", "B-1", "Sürgős ellátás");
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    db::Query &d = w.dataset();
    // 0, 1 and 2 jobs: only exactly one is copied.
    for (const char *job : {"", "Kőműves", "Ács"}) {
        SCOPED_TRACE(job);
        if (*job)
            addJob(QString::fromUtf8(job));
        // The sheet is closed first because the register reads the jobs before a window opens; one
        // left open would still have the earlier list.
        w.close();
        reloadJobs();
        openSheet<TFormBeutalok>();
        // The new row is a general referral, which is saved only with a baseline, so each pass has
        // to accept the pick.
        answerPick("2024-01-10");
        w.DoInsert();
        EXPECT_EQ(d.fieldByName("beosztas").asString(), QString::fromUtf8(job) == "Kőműves" ? "Kőműves" : "");
        EXPECT_EQ(w.focusWidget(), w.DBEditKeltHely->edit);
        w.DoPost();
        ASSERT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    }
    // Reads the row of the third pass. The parts are joined with ||, so one default left NULL
    // would lose the whole text and fail the comparison.
    EXPECT_EQ(last("dolgozo_beutalo_dkod || '/' || dolgozo_beutalo_pkod || '/' || dolgozo_beutalo_tkod || '/' ||"
                   " kelthely || '/' || alairas_nev || '/' || b5_szakrendeles || '/' || b5_tipus || '/' || b5_fizetes"
                   " || '/' || b1_oka || '/' || b3_fokozat || '/' || b4_4ora || '/' || b6_igazolas"),
              QStringLiteral("%1/%2/%3/Szeged/Dr. Orvos Olga/Belgyógyászat/Szakrendelés/munkáltató/"
                             "munkába lépés előtti/első fokú/igen/Orvosi Igazolás*")
                  .arg(employee)
                  .arg(partner)
                  .arg(site));

    // Every save stamps: the insert its creation, an edit its change.
    EXPECT_EQ(last("(c_userid = 'admin') || '/' || (c_date IS NOT NULL) || '/' || (m_userid IS NULL)"), "true/true/true");
    // Edited by the same user. The change stamp was still NULL after the insert, so finding it
    // filled shows that this save wrote it.
    w.DoEdit();
    d.fieldByName("b5_oka").setAsString("Hasi fájdalom");
    w.DoPost();
    EXPECT_EQ(last("m_userid || '/' || (m_time IS NOT NULL)"), "admin/true");

    // The activity pick replaces the field from the employee's jobs (saved at once on a browsing row).
    dialogs.modalHandlers.push_back([](QDialog &dialog) {
        auto *pick = dynamic_cast<TFormSelectData *>(&dialog);
        EXPECT_TRUE(pick && pick->windowTitle() == "Dolgozó tevékenységi körének kiválasztása");
        if (!pick)
            return int(QDialog::Rejected);
        // The employee has two jobs by now, so the pick must land on Ács on purpose. The row's own
        // field was left empty for the same reason.
        EXPECT_TRUE(pick->settings().ListSource->locate("beosztas", "Ács"));
        pick->Pick();
        return pick->result();
    });
    w.SpeedButtonBeosztas->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(last("beosztas"), "Ács");
}

TEST_F(Referrals, TheSurgeryPickOnASavedAndAnEditedRowCancelledOrGone)
{
    makeWindowTable();
    database.exec("INSERT INTO fixdata_rendelok (nev, isz, telepules, cim, intezmenykod) VALUES"
                  " ('Belvárosi Rendelő', '6720', 'Szeged', 'Kígyó u. 1.', '12-345'),"
                  " ('Külvárosi Rendelő', '6724', 'Szeged', 'Bécsi krt. 2.', '67-890')");
    // Written by SQL, past the window's own save, with a type whose page carries the surgery
    // button used below.
    addRow("dolgozo_beutalo", "2024-01-10", ", nyomtatvany, nyomtatvanyszov", ", '3', 'Pszichológiai vizsgálatra utalás'");
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    db::Query &d = w.dataset();
    EXPECT_EQ(w.Notebook->currentWidget(), w.sections.at("3"));

    answerSurgery("Belvárosi Rendelő");
    w.SpeedButtonRendelo3->click();
    EXPECT_FALSE(d.isEditing()) << "a browsing row is saved at once";
    // The five fields that one pick fills, in the order of the columns below, so a surgery copied
    // only in part would show.
    const QString picked = "Belvárosi Rendelő/6720/Szeged/Kígyó u. 1./12-345";
    const QString columns = "b3_rendelo_nev || '/' || b3_rendelo_isz || '/' || b3_rendelo_telepules || '/' ||"
                            " b3_rendelo_cim || '/' || b3_intezmenykod";
    EXPECT_EQ(last(columns), picked);
    // The window did not add this row, so the stamp can only come from the save that the pick made
    // by itself.
    EXPECT_EQ(last("m_userid"), "admin");

    // Cancelled after a pick, and a surgery deleted meanwhile: nothing changes.
    answerSurgery({});
    w.SpeedButtonRendelo3->click();
    // The surgery is deleted after it was selected but before the sheet gets control back. The
    // sheet finds nothing to copy and must keep the earlier one, without leaving an edit open.
    answerSurgery("Külvárosi Rendelő", [&] { database.exec("DELETE FROM fixdata_rendelok WHERE nev = 'Külvárosi Rendelő'"); });
    w.SpeedButtonRendelo3->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(d.fieldByName("b3_rendelo_nev").asString(), "Belvárosi Rendelő");

    // An edited row takes the surgery and stays edited for its own save.
    database.exec("INSERT INTO fixdata_rendelok (nev, telepules) VALUES ('Új Rendelő', 'Pécs')");
    // With the edit already open, the pick must not save, because that would also store the user's
    // other half-finished changes.
    w.DoEdit();
    answerSurgery("Új Rendelő");
    w.SpeedButtonRendelo3->click();
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    EXPECT_EQ(d.fieldByName("b3_rendelo_telepules").asString(), "Pécs");
    // The field above already shows the new surgery while the database keeps the old one, until
    // the user saves.
    EXPECT_EQ(last("b3_rendelo_nev"), "Belvárosi Rendelő");
}

TEST_F(Referrals, ThePageButtonsPageTheListAndClosingWhileEditingAsks)
{
    // Set before the window opens, so the first read is already paged. Five rows at two to a page
    // make pages of 2, 2 and 1, so the last page is the third and holds one row.
    AppSettings().LimitNum = 2;
    for (int day = 1; day <= 5; ++day)
        addRow("dolgozo_beutalo", QStringLiteral("2024-01-0%1").arg(day), ", nyomtatvany", ", '4'");
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    w.Panel_SzuresSav->SpeedButton_Of_Last->click();
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.dataset().recordCount(), 1);
    // Referrals run from the oldest to the newest, so the latest date is on the last page.
    EXPECT_EQ(w.dataset().fieldByName("datum_kelt").asDate(), QDate(2024, 1, 5));

    // Yes with a refused save keeps the window open; No drops the edit and closes.
    w.DoInsert();
    dialogs.shown.clear();
    // There is no examination to link and the new row is a general referral, so answering Yes
    // leads to a save that is refused.
    dialogs.answers = {ui::Answer::Yes};
    w.close();
    // Stops the test here if nothing was asked, since front() must not be called on an empty list.
    ASSERT_FALSE(dialogs.shown.empty());
    // The question is the first message; the refusal of the save comes after it, so front() is the
    // one to check.
    EXPECT_EQ(dialogs.shown.front().text, "Az adatok nincsenen rögzítve! Mentsük azokat?");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.dataset().isEditing());
    dialogs.answers = {ui::Answer::No};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_beutalo"), "5");

    // Yes saves a row that may be saved.
    openSheet<TFormBeutalok>();
    w.DoInsert();
    // Type 7 may be saved without a baseline, so the same Yes now ends with the row stored and the
    // window closed.
    w.typeButtons.at("7")->click();
    dialogs.answers = {ui::Answer::Yes};
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_beutalo WHERE nyomtatvany = '7'"), "1");
}

TEST_F(Referrals, EachTypePrintsItsPagesWithTheRowsTexts)
{
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '6720', telepules = 'Szeged', cim = 'Fő tér 1.'"
                                 " WHERE dolgozo_kod = %1").arg(employee));
    database.exec("DELETE FROM tulajdonos; INSERT INTO tulajdonos (nev, isz, telepules, cim, telefon)"
                  " VALUES ('Üzemorvos Kft.', '6722', 'Szeged', 'Tisza L. krt. 5.', '(62)123-45-67')");
    // Closed so that the printouts read the new owner row and not one read before it was replaced.
    DM().ZQueryTulajdonos.close();
    // The address was changed by SQL, behind the register, so the register is read again before
    // the sheet opens from it.
    reloadRegister();
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    db::Query &d = w.dataset();
    w.DoInsert();   // no examination to offer: no pick
    w.typeButtons.at("1")->click();
    d.fieldByName("beosztas").setAsString("Kőműves");
    // F5 prints the row as typed, before it is saved.
    const QStringList occupational = printed([&] { w.DoPrint(); });
    // An assertion, because both pages are indexed below.
    ASSERT_EQ(occupational.size(), 2) << "O1, then O2";
    for (const char *t : {"Beutalás munkaköri orvosi alkalmassági vizsgálatra*", "(A munkáltató tölti ki)", "Aladár",
                          "6720, Szeged, Fő tér 1.", "Kőműves", "munkába lépés előtti", "1.3.", ">50 kp", "23.",
                          "Egyéni védőeszk. általi terhelés", "Egyré-", "szében", "munkáltató aláírása, hiteles bélyegzője",
                          "** A megnevezett munkakörben fennálló kockázatok"})
        EXPECT_TRUE(occupational[0].contains(QString::fromUtf8(t))) << t;
    for (const char *t : {"Munkáltató neve:", "Kalap Kft.", "Kérem nevezett munkaköri alkalmasságára vonatkozó vélemény"
                                                            " közlését.", "P.H.", "Szeged, " })
        EXPECT_TRUE(occupational[1].contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(occupational[0].contains("Üzemorvos Kft.")) << "no owner header on O1";
    // Dropped unsaved: the print must not have stored the row, and the loop below supplies its
    // own.
    w.DoCancel();

    struct Case {
        const char *code;
        // Texts the page must show and texts it must not. The second list catches a header on the
        // wrong form, or the leftovers of an empty value such as stray commas.
        std::vector<const char *> has, hasNot;
    } cases[] = {
        {"2", {"Beutalás másodfokú munkaköri orvosi alkalmassági vizsgálatra", "Kérelmező aláírása"}, {"Üzemorvos Kft."}},
        // The owner header of P, E, C and G: name, address, phone and the identifier.
        {"3",
         {"Üzemorvos Kft.", "6722, Szeged, Tisza L. krt. 5.", "(62)123-45-67", "Kilencjegyű azonosító: 123456789", "ORVOSI BEUTALÓ",
          "Személyazonosításra alkalmas okirat száma, típusa:", " (vezetői engedély)",
          "Kérem, a nevezett előzetes, első fokú, I. alkalmassági csoportú pszichológiai vizsgálatát",
          " a 22/1991. (XI. 15.) NM rendelet értelmében"},
         {"személyi igazolvány", "55555"}},
        {"4", {"Üzemorvos Kft.", "Beutalás képernyő előtti munkavégzéshez", "- a monitor:", "aláírása, hiteles bélyegző"}, {}},
        // No institution chosen: no commas and no empty code.
        {"5", {"Orvosi beutalás", "Belgyógyászat", "Tisztelt Kolléga/Szakrendelés!"}, {", , ", "Intézménykód:"}},
        {"7", {"Orvosi Igazolás*", "Fent nevezett a mai napon rendelésemen megjelent", "táppénzre nem jogosít!"},
         {"Orvosi - Javaslat - Igazolás*", "rendelésemen megjelent."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // All five rows get the same values and differ in type only, so whatever differs between
        // the pages comes from the type.
        addRow("dolgozo_beutalo", "2024-05-06",
               ", nyomtatvany, kelthely, b3_tipus, b3_fokozat, b3_csoport, b5_szakrendeles, b6_tipus, b6_igazolas",
               QStringLiteral(", '%1', 'Szeged', 'előzetes', 'első fokú', 'I. alkalmassági csoport', 'Belgyógyászat',"
                              " 'rendelésemen megjelent', 'Orvosi Igazolás*'")
                   .arg(c.code));
        // The row went in behind the open window, so the list has to be read again before locate
        // can find it.
        w.RefreshAndLocate(false);
        ASSERT_TRUE(d.locate("nyomtatvany", QString::fromLatin1(c.code)));
        const QStringList pages = printed([&] { w.DoPrint(); });
        ASSERT_EQ(pages.size(), 1);
        for (const char *t : c.has)
            EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t))) << t << "\n" << pages[0].toStdString();
        for (const char *t : c.hasNot)
            EXPECT_FALSE(pages[0].contains(QString::fromUtf8(t))) << t;
        // The date of the row, not the day of printing.
        EXPECT_TRUE(pages[0].contains("Szeged, 2024. 05. 06."));
    }

    // The stamp number follows the user's switch; the identity card goes before the licence.
    database.exec("UPDATE zenka_user SET pecsetszam_van = true WHERE felhasznalo = 'admin'");
    // The switch is read from the current user's row, which is held open; without this the print
    // would still follow the old setting.
    ReopenCurrentUser();
    database.exec(QStringLiteral("UPDATE dolgozo SET szemigszam = '123456AB', vezengszam = 'X1' WHERE dolgozo_kod = %1")
                      .arg(employee));
    w.close();
    reloadRegister();
    openSheet<TFormBeutalok>();
    ASSERT_TRUE(d.locate("nyomtatvany", "3"));
    const QString p = printed([&] { w.DoPrint(); }).join("\n");
    // The same number was on the must-not list of this type above, before the switch was turned
    // on.
    EXPECT_TRUE(p.contains("55555"));
    EXPECT_TRUE(p.contains("123456AB (személyi igazolvány)"));
    // With no card number the licence takes its place, and the label changes with it.
    EXPECT_EQ(referral::IdentityDocument("", "X1"), "X1 (vezetői engedély)");
    // The empty town goes together with its comma, so "6720" is followed directly by the street.
    // The institution code is joined on with no separator.
    EXPECT_EQ(referral::GeneralDestination("Klinika", "6720", "", "Fő u. 1.", "K-1"), "Klinika, 6720, Fő u. 1.Intézménykód: K-1");
}

// The reason as long as its column holds it: the employer's copy (O2)
// holds it whole in its place above the stamp, nothing over anything.
TEST_F(Referrals, TheEmployersCopyHoldsTheLongestReasonInPlace)
{
    const QString reason = QStringLiteral("Időszakos munkaköri alkalmassági vizsgálat a munkakör megváltozása miatt: a"
                                          " munkavállaló magasban végzett munkát, éjszakai műszakot és vegyi anyagokkal"
                                          " való munkát is végez a jövőben, ezért a vizsgálat kiterjesztése szükséges a"
                                          " munkáltató kérésére");
    // Guards the test text itself: one longer than the column would test the insert, not the
    // print.
    ASSERT_LE(reason.size(), 250);
    addRow("dolgozo_beutalo", "2024-05-06", ", nyomtatvany, b1_oka", QStringLiteral(", '1', '%1'").arg(reason));
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    ASSERT_TRUE(w.dataset().locate("nyomtatvany", "1"));
    // Has to exist before the printing, so that it can take in what is reported while the pages
    // are made.
    const test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    test::expectLegible(doc, told);
    // The page is found by its own sentence and not by number. If none has it, o2 stays -1 and the
    // assertion below stops the test before it is used as an index.
    int o2 = -1;
    for (int p = 0; p < doc.pageCount(); ++p)
        if (doc.pageLines(p).join(' ').contains("Kérem nevezett munkaköri alkalmasságára"))
            o2 = p;
    ASSERT_GE(o2, 0);
    // printedWhole accepts a text that wraps over several lines, which a plain search for one line
    // would miss.
    EXPECT_TRUE(test::printedWhole(doc.pageLines(o2), reason)) << doc.pageLines(o2).join('|').toStdString();
}

// Referral 1 with a person, an employer, a job, a reason and a place of
// issue as long as their columns hold: the referral (O1) and its back side
// (O2) are the first two sheets, one after the other, each holding its
// values whole; nothing is continued between them.
TEST_F(Referrals, TheOccupationalReferralAndItsBackSideHoldTheirLongestValues)
{
    const QString name = QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilo");
    const QString place = QStringLiteral("Hódmezővásárhely-Kishomok, Kertváros és Szőlőskert településr");
    const QString employer = QStringLiteral("Dél-alföldi Mezőgazdasági Termelő, Feldolgozó és Szolgáltató Zrt. telephely");
    // The phrase is 56 characters, so three make 168, cut to 150. The cut falls right after a word
    // and leaves a space at the end, which is why the text is trimmed before it is looked for.
    const QString job = QString(QStringLiteral("Mezőgazdasági gépkezelő, raktárvezető és targoncavezető ")).repeated(3).left(150);
    const QString reason = QString(QStringLiteral("Időszakos vizsgálat a munkakör megváltozása miatt, éjszakai műszakkal ")).repeated(4).left(250);
    // Town and birthplace take the same text, cut to 60 characters. The first arg call fills %1
    // and %2 together, and the second fills %3.
    database.exec(QStringLiteral("UPDATE dolgozo SET nev = '%1', szuletes_hely = '%2', isz = '6800', telepules = '%2',"
                                 " cim = 'Szentesi út 123/B. földszint 2., a régi vasútállomás melletti épület'"
                                 " WHERE dolgozo_kod = %3").arg(name, place.left(60)).arg(employee));
    // There is no WHERE, so every partner gets the long name, the working one included.
    database.exec(QStringLiteral("UPDATE partner SET nev = '%1'").arg(employer));
    // Both the employee and the employer were changed by SQL. The register is opened anew, and the
    // person has to be located by the new name, since there is no Aladár any more.
    window->close();
    open();
    locate(name);
    addRow("dolgozo_beutalo", "2024-05-06", ", nyomtatvany, beosztas, b1_oka, kelthely",
           QStringLiteral(", '1', '%1', '%2', '%3'").arg(job, reason, place.left(60)));
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    ASSERT_TRUE(w.dataset().locate("nyomtatvany", "1"));
    const test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    test::expectLegible(doc, told);
    // Exactly two sheets: a long value must neither push a third one out nor get between the
    // referral and its back side.
    ASSERT_EQ(doc.pageCount(), 2) << doc.allLines().join('|').toStdString();
    EXPECT_TRUE(doc.pageTexts()[0].contains("Beutalás munkaköri orvosi alkalmassági vizsgálatra*"));
    EXPECT_TRUE(doc.pageTexts()[1].contains("Kérem nevezett munkaköri alkalmasságára"));
    // The person, job, reason and place stand on both sheets. The employer is looked for on the
    // second one only.
    for (int p = 0; p < 2; ++p)
        for (const QString &whole : {name, job.trimmed(), reason.trimmed(), place.left(60)})
            EXPECT_TRUE(test::printedWhole(doc.pageLines(p), whole)) << p << " " << whole.toStdString();
    EXPECT_TRUE(test::printedWhole(doc.pageLines(1), employer));
}

TEST_F(Referrals, CoursesNewestFirstWithoutADefaultPlaceAndTheirCertificate)
{
    // The older course goes in first, so the order of adding cannot pass for newest first. It
    // alone has its hours filled in.
    addRow("dolgozo_tanfolyam", "2023-04-05", ", kelthely, ido", ", 'Pécs', '40'");
    addRow("dolgozo_tanfolyam", "2024-04-05", ", kelthely", ", 'Szeged'");
    TFormDolgozo_Tanfolyam &w = openSheet<TFormDolgozo_Tanfolyam>();
    EXPECT_EQ(w.windowTitle(), "Elsősegélynyújtó tanfolyam");
    db::Query &d = w.dataset();
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), QDate(2024, 4, 5)) << "newest first";

    // The user's default place of issue is not taken; the hours are focused.
    w.DoInsert();
    EXPECT_TRUE(d.fieldByName("kelthely").asString().isEmpty());
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), QDate::currentDate());
    EXPECT_EQ(w.focusWidget(), w.editor("ido"));
    w.DoCancel();

    // 40 hours and none; the organiser is the working partner at print time.
    struct Case {
        const char *date, *length, *organiser;
    } cases[] = {{"2023-04-05", "40 órás alapfokú elméleti és gyakorlati", "a(z) Kalap Kft. megbízásából szervezett"},
                 {"2024-04-05", " órás alapfokú elméleti és gyakorlati", "a(z) Más Bt. megbízásából szervezett"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        // Only the working keys change between the cases, and the course row stays as it was, so
        // the other organiser must come from the user's keys at print time.
        if (QString::fromLatin1(c.date).startsWith("2024"))
            SetCurrentUserWorkingKeys(other, siteOf(other));
        ASSERT_TRUE(d.locate("datum_kelt", QDate::fromString(c.date, Qt::ISODate)));
        const QStringList pages = printed([&] { w.DoPrint(); });
        ASSERT_EQ(pages.size(), 1);
        const QStringList lines = pages[0].split("\n");
        EXPECT_EQ(lines.value(0), "OKLEVÉL");
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.length))) << pages[0].toStdString();
        // The second case looks for " órás...", which is also part of "40 órás...", so the check
        // above would pass with the hours wrongly printed. This one asks for "40 órás" in the
        // first case and for its absence in the second.
        EXPECT_EQ(pages[0].contains("40 órás"), QString::fromUtf8(c.length).startsWith("40"));
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.organiser)));
        EXPECT_TRUE(lines.contains("Aladár"));
        EXPECT_TRUE(lines.contains("Dr. Orvos Olga"));
        EXPECT_TRUE(pages[0].contains("„Alapfokú elsősegélynyújtó tanfolyam”"));
    }
    EXPECT_EQ(CourseLengthLine("40"), "40 órás alapfokú elméleti és gyakorlati");
}

// A long name wraps in its place on the certificate's one page.
TEST_F(Referrals, TheCertificateWrapsALongNameInPlace)
{
    for (const QString &name : {QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Katalin"),           // 42
                               QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon")}) {   // 50
        SCOPED_TRACE(name.toStdString());
        database.exec(QStringLiteral("UPDATE dolgozo SET nev = '%1' WHERE dolgozo_kod = %2").arg(name).arg(employee));
        // The name was changed by SQL; without reading the list again, locate would not find the
        // new one.
        window->RefreshAndLocate(false);
        locate(name);
        addRow("dolgozo_tanfolyam", "2024-04-05", ", kelthely, ido", ", 'Szeged', '40'");
        TFormDolgozo_Tanfolyam &w = openSheet<TFormDolgozo_Tanfolyam>();
        const report::Document doc = printedDocument([&] { w.DoPrint(); });
        ASSERT_EQ(doc.pageCount(), 1) << doc.pageTexts().join("|").toStdString();
        // Only overlaps that involve the name are of interest here, and this word stands in both
        // test names. Comparing texts makes a failure print the overlapping lines.
        EXPECT_EQ(test::OverlappingTexts(doc).filter("Nagyváradi").join('\n').toStdString(), "");
        EXPECT_TRUE(test::printedWhole(doc.pageLines(0), name)) << doc.pageLines(0).join('|').toStdString();
        w.hide();
        // Drops the window so that the next pass opens one for the changed name. From here on w
        // refers to nothing and must not be used.
        sheet.reset();
    }
}

// The eye referral with a 50-character name and a long address: the name
// wraps within its box, what stands below it moves down, and the referral
// stays on its one page, nothing over anything.
TEST_F(Referrals, TheEyeReferralWrapsA50CharacterNameOnItsPage)
{
    const QString name = QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon");   // 50
    database.exec(QStringLiteral("UPDATE dolgozo SET nev = '%1', isz = '6720', telepules = 'Hódmezővásárhely',"
                                 " cim = 'Szentgyörgyi Albert utca 123. II. emelet 14.' WHERE dolgozo_kod = %2")
                      .arg(name)
                      .arg(employee));
    // The register still holds the old name and address, and the referral is opened from its row.
    window->RefreshAndLocate(false);
    locate(name);
    addRow("dolgozo_beutalo", "2024-05-06", ", nyomtatvany, kelthely, b4_panasz",
           ", '4', 'Szeged', 'Estére égő, könnyező szem, a monitor szélén elmosódó betűk'");
    TFormBeutalok &w = openSheet<TFormBeutalok>();
    ASSERT_TRUE(w.dataset().locate("nyomtatvany", "4"));
    test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.pageTexts().join("|").toStdString();
    test::expectLegible(doc, told);
    const QStringList lines = doc.pageLines(0);
    EXPECT_TRUE(test::printedWhole(lines, name)) << lines.join('|').toStdString();
    // Together with the check above this proves the wrap: the name is there in full, but not on
    // any single line.
    EXPECT_FALSE(lines.contains(name)) << "wrapped within its 80 mm";
    EXPECT_TRUE(test::printedWhole(lines, "6720, Hódmezővásárhely, Szentgyörgyi Albert utca 123. II. emelet 14."));
    // The signature line is the part pushed down by a longer name, so it shows that nothing fell
    // off the page.
    EXPECT_TRUE(lines.contains("aláírása, hiteles bélyegző"));
}

TEST_F(Referrals, EveryTownListSearchesTheTrimmedTextWithItsFirstLetterCapitalised)
{
    // Generic, because the four windows are different classes that share only the name of the
    // place editor.
    const auto finds = [this](auto &w, const char *name) {
        SCOPED_TRACE(name);
        PlaceOfIssueEdit &place = *w.DBEditKeltHely;
        // The leading space and the small letter are both deliberate: searched as typed, " szeg"
        // would not match Szeged, while trimmed and capitalised it becomes "Szeg".
        place.edit->setText(" szeg");
        place.showTowns();
        EXPECT_TRUE(place.towns->isVisible());
        EXPECT_EQ(place.ZQueryHelyseg.fieldByName("telepules").asString(), "Szeged");
        w.hide();
        // The fixture keeps one sheet at a time. It is released here so that the next openSheet
        // starts without the previous window.
        sheet.reset();
    };
    // The argument is evaluated first, so each window is open before the check begins, and gone
    // before the next line opens another.
    finds(openSheet<TFormBeutalok>(), "referral");
    finds(openSheet<TFormDolgozo_Labor>(), "laboratory");
    finds(openSheet<TFormDolgozo_Bakteriologia>(), "bacteriology");
    finds(openSheet<TFormDolgozo_Tanfolyam>(), "course");
}

} // namespace
