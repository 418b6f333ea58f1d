// The login window: focus on showing, the attempt counter, rights, re-login,
// the conversion of plain stored passwords, closing and the keys.
#include "core/login/Passwords.h"
#include "core/login/Rights.h"
#include "tests/core_ui/CommandRightPairs.h"
#include "tests/core_ui/HelpFixture.h"
#include "tests/core_ui/LoginFixture.h"

#include <QSignalSpy>
#include <vector>

namespace zenka::test {
namespace {

using LoginWindowTest = LoginFixture;

// The name given to openWindow decides where the caret starts: with "kovacs" filled in it is in
// the password edit, with no name in the name edit. A new window also starts with three attempts.
TEST_F(LoginWindowTest, CaretGoesToThePasswordWhenTheNameIsFilledIn)
{
    addUser("kovacs", "titok");
    openWindow("kovacs");
    EXPECT_EQ(window->EditUser->text(), "kovacs");
    EXPECT_EQ(window->focusWidget(), window->EditPassword);
    EXPECT_EQ(window->attemptsLeft(), 3);
    EXPECT_TRUE(dm->ZQueryUser.active()) << "showing opens the user list";

    window.reset();
    openWindow();
    EXPECT_EQ(window->focusWidget(), window->EditUser);
}

TEST_F(LoginWindowTest, WindowLooksAsDeclared)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Bejelentkezés");
    EXPECT_EQ(window->size(), QSize(240, 128));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->titleLabel->text(), "Bejelentkezés a programba");
    EXPECT_EQ(window->EditPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window->SpeedButtonPost->text(), "Belépés");
    EXPECT_EQ(window->closeButton->toolTip(), "Ablak bezárása");
    EXPECT_EQ(window->helpButton->toolTip(), "Segítség");
    EXPECT_EQ(window->titleLabel->palette().color(QPalette::Window), QColor(0x4D, 0xDC, 0xFB)) << "active title";
}

// An attempt needs both edits. With one of them empty it changes nothing: the counter stays at 3,
// no message appears and no command is switched, whereas a real failure switches all of them off.
TEST_F(LoginWindowTest, EmptyNameOrPasswordCostsNoAttempt)
{
    addUser("kovacs", "titok");
    openWindow();
    attempt("", "titok");
    attempt("kovacs", "");
    EXPECT_EQ(window->attemptsLeft(), 3);
    EXPECT_EQ(commandCalls, 0) << "the commands stay as they were";
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(window->isVisible());
}

// The counter goes 3, 2, 1, 0: the first failure reports 2 attempts left, the second 1, and the
// third ends the program without a message.
TEST_F(LoginWindowTest, ThreeFailuresEndTheProgram)
{
    addUser("kovacs", "titok");
    openWindow();
    // A prefix of the name, a wrong password, a name in other letter case.
    attempt("kov", "titok");
    EXPECT_EQ(dialogs.texts(), QStringList{failureText(2)});
    EXPECT_TRUE(window->EditPassword->text().isEmpty());
    EXPECT_EQ(window->focusWidget(), window->EditUser);
    // The map must hold an entry for each right in loginCommandRights, and keys(true) lists the
    // commands switched on. Both checks are needed, because an empty map would have no enabled
    // command either.
    EXPECT_EQ(size_t(commands.size()), loginCommandRights().size());
    EXPECT_EQ(commands.keys(true).size(), 0) << "a failed attempt leaves every command disabled";

    attempt("kovacs", "titkos");
    EXPECT_EQ(dialogs.texts(), (QStringList{failureText(2), failureText(1)}));
    EXPECT_EQ(ends, 0);

    // Only the letter case of the name differs from the stored row, so this fails just because
    // names are compared exactly.
    attempt("KOVACS", "titok");
    EXPECT_EQ(dialogs.shown.size(), 2u) << "the third failure shows nothing";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(dm->ZQueryUser.active());
    EXPECT_TRUE(AppSettings().CurrentUser.isEmpty());
    EXPECT_EQ(loginFlag("kovacs"), "false");
}

// The last two arguments of addUser are pieces of SQL, extra columns and their values in the same
// order, each starting with a comma. For kovacs u_partner is false, while u_dolgozo and u_kockazat
// are true.
TEST_F(LoginWindowTest, CommandsFollowTheRights)
{
    addUser("kovacs", "titok", false, ", u_partner, u_dolgozo, u_kockazat", ", false, true, true");
    addUser("fonok", "fotitok", true, ", u_partner", ", false");

    openWindow();
    attempt("kovacs", "titok");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(AppSettings().CurrentUser, "kovacs");
    EXPECT_EQ(panel, "kovacs");
    EXPECT_EQ(loginFlag("kovacs"), "true");
    EXPECT_EQ(size_t(commands.size()), loginCommandRights().size());
    // The paired commands expected for a login with u_dolgozo and u_kockazat. In the loop below
    // value() also gives false for an action missing from the map, so the size check above is what
    // proves that the disabled ones were reported.
    const QStringList enabled{"ActionOptions", "ActionFelhasznalo", "ActionDolgozo", "ActionKockazat",
                              "ActionBiologia", "ActionBIOMinta", "ActionPszVizsg", "ActionPszMinta"};
    for (const auto &[action, column] : test::kCommandRightPairs)
        EXPECT_EQ(commands.value(action), enabled.contains(action)) << action;
    // Every logged-in user's commands beyond those, and not the import from
    // another practice program without an import right.
    for (const char *action : {"ActionCsere", "ActionBNO", "ActionJogszabaly", "ActionDolgozo_Lekerdezes",
                               "ActionEgyeb_Kerdoivek", "ActionUpdate"})
        EXPECT_TRUE(commands.value(action)) << action;
    EXPECT_FALSE(commands.value("MenuImportVisual"));

    // The import from another practice program needs either import right.
    for (const char *right : {"u_import", "u_zenkaimport"}) {
        SCOPED_TRACE(right);
        database.exec(QStringLiteral("UPDATE zenka_user SET %1 = true WHERE felhasznalo = 'kovacs'").arg(right));
        // Cleared so that an entry of the last login can't satisfy the check. Relogin then makes
        // the next window a change of user within the running program, not its first login.
        commands.clear();
        AppSettings().Relogin = true;
        window.reset();
        openWindow();
        attempt("kovacs", "titok");
        ASSERT_EQ(window->result(), QDialog::Accepted);
        EXPECT_TRUE(commands.value("MenuImportVisual"));
        database.exec(QStringLiteral("UPDATE zenka_user SET %1 = false WHERE felhasznalo = 'kovacs'").arg(right));
    }

    commands.clear();
    AppSettings().Relogin = true;
    window.reset();
    openWindow();
    attempt("fonok", "fotitok");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(size_t(commands.size()), loginCommandRights().size());
    // The row of fonok holds false for u_partner, yet nothing may be disabled: the superuser flag
    // outweighs the single rights.
    EXPECT_EQ(commands.keys(false), QStringList{}) << "a superuser gets every command";
}

// The second login posts two rows, and their order matters: first kovacs with login false, then
// nagy with true. The recorded list is compared whole, so an extra post through this dataset would
// fail the test too.
TEST_F(LoginWindowTest, ReloginClearsThePreviousUsersFlagFirst)
{
    addUser("kovacs", "titok");
    addUser("nagy", "jelszo2");
    openWindow();
    attempt("kovacs", "titok");
    ASSERT_EQ(loginFlag("kovacs"), "true");

    std::vector<std::pair<QString, bool>> posts;
    // Declared after posts, so it is destroyed first and the handler can't outlive the vector it
    // holds by reference.
    QObject recorder;   // the handler goes with it
    dm->ZQueryUser.afterPost.add(
        [&posts](db::Dataset &d) {
            posts.emplace_back(d.fieldByName("felhasznalo").asString(), d.fieldByName("login").asBoolean());
        },
        &recorder);
    AppSettings().Relogin = true;
    window.reset();
    openWindow("kovacs");
    attempt("nagy", "jelszo2");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    const std::vector<std::pair<QString, bool>> expected{{"kovacs", false}, {"nagy", true}};
    EXPECT_EQ(posts, expected);
    EXPECT_EQ(loginFlag("kovacs"), "false");
    EXPECT_EQ(loginFlag("nagy"), "true");
    EXPECT_EQ(AppSettings().CurrentUser, "nagy");
    EXPECT_EQ(dm->ZQueryUser.fieldByName("felhasznalo").asString(), "nagy") << "the new user is the current row";
}

// The first login checks the typed password against the plain text in jelszo and puts a hash in
// its place. The second is checked against that hash and leaves it untouched. The column is read
// by SQL, so the stored value counts, not the dataset's copy.
TEST_F(LoginWindowTest, PlainStoredPasswordIsReplacedByItsHash)
{
    addUser("kovacs", "titok");
    openWindow();
    attempt("kovacs", "titok");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    const QString stored = value("select jelszo from zenka_user where felhasznalo = 'kovacs'");
    EXPECT_TRUE(isPasswordHash(stored)) << "stored in hash form after the login";
    EXPECT_TRUE(verifyPassword("titok", stored));
    EXPECT_FALSE(verifyPassword("titkos", stored));

    // The next login verifies the hash; a wrong password fails against it.
    AppSettings().Relogin = true;
    dm->ZQueryUser.refresh();
    window.reset();
    openWindow();
    // A new window starts again with 3 attempts, which is why this failure reports 2.
    attempt("kovacs", "titok!");
    EXPECT_EQ(dialogs.texts(), QStringList{failureText(2)});
    attempt("kovacs", "titok");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(value("select jelszo from zenka_user where felhasznalo = 'kovacs'"), stored) << "a hash stays as it is";
}

TEST_F(LoginWindowTest, FailedPostKeepsTheWindowOpen)
{
    addUser("kovacs", "titok");
    // From here on an UPDATE of a zenka_user row raises an exception, while reading still works.
    // The password is therefore accepted, and the failure comes when the login is saved.
    database.exec("CREATE FUNCTION no_update() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN RAISE EXCEPTION 'kapcsolat megszakadt'; END $$;"
                  "CREATE TRIGGER no_update BEFORE UPDATE ON zenka_user FOR EACH ROW EXECUTE FUNCTION no_update();");
    openWindow();
    attempt("kovacs", "titok");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->attemptsLeft(), 3) << "an error is no failed attempt";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("kapcsolat megszakadt"));
    // The refused edit must be cancelled, or the dataset would stay in edit mode. The plain
    // password still in the table shows that no hash was written either.
    EXPECT_FALSE(dm->ZQueryUser.isEditing());
    EXPECT_EQ(value("select jelszo from zenka_user where felhasznalo = 'kovacs'"), "titok");
}

// Esc and the close button have to act alike: in a first login they end the program once, in a
// relogin they just close the window.
TEST_F(LoginWindowTest, ClosingEndsTheFirstLoginOnly)
{
    struct Case {
        bool relogin;
        bool byEsc;
        int ends;
    };
    addUser("kovacs", "titok");
    for (const Case c : {Case{false, true, 1}, Case{false, false, 1}, Case{true, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "relogin " << c.relogin << " esc " << c.byEsc);
        AppSettings().Relogin = c.relogin;
        ends = 0;
        window.reset();
        openWindow("kovacs");
        ASSERT_EQ(window->focusWidget(), window->EditPassword);
        // The right password is in place for a known user, so if losing the focus during closing
        // were taken as a login, it would succeed and the checks below would notice.
        window->EditPassword->setText("titok");
        if (c.byEsc)
            QTest::keyClick(window->EditPassword, Qt::Key_Escape);
        else
            QTest::mouseClick(window->closeButton, Qt::LeftButton);
        EXPECT_EQ(ends, c.ends);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        // Leaving the password edit while the window closes is no login.
        EXPECT_TRUE(AppSettings().CurrentUser.isEmpty());
        EXPECT_EQ(loginFlag("kovacs"), "false");
    }
}

// No button is pressed here: Return moves the focus on, and it is the password edit losing the
// focus that starts the login.
TEST_F(LoginWindowTest, EnterMovesOnAndLeavingThePasswordLogsIn)
{
    addUser("kovacs", "titok");
    openWindow();
    window->EditUser->setText("kovacs");
    QTest::keyClick(window->EditUser, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->EditPassword);
    EXPECT_TRUE(window->isVisible()) << "Enter in the name edit does not log in";

    QTest::keyClicks(window->EditPassword, "titok");
    QTest::keyClick(window->EditPassword, Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(AppSettings().CurrentUser, "kovacs");
}

TEST_F(LoginWindowTest, HelpButtonAsksForTopic36)
{
    openWindow();
    // The spy has to be attached before the click. at(0).at(0) is the first argument of the first
    // emission, the topic number.
    QSignalSpy help(window.get(), &TFormConnect::helpRequested);
    QTest::mouseClick(window->helpButton, Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 36);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace zenka::test

namespace zenka::test {
namespace {

TEST_F(LoginWindowTest, HelpButtonShowsTopic36InTheHelpWindow)
{
    HelpFixture help;
    auto helpWindow = help.makeWindow();
    openWindow();
    QTest::mouseClick(window->helpButton, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->HelpContextNo, 36);
    EXPECT_TRUE(window->isVisible()) << "the login stays open beside the help";
}

// Login sets both working keys to 0 when they point to the pseudo-partner 999999999, and keeps
// ordinary ones such as 12 and 34.
TEST_F(LoginWindowTest, WorkingKeysLeftOnThePatientsAreClearedAtLogin)
{
    // A run that ended while the register worked on the patients pseudo-partner.
    addUser("kovacs", "titok", false, ", partner_kod, telephely_kod", ", 999999999, 999999999");
    addUser("nagy", "titok", false, ", partner_kod, telephely_kod", ", 12, 34");
    openWindow();
    attempt("kovacs", "titok");
    ASSERT_EQ(window->result(), QDialog::Accepted);
    // Joining with || gives null if either key is null, so "0/0" proves two stored zeros.
    EXPECT_EQ(value("select partner_kod || '/' || telephely_kod from zenka_user where felhasznalo = 'kovacs'"), "0/0");
    AppSettings().Relogin = true;
    window.reset();
    openWindow();
    attempt("nagy", "titok");
    EXPECT_EQ(value("select partner_kod || '/' || telephely_kod from zenka_user where felhasznalo = 'nagy'"), "12/34")
        << "a real working partner stays";
}

} // namespace
} // namespace zenka::test
