#pragma once
// The program's icons come from a freedesktop icon theme (Adwaita) by their
// standard names. The theme is looked for in the program folder's "icons"
// folder first, where an installation ships it, then where the system keeps
// its themes.
#include <QIcon>
#include <QString>

namespace zenka::ui {

// The name of the theme the program uses.
inline constexpr const char *kIconThemeName = "Adwaita";

// Puts `programDir`/icons before the system's theme folders and makes the
// program's theme the current one. Called once at start, before any window.
void installIconTheme(const QString &programDir);

// The theme's icon of that name; `fallback` when the theme has none.
QIcon themeIcon(const QString &name, const QIcon &fallback = {});

} // namespace zenka::ui
