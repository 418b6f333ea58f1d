#include "platform/ui/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace zenka::ui {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

bool ElidedLabel::textCut() const
{
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return fontMetrics().horizontalAdvance(text()) > room.width();
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!textCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);   // the frame alone
    QPainter p(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&p, room, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, palette(), isEnabled(),
                          shown, foregroundRole());
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (textCut())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace zenka::ui
