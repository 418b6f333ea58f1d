#pragma once
// Checks the record stream of an .xls workbook (BIFF5 or BIFF8) before
// freexl reads it: freexl trusts the records' lengths, the string lengths
// inside them, the shared-string table's count and the cells' indexes.
#include <QByteArray>
#include <utility>
#include <vector>

namespace zenka::files {

// The most cells freexl may keep for a book's sheets: it keeps one (16 bytes)
// for every place from A1 to each sheet's end, used or not; 65,536 rows of
// 64 columns.
constexpr qint64 kMaxWorkbookPlaces = qint64(1) << 22;

enum class BiffVerdict {
    Damaged,
    Sound,
    Encrypted,     // saved with a password
    TooLarge,      // its sheets' places above kMaxWorkbookPlaces
    Unsupported,   // sound, in a form freexl cannot decode
};

struct BiffCheck {
    BiffVerdict verdict = BiffVerdict::Damaged;
    // For a sound stream: declared dimensions that leave out some of their
    // sheet's cells, as the bytes (at that offset of the stream) of the
    // dimensions that hold them all.
    std::vector<std::pair<qint64, QByteArray>> dimensionPatches;
};

// Whether `stream` (a "Workbook" or "Book" stream) is a sequence of records
// that each fit in the stream and within the format's record size, opening
// with the workbook's BOF, whose sheet list points at its sheets in order,
// whose strings (sheet names, formats, labels, the shared strings with their
// continuations) fit in their records, and whose cells lie within the
// format's rows and columns and name an existing format and shared string.
// An encrypted book is told as such (its records are not checked past the
// mark), and so is one whose places exceed the budget.
BiffCheck checkBiffStream(const QByteArray &stream);

} // namespace zenka::files
