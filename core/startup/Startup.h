#pragma once
// The start-up of the main program: splash window, single instance, printer
// check, data module, the program's windows, the version check, and the
// message loop with the main window.
#include "core/startup/WindowTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QWidget;

namespace zenka {

struct StartupOptions {
    // How long the splash stays on screen after the version check.
    int splashWaitMs = 2000;
    // The windows to create, in order; the first entry's window is the main window.
    std::span<const WindowFactoryEntry> windows = windowCreationTable();
    // Asks the download server for a newer version (given the main window or nullptr).
    std::function<VersionCheck(QWidget *)> checkNewVersion = askForNewVersion;
};

// The program's windows. The start-up makes the main window (the table's first
// entry); every other window is made the first time it is asked for, once,
// and lives until the program ends. Making them on demand keeps the start-up
// as quick with a hundred windows as with ten. Destroyed in reverse order of
// creation.
class StartupWindows {
public:
    StartupWindows() = default;
    StartupWindows(const StartupWindows &) = delete;
    StartupWindows &operator=(const StartupWindows &) = delete;
    ~StartupWindows();

    // Takes the table and makes its main window (when the first entry has a
    // factory). While this object lives, findProgramWindow makes the others.
    void create(std::span<const WindowFactoryEntry> table);

    // The window of the table's first entry; nullptr when it was not created.
    QWidget *mainWindow() const { return main_; }
    // The made windows' class names in creation order.
    QStringList classNames() const;
    // The window of that class: made now when it is not made yet; nullptr when
    // the table has no factory for it (or the factory makes none).
    QWidget *window(const QString &className);
    // The window of that class when it is made already, else nullptr.
    QWidget *madeWindow(const QString &className) const;
    // Whether window() gives a window of that class (made or with a factory).
    bool canMake(const QString &className) const;

    // The program's window set while one lives (the start-up's), else nullptr.
    static StartupWindows *current();

private:
    struct Created {
        QString className;
        std::unique_ptr<QWidget> window;
    };
    std::span<const WindowFactoryEntry> table_;
    std::vector<Created> windows_;
    QStringList making_;  // factories running now: a window asked for during its own making is not made twice
    QWidget *main_ = nullptr;
};

// The splash's version line after the check.
QString versionStatusText(VersionCheck found);

// Runs the whole start-up and then the message loop; the result is the
// process's exit code: 1 for a second instance, a missing printer or a failed
// creation script, 0 when the database cannot be reached (no window is made)
// or the main window closes.
// Needs a QApplication; the message boxes go through the dialogs seam.
int RunStartup(const StartupOptions &options = {});

} // namespace zenka
