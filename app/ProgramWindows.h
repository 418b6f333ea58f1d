#pragma once
// Registers the window factories of every subsystem with the start-up's
// window table: what the program runs with, and what the window tests open.

namespace zenka {

void registerProgramWindows();

} // namespace zenka
