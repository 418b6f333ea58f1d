#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QStringList>

namespace zenka::ui {

void installIconTheme(const QString &programDir)
{
    const QString own = QDir(programDir).absoluteFilePath(QStringLiteral("icons"));
    QStringList paths = QIcon::themeSearchPaths();
    paths.removeAll(own);
    paths.prepend(own);
    // Where Qt knows no system folder (Windows), the shipped theme is the only one.
    for (const QString &system : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
        if (!paths.contains(system) && QDir(system).exists())
            paths.append(system);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QString::fromLatin1(kIconThemeName));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QIcon themeIcon(const QString &name, const QIcon &fallback)
{
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : fallback;
}

} // namespace zenka::ui
