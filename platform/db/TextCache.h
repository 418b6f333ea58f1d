#pragma once
// The QStrings of one text column of a result. A text that repeats in the
// column (a town, a status, a user id, a name) is converted once and its
// QString shared with the later cells that hold the same bytes, so reading
// such a column costs no allocation per cell. The cache remembers a bounded
// number of texts; a column whose texts hardly repeat stops being looked up
// after a sample of its reads and converts each cell on its own.
#include <QString>
#include <QVariant>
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
    // (no temporary copy to count up and down).
    QVariant value(const char *text, int length);

private:
    struct Slot;
    const QString &remember(Slot &slot, const char *text, int length);

    std::unique_ptr<Slot[]> slots_;
    int shift_ = 0;            // 64 less the bits of a slot number
    int wanted_ = 0;           // slots to make at the first read
    int reads_ = 0;
    int hits_ = 0;
    bool off_ = false;
};

} // namespace zenka::db
