// The update command from the version check to the start of the installer,
// against a small HTTP server on the loopback interface.
#include "core/AppSettings.h"
#include "core/Version.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/update/TFormUpdate_Cancel.h"
#include "core/update/TFormUpdate_Download.h"
#include "core/update/TFormUpdate_Ok.h"
#include "core/update/UpdateFiles.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/OwnWindowTable.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Runs the main window's update command from start to finish against files served on loopback,
// with scripted dialogs standing in for the user. A test sets what the server offers, queues
// window handlers with record(), runs ActionUpdate, and then compares the windows shown, the
// messages, the file on disk and the count of program ends. The fake installer is a shell script
// that leaves a marker file, which is how a test knows that it really started.
const QString kNotGenuine = QStringLiteral("A letöltött frissítés nem hiteles, a telepítés nem indul el!");

class UpdateCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings() = {};
        AppSettings().ProgramDir = dir.path() + "/";
        // Stopped so that no tick of this timer falls into a test.
        main.TimerServerDown.stop();
        main.downloadServer = http.address();
        // The hook counts the ends of the program, so a test can tell one end from none.
        main.endProgramHook = [this] { ++ended; };
        // The command waits for a login, as the login enables it.
        main.setCommandEnabled("ActionUpdate", true);
        // A test installer: it leaves a mark that it ran.
        installer = "#!/bin/sh\necho fut > \"" + dir.path().toUtf8() + "/installer-ran\"\n";
    }
    void TearDown() override { AppSettings() = {}; }

    // Version 0.1 makes the command go on to the download, while the program's own version makes
    // it stop at the cancel window. The hash line is the caller's, so it can be right, wrong or
    // empty.
    void serve(const QByteArray &sha256Line)
    {
        http.files["/zenkanet/info_zenkanet.txt"] = {"[Information]\nVersion=0.1\nInfo=Új#\n" + sha256Line};
        http.files["/zenkanet/update.exe"] = {installer, false};
    }
    QByteArray sha256(const QByteArray &data) const
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    }
    // The windows the command shows, in order, by object name; the Ok
    // window's handler, when given, acts on it.
    void record(std::function<void(TFormUpdate_Ok &)> onOk = {})
    {
        // One handler serves one modal window, and no command here shows more than two, so three
        // are enough. onOk is captured by value because the handlers run after record() has
        // returned.
        for (int i = 0; i < 3; ++i)
            dialogs.modalHandlers.push_back([this, onOk](QDialog &d) {
                shown << d.objectName();
                if (&d == &ok && onOk)
                    onOk(ok);
                if (&d == &download) {
                    // As when shown: the bar at 0, then the timer's tick.
                    download.FormShow();
                    EXPECT_TRUE(download.Timer1.isActive());
                    download.Timer1Timer();
                }
                // The modal call gets the result that the window's own code set, so the command
                // goes on as it would after a real closing.
                return d.result();
            });
    }
    // The installer runs as a process of its own, so its marker may appear later than the command
    // returns. The wait ends as soon as the file exists; a test that expects no start waits out
    // the whole of waitMs.
    bool installerRan(int waitMs) const
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(dir.path() + "/installer-ran") && t.elapsed() < waitMs)
            QThread::msleep(20);
        return QFile::exists(dir.path() + "/installer-ran");
    }

    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    test::LoopbackHttp http;
    // The command's windows come from a window table, as in the program.
    test::OwnWindowTable windows{{test::windowEntry<TFormUpdate_Download>(), test::windowEntry<TFormUpdate_Ok>(),
                                  test::windowEntry<TFormUpdate_Stop>(), test::windowEntry<TFormUpdate_Cancel>()}};
    TFormUpdate_Download &download = windows.window<TFormUpdate_Download>();
    TFormUpdate_Ok &ok = windows.window<TFormUpdate_Ok>();
    TFormUpdate_Stop &stop = windows.window<TFormUpdate_Stop>();
    TFormUpdate_Cancel &cancel = windows.window<TFormUpdate_Cancel>();
    TFormFomenu main;
    QByteArray installer;
    QStringList shown;
    int ended = 0;
};

} // namespace

TEST_F(UpdateCommand, VerifiedInstallerStartsAndTheProgramEnds)
{
    // The hash is served in upper case although sha256() gives lower case, so the comparison must
    // not depend on letter case.
    serve("Sha256=" + sha256(installer).toUpper() + "\n");
    // An installer of an earlier download is replaced.
    QDir().mkpath(dir.path() + "/Download");
    QFile old(installerPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("regi");
    old.close();
    record([](TFormUpdate_Ok &w) { w.SpeedButtonInstallClick(); });
    main.runCommand("ActionUpdate");
    EXPECT_EQ(shown, (QStringList{"FormUpdate_Download", "FormUpdate_Ok"}));
    // Request 0 is the version file, so the installer is request 1.
    EXPECT_EQ(http.requested.value(1), "/zenkanet/update.exe");
    EXPECT_TRUE(installerRan(5000));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_F(UpdateCommand, WrongOrMissingHashStartsNothingAndRemovesTheFile)
{
    // The first round serves the hash of other content, the second no hash line at all; both must
    // end in the same refusal.
    for (const QByteArray &line : {QByteArray("Sha256=") + sha256("mas tartalom") + "\n", QByteArray()}) {
        SCOPED_TRACE(line.toStdString());
        // Both rounds share one fixture, so what the first one recorded is cleared before the
        // second.
        dialogs.shown.clear();
        shown.clear();
        serve(line);
        record([](TFormUpdate_Ok &w) { w.SpeedButtonInstallClick(); });
        main.runCommand("ActionUpdate");
        EXPECT_EQ(shown, (QStringList{"FormUpdate_Download", "FormUpdate_Ok"}));
        EXPECT_EQ(dialogs.messages(), QStringList{kNotGenuine});
        EXPECT_FALSE(QFile::exists(installerPath()));
        EXPECT_EQ(ok.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(installerRan(300));
    EXPECT_EQ(ended, 0);
}

TEST_F(UpdateCommand, InstallerThatCannotStartKeepsTheWindowOpen)
{
    // The length 24 is the byte 7f, the 22 characters after it and the literal's closing zero. The
    // literal is in two pieces because E would otherwise be read as a further digit of the hex
    // escape.
    installer = QByteArray("\x7f" "ELF nem valodi program", 24);
    // The hash is right, so the check passes and the start itself is what fails.
    serve("Sha256=" + sha256(installer) + "\n");
    record([](TFormUpdate_Ok &w) {
        w.setResult(0);
        w.SpeedButtonInstallClick();
    });
    main.runCommand("ActionUpdate");
    EXPECT_EQ(dialogs.messages(), QStringList{"Az alkalmazást nem lehet futtatni!"});
    EXPECT_EQ(ok.result(), 0);   // neither accepted nor rejected: still open
    EXPECT_TRUE(QFile::exists(installerPath()));
    EXPECT_EQ(ended, 0);
}

TEST_F(UpdateCommand, FailedDownloadShowsTheStopWindowAndNoNewerVersionTheCancelWindow)
{
    // Only the version file is served, so the check succeeds and the installer's download fails.
    http.files["/zenkanet/info_zenkanet.txt"] = {"[Information]\nVersion=0.1\nInfo=x#\n"};
    record();
    main.runCommand("ActionUpdate");
    EXPECT_EQ(shown, (QStringList{"FormUpdate_Download", "FormUpdate_Stop"}));
    EXPECT_EQ(download.downloadBar->value(), 0);

    shown.clear();
    http.files["/zenkanet/info_zenkanet.txt"] = {"[Information]\nVersion=" +
                                                 versionForComparison(GetVersionText()).toUtf8() + "\n"};
    // record() is not called again: two of its three handlers went to the first command, and the
    // third serves the cancel window.
    main.runCommand("ActionUpdate");
    EXPECT_EQ(shown, QStringList{"FormUpdate_Cancel"});
}

// A check that failed is told once, by its window or its message, and is
// never followed by "nothing newer".
TEST_F(UpdateCommand, FailedVersionCheckIsToldOnceAndNeverAsNothingNewer)
{
    record();
    main.runCommand("ActionUpdate");   // nothing served: the download fails
    EXPECT_EQ(shown, QStringList{"FormUpdate_Stop"});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();

    shown.clear();
    record();
    // The file arrives but has no [Information] section, so the failure is told by a message and
    // no window opens.
    http.files["/zenkanet/info_zenkanet.txt"] = {"<html>hiba</html>"};
    main.runCommand("ActionUpdate");
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{"Hiányzó info_zenkanet.txt fájl, a letöltés megszakad!"});
}
