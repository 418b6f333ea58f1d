/*
 * Paints the drawing operations of laid-out pages, so that printer, image and PDF output share one
 * drawing path. paintPage scales the painter to report units and passes the operations, in list
 * order, to a PagePainter, so later ones cover earlier ones. That class turns millimetres into
 * units and remembers the current font and its metrics between operations. pageImage and
 * printPages each prepare a device and call paintPage; writePdf goes through printPages.
 */
#include "platform/report/Renderer.h"

#include "platform/report/Font.h"
#include "platform/report/TextLine.h"
#include "platform/report/Units.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <optional>

namespace zenka::report {

namespace {

QPointF u(const QPointF &mm) { return QPointF(units(mm.x()), units(mm.y())); }
QRectF u(const QRectF &mm) { return QRectF(u(mm.topLeft()), u(mm.bottomRight())); }

class PagePainter {
public:
    explicit PagePainter(QPainter &p) : p_(p) {}

    // Draws one line, neither wrapped nor clipped: a centred text of 120 units in a rectangle of
    // 100 starts 10 units left of it.
    void text(const DrawOp &op)
    {
        useFont(op.font);
        p_.setPen(op.color);
        if (op.angle != 0) {
            rotated(op);
            return;
        }
        const QRectF r = u(op.rect);
        double x = r.left();
        if (op.align & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double adv = lineAdvance(*fm_, op.text);
            x = (op.align & Qt::AlignRight) ? r.right() - adv : r.left() + (r.width() - adv) / 2;
        }
        writeLine(op.text, x, r.top() + fm_->ascent());
    }

    // Draws `count` equal cells with one character centred in each; cells past the text stay empty
    // and characters past the cells are dropped.
    void charBoxes(const DrawOp &op)
    {
        const QRectF r = u(op.rect.normalized());
        const double w = r.width() / op.count;
        outline(op.penWidth, op.color);
        p_.setBrush(Qt::NoBrush);
        for (int i = 0; i < op.count; ++i)
            p_.drawRect(QRectF(r.left() + i * w, r.top(), w, r.height()));
        useFont(op.font);
        p_.setPen(op.color);
        // Centres ascent plus descent in the cell: height 100, ascent 60 and descent 20 put the
        // baseline at 70, so the text spans 10 to 90.
        const double baseline = r.top() + (r.height() + fm_->ascent() - fm_->descent()) / 2;
        for (int i = 0; i < op.count && i < op.text.size(); ++i) {
            const QString c = op.text.mid(i, 1);
            const double adv = fm_->horizontalAdvance(c);
            p_.drawText(QPointF(r.left() + i * w + (w - adv) / 2, baseline), c);
        }
    }

    // The rectangle is not normalized here, because its two corners are the line's ends and
    // swapping them could flip a diagonal.
    void line(const DrawOp &op)
    {
        outline(op.penWidth, op.color);
        p_.drawLine(u(op.rect.topLeft()), u(op.rect.bottomRight()));
    }

    void rect(const DrawOp &op)
    {
        const QRectF r = u(op.rect.normalized());
        // Width 0 must mean no outline, while a Qt pen of width 0 would still draw a hairline.
        if (op.penWidth > 0)
            outline(op.penWidth, op.color);
        else
            p_.setPen(Qt::NoPen);
        p_.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
        p_.drawRect(r);
        p_.setBrush(Qt::NoBrush);
        if (op.cross) {
            outline(op.penWidth > 0 ? op.penWidth : px(1), op.color);
            p_.drawLine(r.topLeft(), r.bottomRight());
            p_.drawLine(r.topRight(), r.bottomLeft());
        }
    }

    void image(const DrawOp &op) { p_.drawImage(u(op.rect.normalized()), op.image); }

    void richText(const DrawOp &op)
    {
        if (!op.doc)
            return;
        const QRectF r = op.rect.normalized();
        p_.save();
        // Shows a slice of the document: with docTop 40, rectangle top 10 and height 50 (mm), the
        // origin moves to -30 and the clip keeps 40 to 90, which lands at 10 to 60.
        p_.translate(units(r.left()), units(r.top() - op.docTop));
        const QRectF clip(0, units(op.docTop), units(r.width()), units(r.height()));
        p_.setClipRect(clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        // Text without a colour of its own takes this one; the default palette could bring in a
        // light colour from the desktop theme.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        op.doc->documentLayout()->draw(&p_, ctx);
        p_.restore();
        fontSet_ = false;
    }

private:
    // One line at the layer's own tab stops, as it was measured: the
    // painter never expands a TAB to the device's stops.
    void writeLine(const QString &text, double x, double baseline)
    {
        forEachRun(*fm_, text, [&](double at, const QString &run) { p_.drawText(QPointF(x + at, baseline), run); });
    }

    // Must run before anything reads fm_, which is empty until the first call.
    void useFont(const QFont &f)
    {
        if (fontSet_ && f == font_)
            return;
        font_ = f;
        fontSet_ = true;
        p_.setFont(f);
        fm_.emplace(f);
    }

    void outline(double widthMm, const QColor &c)
    {
        QPen pen(c);
        pen.setWidthF(units(widthMm));
        // Flat caps end a line exactly at its end points, and mitred joins keep box corners
        // square.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p_.setPen(pen);
    }

    // Relies on text() having set the font and pen. The origin goes to the corner where the turned
    // line starts: bottom left at 90, running up the height; top right at 270, running down. Other
    // angles turn about the top left and align within the width.
    void rotated(const DrawOp &op)
    {
        const QRectF r = u(op.rect.normalized());
        p_.save();
        const double a = op.angle;
        double len;
        if (a == 90) {
            p_.translate(r.left(), r.bottom());
            len = r.height();
        } else if (a == 270 || a == -90) {
            p_.translate(r.right(), r.top());
            len = r.height();
        } else {
            p_.translate(r.left(), r.top());
            len = r.width();
        }
        // Qt turns clockwise for positive angles, so the sign change makes the operation's angle
        // counter-clockwise.
        p_.rotate(-a);
        double x = 0;
        if (op.align & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double adv = lineAdvance(*fm_, op.text);
            x = (op.align & Qt::AlignRight) ? len - adv : (len - adv) / 2;
        }
        writeLine(op.text, x, fm_->ascent());
        p_.restore();
    }

    QPainter &p_;
    QFont font_;
    bool fontSet_ = false;
    std::optional<QFontMetricsF> fm_;
};

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    installFontSubstitutes();
    QPaintDevice *dev = painter.device();
    // At 1200 dpi one unit becomes 1200 / 720 = 1.67 device dots.
    const double sx = (dev ? dev->logicalDpiX() : 96) / kUnitsPerInch;
    const double sy = (dev ? dev->logicalDpiY() : 96) / kUnitsPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(sx, sy);
    // Made anew for each page, since the restore below puts back the painter's old font and a
    // remembered one would no longer hold.
    PagePainter pp(painter);
    for (const DrawOp &op : page.ops) {
        switch (op.kind) {
        case DrawOp::Kind::Text:
            pp.text(op);
            break;
        case DrawOp::Kind::CharBoxes:
            pp.charBoxes(op);
            break;
        case DrawOp::Kind::Line:
            pp.line(op);
            break;
        case DrawOp::Kind::Rect:
            pp.rect(op);
            break;
        case DrawOp::Kind::Image:
            pp.image(op);
            break;
        case DrawOp::Kind::RichText:
            pp.richText(op);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const Page &page, double dpi)
{
    const QSizeF mm = page.sizeMm();
    // Rounds to whole pixels: A4 at 96 dpi gives 794 by 1123.
    QImage img(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5),
               QImage::Format_ARGB32_Premultiplied);
    // paintPage takes its scale from the image's resolution, so this has to be set before the
    // painter starts.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page);
    return img;
}

// Returns false when the painter cannot begin or end; an empty document succeeds without touching
// the device.
bool printPages(const Document &doc, QPagedPaintDevice &device, int from, int to)
{
    if (doc.pages.empty())
        return true;
    const int last = doc.pageCount();
    from = std::clamp(from, 1, last);
    // An end below 1 means the last page: of 6 pages, 2 to 0 prints 2 to 6. `from` is clamped
    // first because it is the lower bound here.
    to = to < 1 ? last : std::clamp(to, from, last);
    device.setPageLayout(doc.pages[size_t(from - 1)].pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = from; i <= to; ++i) {
        const Page &page = doc.pages[size_t(i - 1)];
        // begin() has already opened the first page with the layout set above; later pages need
        // theirs set before newPage().
        if (i > from) {
            device.setPageLayout(page.pageLayout());
            device.newPage();
        }
        paintPage(painter, page);
    }
    return painter.end();
}

bool writePdf(const Document &doc, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("ZenkaNet"));
    // printPages would return without opening the writer, so a painter is begun and ended here to
    // produce one blank A4 page.
    if (doc.pages.empty()) {
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p;
        return p.begin(&writer) && p.end();
    }
    return printPages(doc, writer);
}

// Keeps an ending in any letter case: "list.PDF" stays, "list.txt" becomes "list.txt.pdf".
QString pdfFileName(const QString &name)
{
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".pdf");
}

} // namespace zenka::report
