#pragma once
// A single-byte Windows or DOS code page as a table of its 256 characters,
// made once per code page from the system's character-set converter. Bytes
// the code page leaves undefined read as U+FFFD.
#include <QChar>
#include <QHash>
#include <array>

namespace zenka::files {

class CodePageTable {
public:
    // The table of a code page number (1250, 1252, 437, 850, 852, 10000, ...);
    // an unknown or multi-byte code page gives the table of 1252.
    static const CodePageTable &get(int number);

    int number() const { return number_; }
    QChar decode(unsigned char byte) const { return QChar(table_[byte]); }
    // The byte of a character, or -1 when the code page has none for it.
    int encode(QChar c) const { return encoded_.value(c.unicode(), -1); }

private:
    explicit CodePageTable(int number);
    int number_;
    std::array<char16_t, 256> table_{};
    QHash<char16_t, int> encoded_;
};

} // namespace zenka::files
