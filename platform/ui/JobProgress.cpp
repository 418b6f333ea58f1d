#include "platform/ui/JobProgress.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace zenka::ui {

JobProgress::JobProgress(QWidget *window) : window_(window ? window->window() : nullptr)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

JobProgress::~JobProgress() { QGuiApplication::restoreOverrideCursor(); }

void JobProgress::start(QProgressBar *bar, int maximum)
{
    if (!bar)
        return;
    bar->setRange(0, maximum > 0 ? maximum : 1);
    bar->setValue(0);
    step();
}

void JobProgress::set(QProgressBar *bar, int value)
{
    if (!bar)
        return;
    bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
    step();
}

void JobProgress::advance(QProgressBar *bar)
{
    if (bar)
        set(bar, bar->value() + 1);
}

std::function<void(int, int)> JobProgress::steps(QProgressBar *bar)
{
    return [this, bar = QPointer<QProgressBar>(bar)](int done, int total) {
        if (!bar)
            return;
        const int maximum = total > 0 ? total : 1;
        if (bar->maximum() != maximum)
            bar->setRange(0, maximum);
        set(bar, done);
    };
}

void JobProgress::text(QLabel *label, const QString &text)
{
    if (!label)
        return;
    label->setText(text);
    step();
}

void JobProgress::show(QWidget *panel, bool visible)
{
    if (!panel)
        return;
    panel->setVisible(visible);
    paintNow();
}

void JobProgress::paintNow()
{
    // Only the layouts' pending requests are delivered (a panel just shown
    // gets its place); repaint() then paints the widgets and puts them on the
    // screen without an event loop. A window not shown has nothing to paint.
    if (window_ && window_->isVisible()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window_->repaint();
    }
    lastPaint_.start();
}

void JobProgress::step()
{
    if (!lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintIntervalMs)
        paintNow();
}

} // namespace zenka::ui
