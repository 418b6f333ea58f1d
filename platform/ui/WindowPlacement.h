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

// `frame` (a window's rectangle with its frame) moved whole onto `available`
// by the least move: unchanged when it lies inside; a frame larger than the
// area stands at the area's left or top edge.
QRect movedInside(const QRect &frame, const QRect &available);

// Places the top-level `window` so now: on its screen's available area, by the
// frame its window manager gave it (or, before its first showing, the frame
// of another window of the program).
void placeOnScreen(QWidget &window);

// Places `window` at every showing (an event filter it owns). The window
// manager adds its frame only after the window is mapped: for a while after
// each showing the reported frame is checked, and a window placed by another
// frame than its own is placed again by its own (so that the first showing
// and the later ones put it at one place), one whose frame lies outside the
// available area is moved whole onto it.
void keepPlacedOnScreen(QWidget &window);

} // namespace zenka::ui
