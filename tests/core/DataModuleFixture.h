#pragma once
// A program folder in a temporary directory (settings file pointing at a fresh
// test database, the schema scripts next to it) and a data module over it.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/Version.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

inline void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

inline void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::Files)) {
        QFile::remove(to + "/" + fi.fileName());
        QFile::copy(fi.absoluteFilePath(), to + "/" + fi.fileName());
    }
}

class DataModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings() = {};
        programDir = dir.path() + "/";
        overrideProgramDirectory(programDir);
        const auto &p = database.params();
        writeFile(programDir + "zenkanet.ini",
                  QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=\n")
                      .arg(p.host, p.port, p.database, p.user)
                      .toUtf8());
    }
    void TearDown() override
    {
        dm.reset();
        overrideProgramDirectory({});
        AppSettings() = {};
    }

    // Lays out the project's own schema scripts.
    void installSchema()
    {
        copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL"), programDir + "SQL");
        copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate"), programDir + "SQLUpdate");
    }

    TDM &start()
    {
        dm = std::make_unique<TDM>();
        dm->DataModuleCreate();
        return *dm;
    }

    // The data module on a database that the project's schema scripts made.
    void startWithSchema()
    {
        installSchema();
        start();
        ASSERT_TRUE(dm->ZConnection.isOpen());
    }

    QString scalar(const QString &sql) { return database.scalar(sql); }

    TestDatabase database;
    QTemporaryDir dir;
    QString programDir;
    ui::ScriptedDialogs dialogs;
    system::FakePrinters printers{{QStringLiteral("PDF")}, QStringLiteral("PDF")};
    std::unique_ptr<TDM> dm;
};

} // namespace zenka::test
