// The administrator's console on the schema the program creates: queries
// with paging, statements without rows, server errors, the loaded rows'
// delete, upgrade scripts in one transaction and emptying the base tables.
#include "journals/console/TFormAdmin_Teszt.h"
#include "core/login/DefaultAdmin.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include "platform/ui/RowLimitBar.h"
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Types SQL into the administrator's console, presses F9 or clicks its buttons and scripts, and
// checks the loaded rows, the boxes and the state of the database. Setup creates the schema and a
// table of 120 numbers before the window, then makes the window active so that it can take keys.
// Questions are answered from a list that a test fills; once it is used up, a question is answered
// so that the action goes ahead. Two connections matter throughout: the data module's, which the
// other windows share, and the console's own, which lives as long as the window is shown.
class ConsoleTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        test::useWindowTestSettings();
        database.exec("create table szamok (n integer)");
        // With pages of 50 this gives two full pages and a last one of 20, so full and partial
        // pages can both be tested.
        database.exec("insert into szamok select generate_series(1, 120)");
        window = std::make_unique<TFormAdmin_Teszt>();
        window->show();
        // The text after the assertion is built only when it fails, so the first box is read only
        // if there is one.
        ASSERT_TRUE(dialogs.shown.empty()) << (dialogs.shown[0].kind + "|" + dialogs.shown[0].text + "|" + dialogs.shown[0].title).toStdString();
        // The window must be active to receive F9 as a user's key press. The boxes are checked
        // again afterwards, since activation could raise one as well.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(dialogs.shown.empty()) << (dialogs.shown[0].kind + "|" + dialogs.shown[0].text + "|" + dialogs.shown[0].title).toStdString();
    }
    void TearDown() override
    {
        // The window works on the data module and has to be gone before the base class removes it.
        window.reset();
        DataModuleFixture::TearDown();
    }
    // Replaces the whole text and sends F9 to the editor. The tests check right after this call,
    // so they rely on the statement having finished by then.
    void run(const QString &text)
    {
        window->queryEdit->setPlainText(text);
        QTest::keyClick(window->queryEdit, Qt::Key_F9);
    }
    // Into the script folder as it is named now (one test renames it).
    void writeScript(const QString &name, const QByteArray &text)
    {
        // The folder name is joined directly, so programDir has to end with a separator.
        const QString folder = QDir(programDir + "SQLUpdate").exists() ? "SQLUpdate/" : "sqlupdate/";
        test::writeFile(programDir + folder + name, text);
    }
    // Reads the folder again first, so a script written a moment ago is found. Gives null for a
    // name that is not listed. Fetch the item just before use, since a reload can replace the
    // items of the list.
    QListWidgetItem *scriptItem(const QString &name)
    {
        window->LoadScriptList();
        auto found = window->scriptList->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    std::unique_ptr<TFormAdmin_Teszt> window;
};

} // namespace

// Paging loads 50 of the 120 rows, and NoLimit loads the whole result. The second case has blanks
// and a line break behind the semicolon, which must not get in the way of paging.
TEST_F(ConsoleTest, QueriesRunWithAndWithoutATrailingSemicolonUnderPagingOnAndOff)
{
    const struct {
        const char *text;
        bool noLimit;
        int loaded;
    } cases[] = {
        {"select n from szamok order by n", false, 50},
        {"select n from szamok order by n ; \n ", false, 50},
        {"select n from szamok order by n;", true, 120},
        {"SELECT n FROM szamok ORDER BY n", true, 120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Has to be set before the query runs, as it decides how many rows that run loads.
        AppSettings().NoLimit = c.noLimit;
        dialogs.shown.clear();
        run(QString::fromUtf8(c.text));
        EXPECT_TRUE(dialogs.shown.empty());
        ASSERT_TRUE(window->dataset().active());
        EXPECT_EQ(window->dataset().recordCount(), c.loaded);
        EXPECT_EQ(window->dataset().fieldByName("n").asInteger(), 1);
    }
}

TEST_F(ConsoleTest, PagesThroughAResultOf120Rows)
{
    run("select n from szamok order by n");
    auto *bar = window->Panel_SzuresSav;
    // The count is that of the whole result, not of the 50 rows loaded: 120 rows at 50 a page make
    // 3 pages.
    EXPECT_EQ(bar->Label_maxlines->text(), "120");
    EXPECT_EQ(bar->Label_Of_Max->text(), "/ 3");
    // The last page starts after two full ones, so it holds 101 to 120. One page back starts at
    // 51.
    QTest::mouseClick(bar->SpeedButton_Of_Last, Qt::LeftButton);
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(window->dataset().recordCount(), 20);
    EXPECT_EQ(window->dataset().fieldByName("n").asInteger(), 101);
    QTest::mouseClick(bar->SpeedButton_Of_Prior, Qt::LeftButton);
    EXPECT_EQ(window->dataset().fieldByName("n").asInteger(), 51);
}

TEST_F(ConsoleTest, AStatementWithoutRowsReportsTheRowsItChanged)
{
    // The numbers 1 to 7 become 1001 to 1007. The others end at 120, so counting those above 1000
    // finds just the changed rows, and finds them from outside the console's session.
    run("update szamok set n = n + 1000 where n <= 7;");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Az utasítás lefutott, érintett sorok: 7");
    EXPECT_EQ(scalar("select count(*) from szamok where n > 1000"), "7");
}

TEST_F(ConsoleTest, ARejectedStatementShowsTheServerMessageAndTheWindowStaysUsable)
{
    for (const char *bad : {"select nincs from szamok", "update nincs set a = 1"}) {
        // A good query runs before each bad one, so there is a count of 120 that the failure has
        // to clear. One bad text is a query and the other an update, and the server names "nincs"
        // in its message for both.
        run("select n from szamok");
        ASSERT_EQ(window->Panel_SzuresSav->Label_maxlines->text(), "120");
        dialogs.shown.clear();
        run(bad);
        EXPECT_EQ(window->Panel_SzuresSav->Label_maxlines->text(), "0") << "no rows: the earlier count goes";
        ASSERT_EQ(dialogs.shown.size(), 1u) << bad;
        EXPECT_TRUE(dialogs.shown[0].text.contains("nincs")) << (dialogs.shown[0].kind + "|" + dialogs.shown[0].text + "|" + dialogs.shown[0].title).toStdString();
    }
    // In PostgreSQL a failed statement inside an open transaction makes the server refuse further
    // ones until a rollback, so none may be left open.
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    dialogs.shown.clear();
    run("select n from szamok where n = 5");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(window->dataset().recordCount(), 1);
}

TEST_F(ConsoleTest, AnEmptyMemoMakesF9DoNothing)
{
    run("select n from szamok where n = 5");
    // Blanks and a lone semicolon count as empty. The one row of the earlier query stays, which
    // shows that nothing was run or cleared.
    run("  \n ; ");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(window->dataset().recordCount(), 1);
}

TEST_F(ConsoleTest, DeletingTheResultRowsAsksFirstAndRemovesOnlyTheLoadedPage)
{
    run("select n from szamok order by n");
    // Holds a single answer, used up by the first click. The second click below therefore gets the
    // consenting one.
    dialogs.answers = {ui::Answer::No};
    QTest::mouseClick(window->deleteRowsButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Végrehajtható a törlés?");
    EXPECT_EQ(scalar("select count(*) from szamok"), "120");

    dialogs.shown.clear();
    QTest::mouseClick(window->deleteRowsButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "only the question";
    EXPECT_TRUE(window->dataset().isEmpty());
    // 120 less the loaded page of 50 leaves 70, starting at 51. The dataset stays empty, so the
    // next page is not fetched in place of the deleted one.
    EXPECT_EQ(scalar("select count(*) from szamok"), "70");
    EXPECT_EQ(scalar("select min(n) from szamok"), "51");
}

TEST_F(ConsoleTest, RowsFromOutsideSchemaPublicAreNotDeleted)
{
    // The table has a primary key, so its rows could be identified for a delete. The schema alone
    // is the reason for the refusal.
    database.exec("create schema sajat; create table sajat.adat (n integer primary key); insert into sajat.adat values (1)");
    // Three kinds of origin: the console's first canned query, a table in another schema, and a
    // row that comes from no table at all.
    for (const QString &query : {window->cannedQueries->itemText(0), QStringLiteral("select n from sajat.adat"),
                                 QStringLiteral("select 1 as n")}) {
        SCOPED_TRACE(query.toStdString());
        run(query);
        ASSERT_TRUE(window->dataset().active());
        ASSERT_FALSE(window->dataset().isEmpty());
        dialogs.shown.clear();
        QTest::mouseClick(window->deleteRowsButton, Qt::LeftButton);
        // One box means the refusal comes in place of the question, before the user is asked to
        // confirm anything.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Csak a program saját (public sémájú) táblájának sorai törölhetők!");
        EXPECT_FALSE(window->dataset().isEmpty());
    }
    // The catalogue rows are untouched (other tests make and drop databases
    // meanwhile, so the whole list is not compared).
    EXPECT_EQ(scalar("select count(*) from pg_database where datname = current_database()"), "1");
    EXPECT_EQ(scalar("select count(*) from sajat.adat"), "1");
}

TEST_F(ConsoleTest, AScriptRunsWholeInOneTransactionOrNotAtAll)
{
    // Noted before a script runs and compared at the end: neither the good scripts nor the failed
    // one may change the number of version rows.
    const QString versions = scalar("select count(*) from verzio");
    // The folder and the files are found whatever their letter case.
    ASSERT_TRUE(QDir(programDir).rename("SQLUpdate", "sqlupdate"));
    writeScript("Jo.SQL", "create table uj1 (a integer);\ninsert into uj1 values (1);\ninsert into uj1 values (2);\n");
    // Fails only at its third statement, when the table exists and has a row. PostgreSQL undoes a
    // CREATE TABLE with its transaction, so nothing of it may remain.
    writeScript("rossz.sql", "create table uj2 (a integer);\ninsert into uj2 values (1);\ninsert into nincs values (1);\n");
    writeScript("nem_script.txt", "x");
    // Accented letters survive in either encoding of the installation's files.
    writeScript("ekezet_utf8.sql", "create table ekezet1 (a varchar(20));\ninsert into ekezet1 values ('Árvíztűrő');\n");
    // These bytes are not valid UTF-8, so a reader that knew only that encoding would spoil the
    // word. Both files must end up as the same text in the database.
    writeScript("ekezet_1250.sql", QByteArray("create table ekezet2 (a varchar(20));\ninsert into ekezet2 values ('")
                                       + QByteArray("\xC1rv\xEDzt\xFBr\xF5") + QByteArray("');\n"));
    window->LoadScriptList();
    EXPECT_FALSE(window->scriptList->findItems("Jo.SQL", Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(window->scriptList->findItems("nem_script.txt", Qt::MatchExactly).isEmpty());

    // Declined: nothing runs.
    dialogs.answers = {ui::Answer::No};
    // Raises the list's signal directly, which saves finding the item's place on the screen.
    window->scriptList->itemDoubleClicked(scriptItem("Jo.SQL"));
    EXPECT_EQ(scalar("select count(*) from pg_tables where tablename = 'uj1'"), "0");

    window->scriptList->itemDoubleClicked(scriptItem("Jo.SQL"));
    EXPECT_EQ(dialogs.shown.back().text, "Az update script lefutott!");
    EXPECT_EQ(scalar("select count(*) from uj1"), "2");

    for (const char *script : {"ekezet_utf8.sql", "ekezet_1250.sql"})
        window->scriptList->itemDoubleClicked(scriptItem(script));
    EXPECT_EQ(scalar("select a from ekezet1"), "Árvíztűrő");
    EXPECT_EQ(scalar("select a from ekezet2"), "Árvíztűrő");

    window->scriptList->itemDoubleClicked(scriptItem("rossz.sql"));
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("Az update script nem lett végrehajtva!\n"));
    EXPECT_TRUE(dialogs.shown.back().text.contains("nincs")) << "the server's reason on the next line";
    // The catalogue is asked because a select from a table that should not exist would itself
    // fail.
    EXPECT_EQ(scalar("select count(*) from pg_tables where tablename = 'uj2'"), "0");
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_EQ(scalar("select count(*) from verzio"), versions);
}

TEST_F(ConsoleTest, EmptyingTheBaseTablesAfterItsQuestion)
{
    database.exec("insert into zenka_user_group (group_name) values ('admin')");
    // Takes the group's key from the group table, so the user belongs to the group inserted above.
    database.exec("insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser) "
                  "select user_group_kod, 'tesztelek', 'x', 'Teszt', 'admin', true from zenka_user_group");
    // Read again so that the shared query holds the new user. Otherwise its being empty after the
    // truncation would prove nothing.
    dm->ZQueryUser.close();
    dm->ZQueryUser.open();

    dialogs.answers = {ui::Answer::No};
    QTest::mouseClick(window->truncateButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Végrehajtható a törlés?");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    EXPECT_EQ(scalar("select count(*) from zenka_user"), "1");

    dialogs.shown.clear();
    QTest::mouseClick(window->truncateButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);   // only the question: no error box
    EXPECT_EQ(scalar("select count(*) from zenka_user"), "0");
    // The user group outlives the emptying while its user does not.
    EXPECT_EQ(scalar("select count(*) from zenka_user_group"), "1");
    EXPECT_TRUE(dm->ZQueryUser.active());
    EXPECT_TRUE(dm->ZQueryUser.isEmpty());

    // At the next start the default administrator is made again, with the
    // restarted key.
    window.reset();
    // The data module goes after the window that uses it, and start() then makes a new one, as at
    // a new start of the program.
    dm.reset();
    QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/defaults.ini"), programDir + "defaults.ini");
    start();
    EXPECT_TRUE(EnsureDefaultAdmin({}));
    // Key and name joined: 1 and "admin". The deleted user had already taken a key, so without a
    // restarted sequence the new one would be higher.
    EXPECT_EQ(scalar("select user_kod || felhasznalo from zenka_user"), "1admin");
}

TEST_F(ConsoleTest, WhatIsTypedHereNeverChangesTheSessionTheOtherWindowsWriteThrough)
{
    database.exec("create table jegyzet (k serial primary key, szoveg varchar(20), mikor date)");
    writeScript("sajat_commit.sql", "insert into jegyzet (szoveg) values ('script');\ncommit;\n");
    // Another window's list on the data module's connection; its insert is
    // prepared by the first save.
    db::Query other(&dm->ZConnection);
    other.sql = {"select * from jegyzet order by k"};
    other.open();
    int saved = 0;
    // Writes a numbered row through the data module's connection, so each save can be looked up by
    // its text. Day and month are both below 13, so a swapped date would still be valid and only
    // the comparison below would reveal it.
    auto save = [&] {
        other.append();
        other.fieldByName("szoveg").setValue(QString::number(++saved));
        other.fieldByName("mikor").setAsDate(QDate(2024, 5, 6));
        other.post();
    };
    // Must come before the cases: the statement it prepares is what "deallocate all" and "discard
    // all" would remove if both windows shared a session.
    save();
    // The number of the server process tells sessions apart, so two different numbers mean two
    // separate sessions.
    auto pid = [](db::Connection &c) { return QString::fromLatin1(PQgetvalue(c.exec(QStringLiteral("select pg_backend_pid()")).get(), 0, 0)); };
    ASSERT_TRUE(window->consoleConnection().isOpen());
    EXPECT_NE(pid(window->consoleConnection()), pid(dm->ZConnection));

    // In PostgreSQL the first three act on the whole session: date format and prepared statements.
    // The last two would leave a transaction open, so the console has to report and end it.
    const struct {
        const char *typed;
        bool refused;
    } cases[] = {
        {"set datestyle = 'SQL, DMY'", false},
        {"deallocate all", false},
        {"discard all", false},
        {"begin", true},
        {"start transaction isolation level read committed", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.shown.clear();
        run(QString::fromUtf8(c.typed));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // One box comes in either case. Its wording tells whether the statement simply ran or had
        // opened a transaction.
        EXPECT_EQ(dialogs.shown[0].text.contains("tranzakciót nyitott meg"), c.refused) << dialogs.shown[0].text.toStdString();
        EXPECT_FALSE(window->consoleConnection().inTransaction());
        dialogs.shown.clear();
        save();
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from jegyzet where szoveg = '%1' and mikor = '2024-05-06'").arg(saved)), "1")
            << "committed where every workstation sees it";
        dialogs.shown.clear();
        run("select count(*) from jegyzet");
        EXPECT_TRUE(dialogs.shown.empty()) << "the console reads on as before";
        // The table has one row per save, so the console must count 2 after the first case and 6
        // after the last. This also shows that it sees what the other connection committed.
        EXPECT_EQ(window->dataset().fieldAt(0).asInteger(), saved);
    }

    // A script that commits on its own is refused before it runs.
    dialogs.shown.clear();
    QListWidgetItem *ownCommit = scriptItem("sajat_commit.sql");
    ASSERT_NE(ownCommit, nullptr);
    window->scriptList->itemDoubleClicked(ownCommit);
    EXPECT_EQ(dialogs.shown.back().text, "Az update script nem lett végrehajtva!\n"
                                         "A szkript maga kezeli a tranzakciót (commit), ezért nem futtatható a program "
                                         "tranzakciójában!");
    // The insert stands before the script's own commit, so a script stopped only at the commit
    // could already have left this row.
    EXPECT_EQ(scalar("select count(*) from jegyzet where szoveg = 'script'"), "0");

    // The console's session ends with the window and starts again with it.
    window->hide();
    EXPECT_FALSE(window->consoleConnection().isOpen());
    window->show();
    EXPECT_TRUE(window->consoleConnection().isOpen());
}
