#pragma once
// A band: a horizontal strip of a report holding items. Its kind says when it
// prints; its before-print handler may change its items and height or skip it.
#include "platform/report/Items.h"
#include "platform/report/Table.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zenka::db {
class Dataset;
}

namespace zenka::report {

enum class BandKind {
    PageHeader,    // top of every page
    Title,         // once, at the top of the first page (below the page header)
    ColumnHeader,  // below the title on the first page, below the page header on the others
    GroupHeader,   // when a group's key changes
    Detail,        // once per row of the report's dataset (once without one)
    SubDetail,     // once per row of its own dataset, after each print of its master band
    GroupFooter,   // after the last row of a group
    Child,         // right after its parent band, when that printed
    Summary,       // after the last row
    PageFooter,    // bottom of every page
};

class Band {
public:
    using Handler = std::function<void(Band &)>;

    Band(BandKind kind, double height) : kind(kind), height(height) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    const BandKind kind;
    QString name;
    double height;              // mm; the band grows past it for stretching items
    bool enabled = true;        // a disabled band (and its children) prints nothing
    bool forceNewPage = false;  // starts a new page unless the page is still empty
    // A band that does not fit on the rest of its page moves whole to the
    // next page when it fits there; false: it breaks between its text lines
    // where the page ends.
    bool keepTogether = true;
    // The room (mm) its page must still have below the band, else the band
    // starts the next page: a title stays with the first lines that follow it.
    double keepWithNext = 0;
    // A form page (Report::addPageBand): the band takes a page of its own, its
    // items placed in millimetres from the paper's top left corner; nothing
    // moves or grows it, and the next band starts on a new page.
    bool fixedPage = false;
    // Runs before each print; may change items, height, or call skip().
    Handler beforePrint;
    // Runs after each print of the band.
    Handler afterPrint;

    // Called from beforePrint: this print of the band is left out.
    void skip() { skipped_ = true; }
    bool skipped() const { return skipped_; }

    // --- items
    template <class T>
    T &add(std::unique_ptr<T> item)
    {
        T &ref = *item;
        items_.push_back(std::move(item));
        return ref;
    }
    // A new item of type T at (x, y) with that size, added to the band.
    template <class T>
    T &place(double x, double y, double width = 0, double height = 0)
    {
        auto item = std::make_unique<T>();
        item->x = x;
        item->y = y;
        item->width = width;
        item->height = height;
        return add(std::move(item));
    }
    Text &addLabel(double x, double y, const QString &text, const Font &font = {});
    Text &addField(double x, double y, double width, db::Dataset &ds, const QString &field, const Font &font = {});
    Text &addText(double x, double y, double width, std::function<QString()> value, const Font &font = {});
    // Word-wrapped text that grows with its content: a memo (Text::memo).
    Text &addMemo(double x, double y, double width, double height, const QString &text = {}, const Font &font = {});
    // "%1" the page number, "%2" the page count; right-aligned in `width`.
    Text &addPageNumber(double x, double y, double width, const QString &format = QStringLiteral("%1"), const Font &font = {});
    RichText &addRichText(double x, double y, double width, double height = 0);
    Picture &addPicture(double x, double y, double width, double height, Picture::Fit fit = Picture::Fit::Stretch);
    Line &addLine(double x1, double y1, double x2, double y2, double penWidth = px(1));
    Line &addHLine(double x, double y, double width, double penWidth = px(1)) { return addLine(x, y, x + width, y, penWidth); }
    Line &addVLine(double x, double y, double height, double penWidth = px(1)) { return addLine(x, y, x, y + height, penWidth); }
    Shape &addRect(double x, double y, double width, double height, double penWidth = px(1));
    CrossBox &addCrossBox(double x, double y, double size, bool checked = false);
    CharBoxes &addCharBoxes(double x, double y, double boxWidth, double height, int count, const Font &font = {});
    // A table of framed cells with these column widths (add its rows).
    Table &addTable(double x, double y, std::vector<double> columns, const Font &font = {});
    // One framed cell, at least `minHeight` tall, its text wrapped within it;
    // returns the cell's text (a one-cell table).
    Text &addCell(double x, double y, double width, double minHeight, const QString &text = {}, const Font &font = {});

    const std::vector<std::unique_ptr<Item>> &items() const { return items_; }
    Item *find(const QString &itemName) const;
    // The item of that name and type; throws std::out_of_range when missing.
    template <class T>
    T &item(const QString &itemName) const
    {
        T *t = dynamic_cast<T *>(find(itemName));
        if (!t)
            throw std::out_of_range("report item not found: " + itemName.toStdString());
        return *t;
    }
    void removeItem(const Item &item);
    void clearItems() { items_.clear(); }

    // --- child bands: print right after this band (when it printed)
    Band &addChild(double height);
    const std::vector<std::unique_ptr<Band>> &children() const { return children_; }

    // --- sub-details: after each print of this band, `requery` reopens the
    // sub-detail's dataset for the current row, then one band per row prints.
    Band &addSubDetail(db::Dataset &ds, double height, std::function<void()> requery = {});
    const std::vector<std::unique_ptr<Band>> &subDetails() const { return subDetails_; }
    db::Dataset *dataset = nullptr;       // SubDetail: the rows it walks
    std::function<void()> requery;        // SubDetail: reopens `dataset` for the master row
    bool printIfEmpty = false;            // SubDetail: header and footer also without rows
    Band &addHeader(double height);       // SubDetail: before its first row
    Band &addFooter(double height);       // SubDetail: after its last row
    Band *header() const { return header_.get(); }
    Band *footer() const { return footer_.get(); }

    // The printed height of the last layout (after growing), for handlers run afterwards.
    double printedHeight() const { return printedHeight_; }

private:
    friend class Preparation;
    std::vector<std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<Band>> children_;
    std::vector<std::unique_ptr<Band>> subDetails_;
    std::unique_ptr<Band> header_, footer_;
    bool skipped_ = false;
    double printedHeight_ = 0;
};

} // namespace zenka::report
