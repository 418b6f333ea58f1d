#pragma once
// The vaccination journal build: one line per vaccination record of a day
// or a period with a vaccine ticked (a column per kind, the products and
// batch numbers), numbered and totalled per day, and for a period over all
// days. Read by one statement, replaced in one transaction (JournalStore.h).
#include "journals/daybooks/JournalStore.h"

namespace zenka {

namespace db {
class Connection;
}

// naplo_oltas: the ten b_ columns in table order, then the ten s_ and the
// ten r_ columns.
const JournalTable &VaccinationJournalTable();

// The vaccination records of the employees of every partner whose `naplo`
// is false or null, in the period; the whole journal with the day totals
// (the day's row count plus one) and in period mode the grand total
// (number 0, dated `today`).
std::vector<JournalRow> VaccinationJournalRows(db::Connection &connection, const JournalPeriod &period,
                                               const QDate &today, const JournalProgress &progress = {});

// Replaces the user's vaccination journal with the period's; returns its
// row count.
int BuildVaccinationJournal(db::Connection &connection, int userKod, const JournalPeriod &period,
                            const AuditStamp &stamp, const JournalProgress &progress = {});

} // namespace zenka
