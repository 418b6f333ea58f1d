/*
 * Converts between a chosen emblem file and its stored name, so that a picture in the shared
 * folder can be found from any workstation.
 */
#include "employers/contract/EmblemFile.h"

#include "core/AppSettings.h"
#include "platform/files/PathCase.h"

#include <QDir>
#include <QFileInfo>

namespace zenka {

QString EmblemPictureFolder()
{
    return files::resolveIgnoringCase(AppSettings().ProgramDir, QStringLiteral("Picture"));
}

QString EmblemStoredName(const QString &chosenFile)
{
    const QDir folder(EmblemPictureFolder());
    const QString relative = folder.relativeFilePath(QFileInfo(chosenFile).absoluteFilePath());
    // A path outside the folder starts with "..", and one on another drive stays absolute.
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return chosenFile;
    return QDir::fromNativeSeparators(relative);
}

QString EmblemFilePath(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    const QString folder = EmblemPictureFolder();
    const QString normal = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The colon test catches "C:/kep.bmp" where the platform does not regard a drive letter as
    // absolute.
    if (!QDir::isAbsolutePath(normal) && !(normal.size() > 1 && normal[1] == QLatin1Char(':')))
        return files::resolveIgnoringCase(folder, normal);
    if (QFileInfo::exists(normal))
        return normal;
    // A path of another workstation (a drive letter too): its file in our folder.
    const QString name = normal.section(QLatin1Char('/'), -1);
    const QString inFolder = files::resolveIgnoringCase(folder, name);
    // If neither place has the file, the stored path is returned.
    return !name.isEmpty() && QFileInfo::exists(inFolder) ? inFolder : normal;
}

} // namespace zenka
