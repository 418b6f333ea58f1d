/*
 * Answers, from PostgreSQL's system catalogue, which tables and columns a whole-database workbook
 * can hold and in which order its tables can be loaded. CatalogueColumns and ParentsFirst both
 * turn a table name into its oid first, so views and unknown names count as no table in both.
 * Nothing is kept between calls: each one queries the catalogue again on the connection it is
 * given and sees that connection's current state.
 */
#include "journals/exchange/DatabaseWorkbook.h"

#include "platform/files/WorkbookSheet.h"

#include <QHash>
#include <QSet>

namespace zenka {

QString workbook::indexSheet() { return QStringLiteral("Táblák"); }

QString ExcelColumnLetters(int index) { return files::columnName(index); }

namespace {

// A null field comes back as empty text, because PQgetvalue returns an empty string for it.
QString text(const db::ResultPtr &r, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(r.get(), row, column));
}

// The table's oid, 0 when the catalogue has no table of that name. The name
// is bound and quoted by the server, so it is taken exactly as written.
Oid tableOid(db::Connection &connection, const QString &table)
{
    // to_regclass gives null for an unknown name instead of raising an error, so the query then
    // returns no row. The relkind test keeps ordinary and partitioned tables and leaves out views,
    // sequences and indexes.
    const db::ResultPtr r = connection.exec(
        QStringLiteral("SELECT c.oid FROM pg_class c WHERE c.oid = to_regclass(quote_ident($1)) "
                       "AND c.relkind IN ('r', 'p')"),
        {QVariant(table)});
    return PQntuples(r.get()) == 1 ? Oid(text(r, 0, 0).toUInt()) : Oid(0);
}

} // namespace

QStringList WorkbookTableNames(db::Connection &connection)
{
    const db::ResultPtr r = connection.exec(QStringLiteral(
        "SELECT tablename FROM pg_tables where (tablename not like 'pg_%') and (tablename not like 'sql_%') "
        "order by tablename"));
    QStringList names;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        names << text(r, i, 0);
    return names;
}

std::vector<CatalogueColumn> CatalogueColumns(db::Connection &connection, const QString &table)
{
    const Oid oid = tableOid(connection, table);
    std::vector<CatalogueColumn> columns;
    if (!oid)
        return columns;
    // Positive attnum values are the table's own columns; system columns are negative. A dropped
    // column keeps its pg_attribute row, so it has to be filtered out here.
    const db::ResultPtr r = connection.exec(
        QStringLiteral("SELECT a.attname, a.attnotnull, t.typcategory = 'S' "
                       "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                       "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
        {QVariant(qlonglong(oid))});
    for (int i = 0; i < PQntuples(r.get()); ++i)
        columns.push_back({text(r, i, 0), text(r, i, 1) == QLatin1String("t"), text(r, i, 2) == QLatin1String("t")});
    return columns;
}

QStringList ParentsFirst(db::Connection &connection, const QStringList &tables)
{
    QHash<Oid, int> indexOf;
    std::vector<Oid> oids;
    for (int i = 0; i < tables.size(); ++i) {
        const Oid oid = tableOid(connection, tables[i]);
        oids.push_back(oid);
        // A name the catalogue does not know gets no entry, so it has no parents and is placed
        // when its turn comes.
        if (oid)
            indexOf.insert(oid, i);
    }
    // parents[i]: the listed tables that table i refers to (itself aside).
    std::vector<QSet<int>> parents(size_t(tables.size()));
    // A table that refers to itself is left out, because it would otherwise wait for itself and
    // look like a cycle.
    const db::ResultPtr r = connection.exec(
        QStringLiteral("SELECT conrelid, confrelid FROM pg_constraint WHERE contype = 'f' AND conrelid <> confrelid"));
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const Oid child = text(r, i, 0).toUInt(), parent = text(r, i, 1).toUInt();
        if (indexOf.contains(child) && indexOf.contains(parent))
            parents[size_t(indexOf.value(child))].insert(indexOf.value(parent));
    }
    QStringList ordered;
    std::vector<bool> placed(size_t(tables.size()), false);
    // Each round places exactly one table and searches again from the start, which keeps the given
    // order wherever the keys allow. With A, B, C where A refers to C, the rounds place B, then C,
    // then A.
    for (int done = 0; done < tables.size();) {
        int next = -1;
        for (int i = 0; i < tables.size() && next < 0; ++i) {
            if (placed[size_t(i)])
                continue;
            bool ready = true;
            for (int p : parents[size_t(i)])
                ready = ready && placed[size_t(p)];
            if (ready)
                next = i;
        }
        if (next < 0)   // a cycle: the first one left goes next
            for (int i = 0; i < tables.size() && next < 0; ++i)
                if (!placed[size_t(i)])
                    next = i;
        placed[size_t(next)] = true;
        ordered << tables[next];
        ++done;
    }
    return ordered;
}

} // namespace zenka
