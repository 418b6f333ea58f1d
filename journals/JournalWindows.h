#pragma once
// Registers the factories of the journals, statistics and data-exchange
// windows with the start-up's window table. The folder holds one subfolder
// per job: daybooks/ (the traffic and vaccination journals), statistics/,
// console/ (the SQL console, emptying the base tables), exchange/ (the
// whole-database workbook), imports/ (dBase and Paradox), migration/ (the
// copy from the older edition); what several of them share stays here.

namespace zenka {

void registerJournalWindows();

} // namespace zenka
