// Times the readers of outside files on the damaged and the hostile files
// that once froze an import or took gigabytes, each read in a child process
// of its own so that its peak memory is its own: each must give its message
// or read whole within a second and under 100 MB.
//
//   outside_files_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "platform/db/MemTable.h"
#include "platform/files/DbaseTable.h"
#include "platform/files/ParadoxTable.h"
#include "platform/files/ParadoxWriter.h"
#include "platform/files/WorkbookSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

using namespace zenka;
using bench::median;

namespace {

constexpr double kTargetMs = 1000;
constexpr double kTargetMb = 100;

QString fixture(const char *name) { return QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/") + name; }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Overwrites four bytes in place, lowest byte first: 0xFFFFFFFE is stored as FE FF FF FF. The
// array must already reach at + 4.
void put32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// An .xlsx of one sheet part (its workbook and relationships around it).
void writeXlsx(const QString &path, const std::string &sheetData)
{
    static const std::string workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Munka1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    static const std::string rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const std::string sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        + sheetData + "</sheetData></worksheet>";
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto &[name, data] : {std::pair{"xl/workbook.xml", &workbook}, std::pair{"xl/_rels/workbook.xml.rels", &rels},
                                     std::pair{"xl/worksheets/sheet1.xml", &sheet}}) {
        // With the last argument 0, libzip neither copies nor frees the buffer, and it reads it
        // only in zip_close. The three strings must therefore outlive that call, which is why
        // `sheet` is a named local.
        zip_source_t *src = zip_source_buffer(z, data->data(), data->size(), 0);
        const zip_int64_t index = zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8);
        // The highest deflate level turns the repetitive sheet into a small file, so the load on
        // the reader comes from what it unpacks and not from the file's size.
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    zip_close(z);
}

// A valid workbook with one number per row in column XFD.
void farColumn(const QString &path, int rows)
{
    // XFD is column 16,384, the last one a sheet can have. A reader that filled every row up to
    // its last cell would build over 16 million cells for 1,000 rows, while the file really holds
    // 1,000.
    std::string data;
    for (int r = 1; r <= rows; ++r)
        data += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>" + std::to_string(r)
            + "</v></c></row>";
    writeXlsx(path, data);
}

// A sheet part of `megabytes` of empty elements.
void emptyElements(const QString &path, int megabytes)
{
    std::string data;
    // Each element is 4 bytes, so 64 MB holds 16,777,216 of them. The size is a multiple of 4, so
    // the text ends exactly at the reserved length and never has to be moved.
    data.reserve(size_t(megabytes) << 20);
    while (data.size() < (size_t(megabytes) << 20))
        data += "<a/>";
    writeXlsx(path, data);
}

// A compound file holding one workbook stream (the xlwt fixture's, in
// regular sectors) under `entries` directory entries of its name.
void manyWorkbookEntries(const QString &path, int entries)
{
    const QByteArray source = readAll(fixture("writers/partnerek_xlwt.xls"));
    const qsizetype streamSize = 4096;   // its workbook stream fills sectors 0..7
    // Skips the 512-byte header. At 4096 bytes the stream just reaches the cutoff written at 0x38,
    // which keeps it in regular sectors; anything shorter would be looked for in the mini stream.
    const QByteArray stream = source.mid(512, streamSize);
    // One more entry for the root, 128 bytes each, rounded up to whole sectors: 2,000 entries need
    // 2,001 × 128 = 256,128 bytes, so 501 sectors.
    const qsizetype dirSectors = (qsizetype(entries + 1) * 128 + 511) / 512;
    // The allocation table must cover its own sectors too, and one sector holds 128 slots. For 8 +
    // 501 = 509 other sectors, 4 table sectors give 512 slots for 513 sectors, so the loop goes on
    // to 5.
    qsizetype fatSectors = 1;
    while ((8 + dirSectors + fatSectors) > fatSectors * 128)
        ++fatSectors;
    const qsizetype sectors = 8 + dirSectors + fatSectors;
    // The header takes the space of one sector ahead of sector 0, so sector n starts at 512 × (n +
    // 1). Later offsets in this function follow that rule.
    QByteArray file(512 * (sectors + 1), '\0');
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    file[0x18] = 0x3E;
    file[0x1A] = 0x03;
    file[0x1C] = char(0xFE);
    file[0x1D] = char(0xFF);
    // The sector size is stored as a power of two: 9 gives the 512 bytes used in every offset
    // here.
    file[0x1E] = 9;
    file[0x20] = 6;
    put32(file, 0x2C, quint32(fatSectors));
    put32(file, 0x30, 8);   // the directory's first sector
    put32(file, 0x38, 4096);
    // 0xFFFFFFFE ends a chain, so these two fields say that there is no mini allocation table and
    // no further list of table sectors.
    put32(file, 0x3C, 0xFFFFFFFEu);
    put32(file, 0x44, 0xFFFFFFFEu);
    // The header has room for 109 table sectors and this fills it to its last byte. With 2,000
    // entries the first five slots name sectors 509 to 513 and the others are marked unused. More
    // than 109 would need the extra list that the header says is absent.
    for (int i = 0; i < 109; ++i)
        put32(file, 0x4C + 4 * i, i < fatSectors ? quint32(8 + dirSectors + i) : 0xFFFFFFFFu);
    file.replace(512, streamSize, stream);
    // The allocation table: the stream, the directory, the table itself.
    const qsizetype fat = 512 * (1 + 8 + dirSectors);
    // Each slot names the sector that follows its own. For 2,000 entries, 0 to 7 chain the stream,
    // 8 to 508 the directory, 509 to 513 are marked as the table itself, and the remaining slots
    // up to 639 are free.
    for (qsizetype s = 0; s < fatSectors * 128; ++s) {
        quint32 next = 0xFFFFFFFFu;
        if (s < 7 || (s >= 8 && s < 8 + dirSectors - 1))
            next = quint32(s + 1);
        else if (s == 7 || s == 8 + dirSectors - 1)
            next = 0xFFFFFFFEu;
        else if (s >= 8 + dirSectors && s < sectors)
            next = 0xFFFFFFFDu;
        put32(file, fat + 4 * s, next);
    }
    // Writes one directory entry; the directory starts at sector 8, hence 512 × 9. Names are
    // UTF-16, so each letter takes two bytes with the high one left zero, and the stored length
    // counts the closing zero: "Workbook" gives 18.
    const auto entry = [&](int index, const char *name, int type, quint32 start, quint32 size) {
        const qsizetype e = 512 * 9 + qsizetype(index) * 128;
        int n = 0;
        for (const char *p = name; *p; ++p, n += 2)
            file[e + n] = *p;
        file[e + 0x40] = char(n + 2);
        file[e + 0x42] = char(type);
        // No entry has siblings and the root's child is entry 1, so a reader that follows the tree
        // meets one Workbook, while one that scans the directory meets them all. Each names the
        // same stream at sector 0.
        put32(file, e + 0x44, 0xFFFFFFFFu);
        put32(file, e + 0x48, 0xFFFFFFFFu);
        put32(file, e + 0x4C, index == 0 ? 1u : 0xFFFFFFFFu);
        put32(file, e + 0x74, start);
        put32(file, e + 0x78, size);
    };
    entry(0, "Root Entry", 5, 0xFFFFFFFEu, 0);
    for (int i = 1; i <= entries; ++i)
        entry(i, "Workbook", 2, 0, quint32(streamSize));
    writeAll(path, file);
}

// The 5.6 KB workbook declaring all 65,536 rows and 256 columns, a row
// record at its last row.
void wholeSheetDeclared(const QString &path)
{
    QByteArray bytes = readAll(fixture("partnerek.xls"));
    constexpr int kStream = 2048;   // its workbook stream, whole from there
    // The offsets hold for this fixture alone, so replacing partnerek.xls means finding them
    // again. The + 4 steps over the record's type and length, and the new bytes have the old
    // length, so nothing behind them moves.
    bytes.replace(kStream + 1993 + 4, 12, QByteArray::fromHex("000000000000010000000001"));
    bytes.replace(kStream + 2011 + 4, 6, QByteArray::fromHex("ffff00000001"));
    writeAll(path, bytes);
}

// A dBase III table of `records` records over a memo file: each on a block
// of its own whose end marks were lost, or all on one block.
void dbaseMemo(const QString &folder, int records, bool oneBlock, int memoBytes)
{
    QByteArray table(32, '\0');
    table[0] = char(0x83);
    put32(table, 4, quint32(records));
    // Header length: 32 bytes of table header, 32 for the one field and 1 for the closing '\r'.
    // The record length set next is the deletion flag plus the ten digits of a block number.
    table[8] = char(32 + 32 + 1);
    table[10] = 1 + 10;
    QByteArray field(32, '\0');
    field.replace(0, 4, "MEGJ");
    field[11] = 'M';
    field[16] = 10;
    table += field + '\r';
    QByteArray memo(512, '\0');
    for (int r = 0; r < records; ++r) {
        // Block 0 is the memo file's header, so texts start at block 1. With separate blocks, r +
        // 1 is right only while each padded text fills exactly one 512-byte block, as it does for
        // 400 bytes; a longer text would put the numbers out of step.
        const int block = oneBlock ? 1 : r + 1;
        table += QByteArray(" ") + QByteArray::number(block).rightJustified(10, ' ');
        if (!oneBlock || r == 0)
            memo += QByteArray("Megjegyzés ").repeated(memoBytes / 11).leftJustified(((memoBytes + 511) / 512) * 512, ' ');
    }
    // The only end mark in the file. With 500 separate memos, a reader that looks for the mark
    // runs from each block to the end of the file: 500 + 499 + ... + 1 = 125,250 blocks, about 64
    // MB of text out of a 256 KB file.
    memo += "\x1A\x1A";
    put32(memo, 0, quint32(memo.size() / 512 + 1));
    writeAll(folder + "/T.dbf", table);
    writeAll(folder + "/T.dbt", memo);
}

// A Paradox table of `rows` rows whose memos all point at the first row's
// blob of `memoBytes` bytes.
void paradoxSharedBlob(const QString &path, int rows, int memoBytes)
{
    const std::vector<files::ParadoxField> fields = {{QStringLiteral("KOD"), files::ParadoxType::Long, 4},
                                                     {QStringLiteral("MEGJ"), files::ParadoxType::Memo, 20}};
    files::ParadoxWriter w;
    w.create(path, fields, files::CodePage::Cp1250);
    w.addRow({1, QStringLiteral("Megjegyzés ").repeated(memoBytes / 11)});
    // The other memos are written as null and get their reference only in the patch below, which
    // needs the file closed and complete.
    for (int r = 2; r <= rows; ++r)
        w.addRow({r, QVariant()});
    w.close();
    QByteArray bytes = readAll(path);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int recordSize = p[0] | (p[1] << 8), headerSize = p[2] | (p[3] << 8), blockSize = p[5] * 1024,
              blocks = p[0x0C] | (p[0x0D] << 8);
    QByteArray first;
    for (int b = 0; b < blocks; ++b) {
        const qsizetype start = headerSize + qsizetype(b) * blockSize;
        // Each block stores the offset of its last record, so with 24-byte records three of them
        // give 48 and the loop visits 0, 24 and 48. It is read as signed because an empty block
        // holds a negative value, which skips the loop.
        const int last = qint16(p[start + 4] | (p[start + 5] << 8));
        for (int off = 0; off <= last; off += recordSize) {
            // Past the 6-byte block header and the 4-byte KOD lies the 20-byte memo field. The
            // first one met is kept and copied over all the others, so every row refers to one
            // blob; at 60 KB, 2,000 separate copies would take about 120 MB.
            const qsizetype memoAt = start + 6 + off + 4;
            if (first.isEmpty())
                first = bytes.mid(memoAt, 20);
            else
                bytes.replace(memoAt, 20, first);
        }
    }
    writeAll(path, bytes);
}

struct Case {
    const char *name;
    // Matched as a part of the outcome, so a distinctive word of the reader's message is enough.
    const char *expected;   // what it must give
    std::function<QString()> read;   // its outcome: a message, or the cells or rows read
};

QString workbookOutcome(const QString &path)
{
    try {
        const files::WorkbookSheet sheet = files::readActiveSheet(path);
        return QStringLiteral("%1 cells").arg(sheet.cells().size());
    } catch (const files::WorkbookError &e) {
        // A refused file is a valid outcome here: its message is handed back like a cell count and
        // compared with what the case expects.
        return QString::fromUtf8(e.what());
    }
}

template <class Table>
QString tableOutcome(const QString &path)
{
    Table t;
    db::MemTable rows;
    if (!t.open(path) || !t.read(rows))
        return t.error();
    return QStringLiteral("%1 rows").arg(rows.recordCount());
}

// Runs `read` in a child process: its time, its peak memory, its outcome.
bool measure(const Case &c, double &ms, double &mb, QString &outcome)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    // There is no exec, so the child starts with a copy of this process and can call the case's
    // function directly, captures included.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        QElapsedTimer t;
        t.start();
        const QByteArray said = c.read().toUtf8();
        // Taken inside the child, so the cost of the fork and of the pipe stays out of the figure.
        const double elapsed = t.nsecsElapsed() / 1e6;
        const QByteArray line = QByteArray::number(elapsed, 'f', 3) + ' ' + said;
        if (write(pipeEnds[1], line.constData(), size_t(line.size())) < 0)
            _exit(2);
        // _exit skips destructors and the flushing of stdio buffers. A normal exit could print the
        // parent's pending output twice, and unwinding through main would let the child's copy of
        // the QTemporaryDir delete the files the next cases need.
        _exit(0);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the data.
    close(pipeEnds[1]);
    QByteArray line;
    char buffer[4096];
    // Reads to the end before waiting, so a child with more to say than the pipe holds cannot
    // block for ever. The text may arrive in several pieces.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where a figure for all children would carry the
    // largest peak over from earlier cases. A crash, a signal or a failed write counts as a failed
    // measurement.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // Only the first space divides the line, so the message may contain more: "12.345 1000 cells"
    // gives 12.345 ms and "1000 cells".
    const qsizetype space = line.indexOf(' ');
    ms = line.left(space).toDouble();
    outcome = QString::fromUtf8(line.mid(space + 1));
    // Linux reports ru_maxrss in kilobytes.
    mb = usage.ru_maxrss / 1024.0;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::RunOptions options = bench::parseRunOptions(argc, argv, {3, 1});
    const int runs = options.runs, warmup = options.warmup;
    QTemporaryDir dir;
    const auto at = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    std::printf("making the files...\n");
    farColumn(at("xfd1000.xlsx"), 1000);
    farColumn(at("xfd5000.xlsx"), 5000);
    emptyElements(at("elemek64.xlsx"), 64);
    emptyElements(at("elemek250.xlsx"), 250);
    manyWorkbookEntries(at("munkafuzetek.xls"), 2000);
    wholeSheetDeclared(at("egesz_lap.xls"));
    // dbaseMemo always writes T.dbf and T.dbt, so each variant needs its own folder, and QFile
    // does not create missing folders.
    for (const char *folder : {"memo_lost", "memo_shared", "memo_shared20k"})
        QDir(dir.path()).mkdir(QString::fromLatin1(folder));
    dbaseMemo(at("memo_lost"), 500, false, 400);
    dbaseMemo(at("memo_shared"), 3000, true, 30000);
    dbaseMemo(at("memo_shared20k"), 20000, true, 30000);
    paradoxSharedBlob(at("Blob.DB"), 2000, 60000);

    // The functions hold references to `at`, and through it to `dir`, so both must outlive this
    // list.
    const std::vector<Case> cases = {
        {"xlsx: 1,000 rows, one number in XFD", "1000 cells", [&] { return workbookOutcome(at("xfd1000.xlsx")); }},
        {"xlsx: 5,000 rows, one number in XFD", "5000 cells", [&] { return workbookOutcome(at("xfd5000.xlsx")); }},
        {"xlsx: 64 MB of empty elements", "sérült", [&] { return workbookOutcome(at("elemek64.xlsx")); }},
        {"xlsx: 250 MB of empty elements", "sérült", [&] { return workbookOutcome(at("elemek250.xlsx")); }},
        {"xls: 2,000 \"Workbook\" entries", "sérült", [&] { return workbookOutcome(at("munkafuzetek.xls")); }},
        {"xls: 65,536 x 256 declared", "túl nagy", [&] { return workbookOutcome(at("egesz_lap.xls")); }},
        {"dBase: 500 memos, end marks lost", "sérült", [&] { return tableOutcome<files::DbaseTable>(at("memo_lost/T.dbf")); }},
        {"dBase: 3,000 records on one memo", "3000 rows",
         [&] { return tableOutcome<files::DbaseTable>(at("memo_shared/T.dbf")); }},
        {"dBase: 20,000 records on one memo", "20000 rows",
         [&] { return tableOutcome<files::DbaseTable>(at("memo_shared20k/T.dbf")); }},
        {"Paradox: 2,000 rows on one 60 KB blob", "2000 rows", [&] { return tableOutcome<files::ParadoxTable>(at("Blob.DB")); }},
    };
    std::printf("median of %d runs after %d warm-up, each in its own process\n\n", runs, warmup);
    std::printf("%-40s %10s %10s  %-12s %s\n", "case", "ms", "peak MB", "gives", "target");
    bool allPass = true;
    for (const Case &c : cases) {
        std::vector<double> times, peaks;
        QString outcome;
        bool ok = true;
        for (int i = 0; i < warmup + runs && ok; ++i) {
            double ms = 0, mb = 0;
            ok = measure(c, ms, mb, outcome);
            if (i >= warmup) {
                times.push_back(ms);
                peaks.push_back(mb);
            }
        }
        const bool gives = ok && outcome.contains(QString::fromUtf8(c.expected));
        // The time is judged by the median but the memory by the worst counted run, as a single
        // peak over the limit is already a miss.
        const double ms = median(times), mb = *std::max_element(peaks.begin(), peaks.end());
        const bool pass = gives && ms <= kTargetMs && mb <= kTargetMb;
        allPass = allPass && pass;
        // OVER also stands for a wrong outcome within both limits; the "gave" line below then
        // shows what came back.
        std::printf("%-40s %10.1f %10.1f  %-12s %s\n", c.name, ms, mb, c.expected, pass ? "PASS" : "OVER");
        if (!gives)
            std::printf("    gave: %s\n", ok ? outcome.toUtf8().constData() : "(the reader's process failed)");
    }
    std::printf("\ntarget: its message or the whole read within %.0f ms and under %.0f MB each\n", kTargetMs, kTargetMb);
    return allPass ? 0 : 2;
}
