#pragma once
// The items a band holds, placed in millimetres from the band's top left corner.
// Handlers change their public fields (text, position, font, visibility) before
// the band prints.
#include "platform/report/Document.h"
#include "platform/report/Font.h"
#include "platform/report/Units.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QTextDocument;

namespace zenka::db {
class Dataset;
class Field;
}

namespace zenka::report {

// Sides of an item's frame.
struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = px(1);   // mm
    QColor color = Qt::black;

    void all(bool on = true) { left = top = right = bottom = on; }
    bool any() const { return left || top || right || bottom; }
};

class Item {
public:
    virtual ~Item() = default;

    QString name;           // to find the item in its band
    double x = 0, y = 0;    // mm within the band
    double width = 0, height = 0;
    bool visible = true;
    // On a form page that may break: the items of one nonzero group (a
    // signature block: the place and date, the greeting, the line, the
    // signer) are never parted by the page break; they go on together.
    int keepGroup = 0;

    // Appends the item's draw operations (band-relative, mm) and returns the
    // bottom (mm) that the band must reach to hold it when it grows with its
    // content, else 0.
    virtual double layout(std::vector<DrawOp> &out) const = 0;
};

// Where a band lets a text run. `right` is the band-relative x no line may
// pass (the right margin): a line that would is wrapped there, as an
// unwrapped line wider than its item's own width is wrapped at that width. In a flowing
// band (`grow`) a text longer than its height grows; on a form page the lines
// below the item's height or below `bottom` (the page's printable foot) are
// handed back to be continued on a continuation page. The defaults cut
// nothing off at the side and keep the item's own height.
struct TextRoom {
    double right = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    bool grow = false;
};

// What a text's layout took: `bottom` the bottom the band must reach for it
// (0: its box holds it), `growth` how far it reaches below its own box, and
// the lines that did not fit (only where the room gives no growth).
struct TextFit {
    double bottom = 0;
    double growth = 0;
    QStringList rest;
};

// A text: fixed (a label), the value of a field of the current row, or computed.
// Several lines are written one under the other; `wordWrap` breaks them at the
// item's width; `stretch` lets the band grow to hold all of them. Otherwise the
// lines below the item's height grow the band when the band flows, and continue
// on a continuation page when it is a form page (see TextRoom).
class Text : public Item {
public:
    // The smallest size (pt) a form page sets its grown values in.
    static constexpr double kSmallestFormFont = 7;

    QString text;
    Font font;
    QColor color = Qt::black;
    QColor background;                 // invalid: transparent
    int align = Qt::AlignLeft;         // Qt::AlignLeft, AlignHCenter or AlignRight
    bool wordWrap = false;
    bool stretch = false;
    double angle = 0;                  // degrees counter-clockwise (90: reads upwards)
    Frame frame;

    // A bound field: the text is the field's value (asString, or `format`) in
    // the dataset's current row; empty when the dataset is closed or the field
    // name is empty.
    db::Dataset *dataset = nullptr;
    QString fieldName;
    std::function<QString(const db::Field &)> format;
    // A computed text, asked each time the band prints (takes precedence).
    std::function<QString()> value;
    // Page numbers: "%1" is the page number, "%2" the page count of the report.
    QString pageNumberFormat;
    // The field's caption: heads the text's continuation when it stands on a
    // form page that cannot hold it.
    QString caption;
    // A free-text memo. On a form page only a memo continues: the lines its
    // box (or the page) cannot hold go to the continuation page under its
    // caption. Every other text of a form page is a value that stays whole
    // on its page: it wraps in place, what stands below it moving down into
    // the page's free room, and where the page has no room left the grown
    // values are set smaller, down to `kSmallestFormFont` points.
    bool memo = false;

    void bind(db::Dataset &ds, const QString &field) { dataset = &ds; fieldName = field; }
    // The text the item writes now.
    QString currentText() const;
    // The width (mm) of one line of `s` in the item's font.
    double textWidth(const QString &s) const;
    // Line height (mm) of the item's font.
    double lineHeight() const;

    // The item's own box, nothing wrapped at the side, lines below its height cut off.
    double layout(std::vector<DrawOp> &out) const override;
    // The layout within the room its band gives.
    TextFit layoutIn(std::vector<DrawOp> &out, const TextRoom &room) const;

private:
    struct Metrics;
    const Metrics &metrics() const;
    mutable std::shared_ptr<Metrics> metrics_;
    mutable Font metricsFont_;
};

// Rich text from a QTextDocument, laid out across the item's width; grows
// with its content by default and can continue on the next page.
class RichText : public Item {
public:
    RichText();
    ~RichText() override;

    bool stretch = true;
    Frame frame;

    // The item keeps its own copy of the document.
    void setDocument(const QTextDocument &doc);
    void setHtml(const QString &html);
    void setPlainText(const QString &text, const Font &font = {});
    QTextDocument &document() { return *doc_; }
    const QTextDocument &document() const { return *doc_; }
    void clear();

    double layout(std::vector<DrawOp> &out) const override;

private:
    std::unique_ptr<QTextDocument> doc_;
};

// A picture from a BMP or PNG file (or any QImage).
class Picture : public Item {
public:
    enum class Fit { Stretch, Center, Proportional };
    QImage image;
    Fit fit = Fit::Stretch;

    // Loads a file; false (and no picture) when it cannot be read.
    bool load(const QString &path);
    void clear() { image = QImage(); }
    // The picture's own size in millimetres (by its resolution, else 96 dpi).
    QSizeF naturalSizeMm() const;

    double layout(std::vector<DrawOp> &out) const override;
};

// A straight line from (x, y) to (x + width, y + height). A thick underline is
// a line with a wide pen whose `visible` the handler switches.
class Line : public Item {
public:
    double penWidth = px(1);   // mm
    QColor color = Qt::black;
    // A vertical rule that takes the band's height as printed (after growing).
    bool spanBand = false;

    double layout(std::vector<DrawOp> &out) const override;
};

// A rectangle, outlined and/or filled.
class Shape : public Item {
public:
    double penWidth = px(1);   // mm; 0: no outline
    QColor color = Qt::black;
    QColor fill;               // invalid: not filled

    double layout(std::vector<DrawOp> &out) const override;
};

// A square box with a cross in it when checked; may follow a boolean field.
class CrossBox : public Item {
public:
    bool checked = false;
    double penWidth = px(1);
    db::Dataset *dataset = nullptr;
    QString fieldName;

    void bind(db::Dataset &ds, const QString &field) { dataset = &ds; fieldName = field; }
    bool isChecked() const;

    double layout(std::vector<DrawOp> &out) const override;
};

// A row of `count` boxes of equal width, each holding one character of the
// text. The characters past the last box are its `rest`: on a form page they
// continue on the continuation page under `caption`. The text is fixed or
// the value of a field of the current row (asString, or `format`: a TAJ
// number's digits without its separators, say).
class CharBoxes : public Item {
public:
    int count = 1;
    QString text;
    Font font;
    double penWidth = px(1);

    db::Dataset *dataset = nullptr;
    QString fieldName;
    std::function<QString(const db::Field &)> format;
    // The field's caption: heads the characters the boxes cannot hold.
    QString caption;

    void bind(db::Dataset &ds, const QString &field) { dataset = &ds; fieldName = field; }
    // The text the boxes hold now: the bound field's (empty when the dataset
    // is closed or empty), else `text`.
    QString currentText() const;
    // The characters past the last box; empty when the boxes hold all but blanks.
    QString rest() const;

    double layout(std::vector<DrawOp> &out) const override;
};

} // namespace zenka::report
