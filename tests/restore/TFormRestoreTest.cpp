// The restore window against a fresh test database, with a restore script in
// the program folder that records what it was given.
#include "restore/TFormRestore.h"

#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::restore;

namespace {

// The text SpeedButton3Click is expected to show when it is called while a restore is still
// running.
const QString kBusy = QStringLiteral("Nem indíthat újabb műveletet. Végrehajtás folyamatban.");

// Creates the missing folders of the path first, because the tests write into subfolders such as
// program/backup_system/9.1 that nothing else makes. An existing file is truncated, so a later
// call replaces its content. A failed open ends only this function; the test goes on with the
// failure recorded.
void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Gives each test its own database and program folder, with settings, login, a marker table and a
// file to restore. A test installs the scripts it needs, makes the window, then calls the button
// handlers directly. Whether the database was touched is read from the marker table, and whether
// the script ran from args.txt.
class RestoreWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters, since file names are appended to this string directly.
        program = dir.path() + "/program/";
        const auto &p = database.params();
        // User and Password differ from those in pgpass.conf, so a window that took its login from
        // here would fail the login test.
        write(program + "zenkanet.ini",
              QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=mas\nPassword=mas\n")
                  .arg(p.host, p.port, p.database)
                  .toUtf8());
        // Host, port and database are deliberately wrong: only the user and the password of this
        // line may be used. The space in the password shows that it arrives whole.
        write(program + "pgpass.conf", QStringLiteral("sehol:1:semmi:%1:pg titok\n").arg(p.user).toUtf8());
        database.exec("CREATE TABLE jelzo (n integer); INSERT INTO jelzo VALUES (1);");
        // The space in the folder name checks that the path reaches the script as one argument.
        backupFile = dir.path() + "/mentes helye/ZenkaNet_2011_03_07_09_05_00.backup";
        write(backupFile, "mentes");
    }

    // The restore script: writes its arguments, one a line, and the password
    // it sees into args.txt; waits for the file "go" when asked; ends with
    // `exitCode`.
    void installScript(int exitCode, bool waitForGo = false)
    {
        // Polls at most 400 times with 0.05 s between, about 20 seconds, then goes on without the
        // file, so a test that never writes "go" still ends. The wait stands before the recording,
        // so args.txt appears only after it.
        const QString wait = waitForGo ? QStringLiteral("n=0; while [ ! -f \"%1/go\" ] && [ $n -lt 400 ]; do"
                                                        " sleep 0.05; n=$((n+1)); done\n")
                                             .arg(dir.path())
                                       : QString();
        // The quoted "$@" keeps an argument with spaces on one line. The PGPASSWORD line is
        // written even when there are no arguments, so a script that ran leaves at least one line.
        write(program + "backup_system/9.1/restore.sh",
              QStringLiteral("#!/bin/sh\n%1{ for a in \"$@\"; do echo \"$a\"; done; echo \"PGPASSWORD=$PGPASSWORD\"; }"
                             " > \"%2/args.txt\"\nexit %3\n")
                  .arg(wait, dir.path())
                  .arg(exitCode)
                  .toUtf8());
        // Installs a passing check as well, so a test that wants a failing one must call
        // installCheck after this.
        installCheck(0);
    }
    // The archive check: ends with `exitCode` (0: the file is a backup).
    void installCheck(int exitCode)
    {
        write(program + "backup_system/9.1/check.sh", QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toUtf8());
    }
    // An empty list means that the script did not run, as there is no args.txt then.
    QStringList recorded() const
    {
        QFile f(dir.path() + "/args.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The marker table with its row, under schema public, and no schema a
    // restore set aside left behind.
    bool markerKept() const
    {
        // to_regclass gives null for a missing table instead of an error, and the && then skips
        // the second query, which would fail without the table. The backslash makes the underscore
        // literal in the LIKE pattern.
        return database.scalar("select to_regclass('public.jelzo') is not null") == "t" &&
               database.scalar("select string_agg(n::text, ',') from public.jelzo") == "1" &&
               database.scalar("select count(*) from pg_namespace where nspname like 'public\\_%'") == "0";
    }
    std::unique_ptr<TFormRestore> makeWindow()
    {
        auto w = std::make_unique<TFormRestore>(program);
        w->show();
        return w;
    }

    test::TestDatabase database;
    // Removes its folder when the fixture is destroyed, so no script or args.txt carries over to
    // the next test.
    QTemporaryDir dir;
    QString program;
    QString backupFile;
    // Stands in for the user: nextOpenName is the file chosen, answers are the replies to
    // questions, and shown records what appeared. messages() leaves out the question and the file
    // dialog.
    ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(RestoreWindow, LoginFromThePasswordFileAndConnectionFromTheSettings)
{
    const auto w = makeWindow();
    EXPECT_EQ(w->PgUser, database.params().user);
    EXPECT_EQ(w->PgPassword, "pg titok");
    EXPECT_EQ(w->AppSettings.DataBase, database.name());
    EXPECT_EQ(w->fileLabel->text(), "...");
    // Centred on its screen, with its second picture at the top.
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(w->topPicture->pixmap().isNull());
    // Both positions are mapped to the window, so they compare correctly even if the widgets have
    // different parents.
    EXPECT_LT(w->topPicture->mapTo(w.get(), QPoint()).y(), w->fileLabel->mapTo(w.get(), QPoint()).y());
}

// Each case spoils one thing in an otherwise working setup and expects its exact message, an
// untouched marker table and no script run. The marker is created only in SetUp, so a case that
// damaged it would fail the later ones too.
TEST_F(RestoreWindow, MissingPieceOrNoLeavesTheDatabaseUntouched)
{
    const struct {
        const char *name;
        bool chooseFile;
        bool fileThere;
        bool scriptThere;
        bool settingsThere;
        const char *database;   // the settings' database; null: the test's; "": no DataBase line
        bool archive;             // the check finds the file a backup
        // Yes in the refusal cases, so that it is the missing piece that stops the restore and not
        // the answer.
        ui::Answer answer;
        QString message;  // the first message; empty: none
    } cases[] = {
        {"no file chosen", false, true, true, true, nullptr, true, ui::Answer::Yes, "Nincsen beállítva állomány!"},
        {"file gone", true, false, true, true, nullptr, true, ui::Answer::Yes,
         "A kiválasztott állomány nem olvasható:\n" + QDir::toNativeSeparators(backupFile)},
        {"script missing", true, true, false, true, nullptr, true, ui::Answer::Yes,
         "A visszaállító parancsfájl hiányzik:\n" + QDir::toNativeSeparators(program + "backup_system/9.1/restore.sh")},
        {"the user says No", true, true, true, true, nullptr, true, ui::Answer::No, {}},
        {"no settings file", true, true, true, false, nullptr, true, ui::Answer::Yes,
         "A program mappájában nincs zenkanet.ini fájl, így nem tudható, melyik adatbázis álljon vissza, ezért a "
         "visszaállítás nem indult el, semmi sem törlődött."},
        // Never the login's default database.
        {"no database in the settings", true, true, true, true, "", true, ui::Answer::Yes,
         "Az adatbázis neve nincs megadva (a program mappájában lévő zenkanet.ini fájl [Network] szakasza "
         "DataBase sorában), ezért a visszaállítás nem indult el, semmi sem törlődött."},
        // Known by the server's code: its name, the server and what to do.
        {"no such database", true, true, true, true, "zenka_nincs_ilyen", true, ui::Answer::Yes,
         QStringLiteral("A(z) „zenka_nincs_ilyen” adatbázis nem létezik a(z) %1:%2 kiszolgálón, ezért a "
                        "visszaállítás nem indult el, semmi sem törlődött.\n\nHozza létre az adatbázist üresen a "
                        "kiszolgálón, vagy írja a meglévő adatbázis nevét a program mappájában lévő zenkanet.ini "
                        "fájl [Network] szakaszának DataBase sorába, majd indítsa újra a programot.")
             .arg(database.params().host, database.params().port)},
        // The server's pg_restore cannot read it: refused before the question.
        {"no backup", true, true, true, true, nullptr, false, ui::Answer::Yes,
         "A kiválasztott állomány nem a program adatbázis-mentése, vagy sérült (a kiszolgáló visszaállító "
         "programja nem tudja olvasni), ezért a visszaállítás nem indult el, semmi sem törlődött.\n" +
             QDir::toNativeSeparators(backupFile)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        QFile::remove(dir.path() + "/args.txt");
        // check.sh is left in place, so in the "script missing" case the check from the case
        // before is still there and only restore.sh is absent.
        QFile::remove(program + "backup_system/9.1/restore.sh");
        if (c.scriptThere) {
            installScript(0);
            installCheck(c.archive ? 0 : 1);
        }
        if (c.fileThere)
            write(backupFile, "mentes");
        else
            QFile::remove(backupFile);
        // Keeps the whole settings file so it can be put back after the case. The lambda's QFile
        // is closed on return, before the file is removed or rewritten.
        const QByteArray ini = [&] {
            QFile f(program + "zenkanet.ini");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        if (!c.settingsThere)
            QFile::remove(program + "zenkanet.ini");
        // A null database skips both branches and leaves the file alone. "zenka_nincs_ilyen"
        // replaces the test database's name, and "" removes the DataBase line altogether.
        if (c.database && *c.database)
            write(program + "zenkanet.ini", QString::fromUtf8(ini).replace(database.name(), c.database).toUtf8());
        else if (c.database)
            write(program + "zenkanet.ini",
                  QString::fromUtf8(ini).remove(QStringLiteral("DataBase=") + database.name() + "\n").toUtf8());
        {
            // The window is made only after the files are in the state of the case, and is gone
            // before the settings are put back.
            const auto w = makeWindow();
            if (c.chooseFile) {
                dialogs.nextOpenName = backupFile;
                w->SpeedButton2Click();
                EXPECT_EQ(w->fileLabel->text(), QDir::toNativeSeparators(backupFile));
            }
            w->SpeedButton3Click();
            EXPECT_FALSE(w->restoreInProgress());
        }
        // True for just the cases that removed or changed the settings file.
        if (!c.settingsThere || c.database)
            write(program + "zenkanet.ini", ini);
        // For the answer No the question is still shown, but it does not count among the messages.
        if (c.message.isEmpty())
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
        else
            EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_TRUE(markerKept());
        EXPECT_TRUE(recorded().isEmpty());
    }
}

TEST_F(RestoreWindow, ScriptGetsOneQuotedPathAndThePasswordOnlyInItsEnvironment)
{
    // coalesce is needed because a schema with default rights has a null nspacl, which would turn
    // the whole concatenation into null.
    const QString ownerBefore = database.scalar("select nspowner::regrole || ' ' || coalesce(nspacl::text, '') "
                                                "from pg_namespace where nspname = 'public'");
    installScript(0);
    const auto w = makeWindow();
    dialogs.nextOpenName = backupFile;
    w->SpeedButton2Click();
    w->SpeedButton3Click();
    const auto &p = database.params();
    // The password appears only in the last line, which the script takes from its environment; the
    // five lines before it are its arguments.
    EXPECT_EQ(recorded(), (QStringList{p.host, p.port, p.user, p.database, backupFile, "PGPASSWORD=pg titok"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"A visszaállítás sikeres!"});
    ASSERT_EQ(dialogs.shown.size(), 3u);  // the file dialog, the question, the result
    EXPECT_EQ(dialogs.shown[1].kind, "question");
    EXPECT_EQ(dialogs.shown[1].title, "Figyelmeztetés a felhasználónak");
    // The schema was emptied and made anew with the owner and rights it had.
    EXPECT_FALSE(markerKept());
    EXPECT_EQ(database.scalar("select nspowner::regrole || ' ' || coalesce(nspacl::text, '') "
                              "from pg_namespace where nspname = 'public'"),
              ownerBefore);

    // A failed script: the data as it was before the restore is back.
    database.exec("CREATE TABLE jelzo (n integer); INSERT INTO jelzo VALUES (1);");
    // The same window and chosen file are used again with only the script replaced, so exit code 3
    // must come from the script as it is at this start.
    installScript(3);
    dialogs.shown.clear();
    w->SpeedButton3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"A visszaállítás sikertelen! Hibakód: 3\nA mentés nem tölthető be ezen a "
                                              "kiszolgálón (a visszaállító program hibával állt le).\nAz adatbázis a "
                                              "visszaállítás előtti állapotában maradt, minden adata megvan."});
    EXPECT_TRUE(markerKept());
}

TEST_F(RestoreWindow, SecondStartWhileTheScriptRunsIsRefused)
{
    installScript(0, true);
    const auto w = makeWindow();
    dialogs.nextOpenName = backupFile;
    w->SpeedButton2Click();
    bool clickedAgain = false;
    // Fires inside the first SpeedButton3Click, which handles events while it waits for the
    // script. If it did not, clickedAgain would still be false after the call.
    QTimer::singleShot(200, [&] {
        EXPECT_TRUE(w->restoreInProgress());
        // A table made while the first restore runs must survive the click.
        database.exec("CREATE TABLE jelzo (n integer); INSERT INTO jelzo VALUES (1);");
        w->SpeedButton3Click();
        // Nor does the window close before the old data is dropped or back.
        EXPECT_FALSE(w->close());
        clickedAgain = true;
        // Written last: until then the script is held, so both the second click and the close meet
        // a running restore.
        write(dir.path() + "/go", "");
    });
    w->SpeedButton3Click();
    EXPECT_TRUE(clickedAgain);
    // The order follows the timer's steps: the refused click, the refused close, then the first
    // restore's result once "go" exists.
    EXPECT_EQ(dialogs.messages(), (QStringList{kBusy, "A visszaállítás folyamatban van, az ablak a végén zárható be.",
                                               "A visszaállítás sikeres!"}));
    // This also requires that no set-aside schema is left, so the old data must be dropped by the
    // time the first click returns.
    EXPECT_TRUE(markerKept());
    EXPECT_FALSE(w->restoreInProgress());
}
