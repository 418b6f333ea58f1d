// Starts the built ZenkaNet as a process in a program folder of its own and
// checks how the start-up ends. Message boxes go to a file and the printers are
// given, through the program's test seams.
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zenka;

namespace {

const QString kConnectionMessage = QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!");

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// A program folder: the executable, its scripts and defaults, and a settings
// file, with a runtime and a cache folder of its own.
class ProgramFolder {
public:
    explicit ProgramFolder(const db::ConnectionParams &p)
    {
        const QFileInfo exe(QStringLiteral(ZENKANET_EXE));
        program_ = dir_.filePath(exe.fileName());
        EXPECT_TRUE(QFile::copy(exe.absoluteFilePath(), program_));
        QFile::setPermissions(program_, QFile::permissions(program_) | QFileDevice::ExeOwner);
        copyTree(exe.absolutePath() + "/SQL", dir_.filePath("SQL"));
        copyTree(exe.absolutePath() + "/SQLUpdate", dir_.filePath("SQLUpdate"));
        QFile::copy(exe.absolutePath() + "/defaults.ini", dir_.filePath("defaults.ini"));
        QFile ini(dir_.filePath("zenkanet.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                      .arg(p.host, p.port, p.database, p.user, p.password)
                      .toUtf8());
        QDir(dir_.path()).mkpath("run");
        QFile::setPermissions(dir_.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString lockFile() const { return dir_.filePath("run/ZenkaNet.lock"); }

    // Starts the program; its messages go to `messagesFile`.
    std::unique_ptr<QProcess> start(const QString &messagesFile, const QString &printers, int splashMs) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("run"));
        env.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
        env.insert("ZENKA_SCRIPTED_DIALOGS", dir_.filePath(messagesFile));
        env.insert("ZENKA_FAKE_PRINTERS", printers);
        env.insert("ZENKA_SPLASH_MS", QString::number(splashMs));
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program_, {});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    struct Result {
        int exitCode = -1;
        QStringList messages;
    };

    Result finish(QProcess &process, const QString &messagesFile) const
    {
        EXPECT_TRUE(process.waitForFinished(120000)) << "the program did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        Result r;
        r.exitCode = process.exitCode();
        QFile f(dir_.filePath(messagesFile));
        if (f.open(QIODevice::ReadOnly))
            r.messages = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        return r;
    }

    Result run(const QString &printers, int splashMs = 0) const
    {
        auto p = start("messages.txt", printers, splashMs);
        return finish(*p, "messages.txt");
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

int tableCount(const test::TestDatabase &database)
{
    auto c = database.connect();
    db::ResultPtr r = c->exec("select count(*) from information_schema.tables where table_schema = 'public'");
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toInt();
}

} // namespace

TEST(ProgramStart, GoodStartBuildsTheSchemaAndEnds)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    const auto r = folder.run("PDF");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.messages, QStringList{}) << r.messages.join(" | ").toStdString();
    auto c = database.connect();
    for (const char *table : {"zenka_user", "tulajdonos", "partner", "telephely", "fixdata_helyseg"}) {
        db::ResultPtr res = c->exec(QStringLiteral("select to_regclass('public.%1') is not null").arg(table));
        EXPECT_STREQ(PQgetvalue(res.get(), 0, 0), "t") << table;
    }
}

TEST(ProgramStart, BadPortStopsBeforeAnyWindow)
{
    test::TestDatabase database;
    db::ConnectionParams p = database.params();
    p.port = "54a2";
    ProgramFolder folder(p);
    const auto r = folder.run("PDF");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.messages, QStringList{kConnectionMessage});
}

TEST(ProgramStart, NoPrinterStopsBeforeTheDatabase)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    const auto r = folder.run("");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.messages, QStringList{"A program működéséhez szükséges egy nyomtatónak telepítve lennie!"});
    EXPECT_EQ(tableCount(database), 0) << "the database must not be reached";
}

TEST(ProgramStart, SecondInstanceIsRefusedWhileTheFirstRuns)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    auto first = folder.start("first.txt", "PDF", 4000);

    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(folder.lockFile()) && waited.elapsed() < 20000 && first->state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(folder.lockFile())) << "the first instance took no lock";

    auto second = folder.start("second.txt", "PDF", 0);
    const auto refused = folder.finish(*second, "second.txt");
    EXPECT_EQ(first->state(), QProcess::Running) << "the first instance must still hold the lock";
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.messages, QStringList{"Az ZenkaNet program már fut egy példányban!"});

    const auto firstResult = folder.finish(*first, "first.txt");
    EXPECT_EQ(firstResult.exitCode, 0);
    EXPECT_EQ(firstResult.messages, QStringList{});
    EXPECT_FALSE(QFile::exists(folder.lockFile())) << "the lock goes with the program";
}
