#pragma once
// Registers the factories of the journals, statistics and data-exchange
// windows with the start-up's window table.

namespace zenka {

void registerJournalWindows();

} // namespace zenka
