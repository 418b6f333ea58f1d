/*
 * Files datasets under lower-cased names; adding a known name swaps its dataset, while names()
 * keeps the first spelling.
 */
#include "platform/db/Registry.h"

namespace zenka::db {

void Registry::add(const QString &name, Dataset *dataset)
{
    if (!byName_.contains(name.toLower()))
        order_ << name;
    byName_.insert(name.toLower(), dataset);
}

Dataset *Registry::find(const QString &name) const { return byName_.value(name.toLower(), nullptr); }

} // namespace zenka::db
