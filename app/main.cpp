// ZenkaNet: the start-up of the main program. For now it reaches as far as the
// data module: settings, connection, schema creation and upgrade scripts.
#include "core/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZenkaNet"));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The standard dialogs speak Hungarian.
    QTranslator qtHu;
    if (qtHu.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtHu);

    zenka::ui::QtDialogs dialogs;
    zenka::ui::Dialogs::install(&dialogs);

    zenka::TDM dm;
    try {
        dm.DataModuleCreate();
    } catch (const std::exception &e) {
        // Any other error of the creation is shown; the start goes on.
        zenka::ui::showMessage(zenka::db::errorText(e));
    }
    if (!dm.ZConnection.isOpen())
        return 0;
    return 0;
}
