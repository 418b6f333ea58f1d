#pragma once
// Registers the window factories of the employee health records with the
// start-up's window table.

namespace zenka {

void registerEmployeeWindows();

} // namespace zenka
