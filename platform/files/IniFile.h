#pragma once
// Reader and writer of Windows initialisation files ("[Section]" lines followed by
// "Key=Value" lines), following the rules of the Windows profile functions:
// - section and key names match without regard to letter case;
// - of duplicate keys the first one wins (duplicate sections read as one);
// - blanks around names and values are dropped, and a value wrapped in a matching
//   pair of double or single quotes loses that pair;
// - lines starting with ';' are comments; they, blank lines and every other line
//   stay in place when the file is written again.
// Files are read as UTF-8, or as Windows-1250 when the bytes are not valid UTF-8;
// they are written as UTF-8, keeping the file's line ends (LF or CR LF).
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka::files {

class IniFile {
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }

    // Reads the file. A missing file reads as an empty one (see exists());
    // false only when an existing file cannot be read.
    bool load();
    // Whether the file existed at the last load().
    bool exists() const { return m_exists; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool hasKey(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    // Section names in file order, each once, spelled as in the file.
    QStringList sectionNames() const;

    // Replaces the first line of the key, or adds the key after the last key of the
    // section, or appends the section at the end of the file. A value that would
    // not read back unchanged (outer blanks, outer quotes) is written in double
    // quotes; line breaks in a value are written as blanks.
    void writeString(const QString &section, const QString &key, const QString &value);
    // Removes every section of that name with all its lines.
    void eraseSection(const QString &section);

    // Writes the file (replacing it as a whole), readable and writable by its
    // owner only where the file system has permissions. False on failure.
    bool save() const;

    // The file's text as save() writes it.
    QString text() const;

    // Decodes the bytes of a text file: UTF-8 (a leading byte order mark is
    // dropped), or Windows-1250 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray &bytes);

private:
    struct Line {
        QString text;      // the line as in the file
        QString section;   // the section it belongs to (empty before the first one)
        QString key;       // for key lines: the name, trimmed
        QString value;     // for key lines: the value as read
        bool isHeader = false;
        bool isKey = false;
    };

    void parse(const QString &content);
    int findKey(const QString &section, const QString &key) const;
    static Line parseLine(const QString &text, const QString &currentSection);

    QString m_path;
    bool m_exists = false;
    bool m_crlf = false;
    std::vector<Line> m_lines;
};

} // namespace zenka::files
