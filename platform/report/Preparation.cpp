#include "platform/report/Preparation.h"

#include "platform/db/Dataset.h"
#include "platform/db/RowWalk.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zenka::report {

namespace {

constexpr double kEps = 1e-6;
// The room (mm) a grown value of a form page keeps above what it pushes.
constexpr double kFormGap = 1.5;
// How far (mm) an item of a form page may reach into the one below it and
// still stand above it.
constexpr double kFormTouch = 1.0;

db::Dataset &opened(db::Dataset &ds)
{
    if (!ds.active())
        ds.open();
    return ds;
}

// Opens a closed dataset, then walks it: no pending edit is posted, no
// scroll handler runs, no control hears of it; it is put back on its row.
class DatasetWalk {
public:
    explicit DatasetWalk(db::Dataset &ds) : walk_(opened(ds)) {}

private:
    db::RowWalk walk_;
};

// The largest line bottom of a rich text part (mm from the part's top) that
// lies within `avail`; 0 when not even its first line fits.
double richTextCut(const DrawOp &op, double avail)
{
    double best = 0;
    auto *layout = op.doc->documentLayout();
    for (QTextBlock b = op.doc->begin(); b.isValid(); b = b.next()) {
        QTextLayout *tl = b.layout();
        if (!tl)
            continue;
        const double blockTop = layout->blockBoundingRect(b).top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double bottom = millimetres(blockTop + line.y() + line.height()) - op.docTop;
            if (bottom > kEps && bottom <= avail + kEps)
                best = std::max(best, bottom);
        }
    }
    return best;
}

bool splittable(const DrawOp &op)
{
    return op.kind == DrawOp::Kind::Line || (op.kind == DrawOp::Kind::Rect && !op.cross);
}

// Where a band may be cut at or above `limit` without cutting through a line of text.
double safeCut(const std::vector<DrawOp> &ops, double limit)
{
    // The lines of one value stand or move as one block.
    std::vector<std::pair<double, double>> kept;
    for (const DrawOp &op : ops)
        if (op.keep > 0) {
            if (size_t(op.keep) > kept.size())
                kept.resize(size_t(op.keep), {std::numeric_limits<double>::infinity(), 0.0});
            auto &[top, bottom] = kept[size_t(op.keep) - 1];
            top = std::min(top, op.top());
            bottom = std::max(bottom, op.bottom());
        }
    double cut = limit;
    for (bool changed = true; changed;) {
        changed = false;
        for (const DrawOp &op : ops) {
            const double top = op.keep > 0 ? kept[size_t(op.keep) - 1].first : op.top();
            const double bottom = op.keep > 0 ? kept[size_t(op.keep) - 1].second : op.bottom();
            if (!(top < cut - kEps && bottom > cut + kEps) || splittable(op))
                continue;
            double c = top;
            if (op.kind == DrawOp::Kind::RichText && op.doc) {
                const double part = richTextCut(op, cut - top);
                if (part > kEps)
                    c = top + part;
            }
            if (c < cut - kEps) {
                cut = c;
                changed = true;
            }
        }
    }
    return cut;
}

// Splits band-relative ops at `cut`: the part above and the rest moved up by `cut`.
void splitAt(std::vector<DrawOp> &ops, double cut, std::vector<DrawOp> &above)
{
    std::vector<DrawOp> below;
    for (DrawOp &op : ops) {
        const double top = op.top(), bottom = op.bottom();
        if (bottom <= cut + kEps) {
            above.push_back(std::move(op));
            continue;
        }
        if (top >= cut - kEps) {
            op.rect.translate(0, -cut);
            below.push_back(std::move(op));
            continue;
        }
        DrawOp rest = op;
        switch (op.kind) {
        case DrawOp::Kind::Line: {
            const QPointF a = op.rect.topLeft(), b = op.rect.bottomRight();
            const double t = (cut - a.y()) / (b.y() - a.y());
            const QPointF c(a.x() + t * (b.x() - a.x()), cut);
            const bool down = b.y() > a.y();
            op.rect = down ? QRectF(a, c) : QRectF(c, b);
            rest.rect = down ? QRectF(c, b) : QRectF(a, c);
            rest.rect.translate(0, -cut);
            above.push_back(std::move(op));
            below.push_back(std::move(rest));
            break;
        }
        case DrawOp::Kind::Rect:
        case DrawOp::Kind::RichText: {
            const QRectF r = op.rect.normalized();
            op.rect = QRectF(r.left(), r.top(), r.width(), cut - r.top());
            rest.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
            if (op.kind == DrawOp::Kind::RichText)
                rest.docTop = op.docTop + (cut - r.top());
            above.push_back(std::move(op));
            below.push_back(std::move(rest));
            break;
        }
        default:
            // Taller than a page on its own: printed where it starts.
            above.push_back(std::move(op));
            break;
        }
    }
    ops = std::move(below);
}

// An item as its band laid it out: its draw operations [begin, end) and how
// far it reaches below its own box.
struct PlacedItem {
    const Item *item;
    size_t begin, end;
    double growth;
    int continued = -1;   // its rest among the band's continued texts
};

// The items that stand below a text that grew move down with it, across the
// band's width (a row's caption and its value stay level), so a long text
// pushes what follows instead of printing over it; items beside it stay.
// Returns the lowest bottom the band's items now reach, the band's own room
// below its items included: the band's foot moves down as the items above
// it do, so a grown text keeps as clear of the next band as it stood.
// `keptGap` (mm): on a form page the room between items is the page's free
// room, so an item moves only as far as the grown text would reach it,
// keeping at most this much of the room it stood below it; a flowing band
// keeps the whole room (infinity).
double pushDown(const std::vector<PlacedItem> &placed, std::vector<DrawOp> &ops, double bandHeight,
                double keptGap = std::numeric_limits<double>::infinity())
{
    struct Extent {
        double top, bottom, ownBottom, growth, shift = 0;
    };
    std::vector<Extent> ext;
    ext.reserve(placed.size());
    for (const PlacedItem &p : placed) {
        const double top = std::min(p.item->y, p.item->y + p.item->height);
        double bottom = top;
        for (size_t i = p.begin; i < p.end; ++i)
            bottom = std::max(bottom, ops[i].bottom());
        ext.push_back({top, bottom, bottom - p.growth, p.growth});
    }
    const bool formPage = keptGap < std::numeric_limits<double>::infinity();
    std::vector<size_t> order(ext.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ext[a].top < ext[b].top; });
    double bottom = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        Extent &e = ext[order[k]];
        for (size_t l = 0; l < k; ++l) {
            const Extent &above = ext[order[l]];
            // On a form page frames drawn edge to edge (a heading cell on
            // its table) may overlap a little: such an item still stands below.
            const double moved = above.growth + above.shift;
            if (moved <= kEps || e.top < above.ownBottom - (formPage ? kFormTouch : 0) - kEps)
                continue;
            const double gap = std::max(0.0, e.top - above.ownBottom);
            const double push = gap <= keptGap ? moved : above.bottom + above.shift + keptGap - e.top;
            e.shift = std::max(e.shift, push);
        }
        if (e.shift > kEps)
            for (size_t i = placed[order[k]].begin; i < placed[order[k]].end; ++i)
                ops[i].rect.translate(0, e.shift);
        bottom = std::max(bottom, e.bottom + e.shift);
    }
    double footShift = 0;
    for (const Extent &e : ext)
        if (e.ownBottom <= bandHeight + kEps)
            footShift = std::max(footShift, e.growth + e.shift);
    return std::max(bottom, bandHeight + footShift);
}

// A memo that the values above it pushed down keeps the lines that still
// stand above the page's foot; the others join its rest (before the lines
// its box could not hold), its frame ending at the foot.
template <class Continued>
void continueWhatPassesTheFoot(const std::vector<PlacedItem> &placed, double foot, std::vector<DrawOp> &ops,
                               std::vector<Continued> &continued)
{
    std::vector<bool> dropped(ops.size(), false);
    bool any = false;
    for (const PlacedItem &p : placed) {
        const auto *memo = dynamic_cast<const Text *>(p.item);
        if (!memo || !memo->memo)
            continue;
        QStringList passed;
        for (size_t i = p.begin; i < p.end; ++i) {
            DrawOp &op = ops[i];
            if (op.bottom() <= foot + kEps)
                continue;
            if (op.kind == DrawOp::Kind::Text) {
                passed << op.text;
                dropped[i] = any = true;
            } else if (op.top() < foot) {
                op.rect.setBottom(foot);
            } else {
                dropped[i] = any = true;
            }
        }
        if (passed.isEmpty())
            continue;
        if (p.continued >= 0) {
            QStringList &lines = continued[size_t(p.continued)].lines;
            lines = passed + lines;
        } else {
            Continued rest;
            rest.caption = memo->caption;
            rest.font = memo->font;
            rest.lines = passed;
            rest.memo = true;
            continued.push_back(std::move(rest));
        }
    }
    if (!any)
        return;
    std::vector<DrawOp> kept;
    kept.reserve(ops.size());
    for (size_t i = 0; i < ops.size(); ++i)
        if (!dropped[i])
            kept.push_back(std::move(ops[i]));
    ops = std::move(kept);
}

double bandHeightOf(const Band *b) { return b && b->enabled ? b->height : 0; }

} // namespace

void NumberPages(Document &doc, size_t first, size_t end)
{
    const QString count = QString::number(end - first);
    for (size_t i = first; i < end; ++i)
        for (DrawOp &op : doc.pages[i].ops)
            if (!op.numberFormat.isEmpty())
                op.text = QString(op.numberFormat)
                              .replace(QLatin1String("%1"), QString::number(i - first + 1))
                              .replace(QLatin1String("%2"), count);
}

Preparation::Preparation(Report &report, Document &doc, int reportIndex,
                         const std::function<void(int pages)> &pageMade)
    : r_(report), doc_(doc), pageMade_(pageMade), reportIndex_(reportIndex)
{
}

void Preparation::run()
{
    r_.pageNumber_ = 0;
    r_.rowNumber_ = 0;
    if (r_.onStart)
        r_.onStart(r_);
    if (r_.beforePrint)
        r_.beforePrint(r_);
    if (!r_.enabled)
        return;

    firstPage_ = doc_.pages.size();
    if (!continuePage())
        newPage();
    for (auto &b : r_.bands_)
        if (b->kind == BandKind::Title)
            printTree(*b);
    for (auto &b : r_.bands_)
        if (b->kind == BandKind::ColumnHeader)
            printTree(*b);
    walkRows();
    for (auto &b : r_.bands_)
        if (b->kind == BandKind::Summary)
            printTree(*b);
    finishPage(true);

    // Page numbers and counts are known only now.
    NumberPages(doc_, firstPage_, doc_.pages.size());
    if (r_.afterPrint)
        r_.afterPrint(r_);
}

std::vector<QVariant> Preparation::groupKeys() const
{
    std::vector<QVariant> keys;
    for (const auto &g : r_.groups_)
        keys.push_back(g->key ? g->key() : QVariant());
    return keys;
}

static size_t changedLevel(const std::vector<QVariant> &a, const std::vector<QVariant> &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return i;
    return std::min(a.size(), b.size());
}

void Preparation::printGroupFooters(size_t fromLevel)
{
    for (size_t i = r_.groups_.size(); i-- > fromLevel;)
        if (r_.groups_[i]->footer)
            printTree(*r_.groups_[i]->footer);
}

void Preparation::walkRows()
{
    auto details = [&] {
        for (auto &b : r_.bands_)
            if (b->kind == BandKind::Detail)
                printTree(*b);
    };
    auto headersFrom = [&](size_t level) {
        for (size_t i = level; i < r_.groups_.size(); ++i)
            if (r_.groups_[i]->header)
                printTree(*r_.groups_[i]->header);
    };

    db::Dataset *ds = r_.dataset;
    if (!ds) {
        r_.rowNumber_ = 1;
        headersFrom(0);
        details();
        printGroupFooters(0);
        return;
    }
    DatasetWalk walk(*ds);
    ds->first();
    std::vector<QVariant> keys;
    bool firstRow = true;
    while (!ds->eof()) {
        ++r_.rowNumber_;
        std::vector<QVariant> now = groupKeys();
        headersFrom(firstRow ? 0 : changedLevel(keys, now));
        keys = std::move(now);
        firstRow = false;
        details();
        ds->next();
        if (r_.groups_.empty())
            continue;
        if (ds->eof()) {
            printGroupFooters(0);   // still on the last row
        } else {
            const size_t level = changedLevel(keys, groupKeys());
            if (level < r_.groups_.size()) {
                ds->prior();
                printGroupFooters(level);
                ds->next();
            }
        }
    }
}

void Preparation::printTree(Band &band)
{
    if (!printBand(band))
        return;
    for (auto &c : band.children_)
        printTree(*c);
    for (auto &s : band.subDetails_)
        walkSubDetail(*s);
}

void Preparation::walkSubDetail(Band &sub)
{
    if (!sub.enabled)
        return;
    if (sub.requery)
        sub.requery();
    db::Dataset *ds = sub.dataset;
    if (!ds)
        return;
    DatasetWalk walk(*ds);
    ds->first();
    const bool rows = !ds->eof();
    if ((rows || sub.printIfEmpty) && sub.header_)
        printTree(*sub.header_);
    while (!ds->eof()) {
        printTree(sub);
        ds->next();
    }
    if ((rows || sub.printIfEmpty) && sub.footer_)
        printTree(*sub.footer_);
}

bool Preparation::layoutBand(Band &band, Laid &out)
{
    if (!band.enabled)
        return false;
    band.skipped_ = false;
    if (band.beforePrint)
        band.beforePrint(band);
    if (band.skipped_)
        return false;
    // A flowing band grows for its texts; a form page stands as placed, its
    // values wrapping in place and what its memos cannot hold continuing on
    // a continuation page.
    TextRoom room;
    if (band.fixedPage && !band.keepTogether) {
        // A form page that may break: its texts grow as in a flowing band.
        room.right = r_.pageWidth() - r_.margins.right;
        room.grow = true;
    } else if (band.fixedPage) {
        layoutFormPage(band, out);
        return true;
    } else {
        room.right = r_.bandWidth();
        room.grow = true;
    }
    layoutItems(band, room, nullptr, out, nullptr);
    return true;
}

void Preparation::layoutFormPage(Band &band, Laid &out)
{
    const double foot = r_.pageHeight() - r_.margins.bottom;
    const TextRoom page{r_.pageWidth() - r_.margins.right, foot, false};
    const TextRoom inPlace{page.right, std::numeric_limits<double>::infinity(), true};
    // What the form placed itself within the bottom margin may stay there.
    const auto fits = [&](const Laid &l) {
        double bottom = 0;
        for (const DrawOp &op : l.ops)
            bottom = std::max(bottom, op.bottom());
        return bottom <= std::max(foot, l.ownBottom) + kEps;
    };
    std::vector<Text *> grown;
    layoutItems(band, page, &inPlace, out, &grown);
    if (grown.empty() || fits(out))
        return;
    // No room left for the wrapped values: they are set smaller, half a
    // point at a time, down to the smallest form font.
    std::vector<double> sizes;
    for (const Text *t : grown)
        sizes.push_back(t->font.size);
    bool done = false;
    for (double step = 0.5; !done; step += 0.5) {
        bool smaller = false;
        for (size_t i = 0; i < grown.size(); ++i) {
            const double size = std::max(std::min(sizes[i], Text::kSmallestFormFont), sizes[i] - step);
            if (size < grown[i]->font.size - kEps) {
                grown[i]->font.size = size;
                smaller = true;
            }
        }
        if (!smaller)
            break;
        Laid smallerLaid;
        layoutItems(band, page, &inPlace, smallerLaid, nullptr);
        if (fits(smallerLaid)) {
            out = std::move(smallerLaid);
            done = true;
        }
    }
    for (size_t i = 0; i < grown.size(); ++i)
        grown[i]->font.size = sizes[i];
    if (done)
        return;
    // Not even the smallest font gives the values their room: they continue
    // as a memo does (nothing is lost), which is a layout fault of the form.
    qWarning("report: \"%s\" cannot hold its values on its page, not even at %g pt", qUtf8Printable(r_.title),
             Text::kSmallestFormFont);
    out = Laid();
    layoutItems(band, page, nullptr, out, nullptr);
}

void Preparation::layoutItems(Band &band, const TextRoom &room, const TextRoom *inPlace, Laid &out,
                              std::vector<Text *> *grownValues)
{
    std::vector<PlacedItem> placed;
    placed.reserve(band.items_.size());
    int keepNumber = 0;
    // The keep numbers of item groups, clear of the values' own.
    const int kFirstItemGroup = int(band.items_.size());
    bool grown = false;
    double h = band.height;
    std::vector<std::pair<const Line *, size_t>> spans;
    for (const auto &item : band.items_) {
        if (!item->visible)
            continue;
        const auto *line = dynamic_cast<const Line *>(item.get());
        if (line && line->spanBand)
            spans.emplace_back(line, out.ops.size());
        const size_t begin = out.ops.size();
        double growth = 0;
        int continuedIndex = -1;
        if (auto *text = dynamic_cast<Text *>(item.get())) {
            const bool wrapsInPlace = inPlace && !text->memo;
            TextFit fit = text->layoutIn(out.ops, wrapsInPlace ? *inPlace : room);
            if (band.fixedPage && room.grow && !text->memo && out.ops.size() > begin + 1) {
                // A value of a form page that may break keeps its lines together.
                ++keepNumber;
                for (size_t i = begin; i < out.ops.size(); ++i)
                    out.ops[i].keep = keepNumber;
            }
            if (!wrapsInPlace)
                h = std::max(h, fit.bottom);
            growth = fit.growth;
            if (wrapsInPlace && growth > kEps && grownValues)
                grownValues->push_back(text);
            if (!fit.rest.isEmpty()) {
                continuedIndex = int(out.continued.size());
                out.continued.push_back({text->caption, text->font, std::move(fit.rest), {}, {}, text->memo});
            }
        } else if (const auto *boxes = dynamic_cast<const CharBoxes *>(item.get())) {
            boxes->layout(out.ops);
            if (const QString rest = boxes->rest(); !rest.isEmpty()) {
                if (!room.grow) {
                    // Boxes cannot grow: on a form page their rest is continued.
                    out.continued.push_back({boxes->caption, boxes->font, {rest}, {}, {}, false});
                } else {
                    // In a flowing band the rest is written under the boxes,
                    // the band growing for it.
                    Text under;
                    under.x = boxes->x;
                    under.y = boxes->y + boxes->height;
                    under.width = std::max(boxes->width, 1.0);
                    under.wordWrap = true;
                    under.stretch = true;
                    under.font = boxes->font;
                    under.text = rest;
                    const TextFit fit = under.layoutIn(out.ops, room);
                    growth = fit.bottom - under.y;
                    h = std::max(h, fit.bottom);
                }
            }
        } else if (const auto *table = dynamic_cast<const Table *>(item.get()); table && band.fixedPage && !room.grow) {
            // A table on a form page: the rows that would pass the page's
            // foot continue on the continuation page, headed by the table's
            // first row (its headings).
            std::vector<DrawOp> ops;
            table->layout(ops);
            int row = -1, firstRest = -1;
            bool inFrames = false;
            for (DrawOp &op : ops) {
                const bool frame = op.kind == DrawOp::Kind::Rect;
                if (frame && !inFrames) {   // each row starts with its cells' frames
                    ++row;
                    if (firstRest < 0 && op.bottom() > room.bottom + kEps)
                        firstRest = row;
                }
                inFrames = frame;
                if (firstRest < 0)
                    out.ops.push_back(std::move(op));
            }
            if (firstRest >= 0) {
                const auto rowTexts = [&](int r) {
                    QStringList texts;
                    for (size_t c = 0; c < table->columns.size(); ++c)
                        texts << table->cell(r, int(c)).currentText();
                    return texts;
                };
                Continued rest{{}, table->font, {}, table->columns, {}};
                QStringList heading = rowTexts(0);
                heading.removeAll(QString());
                rest.caption = heading.join(QLatin1Char(' '));
                for (int r = 0; r < table->rowCount(); ++r)
                    if (r == 0 || r >= firstRest)
                        rest.rows.push_back(rowTexts(r));
                out.continued.push_back(std::move(rest));
            }
        } else if (table && room.grow) {
            // A table whose values wrap pushes what stands below it, as a
            // grown text does.
            const double bottom = table->layout(out.ops);
            h = std::max(h, bottom);
            growth = std::max(0.0, bottom - table->ownBottom());
        } else {
            h = std::max(h, item->layout(out.ops));
        }
        grown = grown || growth > kEps;
        double itemBottom = 0;
        for (size_t i = begin; i < out.ops.size(); ++i)
            itemBottom = std::max(itemBottom, out.ops[i].bottom());
        out.ownBottom = std::max(out.ownBottom, itemBottom - growth);
        if (band.fixedPage && room.grow && item->keepGroup > 0)
            for (size_t i = begin; i < out.ops.size(); ++i)
                out.ops[i].keep = kFirstItemGroup + item->keepGroup;
        placed.push_back({item.get(), begin, out.ops.size(), growth, continuedIndex});
    }
    if (grown)
        h = std::max(h, pushDown(placed, out.ops, band.height, inPlace ? kFormGap : std::numeric_limits<double>::infinity()));
    for (auto &[line, index] : spans) {
        DrawOp &op = out.ops[index];
        op.rect.setBottom(h);
        op.rect.setTop(line->y);
    }
    if (grown && inPlace)
        continueWhatPassesTheFoot(placed, room.bottom, out.ops, out.continued);
    band.printedHeight_ = h;
    out.height = h;
}

bool Preparation::printBand(Band &band)
{
    Laid laid;
    if (!layoutBand(band, laid))
        return false;
    if ((band.forceNewPage || band.fixedPage) && !bodyEmpty_)
        newPage();
    if (band.fixedPage && !band.keepTogether) {
        // A form page that may break: placed from the paper's corner, what
        // its grown texts push past the page's foot continues on the next
        // page from its top margin, so everything below a grown text (the
        // signature too) follows the text whole. The page is full afterwards.
        double bottom = 0;
        for (const DrawOp &op : laid.ops)
            bottom = std::max(bottom, op.bottom());
        laid.height = bottom;
        y_ = 0;
        // Items the form placed within the bottom margin stand there while nothing pushes them.
        bodyBottom_ = std::max(bodyBottom_, laid.ownBottom);
        const size_t first = doc_.pages.size() - 1;
        place(laid, false, 0);
        for (size_t i = first; i < doc_.pages.size(); ++i)
            doc_.pages[i].formPage = true;
        y_ = bodyBottom_;
        bodyEmpty_ = false;
    } else if (band.fixedPage) {
        // Placed from the paper's corner; the page is full afterwards.
        if (!laid.continued.empty())
            noteContinuation(laid.ops);
        page().formPage = true;
        emitAt(std::move(laid.ops), 0, 0);
        y_ = bodyBottom_;
        bodyEmpty_ = false;
        if (!laid.continued.empty())
            printContinuation(laid.continued);
    } else {
        if (band.keepWithNext > 0 && !bodyEmpty_ && y_ + laid.height + band.keepWithNext > bodyBottom_ + kEps)
            newPage();
        place(laid, band.keepTogether);
    }
    if (band.afterPrint)
        band.afterPrint(band);
    return true;
}

void Preparation::noteContinuation(std::vector<DrawOp> &ops) const
{
    // The signed page says that its memos go on, at the right margin: below
    // everything it prints, or, where the paper has no room left there,
    // above it.
    double top = r_.pageHeight(), bottom = 0;
    for (const DrawOp &op : ops) {
        top = std::min(top, op.top());
        bottom = std::max(bottom, op.bottom());
    }
    Text note;
    note.text = ContinuationNote();
    note.font = Font(QStringLiteral("Arial"), 8);
    note.font.italic = true;
    note.align = Qt::AlignRight;
    note.x = r_.margins.left;
    note.width = r_.bandWidth();
    // A sheet full to its edges takes a smaller line, as near its edge as need be.
    for (const double size : {8.0, 6.0}) {
        note.font.size = size;
        const double edge = size < 8 ? 0.5 : 2;
        const double below = bottom + (size < 8 ? 0.3 : 1.5), above = top - (size < 8 ? 0.3 : 1.5) - note.lineHeight();
        if (below + note.lineHeight() <= r_.pageHeight() - edge) {
            note.y = below;
            break;
        }
        note.y = above >= edge ? above : r_.pageHeight() - note.lineHeight() - edge;
        if (above >= edge)
            break;
    }
    note.layout(ops);
}

void Preparation::printContinuation(const std::vector<Continued> &continued)
{
    // Pages of their own, flowing between the margins: the form's title, then
    // each text's caption and the lines its place on the form could not hold.
    const int formPage = int(doc_.pages.size()) - 1;
    newPage();
    page().continues = formPage;
    for (const Continued &c : continued)
        page().rests.push_back({c.caption, c.memo});
    // Two rests under one caption cannot be told apart.
    for (size_t i = 0; i < continued.size(); ++i) {
        const Continued &c = continued[i];
        for (size_t j = 0; j < i; ++j)
            if (!c.caption.trimmed().isEmpty() && continued[j].caption.trimmed() == c.caption.trimmed())
                qWarning("report: \"%s\" continues two rests under one caption \"%s\"", qUtf8Printable(r_.title),
                         qUtf8Printable(c.caption));
    }
    // A continuation says what it continues: the form's title, each rest's
    // caption. A form or field that names none is a layout fault, told to
    // the developer (the rest still prints).
    if (r_.title.isEmpty())
        qWarning("report: a continuation of \"%s\" without the form's title", qUtf8Printable(r_.name));
    for (const Continued &c : continued)
        if (c.caption.trimmed().isEmpty())
            qWarning("report: \"%s\" continues \"%s\" without its caption", qUtf8Printable(r_.title),
                     qUtf8Printable((c.lines.isEmpty() ? QStringList() : c.lines).join(QLatin1Char(' ')).left(60)));
    Band band(BandKind::Detail, 0);
    const double width = r_.bandWidth();
    double y = 0;
    // Each text is given one line; its further lines push the next ones down.
    const auto add = [&](const QString &text, const Font &font) {
        Text &t = band.addMemo(0, y, width, 0, text, font);
        t.height = t.lineHeight();
        y += t.height + 1;
    };
    if (!r_.title.isEmpty())
        add(r_.title, Font(QStringLiteral("Arial"), 12, true));
    for (const Continued &c : continued) {
        y += 2;
        if (!c.caption.isEmpty() && c.rows.empty())
            add(c.caption, c.font.withBold());
        if (!c.lines.isEmpty())
            add(c.lines.join(QLatin1Char('\n')), c.font);
        if (!c.rows.empty()) {
            // The rows as a table of their own, its headings first; each
            // row starts on its text line, so the table's growth pushes
            // what follows.
            Table &t = band.addTable(0, y, c.columns, c.font);
            for (const QStringList &cells : c.rows) {
                const int row = t.addRow(0);
                for (int i = 0; i < cells.size() && i < int(c.columns.size()); ++i)
                    t.cell(row, i).text = cells[i];
            }
            std::vector<DrawOp> measured;
            y = t.layout(measured) + 1;
        }
    }
    // Laid out as one flowing band: growing, cut between lines at page ends.
    Laid laid;
    layoutBand(band, laid);
    place(laid);
    y_ = bodyBottom_;
}

double Preparation::footerHeight() const { return bandHeightOf(r_.band(BandKind::PageFooter)); }

double Preparation::freshBodyHeight() const
{
    return r_.pageHeight() - r_.margins.top - r_.margins.bottom - footerHeight() -
           bandHeightOf(r_.band(BandKind::PageHeader)) - bandHeightOf(r_.band(BandKind::ColumnHeader));
}

void Preparation::emitAt(std::vector<DrawOp> &&ops, double top) { emitAt(std::move(ops), r_.margins.left, top); }

void Preparation::emitAt(std::vector<DrawOp> &&ops, double left, double top)
{
    // The laid-out ops are handed over: moved onto the page, not copied. The
    // page's ops grow by doubling: reserving just the band's ops at every
    // band moved all the page's ops again at each one.
    Page &p = page();
    if (const size_t needed = p.ops.size() + ops.size(); needed > p.ops.capacity())
        p.ops.reserve(std::max(needed, 2 * p.ops.capacity()));
    for (DrawOp &op : ops) {
        op.rect.translate(left, top);
        p.ops.push_back(std::move(op));
    }
    ops.clear();
}

void Preparation::placeFixed(Band &band)
{
    Laid laid;
    if (!layoutBand(band, laid))
        return;
    emitAt(std::move(laid.ops), y_);
    y_ += laid.height;
    if (band.afterPrint)
        band.afterPrint(band);
}

void Preparation::place(Laid &laid, bool keepTogether, double left)
{
    if (left < 0)
        left = r_.margins.left;
    std::vector<DrawOp> ops = std::move(laid.ops);
    double h = laid.height;
    for (;;) {
        const double remaining = bodyBottom_ - y_;
        if (h <= remaining + kEps) {
            emitAt(std::move(ops), left, y_);
            y_ += h;
            bodyEmpty_ = false;
            return;
        }
        // Kept whole on the next page when it fits there.
        if (keepTogether && !bodyEmpty_ && h <= freshBodyHeight() + kEps) {
            newPage();
            continue;
        }
        if (remaining <= kEps) {
            if (!bodyEmpty_) {
                newPage();
                continue;
            }
            // No room on an empty page at all: printed as it is.
            emitAt(std::move(ops), left, y_);
            y_ += h;
            bodyEmpty_ = false;
            return;
        }
        double cut = safeCut(ops, remaining);
        if (cut <= kEps) {
            if (!bodyEmpty_) {
                newPage();
                continue;
            }
            cut = remaining;
        }
        std::vector<DrawOp> above;
        splitAt(ops, cut, above);
        emitAt(std::move(above), left, y_);
        y_ += cut;
        bodyEmpty_ = false;
        h -= cut;
        newPage();
    }
}

void Preparation::newPage()
{
    if (pageOpen_)
        finishPage(false);
    Page p;
    p.pageSize = r_.pageSize();
    p.orientation = r_.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    p.report = reportIndex_;
    p.number = ++r_.pageNumber_;
    doc_.pages.push_back(std::move(p));
    pageOpen_ = true;
    if (pageMade_)
        pageMade_(int(doc_.pages.size()));
    y_ = r_.margins.top;
    bodyBottom_ = r_.pageHeight() - r_.margins.bottom - footerHeight();
    if (Band *ph = r_.band(BandKind::PageHeader); ph && (r_.pageNumber_ > 1 || r_.firstPageHeader))
        placeFixed(*ph);
    if (r_.pageNumber_ > 1)
        for (auto &b : r_.bands_)
            if (b->kind == BandKind::ColumnHeader)
                placeFixed(*b);
    bodyEmpty_ = true;
}

bool Preparation::continuePage()
{
    if (!r_.followsOnPage || doc_.pages.empty())
        return false;
    Page &last = doc_.pages.back();
    const auto orientation = r_.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!last.pageSize.isEquivalentTo(r_.pageSize()) || last.orientation != orientation)
        return false;
    firstPage_ = doc_.pages.size() - 1;
    r_.pageNumber_ = 1;
    pageOpen_ = true;
    y_ = std::max(last.bodyEnd, r_.margins.top);
    bodyBottom_ = r_.pageHeight() - r_.margins.bottom - footerHeight();
    bodyEmpty_ = false;   // a band that does not fit goes to a new page
    return true;
}

void Preparation::finishPage(bool last)
{
    pageOpen_ = false;
    doc_.pages.back().bodyEnd = y_;
    Band *pf = r_.band(BandKind::PageFooter);
    if (!pf || (last && !r_.lastPageFooter))
        return;
    Laid laid;
    if (!layoutBand(*pf, laid))
        return;
    emitAt(std::move(laid.ops), r_.pageHeight() - r_.margins.bottom - laid.height);
    if (pf->afterPrint)
        pf->afterPrint(*pf);
}

} // namespace zenka::report
