// The restore utility's settings: the Network keys and the restore login.
#include "restore/RestoreSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka::restore;

namespace {

void write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

TEST(RestoreSettings, LoginFromAPasswordFileLine)
{
    const struct {
        const char *line;
        const char *user;
        const char *password;
    } cases[] = {
        // Host, port and database of the line are not used.
        {"masik.example.hu:6543:masikdb:restorer:Titok1", "restorer", "Titok1"},
        // Everything after the fourth colon is the password.
        {"h:1:d:u:jel:szo:vel", "u", "jel:szo:vel"},
        {"h:1:d:u:", "u", ""},
        {"h:1:d:csak_felhasznalo", "csak_felhasznalo", ""},
    };
    for (const auto &c : cases) {
        const PgLogin login = pgLoginFromLine(QString::fromUtf8(c.line));
        EXPECT_EQ(login.user, c.user) << c.line;
        EXPECT_EQ(login.password, c.password) << c.line;
    }
    EXPECT_EQ(pgLoginFromLine("h:1:d:u:" + QString(1200, 'x')).password.size(), 999);
}

TEST(RestoreSettings, PasswordFileElseTheFallbackLogins)
{
    QTemporaryDir dir;
    const QString program = dir.path() + "/";
    write(program + "dbrevive.ini",
          "[Defaults]\nFallbackLogin1=localhost:5432:*:postgres:elso\nFallbackLogin2=localhost:5432:*:demo:masodik\n");
    // No pgpass.conf: the first fallback line.
    EXPECT_EQ(restoreLogin(program).user, "postgres");
    EXPECT_EQ(restoreLogin(program).password, "elso");
    // A file without any login line counts as missing.
    write(program + "pgpass.conf", "\n# megjegyzés\n\r\n");
    EXPECT_EQ(restoreLogin(program).user, "postgres");
    // The file's first line replaces the fallback lines.
    write(program + "pgpass.conf", "# a visszaállító\nmasik:6543:db:restorer:Titok1\r\nx:1:y:masodik:z\r\n");
    EXPECT_EQ(pgPassLines(program), (QStringList{"masik:6543:db:restorer:Titok1", "x:1:y:masodik:z"}));
    EXPECT_EQ(restoreLogin(program).user, "restorer");
    EXPECT_EQ(restoreLogin(program).password, "Titok1");
}

TEST(RestoreSettings, NetworkKeysWithEmptyDefaults)
{
    QTemporaryDir dir;
    MainTableType s;
    s.ProgramDir = dir.path() + "/";
    // No settings file: nothing is read, and that is no error.
    EXPECT_TRUE(LoadNetworkSettings(s));
    EXPECT_TRUE(s.Host.isEmpty() && s.Port.isEmpty() && s.DataBase.isEmpty());

    write(s.ProgramDir + "zenkanet.ini", "[Network]\r\nHost=szerver\r\nPort=5433\r\nDataBase=" +
                                             QByteArray(60, 'd') + "\r\n");
    EXPECT_TRUE(LoadNetworkSettings(s));
    EXPECT_EQ(s.Host, "szerver");
    EXPECT_EQ(s.Port, "5433");
    EXPECT_EQ(s.DataBase.size(), 50);
    // Keys the file does not have stay empty, not the main program's defaults.
    EXPECT_TRUE(s.User.isEmpty());
    EXPECT_TRUE(s.Protocol.isEmpty());
}
