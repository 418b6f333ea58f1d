#include "core/backup/BackupFiles.h"

#include "core/InstallDefaults.h"

#include <QDir>

namespace zenka {

QString backupFileName(const QString &folder, const QDateTime &at)
{
    return folder + QStringLiteral("ZenkaNet_") + at.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) +
           QStringLiteral(".backup");
}

QString backupScriptFolder(int serverVersion)
{
    struct Line {
        int since;
        const char *folder;
    };
    static constexpr Line kLines[] = {{90200, "9.2"}, {90100, "9.1"}, {80300, "8.3"}};
    for (const Line &line : kLines)
        if (serverVersion >= line.since)
            return QString::fromLatin1(line.folder);
    return QStringLiteral("8.3");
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
