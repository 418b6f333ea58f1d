#pragma once
// Checks the structure of a compound file (the container of an .xls) before
// freexl reads it: freexl follows the header's sector sizes and counts, the
// allocation tables' links and the directory's stream sizes without bounds,
// reading past its buffers and asking for gigabytes on a damaged file.
#include <QByteArray>
#include <vector>

namespace zenka::files {

// Whether `file` (the whole file) has 512- or 4096-byte sectors and 64-byte
// mini sectors, allocation tables and a directory within the file, and
// streams whose sizes and sector chains fit in it; the bytes of its workbook
// streams ("Workbook", "Book") go into `workbookStreams`. False too when it
// has none, or when an entry that is no stream bears such a name.
bool plausibleCompoundFile(const QByteArray &file, std::vector<QByteArray> &workbookStreams);

} // namespace zenka::files
