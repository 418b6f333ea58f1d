/*
 * Keeps one folder in a function-local static that the dialogs' callers read and write through the
 * functions here.
 */
#include "platform/ui/LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zenka::ui {

QString &programLastFolder()
{
    static QString folder;
    return folder;
}

QString fileDialogFolder()
{
    // The remembered folder may have been deleted or unplugged since, so it is checked at each
    // use.
    if (!programLastFolder().isEmpty() && QFileInfo(programLastFolder()).isDir())
        return programLastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFileFolder(const QString &file)
{
    if (!file.isEmpty())
        programLastFolder() = QFileInfo(file).absolutePath();
}

} // namespace zenka::ui
