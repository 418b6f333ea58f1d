// The dBase reader on the committed fixtures (dBase III with an upper-case
// .DBT, FoxPro with its .fpt, dBase IV; code pages 852 and 1250): accented
// field names, typed values, memo lines, nulls, deleted records, and the
// messages for missing and damaged files.
#include "platform/files/DbaseTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace zenka::files;
using zenka::db::FieldType;
using zenka::db::MemTable;

namespace {

QString fixture(const QString &relative)
{
    // The source directory is joined in as a string literal at compile time, so the fixtures are
    // found whatever the working directory is.
    return QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/dbase/") + relative;
}

// Rows count from zero, and the column is looked up by name on each call, so the tests do not
// depend on the order of the fields.
QVariant at(MemTable &t, int row, const QString &field) { return t.valueAt(row, t.fieldByName(field).index()); }

QStringList names(MemTable &t)
{
    // Usable only for tables that have a CNÉV field; the list keeps the order of the rows.
    QStringList out;
    for (int r = 0; r < t.recordCount(); ++r)
        out << at(t, r, QStringLiteral("CNÉV")).toString();
    return out;
}

// Copies a fixture folder's files into `dir`.
void copyFolder(const QString &from, const QString &to)
{
    // A failed ASSERT returns from this helper only, so the calling test runs on and fails later
    // on the absent file. Names are copied as they are, which keeps the upper-case extension of
    // the memo file.
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name));
}

} // namespace

TEST(DbaseTableTest, ReadsEveryFormatWithItsCodePageAndLeavesDeletedRecordsOut)
{
    const struct {
        const char *file;
        CodePage page;
        QStringList rows;
    } cases[] = {
        {"dbase3/Partner.dbf", CodePage::Cp852, {"Kovács Kft", "Kovács", "Hiányos Bt", "Őszi Árpád Kft"}},
        {"dbase4/Partner.dbf", CodePage::Cp852, {"Kovács Kft", "Kovács", "Hiányos Bt", "Őszi Árpád Kft"}},
        {"dbase3/Paciens.dbf", CodePage::Cp1250, {"Nagy Éva", "Kiss Ödön", "Űrhajós Győző"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        DbaseTable table;
        ASSERT_TRUE(table.open(fixture(QString::fromLatin1(c.file)))) << table.error().toStdString();
        EXPECT_EQ(table.codePage(), c.page);
        // Each fixture holds exactly one deleted record. It is part of the count here but absent
        // from the names read below.
        EXPECT_EQ(table.recordCount(), c.rows.size() + 1);   // the deleted record counts in the file
        MemTable rows;
        ASSERT_TRUE(table.read(rows)) << table.error().toStdString();
        EXPECT_EQ(names(rows), c.rows);
    }
}

TEST(DbaseTableTest, FieldsAndValuesAreTypedWithNullsAndMemoLines)
{
    DbaseTable partners;
    ASSERT_TRUE(partners.open(fixture(QStringLiteral("dbase3/Partner.dbf"))));
    MemTable p;
    ASSERT_TRUE(partners.read(p));
    // The types come from the file's field descriptions and not from the contents: CTEÁOR holds
    // digits such as 8621 and is still a string.
    const struct {
        const char *field;
        FieldType type;
    } types[] = {{"IAZO", FieldType::Integer},     {"CNÉV", FieldType::String},       {"MCÍM", FieldType::Memo},
                 {"CTEÁOR", FieldType::String},   {"DSZERZŐDÉS", FieldType::Date}, {"DSZERZŐDÉ2", FieldType::Date},
                 {"CVEZETŐNEV", FieldType::String}, {"LÉRVÉNYES", FieldType::Boolean}, {"MMEGJEGYZÉ", FieldType::Memo}};
    for (const auto &t : types) {
        SCOPED_TRACE(t.field);
        // Checked first, so that a wrongly decoded accented name stops the test under its own
        // label before fieldByName is asked for it.
        ASSERT_NE(p.findField(QString::fromUtf8(t.field)), nullptr);
        EXPECT_EQ(p.fieldByName(QString::fromUtf8(t.field)).dataType(), t.type);
    }
    // No name in the fixture is near 30 characters long, so the size has to be the declared width.
    EXPECT_EQ(p.fieldByName(QStringLiteral("CNÉV")).size(), 30);

    // A logical field has three outcomes, shown by LÉRVÉNYES in rows 0, 1 and 2: true, false and
    // null. Lines inside a memo are parted by CR LF.
    const struct {
        int row;
        const char *field;
        QVariant value;
    } values[] = {
        {0, "IAZO", 1},
        {0, "MCÍM", QStringLiteral("H-1234\r\nBudapest\r\nFő utca 1.")},
        {0, "CTEÁOR", QStringLiteral("8621")},
        {0, "CADÓSZÁM", QStringLiteral("12345678-1-42")},
        {0, "DSZERZŐDÉS", QDate(2020, 1, 15)},
        {0, "DSZERZŐDÉ2", QDate(2025, 12, 31)},
        {0, "CVEZETŐNEV", QStringLiteral("Kovács Ödön")},
        {0, "LÉRVÉNYES", true},
        {0, "MMEGJEGYZÉ", QStringLiteral("Régi ügyfél")},
        {1, "CTEÁOR", QVariant()},        // an empty text is null
        {1, "DSZERZŐDÉS", QVariant()},    // so is an empty date
        {1, "LÉRVÉNYES", false},
        {1, "MMEGJEGYZÉ", QVariant()},    // and an empty memo
        {2, "MCÍM", QStringLiteral("H-\r\nPécs")},
        {2, "LÉRVÉNYES", QVariant()},
        {3, "DSZERZŐDÉS", QDate(2021, 3, 1)},
    };
    for (const auto &v : values) {
        SCOPED_TRACE(std::to_string(v.row) + " " + v.field);
        EXPECT_EQ(at(p, v.row, QString::fromUtf8(v.field)), v.value);
    }

    // The second table is in code page 1250, so its memo text shows that the page applies to the
    // memo file as well as to the records.
    DbaseTable patients;
    ASSERT_TRUE(patients.open(fixture(QStringLiteral("dbase3/Paciens.dbf"))));
    MemTable k;
    ASSERT_TRUE(patients.read(k));
    EXPECT_EQ(at(k, 1, QStringLiteral("MLAKCÍM")), QStringLiteral("H-7621\r\nPécs\r\nKirály u. 3."));
    EXPECT_EQ(at(k, 1, QStringLiteral("DTÁVDÁTUM")), QDate(2023, 6, 30));
    EXPECT_EQ(at(k, 2, QStringLiteral("MLAKCÍM")), QVariant());
}

TEST(DbaseTableTest, ADateThatIsNoDateReadsAsItsText)
{
    // The test changes the table, so it works on a copy and leaves the fixture alone.
    QTemporaryDir dir;
    copyFolder(fixture(QStringLiteral("dbase3")), dir.path());
    QFile f(dir.filePath(QStringLiteral("Partner.dbf")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.contains("20200115"));
    // The new text has the same eight characters, so the record length and the header stay valid
    // and only the date is wrong: month 13, day 99.
    bytes.replace("20200115", "20201399");
    // readAll left the position at the end, and without going back the write would append a second
    // copy of the table.
    f.seek(0);
    f.write(bytes);
    // Closing writes out the buffered bytes before the table opens the file by name.
    f.close();
    DbaseTable table;
    ASSERT_TRUE(table.open(f.fileName()));
    MemTable rows;
    ASSERT_TRUE(table.read(rows));
    // The value is a string in a date column: the content is kept instead of turning into null,
    // and the read as a whole still succeeds.
    EXPECT_EQ(at(rows, 0, QStringLiteral("DSZERZŐDÉS")), QStringLiteral("20201399"));
}

TEST(DbaseTableTest, MissingAndDamagedFilesAreRefusedWithTheirNames)
{
    QTemporaryDir dir;
    copyFolder(fixture(QStringLiteral("dbase3")), dir.path());
    const QString partner = dir.filePath(QStringLiteral("Partner.dbf"));
    const QString memo = dir.filePath(QStringLiteral("Partner.DBT"));
    // Returns the error text for a path and checks at which stage it arises: openFails says
    // whether open must refuse the file or only read. After a failed read the target must not be
    // active, so no half-filled table is left to the caller.
    const auto failure = [](const QString &path, bool openFails) {
        DbaseTable table;
        if (!table.open(path)) {
            EXPECT_TRUE(openFails);
            return table.error();
        }
        EXPECT_FALSE(openFails);
        MemTable rows;
        EXPECT_FALSE(table.read(rows));
        EXPECT_FALSE(rows.active());
        return table.error();
    };

    EXPECT_EQ(failure(dir.filePath(QStringLiteral("Nincs.dbf")), true),
              QStringLiteral("A(z) %1 állomány nem található!").arg(QDir::toNativeSeparators(dir.filePath("Nincs.dbf"))));

    // A memo file cut short: the table opens, the memo past its end is refused.
    {
        // With blocks of 512 bytes, 1100 bytes are the header block, block 1 and the first 76
        // bytes of block 2.
        QFile m(memo);
        ASSERT_TRUE(m.resize(1100));
    }
    // The message names the memo file, although the caller gave only the path of the table.
    EXPECT_EQ(failure(partner, false),
              QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(QDir::toNativeSeparators(memo)));
    // Without the memo file the first memo names the missing file.
    ASSERT_TRUE(QFile::remove(memo));
    EXPECT_TRUE(failure(partner, false).endsWith(QStringLiteral("nem található!")));

    // A table cut short of its records, and a file that is no table.
    QFile t(partner);
    // Unlike a short memo file, which shows up only when a memo is read, a table too short for its
    // records is refused by open.
    ASSERT_TRUE(t.resize(600));
    EXPECT_EQ(failure(partner, true),
              QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(QDir::toNativeSeparators(partner)));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Repeated four times the text is longer than a 32-byte header, so the file is refused for its
    // contents and not merely for being too short.
    t.write(QByteArray("Ez nem dBase tábla, csak szöveg.").repeated(4));
    t.close();
    EXPECT_TRUE(failure(partner, true).endsWith(QStringLiteral("nem olvasható dBase tábla!")));
}

// A memo pointer of many digits that would wrap round to the first block when
// multiplied by the block size: the second record must not get the first
// record's memo.
TEST(DbaseTableTest, AMemoPointerPastTheMemoFileIsADamagedMemo)
{
    QTemporaryDir dir;
    // Builds one 32-byte field description: the name from byte 0, the type letter at 11 and the
    // length at 16. The zeros left over end the name.
    const auto field = [](const char *name, char type, int length) {
        QByteArray d(32, '\0');
        d.replace(0, int(std::strlen(name)), name);
        d[11] = type;
        d[16] = char(length);
        return d;
    };
    QByteArray table(32, '\0');
    // 0x83 marks a dBase III table with a memo file.
    table[0] = char(0x83);
    // Counts and lengths in the header are little-endian with the low byte first, so one byte is
    // enough for these small numbers and the rest stay zero.
    table[4] = 2;                  // records
    // 32 bytes of header, 32 for the single field and 1 for the carriage return that ends the
    // field list, 65 in all.
    table[8] = char(32 + 32 + 1);  // header length
    // One byte for the deletion mark, then the field, which is 20 wide because the usual 10 digits
    // could not hold the second pointer.
    table[10] = 1 + 20;            // record length
    table += field("MEGJ", 'M', 20);
    table += '\r';
    // The leading blank marks the record as not deleted. This one points at block 1, the only
    // block with text.
    table += QByteArray(" ") + QByteArray("1").rightJustified(20, ' ');
    // The number is 2^62 + 1. Times 512 it is 2^71 + 512, which leaves 512 in 64 bits, the offset
    // of block 1. The pointer therefore has to be checked before it is multiplied.
    table += QByteArray(" ") + QByteArray("4611686018427387905").rightJustified(20, ' ');
    QByteArray memo(512, '\0');
    memo[0] = 2;   // the next free block
    // Two 0x1A bytes end a memo in this format; the padding fills the block to 512 bytes.
    memo += QByteArray("első partner\x1A\x1A").leftJustified(512, '\0');
    const QString path = dir.filePath(QStringLiteral("T.dbf"));
    const QString memoPath = dir.filePath(QStringLiteral("T.dbt"));
    // Each file is closed at the end of its turn, so both are complete on disk before open.
    for (const auto &[name, bytes] : {std::pair{path, table}, std::pair{memoPath, memo}}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    DbaseTable t;
    // The pointers are not looked at yet, so open succeeds and the failure belongs to read.
    ASSERT_TRUE(t.open(path)) << t.error().toStdString();
    MemTable rows;
    EXPECT_FALSE(t.read(rows));
    EXPECT_FALSE(rows.active());
    EXPECT_EQ(t.error(), QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(QDir::toNativeSeparators(memoPath)));
}

// A dBase III memo file whose end marks were lost: each memo runs on into
// the next record's block and would hold every later record's text. Records
// that point at one block share its memo.
TEST(DbaseTableTest, AMemoRunningIntoAnotherRecordsBlockIsADamagedMemo)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        // Leaving the lambda destroys f and so closes the file, which makes the bytes visible to
        // the table opened next.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Three records pointing at the blocks given, over memo blocks 1..3.
    const auto table = [&](const QString &name, std::initializer_list<int> blocks, const QByteArray &memo) {
        // The header follows from the list of blocks: one record for each entry, each made of a
        // deletion mark and a single memo field 10 wide. The field list again ends after 65 bytes.
        QByteArray t(32, '\0');
        t[0] = char(0x83);
        t[4] = char(blocks.size());
        t[8] = char(32 + 32 + 1);
        t[10] = 1 + 10;
        QByteArray field(32, '\0');
        field.replace(0, 4, "MEGJ");
        field[11] = 'M';
        field[16] = 10;
        t += field + '\r';
        for (int block : blocks)
            t += QByteArray(" ") + QByteArray::number(block).rightJustified(10, ' ');
        write(name + ".dbf", t);
        // The memo file starts with a header block whose first byte, 4, is the next free block, so
        // the first block of memo is number 1.
        write(name + ".dbt", QByteArray(1, 4).leftJustified(512, '\0') + memo);
        return dir.filePath(name + ".dbf");
    };
    // Only the third block has an end mark. Read from block 1, the text runs through "masodik" up
    // to the end of "harmadik", over blocks that records 2 and 3 point at.
    const QByteArray lost = QByteArray("elso").leftJustified(512, ' ') + QByteArray("masodik").leftJustified(512, ' ')
        + QByteArray("harmadik\x1A\x1A").leftJustified(512, '\0');
    DbaseTable damaged;
    ASSERT_TRUE(damaged.open(table("Elveszett", {1, 2, 3}, lost))) << damaged.error().toStdString();
    MemTable rows;
    // The pointers are all within the file, so only the overlap with the other records' blocks
    // gives the damage away.
    EXPECT_FALSE(damaged.read(rows));
    EXPECT_FALSE(rows.active());
    EXPECT_EQ(damaged.error(),
              QStringLiteral("A(z) %1 állomány sérült vagy csonka!").arg(QDir::toNativeSeparators(dir.filePath("Elveszett.dbt"))));

    const QByteArray shared = QByteArray("kozos megjegyzes\x1A\x1A").leftJustified(512, '\0');
    DbaseTable sharing;
    // Equal pointers are no overlap: the shared memo ends inside its own block, and each of the
    // three records gets the whole text.
    ASSERT_TRUE(sharing.open(table("Kozos", {1, 1, 1}, shared)));
    // The table that the failed read left inactive is used again, so a refused read must not spoil
    // its target for the next one.
    ASSERT_TRUE(sharing.read(rows)) << sharing.error().toStdString();
    ASSERT_EQ(rows.recordCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(at(rows, r, QStringLiteral("MEGJ")).toString(), QStringLiteral("kozos megjegyzes"));
}
