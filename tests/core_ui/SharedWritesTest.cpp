// The program's own writes on rows every workstation shares, with a second
// workstation (the test's own connection) changing the same rows between our
// read and our write: the login flag and password hash, the working keys, the
// journal counter under the open owner window and the options switch; the
// owner window's save after the row's other writers changed their columns. None
// is refused, none overwrites the other workstation's column, no shared
// list stays in editing; a real refusal is told once and the next write works.
#include "core/login/Passwords.h"
#include "core/login/TFormConnect.h"
#include "core/options/TFormOptions.h"
#include "core/owner/TFormTulajdonos.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/DBCheckBox.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <functional>

using namespace zenka;

namespace {

// Runs the program's writes on a real test database, with plain SQL playing the second
// workstation. In the first two tests our side reads a row, the SQL changes it, our write follows,
// and then the database, the dialogs and the editing state are checked. The cases of a table work
// on the same rows one after the other, so their order matters. The last two tests install
// triggers that make the server refuse updates, for good or just once.
class SharedWritesTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", false, "orvosok", "titok");
        // Yesterday's date and number 7 are the starting point. A later check that finds today's
        // date or another number therefore proves that the other side's update is still there.
        database.exec("INSERT INTO tulajdonos (nev, naploszam, naplodatum, forgalminaplo)"
                      " VALUES ('Praxis', 7, current_date - 1, false)");
        // Opened once both rows exist, so the shared lists hold copies that the other
        // workstation's SQL then makes stale.
        dm->ZQueryUser.open();
        dm->ZQueryTulajdonos.open();
    }
    bool anyListEditing() const
    {
        return dm->ZQueryUser.isEditing() || dm->ZQueryTulajdonos.isEditing() || dm->ZQueryPartner.isEditing();
    }
    // Needs no condition because the table holds the single row inserted in SetUp. Several columns
    // can be asked for as one SQL expression.
    QString owner(const QString &columns) { return scalar("select " + columns + " from tulajdonos"); }
};

TEST_F(SharedWritesTest, WritesAfterAnotherWorkstationChangedTheSameRowAreNeitherRefusedNorOverwriting)
{
    // The other side stores exactly this value and the check compares the column with it, so a
    // login that wrote back a hash of its own would be noticed.
    const QString otherHash = hashPassword("titok");
    // The windows live outside the cases because `before` opens them and `ours` uses them after
    // the SQL has run. The options window also serves two cases.
    std::unique_ptr<TFormConnect> login;
    std::unique_ptr<TFormTulajdonos> ownerWindow;
    std::unique_ptr<TFormOptions> options;
    struct Case {
        const char *label;
        std::function<void()> before;     // our side reads (a window opens)
        QString elsewhere;                // the other workstation's statement
        std::function<bool()> ours;       // our write; whether it was made
        // What is expected depends on who wrote the column. Both sides write the working keys, so
        // our later values win: 7/70 over 5/50. Columns that only the other side changed must keep
        // its value, such as journal number 41.
        QString check, expected;          // what the database holds then
    } cases[] = {
        {"the same account logs in at both; the other converted the password",
         [&] {
             // The window is open before the other side logs in. The check joins two booleans as
             // text, so "truetrue" means that the login flag is set and the other side's hash is
             // still stored.
             login = std::make_unique<TFormConnect>();
             showWindow(*login);
         },
         "UPDATE zenka_user SET login = true, jelszo = '" + otherHash + "', m_time = '08:00' WHERE felhasznalo = 'tesztelek'",
         [&] {
             login->EditUser->setText("tesztelek");
             login->EditPassword->setText("titok");
             login->SpeedButtonPostClick();
             return login->result() == QDialog::Accepted;
         },
         "select login::text || (jelszo = '" + otherHash + "')::text from zenka_user where felhasznalo = 'tesztelek'",
         "truetrue"},
        {"working keys set at both",
         [] {},
         "UPDATE zenka_user SET partner_kod = 5, telephely_kod = 50 WHERE felhasznalo = 'tesztelek'",
         [] { return SetCurrentUserWorkingKeys(7, 70); },
         "select partner_kod || '/' || telephely_kod from zenka_user where felhasznalo = 'tesztelek'", "7/70"},
        {"and again: nothing repeats",
         [] {},
         "UPDATE zenka_user SET partner_kod = 9, m_time = '09:00' WHERE felhasznalo = 'tesztelek'",
         [] { return SetCurrentUserWorkingKeys(8, 80); },
         "select partner_kod || '/' || telephely_kod from zenka_user where felhasznalo = 'tesztelek'", "8/80"},
        {"a journal number taken under the open owner window",
         [&] {
             // From here the window holds journal number 7. Were its save to write every column as
             // read, the 41 stored meanwhile would fall back to 7.
             ownerWindow = std::make_unique<TFormTulajdonos>();
             showWindow(*ownerWindow);
         },
         "UPDATE tulajdonos SET naploszam = 41, naplodatum = current_date",
         [&] {
             QLineEdit *name = ownerWindow->findChild<QLineEdit *>("DBEditNev");
             name->setFocus();
             name->selectAll();
             test::typeText(name, "Üzemorvos Kft.");
             ownerWindow->DoPost();
             // A save counts as made when the row has left editing.
             return !ownerWindow->ZQueryTulajdonos.isEditing();
         },
         "select nev || '/' || naploszam || '/' || (naplodatum = current_date)::text from tulajdonos",
         "Üzemorvos Kft./41/true"},
        {"a journal number taken under the open options window",
         [&] {
             // The owner's name saved by the previous case is part of this check, so the options
             // save must leave both the name and number 42 alone.
             options = std::make_unique<TFormOptions>();
             showWindow(*options);
         },
         "UPDATE tulajdonos SET naploszam = 42",
         [&] {
             options->DBCheckBoxForgalmi->click();
             return options->SaveOptions();
         },
         "select nev || '/' || naploszam || '/' || forgalminaplo::text from tulajdonos", "Üzemorvos Kft./42/true"},
        {"and the switch again after the next journal number",
         [&] { options->ShowPage(4); },
         "UPDATE tulajdonos SET naploszam = 43",
         [&] {
             // The same window is still open and the switch was turned on in the previous case, so
             // this click turns it off, hence "43/false".
             options->DBCheckBoxForgalmi->click();
             return options->SaveOptions();
         },
         "select naploszam || '/' || forgalminaplo::text from tulajdonos", "43/false"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.shown.clear();
        c.before();
        // Has to stand between our read and our write. Run before `before`, it would let a newly
        // opened window read the new values, and there would be no conflict to test.
        database.exec(c.elsewhere);
        EXPECT_TRUE(c.ours());
        EXPECT_EQ(dialogs.texts(), QStringList{}) << "nothing refused";
        EXPECT_EQ(scalar(c.check), c.expected);
        EXPECT_FALSE(anyListEditing());
        // The current user's row must still be found after the write, whatever was read again on
        // the way.
        EXPECT_NO_THROW(LocateCurrentUser());
    }
    EXPECT_EQ(dm->ZQueryTulajdonos.fieldByName("naploszam").asInteger(), 43) << "the shared owner row is read again";
}

TEST_F(SharedWritesTest, TheOwnerWindowSavesOverWhatTheRowsOtherWritersChangedButNotOverItsOwnColumns)
{
    TFormTulajdonos window;
    const struct {
        const char *label;
        QString elsewhere;          // the other workstation, after our window read the row
        QString check, expected;    // the other's value survives our save
    } others[] = {
        {"the traffic-journal switch with its stamps",
         "UPDATE tulajdonos SET forgalminaplo = true, m_userid = 'masik', m_date = current_date - 3, m_time = '08:00'",
         "select forgalminaplo::text from tulajdonos", "true"},
        {"its start after an upgrade", "UPDATE tulajdonos SET verzio = '9.9.9'", "select verzio from tulajdonos",
         "9.9.9"},
        {"a field this window shows but this save leaves alone", "UPDATE tulajdonos SET telefon = '(06)123-45-67'",
         "select telefon from tulajdonos", "(06)123-45-67"},
        {"a journal number", "UPDATE tulajdonos SET naploszam = 8, naplodatum = current_date",
         "select naploszam || '/' || (naplodatum = current_date)::text from tulajdonos", "8/true"},
    };
    // Numbers the names from "Üzemorvos 1 Kft." to "Üzemorvos 4 Kft.", so every round has a real
    // change to save and a value that cannot be left over from the round before.
    int n = 0;
    for (const auto &other : others) {
        SCOPED_TRACE(other.label);
        dialogs.shown.clear();
        // One window serves all rounds; hiding and showing it takes it through its opening again
        // before the other side writes.
        window.hide();
        showWindow(window);
        QLineEdit *name = window.findChild<QLineEdit *>("DBEditNev");
        name->setFocus();
        name->selectAll();
        const QString typed = QStringLiteral("Üzemorvos %1 Kft.").arg(++n);
        test::typeText(name, typed);
        // Our row is already in editing with the typed name, so the change arrives between the
        // typing and the save.
        database.exec(other.elsewhere);
        window.DoPost();
        EXPECT_EQ(dialogs.texts(), QStringList{}) << "nothing refused";
        EXPECT_FALSE(window.ZQueryTulajdonos.isEditing());
        EXPECT_EQ(owner("nev"), typed);
        EXPECT_EQ(scalar(other.check), other.expected);
        // The stamps are the exception to keeping the other side's values. The first round sets
        // them to 'masik' and three days ago, and our save must replace both. "tesztelektrue" is
        // our user id followed by the text of the date comparison.
        EXPECT_EQ(owner("m_userid || (m_date = current_date)::text"), "tesztelektrue") << "our stamps";
    }

    // The name changed elsewhere too: that one is refused, and the row read again.
    window.hide();
    showWindow(window);
    QLineEdit *name = window.findChild<QLineEdit *>("DBEditNev");
    name->setFocus();
    name->selectAll();
    test::typeText(name, "Itteni név");
    // Now both sides change the same column. Our "Itteni név" must not replace "Másik név", and
    // the window has to show the stored name afterwards, so the typed one is given up.
    database.exec("UPDATE tulajdonos SET nev = 'Másik név'");
    dialogs.shown.clear();
    window.DoPost();
    // Stops the test here if nothing was told, because the next line reads the first dialog.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Az adatot időközben egy másik munkaállomás módosította"));
    EXPECT_EQ(owner("nev"), "Másik név");
    EXPECT_EQ(window.ZQueryTulajdonos.fieldByName("nev").asString(), "Másik név");
}

TEST_F(SharedWritesTest, ARefusedWriteIsToldOnceLeavesNoListInEditingAndTheNextOneWorks)
{
    // Refuses each update of a user row with an error raised in the server. Its text must come
    // back in the dialog, after the program's own first line.
    database.exec("CREATE FUNCTION no_update() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN RAISE EXCEPTION 'zárolva'; END $$;"
                  "CREATE TRIGGER no_update BEFORE UPDATE ON zenka_user FOR EACH ROW EXECUTE FUNCTION no_update();");
    EXPECT_FALSE(SetCurrentUserWorkingKeys(7, 70));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "A mentés nem sikerült!\nzárolva");
    EXPECT_FALSE(dm->ZQueryUser.isEditing());
    // PostgreSQL rejects every further command in a transaction that has failed until it is rolled
    // back, so one left open here would make the next write fail as well.
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_TRUE(LocateCurrentUser());

    // With the trigger gone the very same call must succeed, which shows that the refused one left
    // nothing behind.
    database.exec("DROP TRIGGER no_update ON zenka_user");
    dialogs.shown.clear();
    EXPECT_TRUE(SetCurrentUserWorkingKeys(7, 70));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(userValue("tesztelek", "partner_kod"), "7");
}

// The server may refuse a write as unserializable while another workstation's
// transaction runs; the write is tried again, and each try starts from the
// lists as they were, not from the refused try's editing.
TEST_F(SharedWritesTest, AWriteRefusedOnceAsUnserializableGoesThroughAtTheNextTry)
{
    // Error code 40001 is PostgreSQL's serialization failure. The count is kept in a sequence
    // because nextval is not undone by a rollback: the first update draws 1 and is refused, the
    // repeated one draws 2 and passes. A counter in a table would be rolled back with the refused
    // try and refuse every time.
    database.exec("CREATE SEQUENCE refusals;"
                  "CREATE FUNCTION refuse_once() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN IF nextval('refusals') = 1 THEN"
                  " RAISE EXCEPTION 'ütközés' USING ERRCODE = '40001'; END IF; RETURN NEW; END $$;"
                  "CREATE TRIGGER refuse_once BEFORE UPDATE ON zenka_user FOR EACH ROW EXECUTE FUNCTION refuse_once();");
    std::unique_ptr<TFormConnect> login;
    struct Case {
        const char *label;
        std::function<bool()> write;
        QString check, expected;
    } cases[] = {
        {"the login",
         [&] {
             login = std::make_unique<TFormConnect>();
             showWindow(*login);
             login->EditUser->setText("tesztelek");
             login->EditPassword->setText("titok");
             login->SpeedButtonPostClick();
             return login->result() == QDialog::Accepted;
         },
         "select login::text from zenka_user where felhasznalo = 'tesztelek'", "true"},
        {"the working keys", [] { return SetCurrentUserWorkingKeys(7, 70); },
         "select partner_kod || '/' || telephely_kod from zenka_user where felhasznalo = 'tesztelek'", "7/70"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // With false as the last argument the next nextval gives 1 itself, so each case meets its
        // own refusal.
        database.exec("SELECT setval('refusals', 1, false)");
        dialogs.shown.clear();
        EXPECT_TRUE(c.write());
        EXPECT_EQ(dialogs.texts(), QStringList{}) << "nothing told";
        // Exactly two row updates reached the trigger. A write that was not repeated would leave
        // 1, and a further update of the row would leave 3.
        EXPECT_EQ(scalar("select last_value from refusals"), "2") << "refused once, then written";
        EXPECT_EQ(scalar(c.check), c.expected);
        EXPECT_FALSE(anyListEditing());
        // The list must also be open after the repeated try, not just out of editing.
        EXPECT_TRUE(dm->ZQueryUser.active());
    }
}

} // namespace
