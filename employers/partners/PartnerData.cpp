/*
 * Composes the SQL of the partner lists, headcounts and employee closing, and binds its
 * parameters. A PartnerScope taken once from the login and the jump mode drives the list
 * functions, which set text and parameters but leave opening the query to the caller. The same
 * scope has to go to the function that writes a condition and to the one that binds it, because
 * the group parameter exists only for logins other than "admin".
 */
#include "employers/partners/PartnerData.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Query.h"

#include <QTime>

namespace zenka {

namespace {
// Compared and written as a bound value, so it must match the stored status text letter for
// letter.
const QString kLeft = QStringLiteral("Kilépett");
}

// Without a data module the user part keeps its defaults, no admin right and an empty group, while
// the jump part is still read.
PartnerScope CurrentPartnerScope()
{
    PartnerScope s;
    if (hasDM()) {
        // The logged-in user's row, whichever row the users' list stands on.
        s.admin = CurrentUserText(QStringLiteral("felhasznalo")) == QLatin1String("admin");
        s.group = CurrentUserText(QStringLiteral("group_name"));
        s.hideLeft = CurrentUserFlag(QStringLiteral("partner_kilepett"));
    }
    s.jump = programState().JumpMode;
    s.jumpKod = programState().JumpPartnerKod;
    return s;
}

void PreparePartnerList(db::Query &query, const PartnerScope &scope)
{
    // One parameter serves both cases: a jump to partner 5 gives "partner_kod=5", the normal list
    // gives "partner_kod<>" with the patients' key. The group and contract-end filters stay in
    // force during a jump.
    const QString key = scope.jump ? QStringLiteral("(partner_kod=:pkod)") : QStringLiteral("(partner_kod<>:pkod)");
    QStringList sql{QStringLiteral("select *"), QStringLiteral("from partner")};
    sql << (scope.admin ? QStringLiteral("where ") + key : QStringLiteral("where (group_name=:usergroup) and ") + key);
    if (scope.hideLeft)
        sql << QStringLiteral("and (datum_szvege is null)");
    // The patients pseudo-partner stays out also when another window jumps to it.
    if (scope.jump)
        sql << QStringLiteral("and (partner_kod<>:paciens)");
    sql << QStringLiteral("order by nev");
    query.close();
    query.sql = sql;
    query.setParam(QStringLiteral("pkod"), scope.jump ? scope.jumpKod : PaciensPartnerKod);
    // Bound under the same test that put :paciens into the text; the same holds for :usergroup
    // below.
    if (scope.jump)
        query.setParam(QStringLiteral("paciens"), PaciensPartnerKod);
    if (!scope.admin)
        query.setParam(QStringLiteral("usergroup"), scope.group);
}

// The result carries no leading "and", so the caller must join it, and leave the joint out when it
// is empty. For the column "dolgozo_pkod" it reads "(dolgozo_pkod in (select partner_kod from
// partner where group_name=:usergroup))".
QString PartnerScopeCondition(const QString &partnerColumn, const PartnerScope &scope)
{
    if (scope.admin)
        return {};
    return QStringLiteral("(%1 in (select partner_kod from partner where group_name=:usergroup))").arg(partnerColumn);
}

void BindPartnerScope(db::Query &query, const PartnerScope &scope)
{
    if (!scope.admin)
        query.setParam(QStringLiteral("usergroup"), scope.group);
}

void PreparePartnerPrintList(db::Query &query, const PartnerScope &scope, bool onlyContracted)
{
    QStringList sql{QStringLiteral("select partner_kod, nev, isz, telepules, cim"), QStringLiteral("from partner")};
    sql << (scope.admin ? QStringLiteral("where (partner_kod<>:pkod)")
                        : QStringLiteral("where (group_name=:usergroup) and (partner_kod<>:pkod)"));
    // A null szerzodeses does not equal true, so such partners drop out too.
    if (onlyContracted)
        sql << QStringLiteral("and (szerzodeses=true)");
    sql << QStringLiteral("order by nev");
    query.close();
    query.sql = sql;
    query.setParam(QStringLiteral("pkod"), PaciensPartnerKod);
    if (!scope.admin)
        query.setParam(QStringLiteral("usergroup"), scope.group);
}

// A single pass counts everything, and without a "group by" it gives one row even for no
// employees, so the counts are then 0. With a class A employee without status, a "Munkában" one
// without class and a "Kilépett" one of class B, it returns a=1, unclassed=1, working=2, left=1
// and b=0. A class other than A to D adds to working alone.
Headcount CountHeadcount(db::Connection &connection, int partnerKod, std::optional<int> siteKod)
{
    // Working: any status but "Kilépett", also none. Unclassed: no class, or an empty one.
    db::Query q(&connection);
    q.sql = {QStringLiteral("select"),
             QStringLiteral("  count(*) filter (where w and feosztaly='A') as a,"),
             QStringLiteral("  count(*) filter (where w and feosztaly='B') as b,"),
             QStringLiteral("  count(*) filter (where w and feosztaly='C') as c,"),
             QStringLiteral("  count(*) filter (where w and feosztaly='D') as d,"),
             QStringLiteral("  count(*) filter (where w and coalesce(feosztaly,'')='') as ures,"),
             QStringLiteral("  count(*) filter (where w) as working,"),
             QStringLiteral("  count(*) filter (where not w) as kilepett"),
             QStringLiteral("from (select feosztaly, coalesce(statusz,'')<>:dolg as w"),
             QStringLiteral("      from dolgozo"),
             siteKod ? QStringLiteral("      where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)) e")
                     : QStringLiteral("      where (dolgozo_pkod=:pkod)) e")};
    q.readOnly = true;
    q.setParam(QStringLiteral("dolg"), kLeft);
    q.setParam(QStringLiteral("pkod"), partnerKod);
    if (siteKod)
        q.setParam(QStringLiteral("tkod"), *siteKod);
    q.open();
    Headcount h;
    auto n = [&q](const char *f) { return q.fieldByName(QString::fromLatin1(f)).asInteger(); };
    h.a = n("a");
    h.b = n("b");
    h.c = n("c");
    h.d = n("d");
    h.unclassed = n("ures");
    h.working = n("working");
    h.left = n("kilepett");
    q.close();
    return h;
}

// The status test in the where clause lets a second call for the same site change nothing and
// return 0. The user name is cut to 20 characters in the statement.
int CloseSiteEmployees(db::Connection &connection, int partnerKod, int siteKod, const QDate &date)
{
    // Employees who left before keep their own exit date; the changed rows
    // get the modification stamps.
    db::Query q(&connection);
    q.sql = {QStringLiteral("update dolgozo set datum_kilepdat=:datum, statusz=:dolg,"),
             QStringLiteral("  m_userid=substr(:userid, 1, 20), m_date=current_date, m_time=:ido"),
             QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod) and (coalesce(statusz,'')<>:dolg)")};
    q.setParam(QStringLiteral("datum"), date);
    q.setParam(QStringLiteral("dolg"), kLeft);
    q.setParam(QStringLiteral("userid"), AppSettings().CurrentUser);
    q.setParam(QStringLiteral("ido"), QTime::currentTime().toString(QStringLiteral("H:mm:ss")));
    q.setParam(QStringLiteral("pkod"), partnerKod);
    q.setParam(QStringLiteral("tkod"), siteKod);
    return q.execSql();
}

// The pointer form of the cast yields null for other exception types instead of throwing, so they
// fall through to the empty result.
QString ReferencingTable(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&error); e && e->isForeignKeyViolation())
        return e->table;
    return {};
}

QString DeleteRefusedText(const QString &refusal, const QString &table)
{
    return refusal + QStringLiteral("\n\nA ") + table + QStringLiteral(" táblában vannak adatok!");
}

} // namespace zenka
