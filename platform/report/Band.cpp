#include "platform/report/Band.h"

#include <algorithm>

namespace zenka::report {

Text &Band::addLabel(double x, double y, const QString &text, const Font &font)
{
    auto t = std::make_unique<Text>();
    t->x = x;
    t->y = y;
    t->text = text;
    t->font = font;
    return add(std::move(t));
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
    t.value = std::move(value);
    return t;
}

Text &Band::addMemo(double x, double y, double width, double height, const QString &text, const Font &font)
{
    Text &t = addLabel(x, y, text, font);
    t.width = width;
    t.height = height;
    t.wordWrap = true;
    t.stretch = true;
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
    auto r = std::make_unique<RichText>();
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    return add(std::move(r));
}

Picture &Band::addPicture(double x, double y, double width, double height, Picture::Fit fit)
{
    auto p = std::make_unique<Picture>();
    p->x = x;
    p->y = y;
    p->width = width;
    p->height = height;
    p->fit = fit;
    return add(std::move(p));
}

Line &Band::addLine(double x1, double y1, double x2, double y2, double penWidth)
{
    auto l = std::make_unique<Line>();
    l->x = x1;
    l->y = y1;
    l->width = x2 - x1;
    l->height = y2 - y1;
    l->penWidth = penWidth;
    return add(std::move(l));
}

Shape &Band::addRect(double x, double y, double width, double height, double penWidth)
{
    auto s = std::make_unique<Shape>();
    s->x = x;
    s->y = y;
    s->width = width;
    s->height = height;
    s->penWidth = penWidth;
    return add(std::move(s));
}

CrossBox &Band::addCrossBox(double x, double y, double size, bool checked)
{
    auto c = std::make_unique<CrossBox>();
    c->x = x;
    c->y = y;
    c->width = size;
    c->height = size;
    c->checked = checked;
    return add(std::move(c));
}

CharBoxes &Band::addCharBoxes(double x, double y, double boxWidth, double height, int count, const Font &font)
{
    auto c = std::make_unique<CharBoxes>();
    c->x = x;
    c->y = y;
    c->width = boxWidth * count;
    c->height = height;
    c->count = count;
    c->font = font;
    return add(std::move(c));
}

Item *Band::find(const QString &itemName) const
{
    for (const auto &i : items_)
        if (i->name == itemName)
            return i.get();
    return nullptr;
}

void Band::removeItem(const Item &item)
{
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
    b->dataset = &ds;
    b->requery = std::move(rq);
    subDetails_.push_back(std::move(b));
    return *subDetails_.back();
}

Band &Band::addHeader(double h)
{
    header_ = std::make_unique<Band>(BandKind::GroupHeader, h);
    return *header_;
}

Band &Band::addFooter(double h)
{
    footer_ = std::make_unique<Band>(BandKind::GroupFooter, h);
    return *footer_;
}

} // namespace zenka::report
