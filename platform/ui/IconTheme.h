#pragma once
// The program's icons come from a freedesktop icon theme (Adwaita) by their
// standard names. The theme is looked for in the program folder's "icons"
// folder first, where an installation ships it, then where the system keeps
// its themes.
#include <QIcon>
#include <QString>

class QAbstractButton;

namespace zenka::ui {

// The name of the theme the program uses.
inline constexpr const char *kIconThemeName = "Adwaita";

// Puts `programDir`/icons before the system's theme folders and makes the
// program's theme the current one. Called once at start, before any window.
void installIconTheme(const QString &programDir);

// The theme's icon of that name, else its "-symbolic" variant (a theme may
// carry only those); `fallback` when the theme has neither.
QIcon themeIcon(const QString &name, const QIcon &fallback = {});

// Gives the button the theme's picture of that name (as themeIcon finds it);
// where the theme has none, the button shows `caption` instead, so that a
// button is never blank.
void setThemeIcon(QAbstractButton &button, const QString &name, const QString &caption);

} // namespace zenka::ui
