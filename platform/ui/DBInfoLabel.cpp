/*
 * Draws the text of one linked field in a coloured, framed box. Changes of the field and setters
 * that really alter something meet in repaintLabel, which asks for a paint and has the layout
 * measure again. No text is stored: sizeHint, textCut, paintEvent and event read it through the
 * link each time they run. margin() feeds both the size hint and the text rectangle, so measuring
 * and drawing stay in step.
 */
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/CutTextTip.h"

#include "platform/ui/Colors.h"

#include <QMouseEvent>
#include <algorithm>
#include <utility>
#include <QPainter>

namespace zenka::ui {

DBInfoLabel::DBInfoLabel(QWidget *parent) : QWidget(parent), color_(colorFromBgr(0x00BAF9FE))
{
    setFocusPolicy(Qt::NoFocus);
    resize(width(), 21);
    setMinimumHeight(21);
    connect(&link_, &FieldLink::changed, this, &DBInfoLabel::repaintLabel);
}

void DBInfoLabel::repaintLabel()
{
    ++repaints_;
    update();
    updateGeometry();   // a longer value asks its layout for more room
}

QSize DBInfoLabel::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // textRect() is 2 * margin + 2 pixels narrower than the label, so the 4 added here leaves 2 to
    // spare. A 150 pixel text in a ThreeD frame asks for 150 + 4 + 4 = 158 and gets a 152 pixel
    // rectangle.
    return {std::max({100, minimumWidth(), textWidth + 2 * margin(frame_) + 4}), 21};
}

void DBInfoLabel::setColor(const QColor &c)
{
    if (c == color_)
        return;
    color_ = c;
    repaintLabel();
}

void DBInfoLabel::setFrame(FrameType f)
{
    if (f == frame_)
        return;
    frame_ = f;
    repaintLabel();
}

void DBInfoLabel::setAlignment(Qt::Alignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    repaintLabel();
}

QString DBInfoLabel::text() const
{
    db::Field *f = link_.field();
    return f ? f->asString() : QString();
}

int DBInfoLabel::margin(FrameType f)
{
    // ThreeD draws two one-pixel rings and Motif bars 4 pixels thick, and the text must start
    // inside them. None keeps 1 although it draws nothing.
    switch (f) {
    case FrameType::ThreeD: return 2;
    case FrameType::Motif: return 4;
    default: return 1;
    }
}

void DBInfoLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const QRect r = rect();
    const int w = r.width();
    const int h = r.height();
    p.fillRect(r, color_);

    const QPalette &pal = palette();
    const QColor window = pal.color(QPalette::Base);
    const QColor shadow = pal.color(QPalette::Dark);
    const QColor darkShadow = pal.color(QPalette::Shadow);
    const QColor windowFrame = pal.color(QPalette::WindowText);
    // x2 and y2 are the first pixel not painted, while QRect's right() and bottom() are the last
    // one inside: hence the + 1 in edges.
    auto hline = [&](int x1, int x2, int y, const QColor &c) { p.fillRect(x1, y, x2 - x1, 1, c); };
    auto vline = [&](int x, int y1, int y2, const QColor &c) { p.fillRect(x, y1, 1, y2 - y1, c); };
    // A rectangle with one colour at top and left and another at bottom and right.
    auto edges = [&](const QRect &q, const QColor &topLeft, const QColor &bottomRight) {
        hline(q.left(), q.right() + 1, q.top(), topLeft);
        vline(q.left(), q.top(), q.bottom() + 1, topLeft);
        hline(q.left(), q.right() + 1, q.bottom(), bottomRight);
        vline(q.right(), q.top(), q.bottom() + 1, bottomRight);
    };

    switch (frame_) {
    case FrameType::Single:
        edges(r, darkShadow, darkShadow);
        break;
    case FrameType::Shadow:
        edges(r, window, shadow);
        break;
    case FrameType::ThreeD:
        edges(r, window, shadow);
        edges(r.adjusted(1, 1, -1, -1), shadow, window);
        break;
    case FrameType::None:
        break;
    case FrameType::Motif: {
        const QColor silver = colorFromBgr(0x00C0C0C0);
        // Four bars between the corners, raised.
        const QRect bars[] = {QRect(QPoint(9, 0), QPoint(w - 9, 3)), QRect(QPoint(9, h - 4), QPoint(w - 9, h - 1)),
                              QRect(QPoint(0, 9), QPoint(3, h - 9)), QRect(QPoint(w - 4, 9), QPoint(w - 1, h - 9))};
        for (const QRect &b : bars) {
            // The side bars are h - 17 long: 4 pixels at a height of 21, none at 17 or less, where
            // the corners fill the whole side.
            if (b.width() <= 0 || b.height() <= 0)
                continue;
            p.fillRect(b, silver);
            edges(b, window, windowFrame);
        }
        // Four L-shaped corners, 8 pixels along each side and 4 thick; edges
        // that face up or left in the window colour, down or right in the
        // window-frame colour.
        auto face = [&](bool upOrLeft) { return upOrLeft ? window : windowFrame; };
        auto span = [](int from, int to) { return std::pair{std::min(from, to), std::max(from, to) + 1}; };
        // (x, y) is the outermost pixel and dx, dy point into the label, so one body draws all
        // four corners mirrored. span() puts the ends in order: from w - 1 to w - 9 it gives w - 9
        // and w. The silver goes first, since the edge lines lie on top of it.
        auto corner = [&](int x, int y, int dx, int dy) {
            const auto [hx1, hx2] = span(x, x + dx * 8);
            const auto [vy1, vy2] = span(y, y + dy * 8);
            for (int i = 0; i < 4; ++i) {
                hline(hx1, hx2, y + dy * i, silver);
                vline(x + dx * i, vy1, vy2, silver);
            }
            hline(hx1, hx2, y, face(dy > 0));                       // outer side of the horizontal arm
            vline(x, vy1, vy2, face(dx > 0));                       // outer side of the vertical arm
            const auto [ix1, ix2] = span(x + dx * 4, x + dx * 8);
            hline(ix1, ix2, y + dy * 3, face(dy < 0));              // inner side of the horizontal arm
            const auto [iy1, iy2] = span(y + dy * 4, y + dy * 8);
            vline(x + dx * 3, iy1, iy2, face(dx < 0));              // inner side of the vertical arm
            const auto [ey1, ey2] = span(y, y + dy * 3);
            vline(x + dx * 8, ey1, ey2, face(dx < 0));              // end of the horizontal arm
            const auto [ex1, ex2] = span(x, x + dx * 3);
            hline(ex1, ex2, y + dy * 8, face(dy < 0));              // end of the vertical arm
        };
        // The corners follow the bars because the top bar's last column, w - 9, also belongs to
        // the right corner and must end up under it.
        corner(0, 0, 1, 1);
        corner(w - 1, 0, -1, 1);
        corner(0, h - 1, 1, -1);
        corner(w - 1, h - 1, -1, -1);
        break;
    }
    }

    const QRect textRect = this->textRect();
    Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    if (!horizontal)
        horizontal = Qt::AlignLeft;
    QString shown = text();
    // A text longer than the label shows its beginning, ended by an ellipsis
    // (its whole text is the label's hint), never cut at both ends.
    if (textCut()) {
        horizontal = Qt::AlignLeft;
        shown = p.fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width());
    }
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(textRect, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), shown);
}

// With a height of 21 and a 15 pixel font, top is 3 and the rows run from 3 to 17; QRect's
// two-point form includes both end pixels.
QRect DBInfoLabel::textRect() const
{
    const int m = margin(frame_);
    const int textHeight = fontMetrics().height();
    const int top = (height() - textHeight) / 2;
    return {QPoint(m + 1, top), QPoint(width() - m - 2, top + textHeight - 1)};
}

bool DBInfoLabel::textCut() const { return fontMetrics().horizontalAdvance(text()) > textRect().width(); }

bool DBInfoLabel::event(QEvent *event)
{
    // QWidget::event is what calls the paint and mouse handlers, so an event answered with true
    // here reaches none of them.
    if (showCutTextTip(this, event, textCut(), text()))
        return true;
    return QWidget::event(event);
}

void DBInfoLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The label keeps the mouse after a press, so a release can arrive from outside it; dragging
    // off before letting go thus gives no click. A left double click gives clicked, doubleClicked,
    // clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void DBInfoLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void DBInfoLabel::enterEvent(QEnterEvent *event)
{
    emit mouseEntered();
    QWidget::enterEvent(event);
}

void DBInfoLabel::leaveEvent(QEvent *event)
{
    emit mouseLeft();
    QWidget::leaveEvent(event);
}

} // namespace zenka::ui
