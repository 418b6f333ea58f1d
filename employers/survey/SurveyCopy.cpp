/*
 * Copies a survey's three item tables row by row through two queries per table: one open on the
 * source survey's rows, the other on the target's, into which each row is appended and posted.
 * CopyRowColumns moves values by column name, and a predicate from its caller decides what is left
 * out. No transaction is opened here, so undoing rows already posted when a later one fails is the
 * caller's task.
 */
#include "employers/survey/SurveyCopy.h"

#include "core/TDM.h"
#include "platform/db/Query.h"

namespace zenka {

namespace {
struct ItemTable {
    const char *table;
    const char *order;
};
// The position in this array is the list number given to `progress`: 0, 1 and 2. Each name is also
// the prefix of its table's key and link columns, `_kod` and `_tkod`.
const ItemTable kItemTables[] = {
    {"kockazat_felmeropszicho", "szuloszov"},
    {"kockazat_felmerovegyi", "nev"},
    {"kockazat_felmeroeve", "szuloszov"},
};

QStringList listSql(const QString &table, const QString &order)
{
    return {QStringLiteral("select * "), QStringLiteral("from ") + table,
            QStringLiteral("where (") + table + QStringLiteral("_tkod=:tkod)"), QStringLiteral("order by ") + order};
}
} // namespace

bool SurveyCopySkips(const QString &column)
{
    return column == QLatin1String("kockazat_felmero_kod") || column == QLatin1String("kockazat_felmero_pkod") ||
           column == QLatin1String("kockazat_felmero_tkod") || TDM::AuditColumns().contains(column);
}

void CopyRowColumns(const db::Dataset &from, db::Dataset &to, const std::function<bool(const QString &)> &skip)
{
    for (int i = 0; i < from.fieldCount(); ++i) {
        const db::Field &f = from.fieldAt(i);
        if (skip(f.fieldName()))
            continue;
        // A column the target lacks is passed over without an error.
        if (db::Field *t = to.findField(f.fieldName()))
            t->setValue(f.value());
    }
}

void CopySurveyItems(db::Connection &connection, int sourceKey, int targetKey,
                     const std::function<void(int, int, int)> &progress)
{
    int list = 0;
    for (const ItemTable &t : kItemTables) {
        const QString table = QString::fromLatin1(t.table);
        const QString key = table + QStringLiteral("_kod");
        const QString link = table + QStringLiteral("_tkod");
        db::Query source(&connection);
        source.sql = listSql(table, QString::fromLatin1(t.order));
        source.setParam(QStringLiteral("tkod"), sourceKey);
        source.open();
        db::Query target(&connection);
        target.sql = listSql(table, QString::fromLatin1(t.order));
        target.setParam(QStringLiteral("tkod"), targetKey);
        target.open();
        const int total = source.recordCount();
        if (progress)
            progress(list, 0, total);
        int done = 0;
        for (source.first(); !source.eof(); source.next()) {
            target.append();
            // A copied item is a new row: stamped by the copy, not with its source's stamps.
            const QStringList audit = TDM::AuditColumns();
            // The link column is copied here with the source survey's key, so it has to be
            // overwritten afterwards, before the post.
            CopyRowColumns(source, target, [&](const QString &c) { return c == key || audit.contains(c); });
            target.fieldByName(link).setAsInteger(targetKey);
            if (hasDM())
                DM().StampAuditFields(target);
            target.post();
            if (progress)
                progress(list, ++done, total);
        }
        ++list;
    }
}

} // namespace zenka
