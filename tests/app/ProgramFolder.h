#pragma once
// A program folder for the process tests: a copy of the built ZenkaNet with
// its scripts and defaults, a settings file pointing at the test database,
// and a runtime and cache folder of its own. The program runs with message
// boxes written to a file and the printers given, through its test seams.
#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

inline void copyTree(const QString &from, const QString &to)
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
        // The backup scripts as installed; the backup at the end goes into the folder.
        copyTree(QStringLiteral(ZENKA_SOURCE_DIR "/backup_system"), dir_.filePath("backup_system"));
        QFile defaults(dir_.filePath("defaults.ini"));
        EXPECT_TRUE(defaults.open(QIODevice::ReadWrite));
        QByteArray lines = defaults.readAll();
        lines.replace("\nBackupDir=", "\nBackupDir=" + backupFolder().toUtf8());
        defaults.resize(0);
        defaults.write(lines);
        defaults.close();
        QFile ini(dir_.filePath("zenkanet.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                      .arg(p.host, p.port, p.database, p.user, p.password)
                      .toUtf8());
        QDir(dir_.path()).mkpath("run");
        QFile::setPermissions(dir_.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString lockFile() const { return dir_.filePath("run/ZenkaNet.lock"); }
    // Where the backup at the end of the program goes (made by the program).
    QString backupFolder() const { return dir_.filePath("Backup/"); }

    // Starts the program; its messages go to `messagesFile`.
    std::unique_ptr<QProcess> start(const QString &messagesFile, const QString &printers, int splashMs,
                                    const QMap<QString, QString> &extraEnv = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("run"));
        env.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
        env.insert("ZENKA_SCRIPTED_DIALOGS", dir_.filePath(messagesFile));
        env.insert("ZENKA_FAKE_PRINTERS", printers);
        env.insert("ZENKA_SPLASH_MS", QString::number(splashMs));
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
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

    Result run(const QString &printers, int splashMs = 0, const QMap<QString, QString> &extraEnv = {}) const
    {
        auto p = start("messages.txt", printers, splashMs, extraEnv);
        return finish(*p, "messages.txt");
    }

    // The settings file as the program left it.
    QString settings() const
    {
        QFile f(dir_.filePath("zenkanet.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

} // namespace zenka::test
