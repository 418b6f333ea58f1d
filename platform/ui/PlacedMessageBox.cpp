#include "platform/ui/PlacedMessageBox.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace zenka::ui {

void PlacedMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);   // wraps the text
    if (layout())
        layout()->activate();   // and takes the size the wrapped text needs
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect over = owner->frameGeometry();
    // The frame's extra around the box as the window manager draws it (none
    // before the box is first mapped: the owner's is the nearest guess).
    const QSize frame = owner->frameGeometry().size() - owner->geometry().size();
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
