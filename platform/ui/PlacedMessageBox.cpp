#include "platform/ui/PlacedMessageBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace zenka::ui {

namespace {

// The height of a box's frame before it has one: a title bar and the edge.
constexpr int kAssumedFrameHeight = 34;

} // namespace

void PlacedMessageBox::fitHeight(int roomHeight)
{
    if (height() <= roomHeight)
        return;
    auto *grid = qobject_cast<QGridLayout *>(layout());
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || label->parentWidget() != this)
        return;
    const int at = grid->indexOf(label);
    if (at < 0)
        return;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // The text keeps the width the box wrapped it to; what the box needs
    // besides the text stays, and the text gets the rest of the height.
    const int textWidth = label->width();
    const int besides = height() - label->height();
    grid->removeWidget(label);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
    const int scrollHeight = std::max(label->fontMetrics().lineSpacing() * 3, roomHeight - besides);
    scroll->setFixedSize(textWidth + barWidth, scrollHeight);
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
    fitted_ = QSize(width() + barWidth, besides + scrollHeight);
    setFixedSize(fitted_);
    layout()->activate();
}

bool PlacedMessageBox::event(QEvent *event)
{
    // Qt's box sizes itself again at each layout request by its text label
    // alone, which a scrolled text no longer is: that box keeps the size
    // fitted to the screen.
    if (event->type() == QEvent::LayoutRequest && fitted_.isValid())
        return QDialog::event(event);
    return QMessageBox::event(event);
}

void PlacedMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);   // wraps the text
    if (layout())
        layout()->activate();   // and takes the size the wrapped text needs
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool overOwner = owner && owner->isVisible();
    const QScreen *screen = overOwner && owner->screen() ? owner->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The frame's extra around the box as the window manager draws it (none
    // before the box is first mapped: the owner's is the nearest guess).
    const QSize frame = overOwner ? owner->frameGeometry().size() - owner->geometry().size() : QSize();
    // The box has a title bar of its own also over a window without one.
    if (screen)
        fitHeight(screen->availableGeometry().height() - std::max(frame.height(), kAssumedFrameHeight));
    if (!overOwner)
        return;
    const QRect over = owner->frameGeometry();
    const QSize outer = size() + frame;
    QPoint at = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    if (screen) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    move(at);
}

} // namespace zenka::ui
