/*
 * Reads the connection settings and the restore login from files in the program folder, whose
 * names are matched without regard to case. restoreLogin() takes the first line that pgPassLines()
 * finds and has pgLoginFromLine() split it.
 */
#include "restore/RestoreSettings.h"

#include "platform/files/IniFile.h"
#include "platform/files/PathCase.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace zenka::restore {

namespace {
constexpr int kPasswordWidth = 999;
}

bool LoadNetworkSettings(MainTableType &s)
{
    const QString path = files::resolveIgnoringCase(s.ProgramDir, QStringLiteral("zenkanet.ini"));
    if (!QFileInfo::exists(path))
        return true;
    files::IniFile ini(path);
    if (!ini.load()) {
        ui::showMessage(QStringLiteral("Hiányzó ZENKANET.INI fájl, a betöltés megszakadt!"));
        return false;
    }
    // Assigns the base part alone, so ProgramDir in the same record survives.
    static_cast<NetworkSettings &>(s) = readNetworkSettings(ini, NetworkSettings{});
    return true;
}

PgLogin pgLoginFromLine(const QString &line)
{
    QString rest = line;
    QString field;
    // Each round cuts one field off the front. "h:5432:db:bob:a:b" ends with field "bob" and rest
    // "a:b", so a password may contain colons. A line with fewer than three colons gives an empty
    // user and password.
    for (int i = 0; i < 4; ++i) {
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        field = colon < 0 ? rest : rest.left(colon);
        rest = colon < 0 ? QString() : rest.mid(colon + 1);
    }
    return {field, rest.left(kPasswordWidth)};
}

QStringList pgPassLines(const QString &programDir)
{
    QStringList lines;
    QFile file(files::resolveIgnoringCase(programDir, QStringLiteral("pgpass.conf")));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            // Blank lines and comments carry no login.
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
                lines << QString(line).remove(QLatin1Char('\r'));
    }
    // A single usable line in pgpass.conf is enough to leave the fallback logins unread.
    if (!lines.isEmpty())
        return lines;
    files::IniFile ini(files::resolveIgnoringCase(programDir, QStringLiteral("dbrevive.ini")));
    if (!ini.load())
        return {};
    // The order matters, since restoreLogin() uses the first line only.
    for (const char *key : {"FallbackLogin1", "FallbackLogin2"}) {
        const QString line = ini.readString(QStringLiteral("Defaults"), QString::fromLatin1(key));
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

PgLogin restoreLogin(const QString &programDir)
{
    const QStringList lines = pgPassLines(programDir);
    return lines.isEmpty() ? PgLogin{} : pgLoginFromLine(lines.first());
}

} // namespace zenka::restore
