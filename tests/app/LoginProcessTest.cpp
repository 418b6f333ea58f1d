// Starts the built ZenkaNet on a fresh database, logs in through the login
// seam (ZENKA_AUTOLOGIN) and lets the main window close: the whole run from
// the default administrator to the end of the program.
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zenka;

namespace {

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

struct LoginRun {
    int exitCode = -1;
    QStringList messages;
    QString settings;  // zenkanet.ini afterwards
};

// Runs the program in a program folder of its own with the given login.
LoginRun runWithLogin(const db::ConnectionParams &p, const QString &login)
{
    QTemporaryDir dir;
    const QFileInfo exe(QStringLiteral(ZENKANET_EXE));
    const QString program = dir.filePath(exe.fileName());
    EXPECT_TRUE(QFile::copy(exe.absoluteFilePath(), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    copyTree(exe.absolutePath() + "/SQL", dir.filePath("SQL"));
    copyTree(exe.absolutePath() + "/SQLUpdate", dir.filePath("SQLUpdate"));
    QFile::copy(exe.absolutePath() + "/defaults.ini", dir.filePath("defaults.ini"));
    {
        QFile ini(dir.filePath("zenkanet.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                      .arg(p.host, p.port, p.database, p.user, p.password)
                      .toUtf8());
    }
    QDir(dir.path()).mkpath("run");
    QFile::setPermissions(dir.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    env.insert("ZENKA_SCRIPTED_DIALOGS", dir.filePath("messages.txt"));
    env.insert("ZENKA_FAKE_PRINTERS", "PDF");
    env.insert("ZENKA_SPLASH_MS", "0");
    env.insert("ZENKA_AUTOLOGIN", login);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {});
    EXPECT_TRUE(process.waitForStarted(10000));
    EXPECT_TRUE(process.waitForFinished(120000)) << "the program did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);

    LoginRun r;
    r.exitCode = process.exitCode();
    QFile messages(dir.filePath("messages.txt"));
    if (messages.open(QIODevice::ReadOnly))
        r.messages = QString::fromUtf8(messages.readAll()).split('\n', Qt::SkipEmptyParts);
    QFile settings(dir.filePath("zenkanet.ini"));
    if (settings.open(QIODevice::ReadOnly))
        r.settings = QString::fromUtf8(settings.readAll());
    return r;
}

QString scalar(const test::TestDatabase &database, const QString &sql)
{
    auto c = database.connect();
    db::ResultPtr r = c->exec(sql);
    return PQntuples(r.get()) ? QString::fromUtf8(PQgetvalue(r.get(), 0, 0)) : QStringLiteral("<none>");
}

} // namespace

TEST(LoginProcess, AdminLogsInOnAFreshDatabaseAndTheProgramCloses)
{
    test::TestDatabase database;
    const LoginRun r = runWithLogin(database.params(), "admin:pexor");
    EXPECT_EQ(r.exitCode, 0);
    // The about timer reports the missing working partner; closing asks for the backup.
    EXPECT_EQ(r.messages, (QStringList{"Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!",
                                       "Legyen biztonsági mentés?"}))
        << r.messages.join(" | ").toStdString();
    EXPECT_EQ(scalar(database, "select count(*) from zenka_user where felhasznalo = 'admin' and superuser"), "1");
    EXPECT_EQ(scalar(database, "select login from zenka_user where felhasznalo = 'admin'"), "f");
    EXPECT_EQ(scalar(database, "select nev || '/' || naploszam from tulajdonos"), "-/1");
    EXPECT_TRUE(r.settings.contains("LastUser=admin")) << r.settings.toStdString();
}

TEST(LoginProcess, AWrongPasswordEndsWithoutTheCloseHandling)
{
    test::TestDatabase database;
    const LoginRun r = runWithLogin(database.params(), "admin:rossz");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_FALSE(r.messages.contains("Legyen biztonsági mentés?")) << r.messages.join(" | ").toStdString();
    EXPECT_FALSE(r.settings.contains("LastUser=")) << "ending from the login writes no settings";
    EXPECT_EQ(scalar(database, "select count(*) from zenka_user where login"), "0");
}
