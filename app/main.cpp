// ZenkaNet: the main program. It sets up the application object with the
// Hungarian standard dialogs and hands over to the start-up sequence.
#include "core/mainwindow/CoreWindows.h"
#include "core/startup/Application.h"
#include "core/startup/Startup.h"
#include "core/startup/TestSeams.h"
#include "employers/EmployerWindows.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    // Reports an exception that escapes an event handler and goes on.
    zenka::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZenkaNet"));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The standard dialogs speak Hungarian.
    QTranslator qtHu;
    if (qtHu.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtHu);

    zenka::ui::QtDialogs dialogs;
    zenka::ui::Dialogs::install(&dialogs);
    // Test seams (see TestSeams.h): only tests set their environment variables.
    zenka::TestSeams seams;

    zenka::registerCoreWindows();
    zenka::registerEmployerWindows();
    zenka::StartupOptions options;
    options.splashWaitMs = zenka::TestSeams::splashWaitMs(options.splashWaitMs);
    return zenka::RunStartup(options);
}
