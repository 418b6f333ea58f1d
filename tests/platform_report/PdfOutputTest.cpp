// Rendering to real PDF files and to page images.
#include "ReportFixtures.h"

#include "platform/report/Renderer.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::report;

namespace {

// A timeout, a non-zero exit or a tool that can't be started comes back as a "<failed: ...>"
// string instead of an exception. The pdftotext caller prints that string when its text check
// fails; the pdftoppm caller drops it, so a failure there shows as missing page images.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A two-page report with Hungarian text, a picture, boxes and rich text.
struct SampleReport {
    // Declared before report, so it is destroyed after it: report keeps a plain pointer to this
    // table.
    std::unique_ptr<db::MemTable> table = test::partners({"Árvíztűrő tükörfúrógép", "Őszirózsa Kft.", "Üveges Bt."});
    Report report;

    explicit SampleReport(const QString &picturePath)
    {
        report.title = "Partnerek listája";
        report.dataset = table.get();
        Band &title = report.addBand(BandKind::Title, 40);
        title.addLabel(0, 0, "Partnerek listája", Font("Times New Roman", 16, true));
        Picture &pic = title.addPicture(150, 0, 30, 30, Picture::Fit::Center);
        EXPECT_TRUE(pic.load(picturePath));
        RichText &rt = title.addRichText(0, 12, 120);
        rt.setHtml("<p>Gazdálkodó <b>szervezet</b> neve</p>");
        // The row height makes the page break. The 40 mm title and two rows take 240 mm; a third
        // row would need 340 mm, more than the 297 mm of an A4 page, so the third name starts page
        // 2.
        Band &detail = report.addBand(BandKind::Detail, 100);
        detail.addField(0, 0, 120, *table, "nev", Font("Tahoma", 11));
        detail.addCrossBox(130, 0, 4, true);
        detail.addCharBoxes(0, 8, 5, 6, 5).text = "ÁÉŐŰ";
        report.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, report.bandWidth(), "%1. oldal");
    }
};

QString writePicture(const QTemporaryDir &dir, const char *format)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath(QString("emblema.") + format);
    EXPECT_TRUE(img.save(path, format));
    return path;
}

} // namespace

TEST(PdfOutput, PdfHoldsTheTextOfEveryPageAndRastersToPages)
{
    QTemporaryDir dir;
    // A BMP here and a PNG in the preview test, so Picture::load is tried with both formats.
    SampleReport sample(writePicture(dir, "bmp"));
    const Document doc = sample.report.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    const QString pdf = dir.filePath("lista.pdf");
    ASSERT_TRUE(writePdf(doc, pdf));

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    for (const char *t : {"Partnerek listája", "Árvíztűrő tükörfúrógép", "Őszirózsa Kft.", "Üveges Bt.",
                          "szervezet", "1. oldal", "2. oldal"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // The pages in order: page 2 starts after the form feed.
    const QStringList pages = text.split(QChar('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three parts with an empty
    // last one; hence "at least".
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Üveges Bt."));
    EXPECT_FALSE(pages[0].contains("Üveges Bt."));

    run("pdftoppm", {"-r", "30", "-png", pdf, dir.filePath("oldal")});
    // entryList sorts by name, so the first entry is page 1. The pattern leaves out the picture
    // and the PDF in the same folder.
    const QStringList images = QDir(dir.path()).entryList({"oldal*.png"});
    ASSERT_EQ(images.size(), 2);
    const QImage first(dir.filePath(images.first()));
    // 210 mm at 30 dpi is about 248 pixels.
    EXPECT_NEAR(first.width(), 210 / 25.4 * 30, 2);
    // The red picture reached the PDF.
    bool red = false;
    // The thresholds are loose because scaling to 30 dpi blends the picture's edges with the white
    // around it.
    for (int y = 0; y < first.height() && !red; ++y)
        for (int x = 0; x < first.width() && !red; ++x)
            red = first.pixelColor(x, y).red() > 200 && first.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(red);
}

TEST(PdfOutput, PreviewImageShowsThePageLikeThePdf)
{
    QTemporaryDir dir;
    SampleReport sample(writePicture(dir, "png"));
    const Document doc = sample.report.prepare();
    const QImage img = pageImage(doc.pages[0], 50);
    // A4 at 50 dpi: 210 / 25.4 * 50 = 413.4 and 297 / 25.4 * 50 = 584.6, each rounded to the
    // nearest pixel.
    EXPECT_EQ(img.size(), QSize(413, 585));
    // Text is painted in the title area; the right side below the picture stays blank.
    auto darkIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(darkIn(QRect(20, 20, 200, 20)), 20);
    // At 50 dpi this area starts about 152 mm across and 51 mm down, to the right of the cross box
    // and below the picture.
    EXPECT_EQ(darkIn(QRect(300, 100, 100, 400)), 0);
}

TEST(PdfOutput, PdfNameGetsTheExtensionOnlyWhenMissing)
{
    // The extension is matched without regard to case and only at the very end of the name, so
    // "lista.pdf.bak" still gets one.
    const std::pair<const char *, const char *> cases[] = {
        {"/tmp/lista", "/tmp/lista.pdf"},
        {"/tmp/lista.pdf", "/tmp/lista.pdf"},
        {"/tmp/LISTA.PDF", "/tmp/LISTA.PDF"},
        {"/tmp/lista.pdf.bak", "/tmp/lista.pdf.bak.pdf"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(pdfFileName(in), out);
}
