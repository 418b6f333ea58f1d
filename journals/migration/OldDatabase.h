#pragma once
// The connection to the older edition's data: a folder of Paradox tables,
// one file per old table ("<name>.DB", in any letter case). Each table is
// read once per connection and kept for the lookups of the copy steps.
#include "journals/migration/OldTable.h"

#include <QHash>
#include <QString>
#include <memory>

namespace zenka {

class OldDatabase {
public:
    // Connects to the folder: clears OldDataConnectFailed of ImportOptions
    // first. When it is not a readable folder, shows
    // "Nem lehet a külső adattáblához csatlakozni!" (titled "Figyelmeztetés a
    // felhasználónak"), sets OldDataConnectFailed of ImportOptions and gives
    // false; the tables read before are dropped either way.
    bool connect(const QString &folder);
    bool connected() const { return connected_; }
    const QString &folder() const { return folder_; }

    // The old table of that name, read at its first use. Throws CopyStopped
    // naming the file when it is missing or cannot be read.
    OldTable &table(const QString &name);
    // The file a table is read from.
    QString tablePath(const QString &name) const;

private:
    QString folder_;
    bool connected_ = false;
    QHash<QString, std::shared_ptr<OldTable>> tables_;   // by lower-cased name
};

} // namespace zenka
