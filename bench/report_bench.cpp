// Renders a 2,000-row list report to PDF and to preview page images, and the
// same rows as an HTML table through QTextDocument::print, in the same run;
// the preparation alone against the floor of its printed texts laid out
// (bench/LayoutFloor.h).
#include "bench/LayoutFloor.h"
#include "platform/db/MemTable.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace zenka;
using namespace zenka::report;

namespace {

// Builds one in-memory table of made-up rows and feeds it to two printing paths: a banded report
// and an HTML table. The report keeps reading the live table through its field items, so the table
// has to exist before the report and outlast it. Each timed case repeats its work and keeps the
// fastest run; the PDF and image cases prepare the report afresh every time, so their figures
// include preparation. The page counts gathered in the timed code serve as divisors for the
// per-page figures. Only the ratio of the two PDF times decides the exit code.
constexpr int kRows = 2000;

// Every value is computed from the row number, so each run of the program measures the same data.
std::unique_ptr<db::MemTable> makeRows()
{
    auto t = std::make_unique<db::MemTable>();
    t->addField("kod", db::FieldType::Integer);
    t->addField("nev", db::FieldType::String, 80);
    t->addField("telepules", db::FieldType::String, 40);
    t->addField("taj", db::FieldType::String, 11);
    t->addField("datum", db::FieldType::Date);
    t->open();
    const char *towns[] = {"Budapest", "Győr", "Pécs", "Szeged", "Debrecen", "Nyíregyháza"};
    for (int i = 1; i <= kRows; ++i) {
        t->append();
        t->fieldByName("kod").setValue(i);
        t->fieldByName("nev").setValue(QString("Árvíztűrő Tükörfúró %1").arg(i));
        // The remainder cycles through the six towns: row 1 takes index 1, row 6 wraps to index 0.
        t->fieldByName("telepules").setValue(QString::fromUtf8(towns[i % 6]));
        // Each group stays at three digits (at most 999, 899 and 899), so the text is 11
        // characters, the field's full size. Row 900 gives "100 400 600".
        t->fieldByName("taj").setValue(QString("%1 %2 %3").arg(100 + i % 900).arg(200 + i % 700).arg(300 + i % 600));
        // One week per row: row 1 gets 1960-01-08, row 2000 gets 1998-05-01.
        t->fieldByName("datum").setValue(QDate(1960, 1, 1).addDays(i * 7));
        t->post();
    }
    t->first();
    return t;
}

// Header labels and detail fields share the left positions 0, 18, 90, 125 and 155; move a column
// in both bands or the headings no longer stand over their values.
void buildReport(Report &r, db::MemTable &t)
{
    r.dataset = &t;
    r.title = "Dolgozók listája";
    r.addBand(BandKind::Title, 12).addLabel(0, 0, "Dolgozók listája", Font("Arial", 14, true));
    Band &head = r.addBand(BandKind::ColumnHeader, 7);
    const Font bold("Arial", 9, true);
    head.addLabel(0, 1, "Sorszám", bold);
    head.addLabel(18, 1, "Név", bold);
    head.addLabel(90, 1, "Település", bold);
    head.addLabel(125, 1, "TAJ", bold);
    head.addLabel(155, 1, "Születési idő", bold);
    head.addHLine(0, 6.5, r.bandWidth());
    Band &d = r.addBand(BandKind::Detail, 5.2);
    const Font f("Arial", 9);
    d.addField(0, 0.5, 15, t, "kod", f).align = Qt::AlignRight;
    d.addField(18, 0.5, 70, t, "nev", f);
    d.addField(90, 0.5, 33, t, "telepules", f);
    d.addField(125, 0.5, 28, t, "taj", f);
    d.addField(155, 0.5, 30, t, "datum", f);
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 1, r.bandWidth(), "%1. oldal", f);
}

// Walks the table's cursor from first to last row and puts it back on the first. Names and towns
// are escaped because they are free text inside markup.
QString htmlTable(db::MemTable &t)
{
    QString html = "<h3>Dolgozók listája</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">"
                   "<thead><tr><th align=left>Sorszám</th><th align=left>Név</th><th align=left>Település</th>"
                   "<th align=left>TAJ</th><th align=left>Születési idő</th></tr></thead>";
    for (t.first(); !t.eof(); t.next())
        html += "<tr><td align=right>" + t.fieldByName("kod").asString() + "</td><td>" +
                t.fieldByName("nev").asString().toHtmlEscaped() + "</td><td>" +
                t.fieldByName("telepules").asString().toHtmlEscaped() + "</td><td>" +
                t.fieldByName("taj").asString() + "</td><td>" + t.fieldByName("datum").asString() + "</td></tr>";
    html += "</table>";
    t.first();
    return html;
}

// Gives the shortest run in milliseconds, since other load on the machine can only lengthen a run.
// The huge start value lets the first run replace it.
double bestOf(int runs, const std::function<void()> &f)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication constructor, which picks the platform plugin; offscreen lets
    // the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An optional folder argument keeps the written files for a look; the
    // run options the other benchmarks take (--runs N) are no folder.
    QTemporaryDir tmp;
    const bool folderGiven = argc > 1 && std::strncmp(argv[1], "--", 2) != 0;
    const QDir dir(folderGiven ? QString::fromLocal8Bit(argv[1]) : tmp.path());
    auto table = makeRows();
    Report report;
    buildReport(report, *table);
    const int runs = 3;

    int pages = 0;
    const double prepareMs = bestOf(runs, [&] { pages = report.prepare().pageCount(); });
    // Prepared once outside the timer, so the floor does not pay for the report's own preparation.
    const Document printed = report.prepare();
    const std::vector<bench::FloorText> texts = bench::printedTexts(printed);
    const double floorMs = bestOf(runs, [&] { (void)bench::layOutFloor(texts, bench::bodyHeightOf(printed)); });
    const double pdfMs = bestOf(runs, [&] {
        const Document doc = report.prepare();
        if (!writePdf(doc, dir.filePath("report.pdf")))
            std::fprintf(stderr, "PDF write failed\n");
    });
    // Passes 55.68, which is 58% of the 96 used by the next case.
    const double imagesMs = bestOf(runs, [&] {
        const Document doc = report.prepare();
        for (const Page &p : doc.pages)
            (void)pageImage(p, 96 * 0.58);
    });
    const double images100Ms = bestOf(runs, [&] {
        const Document doc = report.prepare();
        for (const Page &p : doc.pages)
            (void)pageImage(p, 96);
    });
    // The markup is put together once, untimed; the HTML case starts at parsing it.
    const QString html = htmlTable(*table);
    int htmlPages = 0;
    const double htmlMs = bestOf(runs, [&] {
        QPdfWriter writer(dir.filePath("html.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Leaves a paint area of 190 x 277 mm on A4.
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QTextDocument doc;
        // Layout has to measure fonts at the writer's resolution, because the page size set next
        // is in the writer's pixels. With that size set, the document is already paginated and
        // print() uses those pages.
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        doc.setHtml(html);
        doc.print(&writer);
        htmlPages = doc.pageCount();
    });

    std::printf("rows: %d, report pages: %d, html pages: %d (best of %d runs)\n", kRows, pages, htmlPages, runs);
    std::printf("prepare only:              %8.1f ms  %6.2f ms/page\n", prepareMs, prepareMs / pages);
    std::printf("floor: its %zu texts laid out: %8.1f ms  (prepare %.2fx the floor, target <= 1.5)\n",
                texts.size(), floorMs, prepareMs / floorMs);
    std::printf("report -> PDF:             %8.1f ms  %6.2f ms/page\n", pdfMs, pdfMs / pages);
    std::printf("report -> images (58%%):    %8.1f ms  %6.2f ms/page\n", imagesMs, imagesMs / pages);
    std::printf("report -> images (100%%):   %8.1f ms  %6.2f ms/page\n", images100Ms, images100Ms / pages);
    // The page count is kept at 1 or more to avoid dividing by zero.
    std::printf("HTML table -> PDF:         %8.1f ms  %6.2f ms/page\n", htmlMs, htmlMs / std::max(1, htmlPages));
    std::printf("ratio report PDF / HTML PDF: %.2f (target <= 1.5)\n", pdfMs / htmlMs);
    std::printf("ratio report images / HTML PDF: %.2f\n", imagesMs / htmlMs);
    // Exactly 1.5 still passes: 300 ms against 200 ms exits with 0. The preparation and image
    // ratios are printed only.
    return pdfMs / htmlMs <= 1.5 ? 0 : 1;
}
