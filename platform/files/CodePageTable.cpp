/*
 * Builds lookup tables between the bytes of a single-byte code page and UTF-16, filling the upper
 * half through iconv. The first get() for a page constructs its table under a lock, and later
 * calls return the same object, which lives until the program ends.
 */
#include "platform/files/CodePageTable.h"

#include <QByteArray>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace zenka::files {

namespace {

QByteArray converterName(int number)
{
    switch (number) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 10000: return "MACINTOSH";
    case 874: return "CP874";
    default: return "CP" + QByteArray::number(number);
    }
}

bool singleByte(int number)
{
    switch (number) {
    case 437: case 850: case 852: case 874: case 10000:
        return true;
    default:
        return number >= 1250 && number <= 1258;
    }
}

} // namespace

CodePageTable::CodePageTable(int number) : number_(number)
{
    for (int b = 0; b < 0x80; ++b)
        table_[b] = char16_t(b);
    // Bytes that iconv rejects keep this mark, as does the whole upper half when no converter
    // opens.
    for (int b = 0x80; b < 0x100; ++b)
        table_[b] = 0xFFFD;
    iconv_t cd = iconv_open("UTF-16LE", converterName(number).constData());
    if (cd != iconv_t(-1)) {
        for (int b = 0x80; b < 0x100; ++b) {
            char in = char(b);
            char out[8];
            char *inp = &in;
            char *outp = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Accepts exactly one UTF-16 unit: two of the eight bytes used, six left.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == sizeof out - 2)
                table_[b] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
        }
        iconv_close(cd);
    }
    // When two bytes decode to one character, the lower byte wins; U+FFFD gets no reverse entry.
    for (int b = 0x80; b < 0x100; ++b)
        if (table_[b] != 0xFFFD && !encoded_.contains(table_[b]))
            encoded_.insert(table_[b], b);
}

const CodePageTable &CodePageTable::get(int number)
{
    static std::mutex lock;
    static std::map<int, std::unique_ptr<CodePageTable>> pages;
    // Replaced before the lookup, so 932, for example, shares the entry of 1252 and its number()
    // reads 1252.
    if (!singleByte(number))
        number = 1252;
    std::lock_guard<std::mutex> guard(lock);
    auto &p = pages[number];
    if (!p)
        p.reset(new CodePageTable(number));
    return *p;
}

} // namespace zenka::files
