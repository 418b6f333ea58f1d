#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace zenka::ui {

QPoint PageTabBar::captionOffset(int index) const { return index == currentIndex() ? QPoint(4, 3) : QPoint(2, 2); }

void PageTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor fill = palette().color(QPalette::Window);
    const QColor edge = palette().color(QPalette::Dark);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (buttonStyle) {
            // The shown page's button is drawn pressed in, light; the others
            // stand raised in the page control's colour. (A style's pressed
            // button is darker than its raised one, which reads the other way.)
            const QRect b = r.adjusted(1, 1, -2, -2);
            if (i == currentIndex()) {
                p.fillRect(b, palette().color(QPalette::Light));
                p.setPen(palette().color(QPalette::Shadow));
                p.drawLine(b.topLeft(), b.topRight());
                p.drawLine(b.topLeft(), b.bottomLeft());
                p.setPen(palette().color(QPalette::Midlight));
                p.drawLine(b.bottomLeft(), b.bottomRight());
                p.drawLine(b.topRight(), b.bottomRight());
            } else {
                QStyleOptionButton button;
                button.initFrom(this);
                button.rect = b;
                button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                button.state |= QStyle::State_Raised;
                button.palette.setColor(QPalette::Button, fill);
                style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
            }
        } else {
            p.fillRect(r, fill);
            p.setPen(edge);
            p.drawRect(r.adjusted(0, 0, -1, i == currentIndex() ? 0 : -1));
        }
        p.setPen(palette().color(QPalette::WindowText));
        const QPoint o = captionOffset(i);
        const QRect text(r.topLeft() + o, r.bottomRight());
        p.drawText(text, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), tabText(i));
    }
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), bar_(new PageTabBar(this))
{
    setTabBar(bar_);
}

void PageControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    if (QWidget *page = widget(index))
        page->installEventFilter(this);
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    // The page's hide event comes before Qt moves the focus away from it; a
    // whole window going hides the page control first, and is left alone.
    if (event->type() == QEvent::Hide && isVisible()) {
        auto *page = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (page && focus && indexOf(page) >= 0 && page->isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace zenka::ui
