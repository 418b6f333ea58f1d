/*
 * Moves a numbered outline between its database table and the in-memory points, for both the
 * template and the examination tables, which differ only in table and column names. renumber()
 * ties the steps together: it loads one owner's points, lets RenumberPoints() work on a copy and
 * writes back only the rows that differ. The object holds nothing but names, so the connection and
 * the owner's key come with each call.
 */
#include "employers/psycho/OutlineTable.h"

#include "core/AuditStamp.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <libpq-fe.h>

namespace zenka {

namespace {
// SQL null becomes an empty string, which toInt() in load() turns into 0.
QString text(PGresult *r, int row, int column)
{
    return PQgetisnull(r, row, column) ? QString() : QString::fromUtf8(PQgetvalue(r, row, column));
}
} // namespace

const OutlineTable &OutlineTable::templatePoints()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const OutlineTable t{QStringLiteral("kockazat_pszmintapont"), QStringLiteral("kockazat_pszmintapont_kod"),
                                QStringLiteral("kockazat_pszmintapont_tkod")};
    return t;
}

const OutlineTable &OutlineTable::examinationPoints()
{
    static const OutlineTable t{QStringLiteral("kockazat_pszelemzespont"),
                                QStringLiteral("kockazat_pszelemzespont_kod"),
                                QStringLiteral("kockazat_pszelemzespont_tkod")};
    return t;
}

std::vector<OutlinePoint> OutlineTable::load(db::Connection &c, const QVariant &ownerKey) const
{
    // Table and column names cannot be bound as parameters and are put into the text, while the
    // owner's key is bound as $1. The key as second sort column fixes the order of rows with equal
    // sort keys; the stable sort in RenumberPoints() keeps that order among siblings of equal
    // position.
    const db::ResultPtr r =
        c.exec(QStringLiteral("select %1, szulo, ertek, melyseg, sorszam, sorszamszov, szuloszov, engedely, masol"
                              " from %2 where %3 = $1 order by sorszamszov, %1")
                   .arg(key, table, owner),
               {ownerKey});
    std::vector<OutlinePoint> points;
    const int rows = PQntuples(r.get());
    points.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        OutlinePoint p;
        // The column numbers follow the select list above and have to change with it.
        p.key = text(r.get(), i, 0).toInt();
        p.szulo = text(r.get(), i, 1);
        p.ertek = text(r.get(), i, 2);
        p.melyseg = text(r.get(), i, 3).toInt();
        // A null position loads as 0, which RenumberPoints() takes as not numbered yet and places
        // last among the siblings.
        p.sorszam = text(r.get(), i, 4).toInt();
        p.sorszamszov = text(r.get(), i, 5);
        p.szuloszov = text(r.get(), i, 6);
        p.engedely = text(r.get(), i, 7);
        // PostgreSQL sends a true boolean as "t" in text form.
        p.masol = text(r.get(), i, 8) == QLatin1String("t");
        points.push_back(std::move(p));
    }
    return points;
}

// Returns how many rows were sent for update, 0 when nothing differs and no statement is run.
int OutlineTable::writeChanged(db::Connection &c, const std::vector<OutlinePoint> &before,
                               const std::vector<OutlinePoint> &after) const
{
    // Matched by key because the renumbering also reorders the list. The hash points into before,
    // which must stay unchanged meanwhile.
    QHash<int, const OutlinePoint *> old;
    for (const OutlinePoint &p : before)
        old.insert(p.key.toInt(), &p);
    QJsonArray rows;
    for (const OutlinePoint &p : after) {
        const OutlinePoint *o = old.value(p.key.toInt());
        // The work mark masol is not compared or written, so a point that differs only there is
        // skipped.
        if (o && o->sameOutline(p))
            continue;
        rows.append(QJsonObject{{"k", p.key.toInt()},
                                {"szulo", p.szulo},
                                {"ertek", p.ertek},
                                {"melyseg", p.melyseg},
                                {"sorszam", p.sorszam},
                                {"sorszamszov", p.sorszamszov},
                                {"szuloszov", p.szuloszov},
                                {"engedely", p.engedely}});
    }
    if (rows.isEmpty())
        return 0;
    // One statement for every changed row; an empty parent is stored empty.
    c.exec(QStringLiteral("update %1 t set szulo = x.szulo, ertek = x.ertek, melyseg = x.melyseg,"
                          " sorszam = x.sorszam, sorszamszov = x.sorszamszov, szuloszov = x.szuloszov,"
                          " engedely = x.engedely, m_userid = $2, m_date = $3, m_time = $4"
                          " from json_to_recordset($1::json) as x(k integer, szulo text, ertek text,"
                          " melyseg smallint, sorszam smallint, sorszamszov text, szuloszov text, engedely text)"
                          " where t.%2 = x.k")
               .arg(table, key),
           [&] {
               // The JSON is $1, and the audit values must follow in the order user, date, time to
               // meet $2 to $4.
               std::vector<QVariant> p = {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))};
               for (const QVariant &v : AuditStamp::now().params())
                   p.push_back(v);
               return p;
           }());
    return int(rows.size());
}

// If point 2 of 1, 2, 3 was deleted, 3 becomes 2, and with the cascade its child 3.1 becomes 2.1.
// Point 1 stays as it was and is not written.
int OutlineTable::renumber(db::Connection &c, const QVariant &ownerKey, bool cascade) const
{
    const std::vector<OutlinePoint> before = load(c, ownerKey);
    std::vector<OutlinePoint> after = before;
    RenumberPoints(after, cascade);
    return writeChanged(c, before, after);
}

// Counts direct children only: for "1" the point 1.1 counts, but 1.1.1 does not, as its parent is
// 1.1.
int OutlineTable::childCount(db::Connection &c, const QVariant &ownerKey, const QString &ertek) const
{
    const db::ResultPtr r =
        c.exec(QStringLiteral("select count(*) from %1 where %2 = $1 and szulo = $2").arg(table, owner),
               {ownerKey, ertek});
    // count(*) gives one row even when nothing matches, so row 0 is read without checking the
    // number of rows.
    return QString::fromLatin1(PQgetvalue(r.get(), 0, 0)).toInt();
}

} // namespace zenka
