// Times reading a Paradox table into a MemTable (ParadoxTable::read: typed
// values, texts decoded by the code page) against a bare pxlib loop that reads
// every value of every record with pxlib's own getters.
//
// It writes a table of 100,000 rows (numbers, Hungarian texts in code page
// 852, dates, logicals) into a temporary folder, runs each side after a
// warm-up and prints the medians.
//
//   paradox_bench [--runs N] [--warmup N] [--rows N]
#include "platform/files/ParadoxTable.h"
#include "platform/files/ParadoxWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

extern "C" {
#include <paradox.h>
}

using namespace zenka;
using namespace zenka::files;

namespace {

// Writes to a volatile cannot be dropped, so the compiler has to keep the reading whose result
// ends up here.
volatile std::uint64_t g_sink = 0;
inline void keep(std::uint64_t v) { g_sink = g_sink + v; }

// writeTable passes its values in this order, and bareLoop has a case for each type used here. A
// field of another type would fall to its default branch and drop out of the bare side's work. One
// record takes 154 bytes, so 100,000 rows hold about 15 MB.
const std::vector<ParadoxField> kFields = {
    {QStringLiteral("KOD"), ParadoxType::Long, 4},         {QStringLiteral("NEV"), ParadoxType::Alpha, 40},
    {QStringLiteral("VAROS"), ParadoxType::Alpha, 30},     {QStringLiteral("CIM"), ParadoxType::Alpha, 50},
    {QStringLiteral("TAJ"), ParadoxType::Alpha, 11},       {QStringLiteral("SZULETETT"), ParadoxType::Date, 4},
    {QStringLiteral("BELEPES"), ParadoxType::Date, 4},     {QStringLiteral("SULY"), ParadoxType::Number, 8},
    {QStringLiteral("AKTIV"), ParadoxType::Logical, 1},    {QStringLiteral("OSZTALY"), ParadoxType::Short, 2},
};

void writeTable(const QString &path, int rows)
{
    const QStringList names = {QStringLiteral("Kovács Éva"), QStringLiteral("Szűcs Ödön"), QStringLiteral("Tóth Árpád"),
                               QStringLiteral("Őri Géza"), QStringLiteral("Nagy Ilona")};
    const QStringList towns = {QStringLiteral("Győr"), QStringLiteral("Pécs"), QStringLiteral("Szeged"),
                               QStringLiteral("Debrecen"), QStringLiteral("Székesfehérvár")};
    ParadoxWriter w;
    if (!w.create(path, kFields, CodePage::Cp852)) {
        std::fprintf(stderr, "%s\n", qPrintable(w.error()));
        std::exit(1);
    }
    for (int i = 0; i < rows; ++i) {
        const bool gap = i % 7 == 0;   // some nulls
        // Every value derives from i, so each run of the bench writes the same table. For i = 7
        // the row is 8, "Tóth Árpád7", Szeged, "Fő utca 7.", null, 1950-01-08, null, 60.7, false,
        // 4.
        w.addRow({i + 1, names[i % names.size()] + QString::number(i), towns[(i / 3) % towns.size()],
                  QStringLiteral("Fő utca %1.").arg(i % 200), gap ? QVariant() : QStringLiteral("123-456-789"),
                  QDate(1950, 1, 1).addDays(i % 20000), gap ? QVariant() : QDate(2010, 1, 1).addDays(i % 4000),
                  60.0 + (i % 400) / 10.0, i % 2 == 0, i % 4 + 1});
    }
    w.close();
}

void bareLoop(const QString &path)
{
    pxdoc_t *doc = PX_new();
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!doc || !f || PX_open_fp(doc, f) < 0) {
        std::fprintf(stderr, "pxlib cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    const pxhead_t *h = doc->px_head;
    // One buffer serves all records; each PX_get_record call overwrites the last one.
    std::vector<char> record(size_t(h->px_recordsize));
    std::uint64_t sum = 0;
    for (int r = 0; r < h->px_numrecords; ++r) {
        PX_get_record(doc, r, record.data());
        int offset = 0;
        for (int i = 0; i < h->px_numfields; ++i) {
            const pxfield_t &pf = h->px_fields[i];
            char *data = record.data() + offset;
            switch (pf.px_ftype) {
            case pxfAlpha: {
                char *s = nullptr;
                // The getter allocates the text with the document's own allocator, so it must go
                // back through doc->free. As with the other getters, a result above 0 means there
                // was a value, so nulls add nothing to the sum.
                if (PX_get_data_alpha(doc, data, pf.px_flen, &s) > 0 && s) {
                    sum += std::strlen(s);
                    doc->free(doc, s);
                }
                break;
            }
            case pxfLong:
            case pxfDate: {
                long v = 0;
                if (PX_get_data_long(doc, data, pf.px_flen, &v) > 0)
                    sum += std::uint64_t(v);
                break;
            }
            case pxfShort: {
                short v = 0;
                if (PX_get_data_short(doc, data, pf.px_flen, &v) > 0)
                    sum += std::uint64_t(v);
                break;
            }
            case pxfNumber: {
                double v = 0;
                if (PX_get_data_double(doc, data, pf.px_flen, &v) > 0)
                    sum += std::uint64_t(v);
                break;
            }
            case pxfLogical: {
                char v = 0;
                if (PX_get_data_byte(doc, data, pf.px_flen, &v) > 0)
                    sum += std::uint64_t(v);
                break;
            }
            default:
                break;
            }
            // Fields lie back to back without padding, so this step must run for every field, also
            // one the switch does not read: KOD is at 0, NEV at 4, VAROS at 44, CIM at 74.
            offset += pf.px_flen;
        }
    }
    keep(sum);
    PX_close(doc);
    PX_delete(doc);
    // The stream was opened here and is closed last, once the document that reads through it is
    // gone.
    std::fclose(f);
}

void intoMemTable(const QString &path)
{
    // Opens the table anew on each call, as bareLoop does, so both sides time opening, reading and
    // releasing everything.
    ParadoxTable table;
    db::MemTable rows;
    if (!table.open(path) || !table.read(rows)) {
        std::fprintf(stderr, "%s\n", qPrintable(table.error()));
        std::exit(1);
    }
    keep(std::uint64_t(rows.recordCount()));
}

double medianMs(const std::function<void()> &work, int runs, int warmup)
{
    // Untimed calls first, so that the file is already in the system's cache when counting starts.
    for (int i = 0; i < warmup; ++i)
        work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 9 runs this is the fifth value; with an even number it is the upper of the two middle
    // ones, not their mean. At least one run is required.
    return times[times.size() / 2];
}

int intArg(const QStringList &args, const char *name, int fallback)
{
    const int i = args.indexOf(QString::fromLatin1(name));
    // The fallback applies when the flag is missing or stands last without a value.
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = intArg(args, "--runs", 9);
    const int warmup = intArg(args, "--warmup", 2);
    const int rows = intArg(args, "--rows", 100000);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.DB"));
    // Sets up pxlib's global state and has to come before the first PX_new.
    PX_boot();
    writeTable(path, rows);

    // Both sides read the same finished file, each with its own warm-up, and all bare runs come
    // before the first MemTable run.
    const double bare = medianMs([&] { bareLoop(path); }, runs, warmup);
    const double ours = medianMs([&] { intoMemTable(path); }, runs, warmup);
    std::printf("rows %d, medians of %d runs\n", rows, runs);
    std::printf("bare pxlib loop, every value      %8.1f ms\n", bare);
    std::printf("ParadoxTable::read into MemTable  %8.1f ms  (%.2fx, target at most 1.5x)\n", ours, ours / bare);
    return 0;
}
