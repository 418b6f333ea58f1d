#pragma once
// Checks the structure of a compound file (the container of an .xls) before
// freexl reads it: freexl follows the header's sector sizes and counts, the
// allocation tables' links and the directory's stream sizes without bounds,
// reading past its buffers and asking for gigabytes on a damaged file.
#include <QByteArray>
#include <QString>
#include <vector>

namespace zenka::files {

// A workbook stream of a compound file: its bytes, and where each of them
// lies in the file.
struct WorkbookStream {
    QString name;            // "Workbook" or "Book", as the directory spells it
    QByteArray bytes;        // into the file's own bytes where its pieces follow each other
    std::vector<qint64> pieces;   // the file offset of each piece
    qint64 pieceSize = 512;       // a sector, or a mini sector (64)

    qint64 fileOffset(qint64 at) const { return pieces[size_t(at / pieceSize)] + at % pieceSize; }
};

// Whether `file` (the whole file) has 512- or 4096-byte sectors and 64-byte
// mini sectors, allocation tables and a directory within the file, and
// streams whose sizes and sector chains fit in it; its workbook streams
// ("Workbook", "Book": at most one of each) go into `workbookStreams`, which
// may point into `file`. False too when it has none, or when an entry that
// is no stream bears such a name.
bool plausibleCompoundFile(const QByteArray &file, std::vector<WorkbookStream> &workbookStreams);

} // namespace zenka::files
