#pragma once
// Checks the structure of a compound file (the container of an .xls) before
// freexl reads it: freexl follows the header's sector sizes and counts, the
// allocation tables' links and the directory's stream sizes without bounds,
// reading past its buffers and asking for gigabytes on a damaged file.
#include <QByteArray>

namespace zenka::files {

// Whether `file` (the whole file) has 512- or 4096-byte sectors and 64-byte
// mini sectors, allocation tables and a directory within the file, and
// streams whose sizes and sector chains fit in it.
bool plausibleCompoundFile(const QByteArray &file);

} // namespace zenka::files
