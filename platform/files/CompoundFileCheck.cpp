#include "platform/files/CompoundFileCheck.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace zenka::files {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kFreeSector = 0xFFFFFFFFu;
constexpr quint32 kLastSectorNumber = 0xFFFFFFFAu;   // above it: the table's marks

class Compound {
public:
    Compound(const QByteArray &file, std::vector<WorkbookStream> &workbooks)
        : file_(file), data_(reinterpret_cast<const unsigned char *>(file.constData())), size_(file.size()),
          workbooks_(workbooks)
    {
    }

    bool check()
    {
        if (size_ < 512)
            return false;
        const quint32 shift = le16(0x1E);
        if ((shift != 9 && shift != 12) || le16(0x20) != 6)
            return false;
        sector_ = qint64(1) << shift;
        sectors_ = std::max<qint64>(0, (size_ + sector_ - 1) / sector_ - 1);
        const qint64 fatSectors = le32(0x2C);
        if (fatSectors < 1 || fatSectors > sectors_ || le32(0x40) > sectors_ || le32(0x48) > sectors_)
            return false;
        return readFat(fatSectors) && checkDirectory() && !workbooks_.empty();
    }

private:
    quint32 le16(qint64 at) const { return quint32(data_[at] | (data_[at + 1] << 8)); }
    quint32 le32(qint64 at) const
    {
        return quint32(data_[at]) | (quint32(data_[at + 1]) << 8) | (quint32(data_[at + 2]) << 16)
            | (quint32(data_[at + 3]) << 24);
    }
    // The offset of a sector's start (the header fills sector -1); -1 past the file.
    qint64 sectorAt(quint32 n) const { return n < sectors_ ? (qint64(n) + 1) * sector_ : -1; }

    // The allocation table from the sectors the header and the extra DIFAT
    // sectors list.
    bool readFat(qint64 fatSectors)
    {
        std::vector<quint32> list;
        for (int i = 0; i < 109 && qint64(list.size()) < fatSectors; ++i)
            list.push_back(le32(0x4C + 4 * i));
        quint32 dif = le32(0x44);
        for (qint64 steps = 0; qint64(list.size()) < fatSectors; ++steps) {
            const qint64 at = dif < kLastSectorNumber ? sectorAt(dif) : -1;
            if (at < 0 || steps > sectors_ || at + sector_ > size_)
                return false;
            const qint64 entries = sector_ / 4 - 1;
            for (qint64 i = 0; i < entries && qint64(list.size()) < fatSectors; ++i)
                list.push_back(le32(at + 4 * i));
            dif = le32(at + 4 * entries);
        }
        for (quint32 s : list) {
            const qint64 at = sectorAt(s);
            if (at < 0 || at + sector_ > size_)
                return false;
            for (qint64 i = 0; i < sector_ / 4; ++i)
                fat_.push_back(le32(at + 4 * i));
        }
        return true;
    }

    // The sectors of a chain from `start`; empty when a link leaves the file,
    // the chain loops, or it does not end.
    std::vector<quint32> chain(quint32 start, const std::vector<quint32> &table, qint64 limit) const
    {
        std::vector<quint32> out;
        for (quint32 s = start; s != kEndOfChain;) {
            if (s >= table.size() || s >= limit || qint64(out.size()) >= limit)
                return {};
            out.push_back(s);
            s = table[s];
            if (s == kFreeSector || (s > kLastSectorNumber && s != kEndOfChain))
                return {};
        }
        return out;
    }

    bool checkDirectory()
    {
        const std::vector<quint32> dir = chain(le32(0x30), fat_, sectors_);
        if (dir.empty())
            return false;
        // The size below which a stream lives in the mini stream: the
        // format fixes it, and a reader that assumes it would otherwise read
        // a workbook from other bytes than those checked here.
        const qint64 cutoff = le32(0x38);
        if (cutoff != 4096)
            return false;
        // The mini allocation table, when there is one.
        std::vector<quint32> miniFat;
        if (le32(0x3C) < kLastSectorNumber) {
            for (quint32 s : chain(le32(0x3C), fat_, sectors_)) {
                const qint64 at = sectorAt(s);
                if (at + sector_ > size_)
                    return false;
                for (qint64 i = 0; i < sector_ / 4; ++i)
                    miniFat.push_back(le32(at + 4 * i));
            }
            if (miniFat.empty())
                return false;
        }
        qint64 miniStream = 0;
        quint32 rootStart = kEndOfChain;
        bool root = true;
        for (quint32 s : dir) {
            const qint64 at = sectorAt(s);
            for (qint64 e = at; e + 128 <= at + sector_ && e + 128 <= size_; e += 128) {
                const int type = data_[e + 0x42];
                // The name's length in bytes, of every entry (a reader
                // converts the names of unused entries too); the first
                // entry is the root.
                if (le16(e + 0x40) > 64 || (root && type != 5))
                    return false;
                if (type == 0) {
                    // An unused entry; one that still bears a workbook's
                    // name would make a reader that does not look at the
                    // type read another stream than the one checked here.
                    if (isWorkbookName(e))
                        return false;
                    continue;
                }
                if (type != 1 && type != 2 && type != 5)
                    return false;
                const quint32 start = le32(e + 0x74);
                const qint64 length = le32(e + 0x78);
                const QString workbookName = isWorkbookName(e) ? entryName(e) : QString();
                const bool workbook = !workbookName.isEmpty();
                // A second stream of a workbook's name: a reader would take
                // one of them, and each would be checked and copied.
                if (workbook)
                    for (const WorkbookStream &w : workbooks_)
                        if (w.name.compare(workbookName, Qt::CaseInsensitive) == 0)
                            return false;
                if (length > size_ && type != 1)
                    return false;
                if (type == 5) {
                    if (!root)
                        return false;   // a second root
                    root = false;
                    miniStream = length;
                    if (length > 0 && qint64(chain(start, fat_, sectors_).size()) * sector_ < length)
                        return false;
                    rootStart = start;
                } else if (type == 2 && length >= cutoff) {
                    const std::vector<quint32> sectors = chain(start, fat_, sectors_);
                    if (length > 0 && qint64(sectors.size()) * sector_ < length)
                        return false;
                    if (workbook
                        && !keepWorkbook(workbookName, sectors, length, sector_, [&](quint32 s) { return sectorAt(s); }))
                        return false;
                } else if (type == 2 && length > 0) {
                    const std::vector<quint32> pieces = chain(start, miniFat, miniStream / 64);
                    if (qint64(pieces.size()) * 64 < length)
                        return false;
                    if (workbook) {
                        // The mini stream lives in the root's sectors.
                        const std::vector<quint32> rootSectors = chain(rootStart, fat_, sectors_);
                        const auto at = [&](quint32 piece) -> qint64 {
                            const qint64 offset = qint64(piece) * 64;
                            const size_t sector = size_t(offset / sector_);
                            return sector < rootSectors.size() ? sectorAt(rootSectors[sector]) + offset % sector_ : -1;
                        };
                        if (!keepWorkbook(workbookName, pieces, length, 64, at))
                            return false;
                    }
                } else if (workbook) {
                    return false;   // a workbook that is no stream, or an empty one
                }
            }
        }
        return !root;
    }

    // The name of the directory entry at `e` (its length checked).
    QString entryName(qint64 e) const
    {
        const int bytes = int(le16(e + 0x40));
        QString name;
        for (int i = 0; i + 2 < bytes; i += 2)
            name += QChar(char16_t(le16(e + i)));
        return name;
    }

    // Whether the directory entry at `e` is named "Workbook" or "Book" (the
    // streams of the binary workbook formats), in any letter case.
    bool isWorkbookName(qint64 e) const
    {
        const int bytes = int(le16(e + 0x40));
        if (bytes < 2 || bytes > 64 || bytes % 2 != 0)
            return false;
        const QString name = entryName(e);
        return name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0;
    }

    // Keeps a workbook stream from its pieces (sectors or mini sectors of
    // `piece` bytes at `at`); false when one lies outside the file. Its bytes
    // are the file's own where the pieces follow each other, as writers lay
    // them; only a scattered stream is copied.
    template <typename At>
    bool keepWorkbook(const QString &name, const std::vector<quint32> &pieces, qint64 length, qint64 piece, At at)
    {
        WorkbookStream stream;
        stream.name = name;
        stream.pieceSize = piece;
        bool contiguous = true;
        for (qint64 held = 0; held < length && size_t(held / piece) < pieces.size(); held += piece) {
            const qint64 offset = at(pieces[size_t(held / piece)]);
            const qint64 take = std::min(piece, length - held);
            if (offset < 0 || offset + take > size_)
                return false;
            contiguous = contiguous && (stream.pieces.empty() || offset == stream.pieces.back() + piece);
            stream.pieces.push_back(offset);
        }
        if (qint64(stream.pieces.size()) * piece < length)
            return false;
        if (length == 0) {
            stream.bytes = QByteArray();
        } else if (contiguous) {
            stream.bytes = QByteArray::fromRawData(file_.constData() + stream.pieces.front(), length);
        } else {
            stream.bytes.reserve(length);
            for (qint64 offset : stream.pieces)
                stream.bytes.append(file_.constData() + offset, std::min(piece, length - stream.bytes.size()));
        }
        workbooks_.push_back(std::move(stream));
        return true;
    }

    const QByteArray &file_;
    const unsigned char *data_;
    qint64 size_;
    std::vector<WorkbookStream> &workbooks_;
    qint64 sector_ = 512;
    qint64 sectors_ = 0;
    std::vector<quint32> fat_;
};

} // namespace

bool plausibleCompoundFile(const QByteArray &file, std::vector<WorkbookStream> &workbookStreams)
{
    workbookStreams.clear();
    return Compound(file, workbookStreams).check();
}

} // namespace zenka::files
