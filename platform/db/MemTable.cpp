/*
 * Keeps the column definitions from one open to the next and builds rows while opening, out of a
 * flat buffer that loadRows fills.
 */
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

void MemTable::clearFields()
{
    if (active())
        throw DbError(QStringLiteral("Mező csak zárt táblából törölhető!"));
    defs_.clear();
}

std::vector<Dataset::ColumnInfo> MemTable::doOpen()
{
    const size_t width = defs_.size();
    if (width > 0 && !pending_.empty()) {
        // Counts whole rows only: with 3 fields, 7 values give 2 rows.
        const size_t count = pending_.size() / width;
        rows_.reserve(count);
        for (size_t r = 0; r < count; ++r) {
            Row row;
            row.vals = std::make_unique<QVariant[]>(width);
            for (size_t c = 0; c < width; ++c)
                row.vals[c] = std::move(pending_[r * width + c]);
            rows_.push_back(std::move(row));
        }
    }
    // The buffer serves one open; emptyTable relies on this to reopen without rows.
    pending_.clear();
    return defs_;
}

void MemTable::loadRows(std::vector<QVariant> values)
{
    close();
    pending_ = std::move(values);
    try {
        open();
    } catch (...) {
        // After a failed open, these rows must not turn up in a later one.
        pending_.clear();
        throw;
    }
}

void MemTable::emptyTable()
{
    if (!active())
        return;
    close();
    open();
}

} // namespace zenka::db
