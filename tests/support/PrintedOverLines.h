#pragma once
// The texts of a prepared document that a line, a box's or a frame's edge
// runs through. A text's letters stand between its cap height and its
// baseline (the upper fifth of its line is leading and accents, the lower
// quarter its descenders): an edge through that band, more than a hair's
// breadth inside the letters' width, runs through the text. A line under a
// value (a signature line, an underline) or a frame around it does not.
#include "tests/support/PrintedOverlaps.h"

#include <QLineF>

namespace zenka::test {

inline QStringList TextsOverLines(const report::Document &doc)
{
    constexpr double kHair = 0.3;   // mm
    QStringList found;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page &page = doc.pages[size_t(p)];
        std::vector<QLineF> edges;
        for (const report::DrawOp &op : page.ops) {
            if (op.kind == report::DrawOp::Kind::Line) {
                edges.emplace_back(op.rect.topLeft(), op.rect.bottomRight());
            } else if (op.kind == report::DrawOp::Kind::Rect && op.penWidth > 0 && !op.cross) {
                const QRectF r = op.rect.normalized();
                edges.emplace_back(r.topLeft(), r.topRight());
                edges.emplace_back(r.bottomLeft(), r.bottomRight());
                edges.emplace_back(r.topLeft(), r.bottomLeft());
                edges.emplace_back(r.topRight(), r.bottomRight());
            } else if (op.kind == report::DrawOp::Kind::CharBoxes) {
                const QRectF r = op.rect.normalized();
                edges.emplace_back(r.topLeft(), r.topRight());
                edges.emplace_back(r.bottomLeft(), r.bottomRight());
            }
        }
        for (const report::DrawOp &op : page.ops) {
            if (op.kind != report::DrawOp::Kind::Text || op.text.trimmed().isEmpty() || op.angle != 0)
                continue;
            const QRectF box = printedTextBox(op);
            const double top = box.top() + box.height() / 5, bottom = box.bottom() - box.height() / 4;
            for (const QLineF &e : edges) {
                const double x1 = std::min(e.x1(), e.x2()), x2 = std::max(e.x1(), e.x2());
                const double y1 = std::min(e.y1(), e.y2()), y2 = std::max(e.y1(), e.y2());
                bool through = false;
                if (y2 - y1 < 0.01)   // across
                    through = y1 > top && y1 < bottom && std::min(x2, box.right()) - std::max(x1, box.left()) > kHair;
                else if (x2 - x1 < 0.01)   // down
                    through = x1 > box.left() + kHair && x1 < box.right() - kHair &&
                              std::min(y2, bottom) - std::max(y1, top) > kHair;
                if (through) {
                    found << QStringLiteral("page %1: a line through «%2»").arg(p + 1).arg(op.text);
                    break;
                }
            }
        }
    }
    return found;
}

} // namespace zenka::test
