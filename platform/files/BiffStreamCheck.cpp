#include "platform/files/BiffStreamCheck.h"

#include <algorithm>
#include <set>
#include <vector>

namespace zenka::files {

namespace {

enum Record : quint32 {
    kFormula = 0x0006, kEof = 0x000A, kDateMode = 0x0022, kFilePass = 0x002F, kContinue = 0x003C,
    kCodePage = 0x0042, kBoundSheet = 0x0085, kMulRk = 0x00BD, kMulBlank = 0x00BE, kRString = 0x00D6,
    kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD, kDimension = 0x0200, kBlank = 0x0201, kNumber = 0x0203,
    kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207, kRow = 0x0208, kRk = 0x027E, kFormat = 0x041E, kBof = 0x0809,
};

// A record's data: the bytes after its four-byte header.
struct Piece {
    qint64 at = 0;
    qint64 size = 0;
};

class Biff {
public:
    explicit Biff(const QByteArray &stream)
        : data_(reinterpret_cast<const unsigned char *>(stream.constData())), size_(stream.size())
    {
    }

    BiffCheck check()
    {
        if (!readRecords() || records_.empty())
            return {};
        // The workbook's own BOF first: its version tells the layouts.
        const Rec &first = records_.front();
        if (first.type != kBof || first.data.size < 4 || le16(first.data.at + 2) != 0x0005)
            return {};
        const quint32 version = le16(first.data.at);
        if (version != 0x0600 && version != 0x0500)
            return {};
        biff8_ = version == 0x0600;
        const qint64 limit = biff8_ ? 8224 : 2080;
        for (const Rec &r : records_)
            if (r.data.size > limit)
                return {};
        BiffCheck result;
        result.verdict = BiffVerdict::Sound;
        if (!walk(result))
            return {};
        if (result.verdict == BiffVerdict::Encrypted)
            return result;
        if (!sheetsPointAtSheets())
            return {};
        if (result.verdict == BiffVerdict::Sound && places_ > kMaxWorkbookPlaces)
            result.verdict = BiffVerdict::TooLarge;
        if (result.verdict != BiffVerdict::Sound)
            result.dimensionPatches.clear();
        return result;
    }

private:
    struct Rec {
        quint32 type;
        Piece data;
        qint64 start;   // of its header
    };

    quint32 le16(qint64 at) const { return quint32(data_[at] | (data_[at + 1] << 8)); }
    quint32 le32(qint64 at) const { return le16(at) | (le16(at + 2) << 16); }

    // The records up to the end of the stream, or up to bytes that are all
    // zero after the last substream (the padding some writers leave).
    bool readRecords()
    {
        int depth = 0;
        for (qint64 at = 0; at < size_;) {
            const bool zeros = std::all_of(data_ + at, data_ + std::min(size_, at + 4), [](unsigned char b) { return b == 0; });
            if (depth == 0 && !records_.empty() && zeros)
                return std::all_of(data_ + at, data_ + size_, [](unsigned char b) { return b == 0; });
            if (at + 4 > size_)
                return false;
            const quint32 type = le16(at);
            const qint64 length = le16(at + 2);
            if (depth == 0 && !records_.empty() && type != kBof)
                return false;
            if (at + 4 + length > size_)
                return false;
            records_.push_back({type, {at + 4, length}, at});
            if (type == kBof && ++depth > 2)
                return false;
            if (type == kEof)
                --depth;
            // The format's older records: no BIFF5 or BIFF8 stream has them.
            if (type <= 0x0005 || type == 0x0009 || type == 0x0209 || type == 0x0409)
                return false;
            at += 4 + length;
        }
        return depth == 0;
    }

    // Reads a string of `chars` characters starting with its option byte at
    // `at` of piece `k` of `pieces`; its characters may go on in the next
    // pieces, each opening with an option byte of its own. Rich-text runs
    // and phonetic data after it may go on too. False when it does not fit.
    bool skipString(const std::vector<Piece> &pieces, size_t &k, qint64 &at, qint64 chars, bool longHeader) const
    {
        if (pieces[k].size - at < 1)
            return false;
        const unsigned options = data_[pieces[k].at + at];
        ++at;
        qint64 extra = 0;
        if (longHeader) {
            if (options & 0x08) {   // rich-text runs: their count, four bytes each
                if (pieces[k].size - at < 2)
                    return false;
                extra += 4 * qint64(le16(pieces[k].at + at));
                at += 2;
            }
            if (options & 0x04) {   // phonetic data: its size
                if (pieces[k].size - at < 4)
                    return false;
                extra += le32(pieces[k].at + at);
                at += 4;
            }
        }
        qint64 width = (options & 0x01) ? 2 : 1;
        while (chars > 0) {
            if (at == pieces[k].size) {
                if (++k == pieces.size() || pieces[k].size < 1)
                    return false;
                width = (data_[pieces[k].at] & 0x01) ? 2 : 1;
                at = 1;
            }
            const qint64 fit = std::min(chars, (pieces[k].size - at) / width);
            if (fit == 0)
                return false;
            chars -= fit;
            at += fit * width;
        }
        while (extra > 0) {
            if (at == pieces[k].size) {
                if (++k == pieces.size())
                    return false;
                at = 0;
            }
            const qint64 step = std::min(extra, pieces[k].size - at);
            extra -= step;
            at += step;
        }
        return true;
    }

    // A string with a 16-bit character count at `at` in record `i`, in
    // that record or going on in the CONTINUE records after it.
    bool stringFits(size_t i, qint64 at, bool longHeader = false) const
    {
        const Piece &p = records_[i].data;
        if (p.size - at < 2)
            return false;
        const qint64 chars = le16(p.at + at);
        if (!biff8_)
            return p.size - at - 2 >= chars;
        std::vector<Piece> pieces{p};
        for (size_t j = i + 1; j < records_.size() && records_[j].type == kContinue; ++j)
            pieces.push_back(records_[j].data);
        size_t k = 0;
        qint64 offset = at + 2;
        return skipString(pieces, k, offset, chars, longHeader);
    }

    // The shared strings: the table's count of strings, each in the table's
    // record or its CONTINUE records.
    bool sstFits(size_t i)
    {
        const Piece &p = records_[i].data;
        if (!biff8_ || sharedStrings_ >= 0 || p.size < 8)
            return false;
        const qint64 count = le32(p.at + 4);
        std::vector<Piece> pieces{{p.at + 8, p.size - 8}};
        for (size_t j = i + 1; j < records_.size() && records_[j].type == kContinue; ++j)
            pieces.push_back(records_[j].data);
        size_t k = 0;
        qint64 at = 0;
        for (qint64 n = 0; n < count; ++n) {
            if (at == pieces[k].size) {
                if (++k == pieces.size())
                    return false;
                at = 0;
            }
            if (pieces[k].size - at < 3)
                return false;
            const qint64 chars = le16(pieces[k].at + at);
            at += 2;
            if (!skipString(pieces, k, at, chars, true))
                return false;
        }
        sharedStrings_ = count;
        return true;
    }

    // A cell at `row`, `column` with format `xf` in the current sheet: within
    // the format's rows and columns and naming one of the book's formats.
    bool cellFits(quint32 row, quint32 column, quint32 xf)
    {
        Sheet &s = sheet_;
        s.cells = true;
        s.usedFirstRow = std::min(s.usedFirstRow, row);
        s.usedFirstColumn = std::min(s.usedFirstColumn, column);
        s.usedEndRow = std::max(s.usedEndRow, row + 1);
        s.usedEndColumn = std::max(s.usedEndColumn, column + 1);
        return row < (biff8_ ? 65536u : 16384u) && column < 256 && xf < xfCount_;
    }

    // At a sheet's end: freexl keeps a cell for every place from A1 to the
    // declared end (with no dimensions, to the last cell or row), which
    // counts towards the book's budget; and a declared range that leaves
    // out cells (a writer that counts its end inclusively) is widened to
    // them, since freexl gives up on a cell outside it.
    void endSheet(BiffCheck &result)
    {
        const Sheet &s = sheet_;
        quint32 endRow = std::max(s.usedEndRow, s.declared ? s.endRow : s.rowRecordsEndRow);
        quint32 endColumn = std::max(s.usedEndColumn, s.declared ? s.endColumn : s.rowRecordsEndColumn);
        places_ += qint64(endRow) * qint64(endColumn);
        if (!s.declared || !s.cells)
            return;
        if (s.usedFirstRow >= s.firstRow && s.usedEndRow <= s.endRow && s.usedFirstColumn >= s.firstColumn
            && s.usedEndColumn <= s.endColumn)
            return;
        endRow = std::max(s.endRow, s.usedEndRow);
        endColumn = std::max(s.endColumn, s.usedEndColumn);
        QByteArray bytes;
        const auto put16 = [&](quint32 v) { bytes += char(v & 0xFF), bytes += char((v >> 8) & 0xFF); };
        const auto putRow = [&](quint32 v) {
            put16(v & 0xFFFF);
            if (biff8_)
                put16(v >> 16);
        };
        putRow(std::min(s.firstRow, s.usedFirstRow));
        putRow(endRow);
        put16(std::min(s.firstColumn, s.usedFirstColumn));
        put16(endColumn);
        result.dimensionPatches.emplace_back(s.dimensionAt, bytes);
    }

    bool cell(size_t i)
    {
        const quint32 type = records_[i].type;
        const Piece &p = records_[i].data;
        if (p.size < 6)
            return false;
        const quint32 row = le16(p.at), column = le16(p.at + 2);
        switch (type) {
        case kMulRk:
        case kMulBlank: {
            // Columns from the first to the last, each with its format (and
            // for numbers its value).
            const qint64 each = type == kMulRk ? 6 : 2;
            const qint64 n = (p.size - 6) / each;
            if (n < 1 || (p.size - 6) % each != 0 || le16(p.at + p.size - 2) != column + n - 1)
                return false;
            for (qint64 c = 0; c < n; ++c)
                if (!cellFits(row, quint32(column + c), le16(p.at + 4 + c * each)))
                    return false;
            return true;
        }
        case kBlank: break;
        case kNumber:
            if (p.size < 14)
                return false;
            break;
        case kRk:
            if (p.size < 10)
                return false;
            break;
        case kBoolErr:
            if (p.size < 8)
                return false;
            break;
        case kLabelSst:
            if (p.size < 10 || qint64(le32(p.at + 6)) >= std::max<qint64>(sharedStrings_, 0))
                return false;
            break;
        case kLabel:
        case kRString:
            if (!stringFits(i, 6))
                return false;
            break;
        case kFormula:
            // The result, options and chain, then the formula's tokens.
            if (p.size < 22 || qint64(le16(p.at + 20)) > p.size - 22)
                return false;
            break;
        default: break;
        }
        return cellFits(row, column, le16(p.at + 4));
    }

    bool dimension(const Piece &p)
    {
        Sheet &s = sheet_;
        if (s.declared)
            return false;
        s.declared = true;
        // Rows are 32 bits wide in BIFF8, 16 in BIFF5; the columns and a
        // reserved word follow.
        const qint64 rowBytes = biff8_ ? 4 : 2;
        if (p.size < 2 * rowBytes + 6)
            return false;
        const auto row = [&](qint64 at) { return biff8_ ? le32(at) : le16(at); };
        s.dimensionAt = p.at;
        s.firstRow = row(p.at);
        s.endRow = row(p.at + rowBytes);
        s.firstColumn = le16(p.at + 2 * rowBytes);
        s.endColumn = le16(p.at + 2 * rowBytes + 2);
        return s.firstRow <= s.endRow && s.endRow <= (biff8_ ? 65536u : 16384u) && s.firstColumn <= s.endColumn
            && s.endColumn <= 256;
    }

    bool walk(BiffCheck &result)
    {
        int depth = 0;
        bool globals = true;
        for (size_t i = 0; i < records_.size(); ++i) {
            const Rec &r = records_[i];
            const Piece &p = r.data;
            switch (r.type) {
            case kBof:
                if (p.size < 4)
                    return false;
                if (depth++ == 0 && i > 0) {
                    globals = false;
                    sheetStarts_.insert(r.start);
                }
                // A substream inside a sheet (an embedded chart) has
                // dimensions of its own; the sheet's come back at its end.
                outer_ = sheet_;
                sheet_ = {};
                continue;
            case kEof:
                if (!globals)
                    endSheet(result);
                if (--depth == 1)
                    sheet_ = outer_;
                continue;
            case kRow:
                // A row's record (its height or format) holds no cell; its
                // row and columns count only where no dimensions are given.
                if (p.size < 6)
                    return false;
                sheet_.rowRecordsEndRow = std::max(sheet_.rowRecordsEndRow, le16(p.at) + 1);
                sheet_.rowRecordsEndColumn = std::max(sheet_.rowRecordsEndColumn, le16(p.at + 4));
                continue;
            case kFilePass:
                // Encrypted: the records after it are not readable as they
                // are, so nothing after it is checked.
                result.verdict = BiffVerdict::Encrypted;
                return true;
            case kDimension:
                if (globals || !dimension(p))
                    return false;
                continue;
            case kCodePage:
                if (p.size < 2)
                    return false;
                // Gnumeric writes Excel 95 books with the UTF-16 code page
                // and its texts in both widths; freexl cannot decode them.
                if (!biff8_ && le16(p.at) == 1200)
                    result.verdict = BiffVerdict::Unsupported;
                continue;
            case kDateMode:
                if (p.size < 2)
                    return false;
                continue;
            case kXf:
                if (!globals || p.size < (biff8_ ? 20 : 16))
                    return false;
                ++xfCount_;
                continue;
            case kFormat:
                if (biff8_ ? !stringFits(i, 2) : (p.size < 3 || p.size - 3 < data_[p.at + 2]))
                    return false;
                continue;
            case kBoundSheet: {
                if (!globals || p.size < (biff8_ ? 8 : 7))
                    return false;
                const qint64 chars = data_[p.at + 6];
                if (biff8_ ? p.size - 8 < chars * ((data_[p.at + 7] & 0x01) ? 2 : 1) : p.size - 7 < chars)
                    return false;
                sheetOffsets_.push_back(le32(p.at));
                continue;
            }
            case kSst:
                if (!globals || !sstFits(i))
                    return false;
                continue;
            case kString:
                if (!stringFits(i, 0))
                    return false;
                continue;
            case kFormula:
            case kMulRk:
            case kMulBlank:
            case kBlank:
            case kNumber:
            case kRk:
            case kBoolErr:
            case kLabelSst:
            case kLabel:
            case kRString:
                if (!cell(i))
                    return false;
                continue;
            default: continue;
            }
        }
        return true;
    }

    // Each sheet of the list starts at a substream of its own, in order.
    bool sheetsPointAtSheets() const
    {
        qint64 previous = -1;
        for (qint64 at : sheetOffsets_) {
            if (at <= previous || !sheetStarts_.count(at))
                return false;
            previous = at;
        }
        return true;
    }

    const unsigned char *data_;
    qint64 size_;
    bool biff8_ = true;
    std::vector<Rec> records_;
    qint64 sharedStrings_ = -1;
    quint32 xfCount_ = 0;
    std::vector<qint64> sheetOffsets_;
    std::set<qint64> sheetStarts_;
    // The declared dimensions of the current sheet: its first row and
    // column and those past its last.
    struct Sheet {
        bool declared = false;
        qint64 dimensionAt = 0;   // the dimensions' data in the stream
        quint32 firstRow = 0, endRow = 0, firstColumn = 0, endColumn = 0;
        bool cells = false;
        quint32 usedFirstRow = 0xFFFFFFFFu, usedFirstColumn = 0xFFFFFFFFu;
        quint32 usedEndRow = 0, usedEndColumn = 0;                 // past the last cell
        quint32 rowRecordsEndRow = 0, rowRecordsEndColumn = 0;   // past the last row record
    };
    Sheet sheet_, outer_;
    qint64 places_ = 0;   // the cells freexl keeps for the book's sheets
};

} // namespace

BiffCheck checkBiffStream(const QByteArray &stream) { return Biff(stream).check(); }

} // namespace zenka::files
