#include "platform/db/TextCache.h"

#include "platform/db/Values.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace zenka::db {

namespace {
// Longer texts (addresses, notes) seldom repeat. A slot keeps its bytes
// itself, so that a look-up compares within the cache and does not reach
// back into an older row of the result; a slot fills one cache line.
constexpr int kLongest = 36;
constexpr int kMostSlots = 1024;
// After this many reads a column whose hits stay under a quarter of its
// reads is converted without the cache.
constexpr int kSample = 1024;

inline std::uint64_t load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Mixes the length with the first and the last eight bytes; equal texts are
// told apart by comparing their bytes.
inline std::uint64_t hashOf(const char *t, int len)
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
inline bool sameBytes(const char *a, const char *b, int len)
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
} // namespace

struct TextCache::Slot {
    QString text;
    int length = -1;
    char bytes[kLongest];
};

TextCache::TextCache(int rows)
{
    // A page of a list reads each of its texts once or a few times: a small
    // cache; a long result up to the most slots.
    int n = 16;
    while (n < rows / 4 && n < kMostSlots)
        n *= 2;
    wanted_ = n;
}

TextCache::TextCache(TextCache &&) noexcept = default;
TextCache &TextCache::operator=(TextCache &&) noexcept = default;
TextCache::~TextCache() = default;

namespace {
// A variant that takes a new string over without counting a second
// reference up and down; writing through data() makes it non-null.
QVariant holding(QString &&text)
{
    QVariant v{QMetaType::fromType<QString>()};
    *static_cast<QString *>(v.data()) = std::move(text);
    return v;
}
} // namespace

QVariant TextCache::value(const char *t, int len)
{
    if (off_ || len == 0 || len > kLongest)
        return holding(serverString(t, len));
    if (!slots_) {
        slots_.reset(new Slot[size_t(wanted_)]);
        int bits = 0;
        while ((1 << bits) < wanted_)
            ++bits;
        shift_ = 64 - bits;
    }
    Slot &s = slots_[size_t(hashOf(t, len) >> shift_)];
    const bool hit = s.length == len && sameBytes(s.bytes, t, len);
    if (reads_ < kSample) {
        ++reads_;
        hits_ += hit ? 1 : 0;
        if (reads_ == kSample && hits_ * 4 < kSample) {
            off_ = true;
            slots_.reset();
            return holding(serverString(t, len));
        }
    }
    return QVariant(hit ? s.text : remember(s, t, len));
}

const QString &TextCache::remember(Slot &s, const char *t, int len)
{
    std::memcpy(s.bytes, t, size_t(len));
    s.length = len;
    s.text = serverString(t, len);
    return s.text;
}

} // namespace zenka::db
