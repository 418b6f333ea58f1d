#include "platform/db/MemTable.h"

namespace zenka::db {

void MemTable::addField(const QString &name, FieldType type, int size, bool required)
{
    if (active())
        throw DbError(QStringLiteral("Mező csak zárt táblához adható!"));
    ColumnInfo c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.notNull = required;
    defs_.push_back(c);
}

void MemTable::emptyTable()
{
    if (!active())
        return;
    close();
    open();
}

} // namespace zenka::db
