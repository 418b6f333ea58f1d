// The main window's version check against a small HTTP server on the loopback
// interface that serves the version file of the download server.
#include "core/AppSettings.h"
#include "core/Version.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/mainwindow/VersionFile.h"
#include "core/startup/Startup.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/OwnWindowTable.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

using namespace zenka;

namespace {

// Runs the main window's version check against a loopback server and looks at what the user would
// see. The fixture sends the program folder to a temporary directory and the download address to
// that server. A test then serves a version text, calls CheckNewVersion or askForNewVersion, and
// reads the icon, the message panel, the recorded dialogs and the recorded requests. The failure
// window is recognised by its identity among the modals that watchModals gathers. The last test
// needs none of this and calls the parsing and address functions directly.
class MainWindowVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members, the main window among them, are already built when this runs; the settings
        // and the address have to be in place before the check, not before the constructor.
        AppSettings() = {};
        AppSettings().ProgramDir = dir.path() + "/";
        main.TimerServerDown.stop();
        main.downloadServer = http.address();
        dialogs.modalHandlers.clear();
    }
    void TearDown() override { AppSettings() = {}; }

    void serve(const QByteArray &text) { http.files["/zenkanet/info_zenkanet.txt"] = {text}; }
    // Compares addresses, so a different modal dialog is not counted. The count adds up over the
    // whole test and is not reset between checks.
    int stopShown() const
    {
        int n = 0;
        for (const QDialog *d : modals)
            n += d == &stop;
        return n;
    }
    void watchModals()
    {
        // Three handlers cover the three checks of the failure test. In a test that expects no
        // modal they record one that appears against expectation.
        for (int i = 0; i < 3; ++i)
            dialogs.modalHandlers.push_back([this](QDialog &d) {
                modals << &d;
                return int(QDialog::Accepted);
            });
    }

    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    test::LoopbackHttp http;
    // The failure window comes from a window table, as in the program.
    test::OwnWindowTable windows{{test::windowEntry<TFormUpdate_Stop>()}};
    // Bound to the window held by the table, so the table has to be declared above it.
    TFormUpdate_Stop &stop = windows.window<TFormUpdate_Stop>();
    TFormFomenu main;
    QList<const QDialog *> modals;
    // Brought to the form used for comparing, so a test can serve it back as an equal version.
    const QString running = versionForComparison(GetVersionText());
};

} // namespace

TEST_F(MainWindowVersion, EqualVersionAfterTrimmingHidesTheIcon)
{
    // Shown beforehand, so that finding it hidden proves the check itself hid it.
    main.ImageVerzio->show();
    serve("[Information]\nVersion=  " + running.toUtf8() + "  \nInfo=semmi#\n");
    EXPECT_FALSE(main.CheckNewVersion());
    EXPECT_TRUE(main.ImageVerzio->isHidden());
    EXPECT_TRUE(main.PanelMsg->text().isEmpty());
    EXPECT_EQ(http.requested, QList<QByteArray>{"/zenkanet/info_zenkanet.txt"});
    EXPECT_TRUE(QFile::exists(dir.path() + "/Download/info_zenkanet.txt"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowVersion, OtherVersionShowsItWithTheInfoLines)
{
    // Also an older version counts: anything but the running one.
    serve("[Information]\nVersion=0.1\nInfo=Első sor#Második sor#harmadik darab\n");
    EXPECT_TRUE(main.CheckNewVersion());
    EXPECT_EQ(main.PanelMsg->text(), "Új verzió: 0.1");
    EXPECT_FALSE(main.ImageVerzio->isHidden());
    // A line counts only when a "#" closes it: the third piece, "harmadik darab", has none and is
    // left out.
    EXPECT_EQ(main.MemoInfo->toPlainText(), "Első sor\nMásodik sor");

    main.ImageVerzioClick();
    EXPECT_FALSE(main.versionPanel->isHidden());
    main.SpeedButtonSelectCloseClick();
    EXPECT_TRUE(main.versionPanel->isHidden());
}

TEST_F(MainWindowVersion, FailuresShowTheirWindowOrMessage)
{
    watchModals();
    // Missing on the server: the update-failure window.
    EXPECT_FALSE(main.CheckNewVersion());
    EXPECT_EQ(stopShown(), 1);
    // No server configured: the same.
    main.downloadServer.clear();
    EXPECT_FALSE(main.CheckNewVersion());
    EXPECT_EQ(stopShown(), 2);
    // A file that names no version.
    main.downloadServer = http.address();
    serve("<html>hiba</html>");
    EXPECT_FALSE(main.CheckNewVersion());
    // Still 2: a file that arrived but names no version is reported by a message, not by the
    // failure window.
    EXPECT_EQ(stopShown(), 2);
    QStringList messages;
    for (const auto &shown : dialogs.shown)
        if (shown.kind == "message")
            messages << shown.text;
    EXPECT_EQ(messages, QStringList{"Hiányzó info_zenkanet.txt fájl, a letöltés megszakad!"});
    EXPECT_TRUE(main.ImageVerzio->isHidden());
}

TEST_F(MainWindowVersion, StartUpCheckIsSkippedWithoutADownloadServer)
{
    watchModals();
    serve("[Information]\nVersion=0.1\nInfo=x#\n");
    // An address of nothing but spaces counts as not set, just like an empty one.
    for (const char *server : {"", "   "}) {
        main.downloadServer = server;
        EXPECT_EQ(askForNewVersion(&main), VersionCheck::NotSet) << server;
    }
    EXPECT_TRUE(modals.isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(http.requested.isEmpty());
    EXPECT_EQ(versionStatusText(VersionCheck::NotSet), QString::fromUtf8("nincs beállítva"));

    // With a server the start-up asks it.
    main.downloadServer = http.address();
    EXPECT_EQ(askForNewVersion(&main), VersionCheck::Newer);
    // Nothing was requested before this point, so the one request belongs to this start-up check.
    EXPECT_EQ(http.requested.size(), 1);
}

TEST(VersionFile, InfoLinesAndAddresses)
{
    EXPECT_EQ(versionInfoLines("a#b#c"), (QStringList{"a", "b"}));
    // Text without a "#" gives one empty line, while empty text, below, gives no line at all.
    EXPECT_EQ(versionInfoLines("csak szöveg"), QStringList{QString()});
    EXPECT_EQ(versionInfoLines(""), QStringList{});
    // After each piece the rest keeps 999 characters: a "#" beyond them is lost.
    EXPECT_EQ(versionInfoLines("#" + QString(998, 'x') + "#"), (QStringList{"", QString(998, 'x')}));
    // In the case above, 998 letters and the "#" make 999 characters, so the second "#" is kept
    // and closes a line. Here 1200 letters and the "#" make 1201; the cut leaves 999 letters
    // without a "#", and only the empty first piece remains.
    EXPECT_EQ(versionInfoLines("#" + QString(1200, 'x') + "#"), QStringList{""});
    // The scheme and the folder are added, and the slash at the end of the host is not doubled.
    EXPECT_EQ(downloadUrl("frissites.example.hu/", "update.exe").toString(),
              "http://frissites.example.hu/zenkanet/update.exe");
    EXPECT_TRUE(downloadUrl("  ", "update.exe").isEmpty());
}
