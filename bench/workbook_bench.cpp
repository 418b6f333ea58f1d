// Times reading a 20,000-row .xlsx through the workbook layer
// (files::readActiveSheet: every cell as the text Excel shows) against a bare
// pass of libzip and pugixml over the same cells (unzip the shared strings and
// the sheet, parse both, visit every cell's value and look up its string).
//
//   workbook_bench [--runs N] [--rows N]
#include "bench/BenchSupport.h"
#include "platform/files/WorkbookSheet.h"
#include "platform/files/XlsxWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include <zip.h>

using namespace zenka;
using bench::env;
using bench::median;
using bench::serverParams;

namespace {

constexpr double kTarget = 1.5;

// Copies one archive entry whole into memory, sized from its directory record. An absent entry
// gives an empty string, which later parses to a document without rows or strings.
std::string unzip(zip_t *z, const char *name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name, 0, &st) != 0)
        return {};
    std::string data(st.size, '\0');
    zip_file_t *f = zip_fopen(z, name, 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return data;
}

// The bare pass: what any reader of the format must do at least.
size_t barePass(const QString &path)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    const std::string strings = unzip(z, "xl/sharedStrings.xml");
    const std::string sheet = unzip(z, "xl/worksheets/sheet1.xml");
    // The archive can go before the parsing because both strings hold their own copies of the
    // data; discarding closes it without writing anything back.
    zip_discard(z);
    pugi::xml_document sst, doc;
    sst.load_buffer(strings.data(), strings.size());
    doc.load_buffer(sheet.data(), sheet.size());
    // Holds pointers into sst's own text, so sst must stay alive and unchanged while the table is
    // in use. A string's position here is its index in the workbook, so an item without plain text
    // must still take its place, as an empty string.
    std::vector<const char *> table;
    for (pugi::xml_node si : sst.document_element().children("si"))
        table.push_back(si.child("t").child_value());
    size_t bytes = 0;
    for (pugi::xml_node row : doc.document_element().child("sheetData").children("row"))
        for (pugi::xml_node c : row.children("c")) {
            const char *v = c.child("v").child_value();
            // A cell of type "s" holds an index instead of text: a value of 3 means the fourth
            // shared string. Other cells, such as the postcodes, are counted as they are written
            // in the XML.
            if (std::strcmp(c.attribute("t").value(), "s") == 0)
                v = table[size_t(std::atol(v))];
            bytes += std::strlen(v);
        }
    return bytes;
}

// Opens the workbook anew on each call, so its time covers unzipping and parsing as well as making
// the texts. It counts UTF-16 units where barePass counts UTF-8 bytes: "Győr" is 4 here and 5
// there, so the two totals are not meant to match.
size_t layerPass(const QString &path)
{
    const files::WorkbookSheet sheet = files::readActiveSheet(path);
    size_t chars = 0;
    for (int r = 0; r < sheet.rowCount(); ++r)
        for (int c = 0; c < sheet.columnCount(); ++c)
            chars += size_t(sheet.text(r, c).size());
    return chars;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15, rows = 20000;
    // Options are taken as name and value pairs. A last name without a value is ignored, an
    // unknown name is skipped together with its value, and a value that is no number reads as 0
    // and is raised to 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::max(1, std::atoi(argv[i + 1]));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partnerek.xlsx"));
    {
        // The partner import's columns: name, postcode (a number), town,
        // address, telephone, e-mail, manager, tax number.
        files::XlsxWriter w(path);
        const char *towns[] = {"Budapest", "Győr", "Pécs", "Szeged", "Debrecen", "Székesfehérvár"};
        for (int r = 0; r < rows; ++r) {
            w.writeText(r, 0, QStringLiteral("Partner %1 Kft.").arg(r));
            // The remainder keeps the postcode at four digits: row 8999 gives 9999 and row 9000
            // starts again at 1000. This is the one numeric column, so the layer also has numbers
            // to turn into text.
            w.writeNumber(r, 1, 1000 + r % 9000);
            w.writeText(r, 2, QString::fromUtf8(towns[r % 6]));
            w.writeText(r, 3, QStringLiteral("Fő utca %1.").arg(r % 200));
            w.writeText(r, 4, QStringLiteral("+36 1 %1").arg(1000000 + r));
            w.writeText(r, 5, QStringLiteral("iroda%1@partner.hu").arg(r));
            w.writeText(r, 6, QStringLiteral("Kovács Ödön %1").arg(r % 50));
            w.writeText(r, 7, QStringLiteral("%1-2-41").arg(10000000 + r));
        }
        w.close();
    }
    // One untimed pass of each side first, so that the cost of a first read of the file does not
    // fall on the first timed run.
    barePass(path);
    layerPass(path);
    std::vector<double> bare, layer;
    // The two sides alternate within each run, so a slow spell of the machine weighs on both
    // medians and disturbs their ratio less.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        layerPass(path);
        layer.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        barePass(path);
        bare.push_back(t.nsecsElapsed() / 1e6);
    }
    const double l = median(layer), b = median(bare);
    std::printf("%d rows x 8 columns, median of %d runs\n\n", rows, runs);
    std::printf("%-36s %10s\n", "case", "median ms");
    std::printf("%-36s %10.2f\n", "workbook layer (every cell as text)", l);
    std::printf("%-36s %10.2f\n", "bare libzip + pugixml pass", b);
    // With medians of 30 ms and 20 ms the ratio is 1.50 and still passes. A miss shows in this
    // text alone, as the exit code stays 0.
    std::printf("\nratio %.2fx, target %.2fx: %s\n", l / b, kTarget, l / b <= kTarget ? "PASS" : "OVER");
    return 0;
}
