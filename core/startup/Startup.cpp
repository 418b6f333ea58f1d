/*
 * Runs the start-up as one sequence in RunStartup, where each step may end the program with an
 * exit code. The splash, the lock, the data module and the windows are its locals, so they live
 * through the message loop and go in reverse order. StartupWindows registers itself as the current
 * set in create(), and lookups from elsewhere reach it through that pointer. It makes windows from
 * the table on demand and owns them.
 */
#include "core/startup/Startup.h"

#include "core/TDM.h"
#include "core/PreviewReport.h"
#include "core/startup/StartupChecks.h"
#include "core/startup/TFormLoad.h"
#include "platform/db/DbError.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLockFile>
#include <QWidget>

namespace zenka {

namespace {
StartupWindows *currentWindows = nullptr;
}

StartupWindows::~StartupWindows()
{
    // Cleared before the windows go, so a window's destructor that looks up another window gets
    // nullptr instead of having one made.
    if (currentWindows == this)
        currentWindows = nullptr;
    main_ = nullptr;
    // Popped one by one from the back, because the vector itself does not promise an order of
    // destruction.
    while (!windows_.empty())
        windows_.pop_back();
}

StartupWindows *StartupWindows::current() { return currentWindows; }

void StartupWindows::create(std::span<const WindowFactoryEntry> table)
{
    table_ = table;
    // Set before the main window is made, so its factory can already ask for other windows.
    currentWindows = this;
    if (!table.empty())
        main_ = window(QString::fromLatin1(table.front().className));
}

QWidget *StartupWindows::window(const QString &className)
{
    if (QWidget *w = madeWindow(className))
        return w;
    // A factory that asks for its own class, directly or through another window's factory, gets
    // nullptr here instead of recursing without end.
    if (making_.contains(className))
        return nullptr;
    for (const WindowFactoryEntry &entry : table_) {
        if (className != QLatin1String(entry.className))
            continue;
        if (!entry.create)
            return nullptr;
        making_ << className;
        std::unique_ptr<QWidget> w;
        try {
            w.reset(entry.create());
        } catch (...) {
            // A name left in making_ would turn every later request for this window into nullptr.
            making_.removeOne(className);
            throw;
        }
        making_.removeOne(className);
        if (!w)
            return nullptr;
        // Stored only once the factory has returned: if A's factory asks for B, B is stored first
        // and so outlives A.
        windows_.push_back({className, std::move(w)});
        return windows_.back().window.get();
    }
    return nullptr;
}

bool StartupWindows::canMake(const QString &className) const
{
    if (madeWindow(className))
        return true;
    // The factory is looked up but not run, so asking has no side effects.
    for (const WindowFactoryEntry &entry : table_)
        if (className == QLatin1String(entry.className))
            return static_cast<bool>(entry.create);
    return false;
}

QStringList StartupWindows::classNames() const
{
    QStringList names;
    for (const Created &c : windows_)
        names << c.className;
    return names;
}

QWidget *StartupWindows::madeWindow(const QString &className) const
{
    for (const Created &c : windows_)
        if (c.className == className)
            return c.window.get();
    return nullptr;
}

QString versionStatusText(VersionCheck found)
{
    switch (found) {
    case VersionCheck::NotSet: return QStringLiteral("nincs beállítva");
    case VersionCheck::Newer: return QStringLiteral("Új verzió érhető el!");
    case VersionCheck::Current: break;
    }
    return QStringLiteral("Ellenőrzés befejezve!");
}

int RunStartup(const StartupOptions &options)
{
    // The splash exists before everything else and is hidden, not freed,
    // before the message loop starts.
    TFormLoad splash;
    splash.showAndPaint();

    QLockFile instanceLock(singleInstanceLockPath());
    if (!CheckSingleInstance(instanceLock))
        return 1;
    if (!CheckPrinterInstalled(splash))
        return 1;

    // The data module reads the settings, connects and brings the schema up to
    // date; a failed connection or creation script has been reported by it.
    TDM dm;
    // The hourglass while a statement runs.
    ui::BusyCursor busyCursor(dm.ZConnection);
    // Stays true when DataModuleCreate throws; the connection's state then decides whether the
    // start-up goes on.
    bool schemaMade = true;
    try {
        schemaMade = dm.DataModuleCreate();
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("Az adatbázis megnyitása nem sikerült!"), e, QStringLiteral("Indítás"));
    }
    // Tested before schemaMade, so a closed connection gives 0 even when the schema step returned
    // false.
    if (!dm.ZConnection.isOpen())
        return 0;
    if (!schemaMade)
        return 1;

    // Every preview follows the settings' printer and per-page flag.
    InstallPreviewSettings();

    // Declared after the data module: the windows go before it.
    StartupWindows windows;
    try {
        windows.create(options.windows);
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("A program ablakai nem nyithatók meg!"), e, QStringLiteral("Indítás"));
        return 1;
    }

    splash.setVersionStatus(QStringLiteral("...folyamatban!"));
    // An empty function counts as NotSet, since calling it would throw.
    const VersionCheck found =
        options.checkNewVersion ? options.checkNewVersion(windows.mainWindow()) : VersionCheck::NotSet;
    splash.setVersionStatus(versionStatusText(found));

    if (options.splashWaitMs > 0)
        splash.keepShownFor(options.splashWaitMs);
    splash.hide();

    QWidget *main = windows.mainWindow();
    // Without a main window the message loop is not entered.
    if (!main)
        return 0;
    main->show();
    return QApplication::exec();
}

} // namespace zenka
