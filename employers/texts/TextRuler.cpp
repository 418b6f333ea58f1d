/*
 * Draws a ruler and turns marker drags into paragraph indents. placeMarkers() converts points to
 * pixels; the event filter follows the mouse on either marker and hands the release to
 * dropMarker(), which converts back and passes both indents to the editor. The left indent is
 * relative to the first-line one, so moving either marker means working out both.
 */
#include "employers/texts/TextRuler.h"

#include "employers/texts/RichTextEditor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

namespace zenka {

namespace {

constexpr int kMarkerWidth = 8;

QLabel *marker(QWidget *ruler, const QString &name, const QString &glyph, int y)
{
    auto *m = new QLabel(glyph, ruler);
    m->setObjectName(name);
    m->setAlignment(Qt::AlignCenter);
    // An x of 2 centres the 8-pixel marker on Gutter: 2 + 4 = 6.
    m->setGeometry(2, y, kMarkerWidth, 10);
    QFont f = m->font();
    f.setPixelSize(9);
    m->setFont(f);
    m->setCursor(Qt::SizeHorCursor);
    return m;
}

} // namespace

TextRuler::TextRuler(RichTextEditor *editor) : QWidget(editor), editor_(editor)
{
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(26);
    FirstInd = marker(this, QStringLiteral("FirstInd"), QStringLiteral("▼"), 1);
    LeftInd = marker(this, QStringLiteral("LeftInd"), QStringLiteral("▲"), 15);
    for (QLabel *m : {FirstInd, LeftInd})
        m->installEventFilter(this);
    setupCaption();
}

void TextRuler::setupCaption()
{
    caption_.clear();
    for (int i = 0; i < 100; ++i)
        caption_ += QStringLiteral("\t|");
    update();
}

// With first 30 and left -15, FirstInd goes to 30 * 4/3 + 2 = 42 and LeftInd to 15 * 4/3 + 2 = 22.
void TextRuler::placeMarkers(int first, int left)
{
    FirstInd->move(int(std::trunc(first * Factor)) + 2, FirstInd->y());
    LeftInd->move(int(std::trunc((left + first) * Factor)) + 2, LeftInd->y());
}

void TextRuler::dropMarker(QLabel *m, int left)
{
    m->move(left, m->y());
    // Set again here because a caller may drop a marker without a mouse press before it.
    dragOffset_ = m->width() / 2;
    int first = editor_->firstIndent();
    if (m == FirstInd)
        first = int(std::trunc((FirstInd->x() + dragOffset_ - Gutter) / Factor));
    dragging_ = false;
    // Dragging FirstInd leaves LeftInd where it stands, so the relative indent changes: with
    // LeftInd at 42, (42 + 4 - 6) / (4/3) = 30, and a first indent of 15 leaves 15.
    const int leftIndent = int(std::trunc((LeftInd->x() + dragOffset_ - Gutter) / Factor)) - first;
    editor_->setIndents(first, leftIndent);
    editor_->SelectionChange();
}

void TextRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    const int y = height() / 2;
    p.drawLine(Gutter, y, Gutter + lineWidth() - Gutter, y);
    // A tick at each default tab stop, as the caption's tabs place them.
    const double step = editor_->document()->defaultTextOption().tabStopDistance();
    // Without a positive step the ticks would never advance to the right and reach the break
    // below.
    if (step <= 0)
        return;
    for (int i = 1; i <= caption_.count(QLatin1Char('|')); ++i) {
        const int x = Gutter + int(i * step);
        if (x > lineWidth())
            break;
        p.drawLine(x, y - 3, x, y + 3);
    }
}

bool TextRuler::eventFilter(QObject *watched, QEvent *event)
{
    auto *m = qobject_cast<QLabel *>(watched);
    if (m != FirstInd && m != LeftInd)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragOffset_ = m->width() / 2;
        dragging_ = true;
        return true;
    case QEvent::MouseMove:
        if (dragging_) {
            // The marker moves under the pointer, so its own coordinates shift during a drag; the
            // ruler's stay fixed.
            const int x = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()).x();
            if (x >= 0 && x < width())
                m->move(x - dragOffset_, m->y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (dragging_)
            dropMarker(m, m->x());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace zenka
