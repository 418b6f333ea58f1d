/*
 * Gives a prepared page's paper size and layout, and reads the written text back out of its draw
 * operations. Page::lines() does the reading for one page, taking plain texts as they are and rich
 * texts by the part shown there; the Document methods only gather its results. Nothing is laid out
 * anew for a different width, so the text follows the lines as they were prepared.
 */
#include "platform/report/Document.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <cmath>

#include "platform/report/Units.h"

namespace zenka::report {

QSizeF Page::sizeMm() const
{
    // The size is taken as upright and turned for landscape: A4 goes from 210 x 297 to 297 x 210.
    QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout Page::pageLayout() const
{
    // QPageLayout applies the orientation itself, so the unturned size goes in.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// The text of the lines of a rich text that lie within [top, top + height) mm.
QString richTextPart(const DrawOp &op)
{
    QStringList out;
    // Half a unit of slack at both ends keeps a line whose edge misses the boundary only by
    // rounding.
    const double from = units(op.docTop) - 0.5;
    const double to = units(op.docTop + op.rect.height()) + 0.5;
    auto *layout = op.doc->documentLayout();
    for (QTextBlock b = op.doc->begin(); b.isValid(); b = b.next()) {
        const QRectF br = layout->blockBoundingRect(b);
        QTextLayout *tl = b.layout();
        if (!tl)
            continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            // A line's y counts from its block, so the block's top is added to get its place in
            // the document.
            const double top = br.top() + line.y();
            const double bottom = top + line.height();
            // Both edges must lie inside: with a part ending at 106, a line from 100 to 112 is
            // left out.
            if (top >= from && bottom <= to)
                out << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    out.removeAll(QString());
    return out.join(QLatin1Char('\n'));
}

} // namespace

QStringList Page::lines() const
{
    struct Entry {
        double top, left;
        size_t order;
        QString text;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp &op = ops[i];
        QString t;
        if (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::CharBoxes)
            t = op.text;
        else if (op.kind == DrawOp::Kind::RichText && op.doc)
            t = richTextPart(op);
        if (t.isEmpty())
            continue;
        // Tops within a tenth of a millimetre count as one row.
        entries.push_back({std::round(op.top() * 10) / 10, op.rect.left(), i, t});
    }
    // Comparing rounded tops keeps the order consistent, which a tolerance inside the comparison
    // would not. Texts at the same spot stay in drawing order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.top != b.top)
            return a.top < b.top;
        return a.left < b.left;
    });
    QStringList out;
    for (const Entry &e : entries)
        out << e.text.split(QLatin1Char('\n'));
    return out;
}

QStringList Document::pageTexts() const
{
    // A page without text still adds an empty string, so indexes match the pages.
    QStringList out;
    for (const Page &p : pages)
        out << p.lines().join(QLatin1Char('\n'));
    return out;
}

QStringList Document::pageLines(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    return pages[size_t(index)].lines();
}

QStringList Document::allLines() const
{
    QStringList out;
    for (const Page &p : pages)
        out << p.lines();
    return out;
}

} // namespace zenka::report
