// Audit stamps, paging and counting of list queries, postcode lookup.
#include "core/AppSettings.h"
#include "core/AuditStamp.h"
#include "core/TDM.h"
#include "core/TajMatches.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "platform/db/AuditStamps.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlScan.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zenka {

void TDM::StampAuditFields(db::Dataset &d)
{
    // The same stamp as the rows written by statements of their own.
    const AuditStamp now = AuditStamp::now();
    const auto stamp = [&d, &now](const char *user, const char *date, const char *time) {
        if (db::Field *f = d.findField(QString::fromLatin1(user)))
            f->setValue(now.user);
        if (db::Field *f = d.findField(QString::fromLatin1(date)))
            f->setValue(now.date);
        if (db::Field *f = d.findField(QString::fromLatin1(time)))
            f->setValue(now.time);
    };
    if (d.state() == db::DatasetState::Edit) {
        stamp("m_userid", "m_date", "m_time");
    } else if (d.state() == db::DatasetState::Insert) {
        stamp("c_userid", "c_date", "c_time");
        // The logged-in user's group marks who owns the new row. In the user
        // table itself the column is the user's own group, chosen in the window,
        // and is left as it is.
        auto *q = dynamic_cast<db::Query *>(&d);
        const bool userTable = q && q->resolvedTable() == QLatin1String("zenka_user");
        db::Field *g = d.findField(QStringLiteral("group_name"));
        if (g && !userTable)
            if (const QVariant group = CurrentUserValue(QStringLiteral("group_name")); group.isValid())
                g->setValue(group);
    }
}

QStringList TDM::AuditColumns() { return db::auditStampColumns(); }

namespace {

// The TAJ look-ups' conditions, shared by the single and the batch form.
// The index key: the number without its dashes and blanks, upper case
// (dolgozo_pkod_tajszam_idx).
QString tajKey(const QString &stored) { return QStringLiteral("upper(translate(%1, '- ', ''))").arg(stored); }
// A stored number written with digits, dashes and blanks whose digits are `digits`.
QString tajNumberMatch(const QString &stored, const QString &digits)
{
    return QStringLiteral("regexp_replace(%1, '[^0-9]', '', 'g') = %2 AND btrim(translate(%1, '-', '')) ~ '^[0-9 ]+$'")
        .arg(stored, digits);
}
// A stored document number equal to `typed`, regardless of letter case.
QString tajTextMatch(const QString &stored, const QString &typed)
{
    return QStringLiteral("upper(btrim(%1)) = upper(%2)").arg(stored, typed);
}

// A typed TAJ as the look-ups compare it. A TAJ number is one number however
// it is written ("123-456-789", "123456789", "123 456 789 "): compared by its
// digits. Another document number (letters in it) is compared as text.
struct TypedTaj {
    QString typed;   // trimmed; empty when nothing is sought
    QString digits;
    bool numberOnly = false;
};

TypedTaj typedTaj(const QString &taj)
{
    TypedTaj t{taj.trimmed(), {}, false};
    t.digits = TajDigits(t.typed);
    t.numberOnly = QString(t.typed).remove(u'-').remove(u' ') == t.digits;
    if (t.numberOnly && t.digits.isEmpty())
        t.typed.clear();   // dashes and blanks only: no number
    return t;
}

} // namespace

bool TDM::TajTakenAtPartner(db::Connection &connection, const QString &taj, const QVariant &partner, int exceptEmployee)
{
    const TypedTaj t = typedTaj(taj);
    if (t.typed.isEmpty())
        return false;
    // Both look-ups go through the index on the partner and the number
    // without its dashes and blanks, upper case: the number's digits are that
    // key of a number written with dashes and blanks, and a text equal to
    // another's is equal in that key too; the exact comparison then runs on
    // the partner's few matching rows only.
    const QString stored = QStringLiteral("taj");
    const db::ResultPtr r = t.numberOnly
        ? connection.exec(QStringLiteral("SELECT 1 FROM dolgozo WHERE dolgozo_pkod = $1 AND dolgozo_kod <> $3 AND %1 = $2"
                                         " AND %2 LIMIT 1")
                              .arg(tajKey(stored), tajNumberMatch(stored, QStringLiteral("$2"))),
                          {partner, t.digits, exceptEmployee})
        : connection.exec(QStringLiteral("SELECT 1 FROM dolgozo WHERE dolgozo_pkod = $1 AND dolgozo_kod <> $3 AND %1 = %2"
                                         " AND %3 LIMIT 1")
                              .arg(tajKey(stored), tajKey(QStringLiteral("$2")), tajTextMatch(stored, QStringLiteral("$2"))),
                          {partner, t.typed, exceptEmployee});
    return PQntuples(r.get()) > 0;
}

TajMatches TajsAtPartner(db::Connection &connection, const QStringList &tajs, const QVariant &partner)
{
    TajMatches m;
    m.taken.assign(size_t(tajs.size()), false);
    m.earlier.assign(size_t(tajs.size()), {});
    // Every TAJ as it would be written (s, null when not written) and as it
    // is sought (t, d, n; t null when nothing is sought), in one document.
    QJsonArray rows;
    bool sought = false;
    for (qsizetype i = 0; i < tajs.size(); ++i) {
        const TypedTaj t = typedTaj(tajs[i]);
        sought = sought || !t.typed.isEmpty();
        rows.append(QJsonObject{{QStringLiteral("i"), int(i)},
                                {QStringLiteral("s"), tajs[i].isEmpty() ? QJsonValue() : QJsonValue(tajs[i])},
                                {QStringLiteral("t"), t.typed.isEmpty() ? QJsonValue() : QJsonValue(t.typed)},
                                {QStringLiteral("d"), t.digits},
                                {QStringLiteral("n"), t.numberOnly}});
    }
    if (!sought)
        return m;
    // The same conditions as the single look-up: the partner's employees by
    // the index key (k), and the earlier numbers of the list by a hash join
    // on the same key of what they write (sk).
    const auto match = [](const QString &stored) {
        return QStringLiteral("CASE WHEN j.n THEN %1 ELSE %2 END")
            .arg(tajNumberMatch(stored, QStringLiteral("j.d")), tajTextMatch(stored, QStringLiteral("j.t")));
    };
    const db::ResultRows q(connection.exec(
        QStringLiteral("WITH w AS (SELECT i, s, t, d, n, CASE WHEN n THEN d ELSE %1 END AS k, %2 AS sk"
                       " FROM json_to_recordset($2::json) AS u(i integer, s text, t text, d text, n boolean)),"
                       " p AS (SELECT j.i, string_agg(e.i::text, ',' ORDER BY e.i) AS earlier FROM w j JOIN w e"
                       " ON e.sk = j.k AND e.i < j.i AND %3 GROUP BY j.i)"
                       " SELECT j.i, EXISTS (SELECT 1 FROM dolgozo WHERE dolgozo_pkod = $1 AND %4 = j.k AND %5), p.earlier"
                       " FROM w j LEFT JOIN p ON p.i = j.i WHERE j.t IS NOT NULL ORDER BY j.i")
            .arg(tajKey(QStringLiteral("t")), tajKey(QStringLiteral("s")), match(QStringLiteral("e.s")),
                 tajKey(QStringLiteral("taj")), match(QStringLiteral("taj"))),
        {partner, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}));
    for (int r = 0; r < q.count(); ++r) {
        const int i = q.integer(r, 0);
        if (i < 0 || i >= tajs.size())
            continue;
        m.taken[size_t(i)] = q.flag(r, 1);
        // The earlier positions as "1,4" (null: none).
        if (q.isNull(r, 2))
            continue;
        for (const QString &e : q.text(r, 2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            m.earlier[size_t(i)].push_back(e.toInt());
    }
    return m;
}

void TDM::SetQueryLimit(db::Query &query, bool noLimit, int page)
{
    QString line;
    if (!noLimit) {
        const int limit = AppSettings().LimitNum;
        line = QStringLiteral("  LIMIT ") + QString::number(limit);
        if (page != 0)
            line += QStringLiteral(" OFFSET ") + QString::number(qlonglong(limit) * page);
    }
    int found = -1;
    for (int i = 0; i < query.sql.size(); ++i)
        if (query.sql[i].left(7) == QLatin1String("  LIMIT"))
            found = i;
    if (found > 0)
        query.sql[found] = line;
    else
        query.sql << line;
}

int TDM::GetRecordCount(db::Query &query)
{
    db::Query count(query.connection() ? query.connection() : &ZConnection);
    count.setObjectName(QStringLiteral("GetSQLRowCountSQL"));
    count.readOnly = true;
    // The list's own query, without the paging line, counted as it stands:
    // DISTINCT, GROUP BY and UNION lists count the rows they list.
    QStringList lines;
    for (const QString &line : query.sql)
        if (line.left(7) != QLatin1String("  LIMIT") && !line.trimmed().isEmpty())
            lines << line;
    if (lines.isEmpty())
        return 0;
    // A trailing semicolon would end the statement inside the brackets.
    QString &last = lines.last();
    while (last.trimmed().endsWith(QLatin1Char(';')))
        last = last.trimmed().chopped(1);
    // Its closing ORDER BY goes: the count is the same, and the server need
    // not read and sort the rows in order (nor keep the list a subquery of its own).
    count.sql = QStringList{QStringLiteral("select count(*) from ("), db::withoutTrailingOrderBy(lines.join(QLatin1Char('\n'))),
                            QStringLiteral(") as lista")};
    // Parameters are copied by name.
    for (int i = 0; i < count.paramCount(); ++i)
        if (db::Param *p = query.findParam(count.paramAt(i).name))
            count.paramAt(i).value = p->value;
    count.open();
    const int n = count.fieldByName(QStringLiteral("count")).asInteger();
    count.close();
    return n;
}

void TDM::GetPostcodeByTown(const QString &town, QString &postcode)
{
    GetIszamQuery.close();
    GetIszamQuery.setParam(QStringLiteral("paramTelepules"), town);
    GetIszamQuery.open();
    postcode = GetIszamQuery.isEmpty() ? QString() : GetIszamQuery.fieldByName(QStringLiteral("isz")).asString();
    GetIszamQuery.close();
}

void TDM::GetTownByPostcode(const QString &postcode, QString &town)
{
    GetTelepulesQuery.close();
    GetTelepulesQuery.setParam(QStringLiteral("paramisz"), postcode);
    GetTelepulesQuery.open();
    town = GetTelepulesQuery.isEmpty() ? QString() : GetTelepulesQuery.fieldByName(QStringLiteral("telepules")).asString();
    GetTelepulesQuery.close();
}

} // namespace zenka
