#pragma once
// The QStrings of one text column of a result. A text that repeats in the
// column (a town, a status, a user id, a name) is converted once and its
// QString shared with the later cells that hold the same bytes, so reading
// such a column costs no allocation per cell. The cache remembers a bounded
// number of texts; a column whose texts hardly repeat stops being looked up
// after a sample of its reads and converts each cell on its own.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zenka::db {

class TextCache {
public:
    // `rows`, the result's row count, sizes the cache.
    explicit TextCache(int rows = 0);
    TextCache(TextCache &&) noexcept;
    TextCache &operator=(TextCache &&) noexcept;
    ~TextCache();

    // The `length` bytes of UTF-8 at `text` as a variant holding their
    // QString. A cached text goes into the variant as its one new reference
    // (no temporary copy to count up and down). The look-up of a text seen
    // before is inline: it is the read of most cells of a long result.
    QVariant value(const char *text, int length)
    {
        if (reads_ == kSample && !off_ && length > 0 && length <= kLongest) {
            const Slot &s = slots_[size_t(hashOf(text, length) >> shift_)];
            if (s.length == length && sameBytes(s.bytes, text, length))
                return QVariant(s.text);
        }
        return lookUp(text, length);
    }

private:
    // Longer texts (addresses, notes) seldom repeat. A slot keeps its bytes
    // itself, so that a look-up compares within the cache and does not reach
    // back into an older row of the result; a slot fills one cache line.
    static constexpr int kLongest = 36;
    // After this many reads a column whose hits stay under a quarter of its
    // reads is converted without the cache.
    static constexpr int kSample = 1024;

    struct Slot {
        QString text;
        int length = -1;
        char bytes[kLongest];
    };

    static std::uint64_t load8(const char *p)
    {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Mixes the length with the first and the last eight bytes; equal texts
    // are told apart by comparing their bytes.
    static std::uint64_t hashOf(const char *t, int len)
    {
        std::uint64_t a = 0, b = 0;
        if (len >= 8) {
            a = load8(t);
            b = load8(t + len - 8);
        } else {
            for (int i = 0; i < len; ++i)
                a = a << 8 | std::uint64_t(static_cast<unsigned char>(t[i]));
        }
        const std::uint64_t h = (a ^ (b << 29 | b >> 35) ^ std::uint64_t(len)) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    }
    // Compares texts of up to kLongest bytes eight at a time.
    static bool sameBytes(const char *a, const char *b, int len)
    {
        if (len < 8) {
            for (int i = 0; i < len; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        for (int i = 0; i + 8 < len; i += 8)
            if (load8(a + i) != load8(b + i))
                return false;
        return load8(a + len - 8) == load8(b + len - 8);
    }

    // Every read the inline hit does not answer: the sample's counting, a
    // miss, a text too long to cache, a column that stopped caching.
    QVariant lookUp(const char *text, int length);
    const QString &remember(Slot &slot, const char *text, int length);

    std::unique_ptr<Slot[]> slots_;
    int shift_ = 0;            // 64 less the bits of a slot number
    int wanted_ = 0;           // slots to make at the first read
    int reads_ = 0;
    int hits_ = 0;
    bool off_ = false;
};

} // namespace zenka::db
