/*
 * Parses RTF in one pass over the bytes and fills a QTextDocument. run splits the input into
 * braces, control words, control symbols and text; each open group has a State on a stack, copied
 * from its parent and dropped at its end, and the state's destination decides where characters go.
 * Document text gathers in pending_ until the formatting changes or the paragraph ends, then goes
 * in through the cursor. Fonts and colours are collected in tables on the way and looked up when
 * text is decoded or written, so they must come before the text using them.
 */
#include "platform/files/RtfReader.h"

#include "platform/files/CodePageTable.h"
#include "platform/files/RtfDocument.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace zenka::files {

// One unit is 15 twips, so 48 units give 720; the result is rounded to the nearest whole twip.
int twipsFromUnits(double units) { return int(std::lround(units * 15.0)); }

namespace {

constexpr int kMaxDepth = 200;          // deeper groups are skipped whole
constexpr int kMaxParam = 1000000;      // numeric parameters are clamped to this
constexpr int kMaxTabs = 64;            // tab stops kept per paragraph

// Where the characters of a group go: into the document, into a font name, into the colour list,
// or nowhere.
enum class Dest { Text, FontTable, ColorTable, Skip };

// Formatting of a run of text. The equality decides whether a new character continues the pending
// run, so a property added here splits runs without further code. The size is in half points: 24
// is 12 points.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;

    bool operator==(const CharState &) const = default;
};

// Paragraph properties; indents and spacing are kept in twips and converted in blockFormat.
// nextTabType is the kind announced for the next tab stop only.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int fi = 0, li = 0, ri = 0, sb = 0, sa = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool pageBreakBefore = false;
};

struct State {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct FontEntry {
    QString name;
    int charset = -1;
};

// Maps a font's charset number to the code page of its bytes, e.g. 238 to 1250. Other numbers,
// among them the -1 of a font without a charset, fall back to the document's own page.
int codePageOfCharset(int charset, int ansi)
{
    switch (charset) {
    case 0: case 2: return 1252;
    case 77: return 10000;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return ansi;
    }
}

// Holds the input by reference, so the bytes must outlive the parser. After run pushes the bottom
// state the stack is never empty, which st() relies on: closeGroup does not pop the last one.
class Parser {
public:
    Parser(const QByteArray &data, QTextDocument &doc) : in_(data), doc_(doc), cursor_(&doc) {}

    void run();

private:
    // --- input
    bool atEnd() const { return pos_ >= in_.size(); }
    char peek() const { return in_[pos_]; }

    void controlWord();
    void controlSymbol(char c);
    void word(const QByteArray &name, bool hasParam, int param);
    void openGroup();
    void closeGroup();

    // --- output
    void byteChar(unsigned char b);   // a byte of text in the current code page
    void textChar(QChar c);
    void unicodeChar(int n);
    void flushText();
    void endParagraph();
    void pageBreak();
    QTextCharFormat charFormatOf(const CharState &c) const;
    QTextBlockFormat blockFormat() const;
    const CodePageTable &codePage() const;

    // --- destinations
    void fontTableChar(QChar c);
    void colorTableChar(char c);

    State &st() { return stack_.back(); }
    const State &st() const { return stack_.back(); }

    const QByteArray &in_;
    qsizetype pos_ = 0;
    QTextDocument &doc_;
    QTextCursor cursor_;

    std::vector<State> stack_;
    int overflowDepth_ = 0;     // groups below the depth limit, skipped
    bool started_ = false;      // the outermost group was opened
    bool finished_ = false;     // the outermost group was closed
    bool starredGroup_ = false; // "\*" was seen at the start of the current group
    bool groupStart_ = false;   // no word or text yet in the current group
    int skipChars_ = 0;         // fallback characters still to skip after \uN

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontTableIndex_ = 0;
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;

    QString pending_;
    CharState pendingChr_;
    bool paragraphHasText_ = false;
    bool pageBreakPending_ = false;
};

void Parser::run()
{
    doc_.clear();
    RtfDocument::prepare(doc_);
    stack_.push_back(State{});
    while (!atEnd() && !finished_) {
        const char c = in_[pos_++];
        if (!started_ && c != '{')
            continue;   // nothing counts before the document's group
        // Inside groups beyond the depth limit only braces are counted. The group that passes the
        // limit sets the count to 1, a group within it makes it 2, and two closing braces bring it
        // back to 0, where normal parsing resumes.
        if (overflowDepth_ > 0) {
            if (c == '{')
                ++overflowDepth_;
            else if (c == '}')
                --overflowDepth_;
            else if (c == '\\' && !atEnd())
                ++pos_;   // an escaped brace does not count
            continue;
        }
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            if (atEnd())
                break;
            if (std::isalpha(uchar(peek())))
                controlWord();
            else
                controlSymbol(in_[pos_++]);
            break;
        // Bare line ends only lay out the RTF source; they are not text.
        case '\r':
        case '\n':
            break;
        case '\0':
            break;
        default:
            groupStart_ = false;
            if (skipChars_ > 0) {
                --skipChars_;
                break;
            }
            byteChar(uchar(c));
        }
    }
    // Text after the last \par is still pending here, as is text cut off by a truncated file.
    flushText();
    // The last paragraph takes the properties in force at the end.
    cursor_.setBlockFormat(blockFormat());
    cursor_.setBlockCharFormat(charFormatOf(st().chr));
    doc_.setModified(false);
}

void Parser::openGroup()
{
    // A brace ends the fallback run, so characters still to be skipped are not taken from another
    // group.
    skipChars_ = 0;
    if (!started_) {
        started_ = true;
        groupStart_ = true;
        return;   // the outermost group is the bottom state
    }
    if (stack_.size() >= size_t(kMaxDepth)) {
        overflowDepth_ = 1;
        return;
    }
    // The child starts with the parent's formatting and destination; its changes vanish when the
    // copy is popped.
    stack_.push_back(stack_.back());
    starredGroup_ = false;
    groupStart_ = true;
}

void Parser::closeGroup()
{
    skipChars_ = 0;
    if (stack_.size() <= 1) {
        // Ends the loop in run, so anything after the document's closing brace is ignored. The
        // bottom state stays for the last paragraph's format.
        finished_ = started_;
        return;
    }
    const Dest leaving = st().dest;
    // Saves a font name that the group ended without a semicolon; fontTableChar has already stored
    // and cleared the others.
    if (leaving == Dest::FontTable && !fontName_.trimmed().isEmpty()) {
        fonts_[fontTableIndex_].name = fontName_.trimmed();
        fontName_.clear();
    }
    if (leaving == Dest::Text)
        flushText();
    stack_.pop_back();
    starredGroup_ = false;
    groupStart_ = false;
}

// Reads the letters, an optional signed number and one delimiting space, then hands them to word.
// For \li-720 followed by a space and x, word gets li and -720, the space is consumed, and x is
// left as text.
void Parser::controlWord()
{
    const qsizetype start = pos_;
    while (!atEnd() && std::isalpha(uchar(peek())) && pos_ - start < 32)
        ++pos_;
    const QByteArray name = in_.mid(start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A hyphen is a sign only with a digit behind it; otherwise it stays in the input as text.
    if (!atEnd() && peek() == '-' && pos_ + 1 < in_.size() && std::isdigit(uchar(in_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    int digits = 0;
    while (!atEnd() && std::isdigit(uchar(peek()))) {
        hasParam = true;
        // Further digits are consumed but not added, so the value cannot overflow before it is
        // clamped.
        if (digits++ < 10)
            value = value * 10 + (peek() - '0');
        ++pos_;
    }
    // Only one space belongs to the word; a second one is text.
    if (!atEnd() && peek() == ' ')
        ++pos_;
    value = std::min<long long>(value, kMaxParam);
    word(name, hasParam, int(negative ? -value : value));
}

// Handles a backslash followed by a non-letter; the caller has already consumed c.
void Parser::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}':
        groupStart_ = false;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        textChar(QChar::fromLatin1(c));
        return;
    case '\'': {
        groupStart_ = false;
        int v = 0, n = 0;
        // Takes up to two hex digits: for f5 the value is 15, then 15 * 16 + 5 = 245. An escape
        // without a digit is dropped. The byte goes through byteChar because its meaning depends
        // on the font's code page.
        while (n < 2 && !atEnd() && std::isxdigit(uchar(peek()))) {
            const char h = in_[pos_++];
            v = v * 16 + (std::isdigit(uchar(h)) ? h - '0' : (std::tolower(uchar(h)) - 'a' + 10));
            ++n;
        }
        if (n == 0)
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        byteChar(uchar(v));
        return;
    }
    case '*':
        // groupStart_ stays set, so the word that follows still counts as the first of its group
        // and can be judged together with the star.
        if (groupStart_)
            starredGroup_ = true;
        return;
    case '~':
        textChar(QChar(0x00A0));
        return;
    case '_':
        textChar(QChar(0x2011));
        return;
    case '-':
        return;   // an optional hyphen shows nothing
    // A backslash before a line end means the same as \par.
    case '\r':
    case '\n':
        if (st().dest == Dest::Text)
            endParagraph();
        return;
    default:
        return;
    }
}

// Acts on one control word. The order of the tests matters: fallback skipping and binary data come
// first, then the destinations, and only words left over reach the document and formatting
// branches.
void Parser::word(const QByteArray &name, bool hasParam, int param)
{
    State &s = st();
    const bool firstInGroup = groupStart_;
    groupStart_ = false;
    if (skipChars_ > 0 && name != "u") {
        --skipChars_;   // a control word stands for one fallback character
        return;
    }
    // Must stand before the Skip test: a skipped picture can hold binary bytes that look like
    // braces and would upset the group count. The jump is held within the input, and a negative
    // length counts as 0.
    if (name == "bin") {
        // Binary data: its bytes are not RTF.
        pos_ = std::min<qsizetype>(in_.size(), pos_ + std::max(0, param));
        return;
    }
    // Nested groups inherit Skip with the copied state, so the whole destination is passed over.
    if (s.dest == Dest::Skip)
        return;
    // For switches such as \b: without a number or with a nonzero one it turns on, with 0 it turns
    // off.
    const bool on = !hasParam || param != 0;

    // Destinations (the words that begin a group of their own).
    static const char *const skipped[] = {
        "fldinst", "pict", "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "object", "objdata", "xe", "tc", "private",
        "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "rsidtbl",
        "listtable", "listoverridetable", "revtbl", "generator", "pgdsctbl", "pn", "shp", "nonshppict",
        "shppict", "bkmkstart", "bkmkend", "annotation", "atnid", "atnauthor", "comment", "userprops",
        "docvar", "filetbl", "fchars", "lchars", "author", "title", "subject", "operator", "keywords",
        "doccomm", "company", "mmathPr", "wgrffmtfilter", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc",
    };
    if (name == "fonttbl") {
        s.dest = Dest::FontTable;
        return;
    }
    if (name == "colortbl") {
        s.dest = Dest::ColorTable;
        colors_.clear();
        return;
    }
    for (const char *d : skipped)
        if (name == d) {
            s.dest = Dest::Skip;
            return;
        }
    if (firstInGroup && starredGroup_ && s.dest != Dest::Text) {
        s.dest = Dest::Skip;   // e.g. a font's alternative name
        return;
    }
    // A font name's \uN character is read further down, as in the text.
    if (s.dest == Dest::FontTable && name != "u" && name != "uc") {
        if (name == "f") {
            fontTableIndex_ = param;
            fonts_[param];
        } else if (name == "fcharset") {
            fonts_[fontTableIndex_].charset = param;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        if (name == "red")
            red_ = std::clamp(param, 0, 255);
        else if (name == "green")
            green_ = std::clamp(param, 0, 255);
        else if (name == "blue")
            blue_ = std::clamp(param, 0, 255);
        return;
    }

    // An unknown word right after "\*" starts a group to skip.
    if (firstInGroup && starredGroup_ && name != "fldrslt" && name != "listtext" && name != "pntext") {
        s.dest = Dest::Skip;
        return;
    }

    // Document properties.
    if (name == "ansicpg") {
        ansiCodePage_ = param;
    } else if (name == "mac") {
        ansiCodePage_ = 10000;
    } else if (name == "pc") {
        ansiCodePage_ = 437;
    } else if (name == "pca") {
        ansiCodePage_ = 850;
    } else if (name == "deff") {
        defaultFont_ = param;
        // Sets the current font too, because text may follow without any \f.
        s.chr.font = param;
    } else if (name == "deftab") {
        if (param > 0)
            RtfDocument::setDefaultTabStop(doc_, unitsFromTwips(param));
    }
    // Text.
    else if (name == "par" || name == "sect" || name == "row") {
        // A table row ends as a paragraph and its cells end in tabs, so tables come out as tabbed
        // lines.
        endParagraph();
    } else if (name == "page") {
        pageBreak();
    } else if (name == "tab" || name == "cell" || name == "nestcell") {
        textChar(QChar('\t'));
    } else if (name == "line") {
        textChar(QChar(QChar::LineSeparator));
    } else if (name == "u") {
        unicodeChar(param);
        skipChars_ = s.uc;
    } else if (name == "uc") {
        s.uc = std::clamp(param, 0, 10);
    } else if (name == "bullet") {
        textChar(QChar(0x2022));
    } else if (name == "emdash") {
        textChar(QChar(0x2014));
    } else if (name == "endash") {
        textChar(QChar(0x2013));
    } else if (name == "lquote") {
        textChar(QChar(0x2018));
    } else if (name == "rquote") {
        textChar(QChar(0x2019));
    } else if (name == "ldblquote") {
        textChar(QChar(0x201C));
    } else if (name == "rdblquote") {
        textChar(QChar(0x201D));
    } else if (name == "emspace" || name == "enspace" || name == "qmspace") {
        textChar(QChar(' '));
    }
    // Character formatting.
    else if (name == "plain") {
        // The colour, size and styles return to their defaults, but the font to the one \deff
        // named.
        s.chr = CharState{};
        s.chr.font = defaultFont_;
    } else if (name == "f") {
        s.chr.font = param;
    } else if (name == "fs") {
        // In half points, so \fs20 is 10 points; the limits keep the size between 1 and 1638
        // points.
        s.chr.halfPoints = hasParam ? std::clamp(param, 2, 3276) : 24;
    } else if (name == "b") {
        s.chr.bold = on;
    } else if (name == "i") {
        s.chr.italic = on;
    } else if (name == "ul" || name == "uld" || name == "uldb" || name == "ulw" || name == "ulth" ||
               name == "ulwave" || name == "uldash") {
        s.chr.underline = on;
    } else if (name == "ulnone") {
        s.chr.underline = false;
    } else if (name == "cf") {
        s.chr.color = std::max(0, param);
    }
    // Paragraph formatting.
    else if (name == "pard") {
        // Clears the tab stops as well, so a paragraph's own stops follow this word.
        s.para = ParaState{};
    } else if (name == "ql") {
        s.para.align = Qt::AlignLeft;
    } else if (name == "qc") {
        s.para.align = Qt::AlignHCenter;
    } else if (name == "qr") {
        s.para.align = Qt::AlignRight;
    } else if (name == "qj") {
        s.para.align = Qt::AlignJustify;
    } else if (name == "fi") {
        s.para.fi = param;
    } else if (name == "li" || name == "lin") {
        s.para.li = param;
    } else if (name == "ri" || name == "rin") {
        s.para.ri = param;
    } else if (name == "sb") {
        s.para.sb = std::max(0, param);
    } else if (name == "sa") {
        s.para.sa = std::max(0, param);
    } else if (name == "tqc") {
        s.para.nextTabType = QTextOption::CenterTab;
    } else if (name == "tqr") {
        s.para.nextTabType = QTextOption::RightTab;
    } else if (name == "tqdec") {
        s.para.nextTabType = QTextOption::DelimiterTab;
    } else if (name == "tx" || name == "tb") {
        // Stops beyond the limit or at negative positions are dropped.
        if (s.para.tabs.size() < kMaxTabs && param >= 0) {
            // A decimal tab aligns numbers at the comma.
            QTextOption::Tab t(unitsFromTwips(param), s.para.nextTabType,
                               s.para.nextTabType == QTextOption::DelimiterTab ? QChar(',') : QChar());
            s.para.tabs.append(t);
        }
        // The kind holds for one stop: after \tqr\tx1440\tx2880 the first is a right tab and the
        // second a left one.
        s.para.nextTabType = QTextOption::LeftTab;
    } else if (name == "pagebb") {
        s.para.pageBreakBefore = on;
    }
}

// The page for bytes from 0x80 up is that of the current font's charset, or the document's when
// the font is not in the table.
const CodePageTable &Parser::codePage() const
{
    auto f = fonts_.constFind(st().chr.font);
    const int charset = f == fonts_.constEnd() ? -1 : f->charset;
    return CodePageTable::get(codePageOfCharset(charset, ansiCodePage_));
}

// Sends a byte to the group's destination. Bytes below 0x80 are ASCII and need no table; the
// colour table takes the raw byte, as only its semicolons matter.
void Parser::byteChar(unsigned char b)
{
    switch (st().dest) {
    case Dest::Text:
        textChar(b < 0x80 ? QChar(b) : codePage().decode(b));
        break;
    case Dest::FontTable:
        fontTableChar(b < 0x80 ? QChar(b) : codePage().decode(b));
        break;
    case Dest::ColorTable:
        colorTableChar(char(b));
        break;
    case Dest::Skip:
        break;
    }
}

void Parser::unicodeChar(int n)
{
    // RTF writes numbers above 32767 as negative: -10179 becomes 55357 (0xD83D). A character
    // outside the basic plane arrives as two such surrogates, which join up by standing side by
    // side in pending_.
    if (n < 0)
        n += 65536;
    if (n <= 0 || n > 0xFFFF)
        return;
    const QChar c{char16_t(n)};
    if (st().dest == Dest::Text)
        textChar(c);
    else if (st().dest == Dest::FontTable)
        fontTableChar(c);
}

void Parser::textChar(QChar c)
{
    // Reached by escapes and named characters inside a font name.
    if (st().dest == Dest::FontTable) {
        fontTableChar(c);
        return;
    }
    if (st().dest != Dest::Text)
        return;
    // Control characters are not text. The line separator of \line is above this range and passes.
    if (c.unicode() < 0x20 && c != QChar('\t'))
        return;
    // The old run must be written before its formatting is overwritten below.
    if (!pending_.isEmpty() && !(pendingChr_ == st().chr))
        flushText();
    if (pending_.isEmpty())
        pendingChr_ = st().chr;
    pending_.append(c);
    paragraphHasText_ = true;
}

void Parser::fontTableChar(QChar c)
{
    // The semicolon ends a name. A blank one does not overwrite a name already stored.
    if (c == QChar(';')) {
        if (!fontName_.trimmed().isEmpty())
            fonts_[fontTableIndex_].name = fontName_.trimmed();
        fontName_.clear();
    } else if (fontName_.size() < 200 && c.unicode() >= 0x20) {   // control characters name no font
        fontName_.append(c);
    }
}

void Parser::colorTableChar(char c)
{
    if (c != ';')
        return;
    // An entry without components is stored as an invalid colour, so it keeps its index. A table
    // of a lone semicolon followed by \red255; gives index 0 no colour and index 1 red.
    if (red_ < 0 && green_ < 0 && blue_ < 0)
        colors_.push_back(QColor());
    else
        colors_.push_back(QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
    red_ = green_ = blue_ = -1;
}

QTextCharFormat Parser::charFormatOf(const CharState &c) const
{
    QTextCharFormat f;
    auto fe = fonts_.constFind(c.font);
    if (fe != fonts_.constEnd() && !fe->name.isEmpty())
        f.setFontFamilies(QStringList{fe->name});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    // An index past the table or an invalid entry sets no foreground, leaving the default text
    // colour.
    if (c.color < int(colors_.size()) && colors_[size_t(c.color)].isValid())
        f.setForeground(colors_[size_t(c.color)]);
    return f;
}

void Parser::flushText()
{
    if (pending_.isEmpty())
        return;
    // Uses the formatting saved with the first pending character, since the current state may have
    // changed since.
    cursor_.insertText(pending_, charFormatOf(pendingChr_));
    pending_.clear();
}

// Builds a complete format from the current state, so nothing carries over from the previous
// paragraph's block.
QTextBlockFormat Parser::blockFormat() const
{
    const ParaState &p = st().para;
    QTextBlockFormat f;
    f.setAlignment(p.align);
    f.setTextIndent(unitsFromTwips(p.fi));
    f.setLeftMargin(unitsFromTwips(p.li));
    f.setRightMargin(unitsFromTwips(p.ri));
    f.setTopMargin(unitsFromTwips(p.sb));
    f.setBottomMargin(unitsFromTwips(p.sa));
    if (!p.tabs.isEmpty())
        f.setTabPositions(p.tabs);
    if (p.pageBreakBefore || pageBreakPending_)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

// RTF gives a paragraph the properties in force at its end, so the format is set on the finished
// block just before the next is inserted. The page break flag is cleared only after blockFormat
// has read it.
void Parser::endParagraph()
{
    flushText();
    cursor_.setBlockFormat(blockFormat());
    cursor_.setBlockCharFormat(charFormatOf(st().chr));
    pageBreakPending_ = false;
    paragraphHasText_ = false;
    cursor_.insertBlock();
}

void Parser::pageBreak()
{
    // A break within a paragraph ends it first, so that the break falls before the text that
    // follows. Several \page words in a row give a single break.
    if (paragraphHasText_)
        endParagraph();
    pageBreakPending_ = true;
}

} // namespace

// Accepts a UTF-8 byte order mark and white space before the opening brace. Empty or short data
// compares unequal and gives false.
bool RtfReader::isRtf(const QByteArray &data)
{
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && std::isspace(uchar(data[i])))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

// Replaces the whole content of doc; data without any opening brace leaves it empty.
void RtfReader::read(const QByteArray &data, QTextDocument &doc)
{
    Parser(data, doc).run();
}

} // namespace zenka::files
