/*
 * Tries the program's own folder before Qt's and returns the first translator that both loads and
 * installs. Destroying a QTranslator removes it from the application, so the caller must hold the
 * result as long as the dialogs need it.
 */
#include "platform/ui/HungarianDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zenka {

std::unique_ptr<QTranslator> installHungarianDialogs(const QString &programDir)
{
    const QString folders[] = {QDir(programDir).filePath(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator.get()))
            return translator;
    }
    return nullptr;
}

} // namespace zenka
