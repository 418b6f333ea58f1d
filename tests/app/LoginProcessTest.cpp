// Starts the built ZenkaNet on a fresh database, logs in through the login
// seam (ZENKA_AUTOLOGIN) and lets the main window close: the whole run from
// the default administrator to the end of the program.
#include "tests/app/ProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zenka;

namespace {

struct LoginRun {
    int exitCode = -1;
    QStringList messages;
    QString settings;  // zenkanet.ini afterwards
    QStringList backups;  // the backup files made at the end
};

// Runs the program in a program folder of its own with the given login.
LoginRun runWithLogin(const db::ConnectionParams &p, const QString &login)
{
    const test::ProgramFolder folder(p);
    const auto run = folder.run("PDF", 0, {{"ZENKA_AUTOLOGIN", login}});
    return {run.exitCode, run.messages, folder.settings(),
            QDir(folder.backupFolder()).entryList({"ZenkaNet_*.backup"}, QDir::Files)};
}

QString scalar(const test::TestDatabase &database, const QString &sql) { return database.scalar(sql); }

} // namespace

TEST(LoginProcess, AdminLogsInOnAFreshDatabaseAndTheProgramCloses)
{
    test::TestDatabase database;
    const LoginRun r = runWithLogin(database.params(), "admin:pexor");
    EXPECT_EQ(r.exitCode, 0);
    // The superuser is asked for the practice's data (the owner row still has
    // its placeholder name), the about timer reports the missing working
    // partner, then comes the first-start text (no partner yet); closing asks
    // for the backup, which the installed script makes into the default
    // folder (made on the way).
    EXPECT_EQ(r.messages, (QStringList{"[FormTulajdonos]", "Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!",
                                       "[FormReadMe]", "Legyen biztonsági mentés?", "A mentés sikeres."}))
        << r.messages.join(" | ").toStdString();
    EXPECT_EQ(r.backups.size(), 1);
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
    EXPECT_TRUE(r.backups.isEmpty());
    EXPECT_EQ(scalar(database, "select count(*) from zenka_user where login"), "0");
}
