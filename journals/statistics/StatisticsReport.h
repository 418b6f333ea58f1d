#pragma once
// The four A4 portrait pages of an annual statistics report, over the
// current row of the window's report dataset: 1.x and 2.1, then 2.2, then
// 4.x, then 3.6. Page 1 names the filtered employer at the top left (only
// while `filter_partner` is set) and the day of printing at the right.
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Dataset;
}

class StatisticsReport {
public:
    explicit StatisticsReport(db::Dataset &report);

    report::Report HeaderPage;
    report::Report HazardsPage;
    report::Report ExaminationsPage;
    report::Report VaccinationsPage;
    report::CompositeReport Statistics;

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();

    db::Dataset &row_;
};

} // namespace zenka
