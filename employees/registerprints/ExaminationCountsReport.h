#pragma once
// The yearly examination list "Elvégzett vizsgálatok listázása" over the
// rows of `MemoryTableVizsgalatok2` (ExaminationCounts.h).
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Connection;
}

class ExaminationCountsReport {
public:
    ExaminationCountsReport();
    ExaminationCountsReport(const ExaminationCountsReport &) = delete;
    ExaminationCountsReport &operator=(const ExaminationCountsReport &) = delete;

    // Fills the rows for the partner, year and kind ("-" every kind); the
    // row count.
    int Collect(db::Connection &connection, int partnerKod, int year, const QString &kind);

    db::MemTable MemoryTableVizsgalatok2;
    report::Report Counts;
    report::CompositeReport Printout;
    int year = 0;
};

} // namespace zenka
