/*
 * Fills a band with items and with the bands that hang on it. The item methods create through
 * place() or through a simpler sibling: the text variants start from addLabel() and addCell() from
 * addTable(), then set what differs. The band owns everything through unique_ptr, so the returned
 * references stay valid while its lists grow, until the item or band is removed or replaced.
 */
#include "platform/report/Band.h"

#include <algorithm>

namespace zenka::report {

// The width stays 0, which makes Text::layoutIn take the width of the widest line.
Text &Band::addLabel(double x, double y, const QString &text, const Font &font)
{
    Text &t = place<Text>(x, y);
    t.text = text;
    t.font = font;
    return t;
}

Text &Band::addField(double x, double y, double width, db::Dataset &ds, const QString &field, const Font &font)
{
    Text &t = addLabel(x, y, {}, font);
    t.width = width;
    t.bind(ds, field);
    return t;
}

Text &Band::addText(double x, double y, double width, std::function<QString()> value, const Font &font)
{
    Text &t = addLabel(x, y, {}, font);
    t.width = width;
    // Text::currentText asks this function before a dataset or fixed text, at each layout.
    t.value = std::move(value);
    return t;
}

Text &Band::addMemo(double x, double y, double width, double height, const QString &text, const Font &font)
{
    Text &t = addLabel(x, y, text, font);
    t.width = width;
    t.height = height;
    t.wordWrap = true;
    // With stretch the given height is a minimum: 10 mm holding 14 mm of text prints 14 mm tall.
    t.stretch = true;
    t.memo = true;
    return t;
}

Text &Band::addPageNumber(double x, double y, double width, const QString &format, const Font &font)
{
    Text &t = addLabel(x, y, {}, font);
    t.width = width;
    t.align = Qt::AlignRight;
    t.pageNumberFormat = format;
    return t;
}

RichText &Band::addRichText(double x, double y, double width, double height)
{
    return place<RichText>(x, y, width, height);
}

Picture &Band::addPicture(double x, double y, double width, double height, Picture::Fit fit)
{
    Picture &p = place<Picture>(x, y, width, height);
    p.fit = fit;
    return p;
}

Line &Band::addLine(double x1, double y1, double x2, double y2, double penWidth)
{
    // The end point is kept as a size: from (10, 5) to (60, 5) gives width 50 and height 0. A line
    // drawn leftwards or upwards gets a negative size.
    Line &l = place<Line>(x1, y1, x2 - x1, y2 - y1);
    l.penWidth = penWidth;
    return l;
}

Shape &Band::addRect(double x, double y, double width, double height, double penWidth)
{
    Shape &s = place<Shape>(x, y, width, height);
    s.penWidth = penWidth;
    return s;
}

CrossBox &Band::addCrossBox(double x, double y, double size, bool checked)
{
    CrossBox &c = place<CrossBox>(x, y, size, size);
    c.checked = checked;
    return c;
}

CharBoxes &Band::addCharBoxes(double x, double y, double boxWidth, double height, int count, const Font &font)
{
    CharBoxes &c = place<CharBoxes>(x, y, boxWidth * count, height);
    c.count = count;
    c.font = font;
    return c;
}

Table &Band::addTable(double x, double y, std::vector<double> columns, const Font &font)
{
    Table &t = place<Table>(x, y);
    t.columns = std::move(columns);
    t.font = font;
    // Summed from t.columns because the parameter has been moved from; widths 30, 50 and 20 give a
    // table 100 mm wide.
    for (double w : t.columns)
        t.width += w;
    return t;
}

Text &Band::addCell(double x, double y, double width, double minHeight, const QString &text, const Font &font)
{
    // The band holds the table, not the returned text, so find() and removeItem() do not reach the
    // cell.
    Table &t = addTable(x, y, {width}, font);
    Text &cell = t.cell(t.addRow(minHeight), 0);
    cell.text = text;
    return cell;
}

Item *Band::find(const QString &itemName) const
{
    // The first item of that name in the order of adding wins.
    for (const auto &i : items_)
        if (i->name == itemName)
            return i.get();
    return nullptr;
}

void Band::removeItem(const Item &item)
{
    // Matched by address, not by name. The item is destroyed, so references to it end here; an
    // item of another band changes nothing.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto &p) { return p.get() == &item; }),
                 items_.end());
}

Band &Band::addChild(double h)
{
    children_.push_back(std::make_unique<Band>(BandKind::Child, h));
    return *children_.back();
}

Band &Band::addSubDetail(db::Dataset &ds, double h, std::function<void()> rq)
{
    auto b = std::make_unique<Band>(BandKind::SubDetail, h);
    // Only the address is kept: the dataset must outlive the band's use of it.
    b->dataset = &ds;
    b->requery = std::move(rq);
    subDetails_.push_back(std::move(b));
    return *subDetails_.back();
}

Band &Band::addHeader(double h)
{
    // A second call destroys the earlier header, and references to it with it.
    header_ = std::make_unique<Band>(BandKind::GroupHeader, h);
    return *header_;
}

Band &Band::addFooter(double h)
{
    footer_ = std::make_unique<Band>(BandKind::GroupFooter, h);
    return *footer_;
}

} // namespace zenka::report
