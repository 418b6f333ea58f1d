#pragma once
// The partner and site lists of the copy's filter and the move's target: the
// partners the login may reach (never the patients pseudo-partner, also while
// another window jumped here), and the sites of the current partner.
#include "platform/db/Query.h"

namespace zenka {

struct PartnerSiteLists {
    PartnerSiteLists();

    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;

    // Every partner of the login by name, on the first, with its sites.
    void open();
    // The current partner's sites, on the first (nothing when they are shown already).
    void showSites();
    void close();
    bool siteChosen() const { return ZQueryTelephely.active() && !ZQueryTelephely.isEmpty(); }
    int sitePartner() const;
    int site() const;
};

} // namespace zenka
