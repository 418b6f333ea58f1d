#include "platform/files/XlsxReader.h"

#include "platform/files/ExcelCellText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <zip.h>

namespace zenka::files {

namespace {

struct Broken {};  // a missing or unreadable part; told as a damaged workbook

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// A part's declared size above either bound is a damaged workbook. The
// first leaves room for the largest sheets the program writes itself (the
// whole-database workbook); the second is far above what real sheets pack
// to (10 to 50 times; a cell of one long text repeated packs some 200 times),
// where a part of one repeated text packs a thousandfold.
constexpr zip_uint64_t kMaxPartSize = 256u << 20;
constexpr zip_uint64_t kMaxRatio = 256;
// Tags ("<") per packed byte: real sheets have two or three (a cell and its
// value, opened and closed), where a part of empty elements has hundreds,
// and each element costs its parser some 50 bytes.
constexpr zip_uint64_t kMaxTagsPerPackedByte = 16;
constexpr zip_uint64_t kFreeTags = 64 << 10;
constexpr size_t kChunk = 64 << 10;

// The "<" among `size` bytes, counted eight bytes at a time (a part has one
// every few bytes: a search for each would cost more than the bytes).
zip_uint64_t countTags(const char *bytes, size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101u, low7 = 0x7f7f7f7f7f7f7f7fu;
    constexpr std::uint64_t pattern = ones * std::uint64_t('<');
    zip_uint64_t count = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        const std::uint64_t x = word ^ pattern;   // a zero byte where a "<" is
        // The high bit of each byte set exactly where x's byte is zero.
        const std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
        count += ((zero >> 7) * ones) >> 56;
    }
    for (; i < size; ++i)
        count += bytes[i] == '<';
    return count;
}

// A part's bytes, not set to anything before they are read.
struct Part {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
};

// The whole content of a part; empty with `found` false when there is none.
// The part is read straight into room for the size the directory declares
// (the room is not written before its bytes arrive, so memory follows the
// bytes there are, not the claim) and must end at that size.
Part readPart(zip_t *archive, const std::string &name, bool *found = nullptr)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (found) {
            *found = false;
            return {};
        }
        throw Broken{};
    }
    if (st.size > kMaxPartSize || !(st.valid & ZIP_STAT_COMP_SIZE) || st.size > st.comp_size * kMaxRatio + kChunk)
        throw Broken{};
    zip_file_t *f = zip_fopen(archive, name.c_str(), 0);
    if (!f)
        throw Broken{};
    Part data;
    // One byte more than declared, to tell a part longer than its claim.
    const size_t room = size_t(st.size) + 1;
    data.bytes.reset(new char[room]);
    for (;;) {
        const size_t want = std::min(kChunk, room - data.size);
        const zip_int64_t got = want ? zip_fread(f, data.bytes.get() + data.size, want) : 0;
        if (got < 0 || data.size + size_t(got) > st.size) {
            zip_fclose(f);
            throw Broken{};
        }
        if (got == 0)
            break;
        data.size += size_t(got);
    }
    zip_fclose(f);
    if (data.size != st.size)
        throw Broken{};
    const zip_uint64_t tags = countTags(data.bytes.get(), data.size);
    if (tags > st.comp_size * kMaxTagsPerPackedByte + kFreeTags)
        throw Broken{};
    if (found)
        *found = true;
    return data;
}

// Parses a part in its own bytes (no copy of them), which must outlive `doc`.
void parse(pugi::xml_document &doc, Part &data)
{
    // A text of blanks alone (a cell holding " ") is kept.
    const auto result =
        doc.load_buffer_inplace(data.bytes.get(), data.size, pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw Broken{};
}

// Element names with or without a namespace prefix ("x:sheet").
bool named(const pugi::xml_node &n, const char *local)
{
    // The name as it stands first (the rule in the program's own files and
    // Excel's), then its part after the last colon.
    const char *name = n.name();
    const char *a = name, *b = local;
    for (; *a && *a == *b; ++a, ++b) {
    }
    if (*a == *b)
        return true;
    const char *colon = std::strrchr(a, ':');
    return colon && std::strcmp(colon + 1, local) == 0;
}

pugi::xml_node child(const pugi::xml_node &parent, const char *local)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (named(n, local))
            return n;
    return {};
}

// An attribute by its local name ("r:id" is found as "id").
pugi::xml_attribute attribute(const pugi::xml_node &n, const char *local)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        const char *colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return a;
    }
    return {};
}

// Texts of the file format escape control characters as _xHHHH_.
QString decodeText(const char *utf8)
{
    // Most texts have no escape: they are decoded once, as they stand.
    if (!std::strstr(utf8, "_x"))
        return QString::fromUtf8(utf8);
    QString text = QString::fromUtf8(utf8);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A rich or plain string item: its runs' texts, without the phonetic hints.
QString itemText(const pugi::xml_node &item)
{
    QString text;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        if (named(n, "t"))
            text += decodeText(n.child_value());
        else if (named(n, "r"))
            text += decodeText(child(n, "t").child_value());
    }
    return text;
}

// Whether a number format shows a date or time: a date letter outside quoted
// texts, bracketed parts and escaped characters.
bool isDateFormat(const char *code)
{
    bool quoted = false, bracket = false;
    for (const char *p = code; *p; ++p) {
        const char c = *p;
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (bracket) {
            bracket = c != ']';
            continue;
        }
        switch (c) {
        case '"': quoted = true; break;
        case '[': bracket = true; break;
        case '\\':
        case '_':
        case '*':
            if (p[1])
                ++p;
            break;
        case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y':
        case 'h': case 'H': case 's': case 'S':
            return true;
        default: break;
        }
    }
    return false;
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// The cell styles (by index) whose number format shows a date.
std::vector<bool> dateStyles(zip_t *archive, const std::string &stylesPart)
{
    bool found = false;
    Part data = readPart(archive, stylesPart, &found);
    std::vector<bool> dates;
    if (!found)
        return dates;
    pugi::xml_document doc;
    parse(doc, data);
    const pugi::xml_node sheet = doc.document_element();
    QSet<int> customDates;
    for (pugi::xml_node f = child(child(sheet, "numFmts"), "numFmt"); f; f = f.next_sibling())
        if (named(f, "numFmt") && isDateFormat(attribute(f, "formatCode").value()))
            customDates.insert(attribute(f, "numFmtId").as_int());
    for (pugi::xml_node xf = child(child(sheet, "cellXfs"), "xf"); xf; xf = xf.next_sibling()) {
        if (!named(xf, "xf"))
            continue;
        const int id = attribute(xf, "numFmtId").as_int();
        dates.push_back(isBuiltInDateFormat(id) || customDates.contains(id));
    }
    return dates;
}

std::vector<QString> sharedStrings(zip_t *archive, const std::string &part)
{
    bool found = false;
    Part data = readPart(archive, part, &found);
    std::vector<QString> strings;
    if (!found)
        return strings;
    pugi::xml_document doc;
    parse(doc, data);
    for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling())
        if (named(si, "si"))
            strings.push_back(itemText(si));
    return strings;
}

// The part a relationship's target names: relative to the folder of the
// workbook part ("xl/"), or from the archive's root when it starts with "/".
std::string partPath(const std::string &base, const char *target)
{
    const std::string joined = *target == '/' ? std::string(target + 1) : base + target;
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= joined.size()) {
        size_t to = joined.find('/', from);
        if (to == std::string::npos)
            to = joined.size();
        const std::string piece = joined.substr(from, to - from);
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        from = to + 1;
    }
    std::string path;
    for (const std::string &piece : parts)
        path += (path.empty() ? "" : "/") + piece;
    return path;
}

// The relationships of the workbook part: id -> part path.
QHash<QString, std::string> relationships(zip_t *archive)
{
    Part data = readPart(archive, "xl/_rels/workbook.xml.rels");
    pugi::xml_document doc;
    parse(doc, data);
    QHash<QString, std::string> rels;
    for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling())
        if (named(r, "Relationship"))
            rels.insert(QString::fromUtf8(attribute(r, "Id").value()), partPath("xl/", attribute(r, "Target").value()));
    return rels;
}

std::string relationshipOfType(zip_t *archive, const char *typeEnd)
{
    Part data = readPart(archive, "xl/_rels/workbook.xml.rels");
    pugi::xml_document doc;
    parse(doc, data);
    for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
        const std::string type = attribute(r, "Type").value();
        if (named(r, "Relationship") && type.size() >= std::strlen(typeEnd) &&
            type.compare(type.size() - std::strlen(typeEnd), std::string::npos, typeEnd) == 0)
            return partPath("xl/", attribute(r, "Target").value());
    }
    return {};
}

// "BC12" -> row 11, column 54; false for anything else, and for a cell past
// Excel's last row or column (the counting stops there).
// A cell's attributes by their local names, found in one pass over them
// (a sheet has hundreds of thousands of cells).
struct CellAttributes {
    const char *ref = nullptr;   // "r"
    const char *type = "";       // "t"
    pugi::xml_attribute style;   // "s"
    explicit CellAttributes(const pugi::xml_node &cell)
    {
        for (pugi::xml_attribute a = cell.first_attribute(); a; a = a.next_attribute()) {
            const char *name = a.name();
            if (name[0] == '\0' || name[1] != '\0') {
                const char *colon = std::strrchr(name, ':');
                if (!colon)
                    continue;
                name = colon + 1;
                if (name[0] == '\0' || name[1] != '\0')
                    continue;
            }
            if (*name == 'r' && !ref)
                ref = a.value();
            else if (*name == 't' && !*type)
                type = a.value();
            else if (*name == 's' && !style)
                style = a;
        }
    }
};

// A shared string's index read as strtol reads it (leading blanks and a
// sign, 0 without digits), the plain digits of a real sheet without a call;
// -1 for a negative or too large one.
long stringIndex(const char *v)
{
    const char *p = v;
    long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > (1L << 40))
            return -1;
    }
    if (p != v && *p == '\0')
        return n;
    n = std::strtol(v, nullptr, 10);
    return n < 0 || n > (1L << 40) ? -1 : n;
}

bool cellPosition(const char *ref, int &row, int &column)
{
    int c = 0, r = 0;
    const char *p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        c = c * 26 + (*p - 'A' + 1);
        if (c > kWorkbookColumns)
            return false;
    }
    if (p == ref)
        return false;
    const char *digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        r = r * 10 + (*p - '0');
        if (r > kWorkbookRows)
            return false;
    }
    if (p == digits || *p || r == 0)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

// The length of a whole number written as Excel shows it (digits alone,
// without a leading zero, fewer than 16 of them); 0 for any other text.
size_t plainIntegerDigits(const char *v)
{
    size_t n = 0;
    for (; v[n] >= '0' && v[n] <= '9'; ++n)
        if (n == 15)
            return 0;
    if (v[n] != '\0' || n == 0 || (v[0] == '0' && n > 1))
        return 0;
    return n;
}

bool toNumber(const char *text, double &value)
{
    const char *end = text + std::strlen(text);
    while (text < end && *text == ' ')
        ++text;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

struct XlsxReader::Impl {
    QString shown;
    Zip archive;
    bool date1904 = false;
    int activeTab = 0;
    std::vector<std::pair<QString, std::string>> sheets;  // name, part
    std::vector<QString> strings;
    std::vector<bool> dates;

    WorkbookError broken() const { return damagedWorkbook(shown); }
    WorkbookSheet read(size_t index) const;
};

XlsxReader::XlsxReader(const QString &path) : d(std::make_unique<Impl>())
{
    d->shown = QFileInfo(path).fileName();
    int error = 0;
    d->archive.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!d->archive)
        throw d->broken();
    try {
        zip_t *archive = d->archive.get();
        Part workbookData = readPart(archive, "xl/workbook.xml");
        pugi::xml_document workbook;
        parse(workbook, workbookData);
        const pugi::xml_node root = workbook.document_element();
        d->date1904 = attribute(child(root, "workbookPr"), "date1904").as_bool();
        d->activeTab = attribute(child(child(root, "bookViews"), "workbookView"), "activeTab").as_int(0);
        const QHash<QString, std::string> rels = relationships(archive);
        for (pugi::xml_node s = child(child(root, "sheets"), "sheet"); s; s = s.next_sibling())
            if (named(s, "sheet")) {
                const QString id = QString::fromUtf8(attribute(s, "id").value());
                if (!rels.contains(id))
                    throw Broken{};
                d->sheets.emplace_back(QString::fromUtf8(attribute(s, "name").value()), rels.value(id));
            }
        if (d->sheets.empty())
            throw Broken{};
        if (d->activeTab < 0 || d->activeTab >= int(d->sheets.size()))
            d->activeTab = 0;
        const std::string stringsPart = relationshipOfType(archive, "/sharedStrings");
        const std::string stylesPart = relationshipOfType(archive, "/styles");
        d->strings = sharedStrings(archive, stringsPart.empty() ? "xl/sharedStrings.xml" : stringsPart);
        d->dates = dateStyles(archive, stylesPart.empty() ? "xl/styles.xml" : stylesPart);
    } catch (const Broken &) {
        throw d->broken();
    }
}

XlsxReader::~XlsxReader() = default;

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const auto &s : d->sheets)
        names << s.first;
    return names;
}

int XlsxReader::activeSheet() const { return d->activeTab; }

WorkbookSheet XlsxReader::sheet(int index) const
{
    if (index < 0 || index >= int(d->sheets.size()))
        throw d->broken();
    try {
        return d->read(size_t(index));
    } catch (const Broken &) {
        throw d->broken();
    }
}

WorkbookSheet XlsxReader::Impl::read(size_t index) const
{
    Part data = readPart(archive.get(), sheets[index].second);
    pugi::xml_document sheetDoc;
    parse(sheetDoc, data);
    WorkbookSheet sheet;
    sheet.name = sheets[index].first;
    std::vector<WorkbookSheet::Cell> cells;
    int nextRow = 0;
    for (pugi::xml_node row = child(child(sheetDoc.document_element(), "sheetData"), "row"); row;
         row = row.next_sibling()) {
        if (!named(row, "row"))
            continue;
        // A row past Excel's last is a damaged workbook, whether numbered
        // or counted on from the one before it.
        const long long number = attribute(row, "r").as_llong(nextRow + 1);
        const int rowIndex = number >= 1 ? (number <= kWorkbookRows ? int(number - 1) : kWorkbookRows) : nextRow;
        if (rowIndex >= kWorkbookRows)
            throw Broken{};
        nextRow = rowIndex + 1;
        int nextColumn = 0;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!named(c, "c"))
                continue;
            int r = rowIndex, col = nextColumn;
            const CellAttributes a(c);
            if (a.ref && !cellPosition(a.ref, r, col))
                throw Broken{};
            if (r >= kWorkbookRows || col >= kWorkbookColumns)
                throw Broken{};
            nextColumn = col + 1;
            const char *type = a.type;
            const char *v = child(c, "v").child_value();
            QString text;
            if (type[0] == 's' && type[1] == '\0') {
                const long index = stringIndex(v);
                if (index < 0 || size_t(index) >= strings.size())
                    throw Broken{};
                text = strings[size_t(index)];
            } else if (std::strcmp(type, "inlineStr") == 0) {
                text = itemText(child(c, "is"));
            } else if (std::strcmp(type, "str") == 0 || std::strcmp(type, "e") == 0) {
                text = decodeText(v);
            } else if (std::strcmp(type, "b") == 0) {
                text = *v ? excelBoolText(std::strcmp(v, "0") != 0) : QString();
            } else if (std::strcmp(type, "d") == 0) {
                const QDateTime when = QDateTime::fromString(QString::fromLatin1(v), Qt::ISODate);
                text = when.isValid() ? excelDateText(when) : QString::fromUtf8(v);
            } else if (*v) {
                const int style = a.style.as_int(0);
                const bool isDate = style >= 0 && size_t(style) < dates.size() && dates[size_t(style)];
                const size_t digits = plainIntegerDigits(v);
                if (!isDate && digits) {
                    // Shown as it is written.
                    text = QString::fromLatin1(v, qsizetype(digits));
                } else {
                    double number = 0;
                    if (!toNumber(v, number))
                        throw Broken{};
                    text = isDate ? excelSerialText(number, date1904) : excelNumberText(number);
                }
            }
            if (!text.isEmpty())
                cells.push_back({r, col, std::move(text)});
        }
    }
    sheet.setCells(std::move(cells));
    return sheet;
}

} // namespace zenka::files
