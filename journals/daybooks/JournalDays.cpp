/*
 * Event rows are sorted by day through an index, then walked one day at a time: each run of equal
 * days is numbered, moved to the result and closed by its total row. The counts of the day totals
 * feed the grand total, which is appended only on request. Rows are moved, not copied, throughout.
 */
#include "journals/daybooks/JournalDays.h"

#include <algorithm>

namespace zenka {

namespace {

JournalRow totalRow(JournalRow::Kind kind, const QDate &day, int number, const JournalTotals &totals)
{
    JournalRow t;
    t.kind = kind;
    t.day = day;
    t.number = number;
    t.code = kind == JournalRow::Kind::GrandTotal ? QStringLiteral("Mindösszesen:") : QStringLiteral("Összesen:");
    // Empty but not null, because a null name marks an event row without a matching employee.
    t.name = QLatin1String("");
    t.texts.resize(size_t(totals.textColumns));
    return t;
}

} // namespace

std::vector<JournalRow> NumberJournalDays(std::vector<JournalRow> events, const JournalTotals &totals,
                                          bool grandTotal, const QDate &today)
{
    // The rows in order of their day, those of one day in the order given:
    // their places are sorted, and each row is moved once.
    std::vector<std::pair<qint64, int>> order(events.size());
    // The original position is the second sort key, so std::sort, which is not stable, still keeps
    // rows of one day in their given order.
    for (size_t i = 0; i < events.size(); ++i)
        order[i] = {events[i].day.toJulianDay(), int(i)};
    std::sort(order.begin(), order.end());
    std::vector<JournalRow> sorted;
    sorted.reserve(events.size());
    for (const auto &[day, at] : order)
        sorted.push_back(std::move(events[size_t(at)]));
    events = std::move(sorted);
    std::vector<JournalRow> journal;
    journal.reserve(events.size() + events.size() / 4 + 2);
    JournalRow grand = totalRow(JournalRow::Kind::GrandTotal, today, totals.grandTotalNumber, totals);
    for (size_t first = 0; first < events.size();) {
        const QDate day = events[first].day;
        size_t end = first;
        while (end < events.size() && events[end].day == day)
            ++end;
        const int m = int(end - first);
        // The day total is numbered after its events: three events give it number 4.
        JournalRow dayTotal = totalRow(JournalRow::Kind::DayTotal, day, m + 1, totals);
        for (size_t i = first; i < end; ++i) {
            JournalRow &row = events[i];
            row.number = totals.number(row, int(i - first) + 1);
            // Filled cells are counted, not summed: values 5, 0 and 2 in one column add 2 to the
            // day total.
            for (int c = 0; c < totals.countColumns; ++c)
                if (row.counts[size_t(c)] != 0)
                    ++dayTotal.counts[size_t(c)];
            journal.push_back(std::move(row));
        }
        for (int c = 0; c < totals.countColumns; ++c)
            grand.counts[size_t(c)] += dayTotal.counts[size_t(c)];
        journal.push_back(std::move(dayTotal));
        first = end;
    }
    if (grandTotal)
        journal.push_back(std::move(grand));
    return journal;
}

} // namespace zenka
