#pragma once
// The printed biological risk assessment: cover, the survey page with the
// site, the exposed headcounts and the sixteen agent groups, the list of the
// assessed agents, one page per agent (the agent templates' page) and the
// closing block with place, date and signer.
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Dataset;
}

class BioKockazatReport {
public:
    BioKockazatReport(db::Dataset &assessment, db::Dataset &agents, db::Dataset &survey, db::Dataset &site);

    report::Report QuickRep2, QuickRep3, QuickRep4, QuickRep1, QuickRep5;
    report::CompositeReport QRCompositeReport1;

    QString SiteAddress() const;
    QString AssessmentDate() const;
    QString PlaceAndDate() const;
    int ExposedTotal() const;
    // "Van", "Nincs" or empty for a group's column suffix.
    QString Presence(const QString &group) const;

private:
    db::Dataset &assessment_;
    db::Dataset &agents_;
    db::Dataset &survey_;
    db::Dataset &site_;
};

} // namespace zenka
