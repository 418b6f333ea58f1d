#pragma once
// The patient-traffic journal build: the fitness opinions, laboratory
// requests, vaccinations and care events of a day or a period, one line per
// event, numbered and totalled per day (and for a period over all days).
//
// The clinical tables are read by a few set-based statements of the period;
// the rows are made in memory and replace the user's journal in one
// transaction (JournalStore.h).
#include "journals/daybooks/JournalStore.h"

namespace zenka {

namespace db {
class Connection;
}

// naplo_forgalmi: its 39 counting columns in table order (e_oltas last) and
// its one text column, naploszam.
const JournalTable &TrafficJournalTable();
int TrafficColumn(const char *name);   // index of a counting column in JournalRow::counts

// The event rows of the period in the order the build makes them.
//
// Baseline pass (baselines by day descending, then journal number): for each
// baseline examination, the records of its employee (the three keys) on its
// day, of each kind whose baseline kind the examination's `vizsgalatfajta`
// names exactly; vaccinations also under any baseline with `oltas`. Each
// record gives one row however many baselines of its kind the day has. A
// vaccination merges into the first row of the same employee, partner code,
// day and journal number (e_oltas), otherwise it is a row of its own; the
// baseline's own care groups give a row. Care-record pass: the care records
// of the employees of every partner whose `naplo` is false or null merge into
// the first row of the same employee, partner code and day, or make one.
std::vector<JournalRow> ReadTrafficEvents(db::Connection &connection, const JournalPeriod &period,
                                          const JournalProgress &progress = {});

// sorszam of an event row: the whole number after the first "/" of its
// journal number (the whole text without "/"), else its position in the day.
int TrafficRowNumber(const QString &naploszam, int position);

// The whole journal of the period: events, day totals, the grand total
// (number 999999, dated `today`) in period mode.
std::vector<JournalRow> TrafficJournalRows(db::Connection &connection, const JournalPeriod &period,
                                           const QDate &today, const JournalProgress &progress = {});

// Replaces the user's journal with the period's; returns its row count.
int BuildTrafficJournal(db::Connection &connection, int userKod, const JournalPeriod &period,
                        const AuditStamp &stamp, const JournalProgress &progress = {});

} // namespace zenka
