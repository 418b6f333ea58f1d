// The line breaking keeps every typed character: what the pages hold, read
// line by line, is the typed text but for the blanks and line ends at breaks.
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "tests/support/PrintedInk.h"
#include "tests/support/PrintedOverlaps.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::report;

namespace {

// True when `lines` read in order are `typed` with only blanks and TABs at
// breaks and the line ends (LF, CR LF, a lone CR) left out between them.
::testing::AssertionResult typedWhole(const QString &typed, const QStringList &lines)
{
    const auto separator = [&](int p) {
        const QChar c = typed.at(p);
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    int pos = 0;
    for (const QString &line : lines) {
        int p = pos;
        while (!QStringView(typed).mid(p).startsWith(line) && p < typed.size() && separator(p))
            ++p;
        if (!QStringView(typed).mid(p).startsWith(line))
            return ::testing::AssertionFailure()
                   << "at " << pos << " printed \"" << line.toStdString() << "\", typed \""
                   << typed.mid(pos, line.size() + 5).toStdString() << "\"";
        pos = p + int(line.size());
    }
    for (; pos < typed.size(); ++pos)
        if (!separator(pos))
            return ::testing::AssertionFailure() << "not printed from " << pos << ": \""
                                                 << typed.mid(pos, 40).toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

QStringList printedLines(const Document &doc)
{
    QStringList out;
    for (const Page &p : doc.pages)
        for (const DrawOp &op : p.ops)
            if (op.kind == DrawOp::Kind::Text && op.text != ContinuationNote())
                out << op.text;
    return out;
}

} // namespace

TEST(LineBreaking, EveryTypedCharacterIsPrintedOnAFlowingBandAndOnAFormPage)
{
    const QString nbsp(QChar(0x00A0));
    QStringList manyLines;
    for (int i = 1; i <= 500; ++i)
        manyLines << QString("%1. sor: a munkavállaló foglalkozás-egészségügyi vizsgálata").arg(i);
    const QString longWord = QString("Á").repeated(1000) + QString("b").repeated(1000);
    struct Case {
        const char *name;
        QString text;
        double width;
    };
    const Case cases[] = {
        {"no-break space", "Foglalkozás-egészségügyi" + nbsp + " szolgálat", 30},
        {"no-break spaces only", "Foglalkozás-egészségügyi" + nbsp + "szolgálat" + nbsp + "Budapesten", 30},
        {"trailing TAB", "Foglalkozás-egészségügyi\t szolgálat\t", 30},
        {"CR inside", "Foglalkozás-egészségügyi\r szolgálat\r", 25},
        {"CRLF", "Foglalkozás-egészségügyi szolgálat\r\nmásodik bekezdés\r\n\r\nharmadik", 30},
        {"leading blanks", "   Foglalkozás-egészségügyi szolgálat", 20},
        {"2000-character word and TAB", longWord + "\tvége", 60},
        {"2000-character word, narrow", longWord + nbsp + "vége", 4},
        {"empty", "", 30},
        {"500 lines", manyLines.join('\n'), 50},
    };
    for (const Case &c : cases) {
        for (const bool form : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (form ? " on a form page" : " on a flowing band"));
            Report r;
            Band &band = form ? r.addPageBand() : r.addBand(BandKind::Detail, 5);
            Text &memo = band.addMemo(form ? 20 : 0, form ? 40 : 0, c.width, 10, c.text, Font("Arial", 10));
            memo.stretch = false;
            const Document doc = r.prepare();
            const QStringList lines = printedLines(doc);
            EXPECT_TRUE(typedWhole(c.text, lines));
            for (const Page &p : doc.pages)
                for (const DrawOp &op : p.ops)
                    if (op.kind == DrawOp::Kind::Text && op.text.size() > 1 && op.text != ContinuationNote())
                        EXPECT_LE(memo.textWidth(op.text), c.width + 1e-6) << op.text.toStdString();
        }
    }
}

TEST(LineBreaking, AWordWiderThanTheBoxBreaksInsideItWithinTheBoxWidth)
{
    // The probe: the no-break space is a character of the word, so the word
    // breaks inside, and no letter is lost at the break.
    Text memo;
    memo.wordWrap = true;
    memo.width = 30;
    memo.text = "Foglalkozás-egészségügyi" + QString(QChar(0x00A0)) + " szolgálat";
    std::vector<DrawOp> ops;
    memo.layoutIn(ops, TextRoom{});
    QStringList lines;
    for (const DrawOp &op : ops) {
        lines << op.text;
        EXPECT_LE(memo.textWidth(op.text), 30 + 1e-6) << op.text.toStdString();
    }
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()).remove(' '), memo.text.remove(' '));
}

// A TAB is drawn where the layout measured it, in the preview's pictures and
// in the 1200-dpi PDF alike: the ink of each text stays within its box, the
// line breaking keeps every character, and a lone CR breaks the line.
TEST(LineBreaking, TabsAreDrawnAtTheStopsTheLayoutMeasuredAndALoneCrBreaksTheLine)
{
    const QString vitals = "RR\t120/80\tP\t72\tT\t36,6\tSpO2\t98";
    const QString letters = "a\tb\tc\td\te\tf";
    for (const bool form : {false, true}) {
        SCOPED_TRACE(form ? "on a form page" : "on a flowing band");
        Report r;
        Band &band = form ? r.addPageBand() : r.addBand(BandKind::Detail, 5);
        const double x = form ? 20 : 0, y = form ? 40 : 0;
        Text &memo = band.addMemo(x, y, 60, 25, vitals + "\n" + letters, Font("Arial", 10));
        memo.stretch = false;
        Text &label = band.addLabel(x, y + 30, letters, Font("Tahoma", 9));   // measured width
        Text &right = band.addLabel(x, y + 40, "ok\t1", Font("Arial", 10));
        right.width = 60;
        right.align = Qt::AlignRight;
        band.addLabel(x, y + 50, "sor egy\rsor ketto", Font("Arial", 10));
        const Document doc = r.prepare();

        // Every character printed, the measure within the widths.
        EXPECT_TRUE(typedWhole(vitals + "\n" + letters + "\n" + letters + "\nok\t1\nsor egy\rsor ketto", printedLines(doc)));
        for (const DrawOp &op : doc.pages[0].ops)
            if (op.kind == DrawOp::Kind::Text && op.rect.top() < (form ? y : y + r.margins.top) + 30)
                EXPECT_LE(memo.textWidth(op.text), 60 + 1e-6) << op.text.toStdString();
        EXPECT_TRUE(doc.pageLines(0).contains("sor egy"));
        EXPECT_TRUE(doc.pageLines(0).contains("sor ketto"));
        EXPECT_LT(label.textWidth(letters), 60);

        // On screen: each text's ink within its own box.
        EXPECT_EQ(zenka::test::InkPastItsBox(doc), QStringList());

        // In the PDF: every dark pixel of the page lies within a text's box.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("tab.pdf");
        ASSERT_TRUE(writePdf(doc, pdf));
        QProcess raster;
        raster.start("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", pdf, dir.filePath("tab")});
        ASSERT_TRUE(raster.waitForFinished(30000));
        const QImage page(dir.filePath("tab.png"));
        ASSERT_FALSE(page.isNull());
        const double pxPerMm = page.width() / doc.pages[0].sizeMm().width();
        std::vector<QRectF> boxes;
        for (const DrawOp &op : doc.pages[0].ops)
            boxes.push_back(op.rect.normalized().adjusted(-0.5, -0.5, 0.5, 0.5));
        int stray = 0;
        double rightmost = 0;
        for (int py = 0; py < page.height(); ++py)
            for (int px = 0; px < page.width(); ++px) {
                if (qGray(page.pixel(px, py)) >= 160)
                    continue;
                const QPointF at((px + 0.5) / pxPerMm, (py + 0.5) / pxPerMm);
                rightmost = std::max(rightmost, at.x());
                if (std::none_of(boxes.begin(), boxes.end(), [&](const QRectF &b) { return b.contains(at); }))
                    ++stray;
            }
        EXPECT_EQ(stray, 0) << "ink reaches " << rightmost << " mm";
    }
}

// A one-line value given a width narrower than the room to the margin (an
// address of 140 mm, 145 mm from the margin): a text measured wider than its
// width wraps at that width, so its ink ends where its measure does, within
// its box, on a flowing band (growing, pushing the line below) and on a form
// page (its rest continued under its caption).
TEST(LineBreaking, AnUnwrappedValueWiderThanItsOwnWidthWrapsThereAndIsInkedAsMeasured)
{
    constexpr double x = 45, width = 140;
    const Font font("Arial", 10);
    Text probe;
    probe.font = font;
    QString address = QString::fromUtf8("1097 BÚDÁPÉST, GYÁLÍ ÚT 2-6. PÁRTNÉRMCÍM");
    for (int n = 1; probe.textWidth(address) < width + 1; ++n)
        address += QString(" Á%1").arg(n);
    ASSERT_LT(probe.textWidth(address), width + 5);   // wider than its box, within the margin

    for (const bool form : {false, true}) {
        SCOPED_TRACE(form ? "on a form page" : "on a flowing band");
        Report r;
        r.title = "Partner adatai";
        Band &band = form ? r.addPageBand() : r.addBand(BandKind::Title, 12);
        const double top = form ? 40 : 0;
        band.addLabel(0, top, "Címe:", font);
        Text &value = band.addText(x, top, width, [&] { return address; }, font);
        value.caption = "Címe:";
        band.addLabel(0, top + 6, "Lekérdezés időpontja:", font);
        const Document doc = r.prepare();

        EXPECT_EQ(zenka::test::InkPastItsBox(doc).join('\n').toStdString(), "");
        EXPECT_EQ(zenka::test::OverlappingTexts(doc).join('\n').toStdString(), "");
        QStringList lines;
        for (const Page &page : doc.pages)
            for (const DrawOp &op : page.ops) {
                if (op.kind != DrawOp::Kind::Text || !address.contains(op.text))
                    continue;
                lines << op.text;
                const double measured = value.textWidth(op.text);
                EXPECT_LE(measured, width + 1e-6) << op.text.toStdString();
                for (const double dpi : {100.0, 600.0}) {
                    const std::optional<QRectF> ink = zenka::test::printedInk(page, op, dpi);
                    ASSERT_TRUE(ink);
                    EXPECT_NEAR(ink->right() - op.rect.left(), measured, 0.4) << op.text.toStdString() << " at " << dpi;
                }
            }
        EXPECT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.join(' ').toStdString(), address.toStdString());
        if (form)
            EXPECT_EQ(doc.pageCount(), 1);   // a value of a form wraps in place on its page
    }
}
