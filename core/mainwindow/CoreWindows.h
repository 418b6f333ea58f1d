#pragma once
// Registers the factories of the application core's windows with the
// start-up's window table: the main window first among them.

namespace zenka {

void registerCoreWindows();

} // namespace zenka
