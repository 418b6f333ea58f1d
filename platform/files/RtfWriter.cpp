/*
 * Builds the RTF bytes of one document in two phases. The blocks are written into a separate body
 * first, and the font and colour tables fill up on the way in order of first use. The header with
 * both tables is put together afterwards and the body appended, because the tables are complete
 * only then. Each paragraph restates its own settings and each run its full character format, so
 * neither depends on what was written before it. The tables belong to the Writer, which therefore
 * serves a single document.
 */
#include "platform/files/RtfWriter.h"

#include "platform/files/CodePageTable.h"
#include "platform/files/RtfReader.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextOption>
#include <cmath>
#include <vector>

namespace zenka::files {

namespace {

class Writer {
public:
    // The code page taken here must stay the one that \ansicpg1250 announces in the header, since
    // \'hh bytes are read through it.
    explicit Writer(const QTextDocument &doc) : doc_(doc), cp_(CodePageTable::get(1250)) {}
    QByteArray run();

private:
    int fontIndex(const QString &family);
    int colorIndex(const QTextCharFormat &f);
    void paragraph(const QTextBlock &block, QByteArray &out);
    void run(const QTextCharFormat &f, QByteArray &out);
    void text(const QString &s, QByteArray &out) const;
    QString familyOf(const QTextCharFormat &f) const;

    const QTextDocument &doc_;
    const CodePageTable &cp_;
    QStringList fonts_;
    std::vector<QRgb> colors_;
};

void number(QByteArray &out, const char *word, long long n)
{
    out += '\\';
    out += word;
    out += QByteArray::number(n);
}

// Only the first family counts, because \fN can name just one font. A format without a family
// falls back to the document's default font.
QString Writer::familyOf(const QTextCharFormat &f) const
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc_.defaultFont().family();
}

// The list position is the N of \fN. Entries are only ever appended, because the body already
// holds earlier indexes.
int Writer::fontIndex(const QString &family)
{
    int i = int(fonts_.indexOf(family));
    if (i < 0) {
        fonts_.append(family);
        i = int(fonts_.size()) - 1;
    }
    return i;
}

// Returns 0 for text without a colour of its own and the table position plus one otherwise, so the
// first colour stored is \cf1.
int Writer::colorIndex(const QTextCharFormat &f)
{
    if (f.foreground().style() == Qt::NoBrush)
        return 0;
    const QRgb c = f.foreground().color().rgb() | 0xFF000000u;
    for (size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i] == c)
            return int(i) + 1;
    colors_.push_back(c);
    return int(colors_.size());
}

void Writer::text(const QString &s, QByteArray &out) const
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u == 0x00A0) {
            // Has to be tested before the code page, which also contains the no-break space and
            // would give \'a0.
            out += "\\~";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else if (const int b = cp_.encode(c); b >= 0) {
            out += "\\'";
            out += QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            number(out, "u", qint16(u));
            out += '?';
        }
    }
}

// Starts from \plain, which clears the previous run's formatting, so only properties that are set
// need a control word.
void Writer::run(const QTextCharFormat &f, QByteArray &out)
{
    out += "\\plain";
    number(out, "f", fontIndex(familyOf(f)));
    const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : doc_.defaultFont().pointSizeF();
    // \fs counts half points: 10.5 pt gives \fs21. The lower bound keeps the size at one point or
    // more.
    number(out, "fs", std::max(2L, std::lround(pt * 2)));
    if (f.fontWeight() >= QFont::DemiBold)
        out += "\\b";
    if (f.fontItalic())
        out += "\\i";
    if (f.fontUnderline())
        out += "\\ul";
    if (const int c = colorIndex(f))
        number(out, "cf", c);
    // The space ends the last control word; without it a text starting with a digit would be read
    // as part of the number. Readers swallow it.
    out += ' ';
}

void Writer::paragraph(const QTextBlock &block, QByteArray &out)
{
    const QTextBlockFormat b = block.blockFormat();
    out += "\\pard";
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        out += "\\qc";
    else if (a & Qt::AlignRight)
        out += "\\qr";
    else if (a & Qt::AlignJustify)
        out += "\\qj";
    // A length that rounds to zero twips is left out, since \pard has already reset it to zero.
    auto length = [&](const char *word, double units) {
        if (const int t = twipsFromUnits(units))
            number(out, word, t);
    };
    length("fi", b.textIndent());
    length("li", b.leftMargin());
    length("ri", b.rightMargin());
    length("sb", b.topMargin());
    length("sa", b.bottomMargin());
    for (const QTextOption::Tab &t : b.tabPositions()) {
        if (t.type == QTextOption::CenterTab)
            out += "\\tqc";
        else if (t.type == QTextOption::RightTab)
            out += "\\tqr";
        else if (t.type == QTextOption::DelimiterTab)
            out += "\\tqdec";
        // The kind of a tab stop has to come before its \tx; a left tab has no kind word.
        number(out, "tx", twipsFromUnits(t.position));
    }
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out += "\\pagebb";
    // Fragments that differ only in what RTF does not keep are one run:
    // read back they are one fragment, and must write as they did.
    QByteArray previous;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid() || frag.text().isEmpty())
            continue;
        QByteArray header;
        run(frag.charFormat(), header);
        // Formats are compared by the bytes they produce: 12 pt and 12.1 pt both give \fs24 and
        // stay one run.
        if (header != previous)
            out += header;
        previous = header;
        text(frag.text(), out);
    }
    // A header is never empty, so this means no text was written. The empty paragraph still gets
    // its font and size from the block's format.
    if (previous.isEmpty())
        run(block.charFormat(), out);
}

QByteArray Writer::run()
{
    QByteArray body;
    // Registered before any text so that the default font gets index 0, the one \deff0 refers to.
    fontIndex(doc_.defaultFont().family());
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        paragraph(block, body);
        // The last paragraph gets no \par, which would read back as one more, empty paragraph.
        body += block.next().isValid() ? "\\par\n" : "\n";
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0";
    number(out, "deftab", twipsFromUnits(doc_.defaultTextOption().tabStopDistance()));
    out += "\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out += "{";
        number(out, "f", i);
        out += "\\fnil\\fcharset238 ";
        text(fonts_[i], out);
        out += ";}";
    }
    // The first semicolon closes an empty entry, the reader's default colour at index 0; the
    // entries of colors_ follow from 1.
    out += "}\n{\\colortbl;";
    for (QRgb c : colors_) {
        number(out, "red", qRed(c));
        number(out, "green", qGreen(c));
        number(out, "blue", qBlue(c));
        out += ';';
    }
    out += "}\n\\uc1\n";
    out += body;
    out += "}\n";
    return out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &doc) { return Writer(doc).run(); }

} // namespace zenka::files
