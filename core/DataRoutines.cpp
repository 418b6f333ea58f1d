// Audit stamps, paging and counting of list queries, postcode lookup.
#include "core/AppSettings.h"
#include "core/AuditStamp.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "platform/db/AuditStamps.h"
#include "platform/db/SqlScan.h"

#include <QDate>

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

bool TDM::TajTakenAtPartner(db::Connection &connection, const QString &taj, const QVariant &partner)
{
    const QString typed = taj.trimmed();
    if (typed.isEmpty())
        return false;
    // A TAJ number is one number however it is written ("123-456-789",
    // "123456789", "123 456 789 "): compared by its digits. Another document
    // number (letters in it) is compared as text, regardless of letter case.
    // Both look-ups go through the index on the partner and the number
    // without its dashes and blanks, upper case (dolgozo_pkod_tajszam_idx):
    // the number's digits are that key of a number written with dashes and
    // blanks, and a text equal to another's is equal in that key too; the
    // exact comparison then runs on the partner's few matching rows only.
    const QString digits = TajDigits(typed);
    const bool numberOnly = QString(typed).remove(u'-').remove(u' ') == digits;
    if (numberOnly && digits.isEmpty())
        return false;   // dashes and blanks only: no number
    const db::ResultPtr r = numberOnly
        ? connection.exec(QStringLiteral("SELECT 1 FROM dolgozo WHERE dolgozo_pkod = $1"
                                         " AND upper(translate(taj, '- ', '')) = $2"
                                         " AND regexp_replace(taj, '[^0-9]', '', 'g') = $2"
                                         " AND btrim(translate(taj, '-', '')) ~ '^[0-9 ]+$' LIMIT 1"),
                          {partner, digits})
        : connection.exec(QStringLiteral("SELECT 1 FROM dolgozo WHERE dolgozo_pkod = $1"
                                         " AND upper(translate(taj, '- ', '')) = upper(translate($2, '- ', ''))"
                                         " AND upper(btrim(taj)) = upper($2) LIMIT 1"),
                          {partner, typed});
    return PQntuples(r.get()) > 0;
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
