/*
 * Sets up Qt's icon theme search and fetches icons by name from it, with a fallback at each stage.
 * installIconTheme has to run first, since the lookups use the search paths and theme name it
 * sets.
 */
#include "platform/ui/IconTheme.h"

#include <QAbstractButton>
#include <QDir>
#include <QToolButton>
#include <QStringList>

namespace zenka::ui {

void installIconTheme(const QString &programDir)
{
    const QString own = QDir(programDir).absoluteFilePath(QStringLiteral("icons"));
    QStringList paths = QIcon::themeSearchPaths();
    // Removed before being put in front, so a repeated call leaves the folder in the list once.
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
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QString symbolic = name + QStringLiteral("-symbolic");
    // A name that already ends in the suffix is not given it twice.
    if (!name.endsWith(QStringLiteral("-symbolic")) && QIcon::hasThemeIcon(symbolic))
        return QIcon::fromTheme(symbolic);
    return fallback;
}

void setThemeIcon(QAbstractButton &button, const QString &name, const QString &caption)
{
    const QIcon icon = themeIcon(name);
    button.setIcon(icon);
    if (!icon.isNull())
        return;
    button.setText(caption);
    // A tool button shows only its icon by default, so the caption needs this style to be seen.
    if (auto *tool = qobject_cast<QToolButton *>(&button))
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace zenka::ui
