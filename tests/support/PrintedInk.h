#pragma once
// Where the letters of a prepared document land when its pages are painted:
// each written text is painted alone, as the preview, the printer and the
// PDF paint it, and its ink is found on the picture, so a text that the
// painter draws wider than the layout measured (or past the paper) shows.
#include "platform/report/Document.h"
#include "platform/report/Renderer.h"
#include "platform/report/Units.h"

#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace zenka::test {

// The ink (mm, on the page) of one written operation painted alone at `dpi`;
// nothing when it leaves no ink. The picture reaches `beyond` mm past the
// paper on the left and right, so ink off the paper is found too.
inline std::optional<QRectF> printedInk(const report::Page &page, const report::DrawOp &op, double dpi = 100,
                                        double beyond = 30)
{
    report::Page alone;
    alone.pageSize = page.pageSize;
    alone.orientation = page.orientation;
    alone.ops.push_back(op);
    const double pxPerMm = dpi / 25.4;
    const QRectF box = op.rect.normalized();
    const double left = -beyond, top = box.top() - 5;
    const double width = page.sizeMm().width() + 2 * beyond, height = box.height() + 10;
    QImage img(int(width * pxPerMm + 0.5), int(height * pxPerMm + 0.5), QImage::Format_RGB32);
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.translate(-left * pxPerMm, -top * pxPerMm);
        report::paintPage(p, alone);
    }
    int x0 = img.width(), x1 = -1, y0 = img.height(), y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(line[x]) < 160) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0)
        return std::nullopt;
    return QRectF(left + x0 / pxPerMm, top + y0 / pxPerMm, (x1 + 1 - x0) / pxPerMm, (y1 + 1 - y0) / pxPerMm);
}

// "page N: «text» ink … past its box" for every written text whose ink
// passes its own box (by more than `slack` mm) or the paper.
inline QStringList InkPastItsBox(const report::Document &doc, double slack = 0.5)
{
    QStringList found;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page &page = doc.pages[size_t(p)];
        const QRectF paper(QPointF(0, 0), page.sizeMm());
        for (const report::DrawOp &op : page.ops) {
            if (op.kind != report::DrawOp::Kind::Text && op.kind != report::DrawOp::Kind::CharBoxes)
                continue;
            if (op.text.trimmed().isEmpty())
                continue;
            const std::optional<QRectF> ink = printedInk(page, op);
            if (!ink)
                continue;
            const QRectF box = op.rect.normalized().adjusted(-slack, -slack, slack, slack);
            const QRectF allowed = box.intersected(paper);
            if (allowed.contains(*ink))
                continue;
            found << QStringLiteral("page %1: «%2» ink %3–%4 mm across, box %5–%6 mm")
                         .arg(p + 1)
                         .arg(op.text)
                         .arg(ink->left(), 0, 'f', 1)
                         .arg(ink->right(), 0, 'f', 1)
                         .arg(op.rect.normalized().left(), 0, 'f', 1)
                         .arg(op.rect.normalized().right(), 0, 'f', 1);
        }
    }
    return found;
}

} // namespace zenka::test
