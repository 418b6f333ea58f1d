// The main window on a real database: the first show with the default
// administrator, the login and the owner placeholder; the commands enabled by
// the rights; the working-partner and partner checks; the patients
// pseudo-partner; the function keys; and the close.
#include <algorithm>
#include "core/login/TFormConnect.h"
#include "core/login/Rights.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/TFormFomenu.h"
#include "platform/files/IniFile.h"
#include "platform/ui/PageControl.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/core_ui/CommandRightPairs.h"
#include "tests/support/OwnWindowTable.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

using namespace zenka;

namespace {

class MainWindowTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        installSchema();
        QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/defaults.ini"), programDir + "defaults.ini");
        programState() = {};
        start();
        ASSERT_TRUE(dm->ZConnection.isOpen());
    }
    void TearDown() override
    {
        main.reset();
        windows.reset();
        programState() = {};
        DataModuleFixture::TearDown();
    }

    // Runs the PL/pgSQL `body` (its statements before "return new") for
    // every update of a user's row, `when` ("before" or "after") it.
    void onUserRowUpdate(const QString &name, const char *when, const QString &body)
    {
        database.exec(QStringLiteral("create function %1() returns trigger language plpgsql as "
                                     "$$begin %2 return new; end$$;"
                                     "create trigger %1 %3 update on zenka_user for each row execute function %1()")
                          .arg(name, body, QLatin1String(when)));
    }

    // A main window for which every window of the program exists.
    TFormFomenu &makeMain()
    {
        // A main window that went closed the connection as it does at the end of a run.
        main.reset();
        if (!dm->ZConnection.isOpen())
            dm->ZConnection.reopen();
        // Its windows are empty dialogs from a window table, as in the program.
        windows = std::make_unique<test::OwnWindowTable>(test::emptyDialogEntries());
        main = std::make_unique<TFormFomenu>();
        main->TimerServerDown.stop();
        main->endProgramHook = [this] { ++ended; };
        return *main;
    }

    // The next modal window is the login: types the name and password.
    void typeLogin(const QString &name, const QString &password)
    {
        dialogs.modalHandlers.push_back([name, password](QDialog &d) {
            auto &login = dynamic_cast<TFormConnect &>(d);
            login.FormShow();
            login.EditUser->setText(name);
            login.EditPassword->setText(password);
            login.setResult(QDialog::Rejected);
            login.SpeedButtonPostClick();
            return login.result();
        });
    }
    // Records which windows are shown modally after the login.
    void recordModals(int count)
    {
        for (int i = 0; i < count; ++i)
            dialogs.modalHandlers.push_back([this](QDialog &d) {
                if (const QString name = windows->nameOf(&d); !name.isEmpty())
                    shownModal << name;
                return int(QDialog::Rejected);
            });
    }

    TFormFomenu &loggedIn(const QString &name = "admin", const QString &password = "pexor")
    {
        TFormFomenu &m = makeMain();
        typeLogin(name, password);
        m.FormShow();
        return m;
    }

    void addUser(const QString &name, const QString &rightColumn, bool superuser = false)
    {
        database.exec(QStringLiteral("insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, "
                                     "superuser, partner_kod, telephely_kod%1) "
                                     "select user_group_kod, '%2', 'titok', '%2', 'admin', %3, 0, 0%4 "
                                     "from zenka_user_group where group_name = 'admin'")
                          .arg(rightColumn.isEmpty() ? QString() : ", " + rightColumn, name,
                               superuser ? "true" : "false", rightColumn.isEmpty() ? QString() : ", true"));
    }

    std::unique_ptr<TFormFomenu> main;
    std::unique_ptr<test::OwnWindowTable> windows;
    QStringList shownModal;
    int ended = 0;
};

QSet<QString> enabledCommands(const TFormFomenu &m)
{
    QSet<QString> on;
    for (const MainCommand &c : mainCommands())
        if (m.action(QString::fromLatin1(c.action))->isEnabled())
            on << QString::fromLatin1(c.action);
    return on;
}

QSet<QString> alwaysEnabled()
{
    QSet<QString> rights;
    for (const auto &[action, column] : test::kCommandRightPairs)
        rights << QString::fromLatin1(action);
    QSet<QString> always;
    for (const MainCommand &c : mainCommands())
        if (!rights.contains(QString::fromLatin1(c.action)))
            always << QString::fromLatin1(c.action);
    return always;
}

} // namespace

TEST_F(MainWindowTest, FirstShowOnAnEmptyDatabaseMakesTheAdminLogsInAndInsertsTheOwnerPlaceholder)
{
    TFormFomenu &m = loggedIn();
    EXPECT_EQ(ended, 0) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(scalar("select count(*) from zenka_user_group where group_name = 'admin'"), "1");
    EXPECT_EQ(scalar("select superuser::text || login::text from zenka_user where felhasznalo = 'admin'"), "truetrue");
    EXPECT_EQ(scalar("select nev || '/' || naploszam || '/' || (naplodatum = current_date) from tulajdonos"),
              "-/1/true");
    EXPECT_EQ(AppSettings().CurrentUser, "admin");
    EXPECT_EQ(m.PanelUser->text(), "admin");
    EXPECT_TRUE(m.TimerReadMe.isActive()) << "no partner yet: the first-start hints follow";
    EXPECT_TRUE(m.TimerAbout.isActive());
    EXPECT_EQ(m.PageControl->currentIndex(), 0);

    // A second start finds the admin and the placeholder: nothing is added.
    main.reset();
    loggedIn();
    EXPECT_EQ(scalar("select count(*) from zenka_user"), "1");
    EXPECT_EQ(scalar("select count(*) from tulajdonos"), "1");

    // Another workstation stores the owner while this one's login is open:
    // no second row, and its owner is not asked for again.
    database.exec("delete from tulajdonos");
    main.reset();
    TFormFomenu &again = makeMain();
    typeLogin("admin", "pexor");
    dialogs.modalHandlers.back() = [this, login = dialogs.modalHandlers.back()](QDialog &d) {
        database.exec("insert into tulajdonos (nev, naploszam) values ('Praxis Kft.', 5)");
        return login(d);
    };
    recordModals(1);
    dialogs.shown.clear();
    again.FormShow();
    QCoreApplication::processEvents();
    EXPECT_EQ(AppSettings().CurrentUser, "admin");
    EXPECT_EQ(scalar("select count(*) || nev from tulajdonos group by nev"), "1Praxis Kft.");
    EXPECT_EQ(shownModal, QStringList{}) << "the owner window stays closed";
    EXPECT_FALSE(dm->ZQueryTulajdonos.isEditing());
}

TEST_F(MainWindowTest, OwnerPlaceholderOnlyForASuperuserAndClosingTheLoginEndsTheProgram)
{
    loggedIn();   // creates the admin
    database.exec("delete from tulajdonos");
    addUser("jozsef", "u_partner");
    main.reset();
    loggedIn("jozsef", "titok");
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(scalar("select count(*) from tulajdonos"), "0") << "not for a user who is not a superuser";
    EXPECT_TRUE(scalar("select jelszo from zenka_user where felhasznalo = 'jozsef'").startsWith("$argon2id$"));

    main.reset();
    TFormFomenu &m = makeMain();
    m.FormShow();   // the login window is closed unseen
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(m.TimerAbout.isActive());
}

TEST_F(MainWindowTest, RightsDecideTheCommands)
{
    loggedIn();
    QMap<QString, QSet<QString>> byColumn;   // right column -> its commands
    for (const auto &[action, column] : test::kCommandRightPairs)
        if (*column)
            byColumn[QString::fromLatin1(column)] << QString::fromLatin1(action);
    // Beyond those: the commands of every logged-in user that need no right,
    // and the import from another practice program under either import right.
    const QSet<QString> everyUser = alwaysEnabled() + QSet<QString>{"ActionOptions", "ActionFelhasznalo", "ActionCsere",
                                                                    "ActionBNO", "ActionJogszabaly",
                                                                    "ActionDolgozo_Lekerdezes", "ActionEgyeb_Kerdoivek",
                                                                    "ActionUpdate"};
    byColumn["u_import"] << "MenuImportVisual";
    byColumn["u_zenkaimport"] << "MenuImportVisual";

    struct Case {
        QString user, column;
        bool superuser;
        QSet<QString> expected;
    };
    std::vector<Case> cases;
    QSet<QString> all;
    for (const MainCommand &c : mainCommands())
        all << QString::fromLatin1(c.action);
    cases.push_back({"fonok", "", true, all});
    cases.push_back({"senki", "", false, everyUser});
    int i = 0;
    for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
        cases.push_back({QStringLiteral("user%1").arg(++i), it.key(), false, (everyUser + it.value()) & all});

    for (const Case &c : cases) {
        addUser(c.user, c.column, c.superuser);
        main.reset();
        TFormFomenu &m = loggedIn(c.user, "titok");
        ASSERT_EQ(AppSettings().CurrentUser, c.user) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(enabledCommands(m), c.expected) << c.user.toStdString() << " " << c.column.toStdString();
    }

    // A command whose window does not exist stays disabled, also for a superuser.
    main.reset();
    TFormFomenu &m = loggedIn("fonok", "titok");
    windows = std::make_unique<test::OwnWindowTable>(test::emptyDialogEntries({"TFormPartner"}));
    m.setCommandEnabled("ActionPartner", true);
    EXPECT_FALSE(m.action("ActionPartner")->isEnabled());
}

TEST_F(MainWindowTest, ChecksOfTheCommandsAndThePatientsPseudoPartner)
{
    TFormFomenu &m = loggedIn();
    dialogs.shown.clear();
    recordModals(3);

    // No working partner: F2 on page 0 shows the message, the register stays closed.
    m.PageControl->setCurrentIndex(0);
    EXPECT_TRUE(m.FunctionKey(2));
    EXPECT_EQ(dialogs.texts(), QStringList{kNoWorkingPartnerText});
    EXPECT_TRUE(shownModal.isEmpty());
    EXPECT_FALSE(programState().PaciensMod);

    // The patients command still works and makes the pseudo-partner once;
    // another workstation made the partner meanwhile but not its site.
    ASSERT_TRUE(dm->ZQueryPartner.active());
    database.exec("insert into partner (partner_kod, nev, isz, telepules, cim) values (999999999, 'Páciensek', '-', '-', '-')");
    programState().PaciensMod = false;
    m.runCommand("ActionPaciensek");
    m.runCommand("ActionPaciensek");
    EXPECT_EQ(dialogs.messages(), QStringList{kNoWorkingPartnerText}) << "nothing refused";
    EXPECT_FALSE(dm->ZQueryPartner.isEditing() || dm->ZQueryTelephely.isEditing());
    EXPECT_TRUE(dm->ZQueryPartner.locate("partner_kod", 999999999)) << "the shared list holds it";
    EXPECT_EQ(shownModal, (QStringList{"TFormDolgozok", "TFormDolgozok"}));
    EXPECT_TRUE(programState().PaciensMod);
    EXPECT_EQ(scalar("select count(*)::text || nev from partner where partner_kod = 999999999 group by nev"), "1Páciensek");
    EXPECT_EQ(scalar("select count(*)::text || telephely_pkod from telephely where telephely_kod = 999999999 "
                     "group by telephely_pkod"),
              "1999999999");

    // A working partner but no partner in the list: the partner check speaks.
    database.exec("update zenka_user set partner_kod = 5, telephely_kod = 5");
    database.exec("delete from telephely; delete from partner");
    dm->ZQueryUser.refresh();
    dm->ZQueryPartner.refresh();
    dialogs.shown.clear();
    m.runCommand("ActionDolgozo");
    EXPECT_EQ(dialogs.texts(), QStringList{kNoPartnersText});
    EXPECT_FALSE(programState().PaciensMod) << "the employees command leaves patient mode";

    // Another workstation adds the first partner: the check and the status bar see it at once.
    database.exec("insert into partner (partner_kod, nev, isz, telepules, cim) values (5, 'Első Kft.', '1', 'B', 'c');"
                  "insert into telephely (telephely_kod, telephely_pkod, nev) values (5, 5, 'Központ')");
    dialogs.shown.clear();
    shownModal.clear();
    m.runCommand("ActionDolgozo");
    EXPECT_TRUE(std::all_of(dialogs.shown.begin(), dialogs.shown.end(), [](const auto &s) { return s.kind == "modal"; }))
        << "no box: " << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(shownModal, QStringList{"TFormDolgozok"});
    m.ShowWorkingPartner();
    EXPECT_EQ(m.PanelPartner->text(), "Partner: Első Kft.");
    EXPECT_EQ(m.PanelTelephely->text(), "Telephely: Központ");

    // F4 on page 3 has no command; F9 goes round from the last page to the first.
    m.PageControl->setCurrentIndex(3);
    EXPECT_FALSE(m.FunctionKey(4));
    m.PageControl->setCurrentIndex(5);
    QTest::keyClick(m.PageControl, Qt::Key_F9);
    EXPECT_EQ(m.PageControl->currentIndex(), 0);
}

TEST_F(MainWindowTest, StatusBarShowsTheWorkingPartnerAndSite)
{
    database.exec("insert into partner (partner_kod, nev, isz, telepules, cim) values (7, 'Gyár Kft.', '1111', 'B', 'c')");
    database.exec("insert into telephely (telephely_kod, telephely_pkod, nev) values (70, 7, 'Üzem')");
    TFormFomenu &m = loggedIn();
    database.exec("update zenka_user set partner_kod = 7, telephely_kod = 70");
    dm->ZQueryUser.refresh();
    m.ShowWorkingPartner();
    EXPECT_EQ(m.PanelPartner->text(), "Partner: Gyár Kft.");
    EXPECT_EQ(m.PanelTelephely->text(), "Telephely: Üzem");
    EXPECT_FALSE(m.TimerReadMe.isActive()) << "a partner exists: no first-start hints";
}

TEST_F(MainWindowTest, CloseSavesTheSettingsAndClearsTheLoggedInFlag)
{
    TFormFomenu &m = loggedIn();
    ASSERT_EQ(scalar("select login from zenka_user where felhasznalo = 'admin'"), "t");
    // Every write of a user's row is counted.
    database.exec("create table user_writes (n int)");
    onUserRowUpdate("count_user_write", "after", "insert into user_writes values (1);");
    dialogs.shown.clear();
    dialogs.answers.push_back(ui::Answer::No);
    m.FormClose();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Legyen biztonsági mentés?");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    EXPECT_EQ(scalar("select login from zenka_user where felhasznalo = 'admin'"), "f");
    EXPECT_FALSE(dm->ZConnection.isOpen());
    files::IniFile ini(programDir + "zenkanet.ini");
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString("Login", "LastUser"), "admin");

    // The destruction writes it no second time.
    main.reset();
    EXPECT_EQ(scalar("select count(*) from user_writes"), "1");

    // A main window destroyed without its close clears the flag, reconnecting for it.
    loggedIn();
    dm->ZConnection.close();
    database.exec("delete from user_writes");
    main.reset();
    EXPECT_EQ(scalar("select login from zenka_user where felhasznalo = 'admin'"), "f");
    EXPECT_EQ(scalar("select count(*) from user_writes"), "1");

    // The close's write is refused: the destruction writes it.
    TFormFomenu &refused = loggedIn();
    database.exec("create sequence user_write_tries");
    onUserRowUpdate("refuse_first_user_write", "before",
                    "if nextval('user_write_tries') = 1 then raise exception 'elutasítva'; end if;");
    dialogs.shown.clear();
    dialogs.answers.push_back(ui::Answer::No);
    refused.FormClose();
    EXPECT_EQ(scalar("select login from zenka_user where felhasznalo = 'admin'"), "t");
    EXPECT_TRUE(dialogs.texts().join(" | ").contains("A mentés nem sikerült!")) << "the refusal is told";
    main.reset();
    EXPECT_EQ(scalar("select login from zenka_user where felhasznalo = 'admin'"), "f");
}
