// The user and group windows on the real schema: the save rules, passwords,
// the superuser protections, duplicate login names and the two delete
// refusals.
#include "core/users/TFormUser.h"
#include "core/users/TFormUser_Group.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QApplication>
#include <QDate>
#include <QToolButton>

using namespace zenka;

namespace {

// The rights check boxes as the user window's rules list them.
const std::pair<const char *, const char *> kRightBoxes[] = {
    {"Partner felvétele", "u_partner"},
    {"Dolgozó felvétele", "u_dolgozo"},
    {"Vegyianyagok felvétele", "u_vegyi"},
    {"Egyénivédőeszközök felvétele", "u_egyeniv"},
    {"Rendelők felvétele", "u_rendelok"},
    {"Felmérések felvétele", "u_kockazat"},
    {"Utcanevek felvétele", "u_utcanev"},
    {"Tulajdonos adatainak felvétele", "u_tulajdonos"},
    {"Naptár használata", "u_naptar"},
    {"Statisztikai adatok gyüjtése", "u_statisztika"},
    {"Páciensek felvétele", "u_paciens"},
    {"Egyéb adatok felvétele", "u_egyeb"},
    {"Adatok importálása", "u_import"},
    {"ZENKA adatbázis importálása", "u_zenkaimport"},
    {"Biztonsági mentés végzése", "u_backup"},
    {"Felhasználók karbantartása", "u_user"},
    {"Tesztlabor használata", "u_teszt"},
};

// Keeps the order of kRightBoxes, which matters where the list is compared with
// TFormUser::RightColumns().
QStringList rightColumns()
{
    QStringList columns;
    for (const auto &[caption, column] : kRightBoxes)
        columns << QString::fromUtf8(column);
    return columns;
}

// SetUp creates the window but does not show it, so each test can first store the users it needs
// and then call showWindow to have them loaded. The window is destroyed before the base fixture's
// TearDown.
class TFormUserTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        made = std::make_unique<TFormUser>();
        win = made.get();
    }
    void TearDown() override
    {
        made.reset();
        UserWindowsFixture::TearDown();
    }
    // The window's own dataset, not the data module's ZQueryUser, which holds the logged-in user.
    db::Query &users() { return win->dataset(); }
    // A failed ASSERT leaves just this helper; the test that called it runs on.
    void select(const QString &login) { ASSERT_TRUE(users().locate("felhasznalo", login)); }
    // A new row typed into the window and saved.
    void typeNewUser(const QString &login, const QString &password, const QStringList &ticked = {})
    {
        // The save at the end may be refused, and this helper does not check it: callers look at
        // users().isEditing(), which stays true after a refusal.
        win->SpeedButtonInsert->click();
        ASSERT_TRUE(users().isEditing());
        test::typeText(win->DBEditNev, "Kovács Anna");
        test::typeText(win->DBEditUser, login);
        test::typeText(win->DBEditPassword, password);
        // The group is set by its name and the code column is cleared, so a right user_gkod in the
        // stored row can only have been filled in by the save.
        users().fieldByName("group_name").setValue("nover");
        win->ZQueryUser_Group.locate("group_name", "nover");
        users().fieldByName("user_gkod").clear();
        for (const QString &column : ticked)
            win->editorAs<ui::DBCheckBox>(column)->click();
        win->SpeedButtonPost->click();
    }
    std::unique_ptr<TFormUser> made;
    TFormUser *win = nullptr;
};

TEST_F(TFormUserTest, TheRightsAreTheSeventeenCaptionedCheckBoxesOfTheirColumns)
{
    showWindow(*win);
    EXPECT_EQ(std::size(kRightBoxes), 17u);
    for (const auto &[caption, column] : kRightBoxes) {
        SCOPED_TRACE(column);
        auto *box = win->editorAs<ui::DBCheckBox>(QString::fromUtf8(column));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
    }
    // Compares the order too, not just the set of columns.
    EXPECT_EQ(TFormUser::RightColumns(), rightColumns());
    // These columns have no editor in the window, so a user cannot tick them there.
    for (const char *hidden : {"u_feor", "u_teaor", "u_alairas"})
        EXPECT_EQ(win->editor(QString::fromLatin1(hidden)), nullptr) << hidden;
}

TEST_F(TFormUserTest, SaveRulesForTheFirstUserAnOrdinaryUserAndASuperuserRow)
{
    struct Case {
        const char *what;
        bool existingUsers;
        QStringList ticked;
        bool superuser;
    };
    const Case cases[] = {
        {"the first user of an empty list becomes a superuser", false, {}, true},
        {"an ordinary user keeps exactly the rights ticked", true, {"u_partner", "u_backup"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from an empty table; the second then adds a superuser, so that anna is
        // no longer the first user.
        database.exec("DELETE FROM zenka_user");
        if (c.existingUsers)
            addUser("tesztelek", true);
        // Hiding and showing makes the window load the table as this round has set it up.
        win->hide();
        showWindow(*win);
        typeNewUser("anna", "titok", c.ticked);
        ASSERT_FALSE(users().isEditing()) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(userValue("anna", "superuser"), c.superuser ? "true" : "false");
        // In the first round every right must be true though none was ticked; in the second
        // u_partner and u_backup are true and the other fifteen false.
        for (const QString &right : rightColumns())
            EXPECT_EQ(userValue("anna", right), c.superuser || c.ticked.contains(right) ? "true" : "false")
                << right.toStdString();
        // These columns are not among the rights boxes, yet they follow the same rule: true for
        // the first user, false for the ordinary one.
        for (const char *option : {"naptarki", "dolgozo_kilepett", "alairas_van", "kelthely_van", "u_alairas"})
            EXPECT_EQ(userValue("anna", option), c.superuser ? "true" : "false") << option;
        EXPECT_EQ(userValue("anna", "datum"), QDate::currentDate().toString(Qt::ISODate));
        // typeNewUser cleared this column, so the value must have come from the group's name.
        EXPECT_EQ(userValue("anna", "user_gkod"), scalar("select user_group_kod::text from zenka_user_group"
                                                         " where group_name = 'nover'"));
        // The stored text must both verify against the typed password and have the form of a hash,
        // so plain text would fail.
        EXPECT_TRUE(verifyPassword("titok", userValue("anna", "jelszo")));
        EXPECT_TRUE(isPasswordHash(userValue("anna", "jelszo")));
    }

    // A superuser row keeps every right on each save, whatever was changed;
    // his display choices and the logged-in flag stay as he had them.
    database.exec("UPDATE zenka_user SET login = false, naptarki = false, dolgozo_kilepett = true,"
                  " alairas_van = false, kelthely_van = true WHERE felhasznalo = 'tesztelek'");
    // The UPDATE went past the dataset, so it is read again before the row is edited.
    users().refresh();
    select("tesztelek");
    users().edit();
    // The right is taken away on purpose: the loop after the save must find it true again.
    users().fieldByName("u_partner").setValue(false);
    users().fieldByName("nev").setValue("Teszt Elek dr.");
    win->SpeedButtonPost->click();
    for (const QString &right : rightColumns())
        EXPECT_EQ(userValue("tesztelek", right), "true") << right.toStdString();
    EXPECT_EQ(userValue("tesztelek", "superuser"), "true");
    EXPECT_EQ(userValue("tesztelek", "nev"), "Teszt Elek dr.");
    // The values are a mix of true and false, so a save that set all of them alike would fail on
    // some.
    for (const auto &[option, kept] : {std::pair{"login", "false"}, {"naptarki", "false"}, {"dolgozo_kilepett", "true"},
                                       {"alairas_van", "false"}, {"kelthely_van", "true"}})
        EXPECT_EQ(userValue("tesztelek", option), kept) << option;
}

TEST_F(TFormUserTest, AStoredHashIsKeptAndATypedPasswordIsHashed)
{
    const QString hash = hashPassword("regi");
    addUser("tesztelek", true);
    addUser("bela", false, "orvosok", hash);
    showWindow(*win);
    select("bela");
    // Only the name changes here. Hashing the stored hash once more would alter jelszo, and "regi"
    // would no longer verify.
    users().edit();
    users().fieldByName("nev").setValue("Nagy Béla");
    win->SpeedButtonPost->click();
    EXPECT_EQ(userValue("bela", "jelszo"), hash);
    EXPECT_TRUE(verifyPassword("regi", userValue("bela", "jelszo")));

    select("bela");
    win->DBEditPassword->setFocus();
    QApplication::processEvents();   // the edit selects its text on focus
    // Typing alone puts the row into editing; no edit() is called first.
    test::typeText(win->DBEditPassword, "uj");
    win->SpeedButtonPost->click();
    EXPECT_TRUE(verifyPassword("uj", userValue("bela", "jelszo")));
}

TEST_F(TFormUserTest, SuperuserRowsAreLockedAndOnlyASuperuserChangesTheirPassword)
{
    // One superuser row and one ordinary row, so each round can compare how the window treats
    // them.
    addUser("admin", true);
    addUser("bela", false);
    struct Case {
        const char *login;   // the logged-in user
        bool superuser;
    };
    // The same steps run once as an ordinary user with the u_user right and once as a superuser.
    for (const Case c : {Case{"tesztelek", false}, Case{"tesztelek2", true}}) {
        SCOPED_TRACE(c.login);
        AppSettings().CurrentUser = c.login;
        addUser(c.login, c.superuser, "orvosok", "-", {"u_user"});
        // The data module may still hold the user of the round before; closed, it has to read the
        // new one.
        DM().ZQueryUser.close();
        dialogs.shown.clear();
        win->hide();
        showWindow(*win);

        // An ordinary row is open to both users, which shows that the lock on admin comes from
        // that row.
        select("bela");
        EXPECT_TRUE(win->DBEditUser->isEnabled());
        EXPECT_TRUE(win->editor("u_partner")->isEnabled());
        select("admin");
        EXPECT_FALSE(win->DBEditUser->isEnabled());
        for (const QString &right : rightColumns())
            EXPECT_FALSE(win->editor(right)->isEnabled()) << right.toStdString();
        // The password edit is the one control here that depends on who is logged in: disabled in
        // the first round, enabled in the second.
        EXPECT_EQ(win->DBEditPassword->isEnabled(), c.superuser);

        const QString before = userValue("admin", "jelszo");
        users().edit();
        // Written straight into the field, past the disabled edit, so the refusal has to come from
        // the save itself.
        users().fieldByName("jelszo").setValue("atvett");
        win->SpeedButtonPost->click();
        if (c.superuser) {
            EXPECT_TRUE(verifyPassword("atvett", userValue("admin", "jelszo")));
        } else {
            EXPECT_EQ(userValue("admin", "jelszo"), before);
            EXPECT_TRUE(dialogs.sawText("Szuperfelhasználó jelszavát csak szuperfelhasználó változtathatja meg!"));
            // The refused row is still in editing; it is dropped so that the next round starts
            // clean.
            users().cancel();
        }
        // Removes this round's user, leaving admin and bela for the next one.
        database.exec(QStringLiteral("DELETE FROM zenka_user WHERE felhasznalo = '%1'").arg(c.login));
    }
}

TEST_F(TFormUserTest, ALoginNameThatDiffersOnlyInCaseIsRefusedAndTheRowStaysInEditing)
{
    addUser("tesztelek", true);
    addUser("anna", false);
    showWindow(*win);
    ASSERT_TRUE(users().active()) << dialogs.texts().join("|").toStdString();
    // Only the letter case differs from the stored "anna".
    typeNewUser("ANNA", "titok");
    EXPECT_TRUE(users().isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen felhasználói név már létezik!"));
    // The general text for a failed save must be absent: the user is told the reason and not a
    // server error.
    EXPECT_FALSE(dialogs.texts().join("|").contains("A mentés nem sikerült!"));
    EXPECT_EQ(scalar("select count(*) from zenka_user"), "2");
    // Corrected, it saves.
    users().fieldByName("felhasznalo").setValue("anna2");
    // The row stayed in editing, so correcting one field is enough, and the count goes from 2 to
    // 3.
    win->SpeedButtonPost->click();
    EXPECT_FALSE(users().isEditing());
    EXPECT_EQ(scalar("select count(*) from zenka_user"), "3");
}

TEST_F(TFormUserTest, ASuperuserIsNotDeletedNorAGroupThatUsersBelongTo)
{
    addUser("tesztelek", true);
    addUser("bela", false);
    showWindow(*win);
    select("tesztelek");
    // The answer Yes is ready for the question before the delete, so it is the rule and not a No
    // that keeps the row.
    dialogs.answers = {ui::Answer::Yes};
    win->SpeedButtonDelete->click();
    EXPECT_TRUE(dialogs.sawText("Az admint nem lehet törölni!"));
    EXPECT_EQ(userValue("tesztelek", "superuser"), "true");
    select("bela");
    dialogs.answers = {ui::Answer::Yes};
    win->SpeedButtonDelete->click();
    EXPECT_EQ(scalar("select count(*) from zenka_user where felhasznalo = 'bela'"), "0");

    TFormUser_Group groups;
    showWindow(groups);
    // bela is gone by now, but tesztelek still belongs to orvosok, which is enough to refuse the
    // delete.
    ASSERT_TRUE(groups.dataset().locate("group_name", "orvosok"));
    dialogs.answers = {ui::Answer::Yes};
    groups.SpeedButtonDelete->click();
    EXPECT_TRUE(dialogs.sawText("Tartoznak még adatok a Csoporthoz!"));
    EXPECT_EQ(scalar("select count(*) from zenka_user_group"), "2");
}

// A group delete, done or refused, leaves the list as it stands: a group
// another workstation added meanwhile shows at the next reload only.
TEST_F(TFormUserTest, AGroupDeleteDoesNotReadTheListAgain)
{
    addUser("tesztelek", true);
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('ures')");
    TFormUser_Group groups;
    showWindow(groups);
    // Inserted after the window has loaded its list, so it can be found there only after another
    // read.
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('masik')");

    ASSERT_TRUE(groups.dataset().locate("group_name", "orvosok"));
    dialogs.answers = {ui::Answer::Yes};
    groups.SpeedButtonDelete->click();
    // The whole message list is compared, so the refusal must be the one message shown.
    EXPECT_EQ(dialogs.messages(), QStringList{"Tartoznak még adatok a Csoporthoz!"});
    EXPECT_FALSE(groups.dataset().locate("group_name", "masik")) << "refused: not read again";

    ASSERT_TRUE(groups.dataset().locate("group_name", "ures"));
    dialogs.answers = {ui::Answer::Yes};
    groups.SpeedButtonDelete->click();
    EXPECT_EQ(scalar("select count(*) from zenka_user_group where group_name = 'ures'"), "0");
    EXPECT_FALSE(groups.dataset().locate("group_name", "masik")) << "deleted: not read again";
    // The explicit refresh finds masik, which shows that it was missing before because the list
    // had not been read again.
    groups.SpeedButton_Refresh->click();
    EXPECT_TRUE(groups.dataset().locate("group_name", "masik"));
}

// A superuser may use every command: his row's boxes show every right
// ticked, whatever the row stores (the default administrator stores seven).
TEST_F(TFormUserTest, ASuperusersRowShowsEveryRightTicked)
{
    // Two rights are stored and the rest stay null, so the ticks on the other boxes cannot come
    // from the row.
    addUser("tesztelek", true, "orvosok", "-", {"u_partner", "u_dolgozo"});
    addUser("bela", false, "orvosok", "-", {"u_partner"});
    showWindow(*win);
    select("tesztelek");
    for (const QString &right : rightColumns()) {
        auto *box = win->editorAs<ui::DBCheckBox>(right);
        EXPECT_TRUE(box->isChecked()) << right.toStdString();
        EXPECT_FALSE(box->isEnabled()) << right.toStdString();
    }
    EXPECT_EQ(userValue("tesztelek", "u_backup"), "<null>") << "shown, not written";
    // Moving to an ordinary row must bring back the stored values, and moving back must tick the
    // boxes again: the display follows the current row.
    select("bela");
    EXPECT_TRUE(win->editorAs<ui::DBCheckBox>("u_partner")->isChecked());
    EXPECT_FALSE(win->editorAs<ui::DBCheckBox>("u_backup")->isChecked());
    select("tesztelek");
    EXPECT_TRUE(win->editorAs<ui::DBCheckBox>("u_backup")->isChecked());
}

TEST_F(TFormUserTest, NobodyDeletesTheRowHeIsLoggedInWith)
{
    // Not a superuser, because the rule that protects superusers would otherwise refuse the delete
    // and hide the one tested here.
    addUser("tesztelek", false, "orvosok", "-", {"u_user"});
    addUser("bela", false);
    AppSettings().CurrentUser = "TesztElek";   // the login as typed, in another letter case
    showWindow(*win);
    select("tesztelek");
    dialogs.answers = {ui::Answer::Yes};
    win->SpeedButtonDelete->click();
    EXPECT_TRUE(dialogs.sawText("A bejelentkezett felhasználó nem törölhető!")) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(scalar("select count(*) from zenka_user where felhasznalo = 'tesztelek'"), "1");
    select("bela");
    dialogs.answers = {ui::Answer::Yes};
    win->SpeedButtonDelete->click();
    // The aggregate over the whole table gives a single name, so bela was deleted and the
    // logged-in user was kept.
    EXPECT_EQ(scalar("select string_agg(felhasznalo, ',') from zenka_user"), "tesztelek");
}

TEST_F(TFormUserTest, ARenamedGroupsUsersAndPartnersFollowInTheSameSave)
{
    addUser("tesztelek", true);
    addUser("bela", false, "nover");
    addPartner("Nővérek Kft.", "nover");
    addPartner("Orvosok Kft.", "orvosok");
    // Puts the groups, the users with their group and the partners with theirs into one string,
    // each part sorted, so one comparison covers all three tables.
    auto groups = [this] {
        return scalar("select (select string_agg(group_name, ',' order by group_name) from zenka_user_group) || '|' ||"
                      " (select string_agg(felhasznalo || ':' || group_name, ',' order by felhasznalo) from zenka_user) || '|' ||"
                      " (select string_agg(nev || ':' || group_name, ',' order by nev) from partner)");
    };
    TFormUser_Group w;
    showWindow(w);
    auto rename = [&](const QString &from, const QString &to) {
        ASSERT_TRUE(w.dataset().locate("group_name", from));
        w.dataset().edit();
        w.dataset().fieldByName("group_name").setValue(to);
        w.SpeedButtonPost->click();
    };

    // A refusal of any part keeps every name as it was.
    database.exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nem'; END $$;"
                  "CREATE TRIGGER refuse BEFORE UPDATE ON partner FOR EACH ROW EXECUTE FUNCTION refuse()");
    // The trigger refuses just the change of partner. That the group and user names are also
    // unchanged afterwards shows that the three changes stand or fall together.
    rename("nover", "apolok");
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(groups(), "nover,orvosok|bela:nover,tesztelek:orvosok|Nővérek Kft.:nover,Orvosok Kft.:orvosok");
    // Ends the refused edit so that the second rename starts from the stored name.
    w.dataset().cancel();

    database.exec("DROP TRIGGER refuse ON partner");
    rename("nover", "apolok");
    EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    // The rows of nover now read apolok in all three tables, and those of orvosok are untouched.
    EXPECT_EQ(groups(), "apolok,orvosok|bela:apolok,tesztelek:orvosok|Nővérek Kft.:apolok,Orvosok Kft.:orvosok");
}

TEST_F(TFormUserTest, OnlyASuperuserOpensTheGroupWindowAndANewGroupIsOfferedAtOnce)
{
    addUser("tesztelek", false, "orvosok", "-", {"u_user"});
    showWindow(*win);
    win->newGroupButton->click();
    // The right u_user opens the user window but not the group window, so no modal window may have
    // been asked for.
    EXPECT_EQ(dialogs.modalCount, 0);

    database.exec("UPDATE zenka_user SET superuser = true");
    // The superuser flag was changed by SQL; closing the dataset makes the next check read it from
    // the table.
    DM().ZQueryUser.close();
    dialogs.modalHandlers.push_back([this](QDialog &d) {
        // The cast to a reference throws if another kind of window was opened, so a wrong dialog
        // cannot pass unnoticed.
        auto &groups = dynamic_cast<TFormUser_Group &>(d);
        showWindow(groups);
        groups.SpeedButtonInsert->click();
        test::typeText(groups.DBEditUserGroup, "recepcio");
        groups.SpeedButtonPost->click();
        EXPECT_FALSE(groups.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
        groups.hide();
        return int(QDialog::Accepted);
    });
    win->newGroupButton->click();
    EXPECT_EQ(dialogs.modalCount, 1);
    // Saved without the logged-in user's stamps overwriting its name.
    EXPECT_EQ(scalar("select count(*) from zenka_user_group where group_name = 'recepcio'"), "1");
    // Looked up in the user window's own list without reopening it, so the list must have been
    // read again after the group window closed.
    EXPECT_TRUE(win->ZQueryUser_Group.locate("group_name", "recepcio"));
}

TEST_F(TFormUserTest, ASavedChangeOfTheLoggedInUserIsSeenByTheDataModule)
{
    addUser("tesztelek", true);
    showWindow(*win);
    select("tesztelek");
    users().edit();
    users().fieldByName("nev").setValue("Teszt Elek dr.");
    win->SpeedButtonPost->click();
    // The data module must hold the new name without the test opening or refreshing it.
    ASSERT_TRUE(DM().ZQueryUser.active());
    EXPECT_EQ(DM().ZQueryUser.fieldByName("felhasznalo").asString(), "tesztelek");
    EXPECT_EQ(DM().ZQueryUser.fieldByName("nev").asString(), "Teszt Elek dr.");
    EXPECT_EQ(QApplication::focusWidget(), win->DBEditNev) << "the save leaves the focus in the name";
}

} // namespace
