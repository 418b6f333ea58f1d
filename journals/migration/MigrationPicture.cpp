/*
 * Paints a grey drum, an arrow and a green drum with QPainter alone, so no image file is needed.
 * The layout is worked out from the widget's rectangle at each paint: the drums take their size
 * from the width, and extra height only widens the gap that the arrow fills.
 */
#include "journals/migration/MigrationPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zenka {

namespace {

// A database drum: a cylinder of `body` colour with its top ellipse lighter.
void paintDrum(QPainter &p, const QRectF &box, const QColor &body)
{
    const qreal lid = box.height() * 0.22;
    QPainterPath side;
    side.moveTo(box.left(), box.top() + lid / 2);
    side.lineTo(box.left(), box.bottom() - lid / 2);
    // Angles run counter-clockwise from three o'clock, so 180 plus a sweep of 180 goes from the
    // left edge through the bottom to the right edge.
    side.arcTo(QRectF(box.left(), box.bottom() - lid, box.width(), lid), 180, 180);
    side.lineTo(box.right(), box.top() + lid / 2);
    side.closeSubpath();
    QLinearGradient shade(box.topLeft(), box.topRight());
    shade.setColorAt(0, body.darker(130));
    shade.setColorAt(0.45, body.lighter(115));
    shade.setColorAt(1, body.darker(150));
    p.setPen(QPen(body.darker(180), 1));
    p.setBrush(shade);
    p.drawPath(side);
    // Two bands, as a drum's discs.
    for (int i = 1; i <= 2; ++i) {
        const qreal y = box.top() + lid / 2 + (box.height() - lid) * i / 3.0;
        // drawArc counts in sixteenths of a degree, hence the factor 16; the arc is the lower half
        // of an ellipse as flat as the lid.
        p.drawArc(QRectF(box.left(), y - lid / 2, box.width(), lid), 180 * 16, 180 * 16);
    }
    p.setBrush(body.lighter(140));
    // Drawn last, because it covers the straight edge that closeSubpath leaves across the top of
    // the side.
    p.drawEllipse(QRectF(box.left(), box.top(), box.width(), lid));
}

} // namespace

MigrationPicture::MigrationPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setFixedWidth(104);
    setMinimumHeight(150);
}

void MigrationPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = rect();
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x3c, 0x9d, 0xb5));
    p.fillRect(all, sky);

    const qreal w = all.width() * 0.46;
    const qreal h = w * 1.05;
    const qreal x = (all.width() - w) / 2;
    const qreal oldTop = all.height() * 0.12;
    const qreal newTop = all.height() - h - all.height() * 0.08;
    paintDrum(p, QRectF(x, oldTop, w, h), QColor(0xa8, 0xa8, 0xa8));
    paintDrum(p, QRectF(x, newTop, w, h), QColor(0x4c, 0xaf, 0x50));

    // The arrow from the old drum down to the new one.
    const qreal mid = all.width() / 2;
    const qreal from = oldTop + h + 4;
    const qreal to = newTop - 4;
    // Below this length no arrow is drawn. At 104 by 200 a drum is about 50 high, from is 78.2 and
    // to is 129.8, which leaves 51.5.
    if (to - from > 12) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xc1, 0x07));
        const qreal shaft = w * 0.18;
        const qreal head = w * 0.36;
        QPainterPath arrow;
        arrow.moveTo(mid - shaft, from);
        arrow.lineTo(mid + shaft, from);
        arrow.lineTo(mid + shaft, to - head);
        arrow.lineTo(mid + head, to - head);
        arrow.lineTo(mid, to);
        arrow.lineTo(mid - head, to - head);
        arrow.lineTo(mid - shaft, to - head);
        arrow.closeSubpath();
        p.drawPath(arrow);
    }
}

} // namespace zenka
