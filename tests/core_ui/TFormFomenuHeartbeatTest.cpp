// The database heartbeat with its real timer, against a server of its own
// that the test stops and starts again: the server-down window while the
// server is away, the recovery, and a register that saves a row after
// "Munka folytatása"; a reconnect that keeps a pending edit of a shared list;
// a beat while a transaction is open, or inside another beat, touches nothing.
#include "core/login/TFormConnect.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormServerDown.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/support/OwnWindowTable.h"
#include "tests/support/TypeText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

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
        // Each test process starts from a slot of ports of its own, so that
        // another test's cluster, started while this one is stopped, never
        // takes the port this one comes back on.
        port = run("start", QString::number(26000 + (QCoreApplication::applicationPid() % 500) * 8));
    }
    ~OwnCluster() { run("stop", {}); }
    void stop() { run("stop", {}); }
    // Starts again on the same port.
    void start() { EXPECT_EQ(run("start", port), port); }
    db::ConnectionParams params() const { return {"127.0.0.1", port, "postgres", "postgres", {}}; }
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

constexpr int kBeatMs = 150;
constexpr int kWaitMs = 30000;

class MainWindowHeartbeat : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cluster = new OwnCluster; }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(cluster->port.isEmpty());
        AppSettings() = {};
        programState() = {};
        const QString programDir = dir.path() + "/";
        overrideProgramDirectory(programDir);
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL"), programDir + "SQL");
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate"), programDir + "SQLUpdate");
        QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/defaults.ini"), programDir + "defaults.ini");
        test::writeFile(programDir + "zenkanet.ini",
                        QStringLiteral("[Network]\nHost=127.0.0.1\nPort=%1\nDataBase=postgres\nUser=postgres\n"
                                       "Password=\n")
                            .arg(cluster->port)
                            .toUtf8());
        system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
        dm = std::make_unique<TDM>();
        dm->DataModuleCreate();
        ASSERT_TRUE(dm->ZConnection.isOpen()) << dialogs.texts().join(" | ").toStdString();
        main = std::make_unique<TFormFomenu>();
        main->TimerServerDown.setInterval(kBeatMs);
        main->endProgramHook = [] {};
    }
    void TearDown() override
    {
        register_.reset();
        main.reset();
        dm.reset();
        system::ProgramLog::setPath({});
        overrideProgramDirectory({});
        programState() = {};
        AppSettings() = {};
    }

    // The first show with the login of the default administrator.
    void logIn()
    {
        dialogs.modalHandlers.push_back([](QDialog &d) {
            auto &login = dynamic_cast<TFormConnect &>(d);
            login.FormShow();
            login.EditUser->setText("admin");
            login.EditPassword->setText("pexor");
            login.setResult(QDialog::Rejected);
            login.SpeedButtonPostClick();
            return login.result();
        });
        main->FormShow();
        ASSERT_EQ(AppSettings().CurrentUser, "admin") << dialogs.texts().join(" | ").toStdString();
    }

    TFormFixdata_Vegyianyagok &openRegister()
    {
        register_ = std::make_unique<TFormFixdata_Vegyianyagok>();
        register_->show();
        QApplication::setActiveWindow(register_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(register_.get()));
        return *register_;
    }

    // Inserts a chemical in the register as the user does and saves it.
    void saveChemical(TFormFixdata_Vegyianyagok &w, const QString &name)
    {
        QTest::keyClick(w.DBGrid, Qt::Key_Insert);
        ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert) << dialogs.texts().join(" | ").toStdString();
        test::typeText(w.editor("nev"), name);
        QTest::keyClick(w.editor("nev"), Qt::Key_F2);
        EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    }

    // Rows of the chemicals table with this name, read on a connection of the test's own.
    int storedChemicals(const QString &name)
    {
        db::Connection c;
        c.open(cluster->params());
        db::ResultPtr r = c.exec("select count(*) from fixdata_vegyianyag where nev = $1", {name});
        return std::atoi(PQgetvalue(r.get(), 0, 0));
    }

    static OwnCluster *cluster;
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    system::FakePrinters printers{{QStringLiteral("PDF")}, QStringLiteral("PDF")};
    std::unique_ptr<TDM> dm;
    // The server-down window comes from a window table, as in the program.
    test::OwnWindowTable windows{{test::windowEntry<TFormServerDown>()}};
    TFormServerDown &serverDown = windows.window<TFormServerDown>();
    std::unique_ptr<TFormFomenu> main;
    std::unique_ptr<TFormFixdata_Vegyianyagok> register_;
};

OwnCluster *MainWindowHeartbeat::cluster = nullptr;

} // namespace

TEST_F(MainWindowHeartbeat, ServerStoppedAndStartedWithTheWindowOpenThenWorkGoesOn)
{
    EXPECT_FALSE(main->TimerServerDown.isActive()) << "no beat before the login";
    logIn();
    EXPECT_TRUE(main->TimerServerDown.isActive());
    TFormFixdata_Vegyianyagok &w = openRegister();
    saveChemical(w, "Toluol");
    EXPECT_EQ(storedChemicals("Toluol"), 1);

    bool handled = false;
    bool connectedWhenEnabled = false;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        EXPECT_EQ(&d, &serverDown);
        EXPECT_TRUE(main->serverDownShowing());
        d.show();
        EXPECT_FALSE(serverDown.SpeedButtonTovabb->isEnabled()) << "opens with the continue button disabled";
        // Beats go on failing while the window is open: the button stays off
        // (an absence, so a few beats' time is waited out).
        QTest::qWait(4 * kBeatMs);
        EXPECT_FALSE(serverDown.SpeedButtonTovabb->isEnabled());
        EXPECT_FALSE(dm->ZConnection.isOpen());
        cluster->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return serverDown.SpeedButtonTovabb->isEnabled(); }, kWaitMs))
            << "a beat after the server came back enables the continue button";
        connectedWhenEnabled = dm->ZConnection.isOpen();
        QTest::mouseClick(serverDown.SpeedButtonTovabb, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        handled = true;
        return d.result();
    });
    cluster->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled && !main->serverDownShowing(); }, 2 * kWaitMs));
    EXPECT_TRUE(connectedWhenEnabled);
    EXPECT_EQ(serverDown.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.modalCount, 2) << "the login and one server-down window, however many beats failed";

    // Work goes on at once on the connection the heartbeat opened again.
    EXPECT_TRUE(dm->ZConnection.isOpen());
    dialogs.shown.clear();
    saveChemical(w, "Xilol");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(storedChemicals("Xilol"), 1);
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Xilol");

    // The lost connection is in the program's log.
    QFile log(system::ProgramLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Szívverés")) << "the failed beat is logged";
}

TEST_F(MainWindowHeartbeat, AReconnectKeepsAPendingEditOfASharedList)
{
    logIn();
    main->TimerServerDown.stop();
    // The options window's owner switch clicked, not saved yet.
    db::Query &owner = dm->ZQueryTulajdonos;
    ASSERT_TRUE(owner.active() && !owner.isEmpty());
    const bool before = owner.fieldByName("forgalminaplo").asBoolean();
    owner.edit();
    owner.fieldByName("forgalminaplo").setAsBoolean(!before);
    dm->ZConnection.close();   // lost; the next beat connects again
    main->TimerServerDownTimer();
    ASSERT_TRUE(dm->ZConnection.isOpen());
    EXPECT_TRUE(dm->ZQueryUser.active()) << "the other shared lists are read again";
    ASSERT_TRUE(owner.isEditing()) << "the typed value is not dropped";
    EXPECT_EQ(owner.fieldByName("forgalminaplo").asBoolean(), !before);
    db::runInTransaction(&dm->ZConnection, [&] { owner.post(); });
    db::Connection c;
    c.open(cluster->params());
    EXPECT_EQ(QString::fromUtf8(PQgetvalue(c.exec("select forgalminaplo::text from tulajdonos").get(), 0, 0)),
              !before ? "true" : "false");
}

TEST_F(MainWindowHeartbeat, NoBeatWhileATransactionIsOpenOrInsideAnotherBeat)
{
    logIn();
    ASSERT_TRUE(main->TimerServerDown.isActive()) << "the beats come from the window's own timer";
    int statements = 0;
    bool nest = false;
    int beats = 0;
    int beatStatements = -1;   // the statements of the last whole beat
    dm->ZConnection.busyHook = [&](bool on) {
        if (!on)
            return;
        ++statements;
        // Events processed while a statement runs could start a beat of their
        // own (Qt never fires the running timer again inside its own slot, so
        // the other beat is asked for directly).
        if (nest) {
            nest = false;
            main->TimerServerDownTimer();
        }
    };
    // Connected after the window's own slot: runs as each beat has ended.
    QObject::connect(&main->TimerServerDown, &QTimer::timeout, main.get(), [&] {
        beatStatements = statements;
        statements = 0;
        ++beats;
    });
    auto nextBeat = [&] {
        const int before = beats;
        EXPECT_TRUE(QTest::qWaitFor([&] { return beats > before; }, kWaitMs));
        return beatStatements;
    };
    nextBeat();   // from here on each beat is counted from its start
    const int oneBeat = nextBeat();
    EXPECT_GT(oneBeat, 0);

    nest = true;
    EXPECT_EQ(nextBeat(), oneBeat) << "a beat does not start inside another";
    EXPECT_FALSE(nest) << "the timer's beat ran a statement";

    {
        db::Transaction open(dm->ZConnection);
        nextBeat();
        EXPECT_EQ(nextBeat(), 0) << "no statement inside the open transaction";
        EXPECT_TRUE(dm->ZConnection.inTransaction());
    }
    dm->ZConnection.busyHook = nullptr;
    EXPECT_EQ(dialogs.modalCount, 1) << "only the login";
}

TEST(ServerDownWindow, OnlyItsButtonsCloseIt)
{
    TFormServerDown w;
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.SpeedButtonTovabb->isEnabled());
    // Keys the user may be typing when the window comes, and the window manager's close.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key(key));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close());
    QTest::mouseClick(w.SpeedButtonTovabb, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());

    w.SpeedButtonTovabb->setEnabled(true);
    QTest::mouseClick(w.SpeedButtonTovabb, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A user without a working partner is told so after a reconnecting beat, from
// the message loop: no box is open inside the beat, which would hold the
// later beats and the server-down window's continue button.
TEST_F(MainWindowHeartbeat, AReconnectTellsAMissingWorkingPartnerAfterTheBeat)
{
    logIn();
    main->TimerServerDown.stop();
    ASSERT_EQ(AppSettings().CurrentUser, "admin");
    dialogs.shown.clear();
    dm->ZConnection.close();   // lost; the next beat connects again
    main->TimerServerDownTimer();
    ASSERT_TRUE(dm->ZConnection.isOpen());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, kWaitMs));
    EXPECT_EQ(dialogs.messages(), QStringList{kNoWorkingPartnerText});
}
