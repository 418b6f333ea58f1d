// The backup window on a data module over a fresh test database, with scripts
// in the program folder that record what they were given.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/backup/BackupFiles.h"
#include "core/backup/TFormBackup.h"
#include "core/controls/TFormDirectoryDialog.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zenka;

namespace {

// Runs the backup window against a real database, with small shell scripts standing where the
// backup scripts belong. Each script records its folder's version, its arguments and the password
// from its environment in one file, which the tests read back to see what the window started and
// with what. The window takes its folder from the defaults file and its time from a replaceable
// clock, so file names can be compared exactly. The file-name, folder and version rules are tested
// on their own, without window or database.
const QString kSuccess = QStringLiteral("A mentés sikeres.");
const QString kNotStarted =
    QStringLiteral("A mentés sikertelen.\n\nA problémát a következők okozhatják:\n"
                   "a mentéshez szükséges fájlok hiányoznak, vagy a fájlnév megadása a hibás.");

class BackupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are global to the program, so they are emptied before and after each test
        // to keep one test's values out of the next.
        AppSettings() = {};
        program = dir.path() + "/program/";
        AppSettings().ProgramDir = program;
        QDir().mkpath(program);
        dm = std::make_unique<TDM>();
        dm->ZConnection.open(database.params());
        AppSettings().Port = database.params().port;
        AppSettings().Password = QStringLiteral("titkos jelszó");
        target = dir.path() + "/mentes/";
        QDir().mkpath(target);
        // Written before the window is made, so the default folder is already there whenever the
        // window reads it.
        writeDefaults(QStringLiteral("BackupDir=%1\n").arg(target));
        backup = std::make_unique<TFormBackup>();
        // A fixed time gives a known file name: ZenkaNet_2011_03_07_09_05_00.backup.
        backup->clock = [] { return QDateTime(QDate(2011, 3, 7), QTime(9, 5, 0)); };
    }
    void TearDown() override
    {
        // The window goes first, then the data module, and the settings are emptied only when
        // neither is left.
        backup.reset();
        dm.reset();
        AppSettings() = {};
    }

    // Replaces the whole file, so a test that calls it again leaves only its own lines in force.
    void writeDefaults(const QString &lines)
    {
        QFile f(program + "defaults.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[Defaults]\n" + lines).toUtf8());
    }

    // A backup script in every version folder: it writes its arguments, one a
    // line, and the password it sees into args.txt, then ends with `exitCode`.
    void installScripts(int exitCode)
    {
        for (const char *version : {"8.3", "9.1", "9.2"}) {
            const QString folder = program + "backup_system/" + version;
            QDir().mkpath(folder);
            QFile f(folder + "/backup.sh");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The output is redirected with ">", so args.txt describes the last run only. Its
            // lines are the version at index 0, the six arguments at 1 to 6 and the password at 7.
            f.write(QStringLiteral("#!/bin/sh\n{ echo \"%1\"; for a in \"$@\"; do echo \"$a\"; done;"
                                   " echo \"PGPASSWORD=$PGPASSWORD\"; } > \"%2\"\nexit %3\n")
                        .arg(version, dir.path() + "/args.txt")
                        .arg(exitCode)
                        .toUtf8());
            // Without the execute permission the script could not be started directly.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
    // Gives an empty list if no script has run. Empty lines are skipped, so an empty argument
    // would move the later ones up by one index.
    QStringList recorded() const
    {
        QFile f(dir.path() + "/args.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    test::TestDatabase database;
    QTemporaryDir dir;
    QString program;
    QString target;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormBackup> backup;
};

} // namespace

TEST(BackupFiles, FileNameFolderAndScriptRules)
{
    EXPECT_EQ(backupFileName("D:/Mentes/", QDateTime(QDate(2011, 3, 7), QTime(9, 5, 0))),
              "D:/Mentes/ZenkaNet_2011_03_07_09_05_00.backup");
    EXPECT_EQ(backupFileName("/m/", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
              "/m/ZenkaNet_2024_12_31_23_59_58.backup");

    // The oldest folder that is not older than the server is chosen, or the newest if all are
    // older. 80315 is 8.3.15 and stays with 8.3; 80400 is past 8.3 and goes to 9.1; 90200 is past
    // 9.1 and goes to 9.2. The third part does not count: 90124 is still 9.1.
    const struct {
        int version;
        const char *folder;
    } versions[] = {
        {70400, "8.3"},   // older than every folder: the oldest
        {80300, "8.3"}, {80315, "8.3"},
        {80400, "9.1"}, {90000, "9.1"},   // an older pg_dump refuses a newer server
        {90100, "9.1"}, {90124, "9.1"},
        {90200, "9.2"}, {90224, "9.2"},
        {90600, "9.2"}, {150018, "9.2"},  // newer than every folder: the newest
    };
    for (const auto &v : versions)
        EXPECT_EQ(backupScriptFolder(v.version), v.folder) << v.version;

    // A closing slash is added only where it is missing, so the root stays "/" and the file name
    // can simply be appended.
    EXPECT_EQ(asBackupFolder("D:/"), "D:/");
    EXPECT_EQ(asBackupFolder("D:/Mentes"), "D:/Mentes/");
    EXPECT_EQ(asBackupFolder("/"), "/");
}

TEST_F(BackupWindow, ServerVersionNumberNotItsTextChoosesTheScripts)
{
    // A 15 server whose version text names a compiler "8.3" still uses the
    // newest folder: the choice is made from the version number.
    installScripts(0);
    backup->InitBackupForm();
    // 100000 is version 10, above every script folder, which is why "9.2" is expected below.
    EXPECT_GE(backup->ServerVersion, 100000);
    EXPECT_TRUE(database.scalar("select version()").contains("PostgreSQL"));
    backup->SpeedButtonCopyClick();
    ASSERT_FALSE(recorded().isEmpty());
    EXPECT_EQ(recorded().first(), "9.2");
    EXPECT_EQ(dialogs.messages(), QStringList{kSuccess});
}

TEST_F(BackupWindow, ScriptGetsItsArgumentsAndThePasswordOnlyInItsEnvironment)
{
    installScripts(0);
    backup->InitBackupForm();
    EXPECT_EQ(backup->BackupDir, target);
    backup->formatTar->setChecked(true);
    backup->SpeedButtonCopyClick();
    const auto &p = database.params();
    const QString file = target + "ZenkaNet_2011_03_07_09_05_00.backup";
    // Comparing the whole list also shows that the password is not among the arguments: it appears
    // only in the line printed from the environment. "t" comes from the tar button checked above.
    EXPECT_EQ(recorded(), (QStringList{"9.2", p.host, p.port, p.user, p.database, "t", QDir::toNativeSeparators(file),
                                       "PGPASSWORD=titkos jelszó"}));
    EXPECT_EQ(backup->placeLabel->text(), QDir::toNativeSeparators(file));
    // The choice of format holds for the next run, also at program end.
    backup->BackupAtClose();
    // The second run has overwritten the file, so index 5 is the format used at program end.
    EXPECT_EQ(recorded().value(5), "t");
}

TEST_F(BackupWindow, ResultsOfTheScript)
{
    installScripts(3);
    backup->InitBackupForm();
    backup->SpeedButtonCopyClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Hibakód: 3"});

    // No script in the folder: the runner's reason, then the window's message.
    QDir(program + "backup_system").removeRecursively();
    dialogs.shown.clear();
    backup->SpeedButtonCopyClick();
    // Only the last message is compared, as the runner's own comes before it. If there were no
    // message, value(-1) would give an empty string and the check would fail without a crash.
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), kNotStarted);
}

TEST_F(BackupWindow, CountdownAfterARunClosesTheWindow)
{
    installScripts(0);
    backup->show();
    EXPECT_EQ(backup->SpeedButtonClose->text(), "Kilépés <Esc>");
    backup->SpeedButtonCopyClick();
    EXPECT_EQ(backup->SpeedButtonClose->text(), "Kilépés <Esc> (10)");
    EXPECT_TRUE(backup->SpeedButtonCopy->isHidden());
    EXPECT_TRUE(backup->Timer1.isActive());
    EXPECT_EQ(backup->Timer1.interval(), 1000);
    // The ticks are called directly, so the test need not wait ten seconds. Nine of them count
    // from 10 down to 1 with the window still open; the tenth closes it and stops the timer.
    for (int n = 9; n >= 1; --n) {
        backup->Timer1Timer();
        EXPECT_EQ(backup->SpeedButtonClose->text(), QStringLiteral("Kilépés <Esc> (%1)").arg(n));
    }
    EXPECT_TRUE(backup->isVisible());
    backup->Timer1Timer();
    EXPECT_FALSE(backup->isVisible());
    EXPECT_FALSE(backup->Timer1.isActive());

    // Shown again: the start button is back, the folder is the default again.
    backup->BackupDir = "/masik/";
    backup->show();
    EXPECT_FALSE(backup->SpeedButtonCopy->isHidden());
    EXPECT_EQ(backup->SpeedButtonClose->text(), "Kilépés <Esc>");
    EXPECT_EQ(backup->BackupDir, target);
}

TEST_F(BackupWindow, PickedFolderWithABlankIsRefused)
{
    // The first pick is accepted only if the temporary folder's own path has no blank either.
    const QString plain = dir.path() + "/jo";
    const QString blank = dir.path() + "/rossz hely";
    QDir().mkpath(plain);
    QDir().mkpath(blank);
    backup->InitBackupForm();
    // One handler is queued for each of the first two picks. The folder is captured by value
    // because the handlers run after the loop, when its list is gone.
    for (const QString &folder : {plain, blank})
        dialogs.modalHandlers.push_back([folder](QDialog &d) {
            auto &picker = dynamic_cast<TFormDirectoryDialog &>(d);
            picker.setDirectory(folder);
            picker.SpeedButtonOkClick();
            return picker.result();
        });
    backup->SpeedButton2Click();
    EXPECT_EQ(backup->BackupDir, plain + "/");
    EXPECT_EQ(backup->placeLabel->text(), QDir::toNativeSeparators(plain + "/"));
    // The refused pick leaves the folder of the first one in place.
    backup->SpeedButton2Click();
    EXPECT_EQ(backup->BackupDir, plain + "/");
    EXPECT_EQ(dialogs.messages(), QStringList{"A könyvtár útvonalában szóköz található! Válasszon másik könyvtárat, "
                                      "mivel a mentés nem hajtható végre!"});
    // Closing the picker changes nothing.
    backup->SpeedButton2Click();
    EXPECT_EQ(backup->BackupDir, plain + "/");
}

TEST_F(BackupWindow, BackupAtCloseMakesTheMissingDefaultFolder)
{
    installScripts(0);
    const QString missing = dir.path() + "/uj/mentesek/";
    writeDefaults(QStringLiteral("BackupDir=%1\n").arg(missing));
    // Differs from the default on purpose of the check: the backup at program end must go to the
    // folder in the defaults file, not to this one.
    backup->BackupDir = "/valahol/mashol/";
    backup->BackupAtClose();
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_EQ(recorded().value(6), QDir::toNativeSeparators(missing + "ZenkaNet_2011_03_07_09_05_00.backup"));
    EXPECT_EQ(dialogs.messages(), QStringList{kSuccess});
    // No countdown may start here; it belongs to a run started from the window's button.
    EXPECT_FALSE(backup->Timer1.isActive());
}
