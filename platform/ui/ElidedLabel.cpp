/*
 * Leaves the painting to QLabel while the text fits, and otherwise draws the frame and a shortened
 * text itself. textCut decides both this and whether the hover tip is offered, so the tip goes
 * with a cut text.
 */
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/CutTextTip.h"

#include <QPainter>
#include <QStyle>

namespace zenka::ui {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

bool ElidedLabel::textCut() const
{
    // The same rectangle as in paintEvent; the two must stay alike, or text is cut without a tip.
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
    if (showCutTextTip(this, event, textCut(), text()))
        return true;
    return QLabel::event(event);
}

} // namespace zenka::ui
