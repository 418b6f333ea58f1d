/*
 * Lists the files under a folder, hidden ones and subfolders included, then hands each path to the
 * callback and removes the file if Delete is set; the directories themselves stay.
 */
#include "core/update/TDeleteIECache.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace zenka {

QString TDeleteIECache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/download-cache");
}

void TDeleteIECache::Execute()
{
    if (folder.isEmpty())
        return;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // All paths are gathered before the first removal, so the iterator does not walk a tree that
    // is changing.
    QStringList entries;
    while (it.hasNext())
        entries << it.next();
    for (const QString &path : entries) {
        if (OnDeleteFile)
            OnDeleteFile(*this, path);
        if (Delete)
            QFile::remove(path);
        QCoreApplication::processEvents();
    }
}

} // namespace zenka
