/*
 * Moves a column's sequence so that keys handed out later follow rows written with explicit
 * values. The public functions first resolve the table, and the column where one is named, then
 * skip columns without a sequence and run setval. An unknown name throws before any sequence is
 * touched.
 */
#include "platform/db/Sequences.h"

#include "platform/db/Identifier.h"

namespace zenka::db {

namespace {

std::shared_ptr<const TableMeta> knownTable(Connection &conn, const QString &table)
{
    auto meta = conn.tableMeta(table);
    if (!meta)
        throw DbError(QStringLiteral("Ismeretlen tábla: %1").arg(table));
    return meta;
}

// The returned reference points into meta, so the caller must hold the table's shared pointer
// while it uses the column.
const ColumnMeta &knownColumn(const TableMeta &meta, const QString &column)
{
    for (const ColumnMeta &c : meta.columns)
        if (!c.name.isEmpty() && c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    throw DbError(QStringLiteral("Ismeretlen oszlop: %1.%2").arg(meta.name, column));
}

void setAfterMax(Connection &conn, const TableMeta &meta, const ColumnMeta &column, const QList<qint64> &leftOut)
{
    // The keys travel as one array literal such as {900}; an empty list gives {}, and <> ALL over
    // {} holds for each row. With keys 3, 7 and 900 in the table and 900 left out, the maximum is
    // 7 and the next value 8.
    QStringList keys;
    for (qint64 k : leftOut)
        keys << QString::number(k);
    // setval(seq, n, false): the next nextval() returns n.
    conn.exec(QStringLiteral("SELECT setval($1::regclass, coalesce((SELECT max(%1) FROM %2"
                             " WHERE %1 <> ALL ($2::bigint[])), 0) + 1, false)")
                  .arg(quoteIdentifier(column.name), quoteIdentifier(meta.name)),
              {QVariant(column.sequence), QVariant(QLatin1Char('{') + keys.join(QLatin1Char(',')) + QLatin1Char('}'))});
}

} // namespace

void restartSequenceAfterMax(Connection &conn, const QString &table, const QString &column,
                             const QList<qint64> &leftOut)
{
    auto meta = knownTable(conn, table);
    const ColumnMeta &c = knownColumn(*meta, column);
    if (!c.sequence.isEmpty())
        setAfterMax(conn, *meta, c, leftOut);
}

int restartSequencesAfterMax(Connection &conn, const QString &table, const QList<qint64> &leftOut)
{
    auto meta = knownTable(conn, table);
    int count = 0;
    for (const ColumnMeta &c : meta->columns)
        if (!c.name.isEmpty() && !c.sequence.isEmpty()) {
            setAfterMax(conn, *meta, c, leftOut);
            ++count;
        }
    return count;
}

void restartSequence(Connection &conn, const QString &table, const QString &column, qint64 next)
{
    auto meta = knownTable(conn, table);
    const ColumnMeta &c = knownColumn(*meta, column);
    if (c.sequence.isEmpty())
        return;
    // A next of 0 or -5 is raised to 1, the lowest value an ascending sequence takes by default.
    conn.exec(QStringLiteral("SELECT setval($1::regclass, $2, false)"),
              {QVariant(c.sequence), QVariant(qMax<qint64>(next, 1))});
}

} // namespace zenka::db
