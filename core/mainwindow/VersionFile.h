#pragma once
// The version information file of the download server (info_zenkanet.txt):
// section "Information", key "Version" (the newest version) and key "Info"
// (information lines, each ended by "#"), key "Sha256" (the installer's
// SHA-256 as hexadecimal text).
#include <QString>
#include <QStringList>
#include <QUrl>

namespace zenka {

struct VersionFile {
    bool readable = false;  // the file exists and names a version
    QString version;        // trimmed
    QString info;
    QString sha256;         // trimmed; empty when the file names none
};

// Reads the downloaded file. A file that does not exist, cannot be read or
// names no version is not readable.
VersionFile readVersionFile(const QString &path);

// The information lines of an Info value: each piece that ends with "#",
// without the "#"; after each piece the rest is cut to 999 characters. A value
// without any "#" gives one empty line, an empty value none.
QStringList versionInfoLines(const QString &info);

// The address of a file under the download server's "zenkanet/" folder; an
// empty URL when the server address (setting DownloadServer) is empty.
QUrl downloadUrl(const QString &server, const QString &fileName);

// The download server's address from the installation's defaults.
QString downloadServerSetting();

} // namespace zenka
