#pragma once
// The program's windows in the order the start-up creates them, the main
// window first. Each window is made once by its factory and lives until the
// program ends. A window that is not built yet has no factory and is skipped.
#include <functional>
#include <span>

class QWidget;

namespace zenka {

// Makes the window (top-level, owned by the start-up until the program ends);
// nullptr for an entry that has no window of its own to keep.
using WindowFactory = QWidget *(*)();

struct WindowFactoryEntry {
    const char *className;
    std::function<QWidget *()> create;  // empty: not built yet
};

// Every window of the program in creation order; the first is the main window.
std::span<const WindowFactoryEntry> windowCreationTable();

// Gives a window of the table its factory (the subsystems register theirs
// before the start-up runs). The table's entry steps the splash's window bar
// once each time it runs the factory, so no window's constructor does. A name the table does not hold is a mistake of
// the program: it throws std::logic_error naming the class.
void registerWindowFactory(const char *className, WindowFactory create);
// Takes every factory out of the table again, as before the subsystems
// registered theirs (a test's registrations end with the test).
void forgetWindowFactories();
// Whether the table holds a window of that class.
bool windowTableHas(const char *className);

// What the start-up's version check found.
enum class VersionCheck {
    NotSet,   // no download server is set: nothing was asked, nothing shown
    Current,  // no other version (or the check failed and said so)
    Newer,    // the download server names a version other than the running one
};

// The start-up's version check: the main window's (StartupMainWindow).
// Current while there is no main window.
VersionCheck askForNewVersion(QWidget *mainWindow);

} // namespace zenka
