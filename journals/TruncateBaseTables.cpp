/*
 * Empties the fixed list of base tables in one transaction, through a query object lent by the
 * caller, whose SQL text is overwritten on the way.
 */
#include "journals/TruncateBaseTables.h"

#include "platform/db/Transaction.h"

namespace zenka {

const QStringList &TruncateBaseTables()
{
    // CASCADE also empties the tables whose foreign keys point at these two.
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
    // The argument carries options besides the name, so it is joined in as SQL text and cannot be
    // a bound value.
    query.sql = {QStringLiteral("truncate table ") + argument};
    query.execSql();
    query.close();
}

void TruncateAllBaseTables(db::Query &query)
{
    db::Transaction guard(*query.connection());
    for (const QString &argument : TruncateBaseTables())
        TruncateTable(query, argument);
    guard.commit();
}

} // namespace zenka
