#include "platform/db/TextCache.h"

#include "platform/db/Values.h"

#include <utility>

namespace zenka::db {

namespace {
constexpr int kMostSlots = 1024;
} // namespace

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
// A variant that takes a new string over without counting a reference up
// and down: a variant of a null string (copied without counting) whose
// string is then replaced in place. Such a variant is not null.
QVariant holding(QString &&text)
{
    QVariant v{QString()};
    *const_cast<QString *>(static_cast<const QString *>(v.constData())) = std::move(text);
    return v;
}
} // namespace

QVariant TextCache::lookUp(const char *t, int len)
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
