#include "platform/files/ParadoxTable.h"
#include "platform/db/Decimal.h"
#include "platform/files/ParadoxWriter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <limits>
#include <gtest/gtest.h>

using namespace zenka::files;
using zenka::db::FieldType;
using zenka::db::MemTable;

namespace {

const std::vector<ParadoxField> kFields = {
    {QStringLiteral("KOD"), ParadoxType::Long, 4},
    {QStringLiteral("NEV"), ParadoxType::Alpha, 30},
    {QStringLiteral("SZULETETT"), ParadoxType::Date, 4},
    {QStringLiteral("AKTIV"), ParadoxType::Logical, 1},
    {QStringLiteral("SULY"), ParadoxType::Number, 8},
    {QStringLiteral("DARAB"), ParadoxType::Short, 2},
    {QStringLiteral("MEGJEGYZES"), ParadoxType::Memo, 20},
};

const QString kLongMemo = QStringLiteral("Hosszú megjegyzés, ékezetekkel: őŐűŰ. ").repeated(200);

class ParadoxTableTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // Three rows: one with every value, one with nulls, one with a long memo.
    QString writeFixture(CodePage page, const QString &name = QStringLiteral("Dolgozo.DB"))
    {
        ParadoxWriter w;
        EXPECT_TRUE(w.create(path(name), kFields, page)) << w.error().toStdString();
        EXPECT_TRUE(w.addRow({3, QStringLiteral("Őri Árpád"), QDate(1970, 5, 17), true, 71.5, 2,
                              QStringLiteral("rövid")}));
        EXPECT_TRUE(w.addRow({1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
        EXPECT_TRUE(w.addRow({2, QStringLiteral("Kiss Ödön"), QDate(2001, 12, 31), false, -3.25, -7, kLongMemo}));
        EXPECT_TRUE(w.close());
        return path(name);
    }

    static QVariant at(MemTable &t, int row, const char *field)
    {
        return t.valueAt(row, t.fieldByName(QString::fromLatin1(field)).index());
    }

    QTemporaryDir dir;
};

TEST_F(ParadoxTableTest, ReadsTypedValuesNullsAndMemosInBothCodePages)
{
    for (CodePage page : {CodePage::Cp852, CodePage::Cp1250}) {
        SCOPED_TRACE(page == CodePage::Cp852 ? "852" : "1250");
        ParadoxTable table;
        ASSERT_TRUE(table.open(writeFixture(page))) << table.error().toStdString();
        EXPECT_EQ(table.codePage(), page);
        EXPECT_EQ(table.recordCount(), 3);
        MemTable rows;
        ASSERT_TRUE(table.read(rows)) << table.error().toStdString();
        ASSERT_EQ(rows.recordCount(), 3);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("NEV")).dataType(), FieldType::String);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("MEGJEGYZES")).dataType(), FieldType::Memo);

        EXPECT_EQ(at(rows, 0, "KOD"), QVariant(3));
        EXPECT_EQ(at(rows, 0, "NEV").toString(), QStringLiteral("Őri Árpád"));
        EXPECT_EQ(at(rows, 0, "SZULETETT").toDate(), QDate(1970, 5, 17));
        EXPECT_EQ(at(rows, 0, "AKTIV"), QVariant(true));
        EXPECT_DOUBLE_EQ(at(rows, 0, "SULY").toDouble(), 71.5);
        EXPECT_EQ(at(rows, 0, "DARAB").toInt(), 2);
        EXPECT_EQ(at(rows, 0, "MEGJEGYZES").toString(), QStringLiteral("rövid"));

        for (const char *f : {"NEV", "SZULETETT", "AKTIV", "SULY", "DARAB", "MEGJEGYZES"})
            EXPECT_TRUE(at(rows, 1, f).isNull()) << f;

        EXPECT_EQ(at(rows, 2, "AKTIV"), QVariant(false));
        EXPECT_DOUBLE_EQ(at(rows, 2, "SULY").toDouble(), -3.25);
        EXPECT_EQ(at(rows, 2, "DARAB").toInt(), -7);
        EXPECT_EQ(at(rows, 2, "MEGJEGYZES").toString(), kLongMemo);
    }
}

TEST_F(ParadoxTableTest, SelectsByFieldValuesAndOrders)
{
    ParadoxTable table;
    ASSERT_TRUE(table.open(writeFixture(CodePage::Cp852)));
    MemTable rows;

    ASSERT_TRUE(table.read(rows, {.equals = {}, .orderBy = {QStringLiteral("kod")}}));
    ASSERT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(at(rows, 0, "KOD").toInt(), 1);
    EXPECT_EQ(at(rows, 2, "KOD").toInt(), 3);

    // Nulls first, then by value.
    ASSERT_TRUE(table.read(rows, {.equals = {}, .orderBy = {QStringLiteral("NEV")}}));
    EXPECT_EQ(at(rows, 0, "KOD").toInt(), 1);
    EXPECT_EQ(at(rows, 1, "KOD").toInt(), 2);

    // A value given as text is compared as the field's type.
    ASSERT_TRUE(table.read(rows, {.equals = {{QStringLiteral("KOD"), QStringLiteral("2")}}, .orderBy = {}}));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(at(rows, 0, "NEV").toString(), QStringLiteral("Kiss Ödön"));

    ASSERT_TRUE(table.read(rows, {.equals = {{QStringLiteral("AKTIV"), true}, {QStringLiteral("KOD"), 2}},
                                  .orderBy = {}}));
    EXPECT_EQ(rows.recordCount(), 0);

    EXPECT_FALSE(table.read(rows, {.equals = {{QStringLiteral("NINCS"), 1}}, .orderBy = {}}));
    EXPECT_NE(table.error().indexOf(QStringLiteral("nincs NINCS mező")), -1) << table.error().toStdString();
    EXPECT_FALSE(rows.active());
}

TEST_F(ParadoxTableTest, BadFilesGiveAMessageNamingTheFile)
{
    const QString good = writeFixture(CodePage::Cp1250);
    QByteArray bytes;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const auto writeFile = [&](const QString &name, const QByteArray &content) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path(name);
    };
    struct Case {
        QString file;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {path(QStringLiteral("Nincs.DB")), "nem található"},
        {writeFile(QStringLiteral("Csonka.DB"), bytes.left(bytes.size() - 100)), "sérült vagy csonka"},
        {writeFile(QStringLiteral("Fejlec.DB"), bytes.left(40)), "sérült vagy csonka"},
        {writeFile(QStringLiteral("Szoveg.DB"), QByteArray("Ez nem Paradox tábla, csak szöveg.\n").repeated(20)),
         "nem olvasható Paradox tábla"},
    };
    for (const Case &c : cases) {
        ParadoxTable table;
        EXPECT_FALSE(table.open(c.file)) << c.file.toStdString();
        EXPECT_NE(table.error().indexOf(QString::fromUtf8(c.expected)), -1) << table.error().toStdString();
        EXPECT_NE(table.error().indexOf(QDir::toNativeSeparators(c.file)), -1) << table.error().toStdString();
        MemTable rows;
        EXPECT_FALSE(table.read(rows));
    }
}

TEST_F(ParadoxTableTest, AMissingOrDamagedMemoFileIsNamedWhenAMemoIsRead)
{
    const QString table = writeFixture(CodePage::Cp852);
    const QString memo = path(QStringLiteral("Dolgozo.MB"));
    {
        QFile f(memo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);   // the long memo lies past the half
    }
    ParadoxTable damaged;
    ASSERT_TRUE(damaged.open(table));
    MemTable rows;
    EXPECT_FALSE(damaged.read(rows));
    EXPECT_NE(damaged.error().indexOf(QDir::toNativeSeparators(memo)), -1) << damaged.error().toStdString();
    EXPECT_NE(damaged.error().indexOf(QStringLiteral("sérült")), -1);

    ASSERT_TRUE(QFile::remove(memo));
    ParadoxTable missing;
    ASSERT_TRUE(missing.open(table));
    EXPECT_FALSE(missing.read(rows));
    EXPECT_NE(missing.error().indexOf(QStringLiteral("nem található")), -1) << missing.error().toStdString();
}

TEST_F(ParadoxTableTest, FindsTheMemoFileWhateverItsLetterCase)
{
    const QString table = writeFixture(CodePage::Cp852);
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("Dolgozo.MB")), path(QStringLiteral("dolgozo.mb"))));
    ParadoxTable reader;
    ASSERT_TRUE(reader.open(table));
    MemTable rows;
    ASSERT_TRUE(reader.read(rows)) << reader.error().toStdString();
    EXPECT_EQ(at(rows, 2, "MEGJEGYZES").toString(), kLongMemo);
}

} // namespace

TEST_F(ParadoxTableTest, NullWholeNumbersAndTimesReadAsNullNotAsTheSmallestNumber)
{
    const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                              {QStringLiteral("IDO"), ParadoxType::Time, 4}};
    ParadoxWriter w;
    ASSERT_TRUE(w.create(path(QStringLiteral("Ures.DB")), fields, CodePage::Cp1250));
    ASSERT_TRUE(w.addRow({QVariant(), QVariant()}));
    ASSERT_TRUE(w.addRow({0, QTime(0, 0)}));
    ASSERT_TRUE(w.close());
    ParadoxTable table;
    ASSERT_TRUE(table.open(path(QStringLiteral("Ures.DB"))));
    MemTable rows;
    ASSERT_TRUE(table.read(rows));
    EXPECT_EQ(at(rows, 0, "KOD"), QVariant());
    EXPECT_EQ(at(rows, 0, "IDO"), QVariant());
    EXPECT_EQ(at(rows, 1, "KOD"), QVariant(0));
}

// A header whose blocks or records do not fit the file, or a chain of blocks
// that loops or holds fewer records than the header counts, is refused
// before the table is followed (pxlib would seek and read for minutes).
TEST_F(ParadoxTableTest, AHeaderClaimingMoreThanTheFileHoldsIsADamagedTable)
{
    const QString good = writeFixture(CodePage::Cp1250);
    QByteArray bytes;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); };
    const int firstBlock = quint8(bytes[2]) | (quint8(bytes[3]) << 8);   // after the header
    // The fields' types and lengths follow the longer header.
    constexpr int kFieldInfo = 0x78;
    ASSERT_EQ(bytes.mid(kFieldInfo, 6), QByteArray::fromHex("0404011e0204"));
    const struct {
        const char *what;
        int at;
        QByteArray value;
    } patches[] = {
        {"records", 0x06, le16(771) + QByteArray(2, '\0')},
        {"records past 32 bits", 0x06, QByteArray::fromHex("ffffffff")},
        {"file blocks", 0x0C, le16(200)},
        {"first block", 0x0E, le16(9)},
        {"last block", 0x10, le16(9)},
        {"block size", 0x05, QByteArray(1, char(32))},
        {"block linked to itself", firstBlock, le16(1)},
        {"block holding one record of three", firstBlock + 4, le16(0)},
        {"block's last record past its end", firstBlock + 4, le16(9984)},
        // pxlib walks the blocks of a table without records from the first
        // one named, for as long as it finds none.
        {"no records but a first block", 0x06, QByteArray(4, '\0')},
        // pxlib copies a value by its declared length into a buffer of the
        // type's size.
        {"whole number of 8 bytes", kFieldInfo + 1, QByteArray(1, char(8))},
        {"date of 2 bytes", kFieldInfo + 5, QByteArray(1, char(2))},
    };
    for (const auto &p : patches) {
        QByteArray damaged = bytes;
        damaged.replace(p.at, p.value.size(), p.value);
        const QString file = path(QStringLiteral("Serult.DB"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged);
        }
        ParadoxTable table;
        EXPECT_FALSE(table.open(file)) << p.what;
        EXPECT_EQ(table.error(), QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(QDir::toNativeSeparators(file)))
            << p.what;
    }
    // A header naming an encryption (a byte the fuzzer changed): pxlib would
    // decrypt the blocks into nonsense and follow it.
    // The mark is in two places: the first header's and the longer one's.
    for (const int at : {0x26, 0x5D}) {
        QByteArray encrypted = bytes;
        encrypted[at] = char(0xBE);
        const QString file = path(QStringLiteral("Titkos.DB"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encrypted);
        f.close();
        ParadoxTable table;
        EXPECT_FALSE(table.open(file)) << at;
        EXPECT_EQ(table.error(),
                  QStringLiteral("A(z) %1 állomány nem olvasható Paradox tábla!").arg(QDir::toNativeSeparators(file)));
    }
}

// Tables the fuzzer made: one whose longer header is shifted by a few bytes,
// so that an encryption mark stands where none was (pxlib then decrypted the
// blocks into nonsense and read past the end for minutes), one of the older
// version whose first header reads "see the second one", which only a longer
// header has (pxlib took it for a key and followed the decrypted links past
// the end for as long as it was let, its memo file beside it), the same mark
// in a table of a version after the last one (pxlib reads no longer header
// there), and two
// without records that name a first block, with blocks and without (pxlib
// walked blocks for ever).
TEST_F(ParadoxTableTest, TablesTheFuzzerMadeAreRefusedAtOnce)
{
    const QString from = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/damaged/");
    for (const char *name : {"Lanc.DB", "Lanc.MB", "Kulcs.DB", "Kulcs.MB", "Verzio.DB", "Verzio.MB", "Ures.DB",
                             "Nulla.DB"})
        ASSERT_TRUE(QFile::copy(from + QString::fromLatin1(name), path(QString::fromLatin1(name))));
    const struct {
        const char *name;
        const char *message;
    } cases[] = {
        {"Lanc.DB", "A(z) %1 állomány nem olvasható Paradox tábla!"},
        {"Kulcs.DB", "A(z) %1 állomány sérült vagy csonka!"},
        {"Verzio.DB", "A(z) %1 állomány sérült vagy csonka!"},
        {"Ures.DB", "A(z) %1 állomány sérült vagy csonka!"},
        {"Nulla.DB", "A(z) %1 állomány sérült vagy csonka!"},
    };
    for (const auto &c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        ParadoxTable table;
        EXPECT_FALSE(table.open(file)) << c.name;
        EXPECT_EQ(table.error(), QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(file)));
    }
    // A sound table without records is still read, as no rows.
    ParadoxWriter w;
    ASSERT_TRUE(w.create(path(QStringLiteral("Nincs.DB")), kFields, CodePage::Cp1250));
    ASSERT_TRUE(w.close());
    ParadoxTable empty;
    ASSERT_TRUE(empty.open(path(QStringLiteral("Nincs.DB")))) << empty.error().toStdString();
    MemTable rows;
    ASSERT_TRUE(empty.read(rows));
    EXPECT_EQ(rows.recordCount(), 0);
}

// A timestamp outside the years 1 to 9999 (a huge number, infinity, not a
// number) is no sound table's: it is the damaged-table message, never a
// cast to an integer that has no value.
TEST_F(ParadoxTableTest, ATimestampOutsideTheYearsOneTo9999IsADamagedTable)
{
    const auto table = [&](const QString &name, double value) {
        // Written as a number, whose bytes a timestamp shares; then the
        // header's field type made a timestamp's.
        const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                                  {QStringLiteral("MIKOR"), ParadoxType::Number, 8}};
        ParadoxWriter w;
        EXPECT_TRUE(w.create(path(name), fields, CodePage::Cp1250));
        EXPECT_TRUE(w.addRow({1, value}));
        EXPECT_TRUE(w.close());
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qsizetype types = bytes.indexOf(QByteArray::fromHex("04040608"));
        EXPECT_GT(types, 0);
        bytes[types + 2] = char(ParadoxType::Timestamp);
        f.seek(0);
        f.write(bytes);
        return path(name);
    };
    // 2 January 2024, 06:00 in milliseconds from the start of year 1.
    const double morning = (double(QDate(2024, 1, 2).toJulianDay() - 1721425) * 86400 + 6 * 3600) * 1000;
    ParadoxTable sound;
    ASSERT_TRUE(sound.open(table(QStringLiteral("Jo.DB"), morning))) << sound.error().toStdString();
    MemTable rows;
    ASSERT_TRUE(sound.read(rows)) << sound.error().toStdString();
    EXPECT_EQ(at(rows, 0, "MIKOR").toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(6, 0)));
    const struct {
        const char *name;
        double value;
    } cases[] = {{"Nagy.DB", 1e300},
                 {"Vegtelen.DB", std::numeric_limits<double>::infinity()},
                 {"Nemszam.DB", std::numeric_limits<double>::quiet_NaN()},
                 {"Tizezer.DB", (3652060.0 * 86400 + 1) * 1000},
                 {"Nulladik.DB", 3600000}};
    for (const auto &c : cases) {
        ParadoxTable damaged;
        ASSERT_TRUE(damaged.open(table(QString::fromLatin1(c.name), c.value))) << c.name;
        EXPECT_FALSE(damaged.read(rows)) << c.name;
        EXPECT_FALSE(rows.active());
        EXPECT_EQ(damaged.error(), QStringLiteral("A(z) %1 állomány sérült vagy csonka!")
                                       .arg(QDir::toNativeSeparators(path(QString::fromLatin1(c.name)))));
    }
}

// BCD numbers (a table the seed maker of fuzz/ wrote): each reads with the
// digits after the point that the header gives, and the field after them
// stands in its place.
TEST_F(ParadoxTableTest, BcdNumbersReadWithTheirDecimals)
{
    ParadoxTable table;
    ASSERT_TRUE(table.open(QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/paradox/BCD.DB")))
        << table.error().toStdString();
    EXPECT_EQ(ParadoxTable::fieldTypeOf(table.fields()[1].type), FieldType::Decimal);
    MemTable rows;
    ASSERT_TRUE(table.read(rows)) << table.error().toStdString();
    const char *const expected[] = {"1234.56", "-0.50", "0.00", "99999999999999.99", "-42.00"};
    ASSERT_EQ(rows.recordCount(), 6);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(at(rows, row, "OSSZEG").value<zenka::db::Decimal>().toString(), QString::fromLatin1(expected[row])) << row;
        EXPECT_EQ(at(rows, row, "DARAB"), QVariant(row * 10)) << row;
    }
    EXPECT_TRUE(at(rows, 5, "OSSZEG").isNull());
}
