#include "platform/report/Items.h"

#include "platform/db/Dataset.h"
#include "platform/report/Reference.h"
#include "platform/report/TextLine.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace zenka::report {

namespace {

void addFrame(std::vector<DrawOp> &out, const Frame &f, const QRectF &r)
{
    if (!f.any())
        return;
    auto line = [&](QPointF a, QPointF b) {
        DrawOp op;
        op.kind = DrawOp::Kind::Line;
        op.rect = QRectF(a, b);
        op.penWidth = f.width;
        op.color = f.color;
        out.push_back(std::move(op));
    };
    if (f.top)
        line(r.topLeft(), r.topRight());
    if (f.bottom)
        line(r.bottomLeft(), r.bottomRight());
    if (f.left)
        line(r.topLeft(), r.bottomLeft());
    if (f.right)
        line(r.topRight(), r.bottomRight());
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Breaks one paragraph into lines no wider than `width` (report units), at
// blanks and TABs where possible, inside a word when the word alone is too
// wide. Lines are measured as they are painted (TABs at the layer's stops).
QStringList wrap(const QString &para, const QFontMetricsF &fm, double width)
{
    QStringList lines;
    if (para.isEmpty() || width <= 0) {
        lines << para;
        return lines;
    }
    const auto advance = [&](const QString &s) { return lineAdvance(fm, s); };
    QString line;
    int i = 0;
    const int n = int(para.size());
    while (i < n) {
        // Next word with the blanks before it.
        int j = i;
        while (j < n && isBlank(para[j]))
            ++j;
        while (j < n && !isBlank(para[j]))
            ++j;
        const QString chunk = para.mid(i, j - i);
        if (advance(line + chunk) <= width) {
            line += chunk;
            i = j;
            continue;
        }
        if (!line.isEmpty()) {
            lines << line;
            line.clear();
            // The blanks and TABs at the break are dropped.
            while (i < n && isBlank(para[i]))
                ++i;
            continue;
        }
        // A word wider than the line: as many characters as fit (at least
        // one), the blanks before it kept. Blanks and TABs separate words, so
        // a no-break space is one of the word's characters.
        int k = 1;
        while (k < chunk.size() && advance(chunk.left(k + 1)) <= width)
            ++k;
        lines << chunk.left(k);
        i += k;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// The bound field on the dataset's current row; nullptr without a field name,
// when the dataset is closed or empty, or when it has no such field.
const db::Field *boundField(const db::Dataset &ds, const QString &fieldName)
{
    if (fieldName.isEmpty() || !ds.active() || ds.isEmpty())
        return nullptr;
    return ds.findField(fieldName);
}

// The bound field's text (asString, or `format`); empty without such a field.
QString boundText(const db::Dataset &ds, const QString &fieldName,
                  const std::function<QString(const db::Field &)> &format)
{
    const db::Field *f = boundField(ds, fieldName);
    if (!f)
        return {};
    return format ? format(*f) : f->asString();
}

} // namespace

// --- Text

// The item's font with what its texts measured in it: a caption or a value
// that repeats row after row is measured and wrapped once per width. The
// cached answers are the measuring's own, so the layout is the same.
struct Text::Metrics {
    QFont font;
    QFontMetricsF fm;
    explicit Metrics(const QFont &f) : font(f), fm(f) {}

    double advance(const QString &s) const
    {
        if (auto it = advances_.constFind(s); it != advances_.constEnd())
            return it.value();
        const double a = lineAdvance(fm, s);
        remember(advances_, s, a);
        return a;
    }

    const QStringList &wrapped(const QString &para, double width) const
    {
        const WrapKey key{para, width};
        if (auto it = wraps_.constFind(key); it != wraps_.constEnd())
            return it.value();
        remember(wraps_, key, wrap(para, fm, width));
        return wraps_.find(key).value();
    }

private:
    struct WrapKey {
        QString text;
        double width;
        bool operator==(const WrapKey &) const = default;
        friend size_t qHash(const WrapKey &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.width); }
    };
    // A text of values that never repeat would grow the cache without end:
    // it starts afresh past a bound.
    static constexpr qsizetype kLimit = 4096;
    template <typename Map, typename Key, typename Value>
    static void remember(Map &map, const Key &key, Value &&value)
    {
        if (map.size() >= kLimit)
            map.clear();
        map.insert(key, std::forward<Value>(value));
    }
    mutable QHash<QString, double> advances_;
    mutable QHash<WrapKey, QStringList> wraps_;
};

const Text::Metrics &Text::metrics() const
{
    if (!metrics_ || !(metricsFont_ == font)) {
        metrics_ = std::make_shared<Metrics>(toQFont(font));
        metricsFont_ = font;
    }
    return *metrics_;
}

QString Text::currentText() const
{
    if (value)
        return value();
    if (dataset)
        return boundText(*dataset, fieldName, format);
    if (!pageNumberFormat.isEmpty())
        return QString(pageNumberFormat).replace(QLatin1String("%1"), QLatin1String("999")).replace(QLatin1String("%2"), QLatin1String("999"));
    return text;
}

double Text::textWidth(const QString &s) const { return millimetres(metrics().advance(s)); }

double Text::lineHeight() const { return millimetres(metrics().fm.height()); }

double Text::layout(std::vector<DrawOp> &out) const { return layoutIn(out, TextRoom{}).bottom; }

TextFit Text::layoutIn(std::vector<DrawOp> &out, const TextRoom &room) const
{
    TextFit fit;
    const Metrics &m = metrics();
    const QString t = currentText();
    const double lineH = millimetres(m.fm.height());
    const double spacing = millimetres(m.fm.lineSpacing());

    if (angle != 0) {
        // Rotated text is one line; its box is the item's box.
        const double adv = millimetres(m.advance(t));
        QRectF r(x, y, width > 0 ? width : lineH, height > 0 ? height : adv);
        if (background.isValid()) {
            DrawOp bg;
            bg.kind = DrawOp::Kind::Rect;
            bg.rect = r;
            bg.fill = background;
            out.push_back(std::move(bg));
        }
        DrawOp op;
        op.kind = DrawOp::Kind::Text;
        op.rect = r;
        op.text = t;
        op.font = m.font;
        op.color = color;
        op.align = align;
        op.angle = angle;
        out.push_back(std::move(op));
        addFrame(out, frame, r);
        return fit;
    }

    QStringList lines;
    int typed = 0;   // the lines as given, before any wrapping
    const double widthU = units(width);
    // An unwrapped line wider than its own width (or, without one, than the
    // room to the right margin) wraps there: what is drawn stays within the
    // box it was measured for.
    double sideMm = std::numeric_limits<double>::infinity();
    if (!wordWrap) {
        if (width > 0)
            sideMm = width;
        if (room.right < std::numeric_limits<double>::infinity())
            sideMm = std::min(sideMm, room.right - x);
    }
    const bool sideLimit = sideMm < std::numeric_limits<double>::infinity();
    const double sideU = units(sideMm);
    double widest = 0;
    for (const QString &p : textLines(t)) {
        ++typed;
        if (wordWrap && width > 0) {
            lines << m.wrapped(p, widthU);
            continue;
        }
        // Measured only where needed: for an automatic width, or when the line
        // might pass the margin (no wider than its length in the widest glyph).
        const bool mayPass = sideLimit && (p.size() * m.fm.maxWidth() > sideU || p.contains(QLatin1Char('\t')));
        const double adv = width <= 0 || mayPass ? m.advance(p) : 0;
        if (mayPass && adv > sideU + 1e-6 && sideU > 0) {
            const QStringList &parts = m.wrapped(p, sideU);
            for (const QString &part : parts)
                widest = std::max(widest, m.advance(part));
            lines << parts;
            continue;
        }
        widest = std::max(widest, adv);
        lines << p;
    }
    const double w = width > 0 ? width : millimetres(widest);
    const auto heightOf = [&](int n) { return n > 0 ? (n - 1) * spacing + lineH : 0.0; };
    const auto linesIn = [&](double h) { return std::max(1, int((h - lineH) / spacing + 1 + 1e-6)); };

    const int all = int(lines.size());
    int shown = all;
    if (!stretch && height > 0 && !room.grow)
        shown = std::min(shown, linesIn(height));   // the item's own height (at least the first line)
    if (room.bottom < std::numeric_limits<double>::infinity()) {
        // A form page: an unwrapped text without a height keeps the lines it
        // was given (what wrapping at the margin adds continues), and the page
        // ends at its printable foot.
        if (!wordWrap && !stretch && height <= 0 && !room.grow)
            shown = std::min(shown, std::max(1, typed));
        shown = std::min(shown, linesIn(room.bottom - y));
    }
    // The lines the layout gave the item room for: those its height holds,
    // else those it was given. Only more lines than that push what stands
    // below (a line a little taller than a low box does not).
    // A value (bound or computed) without a height was given room for one
    // line: in a flowing band its further lines push what stands below; a
    // fixed label's own lines were laid out by the form.
    const bool typedValue = bool(value) || dataset != nullptr;
    const int ownLines = height > 0 ? linesIn(height) : (typedValue && room.grow ? 1 : std::max(1, typed));
    const double contentH = heightOf(shown);
    const bool grows = stretch || (room.grow && shown > ownLines);
    const double boxH = grows ? std::max(height, contentH) : (height > 0 ? height : contentH);
    const QRectF box(x, y, w, boxH);
    if (grows) {
        fit.bottom = y + boxH;
        if (shown > ownLines)
            fit.growth = std::max(0.0, contentH - std::max(height, heightOf(ownLines)));
    } else if (room.grow) {
        fit.bottom = y + contentH;   // a flowing band reaches the text's last line
    }
    for (int i = shown; i < all; ++i)
        fit.rest << lines[i];

    if (background.isValid()) {
        DrawOp bg;
        bg.kind = DrawOp::Kind::Rect;
        bg.rect = box;
        bg.fill = background;
        out.push_back(std::move(bg));
    }
    for (int i = 0; i < shown; ++i) {
        if (lines[i].isEmpty() && pageNumberFormat.isEmpty())
            continue;
        DrawOp op;
        op.kind = DrawOp::Kind::Text;
        op.rect = QRectF(x, y + i * spacing, w, lineH);
        op.text = lines[i];
        op.font = m.font;
        op.color = color;
        op.align = align;
        if (!pageNumberFormat.isEmpty() && !value && !dataset)
            op.numberFormat = pageNumberFormat;
        out.push_back(std::move(op));
    }
    addFrame(out, frame, box);
    return fit;
}

// --- RichText

RichText::RichText() : doc_(std::make_unique<QTextDocument>())
{
    // The layouts' default font where the text names none.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    doc_->setDefaultFont(f);
}
RichText::~RichText() = default;

void RichText::setDocument(const QTextDocument &doc) { doc_.reset(doc.clone()); }
void RichText::setHtml(const QString &html) { doc_->setHtml(html); }
void RichText::clear() { doc_->clear(); }


void RichText::setPlainText(const QString &text, const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    doc_->setDefaultFont(f);
    doc_->setPlainText(text);
}

double RichText::layout(std::vector<DrawOp> &out) const
{
    installFontSubstitutes();
    std::shared_ptr<QTextDocument> doc(doc_->clone());
    doc->documentLayout()->setPaintDevice(referenceDevice());
    doc->setDocumentMargin(0);
    doc->setTextWidth(units(width));
    const double contentH = millimetres(doc->documentLayout()->documentSize().height());
    const double h = stretch ? std::max(height, contentH) : height;
    DrawOp op;
    op.kind = DrawOp::Kind::RichText;
    op.rect = QRectF(x, y, width, h);
    op.doc = std::move(doc);
    out.push_back(std::move(op));
    addFrame(out, frame, QRectF(x, y, width, h));
    return stretch ? y + h : 0;
}

// --- Picture

bool Picture::load(const QString &path)
{
    QImage img;
    if (!img.load(path)) {
        image = QImage();
        return false;
    }
    image = std::move(img);
    return true;
}

QSizeF Picture::naturalSizeMm() const
{
    if (image.isNull())
        return {};
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(image.width() / dpmX * 1000, image.height() / dpmY * 1000);
}

double Picture::layout(std::vector<DrawOp> &out) const
{
    if (image.isNull())
        return 0;
    QRectF r(x, y, width, height);
    if (fit != Fit::Stretch) {
        QSizeF s = naturalSizeMm();
        if (fit == Fit::Proportional || s.width() > width || s.height() > height)
            s.scale(width, height, Qt::KeepAspectRatio);
        r = QRectF(x + (width - s.width()) / 2, y + (height - s.height()) / 2, s.width(), s.height());
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.rect = r;
    op.image = image;
    out.push_back(std::move(op));
    return 0;
}

// --- Line, Shape, CrossBox, CharBoxes

double Line::layout(std::vector<DrawOp> &out) const
{
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.rect = QRectF(x, y, width, height);
    op.penWidth = penWidth;
    op.color = color;
    out.push_back(std::move(op));
    return 0;
}

double Shape::layout(std::vector<DrawOp> &out) const
{
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.rect = QRectF(x, y, width, height);
    op.penWidth = penWidth;
    op.color = color;
    op.fill = fill;
    out.push_back(std::move(op));
    return 0;
}

bool CrossBox::isChecked() const
{
    if (dataset) {
        const db::Field *f = boundField(*dataset, fieldName);
        return f && !f->isNull() && f->asBoolean();
    }
    return checked;
}

double CrossBox::layout(std::vector<DrawOp> &out) const
{
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.rect = QRectF(x, y, width, height > 0 ? height : width);
    op.penWidth = penWidth;
    op.cross = isChecked();
    out.push_back(std::move(op));
    return 0;
}

QString CharBoxes::currentText() const
{
    return dataset ? boundText(*dataset, fieldName, format) : text;
}

QString CharBoxes::rest() const
{
    const QString r = currentText().mid(std::max(1, count));
    return r.trimmed().isEmpty() ? QString() : r;
}

double CharBoxes::layout(std::vector<DrawOp> &out) const
{
    DrawOp op;
    op.kind = DrawOp::Kind::CharBoxes;
    op.rect = QRectF(x, y, width, height);
    op.count = std::max(1, count);
    op.text = currentText().left(op.count);
    op.font = toQFont(font);
    op.penWidth = penWidth;
    out.push_back(std::move(op));
    return 0;
}

} // namespace zenka::report
