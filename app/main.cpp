// ZenkaNet: the main program. It sets up the application object with the
// Hungarian standard dialogs and hands over to the start-up sequence.
#include "app/ProgramWindows.h"
#include "core/startup/Application.h"
#include "platform/ui/HungarianDialogs.h"
#include "core/startup/Startup.h"
#include "core/startup/TestSeams.h"
#include "platform/system/Desktop.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/StandardIcons.h"
#include "shared/TShellExec.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    // Reports an exception that escapes an event handler and goes on.
    zenka::Application app(argc, argv);
    // The standard dialogs speak Hungarian from the first message box on.
    const auto hungarianDialogs = zenka::installHungarianDialogs(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName(QStringLiteral("ZenkaNet"));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    zenka::ui::installIconTheme(QCoreApplication::applicationDirPath());
    zenka::ui::installCachedIconStyle();

    zenka::ui::QtDialogs dialogs;
    zenka::ui::Dialogs::install(&dialogs);
    // Started programs: documents go to the desktop, failed starts to a box.
    zenka::TShellExec::openDocument = [](const QString &path) { return zenka::system::desktop().openFile(path); };
    zenka::TShellExec::reportFailure = [](const QString &text) { zenka::ui::showMessage(text); };
    // Test seams (see TestSeams.h): only tests set their environment variables.
    zenka::TestSeams seams;
    // The printer check comes after the splash: the print system is asked
    // meanwhile.
    const auto printersLoaded = zenka::system::startLoadingPrinters();

    zenka::registerProgramWindows();
    zenka::StartupOptions options;
    options.splashWaitMs = zenka::TestSeams::splashWaitMs(options.splashWaitMs);
    return zenka::RunStartup(options);
}
