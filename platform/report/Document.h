#pragma once
// A prepared report: its pages, each a list of positioned draw operations.
// The preview, the printer and the PDF file all paint these same pages.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <type_traits>
#include <vector>

class QTextDocument;

namespace zenka::report {

struct DrawOp {
    enum class Kind { Text, CharBoxes, Line, Rect, Image, RichText };
    Kind kind = Kind::Text;
    // Position on the page in millimetres from the paper's top left corner.
    // A line runs from rect.topLeft() to rect.bottomRight().
    QRectF rect;
    QString text;              // Text, CharBoxes: what is written
    QFont font;                // Text, CharBoxes: in report units
    QColor color = Qt::black;  // text or pen colour
    QColor fill;               // Rect: fill colour (invalid: none)
    int align = Qt::AlignLeft; // Text: horizontal alignment within rect
    double angle = 0;          // Text: degrees counter-clockwise
    double penWidth = 0;       // Line, Rect, CharBoxes: millimetres (0: no outline)
    bool cross = false;        // Rect: a cross from corner to corner
    int count = 0;             // CharBoxes: number of boxes
    QImage image;              // Image
    std::shared_ptr<QTextDocument> doc; // RichText: laid out in report units
    double docTop = 0;         // RichText: the part of the document from here (mm) is shown
    QString numberFormat;      // Text: "%1" page number, "%2" page count, filled when the report is done
    int keep = 0;              // Text: lines of one value (same nonzero number) are never parted by a page break

    // QFont and QPageSize have no noexcept moves in this Qt; their copies only
    // share data and cannot throw, so the ops and pages say so themselves and
    // a growing vector of them moves its elements instead of copying them.
    DrawOp() = default;
    DrawOp(const DrawOp &) = default;
    DrawOp &operator=(const DrawOp &) = default;
    DrawOp(DrawOp &&) noexcept = default;
    DrawOp &operator=(DrawOp &&) noexcept = default;

    double top() const { return std::min(rect.top(), rect.bottom()); }
    double bottom() const { return std::max(rect.top(), rect.bottom()); }
};

// The line a form page prints when its memos continue on the next sheet.
inline QString ContinuationNote() { return QStringLiteral("A folytatás a következő lapon."); }

struct Page {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<DrawOp> ops;
    int report = 0;        // index of the report within its composite
    int number = 1;        // page number within its report
    double bodyEnd = 0;    // where the last body band ended (mm from the top)
    // A continuation page: the index (in the document) of the form page it
    // continues, else -1; its first page lists the rests it prints, each by
    // its caption and whether it is a memo's.
    struct Rest {
        QString caption;
        bool memo = false;
    };
    int continues = -1;
    std::vector<Rest> rests;
    bool formPage = false;   // a form page printed on it (a signed sheet)

    Page() = default;
    Page(const Page &) = default;
    Page &operator=(const Page &) = default;
    Page(Page &&) noexcept = default;
    Page &operator=(Page &&) noexcept = default;

    // The paper size in millimetres as the page stands.
    QSizeF sizeMm() const;
    // A layout without margins: the ops are placed from the paper's corner.
    QPageLayout pageLayout() const;
    // The written texts of the page in reading order (top to bottom, then left
    // to right); a rich text contributes the text of its part on this page.
    QStringList lines() const;
};

static_assert(std::is_nothrow_move_constructible_v<DrawOp> && std::is_nothrow_move_constructible_v<Page>);

class Document {
public:
    std::vector<Page> pages;
    QString title;

    int pageCount() const { return int(pages.size()); }
    // One text per page, its lines joined by "\n" (see Page::lines).
    QStringList pageTexts() const;
    // The lines of page `index` (0-based).
    QStringList pageLines(int index) const;
    // Every line of the document, page after page.
    QStringList allLines() const;
};

} // namespace zenka::report
