#pragma once
// The data module's datasets by name (an import chooses its target table by
// the dataset's name).
#include "platform/db/Dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zenka::db {

class Registry {
public:
    void add(const QString &name, Dataset *dataset);
    Dataset *find(const QString &name) const;   // ignores letter case; nullptr when missing
    QStringList names() const { return order_; }

private:
    QHash<QString, Dataset *> byName_;
    QStringList order_;
};

} // namespace zenka::db
