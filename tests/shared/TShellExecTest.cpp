/*
 * Runs TShellExec against small real shell scripts and checks what its caller gets back: the
 * return value, the stored exit code, the thrown refusals and the failure texts. The fixture
 * writes the scripts into a temporary folder and swaps the static failure hook for one that
 * collects the texts. Execute blocks until the process ends or the wait is ended, yet events run
 * meanwhile, so a test that acts during a run sets its timers before the call. Files the scripts
 * leave behind show what arguments, folder and environment they had, and whether they ran on after
 * the wait was over.
 */
#include "shared/TShellExec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zenka;

namespace {

// The tests compare the thrown texts with these two letter by letter, so a new wording has to be
// changed in both places.
const QString kBusy = QStringLiteral("Nem indíthat újabb műveletet. Végrehajtás folyamatban.");
const QString kNoFile = QStringLiteral("A fájlnév nincs megadva");
// Lies outside the 0 to 255 of a normal exit status, so a code that still holds it after Execute
// was not written to.
constexpr quint32 kUntouched = 4711;

class ShellExecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedReport = TShellExec::reportFailure;
        // The hook is static and this lambda holds the fixture's address, so TearDown has to put
        // the old one back before the fixture is gone.
        TShellExec::reportFailure = [this](const QString &text) { reported << text; };
    }
    void TearDown() override { TShellExec::reportFailure = savedReport; }

    // Writes a shell script into the temporary folder, executable unless asked.
    QString script(const QString &name, const QByteArray &body, bool executable = true,
                   const QByteArray &firstLine = "#!/bin/sh\n")
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(firstLine + body + "\n");
        // Closed before anything runs it: the text must be on disk, and Linux refuses to execute a
        // file still open for writing.
        f.close();
        // The second case replaces the permissions instead of adding to them, so no execute bit is
        // left, but the shell can still read the script.
        f.setPermissions(executable ? f.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    // Processes events until `path` exists or `ms` have passed.
    static bool waitForFile(const QString &path, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(path) && t.elapsed() < ms) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        // Asks once more instead of reporting the timeout, so a file that appeared during the last
        // sleep still counts.
        return QFile::exists(path);
    }

    QTemporaryDir dir;
    QStringList reported;
    std::function<void(const QString &)> savedReport;
};

} // namespace

TEST_F(ShellExecTest, DefaultsAndPublishedProperties)
{
    TShellExec exec;
    EXPECT_EQ(exec.verb(), TShellExec::evOpen);
    EXPECT_EQ(exec.showCmd(), TShellExec::scShowNormal);
    EXPECT_EQ(int(TShellExec::scHide), 0);
    EXPECT_EQ(int(TShellExec::scShowDefault), 10);
    EXPECT_EQ(TShellExec::verbText(TShellExec::evProperties), QStringLiteral("properties"));
    // setProperty gives true only for a property the class declares; a misspelt or removed one
    // would become a dynamic property and give false.
    ASSERT_TRUE(exec.setProperty("FileName", QStringLiteral("/bin/true")));
    EXPECT_EQ(exec.fileName(), QStringLiteral("/bin/true"));
    ASSERT_TRUE(exec.setProperty("Parameters", QStringList{"a", "b c"}));
    EXPECT_EQ(exec.parameters(), (QStringList{"a", "b c"}));
}

TEST_F(ShellExecTest, StoresTheExitCodeAndPassesArgumentsUnsplit)
{
    // The script records its argument count, its first argument and its folder.
    const QString path = script("exit2.sh", "printf '%s|%s|%s' \"$#\" \"$1\" \"$(pwd)\" > out.txt\nexit 2");
    TShellExec exec;
    exec.setFileName(path);
    // A shell on the way would split the first at its blanks and semicolon and expand the second.
    // Passed as they are, they make "$#" 2 and "$1" the whole first text.
    exec.setParameters({"a b; rm -rf x", "$HOME"});
    exec.setDirectory(dir.path());
    quint32 code = kUntouched;
    EXPECT_TRUE(exec.Execute(&code));
    EXPECT_EQ(code, 2u);
    EXPECT_FALSE(exec.isRunning());

    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), QStringLiteral("2|a b; rm -rf x|") + dir.path());

    // Without a place for the code the run still succeeds; the object is reusable.
    EXPECT_TRUE(exec.Execute());
}

TEST_F(ShellExecTest, EnvironmentReachesTheProcessOnTopOfTheInheritedOne)
{
    // A value with "=" and blanks stays whole; the inherited PATH is still there;
    // the secret is in the environment and not among the arguments.
    const QString path = script("env.sh", "printf '%s|%s|%s' \"$ZENKA_SECRET\" \"${PATH:+path}\" \"$*\" > env.txt");
    TShellExec exec;
    exec.setFileName(path);
    exec.setDirectory(dir.path());
    exec.setParameters({"host"});
    // Only the first "=" parts name from value, so the script must print "a=b c"; "${PATH:+path}"
    // prints "path" only when PATH is set and not empty.
    ASSERT_TRUE(exec.setProperty("Environment", QStringList{"ZENKA_SECRET=a=b c"}));
    quint32 code = kUntouched;
    ASSERT_TRUE(exec.Execute(&code));
    EXPECT_EQ(code, 0u);
    QFile out(dir.filePath("env.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), QStringLiteral("a=b c|path|host"));
}

TEST_F(ShellExecTest, ProcessKilledBySignalNeverReadsAsSuccess)
{
    TShellExec exec;
    exec.setFileName(script("killed.sh", "kill -9 $$"));
    // Starts at 0, not at kUntouched, so a run that leaves the code unwritten fails the check
    // below as well.
    quint32 code = 0;
    EXPECT_TRUE(exec.Execute(&code));
    EXPECT_NE(code, 0u);
}

TEST_F(ShellExecTest, MissingOrUnstartableFileReturnsFalseAndTellsWhy)
{
    TShellExec exec;
    quint32 code = kUntouched;
    exec.setFileName(dir.filePath("nincs.sh"));
    EXPECT_FALSE(exec.Execute(&code));
    EXPECT_EQ(code, kUntouched);
    EXPECT_EQ(reported, QStringList{"Nem sikerült elindítani: " + dir.filePath("nincs.sh") + "\nA fájl nem létezik."});

    // An existing working folder is needed to start.
    reported.clear();
    exec.setFileName(script("ok.sh", "exit 0"));
    exec.setDirectory(dir.filePath("nincs-mappa"));
    EXPECT_FALSE(exec.Execute(&code));
    EXPECT_EQ(code, kUntouched);
    EXPECT_FALSE(exec.isRunning());
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith("Nem sikerült elindítani: " + dir.filePath("ok.sh") + "\n"));
    EXPECT_TRUE(reported[0].endsWith("A munkakönyvtár nem létezik: " + dir.filePath("nincs-mappa")));

    // A program whose interpreter is missing.
    reported.clear();
    // Clears the missing folder of the step before, which would otherwise be a second reason for
    // the start to fail.
    exec.setDirectory({});
    exec.setFileName(script("rossz.sh", "exit 0", true, "#!/nincs/ilyen/sh\n"));
    EXPECT_FALSE(exec.Execute(&code));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(dir.filePath("rossz.sh"))) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains("nem indítható el")) << reported[0].toStdString();
}

TEST_F(ShellExecTest, ScriptWithoutItsExecutableBitRunsThroughItsShellAndIsWaitedFor)
{
    // With the "#!" line, and as a ".sh" file without one.
    const QString scripts[] = {
        script("shebang", "sleep 0.2\nprintf '%s|%s' \"$#\" \"$1\" > \"$2\"\nexit 3", false),
        script("plain.sh", "sleep 0.2\nprintf '%s|%s' \"$#\" \"$1\" > \"$2\"\nexit 3", false, ""),
    };
    // Both scripts sleep before they write, so an Execute that returned without waiting would find
    // no output file. The second parameter is that file's path, hence the count of 2 in the text.
    for (const QString &path : scripts) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_FALSE(QFileInfo(path).isExecutable());
        const QString out = path + ".out";
        TShellExec exec;
        exec.setFileName(path);
        exec.setParameters({"a b; echo x", out});
        quint32 code = kUntouched;
        EXPECT_TRUE(exec.Execute(&code));
        EXPECT_EQ(code, 3u);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the wait ended before the script";
        EXPECT_EQ(QString::fromUtf8(f.readAll()), "2|a b; echo x");
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(" | ").toStdString();
}

TEST_F(ShellExecTest, DocumentsGoToTheDesktopHook)
{
    const QString doc = dir.filePath("level.txt");
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    TShellExec exec;
    exec.setFileName(doc);
    quint32 code = kUntouched;
    // Without a desktop layer nothing can open it.
    EXPECT_FALSE(exec.Execute(&code));
    EXPECT_EQ(reported, QStringList{"Nem sikerült elindítani: " + doc + "\nNincs program, amely megnyitná."});

    const auto saved = TShellExec::openDocument;
    QString opened;
    // The lambda refers to the local `opened`, so the saved hook goes back before the test ends.
    TShellExec::openDocument = [&](const QString &p) {
        opened = p;
        return true;
    };
    EXPECT_TRUE(exec.Execute(&code));
    EXPECT_EQ(opened, doc);
    EXPECT_EQ(code, kUntouched);

    opened.clear();
    // The hook would accept the document, but with the print verb it must not be called at all.
    exec.setVerb(TShellExec::evPrint);
    EXPECT_FALSE(exec.Execute(&code));
    EXPECT_TRUE(opened.isEmpty());
    TShellExec::openDocument = saved;
}

TEST_F(ShellExecTest, CancelEndsTheWaitButTheProcessRunsOn)
{
    const QString marker = dir.filePath("done");
    TShellExec exec;
    exec.setFileName(script("long.sh", "sleep 1\ntouch '" + marker.toUtf8() + "'\nexit 3"));
    // Fires inside Execute's wait. The script needs a second, so a return within 600 ms can only
    // come from the cancel, and the marker cannot be there yet.
    QTimer::singleShot(100, &exec, [&] { exec.Cancel(); });
    quint32 code = kUntouched;
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(exec.Execute(&code));
    EXPECT_LT(t.elapsed(), 600);
    EXPECT_EQ(code, kUntouched);
    EXPECT_FALSE(exec.isRunning());
    EXPECT_FALSE(QFile::exists(marker));
    // The script was not killed, neither by the cancel nor by the handover.
    EXPECT_TRUE(waitForFile(marker, 2500));
}

TEST_F(ShellExecTest, SecondExecuteWhileWaitingIsRefused)
{
    TShellExec exec;
    exec.setFileName(script("short.sh", "sleep 0.3\nexit 5"));
    QString refusal;
    QTimer::singleShot(50, &exec, [&] {
        // Caught inside the slot, because Qt does not support exceptions that travel through its
        // event loop.
        try {
            exec.Execute();
        } catch (const ShellExecError &e) {
            refusal = e.text;
        }
    });
    quint32 code = kUntouched;
    EXPECT_TRUE(exec.Execute(&code));
    EXPECT_EQ(refusal, kBusy);
    // The refusal does not disturb the first run.
    EXPECT_EQ(code, 5u);
}

TEST_F(ShellExecTest, EmptyFileNameIsRefused)
{
    TShellExec exec;
    try {
        exec.Execute();
        FAIL() << "no error";
    } catch (const ShellExecError &e) {
        EXPECT_EQ(e.text, kNoFile);
        EXPECT_STREQ(e.what(), kNoFile.toStdString().c_str());
    }
    EXPECT_FALSE(exec.isRunning());
}

TEST_F(ShellExecTest, QuitRequestEndsTheWait)
{
    const QString marker = dir.filePath("quit-done");
    TShellExec exec;
    exec.setFileName(script("quit.sh", "sleep 0.5\ntouch '" + marker.toUtf8() + "'"));
    quint32 code = kUntouched;
    bool result = false;
    // Stays at -1 if the timer's lambda does not finish, which the check for at least 0 then
    // shows.
    qint64 waited = -1;
    // Started from within the application's loop, so that the quit at 100 ms has a running loop to
    // end. The script takes 500 ms, so a wait under 450 ms was cut short by the quit.
    QTimer::singleShot(0, &exec, [&] {
        QElapsedTimer t;
        t.start();
        result = exec.Execute(&code);
        waited = t.elapsed();
    });
    QTimer::singleShot(100, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(result);
    EXPECT_GE(waited, 0);
    EXPECT_LT(waited, 450);
    EXPECT_EQ(code, kUntouched);
    EXPECT_TRUE(waitForFile(marker, 2000));
}
