#pragma once
// The baseline printout's section "Laboradatok": each laboratory request of
// the employee, oldest first, with its date, its reason and its own blood
// lines; the second report "Labor adatok rögzítése (Vizelet)" lists each
// request's own urine lines the same way, leaving out a request without any.
// The lines are reopened for every request as it prints.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace zenka {

class LabSection {
public:
    LabSection();
    LabSection(const LabSection &) = delete;
    LabSection &operator=(const LabSection &) = delete;

    db::Query ZQueryLabor;                 // the employee's requests
    db::Query BloodRows, UrineRows;        // the printing request's lines
    report::Report BloodResults, UrineResults;

    // Reopens the requests of the employee `dkod`.
    void Load(int dkod);

private:
    void build(report::Report &r, const QString &heading, db::Query &lines, bool titled);
};

} // namespace zenka
