#include "platform/files/DbaseTable.h"

#include "platform/db/Decimal.h"
#include "platform/files/DamagedOnException.h"
#include "platform/files/PathCase.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace zenka::files {

namespace {

constexpr int kDescriptorSize = 32;

quint16 le16(const unsigned char *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const unsigned char *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint32 be32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}
quint16 be16(const unsigned char *p) { return quint16((p[0] << 8) | p[1]); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
QString missingText(const QString &path) { return QStringLiteral("A(z) %1 állomány nem található!").arg(shown(path)); }
QString unreadableText(const QString &path)
{
    return QStringLiteral("A(z) %1 állomány nem olvasható dBase tábla!").arg(shown(path));
}
QString damagedText(const QString &path) { return QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(shown(path)); }

bool knownVersion(int v)
{
    switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63:
    case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

bool isFoxPro(int v) { return v == 0x30 || v == 0x31 || v == 0x32 || v == 0xF5 || v == 0xFB; }
bool isVisualFoxPro(int v) { return v == 0x30 || v == 0x31 || v == 0x32; }

// The code page of a language driver id: the 852 drivers (Czech, Hungarian,
// Polish, Romanian, Slovenian and the Eastern European MS-DOS one), else
// 1250, which the Windows-ANSI drivers read as too.
CodePage pageOfDriver(int id)
{
    switch (id) {
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87:
        return TextCodec::fromHeader(852);
    default:
        return TextCodec::fromHeader(1250);
    }
}

bool isMemoType(char t) { return t == 'M' || t == 'G' || t == 'P'; }

} // namespace

struct DbaseTable::Impl {
    QString path;
    QString memoPath;
    QString error;
    QByteArray data;          // the whole table file
    QByteArray memo;          // the whole memo file (empty when missing or not needed)
    bool memoFoxPro = false;  // the memo file is an .FPT
    int memoBlock = 512;
    int version = 0;
    int headerLength = 0;
    int recordLength = 0;
    int records = 0;
    CodePage page = CodePage::Cp1250;
    std::vector<DbaseField> fields;
    std::vector<int> offsets;
    bool open = false;

    void release()
    {
        data.clear();
        memo.clear();
        memoBlocks.clear();
        memoValues.clear();
        fields.clear();
        offsets.clear();
        records = 0;
        open = false;
    }
    bool fail(const QString &text)
    {
        release();
        error = text;
        return false;
    }

    bool binaryMemo(const DbaseField &f) const
    {
        return f.type == 'G' || f.type == 'P' || (f.type == 'B' && !isVisualFoxPro(version));
    }
    bool memoField(const DbaseField &f) const
    {
        return isMemoType(f.type) || (f.type == 'B' && !isVisualFoxPro(version));
    }
    bool openMemo();
    // The memo block a memo field of a record points at: 0 for none; sets
    // `ok` false when the field holds no block number.
    qint64 memoBlockOf(const char *record, size_t field, bool &ok) const;
    // The blocks the records point at, in order, so that a memo is known to
    // end before the next one starts.
    void collectMemoBlocks();
    // The bytes of the memo at `block`; sets `ok` false when the memo file
    // cannot serve it or the memo runs into the next block a record points at.
    QByteArray memoBytes(qint64 block, bool &ok) const;
    // The memo file's blocks; block 0 is its header.
    qint64 memoBlocksInFile() const { return (memo.size() + memoBlock - 1) / memoBlock; }
    QVariant memoValue(qint64 block, bool binary, bool &ok);
    QVariant value(const char *record, size_t field, bool &ok);

    std::vector<qint64> memoBlocks;   // pointed at by the records, ascending
    // Each memo as read once, by its block (times two, plus one when read
    // as bytes): records that point at one block share its value.
    std::unordered_map<qint64, QVariant> memoValues;
};

bool DbaseTable::Impl::openMemo()
{
    const QFileInfo info(path);
    const QString own = isFoxPro(version) ? QStringLiteral(".FPT") : QStringLiteral(".DBT");
    const QString other = isFoxPro(version) ? QStringLiteral(".DBT") : QStringLiteral(".FPT");
    memoPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + own;
    for (const QString &ext : {own, other}) {
        const QString found = resolveIgnoringCase(info.absolutePath(), info.completeBaseName() + ext);
        if (!QFileInfo(found).isFile())
            continue;
        QFile f(found);
        memoPath = found;
        if (!f.open(QIODevice::ReadOnly))
            return fail(unreadableText(found));
        memo = f.readAll();
        memoFoxPro = ext == QLatin1String(".FPT");
        const auto *m = reinterpret_cast<const unsigned char *>(memo.constData());
        if (memo.size() < 512)
            return fail(damagedText(found));
        if (memoFoxPro) {
            memoBlock = be16(m + 6);
        } else if (version == 0x8B || version == 0x8E || version == 0xCB || version == 0x04) {
            memoBlock = le16(m + 20) ? le16(m + 20) : 512;
        } else {
            memoBlock = 512;
        }
        if (memoBlock <= 0)
            return fail(damagedText(found));
        return true;
    }
    // A table whose memos are all empty is readable without its memo file; a
    // memo that needs it gives the message when it is read.
    return true;
}

qint64 DbaseTable::Impl::memoBlockOf(const char *record, size_t field, bool &ok) const
{
    const DbaseField &f = fields[field];
    const char *p = record + offsets[field];
    if (f.length == 4)   // Visual FoxPro keeps the block number in binary
        return le32(reinterpret_cast<const unsigned char *>(p));
    int n = f.length;
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    const QByteArray digits = QByteArray(p, n).trimmed();
    if (digits.isEmpty())
        return 0;
    bool number = false;
    const qint64 block = digits.toLongLong(&number);
    if (!number)
        ok = false;
    return number ? block : 0;
}

void DbaseTable::Impl::collectMemoBlocks()
{
    memoBlocks.clear();
    memoValues.clear();
    for (int r = 0; r < records; ++r) {
        const char *record = data.constData() + headerLength + qint64(r) * recordLength;
        if (record[0] == '*')
            continue;
        for (size_t c = 0; c < fields.size(); ++c) {
            if (!memoField(fields[c]))
                continue;
            bool ok = true;
            if (const qint64 block = memoBlockOf(record, c, ok); ok && block > 0)
                memoBlocks.push_back(block);
        }
    }
    std::sort(memoBlocks.begin(), memoBlocks.end());
    memoBlocks.erase(std::unique(memoBlocks.begin(), memoBlocks.end()), memoBlocks.end());
}

QByteArray DbaseTable::Impl::memoBytes(qint64 block, bool &ok) const
{
    const auto *m = reinterpret_cast<const unsigned char *>(memo.constData());
    // The block is checked before it is multiplied: a pointer of many digits
    // would wrap round to a block of another memo.
    if (memo.isEmpty() || block <= 0 || block >= memoBlocksInFile()) {
        ok = false;
        return {};
    }
    const qint64 start = block * memoBlock;
    // A memo ends before the next block a record points at: one that runs
    // into it (its end mark or length lost) would hold that record's text.
    // A pointer past the memo file bounds nothing (and is not multiplied).
    const auto next = std::upper_bound(memoBlocks.begin(), memoBlocks.end(), block);
    const qint64 size = next == memoBlocks.end() || *next >= memoBlocksInFile() ? memo.size()
                                                                     : std::min<qint64>(memo.size(), *next * memoBlock);
    if (start >= size) {
        ok = false;
        return {};
    }
    if (memoFoxPro) {
        // A block header: the kind and the length, both big-endian.
        if (start + 8 > size) {
            ok = false;
            return {};
        }
        const qint64 length = be32(m + start + 4);
        if (start + 8 + length > size) {
            ok = false;
            return {};
        }
        return QByteArray(memo.constData() + start + 8, int(length));
    }
    if (start + 8 <= size && m[start] == 0xFF && m[start + 1] == 0xFF && m[start + 2] == 0x08 && m[start + 3] == 0x00) {
        // dBase IV: the length counts the eight bytes of the block header.
        const qint64 length = qint64(le32(m + start + 4)) - 8;
        if (length < 0 || start + 8 + length > size) {
            ok = false;
            return {};
        }
        return QByteArray(memo.constData() + start + 8, int(length));
    }
    // dBase III: the text runs to its end mark.
    const void *end = std::memchr(m + start, 0x1A, size_t(size - start));
    if (!end) {
        ok = false;
        return {};
    }
    return QByteArray(memo.constData() + start, int(static_cast<const unsigned char *>(end) - (m + start)));
}

QVariant DbaseTable::Impl::memoValue(qint64 block, bool binary, bool &ok)
{
    // A block past the memo file is refused before it is made a key (of
    // many digits, doubled, it would wrap round to another block's).
    if (block <= 0 || block >= memoBlocksInFile()) {
        ok = false;
        return {};
    }
    const qint64 key = block * 2 + (binary ? 1 : 0);
    if (const auto known = memoValues.find(key); known != memoValues.end())
        return known->second;
    const QByteArray bytes = memoBytes(block, ok);
    if (!ok)
        return {};
    QVariant value;
    if (binary) {
        if (!bytes.isEmpty())
            value = bytes;
    } else {
        qsizetype n = bytes.size();
        while (n > 0 && (bytes[n - 1] == '\0' || bytes[n - 1] == '\x1A'))
            --n;
        if (n > 0)
            value = TextCodec::decode(page, bytes.constData(), n);
    }
    memoValues.emplace(key, value);
    return value;
}

QVariant DbaseTable::Impl::value(const char *record, size_t field, bool &ok)
{
    const DbaseField &f = fields[field];
    const char *p = record + offsets[field];
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    const int len = f.length;
    const auto text = [&]() {
        int n = len;
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
            --n;
        return QByteArray(p, n);
    };
    const auto trimmedAscii = [&]() { return text().trimmed(); };

    if (memoField(f)) {
        const qint64 block = memoBlockOf(record, field, ok);
        if (!ok || block == 0)
            return {};
        return memoValue(block, binaryMemo(f), ok);
    }

    switch (f.type) {
    case 'C':
    case 'V': {
        const QByteArray bytes = text();
        if (bytes.isEmpty())
            return {};
        return TextCodec::decode(page, bytes);
    }
    case 'D': {
        const QByteArray digits = trimmedAscii();
        if (digits.isEmpty() || digits == "00000000")
            return {};
        const QDate date = QDate::fromString(QString::fromLatin1(digits), QStringLiteral("yyyyMMdd"));
        if (!date.isValid())
            return QString::fromLatin1(digits);
        return date;
    }
    case 'N':
    case 'F': {
        const QByteArray digits = trimmedAscii();
        if (digits.isEmpty())
            return {};
        if (f.type == 'F') {
            bool number = false;
            const double v = digits.toDouble(&number);
            return number ? QVariant(v) : QVariant();
        }
        if (f.decimals == 0) {
            bool number = false;
            const qlonglong v = digits.toLongLong(&number);
            if (!number)
                return {};
            return len < 10 ? QVariant(int(v)) : QVariant(v);
        }
        const auto parsed = db::Decimal::parse(digits.constData(), int(digits.size()));
        return parsed ? QVariant::fromValue(*parsed) : QVariant();
    }
    case 'L': {
        switch (p[0]) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return {};
        }
    }
    case 'I':
        return len == 4 ? QVariant(int(qint32(le32(u)))) : QVariant();
    case 'B': {   // Visual FoxPro double
        if (len != 8)
            return {};
        double v = 0;
        std::memcpy(&v, p, 8);
        return v;
    }
    case 'Y': {   // currency: a 64-bit count of ten-thousandths
        if (len != 8)
            return {};
        const qint64 units = qint64(quint64(le32(u)) | (quint64(le32(u + 4)) << 32));
        const QByteArray digits = QByteArray::number(units / 10000) + '.'
                                  + QByteArray::number(qAbs(units % 10000)).rightJustified(4, '0');
        const QByteArray signedDigits = (units < 0 && units / 10000 == 0) ? "-" + digits : digits;
        const auto parsed = db::Decimal::parse(signedDigits.constData(), int(signedDigits.size()));
        return parsed ? QVariant::fromValue(*parsed) : QVariant();
    }
    case 'T': {   // the Julian day and the milliseconds of the day
        if (len != 8)
            return {};
        const qint64 day = le32(u);
        const qint64 ms = le32(u + 4);
        if (day == 0)
            return {};
        return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
    }
    default:
        return QByteArray(p, len);
    }
}

DbaseTable::DbaseTable() : d(std::make_unique<Impl>()) {}

DbaseTable::~DbaseTable() = default;

db::FieldType DbaseTable::fieldTypeOf(const DbaseField &f) const
{
    if (d->memoField(f))
        return d->binaryMemo(f) ? db::FieldType::Blob : db::FieldType::Memo;
    switch (f.type) {
    case 'C': case 'V': return db::FieldType::String;
    case 'D': return db::FieldType::Date;
    case 'N': return f.decimals > 0 ? db::FieldType::Decimal : (f.length < 10 ? db::FieldType::Integer : db::FieldType::LargeInt);
    case 'F': case 'B': return db::FieldType::Float;
    case 'L': return db::FieldType::Boolean;
    case 'I': return db::FieldType::Integer;
    case 'Y': return db::FieldType::Decimal;
    case 'T': return db::FieldType::DateTime;
    default: return db::FieldType::Blob;
    }
}

bool DbaseTable::open(const QString &path)
{
    return damagedOnException([&] { return openFile(path); }, [&] { return d->fail(damagedText(path)); });
}

bool DbaseTable::openFile(const QString &path)
{
    d->release();
    d->error.clear();
    d->path = path;
    d->memoPath.clear();
    if (!QFileInfo(path).isFile())
        return d->fail(missingText(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return d->fail(unreadableText(path));
    d->data = file.readAll();
    const qint64 size = d->data.size();
    const auto *h = reinterpret_cast<const unsigned char *>(d->data.constData());
    if (size < kDescriptorSize + 1)
        return d->fail(damagedText(path));
    d->version = h[0];
    if (!knownVersion(d->version))
        return d->fail(unreadableText(path));
    d->records = int(le32(h + 4));
    d->headerLength = le16(h + 8);
    d->recordLength = le16(h + 10);
    d->page = pageOfDriver(h[29]);
    if (d->headerLength < kDescriptorSize + 1 || d->headerLength > size || d->recordLength < 1 || d->records < 0
        || qint64(d->headerLength) + qint64(d->records) * d->recordLength > size)
        return d->fail(damagedText(path));

    int offset = 1;   // after the deletion mark
    bool hasMemo = false;
    for (int at = kDescriptorSize; at + kDescriptorSize <= d->headerLength && h[at] != 0x0D; at += kDescriptorSize) {
        const unsigned char *fd = h + at;
        DbaseField f;
        const void *nul = std::memchr(fd, 0, 11);
        const int nameLength = nul ? int(static_cast<const unsigned char *>(nul) - fd) : 11;
        f.name = TextCodec::decode(d->page, reinterpret_cast<const char *>(fd), nameLength);
        f.type = char(fd[11]);
        f.length = fd[16];
        f.decimals = fd[17];
        if (f.type == 'C' && isFoxPro(d->version)) {   // FoxPro's long texts keep the high byte in the decimals
            f.length += f.decimals * 256;
            f.decimals = 0;
        }
        const int at0 = offset;
        offset += f.length;
        if (f.length <= 0)
            return d->fail(damagedText(path));
        if (f.type == '0')   // Visual FoxPro's null flags
            continue;
        hasMemo = hasMemo || d->memoField(f);
        d->offsets.push_back(at0);
        d->fields.push_back(f);
    }
    if (d->fields.empty() || offset != d->recordLength)
        return d->fail(damagedText(path));
    if (hasMemo && !d->openMemo())
        return false;
    d->open = true;
    return true;
}

void DbaseTable::close() { d->release(); }

bool DbaseTable::isOpen() const { return d->open; }

const QString &DbaseTable::error() const { return d->error; }

const QString &DbaseTable::path() const { return d->path; }

const std::vector<DbaseField> &DbaseTable::fields() const { return d->fields; }

int DbaseTable::recordCount() const { return d->records; }

CodePage DbaseTable::codePage() const { return d->page; }

bool DbaseTable::read(db::MemTable &table)
{
    return damagedOnException([&] { return readRows(table); }, [&] {
        table.close();
        table.clearFields();
        d->error = damagedText(d->path);
        return false;
    });
}

bool DbaseTable::readRows(db::MemTable &table)
{
    table.close();
    table.clearFields();
    if (!isOpen()) {
        if (d->error.isEmpty())
            d->error = missingText(d->path);
        return false;
    }
    d->error.clear();
    d->collectMemoBlocks();
    const size_t width = d->fields.size();
    std::vector<QVariant> values;
    values.reserve(size_t(d->records) * width);
    for (int r = 0; r < d->records; ++r) {
        const char *record = d->data.constData() + d->headerLength + qint64(r) * d->recordLength;
        if (record[0] == '*')
            continue;
        bool ok = true;
        for (size_t c = 0; c < width && ok; ++c)
            values.push_back(d->value(record, c, ok));
        if (!ok) {
            d->error = d->memo.isEmpty() ? missingText(d->memoPath) : damagedText(d->memoPath);
            return false;
        }
    }
    for (const DbaseField &f : d->fields) {
        const db::FieldType type = fieldTypeOf(f);
        table.addField(f.name, type, type == db::FieldType::String ? f.length : 0);
    }
    table.loadRows(std::move(values));
    return true;
}

} // namespace zenka::files
