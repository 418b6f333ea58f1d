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

    // In print order (their object names are the designer's).
    report::Report Cover, SurveyPage, AgentList, AgentPages, Closing;
    report::CompositeReport Assessment;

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
