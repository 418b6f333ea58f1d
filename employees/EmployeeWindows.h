#pragma once
// Registers the window factories of the employee health records with the
// start-up's window table. The register and its own windows are in
// register/, the eight clinical sheets in sheets/, every other kind of record
// in a subfolder of its own; what the per-employee windows share stays here.

namespace zenka {

void registerEmployeeWindows();

} // namespace zenka
