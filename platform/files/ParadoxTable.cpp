#include "platform/files/ParadoxTable.h"

#include "platform/db/Decimal.h"
#include "platform/db/Values.h"
#include "platform/files/DamagedOnException.h"
#include "platform/files/PathCase.h"
#include "platform/files/PxLibrary.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <numeric>

namespace zenka::files {

namespace {

// Days between 1 January of year 1 (day 1 of Paradox dates) and the Julian day count.
constexpr qint64 kJulianOffset = 1721425;
constexpr qint64 kLastDay = 3652059;   // 31 December 9999
constexpr long kDayMs = 86400000;
constexpr int kBlobTail = 10;   // offset, length and modification number of a blob reference
constexpr qint64 kBlockHeader = 6;   // a data block's next and previous block, its last record's offset

quint16 le16(const unsigned char *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const unsigned char *p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString missingText(const QString &path) { return QStringLiteral("A(z) %1 állomány nem található!").arg(shown(path)); }
QString unreadableText(const QString &path)
{
    return QStringLiteral("A(z) %1 állomány nem olvasható Paradox tábla!").arg(shown(path));
}
QString damagedText(const QString &path) { return QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(shown(path)); }

// The first header's encryption mark that sends the reader to the second
// one, in the longer header of a data table from version 4.0 to 7 (file
// versions 5 to 12, the last one pxlib knows); there 0 is "none".
constexpr quint32 kNoneInLongerHeader = 0xFF00FF00u;

bool hasLongerHeader(const QByteArray &head)
{
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData());
    return head.size() >= 0x60 && p[0x39] >= 5 && p[0x39] <= 12 && (p[4] == 0 || p[4] == 2);
}

// A table without the longer header whose mark reads "see the second one":
// pxlib takes the mark for a key, decrypts the blocks into nonsense and
// follows their links past the file's end for as long as it is let. No
// sound table has it.
bool noneMarkWithoutLongerHeader(const QByteArray &head)
{
    return !hasLongerHeader(head) && le32(reinterpret_cast<const unsigned char *>(head.constData()) + 0x25) ==
                                         kNoneInLongerHeader;
}

// The header fields the reader checks before pxlib reads the file, so that a
// foreign file is refused instead of being followed.
bool plausibleHeader(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < 0x58)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData());
    const int recordSize = le16(p);
    const int headerSize = le16(p + 2);
    const int fileType = p[4];
    const int blockKb = p[5];
    const int fieldCount = le16(p + 0x21);
    // An encrypted table (a key in its mark): pxlib would decrypt its blocks
    // by a key of its own guess and follow what that gives.
    const quint32 encryption = le32(p + 0x25);
    const bool encrypted = (encryption != 0 && encryption != kNoneInLongerHeader) ||
                           (head.size() >= 0x60 && p[0x39] >= 5 && le32(p + 0x5C) != 0);
    return !encrypted && recordSize > 0 && headerSize >= 0x58
        && headerSize <= fileSize && fileType <= 8
        && (blockKb == 1 || blockKb == 2 || blockKb == 3 || blockKb == 4 || blockKb == 8 || blockKb == 16
            || blockKb == 32)
        && fieldCount > 0 && fieldCount <= 1024;
}

// The header's claims about the table's blocks, as pxlib reads them.
struct BlockLayout {
    explicit BlockLayout(const QByteArray &head)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(head.constData());
        recordSize = le16(p);
        headerSize = le16(p + 2);
        blockSize = qint64(p[5]) * 1024;
        records = le32(p + 6);
        fileBlocks = le16(p + 0x0C);
        firstBlock = le16(p + 0x0E);
        lastBlock = le16(p + 0x10);
    }
    qint64 recordSize, headerSize, blockSize, records, fileBlocks, firstBlock, lastBlock;
};

// Whether the blocks and records a plausible header claims fit in the file.
// pxlib follows them without bounds (a header claiming blocks past the end
// makes it seek and read for minutes), so a damaged table is refused here.
bool headerFitsFile(const BlockLayout &l, qint64 fileSize)
{
    if (l.headerSize + l.fileBlocks * l.blockSize > fileSize)
        return false;
    // An empty table names no first block: pxlib walks blocks from the one
    // named as long as it does not find the records it expects.
    if (l.records == 0 && l.firstBlock != 0)
        return false;
    if (l.fileBlocks == 0)
        return l.records == 0;
    return l.firstBlock >= 1 && l.firstBlock <= l.fileBlocks && l.lastBlock >= 1 && l.lastBlock <= l.fileBlocks
        && l.records <= l.fileBlocks * ((l.blockSize - kBlockHeader) / l.recordSize);
}

// Whether the chain of data blocks from the first one stays within the
// file's blocks, ends, and holds the records the header counts. pxlib walks
// it itself; past a broken link it reads beyond the file's end and follows
// what it did not read.
bool blockChainHoldsRecords(QFile &file, const BlockLayout &l)
{
    if (l.fileBlocks == 0)
        return true;   // an empty table, checked with the header
    std::vector<bool> seen(size_t(l.fileBlocks) + 1, false);
    qint64 held = 0;
    for (qint64 block = l.firstBlock; block != 0;) {
        if (block > l.fileBlocks || seen[size_t(block)])
            return false;
        seen[size_t(block)] = true;
        unsigned char bh[6];
        if (!file.seek(l.headerSize + (block - 1) * l.blockSize) || file.read(reinterpret_cast<char *>(bh), 6) != 6)
            return false;
        // The offset of the block's last record: minus one record when empty.
        const qint64 lastOffset = qint16(le16(bh + 4));
        // The last record lies within the block: pxlib counts a block's
        // records by that offset.
        if (lastOffset + l.recordSize > l.blockSize - kBlockHeader)
            return false;
        if (lastOffset >= 0)
            held += lastOffset / l.recordSize + 1;
        block = le16(bh);
    }
    return held >= l.records;
}

bool isBlobType(ParadoxType t)
{
    return t == ParadoxType::Memo || t == ParadoxType::FmtMemo || t == ParadoxType::Blob || t == ParadoxType::Ole
        || t == ParadoxType::Graphic;
}

bool allZero(const char *data, int length)
{
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

// The bytes a field of a fixed-size type takes; 0 for the other types. pxlib
// copies a value's declared length into a buffer of the type's size.
int fixedLength(ParadoxType t)
{
    switch (t) {
    case ParadoxType::Logical: return 1;
    case ParadoxType::Short: return 2;
    case ParadoxType::Date:
    case ParadoxType::Long:
    case ParadoxType::Time:
    case ParadoxType::AutoInc: return 4;
    case ParadoxType::Currency:
    case ParadoxType::Number:
    case ParadoxType::Timestamp: return 8;
    default: return 0;
    }
}

bool isTextBlob(ParadoxType t) { return t == ParadoxType::Memo || t == ParadoxType::FmtMemo; }

// Orders two values of one field: nulls first, then by value.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (a.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

struct ParadoxTable::Impl {
    const PxLibrary *px = nullptr;   // set by the first open
    pxdoc_t *doc = nullptr;
    FILE *file = nullptr;
    QString path;
    QString memoPath;
    QByteArray memo;              // the whole memo file (empty when the table has none)
    QString error;
    std::vector<ParadoxField> fields;
    std::vector<int> offsets;     // of each field in the record
    std::vector<int> decimals;    // of each field (a BCD field's digits after the point)
    int recordSize = 0;
    int records = 0;
    qint64 fileSize = 0;
    CodePage page = CodePage::Cp1250;
    QString pxMessage;            // pxlib's last complaint

    static void onError(pxdoc_t *, int, const char *msg, void *data)
    {
        static_cast<Impl *>(data)->pxMessage = QString::fromLocal8Bit(msg);
    }

    void release()
    {
        if (doc) {
            px->close(doc);
            px->deleteDoc(doc);
            doc = nullptr;
        }
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        memo.clear();
        blobValues.clear();
        fields.clear();
        offsets.clear();
        decimals.clear();
        records = 0;
    }

    bool fail(const QString &text)
    {
        release();
        error = text;
        return false;
    }

    // A blob field's bytes (memo text still encoded); sets `ok` false when the
    // reference points outside the memo file.
    QByteArray blobBytes(const unsigned char *data, int length, bool &isNull, bool &ok) const;
    QVariant blobValue(const unsigned char *data, int length, bool text, bool &ok);
    QVariant value(const char *record, size_t field, bool &ok);

    // Each blob of the memo file as read once, by its reference, length and
    // kind: rows that point at one blob share its value.
    std::map<std::tuple<quint32, qint64, bool>, QVariant> blobValues;
};

// A value no sound table holds (a timestamp outside the years 1 to 9999).
struct DamagedValue : std::runtime_error {
    DamagedValue() : std::runtime_error("damaged value") {}
};

QByteArray ParadoxTable::Impl::blobBytes(const unsigned char *data, int length, bool &isNull, bool &ok) const
{
    isNull = true;
    if (length < kBlobTail)
        return {};
    const int leader = length - kBlobTail;
    const quint32 reference = le32(data + leader);
    const qint64 size = qint32(le32(data + leader + 4));
    if (size <= 0)
        return {};
    isNull = false;
    if (size <= leader)   // kept whole in the record
        return QByteArray(reinterpret_cast<const char *>(data), int(size));
    const auto *mb = reinterpret_cast<const unsigned char *>(memo.constData());
    const qint64 mbSize = memo.size();
    const qint64 block = reference & 0xFFFFFF00u;
    const int index = int(reference & 0xFFu);
    qint64 start = 0;
    if (index == 0xFF) {
        // A blob of its own blocks: a 9-byte header, then the data.
        if (block + 9 > mbSize || mb[block] != 2) {
            ok = false;
            return {};
        }
        start = block + 9;
    } else {
        // A block shared by small blobs: a 12-byte header, then 64 five-byte
        // entries (start and length in 16-byte units, the length's remainder).
        const qint64 entry = block + 12 + qint64(index) * 5;
        if (index >= 64 || entry + 5 > mbSize || mb[block] != 3) {
            ok = false;
            return {};
        }
        start = block + qint64(mb[entry]) * 16;
    }
    if (start + size > mbSize) {
        ok = false;
        return {};
    }
    return QByteArray(reinterpret_cast<const char *>(mb + start), int(size));
}

QVariant ParadoxTable::Impl::blobValue(const unsigned char *data, int length, bool text, bool &ok)
{
    const int leader = length - kBlobTail;
    const bool inMemoFile = length >= kBlobTail && qint32(le32(data + leader + 4)) > leader;
    const auto key = inMemoFile ? std::tuple(le32(data + leader), qint64(qint32(le32(data + leader + 4))), text)
                                : std::tuple(0u, qint64(0), text);
    if (inMemoFile)
        if (const auto known = blobValues.find(key); known != blobValues.end())
            return known->second;
    bool isNull = true;
    const QByteArray bytes = blobBytes(data, length, isNull, ok);
    if (isNull || !ok)
        return {};
    const QVariant value = text ? QVariant(TextCodec::decode(page, bytes)) : QVariant(bytes);
    if (inMemoFile)
        blobValues.emplace(key, value);
    return value;
}

QVariant ParadoxTable::Impl::value(const char *record, size_t field, bool &ok)
{
    const ParadoxField &f = fields[field];
    char *data = const_cast<char *>(record) + offsets[field];
    const int len = f.length;
    switch (f.type) {
    case ParadoxType::Alpha: {
        const void *end = std::memchr(data, 0, size_t(len));
        const qsizetype n = end ? static_cast<const char *>(end) - data : len;
        if (n == 0)
            return {};
        return TextCodec::decode(page, data, n);
    }
    case ParadoxType::Date: {
        long days = 0;
        // Day 0 is no date: writers that store a null as the number zero give it.
        if (px->getDataLong(doc, data, len, &days) <= 0 || days <= 0)
            return {};
        return QDate::fromJulianDay(days + kJulianOffset);
    }
    case ParadoxType::Short: {
        short v = 0;
        if (px->getDataShort(doc, data, len, &v) <= 0)
            return {};
        return int(v);
    }
    case ParadoxType::Long:
    case ParadoxType::AutoInc: {
        long v = 0;
        // All zero bytes are a null; pxlib reads them as the smallest number.
        if (allZero(data, len) || px->getDataLong(doc, data, len, &v) <= 0)
            return {};
        return int(v);
    }
    case ParadoxType::Currency:
    case ParadoxType::Number: {
        double v = 0;
        if (px->getDataDouble(doc, data, len, &v) <= 0)
            return {};
        return v;
    }
    case ParadoxType::Logical: {
        char v = 0;
        if (px->getDataByte(doc, data, len, &v) <= 0)
            return {};
        return v != 0;
    }
    case ParadoxType::Time: {
        long ms = 0;
        if (allZero(data, len) || px->getDataLong(doc, data, len, &ms) <= 0)
            return {};
        if (ms < 0 || ms >= kDayMs)
            throw DamagedValue();
        return QTime::fromMSecsSinceStartOfDay(int(ms));
    }
    case ParadoxType::Timestamp: {
        double ms = 0;
        // Zero is no moment, as day 0 is no date.
        if (px->getDataDouble(doc, data, len, &ms) <= 0 || ms == 0)
            return {};
        // The milliseconds since the start of year 1: a value outside the
        // years 1 to 9999 (infinite, not a number) is no sound table's.
        if (!(ms >= double(kDayMs) && ms < double(kLastDay + 1) * double(kDayMs)))
            throw DamagedValue();
        const qint64 total = qint64(ms);
        const QDate date = QDate::fromJulianDay(total / kDayMs + kJulianOffset);
        return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(total % kDayMs)));
    }
    case ParadoxType::Bcd: {
        char *text = nullptr;
        // pxlib takes the digits after the point; the field's length is the 17 bytes.
        if (px->getDataBcd(doc, reinterpret_cast<unsigned char *>(data), decimals[field], &text) <= 0 || !text) {
            if (text)
                doc->free(doc, text);   // a null value's text, made all the same
            return {};
        }
        const auto parsed = db::Decimal::parse(text, int(std::strlen(text)));
        doc->free(doc, text);
        return parsed ? QVariant::fromValue(*parsed) : QVariant();
    }
    case ParadoxType::Bytes: {
        const QByteArray bytes(data, len);
        if (bytes.count('\0') == bytes.size())
            return {};
        return bytes;
    }
    default:
        break;
    }
    if (isBlobType(f.type))
        return blobValue(reinterpret_cast<const unsigned char *>(data), len, isTextBlob(f.type), ok);
    return {};
}

ParadoxTable::ParadoxTable() : d(std::make_unique<Impl>()) {}

ParadoxTable::~ParadoxTable() { d->release(); }

db::FieldType ParadoxTable::fieldTypeOf(ParadoxType type)
{
    switch (type) {
    case ParadoxType::Alpha: return db::FieldType::String;
    case ParadoxType::Date: return db::FieldType::Date;
    case ParadoxType::Short: return db::FieldType::SmallInt;
    case ParadoxType::Long:
    case ParadoxType::AutoInc: return db::FieldType::Integer;
    case ParadoxType::Currency:
    case ParadoxType::Number: return db::FieldType::Float;
    case ParadoxType::Logical: return db::FieldType::Boolean;
    case ParadoxType::Memo:
    case ParadoxType::FmtMemo: return db::FieldType::Memo;
    case ParadoxType::Time: return db::FieldType::Time;
    case ParadoxType::Timestamp: return db::FieldType::DateTime;
    case ParadoxType::Bcd: return db::FieldType::Decimal;
    default: return db::FieldType::Blob;
    }
}

bool ParadoxTable::open(const QString &path)
{
    return damagedOnException([&] { return openFile(path); }, [&] { return d->fail(damagedText(path)); });
}

bool ParadoxTable::openFile(const QString &path)
{
    d->release();
    d->error.clear();
    d->path = path;
    d->memoPath.clear();
    d->px = pxLibrary();
    if (!d->px)
        return d->fail(QStringLiteral("A(z) %1 állomány nem olvasható: %2!").arg(shown(path), pxLibraryMissingText()));

    QFile probe(path);
    if (!QFileInfo(path).isFile())
        return d->fail(missingText(path));
    if (!probe.open(QIODevice::ReadOnly))
        return d->fail(unreadableText(path));
    const qint64 fileSize = probe.size();
    const QByteArray head = probe.read(0x78);
    if (!plausibleHeader(head, fileSize))
        return d->fail(head.size() < 0x58 ? damagedText(path) : unreadableText(path));
    if (const BlockLayout layout(head); noneMarkWithoutLongerHeader(head) || !headerFitsFile(layout, fileSize) ||
                                        !blockChainHoldsRecords(probe, layout))
        return d->fail(damagedText(path));
    probe.close();
    d->fileSize = fileSize;

    d->file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!d->file)
        return d->fail(unreadableText(path));
    d->doc = d->px->newDocWithHandlers(&Impl::onError, nullptr, nullptr, nullptr, d.get());
    if (!d->doc || d->px->openFp(d->doc, d->file) < 0)
        return d->fail(unreadableText(path));

    const pxhead_t *h = d->doc->px_head;
    const qint64 blockSize = qint64(h->px_maxtablesize) * 1024;
    if (h->px_numfields <= 0 || h->px_recordsize <= 0 || h->px_numrecords < 0
        || qint64(h->px_headersize) + qint64(h->px_fileblocks) * blockSize > fileSize)
        return d->fail(damagedText(path));

    d->recordSize = h->px_recordsize;
    d->records = h->px_numrecords;
    d->page = TextCodec::fromHeader(h->px_doscodepage);
    int offset = 0;
    bool hasBlobs = false;
    for (int i = 0; i < h->px_numfields; ++i) {
        const pxfield_t &pf = h->px_fields[i];
        ParadoxField f;
        f.name = TextCodec::decode(d->page, pf.px_fname, qsizetype(std::strlen(pf.px_fname)));
        f.type = ParadoxType(int(static_cast<unsigned char>(pf.px_ftype)));
        f.length = pf.px_flen;
        if (const int fixed = fixedLength(f.type); fixed != 0 && f.length != fixed)
            return d->fail(damagedText(path));
        hasBlobs = hasBlobs || isBlobType(f.type);
        d->offsets.push_back(offset);
        d->decimals.push_back(pf.px_fdc);
        offset += f.length;
        d->fields.push_back(f);
    }
    if (offset > d->recordSize)
        return d->fail(damagedText(path));

    if (hasBlobs) {
        const QFileInfo info(path);
        const QString memoName = info.completeBaseName() + QStringLiteral(".MB");
        d->memoPath = resolveIgnoringCase(info.absolutePath(), memoName);
        QFile memo(d->memoPath);
        if (!memo.exists()) {
            // The table is still readable when no value lives in a memo file;
            // a value that does gives the message when it is read.
            d->memoPath = info.absolutePath() + QLatin1Char('/') + memoName;
        } else if (!memo.open(QIODevice::ReadOnly)) {
            return d->fail(unreadableText(d->memoPath));
        } else {
            d->memo = memo.readAll();
        }
    }
    return true;
}

void ParadoxTable::close() { d->release(); }

bool ParadoxTable::isOpen() const { return d->doc != nullptr; }

const QString &ParadoxTable::error() const { return d->error; }

const QString &ParadoxTable::path() const { return d->path; }

const std::vector<ParadoxField> &ParadoxTable::fields() const { return d->fields; }

int ParadoxTable::recordCount() const { return d->records; }

CodePage ParadoxTable::codePage() const { return d->page; }

bool ParadoxTable::read(db::MemTable &table, const ParadoxSelection &selection)
{
    return damagedOnException([&] { return readRows(table, selection); }, [&] {
        table.close();
        table.clearFields();
        d->error = damagedText(d->path);
        return false;
    });
}

bool ParadoxTable::readRows(db::MemTable &table, const ParadoxSelection &selection)
{
    table.close();
    table.clearFields();
    if (!isOpen()) {
        if (d->error.isEmpty())
            d->error = missingText(d->path);
        return false;
    }
    d->error.clear();
    d->blobValues.clear();

    const size_t width = d->fields.size();
    const auto fieldIndex = [&](const QString &name) -> int {
        for (size_t i = 0; i < width; ++i)
            if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    const auto noField = [&](const QString &name) {
        d->error = QStringLiteral("A(z) %1 táblában nincs %2 mező!").arg(shown(d->path), name);
        return false;
    };
    std::vector<std::pair<int, QVariant>> conditions;
    for (const auto &[name, value] : selection.equals) {
        const int i = fieldIndex(name);
        if (i < 0)
            return noField(name);
        QVariant typed;
        try {
            typed = db::coerce(fieldTypeOf(d->fields[size_t(i)].type), value);
        } catch (const std::exception &) {
            typed = value;
        }
        conditions.emplace_back(i, typed);
    }
    std::vector<int> order;
    for (const QString &name : selection.orderBy) {
        const int i = fieldIndex(name);
        if (i < 0)
            return noField(name);
        order.push_back(i);
    }

    std::vector<QVariant> values;
    // A hint only: no more values than the file has bytes.
    values.reserve(std::min(size_t(d->records) * width, size_t(d->fileSize)));
    std::vector<char> record(size_t(d->recordSize));
    std::vector<QVariant> row(width);
    for (int r = 0; r < d->records; ++r) {
        if (!d->px->getRecord(d->doc, r, record.data())) {
            d->error = damagedText(d->path);
            return false;
        }
        bool ok = true;
        for (size_t c = 0; c < width; ++c)
            row[c] = d->value(record.data(), c, ok);
        if (!ok) {   // a blob reference the memo file cannot serve
            d->error = d->memo.isEmpty() ? missingText(d->memoPath) : damagedText(d->memoPath);
            return false;
        }
        bool match = true;
        for (const auto &[i, v] : conditions)
            if (compareValues(row[size_t(i)], v) != 0 || row[size_t(i)].isNull() != v.isNull()) {
                match = false;
                break;
            }
        if (!match)
            continue;
        for (size_t c = 0; c < width; ++c)
            values.push_back(std::move(row[c]));
    }

    if (!order.empty()) {
        const size_t count = values.size() / width;
        std::vector<size_t> idx(count);
        std::iota(idx.begin(), idx.end(), size_t(0));
        std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
            for (int i : order) {
                const int c = compareValues(values[a * width + size_t(i)], values[b * width + size_t(i)]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        std::vector<QVariant> sorted;
        sorted.reserve(values.size());
        for (size_t r : idx)
            for (size_t c = 0; c < width; ++c)
                sorted.push_back(std::move(values[r * width + c]));
        values = std::move(sorted);
    }

    for (const ParadoxField &f : d->fields)
        table.addField(f.name, fieldTypeOf(f.type), f.type == ParadoxType::Alpha ? f.length : 0);
    table.loadRows(std::move(values));
    return true;
}

} // namespace zenka::files
