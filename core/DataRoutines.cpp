// Audit stamps, paging and counting of list queries, postcode lookup.
#include "core/AppSettings.h"
#include "core/TDM.h"

#include <QDate>
#include <QTime>

namespace zenka {

void TDM::StampAuditFields(db::Dataset &d)
{
    const auto stamp = [&d](const char *user, const char *date, const char *time) {
        if (db::Field *f = d.findField(QString::fromLatin1(user)))
            f->setValue(AppSettings().CurrentUser);
        if (db::Field *f = d.findField(QString::fromLatin1(date)))
            f->setValue(QDate::currentDate());
        if (db::Field *f = d.findField(QString::fromLatin1(time)))
            f->setValue(QTime::currentTime().toString(QStringLiteral("H:mm:ss")));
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
        if (g && !userTable && ZQueryUser.active() && !ZQueryUser.isEmpty())
            g->setValue(ZQueryUser.fieldByName(QStringLiteral("group_name")).value());
    }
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
    QStringList lines = query.sql;
    if (lines.isEmpty())
        return 0;
    lines[0] = QStringLiteral("select COUNT(*)");
    bool fromSeen = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed().toUpper();
        if (t.startsWith(QLatin1String("FROM")))
            fromSeen = true;
        if (!fromSeen || t.startsWith(QLatin1String("ORDER")) || t.startsWith(QLatin1String("LIMIT")))
            lines[i].clear();
    }
    count.sql = lines;
    // Parameters are copied by name, so that a blanked line cannot shift them.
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
