#pragma once
// Registers the factories of the employers subsystem's windows with the
// start-up's window table.

namespace zenka {

void registerEmployerWindows();

} // namespace zenka
