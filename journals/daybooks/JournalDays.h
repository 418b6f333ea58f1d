#pragma once
// Numbering and totals of a journal: the event rows grouped by day (days in
// ascending order, each day's rows in the order the build made them), every
// event row numbered, a day-total row after each day's rows and, for a
// period, one grand-total row at the end.
#include "journals/daybooks/JournalRow.h"

#include <functional>

namespace zenka {

struct JournalTotals {
    // Number of an event row from its position in its day (from 1).
    std::function<int(const JournalRow &, int position)> number;
    int countColumns = 0;
    int textColumns = 0;
    int grandTotalNumber = 0;   // sorszam of the grand-total row
};

// The day totals count the filled cells of each counting column; the grand
// total adds the day totals and is dated `today`.
std::vector<JournalRow> NumberJournalDays(std::vector<JournalRow> events, const JournalTotals &totals,
                                          bool grandTotal, const QDate &today);

} // namespace zenka
