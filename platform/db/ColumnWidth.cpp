/*
 * Looks up a column's type and modifier in the PostgreSQL catalog and has fieldSizeOf turn them
 * into a width; the Field overload takes table and column from its query.
 */
#include "platform/db/ColumnWidth.h"

#include "platform/db/Identifier.h"
#include "platform/db/Query.h"

#include <cstdlib>

namespace zenka::db {

int ColumnWidthOnServer(Connection &connection, const QString &table, const QString &column)
{
    // to_regclass yields NULL for an unknown table, so no row matches and the result is -1 rather
    // than an error.
    ResultPtr r = connection.exec(
        QStringLiteral("SELECT atttypid, atttypmod FROM pg_attribute WHERE attrelid = to_regclass($1)"
                       " AND attname = $2 AND attnum > 0 AND NOT attisdropped"),
        {QVariant(quoteIdentifier(table)), QVariant(column)});
    if (PQntuples(r.get()) != 1)
        return -1;
    return fieldSizeOf(Oid(std::strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10)), std::atoi(PQgetvalue(r.get(), 0, 1)));
}

int ColumnWidthOnServer(const Field &f)
{
    const auto *q = dynamic_cast<const Query *>(&f.dataset());
    if (!q || !f.inUpdateTable || f.originColumn.isEmpty() || q->resolvedTable().isEmpty() || !q->connection()
        || !q->connection()->isOpen())
        return f.size();
    try {
        const int width = ColumnWidthOnServer(*q->connection(), q->resolvedTable(), f.originColumn);
        // Only -1 falls back to the field's size; 0 passes through as unbounded.
        return width < 0 ? f.size() : width;
    } catch (const DbError &) {
        return f.size();   // the width read with the rows holds
    }
}

} // namespace zenka::db
