/*
 * Derives the paths of the update files from ProgramDir and compares a file's SHA-256 with an
 * expected hex text. ProgramDir is joined without a separator, so it must already end with one.
 */
#include "core/update/UpdateFiles.h"

#include "core/AppSettings.h"
#include "core/InstallDefaults.h"

#include <QCryptographicHash>
#include <QFile>

namespace zenka {

QString installerFileName()
{
    const QString name = installDefault(QStringLiteral("UpdateFile")).trimmed();
    return name.isEmpty() ? QStringLiteral("update.exe") : name;
}

QString installerPath() { return AppSettings().ProgramDir + QStringLiteral("Download/") + installerFileName(); }

QString versionFilePath() { return AppSettings().ProgramDir + QStringLiteral("Download/info_zenkanet.txt"); }

bool fileMatchesSha256(const QString &path, const QString &expectedHex)
{
    // toHex() gives lower-case digits, so " AB12 " has to become "ab12" before the comparison.
    const QByteArray expected = expectedHex.trimmed().toLatin1().toLower();
    if (expected.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash reads from the open file piece by piece, so a large installer is not loaded whole.
    if (!hash.addData(&f))
        return false;
    return hash.result().toHex() == expected;
}

} // namespace zenka
