// DbRevive: restores a backup made by ZenkaNet into the practice's database.
#include "platform/ui/Dialogs.h"
#include "platform/ui/HungarianDialogs.h"
#include "platform/ui/IconTheme.h"
#include "restore/TFormRestore.h"
#include "shared/TShellExec.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    // Must exist before the lines below, because applicationDirPath needs a live application
    // object.
    QApplication app(argc, argv);
    const auto hungarianDialogs = zenka::installHungarianDialogs(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName(QStringLiteral("DbRevive"));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    zenka::ui::installIconTheme(QCoreApplication::applicationDirPath());

    zenka::ui::QtDialogs dialogs;
    zenka::ui::Dialogs::install(&dialogs);
    // Replaces the default hook, which only writes to the error output, so a script that cannot
    // start is shown to the user. `dialogs` is declared before FormRestore and therefore outlives
    // it, as locals are destroyed in reverse order.
    zenka::TShellExec::reportFailure = [](const QString &text) { zenka::ui::showMessage(text); };

    zenka::restore::TFormRestore FormRestore;
    FormRestore.show();
    return app.exec();
}
