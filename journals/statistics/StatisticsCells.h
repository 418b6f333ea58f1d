#pragma once
// The 164 counting cells of an annual statistics report (table
// `naplo_statisztika`), once: each cell's column, the window's label of its
// row, the page it is shown on and its column there. The window builds its
// read-only cells from this table and the computation writes its counters
// by the same column names. Rows without a cell are headings of a page.
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka {

// The result pages of the statistics window, in the order of its buttons'
// table (the settings page is not one of them); Hidden: not shown.
enum class StatisticsPage {
    Staff,          // 1.1 - 1.7
    Units,          // 1.8
    Served,         // 1.9
    Sectors,        // 1.10
    PhysicalLoad,   // 2.1
    Hazards,        // 2.2, on six tabs
    Vaccinations,   // 3.6
    Fitness,        // 4.1
    Care,           // 4.2
    Emergency,      // 4.3
    Hidden,
};

struct StatisticsCell {
    const char *field;     // the column; nullptr for a heading row
    const char *label;     // the label of the cell's row on its page
    StatisticsPage page;
    int column = 0;        // 0, 1, 2: the column of a row with several cells
    int tab = 0;           // the tab of the 2.2 page
    bool computed = true;  // false: the computation leaves the cell alone
};

// Every row of the window's pages and every cell, in page order.
const std::vector<StatisticsCell> &StatisticsCells();
// The column names of the cells (164), in page order.
QStringList StatisticsCellFields();
// The cells the computation writes (every cell but the seven staff cells
// and `_2_2_me_3_1`).
QStringList ComputedStatisticsFields();
// The seven staff cells of 1.1 - 1.7 and the owner columns they start from.
struct StaffCell {
    const char *field;
    const char *ownerColumn;
};
const std::vector<StaffCell> &StaffCells();

} // namespace zenka
