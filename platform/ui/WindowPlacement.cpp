#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace zenka::ui {

namespace {

constexpr const char *kFrameProperty = "zenkaFrameMargins";

// A frame when nothing is known of the window manager's: a title bar.
const QMargins kAssumedFrame(4, 30, 4, 4);

QMargins shownFrame(const QWidget &w)
{
    if (!w.isVisible() || !w.windowHandle())
        return {};
    return w.windowHandle()->frameMargins();
}

// The frame of `window`: its own while shown (kept for later showings), the
// one it had when shown last, or that of another shown window of the program.
QMargins frameOf(QWidget &window)
{
    if (const QMargins own = shownFrame(window); !own.isNull()) {
        window.setProperty(kFrameProperty, QVariant::fromValue(QRect(own.left(), own.top(), own.right(), own.bottom())));
        return own;
    }
    if (const QVariant kept = window.property(kFrameProperty); kept.isValid()) {
        const QRect r = kept.toRect();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && !(other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip))
            if (const QMargins m = shownFrame(*other); !m.isNull())
                return m;
    return kAssumedFrame;
}

int centred(int size, int areaStart, int areaSize) { return areaStart + std::max(0, (areaSize - size) / 2); }

} // namespace

QRect placedWindow(QSize size, QSize minimum, const QMargins &frame, const QRect &available)
{
    const int frameW = frame.left() + frame.right(), frameH = frame.top() + frame.bottom();
    const QSize fitted(std::max(minimum.width(), std::min(size.width(), available.width() - frameW)),
                       std::max(minimum.height(), std::min(size.height(), available.height() - frameH)));
    const int x = centred(fitted.width() + frameW, available.x(), available.width());
    const int y = centred(fitted.height() + frameH, available.y(), available.height());
    return {QPoint(x + frame.left(), y + frame.top()), fitted};
}

void placeOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || !window.isWindow())
        return;
    const QMargins frame = frameOf(window);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    // The window's own rectangle, without its frame: a position given with the
    // frame would be taken as the window's own on a second showing (the
    // window manager has taken the frame away meanwhile), and each opening
    // would come a title bar lower.
    window.setGeometry(placedWindow(window.size(), least, frame, screen->availableGeometry()));
}

namespace {

// Q_OBJECT gives the filter its own meta-object: without it findChild would
// take any child of the window (its layout, a control) for the filter.
class PlacementFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow())
                placeOnScreen(*w);
        return false;
    }
};

} // namespace

void keepPlacedOnScreen(QWidget &window)
{
    if (window.findChild<PlacementFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    window.installEventFilter(new PlacementFilter(&window));
}

} // namespace zenka::ui

#include "WindowPlacement.moc"
