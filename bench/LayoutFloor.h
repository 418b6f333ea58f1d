#pragma once
// The floor of a printout: the work any program must do to print the texts
// of a prepared document. Each text is measured and broken into lines with
// QTextLayout in its own font at its own width (report units, on the report's
// reference device), and the lines are stacked onto pages of the same body
// height. Nothing is cached between texts: a caption printed on every row is
// laid out on every row.
#include "platform/report/Document.h"
#include "platform/report/Reference.h"
#include "platform/report/Units.h"

#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace zenka::bench {

struct FloorText {
    QString text;
    QFont font;
    double width = 0;   // report units; 0: one unbounded line
};

// The printed texts of `doc`, in page order (its page-number texts included).
inline std::vector<FloorText> printedTexts(const report::Document &doc)
{
    std::vector<FloorText> texts;
    for (const report::Page &p : doc.pages)
        for (const report::DrawOp &op : p.ops)
            if (op.kind == report::DrawOp::Kind::Text && !op.text.isEmpty())
                texts.push_back({op.text, op.font, report::units(op.rect.width())});
    return texts;
}

// Lays every text out and stacks its lines on pages `bodyHeight` units high;
// returns the number of pages.
inline int layOutFloor(const std::vector<FloorText> &texts, double bodyHeight)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int pages = 1;
    double y = 0;
    for (const FloorText &t : texts) {
        QTextLayout layout(t.text, t.font, report::referenceDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            if (t.width > 0)
                line.setLineWidth(t.width);
            const double h = line.height();
            if (y + h > bodyHeight) {
                ++pages;
                y = 0;
            }
            line.setPosition(QPointF(0, y));
            y += h;
        }
        layout.endLayout();
    }
    return pages;
}

// The body height of the document's first page (its paper, as it is turned,
// less 20 mm of margins), in report units.
inline double bodyHeightOf(const report::Document &doc)
{
    if (doc.pages.empty())
        return report::units(277);
    const report::Page &p = doc.pages.front();
    const QSizeF mm = p.pageSize.size(QPageSize::Millimeter);
    const double height = p.orientation == QPageLayout::Landscape ? mm.width() : mm.height();
    return report::units(height - 20);
}

} // namespace zenka::bench
