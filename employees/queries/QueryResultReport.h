#pragma once
// The landscape list of a stored query's result: the grid's visible columns
// laid out left to right on the column-header and detail bands, wrapping to a
// further line when a column would pass the band's right edge (both bands
// grow by a line then), under the title band with the query's date and type.
// Made anew for each print, so every print of the same result lays out alike.
#include "platform/report/Report.h"

#include <vector>

namespace zenka {

class QueryResultReport {
public:
    struct Column {
        QString field;
        QString title;
        int width = 0;              // pixels, as the grid shows it
        bool centred = false;       // small integers: a right-aligned title, a centred value
    };
    // Pixel heights of the two bands as designed, and of one further line.
    static constexpr int HeaderHeight = 31;
    static constexpr int DetailHeight = 25;
    static constexpr int LineStep = 17;

    QueryResultReport(db::Dataset &result, const std::vector<Column> &columns, const QString &queryTitle);

    report::Report ResultList;
    report::CompositeReport Printout;
    report::Band *brHeader = nullptr;
    report::Band *brDetail = nullptr;
    int addedLines = 0;             // lines added past the first
};

} // namespace zenka
