#pragma once
// A benchmark database made as the program's first start makes it: a program
// folder in a temporary directory (its settings pointing at the database,
// the creation scripts next to it) and the data module started over it.
// The logged-in user is "admin"; `loginAt` gives it its row once the bench
// has made its partner and site.
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/Version.h"
#include "core/users/CurrentUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace zenka::bench {

class ProgramDatabase {
    QTemporaryDir folder_;   // before the data module: it outlives it

public:
    explicit ProgramDatabase(const char *database)
    {
        const QString at = folder_.path() + QLatin1Char('/');
        const db::ConnectionParams p = serverParams(QString::fromLatin1(database));
        QFile ini(at + QStringLiteral("zenkanet.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the settings file");
        ini.write(QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                      .arg(p.host, p.port, p.database, p.user, p.password)
                      .toUtf8());
        ini.close();
        copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL"), at + QStringLiteral("SQL"));
        copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate"), at + QStringLiteral("SQLUpdate"));
        overrideProgramDirectory(at);
        dm.DataModuleCreate();
        if (!dm.ZConnection.isOpen())
            throw std::runtime_error("the data module did not connect");
        AppSettings().ProgramDir = at;
        AppSettings().LimitNum = 50;
        AppSettings().CurrentUser = QStringLiteral("admin");
    }
    ~ProgramDatabase() { overrideProgramDirectory({}); }

    // The user "admin" (a superuser of the group "Orvosok") working at the
    // partner's site; gives its key.
    int loginAt(int partnerKod, int siteKod)
    {
        dm.ZConnection.execScript(
            QStringLiteral("INSERT INTO zenka_user_group (group_name) VALUES ('Orvosok');"
                           "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser,"
                           " partner_kod, telephely_kod, alairas_antsz) SELECT user_group_kod, 'admin', 'x', 'Admin',"
                           " 'Orvosok', true, %1, %2, '123456789' FROM zenka_user_group")
                .arg(partnerKod)
                .arg(siteKod));
        ReopenCurrentUser();
        return dm.ZQueryUser.fieldByName(QStringLiteral("user_kod")).asInteger();
    }

    TDM dm;

private:
    static void copyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::Files))
            QFile::copy(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
    }
};

} // namespace zenka::bench
