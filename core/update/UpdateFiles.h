#pragma once
// Where the update files lie in the program folder, and the check that a
// downloaded installer is the one the version file describes.
#include <QString>

namespace zenka {

// The installer's file name: setting UpdateFile of the installation, else
// "update.exe".
QString installerFileName();
// ProgramDir + "Download/" + the installer's name.
QString installerPath();
// ProgramDir + "Download/info_zenkanet.txt".
QString versionFilePath();

// True when the SHA-256 of the file at `path` equals `expectedHex`
// (hexadecimal, letter case aside). False without an expected value, for a
// file that cannot be read, and on any difference.
bool fileMatchesSha256(const QString &path, const QString &expectedHex);

} // namespace zenka
