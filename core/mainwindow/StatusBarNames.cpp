/*
 * Reads both lists afresh and writes the two names into the status bar; both queries stay open,
 * positioned on the keys when found.
 */
#include "core/mainwindow/StatusBarNames.h"

#include "platform/db/Query.h"

#include <QLabel>

namespace zenka {

void ShowPartnerAndSiteNames(db::Query &partners, db::Query &sites, int partnerKod, int siteKod, QLabel *partnerPanel,
                             QLabel *sitePanel, const QString &partnerPrefix, const QString &sitePrefix)
{
    partners.close();
    partners.open();
    const bool partnerFound = partners.locate(QStringLiteral("partner_kod"), partnerKod);
    sites.close();
    // The parameter is set between closing and opening, so the sites read are those of this
    // partner. A panel may be nullptr and is then skipped.
    sites.setParam(QStringLiteral("parampkod"), partnerKod);
    sites.open();
    const bool siteFound = sites.locate(QStringLiteral("telephely_kod"), siteKod);
    if (partnerPanel)
        partnerPanel->setText(partnerPrefix +
                              (partnerFound ? partners.fieldByName(QStringLiteral("nev")).asString() : QString()));
    if (sitePanel)
        sitePanel->setText(sitePrefix + (siteFound ? sites.fieldByName(QStringLiteral("nev")).asString() : QString()));
}

} // namespace zenka
