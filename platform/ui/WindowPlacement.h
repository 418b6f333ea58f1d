#pragma once
// Where the program's windows open: whole on the screen, frame and title bar
// included, at the same place at every showing. A window manager left to
// itself puts a tall window's title bar above the screen's top and moves a
// window that is shown again a little lower each time.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zenka::ui {

// The window's rectangle (without its frame) that puts a window of `size`
// with the frame `frame` whole on `available`: its frame centred, never above
// or left of the area. A window too large for the area is made smaller, not
// below `minimum`.
QRect placedWindow(QSize size, QSize minimum, const QMargins &frame, const QRect &available);

// Places the top-level `window` so now: on its screen's available area, by the
// frame its window manager gave it (or, before its first showing, the frame
// of another window of the program).
void placeOnScreen(QWidget &window);

// Places `window` at every showing (an event filter it owns).
void keepPlacedOnScreen(QWidget &window);

} // namespace zenka::ui
