#pragma once
// The texts of a prepared document that print over each other. Each written
// line is measured as the layout measured it (its font in report units), so
// the box is the ink's, not the item's: a left-aligned label in a wide box
// overlaps only what stands where its letters are. Lines of one text one
// under the other touch at most at their leading and do not count.
#include "platform/report/Document.h"
#include "platform/report/TextLine.h"
#include "platform/report/Units.h"

#include <QFontMetricsF>
#include <algorithm>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka::test {

// Where the letters of a text operation stand on its page (mm).
inline QRectF printedTextBox(const report::DrawOp &op)
{
    if (op.angle != 0)
        return op.rect.normalized();
    const double width = report::millimetres(report::lineAdvance(QFontMetricsF(op.font), op.text));
    double left = op.rect.left();
    if (op.align & Qt::AlignHCenter)
        left += (op.rect.width() - width) / 2;
    else if (op.align & Qt::AlignRight)
        left = op.rect.right() - width;
    return QRectF(left, op.rect.top(), width, op.rect.height());
}

// "page N: «first» over «second»" for every pair of texts of a page whose
// letters cover each other by more than a hair's breadth (a fifth of the
// lower line's height, half a millimetre across).
inline QStringList OverlappingTexts(const report::Document &doc)
{
    QStringList found;
    for (int p = 0; p < doc.pageCount(); ++p) {
        struct Written {
            QRectF box;
            QString text;
        };
        std::vector<Written> texts;
        for (const report::DrawOp &op : doc.pages[size_t(p)].ops)
            if ((op.kind == report::DrawOp::Kind::Text || op.kind == report::DrawOp::Kind::CharBoxes) &&
                !op.text.trimmed().isEmpty())
                texts.push_back({op.kind == report::DrawOp::Kind::Text ? printedTextBox(op) : op.rect.normalized(),
                                 op.text});
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF common = texts[i].box.intersected(texts[j].box);
                const double lineHeight = std::min(texts[i].box.height(), texts[j].box.height());
                if (common.width() > 0.5 && common.height() > lineHeight / 5)
                    found << QStringLiteral("page %1: «%2» over «%3»").arg(p + 1).arg(texts[i].text, texts[j].text);
            }
    }
    return found;
}

} // namespace zenka::test
