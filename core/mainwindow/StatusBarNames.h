#pragma once
// The status bar's names of a working partner and site: the partner list
// (every partner) and the site list (:parampkod) are read again and
// positioned on the keys, and their names go into the two panels after the
// given prefixes (a name is empty when not found).
#include <QString>

class QLabel;

namespace zenka {

namespace db {
class Query;
}

void ShowPartnerAndSiteNames(db::Query &partners, db::Query &sites, int partnerKod, int siteKod, QLabel *partnerPanel,
                             QLabel *sitePanel, const QString &partnerPrefix = {}, const QString &sitePrefix = {});

} // namespace zenka
