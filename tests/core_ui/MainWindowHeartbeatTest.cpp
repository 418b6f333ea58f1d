// The database heartbeat against a server of its own that the test stops and
// starts again: the server-down window's states and the reconnection.
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormServerDown.h"
#include "tests/core/DataModuleFixture.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace zenka;

namespace {

// A private cluster made with tools/db in a temporary folder.
class OwnCluster {
public:
    OwnCluster()
    {
        // The server may run as another user (postgres, when the tests run as root).
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ExeGroup | QFileDevice::ExeOther);
        port = run("start", {});
    }
    ~OwnCluster() { run("stop", {}); }
    void stop() { run("stop", {}); }
    // Starts again on the same port.
    void start() { EXPECT_EQ(run("start", port), port); }
    QString port;

private:
    QString run(const QString &command, const QString &wantedPort)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!wantedPort.isEmpty())
            env.insert("PORT", wantedPort);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZENKA_SOURCE_DIR "/tools/db"), {command, dir.path() + "/cluster"});
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitCode() != 0)
            ADD_FAILURE() << "tools/db " << command.toStdString() << ": " << p.readAllStandardError().toStdString();
        const auto m = QRegularExpression("PGPORT=(\\d+)").match(out);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(MainWindowHeartbeat, ServerDownWindowAndReconnection)
{
    OwnCluster cluster;
    ASSERT_FALSE(cluster.port.isEmpty());
    QTemporaryDir dir;
    AppSettings() = {};
    const QString programDir = dir.path() + "/";
    overrideProgramDirectory(programDir);
    test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL"), programDir + "SQL");
    test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate"), programDir + "SQLUpdate");
    test::writeFile(programDir + "zenkanet.ini",
                    QStringLiteral("[Network]\nHost=127.0.0.1\nPort=%1\nDataBase=postgres\nUser=postgres\nPassword=\n")
                        .arg(cluster.port)
                        .toUtf8());
    ui::ScriptedDialogs dialogs;
    system::FakePrinters printers{{QStringLiteral("PDF")}, QStringLiteral("PDF")};
    {
        TDM dm;
        dm.DataModuleCreate();
        ASSERT_TRUE(dm.ZConnection.isOpen()) << dialogs.texts().join(" | ").toStdString();
        TFormServerDown window;
        TFormFomenu main;
        main.TimerServerDown.stop();
        main.windowLookup = [&](const QString &name) -> QWidget * { return name == "TFormServerDown" ? &window : nullptr; };

        // A good beat shows nothing.
        main.TimerServerDownTimer();
        EXPECT_EQ(dialogs.modalCount, 0);
        EXPECT_TRUE(dm.ZConnection.isOpen());

        cluster.stop();
        bool sawWindow = false;
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            sawWindow = true;
            EXPECT_EQ(&d, &window);
            EXPECT_TRUE(main.serverDownShowing());
            EXPECT_FALSE(window.SpeedButtonTovabb->isEnabled()) << "opens with the continue button disabled";
            // A failing beat while the window is open closes the connection at once.
            main.TimerServerDownTimer();
            EXPECT_FALSE(dm.ZConnection.isOpen());
            EXPECT_FALSE(window.SpeedButtonTovabb->isEnabled());
            // The server is back: the next beat reconnects and enables the button.
            cluster.start();
            main.TimerServerDownTimer();
            EXPECT_TRUE(dm.ZConnection.isOpen());
            EXPECT_TRUE(window.SpeedButtonTovabb->isEnabled());
            window.SpeedButtonTovabb->click();
            return d.result();
        });
        main.TimerServerDownTimer();   // fails: the window opens
        EXPECT_TRUE(sawWindow);
        EXPECT_EQ(dialogs.modalCount, 1) << "one window, however many beats fail";
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(main.serverDownShowing());
        // The connection is closed when the window has been closed; the next beat reconnects.
        EXPECT_FALSE(dm.ZConnection.isOpen());
        main.TimerServerDownTimer();
        EXPECT_TRUE(dm.ZConnection.isOpen());
        EXPECT_EQ(dialogs.modalCount, 1);
    }
    overrideProgramDirectory({});
    AppSettings() = {};
}
