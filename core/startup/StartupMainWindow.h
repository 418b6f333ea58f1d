#pragma once
// What the start-up asks of the program's main window without knowing its
// class: the main window implements it, so the start-up and the window table
// stay below the main window.
#include "core/startup/WindowTable.h"

namespace zenka {

class StartupMainWindow {
public:
    virtual ~StartupMainWindow() = default;
    // The start-up's version check: NotSet without a download server, else
    // whether the server names another version.
    virtual VersionCheck checkForNewVersion() = 0;
};

} // namespace zenka
