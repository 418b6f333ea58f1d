#include "platform/report/Report.h"

#include "platform/report/Preparation.h"

#include <stdexcept>

namespace zenka::report {

Report::Report() = default;
Report::~Report() = default;

Band &Report::addBand(BandKind kind, double height)
{
    if (kind == BandKind::Child || kind == BandKind::SubDetail || kind == BandKind::GroupHeader ||
        kind == BandKind::GroupFooter)
        throw std::invalid_argument("this band kind belongs to a band or a group, not to the report");
    bands_.push_back(std::make_unique<Band>(kind, height));
    return *bands_.back();
}

Band &Report::addPageBand()
{
    Band &b = addBand(BandKind::Detail, pageHeight());
    b.fixedPage = true;
    return b;
}

Band *Report::band(BandKind kind) const
{
    for (const auto &b : bands_)
        if (b->kind == kind)
            return b.get();
    return nullptr;
}

Group &Report::addGroup(std::function<QVariant()> key, double headerHeight, double footerHeight)
{
    auto g = std::make_unique<Group>();
    g->key = std::move(key);
    if (headerHeight >= 0)
        g->header = std::make_unique<Band>(BandKind::GroupHeader, headerHeight);
    if (footerHeight >= 0)
        g->footer = std::make_unique<Band>(BandKind::GroupFooter, footerHeight);
    groups_.push_back(std::move(g));
    return *groups_.back();
}

QPageSize Report::pageSize() const
{
    return QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
}

double Report::pageWidth() const
{
    const QSizeF s = pageSize().size(QPageSize::Millimeter);
    return orientation == Orientation::Landscape ? s.height() : s.width();
}

double Report::pageHeight() const
{
    const QSizeF s = pageSize().size(QPageSize::Millimeter);
    return orientation == Orientation::Landscape ? s.width() : s.height();
}

Document Report::prepare(const std::function<void(int pages)> &pageMade)
{
    Document doc;
    doc.title = title;
    Preparation(*this, doc, 0, pageMade).run();
    return doc;
}

QString CompositeReport::effectiveTitle() const
{
    if (!title.isEmpty() || reports_.empty())
        return title;
    return reports_.front()->title;
}

Document CompositeReport::prepare(const std::function<void(int pages)> &pageMade)
{
    Document doc;
    doc.title = effectiveTitle();
    int index = 0;
    for (Report *r : reports_)
        Preparation(*r, doc, index++, pageMade).run();
    // The printed page numbers run through the whole composite.
    NumberPages(doc, 0, doc.pages.size());
    return doc;
}

} // namespace zenka::report
