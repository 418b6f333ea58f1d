/*
 * Decides the name, folder and script version of a backup; apart from reading the BackupDir
 * setting it works from its arguments alone and creates nothing on disk.
 */
#include "core/backup/BackupFiles.h"

#include "core/InstallDefaults.h"

#include <QDir>
#include <iterator>

namespace zenka {

QString backupFileName(const QString &folder, const QDateTime &at)
{
    // Adds no separator, so the folder must already end with one.
    return folder + QStringLiteral("ZenkaNet_") + at.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) +
           QStringLiteral(".backup");
}

QString backupScriptFolder(int serverVersion)
{
    // A folder's pg_dump reads servers up to its own major version.
    struct Line {
        int major;   // 803 for 8.3
        const char *folder;
    };
    static constexpr Line kLines[] = {{803, "8.3"}, {901, "9.1"}, {902, "9.2"}};
    // Brings both numbering styles to one scale: 90105 gives 901 and 150018 gives 1500, which is
    // beyond the table and falls through to "9.2".
    const int major = serverVersion >= 100000 ? serverVersion / 10000 * 100 : serverVersion / 100;
    for (const Line &line : kLines)
        if (line.major >= major)
            return QString::fromLatin1(line.folder);
    return QString::fromLatin1(std::end(kLines)[-1].folder);
}

QString asBackupFolder(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

QString defaultBackupFolder()
{
    const QString set = installDefault(QStringLiteral("BackupDir")).trimmed();
    if (!set.isEmpty())
        return asBackupFolder(QDir::fromNativeSeparators(set));
    return QDir::homePath() + QStringLiteral("/postgres/Backup/");
}

} // namespace zenka
