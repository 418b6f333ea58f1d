#pragma once
// The program's windows as the start-up makes them, for the tests that walk
// every registered window: the window table without its main window (that
// one has tests of its own, and destroying it ends the session).
#include "app/ProgramWindows.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"

#include <memory>
#include <vector>

namespace zenka::test {

struct ProgramWindowTable {
    // Registers the program's windows and makes each by its factory.
    void make()
    {
        registerProgramWindows();
        table.push_back({"TFormFomenu", nullptr});
        const auto all = windowCreationTable();
        table.insert(table.end(), all.begin() + 1, all.end());
        windows = std::make_unique<StartupWindows>();
        windows->create(table);
    }
    // The windows go before the data module.
    void reset() { windows.reset(); }

    std::vector<WindowFactoryEntry> table;
    std::unique_ptr<StartupWindows> windows;
};

} // namespace zenka::test
