#pragma once
// What the restore utility reads at each start: the connection keys of the
// main program's settings file (section Network, every default empty) and the
// restore login, from pgpass.conf in the program folder or, without that
// file, from the utility's own fallback logins (dbrevive.ini).
#include "shared/NetworkSettings.h"

#include <QString>
#include <QStringList>

namespace zenka::restore {

// The utility's settings record: the Network keys (of which Protocol, User
// and Password are read but not used) and the program folder.
struct MainTableType : NetworkSettings {
    QString ProgramDir; // the program file's folder, with a trailing separator
};

// Reads the Network keys of ProgramDir + "zenkanet.ini" into `s`. A missing
// file reads nothing and gives true; a file that cannot be read shows
// "Hiányzó ZENKANET.INI fájl, a betöltés megszakadt!" and gives false.
bool LoadNetworkSettings(MainTableType &s);

// The login of the restore.
struct PgLogin {
    QString user;
    QString password;
};

// The login of a password-file line ("host:port:database:user:password"):
// the fourth field is the user, everything after the fourth colon (at most
// 999 characters) the password. The other fields are not used.
PgLogin pgLoginFromLine(const QString &line);

// The lines the login is taken from: those of ProgramDir + "pgpass.conf"
// (without blank and comment lines),
// else (no such file, or one without any line) the fallback logins of
// ProgramDir + "dbrevive.ini" (section Defaults, keys FallbackLogin1,
// FallbackLogin2).
QStringList pgPassLines(const QString &programDir);

// The login of the first of those lines; empty without any.
PgLogin restoreLogin(const QString &programDir);

} // namespace zenka::restore
