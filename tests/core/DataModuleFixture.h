#pragma once
// A program folder in a temporary directory (settings file pointing at a fresh
// test database, the schema scripts next to it) and a data module over it.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/Version.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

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

    // The data module on a database that the project's schema scripts made:
    // a copy of what a first start makes on an empty database (made once
    // per build of the test program on the cluster), then started as the
    // program starts on an up-to-date database.
    void startWithSchema()
    {
        installSchema();
        database.recreateFrom(schemaTemplate());
        start();
        ASSERT_TRUE(dm->ZConnection.isOpen());
    }

    // The template's name: the test program and its build's time, and the
    // contents of the schema scripts; a new one replaces the program's older ones.
    static QString schemaTemplateName()
    {
        QCryptographicHash scripts(QCryptographicHash::Sha1);
        for (const char *folder : {ZENKA_SOURCE_DIR "/schema/SQL", ZENKA_SOURCE_DIR "/schema/SQLUpdate"})
            for (const QFileInfo &fi : QDir(QString::fromUtf8(folder)).entryInfoList(QDir::Files, QDir::Name)) {
                QFile f(fi.absoluteFilePath());
                if (f.open(QIODevice::ReadOnly))
                    scripts.addData(fi.fileName().toUtf8() + '\0' + f.readAll());
            }
        const QFileInfo program(QCoreApplication::applicationFilePath());
        scripts.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
        const QByteArray who = QCryptographicHash::hash(program.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
        return schemaTemplatePrefix(who) + QString::fromLatin1(scripts.result().toHex().left(16));
    }
    static QString schemaTemplatePrefix(const QByteArray &who)
    {
        return QStringLiteral("zt_schema_") + QString::fromLatin1(who.toHex().left(8)) + QLatin1Char('_');
    }

    QString schemaTemplate()
    {
        const QString name = schemaTemplateName();
        TestDatabase::makeOnce(name, name.left(name.lastIndexOf(QLatin1Char('_')) + 1), [this](const db::ConnectionParams &p) {
            // The first start in a folder of its own; what it showed and set
            // is not the test's.
            const MainTableType settings = AppSettings();
            const auto shown = dialogs.shown;
            const auto answers = dialogs.answers;
            QTemporaryDir folder;
            const QString at = folder.path() + "/";
            overrideProgramDirectory(at);
            bool opened = false;
            {
                writeFile(at + "zenkanet.ini", QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=\n")
                                                   .arg(p.host, p.port, p.database, p.user)
                                                   .toUtf8());
                copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL"), at + "SQL");
                copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate"), at + "SQLUpdate");
                TDM first;
                first.DataModuleCreate();
                opened = first.ZConnection.isOpen();
            }
            overrideProgramDirectory(programDir);
            AppSettings() = settings;
            dialogs.shown = shown;
            dialogs.answers = answers;
            if (!opened)
                throw std::runtime_error("the first start on the schema template did not connect");
        });
        return name;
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
