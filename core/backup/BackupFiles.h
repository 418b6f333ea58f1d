#pragma once
// The rules of a backup: where its file goes, what it is called and which of
// the installed scripts makes it.
#include <QDateTime>
#include <QString>

namespace zenka {

// folder + "ZenkaNet_" + year_month_day_hour_minute_second + ".backup", from
// the local date and time `at` (four-digit year, the rest two digits each).
QString backupFileName(const QString &folder, const QDateTime &at);

// The script folder below backup_system ("8.3", "9.1" or "9.2") for the
// server's version number (Connection::serverVersion, 90105 for 9.1.5,
// 150018 for 15.18): the oldest folder whose major version is at least the
// server's, whose pg_dump can read it; a server newer than every folder uses
// the newest.
QString backupScriptFolder(int serverVersion);

// A picked folder as the backup folder: with a trailing separator, which a
// root already has.
QString asBackupFolder(const QString &path);

// The default backup folder: setting BackupDir of the installation, else
// "postgres/Backup" below the user's home folder; with a trailing separator.
QString defaultBackupFolder();

} // namespace zenka
