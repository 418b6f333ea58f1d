#pragma once
// The application style's standard icons, each made once per run and read
// from the style only when first painted. A style reads an icon's image files
// every time it is asked for one, and the program's windows, all built at
// start-up, ask for the same icons (navigators, tool bars) again and again,
// most of them on pages and windows not shown yet.
#include <QIcon>
#include <QStyle>

namespace zenka::ui {

// The application style's icon; made again after the style changes.
QIcon standardIcon(QStyle::StandardPixmap which);

// Makes the application's style one whose standard icons, as Qt's own
// widgets ask for them, come from standardIcon. Called once at start, before
// any window.
void installCachedIconStyle();

} // namespace zenka::ui
