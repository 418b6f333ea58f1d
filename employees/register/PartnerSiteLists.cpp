/*
 * Keeps two read-only queries in step, the partners and the sites of the current partner;
 * showSites has to be called whenever the partner row changes.
 */
#include "employees/register/PartnerSiteLists.h"

#include "core/TDM.h"
#include "employers/partners/PartnerData.h"

namespace zenka {

PartnerSiteLists::PartnerSiteLists()
{
    for (auto [q, name] : {std::pair{&ZQueryPartner, "ZQueryPartner"}, {&ZQueryTelephely, "ZQueryTelephely"}}) {
        q->setObjectName(QString::fromLatin1(name));
        q->readOnly = true;
        // Without a data module the queries are still built, only with no connection.
        if (hasDM())
            q->setConnection(&DM().ZConnection);
    }
    ZQueryTelephely.sql = {QStringLiteral("select *"), QStringLiteral("from telephely"),
                           QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")};
}

void PartnerSiteLists::open()
{
    PartnerScope scope = CurrentPartnerScope();
    // Both switches are turned off on this local copy of the scope.
    scope.jump = false;
    scope.hideLeft = false;
    PreparePartnerList(ZQueryPartner, scope);
    ZQueryPartner.open();
    ZQueryPartner.first();
    showSites();
}

void PartnerSiteLists::showSites()
{
    if (!ZQueryPartner.active())
        return;
    // An empty partner list gives the key 0 for the site query.
    const int partnerKod = ZQueryPartner.isEmpty() ? 0 : ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).asInteger();
    // If the sites of partner 12 are open, another call for 12 keeps the chosen site row; partner
    // 15 reopens the query on its first site.
    if (ZQueryTelephely.active() && ZQueryTelephely.paramByName(QStringLiteral("parampkod")).value.toInt() == partnerKod)
        return;
    ZQueryTelephely.close();
    ZQueryTelephely.setParam(QStringLiteral("parampkod"), partnerKod);
    ZQueryTelephely.open();
    ZQueryTelephely.first();
}

void PartnerSiteLists::close()
{
    ZQueryPartner.close();
    ZQueryTelephely.close();
}

// Taken from the site row itself, so it belongs to the same row as site(); 0 means no site.
int PartnerSiteLists::sitePartner() const
{
    return siteChosen() ? ZQueryTelephely.fieldByName(QStringLiteral("telephely_pkod")).asInteger() : 0;
}

int PartnerSiteLists::site() const
{
    return siteChosen() ? ZQueryTelephely.fieldByName(QStringLiteral("telephely_kod")).asInteger() : 0;
}

} // namespace zenka
