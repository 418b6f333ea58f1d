/*
 * Gives an employee's rows a new partner and site key, table by table. The names found in the
 * catalogue form the list that the count and the move work through. Those names go into the SQL
 * text as quoted identifiers, while the keys travel as parameters.
 */
#include "employees/register/EmployeeMove.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace zenka {

namespace {

// An identifier cannot be bound as a parameter, so it is quoted here; inner quotes are doubled, so
// a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QStringList EmployeeKeyedTables(db::Connection &connection)
{
    db::Query q(&connection);
    q.readOnly = true;
    // The subquery counts how many of the three link columns a table has: one with only _dkod and
    // _pkod gives 2 and is left out.
    q.sql = {QStringLiteral("select cast(t.table_name as text) as nev"),
             QStringLiteral("from information_schema.tables t"),
             QStringLiteral("where (t.table_schema = current_schema()) and (t.table_type = 'BASE TABLE') and"),
             QStringLiteral("  (select count(*) from information_schema.columns c"),
             QStringLiteral("   where (c.table_schema = t.table_schema) and (c.table_name = t.table_name) and"),
             QStringLiteral("   (c.column_name in (t.table_name || '_dkod', t.table_name || '_pkod', t.table_name || '_tkod'))) = 3 and"),
             // The site's psychosocial examinations name an employee but
             // belong to the site (numbered per site): they stay with it.
             QStringLiteral("  (t.table_name <> 'kockazat_pszelemzes')"),
             QStringLiteral("order by t.table_name")};
    q.open();
    QStringList tables;
    q.forEachRow([&] { tables << q.fieldByName(QStringLiteral("nev")).asString(); });
    return tables;
}

int CountEmployeeRows(db::Connection &connection, const QStringList &tables, int dolgozoKod)
{
    int rows = 0;
    for (const QString &table : tables) {
        db::Query q(&connection);
        q.readOnly = true;
        q.sql = {QStringLiteral("select count(*) as db from %1 where %2=:dkod").arg(quoted(table), quoted(table + "_dkod"))};
        q.setParam(QStringLiteral("dkod"), dolgozoKod);
        q.open();
        rows += q.fieldByName(QStringLiteral("db")).asInteger();
    }
    return rows;
}

void MoveEmployee(db::Connection &connection, const QStringList &tables, int dolgozoKod, int partnerKod, int siteKod,
                  const std::function<void()> &moveEmployeeRow,
                  const std::function<void(const EmployeeMoveProgress &)> &progress)
{
    // With 3 rows in the first table and 2 in the second, progress hears done as 0, 3 and 5 of a
    // total of 5.
    EmployeeMoveProgress p;
    p.total = CountEmployeeRows(connection, tables, dolgozoKod);
    if (progress)
        progress(p);
    db::Transaction transaction(connection);
    for (const QString &table : tables) {
        db::Query q(&connection);
        // The four names are filled in by one arg call, so a percent sign inside a name is not
        // taken for a placeholder.
        q.sql = {QStringLiteral("update %1 set %2=:pkod, %3=:tkod where %4=:dkod")
                     .arg(quoted(table), quoted(table + "_pkod"), quoted(table + "_tkod"), quoted(table + "_dkod"))};
        q.setParam(QStringLiteral("pkod"), partnerKod);
        q.setParam(QStringLiteral("tkod"), siteKod);
        q.setParam(QStringLiteral("dkod"), dolgozoKod);
        p.done += q.execSql();
        if (progress)
            progress(p);
    }
    // Must stay before the commit: an exception here then undoes the table updates above as well.
    if (moveEmployeeRow)
        moveEmployeeRow();
    transaction.commit();
}

} // namespace zenka
