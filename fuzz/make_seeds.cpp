// Makes the Paradox seeds of fuzz/seeds/paradox that the table writer cannot
// write itself: timestamps, BCD numbers, and small memos sharing one block of
// the memo file, besides the floating-point numbers it does write. Each seed
// is one harness input (the flag byte, the table's length, the table, its
// memo file). Run once by hand, its output is committed:
//   build-fuzz/fuzz/fuzz_make_seeds fuzz/seeds/paradox
#include "platform/files/ParadoxTable.h"
#include "platform/files/ParadoxWriter.h"
#include "platform/files/TextCodec.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <cstdio>
#include <cstring>

extern "C" {
#include <paradox.h>
}

using namespace zenka::files;

namespace {

constexpr int kFieldInfo = 0x78;   // the fields' types and lengths, after the longer header
constexpr qint64 kJulianOffset = 1721425;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

int le16(const QByteArray &b, int at) { return quint8(b[at]) | (quint8(b[at + 1]) << 8); }

// A table written with stand-in fields of the patched ones' widths.
QByteArray table(const QString &path, const std::vector<ParadoxField> &fields,
                 const std::vector<std::vector<QVariant>> &rows)
{
    ParadoxWriter w;
    if (!w.create(path, fields, CodePage::Cp1250))
        fail(w.error());
    for (const auto &row : rows)
        if (!w.addRow(row))
            fail(w.error());
    if (!w.close())
        fail(w.error());
    return readAll(path);
}

// Where row `row`'s field `field` starts (every row in the first block).
int cellAt(const QByteArray &t, const std::vector<ParadoxField> &fields, int row, int field)
{
    int offset = 0;
    for (int i = 0; i < field; ++i)
        offset += fields[size_t(i)].length;
    return le16(t, 2) + 6 + row * le16(t, 0) + offset;
}

void setType(QByteArray &t, int field, int type, int lengthByte)
{
    t[kFieldInfo + 2 * field] = char(type);
    t[kFieldInfo + 2 * field + 1] = char(lengthByte);
}

QByteArray paradoxDouble(pxdoc_t *doc, double v)
{
    QByteArray b(8, '\0');
    PX_put_data_double(doc, b.data(), 8, v);
    return b;
}

QByteArray paradoxBcd(pxdoc_t *doc, int decimals, const char *v)
{
    QByteArray b(17, '\0');
    QByteArray text(v);
    PX_put_data_bcd(doc, b.data(), decimals, text.data());
    return b;
}

double timestamp(const QDateTime &t)
{
    return double(t.date().toJulianDay() - kJulianOffset) * 86400000.0 + t.time().msecsSinceStartOfDay();
}

void rewrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("%1: not written").arg(path));
}

void le32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void write(const QString &path, const QByteArray &table, const QByteArray &memo)
{
    if (table.size() > 0xFFFF)
        fail(QStringLiteral("%1: the table is larger than a seed's length field").arg(path));
    QByteArray input(1, '\0');
    input += char(table.size() & 0xFF);
    input += char(table.size() >> 8);
    input += table + memo;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
        fail(QStringLiteral("%1: not written").arg(path));
}

QString shown(const QVariant &v)
{
    if (v.canConvert<zenka::db::Decimal>() && v.typeId() == qMetaTypeId<zenka::db::Decimal>())
        return v.value<zenka::db::Decimal>().toString();
    return v.toString();
}

// Reads the table back, so that a seed is known to be a sound table that
// holds what was meant: `expected` is one field's values, row by row.
void check(const QString &path, int field, const QStringList &expected)
{
    ParadoxTable t;
    zenka::db::MemTable out;
    if (!t.open(path) || !t.read(out))
        fail(path + QStringLiteral(": ") + t.error());
    if (out.recordCount() != expected.size())
        fail(path + QStringLiteral(": not every row read"));
    for (int row = 0; row < expected.size(); ++row)
        if (const QString got = shown(out.valueAt(row, field)); got != expected[row])
            fail(QStringLiteral("%1: row %2 reads %3, not %4").arg(path).arg(row).arg(got, expected[row]));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail(QStringLiteral("usage: fuzz_make_seeds DIR"));
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    PX_boot();
    pxdoc_t *doc = PX_new();

    // Floating-point numbers and money: fractions, signs, zero, large values, nulls.
    {
        const QString path = dir.filePath(QStringLiteral("SZAM.DB"));
        const QByteArray t = table(path,
                                   {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                    {QStringLiteral("SULY"), ParadoxType::Number, 8},
                                    {QStringLiteral("DIJ"), ParadoxType::Currency, 8}},
                                   {{1, 71.5, 12500.0}, {2, -3.25, -0.01}, {3, 0.0, 1e12}, {4, QVariant(), QVariant()},
                                    {5, 1.0 / 3.0, 99999999.99}});
        check(path, 1, {"71.5", "-3.25", "0", "", QVariant(1.0 / 3.0).toString()});
        write(QDir(out).filePath(QStringLiteral("szam")), t, {});
    }

    // Timestamps (milliseconds from the first day of year 1) beside a date and a time.
    {
        const QString path = dir.filePath(QStringLiteral("IDO.DB"));
        const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                                  {QStringLiteral("IDOPONT"), ParadoxType::Number, 8},
                                                  {QStringLiteral("NAP"), ParadoxType::Date, 4},
                                                  {QStringLiteral("ORA"), ParadoxType::Time, 4}};
        const QDateTime stamps[] = {QDateTime(QDate(2024, 3, 5), QTime(12, 30, 15, 250)),
                                    QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                    QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(0, 0))};
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back({i + 1, QVariant(), stamps[i].date(), stamps[i].time()});
        rows.push_back({5, QVariant(), QVariant(), QVariant()});
        QByteArray t = table(path, fields, rows);
        setType(t, 1, int(ParadoxType::Timestamp), 8);
        for (int i = 0; i < 4; ++i)
            t.replace(cellAt(t, fields, i, 1), 8, paradoxDouble(doc, timestamp(stamps[i])));
        rewrite(path, t);
        QStringList expected;
        for (const QDateTime &s : stamps)
            expected << QVariant(s).toString();
        check(path, 1, expected << QString());
        write(QDir(out).filePath(QStringLiteral("idopont")), t, {});
    }

    // BCD numbers: 17 bytes in the record, the header's length byte their decimals.
    {
        const QString path = dir.filePath(QStringLiteral("BCD.DB"));
        const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                                  {QStringLiteral("OSSZEG"), ParadoxType::Alpha, 17},
                                                  {QStringLiteral("DARAB"), ParadoxType::Short, 2}};
        const char *values[] = {"1234.56", "-0.50", "0.00", "99999999999999.99", "-42.00"};
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back({i + 1, QVariant(), i * 10});
        rows.push_back({6, QVariant(), QVariant()});
        QByteArray t = table(path, fields, rows);
        setType(t, 1, int(ParadoxType::Bcd), 2);
        for (int i = 0; i < 5; ++i)
            t.replace(cellAt(t, fields, i, 1), 17, paradoxBcd(doc, 2, values[i]));
        rewrite(path, t);
        check(path, 1, {"1234.56", "-0.50", "0.00", "99999999999999.99", "-42.00", ""});
        check(path, 2, {"0", "10", "20", "30", "40", ""});   // the field after it in its place
        write(QDir(out).filePath(QStringLiteral("bcd")), t, {});
    }

    // Small memos sharing one block of the memo file (each its entry of the
    // block's table), two rows pointing at one memo, and a memo of its own
    // blocks as the writer makes it.
    {
        const QString path = dir.filePath(QStringLiteral("MEMO.DB"));
        const QString memoPath = dir.filePath(QStringLiteral("MEMO.MB"));
        const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                                  {QStringLiteral("MEGJEGYZES"), ParadoxType::Memo, 20}};
        const QString texts[] = {QStringLiteral("Első megjegyzés, a közös blokkban."),
                                 QStringLiteral("Második: ékezetek őŐűŰ, és egy hosszabb mondat a sor végén."),
                                 QStringLiteral("Harmadik megjegyzés.")};
        const QString own = QStringLiteral("Saját blokkjaiban tárolt hosszú megjegyzés. ").repeated(12);
        QByteArray t = table(path, fields, {{1, QVariant()}, {2, QVariant()}, {3, QVariant()}, {4, QVariant()}, {5, own}});
        QByteArray mb = readAll(memoPath);
        if (mb.isEmpty() || mb.size() % 4096 != 0)
            fail(memoPath + QStringLiteral(": not the writer's memo file"));
        // The shared block: its type, its size in 4 KB units, then 64 entries
        // of five bytes (start and length in 16-byte units, modification
        // number, the length's remainder) from byte 12, the texts after them.
        const int block = int(mb.size());
        QByteArray shared(4096, '\0');
        shared[0] = 3;
        shared[1] = 1;
        int paragraph = (12 + 64 * 5 + 15) / 16;
        std::vector<std::pair<quint32, int>> refs;
        for (int i = 0; i < 3; ++i) {
            const QByteArray bytes = TextCodec::encode(CodePage::Cp1250, texts[i]);
            const int entry = 12 + i * 5;
            const int units = int((bytes.size() + 15) / 16);
            shared[entry] = char(paragraph);
            shared[entry + 1] = char(units);
            shared[entry + 2] = 1;
            shared[entry + 4] = char(bytes.size() % 16);
            shared.replace(paragraph * 16, bytes.size(), bytes);
            refs.push_back({quint32(block) | quint32(i), int(bytes.size())});
            paragraph += units;
        }
        mb += shared;
        refs.push_back(refs[0]);   // the fourth row shares the first one's memo
        const int leader = 10;
        for (int row = 0; row < 4; ++row) {
            const int at = cellAt(t, fields, row, 1);
            const int which = row < 3 ? row : 0;
            t.replace(at, leader, TextCodec::encode(CodePage::Cp1250, texts[which]).left(leader));
            le32(t, at + leader, refs[size_t(row)].first);
            le32(t, at + leader + 4, quint32(refs[size_t(row)].second));
            t[at + leader + 8] = 1;
            t[at + leader + 9] = 0;
        }
        rewrite(path, t);
        rewrite(memoPath, mb);
        check(path, 1, {texts[0], texts[1], texts[2], texts[0], own});
        write(QDir(out).filePath(QStringLiteral("kozos_memo")), t, mb);
    }

    PX_delete(doc);
    return 0;
}
