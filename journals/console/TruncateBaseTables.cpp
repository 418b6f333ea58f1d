/*
 * Each entry of one fixed list is the tail of a TRUNCATE statement, and its first word doubles as
 * the name used to look the table up. TruncateAllBaseTables works through the list inside a single
 * transaction, passes over entries whose table is absent and commits once at the end, so an
 * exception on the way leaves that commit unreached.
 */
#include "journals/console/TruncateBaseTables.h"

#include "platform/db/Transaction.h"

namespace zenka {

const QStringList &TruncateBaseTables()
{
    static const QStringList arguments = {
        QStringLiteral("tulajdonos RESTART IDENTITY"),
        QStringLiteral("naptar RESTART IDENTITY"),
        QStringLiteral("verzio RESTART IDENTITY"),
        QStringLiteral("naplo_forgalmi RESTART IDENTITY"),
        QStringLiteral("naplo_oltas RESTART IDENTITY"),
        QStringLiteral("naplo_statisztika RESTART IDENTITY"),
        QStringLiteral("zenka_user RESTART IDENTITY CASCADE"),
        QStringLiteral("partner RESTART IDENTITY CASCADE"),
    };
    return arguments;
}

void TruncateTable(db::Query &query, const QString &argument)
{
    query.close();
    query.sql = {QStringLiteral("truncate table ") + argument};
    query.execSql();
    query.close();
}

namespace {
// A table of the list that this database does not have yet (its subsystem
// has not created it) holds no rows: there is nothing to empty.
bool tableExists(db::Connection &connection, const QString &argument)
{
    // to_regclass gives null for an unknown name, where a regclass cast would raise an error and
    // spoil the open transaction. "naptar RESTART IDENTITY" is looked up as "naptar".
    const db::ResultPtr r = connection.exec(QStringLiteral("select to_regclass($1) is not null"),
                                            {argument.section(QLatin1Char(' '), 0, 0)});
    return QByteArray(PQgetvalue(r.get(), 0, 0)) == "t";
}
} // namespace

void TruncateAllBaseTables(db::Query &query)
{
    db::Connection &connection = *query.connection();
    db::Transaction guard(connection);
    for (const QString &argument : TruncateBaseTables())
        if (tableExists(connection, argument))
            TruncateTable(query, argument);
    guard.commit();
}

} // namespace zenka
