#pragma once
// Checks the record stream of an .xls workbook (BIFF5 or BIFF8) before
// freexl reads it: freexl trusts the records' lengths, the string lengths
// inside them, the shared-string table's count and the cells' indexes.
#include <QByteArray>

namespace zenka::files {

// Whether `stream` (a "Workbook" or "Book" stream) is a sequence of records
// that each fit in the stream and within the format's record size, opening
// with the workbook's BOF, whose sheet list points at sheets, whose strings
// (sheet names, formats, labels, the shared strings with their
// continuations) fit in their records, and whose cells lie within their
// sheet's declared dimensions and name an existing format and shared string,
// dimensions no larger than the cells and rows the sheet has.
bool plausibleBiffStream(const QByteArray &stream);

} // namespace zenka::files
