/*
 * Turns a downloaded INI file into a VersionFile, splits its information text into lines, and
 * builds the addresses from which such files are fetched.
 */
#include "core/mainwindow/VersionFile.h"

#include "core/InstallDefaults.h"
#include "platform/files/IniFile.h"

#include <QFileInfo>

namespace zenka {

VersionFile readVersionFile(const QString &path)
{
    // The record starts with readable false, so both early returns below report an unreadable file
    // without further work.
    VersionFile v;
    if (!QFileInfo::exists(path))
        return v;
    files::IniFile ini(path);
    if (!ini.load())
        return v;
    const QString section = QStringLiteral("Information");
    // Trimming comes before the emptiness test below, so a version made only of spaces counts as
    // missing.
    v.version = ini.readString(section, QStringLiteral("Version")).trimmed();
    v.info = ini.readString(section, QStringLiteral("Info"));
    v.sha256 = ini.readString(section, QStringLiteral("Sha256")).trimmed();
    // A page that is not the version file (an error page served as text)
    // names no version; it must not read as a newer one.
    v.readable = !v.version.isEmpty();
    return v;
}

QStringList versionInfoLines(const QString &info)
{
    QStringList lines;
    if (info.isEmpty())
        return lines;
    QString rest = info;
    if (!rest.contains(QLatin1Char('#')))
        return {QString()};
    int hash;
    while ((hash = rest.indexOf(QLatin1Char('#'))) >= 0) {
        // For "a#b#c" this yields "a" and "b"; the tail "c" has no closing "#" and is dropped.
        lines << rest.left(hash);
        rest = rest.mid(hash + 1).left(999);
    }
    return lines;
}

QUrl downloadUrl(const QString &server, const QString &fileName)
{
    QString base = server.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QStringLiteral("://")))
        base = QStringLiteral("http://") + base;
    // Slashes at the end are removed because the folder name brings its own.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/zenkanet/") + fileName);
}

QString downloadServerSetting() { return installDefault(QStringLiteral("DownloadServer")); }

} // namespace zenka
