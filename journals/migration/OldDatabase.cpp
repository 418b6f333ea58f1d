/*
 * Ties a folder to a cache of its tables: connect() checks the folder and empties the cache, and
 * table() loads a file at its first request. After a failed connect, table() throws CopyStopped.
 */
#include "journals/migration/OldDatabase.h"

#include "journals/migration/CopyStopped.h"
#include "journals/migration/ImportOptions.h"
#include "platform/files/PathCase.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace zenka {

bool OldDatabase::connect(const QString &folder)
{
    tables_.clear();
    folder_ = folder;
    ImportOptions().OldDataConnectFailed = false;
    const QFileInfo info(folder);
    connected_ = !folder.isEmpty() && info.isDir() && info.isReadable() && QDir(folder).isReadable();
    if (!connected_) {
        ImportOptions().OldDataConnectFailed = true;
        ui::showWarning(QStringLiteral("Nem lehet a külső adattáblához csatlakozni!"),
                        QStringLiteral("Figyelmeztetés a felhasználónak"));
    }
    return connected_;
}

QString OldDatabase::tablePath(const QString &name) const
{
    return files::resolveIgnoringCase(folder_, name + QStringLiteral(".DB"));
}

OldTable &OldDatabase::table(const QString &name)
{
    const QString key = name.toLower();
    auto it = tables_.find(key);
    if (it == tables_.end()) {
        if (!connected_)
            throw CopyStopped(QStringLiteral("Nem lehet a külső adattáblához csatlakozni!"));
        // OldTable's constructor throws before the insert, so a failed read is not cached and the
        // next request tries the file again. The shared_ptr keeps references handed out earlier
        // valid while the hash grows, until connect() clears it.
        it = tables_.insert(key, std::make_shared<OldTable>(tablePath(name)));
    }
    return **it;
}

} // namespace zenka
