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

// The windows created at start-up; destroyed in reverse order of creation.
class StartupWindows {
public:
    StartupWindows() = default;
    StartupWindows(const StartupWindows &) = delete;
    StartupWindows &operator=(const StartupWindows &) = delete;
    ~StartupWindows();

    // Creates each window that has a factory, once, in the table's order.
    void create(std::span<const WindowFactoryEntry> table);

    // The window of the table's first entry; nullptr when it was not created.
    QWidget *mainWindow() const { return main_; }
    // The created windows' class names in creation order.
    QStringList classNames() const;
    QWidget *window(const QString &className) const;

private:
    struct Created {
        QString className;
        std::unique_ptr<QWidget> window;
    };
    std::vector<Created> windows_;
    QWidget *main_ = nullptr;
};

// The splash's version line after the check.
QString versionStatusText(VersionCheck found);

// Runs the whole start-up and then the message loop; the result is the
// process's exit code: 1 for a second instance or a missing printer, 0 when the
// database cannot be reached (no window is made) or the main window closes.
// Needs a QApplication; the message boxes go through the dialogs seam.
int RunStartup(const StartupOptions &options = {});

} // namespace zenka
