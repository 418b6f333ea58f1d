/*
 * Holds an initialisation file in memory as a list of lines, each with its raw text and what was
 * parsed from it. Loading decodes the bytes, splits them and tags every line with the section in
 * force, so lookups scan the list and need no section index. Edits change, insert or drop lines in
 * that list and reach the disk only through save(), which joins the raw texts again. An edit to a
 * key line must therefore set both its text and its parsed value.
 */
#include "platform/files/IniFile.h"

#include "platform/files/TextCodec.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace zenka::files {

namespace {

// The blanks the profile functions drop around names and values.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x1A);
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

QString unquote(const QString &v)
{
    // The size check keeps a lone quote character from matching itself. One pair is removed per
    // call: ""a"" gives "a" with its inner quotes.
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// The form of `value` on a key line such that reading it gives `value` back.
QString encodeValue(QString value)
{
    // The pair goes first, so that CR LF becomes one blank and not two.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // A value that already has outer quotes gets a second pair, because reading strips one.
    if (trimBlanks(value) != value || unquote(value) != value)
        return u'"' + value + u'"';
    return value;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

QString IniFile::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion runs when the result is assigned to a QString, so hasError() is meaningful
    // only after this line.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return TextCodec::decode(CodePage::Cp1250, bytes);
}

bool IniFile::load()
{
    m_lines.clear();
    m_crlf = false;
    QFile file(m_path);
    m_exists = file.exists();
    if (!m_exists)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    parse(decode(bytes));
    return true;
}

void IniFile::parse(const QString &content)
{
    // One CR LF anywhere makes text() end every line that way, even in a file with mixed line
    // ends.
    m_crlf = content.contains(QStringLiteral("\r\n"));
    QStringList lines = content.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();  // the line end of the last line
    QString section;
    for (QString &t : lines) {
        if (t.endsWith(u'\r'))
            t.chop(1);
        Line l = parseLine(t, section);
        // A header line returns its own name as the section, which then carries over to the lines
        // below it.
        section = l.section;
        m_lines.push_back(std::move(l));
    }
}

IniFile::Line IniFile::parseLine(const QString &text, const QString &currentSection)
{
    Line l;
    l.text = text;
    l.section = currentSection;
    const QString t = trimBlanks(text);
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        l.isHeader = true;
        // For "[Main]" the bracket is at 5, so 4 characters are taken. Without a closing bracket,
        // -1 takes the rest of the line; text after the bracket is ignored.
        l.section = trimBlanks(t.mid(1, close < 0 ? -1 : close - 1));
        return l;
    }
    // The section is null until the first header, so a "name=value" line above it stays plain text
    // and is never found as a key.
    if (t.isEmpty() || t.startsWith(u';') || currentSection.isNull())
        return l;
    // The first sign splits the line: "a=b=c" is key "a" with value "b=c".
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return l;
    l.isKey = true;
    l.key = trimBlanks(t.left(eq));
    l.value = unquote(trimBlanks(t.mid(eq + 1)));
    return l;
}

// Returns the index of the first match in file order, or -1. Comparing each line's own section
// makes repeated sections read as one.
int IniFile::findKey(const QString &section, const QString &key) const
{
    const QString s = trimBlanks(section), k = trimBlanks(key);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines[i];
        if (l.isKey && sameName(l.key, k) && sameName(l.section, s))
            return int(i);
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int i = findKey(section, key);
    return i < 0 ? defaultValue : m_lines[size_t(i)].value;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

bool IniFile::hasSection(const QString &section) const
{
    const QString s = trimBlanks(section);
    for (const Line &l : m_lines)
        if (l.isHeader && sameName(l.section, s))
            return true;
    return false;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line &l : m_lines)
        if (l.isHeader && !names.contains(l.section, Qt::CaseInsensitive))
            names << l.section;
    return names;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString encoded = encodeValue(value);
    const int existing = findKey(section, key);
    if (existing >= 0) {
        Line &l = m_lines[size_t(existing)];
        // The key keeps the file's spelling, not the caller's.
        l.text = l.key + u'=' + encoded;
        l.value = value;
        return;
    }

    Line line;
    line.isKey = true;
    line.key = trimBlanks(key);
    line.value = value;
    line.text = line.key + u'=' + encoded;

    // After the last key of the first section of that name (or its header).
    const QString name = trimBlanks(section);
    int insertAfter = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines[i];
        if (l.isHeader) {
            // The next header ends the search, so a later section of the same name is not used.
            // With "[A]", "x=1", a blank line and "[B]", the new key lands right after "x=1",
            // above the blank line.
            if (insertAfter >= 0)
                break;
            if (sameName(l.section, name))
                insertAfter = int(i);
        } else if (insertAfter >= 0 && l.isKey) {
            insertAfter = int(i);
        }
    }
    if (insertAfter >= 0) {
        line.section = m_lines[size_t(insertAfter)].section;
        m_lines.insert(m_lines.begin() + insertAfter + 1, std::move(line));
        return;
    }

    // A blank line separates the new section from what precedes it, unless the last line is blank
    // already. It belongs to the preceding section and is erased with it.
    if (!m_lines.empty() && !trimBlanks(m_lines.back().text).isEmpty())
        m_lines.push_back(Line{{}, m_lines.back().section, {}, {}, false, false});
    Line header;
    header.isHeader = true;
    header.section = name;
    header.text = u'[' + header.section + u']';
    line.section = header.section;
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::move(line));
}

void IniFile::eraseSection(const QString &section)
{
    const QString name = trimBlanks(section);
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    bool erasing = false;
    for (Line &l : m_lines) {
        // The flag changes only at headers, so lines above the first one are kept, and a comment
        // directly above a header goes with the section before it.
        if (l.isHeader)
            erasing = sameName(l.section, name);
        if (!erasing)
            kept.push_back(std::move(l));
    }
    m_lines = std::move(kept);
}

QString IniFile::text() const
{
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (const Line &l : m_lines)
        out += l.text + eol;
    return out;
}

bool IniFile::save() const
{
    QSaveFile file(m_path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before any content is written, so that the new file does not hold the values under wider
    // permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text().toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // The permissions of a file written in place (direct write fallback).
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace zenka::files
