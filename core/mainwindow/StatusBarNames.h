#pragma once
// The status bar's names of a working partner and site: the partner list
// (every partner) and the site list (:parampkod) are positioned on the keys,
// and their names go into the two panels (empty when not found).
class QLabel;

namespace zenka {

namespace db {
class Query;
}

void ShowPartnerAndSiteNames(db::Query &partners, db::Query &sites, int partnerKod, int siteKod, QLabel *partnerPanel,
                             QLabel *sitePanel);

} // namespace zenka
