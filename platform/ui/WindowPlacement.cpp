#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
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

QRect movedInside(const QRect &frame, const QRect &available)
{
    auto along = [](int start, int size, int areaStart, int areaSize) {
        if (size >= areaSize || start < areaStart)
            return areaStart;
        return std::min(start, areaStart + areaSize - size);
    };
    return {QPoint(along(frame.x(), frame.width(), available.x(), available.width()),
                   along(frame.y(), frame.height(), available.y(), available.height())),
            frame.size()};
}

namespace {

QScreen *screenOf(const QWidget &window)
{
    QScreen *screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Places `window` by `frame` and returns the frame it was placed by.
QMargins placeBy(QWidget &window)
{
    QScreen *screen = screenOf(window);
    if (!screen || !window.isWindow())
        return {};
    const QMargins frame = frameOf(window);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    // The window's own rectangle, without its frame: a position given with the
    // frame would be taken as the window's own on a second showing (the
    // window manager has taken the frame away meanwhile), and each opening
    // would come a title bar lower.
    window.setGeometry(placedWindow(window.size(), least, frame, screen->availableGeometry()));
    return frame;
}

} // namespace

void placeOnScreen(QWidget &window) { placeBy(window); }

namespace {

// How long after a showing the window manager's frame is waited for.
constexpr int kSettleMs = 1500;
constexpr int kSettleStepMs = 100;

class PlacementFilter : public QObject {
public:
    explicit PlacementFilter(QWidget &window) : QObject(&window), window_(window)
    {
        settle_.setInterval(kSettleStepMs);
        connect(&settle_, &QTimer::timeout, this, [this] { settle(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A maximized or minimized window stands where its state puts it.
        if (watched != &window_ || !window_.isWindow()
            || (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous()) {
                placedBy_ = placeBy(window_);
                shown_.start();
                settle_.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (settle_.isActive())
                settle();
            break;
        case QEvent::Hide:
            settle_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Once the window manager has reported the frame: placed again by it when
    // the placing guessed another one, moved whole onto the area when the
    // frame lies outside it.
    void settle()
    {
        if (settling_)
            return;
        if (!window_.isVisible() || shown_.elapsed() > kSettleMs
            || (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            settle_.stop();
            return;
        }
        const QMargins frame = shownFrame(window_);
        if (frame.isNull() && !(window_.windowFlags() & Qt::FramelessWindowHint))
            return;   // not reported yet
        QScreen *screen = screenOf(window_);
        if (!screen)
            return;
        settling_ = true;
        if (frame != placedBy_) {
            placedBy_ = placeBy(window_);
        } else {
            const QRect framed = window_.geometry().marginsAdded(frame);
            const QRect inside = movedInside(framed, screen->availableGeometry());
            if (inside != framed)
                window_.setGeometry(inside.marginsRemoved(frame));
        }
        settling_ = false;
    }

    QWidget &window_;
    QTimer settle_;
    QElapsedTimer shown_;
    QMargins placedBy_;
    bool settling_ = false;
};

} // namespace

void keepPlacedOnScreen(QWidget &window)
{
    // By type, not findChild: the filter has no meta-object of its own, so
    // findChild would take any child object for it.
    for (QObject *child : window.children())
        if (dynamic_cast<PlacementFilter *>(child))
            return;
    window.installEventFilter(new PlacementFilter(window));
}

} // namespace zenka::ui
