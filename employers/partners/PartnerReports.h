#pragma once
// The partner register's printouts: the data sheet of the current partner,
// the list of partners with their sites, and each partner's working
// employees by health class. Each report is wrapped in a composite of its
// own; every figure a report accumulates starts from zero when it is
// prepared, so the preview, the print and the PDF show the same numbers.
#include "employers/partners/PartnerData.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <functional>

namespace zenka {

class PartnerReports {
public:
    // `partner`: the register's partner list (the data sheet prints its current row).
    explicit PartnerReports(db::Dataset &partner);

    report::Report DataSheet;   // data sheet
    report::Report ListWithSites;   // list with sites
    report::Report HealthClassCounts;          // health-class counts
    report::CompositeReport DataSheetPrintout;
    report::CompositeReport ListPrintout;
    report::CompositeReport HealthClassPrintout;

    db::Query ZQueryPartnerList;
    db::Query ZQueryTelephelyList;
    db::MemTable MemoryTableFEOsztaly;

    // Opens the list of partners for the scope (only contracted ones when asked).
    void prepareList(const PartnerScope &scope, bool onlyContracted);
    // Fills MemoryTableFEOsztaly for the scope's partners; `progress` hears
    // the number of partners, then each one done.
    void countHealthClasses(const PartnerScope &scope, bool onlyContracted,
                            const std::function<void(int done, int total)> &progress = {});

private:
    void buildDataSheet(db::Dataset &partner);
    void buildList();
    void buildHealthClasses();
    int listCounter_ = 0;
    int totals_[6] = {};
    int sitesOfPartner_ = 0;
};

} // namespace zenka
