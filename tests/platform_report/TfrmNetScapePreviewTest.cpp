// The preview window: caption, zoom, paging, printing and PDF export.
#include "ReportFixtures.h"

#include "platform/report/TfrmNetScapePreview.h"
#include "platform/report/PrintTarget.h"
#include "platform/report/Report.h"
#include "platform/report/SharedPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LastFolder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zenka;
using namespace zenka::report;

namespace {

// A report of `pages` pages, one row per page.
struct Pages {
    // The members are declared in this order because the report keeps a bare pointer to the table:
    // at the end the composite and the report go first, then the rows they read.
    std::unique_ptr<db::MemTable> table;
    Report report;
    CompositeReport composite;
    // Goes up once each time the report is started, so a test can tell one preparation from two.
    int prepared = 0;

    explicit Pages(int pages, const QString &title = {})
        : table(test::partners(test::numberedNames(pages)))
    {
        report.title = title;
        report.dataset = table.get();
        // The handler captures this, so a Pages has to stay where it was built; a copy or a moved
        // one would still count in the old object.
        report.onStart = [this](Report &) { ++prepared; };
        Band &d = report.addBand(BandKind::Detail, 10);
        // Every row starts a page of its own, which makes the row count the page count: Pages(3)
        // previews as "1/3" and its last page carries "Partner 003".
        d.forceNewPage = true;
        d.addField(0, 0, 80, *table, "nev");
        composite.add(report);
    }
};

// Finds a tool bar button by its object name. An unknown name gives null, and the callers use the
// result at once, so a renamed button crashes the test instead of failing an expectation.
QAbstractButton *button(QDialog &w, const char *name) { return w.findChild<QAbstractButton *>(name); }

class PreviewWindow : public ::testing::Test {
protected:
    // Takes the dialogs' place without being handed to the window. Each test gets a new one, so
    // its counters and recorded texts start empty.
    ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PreviewWindow, CaptionCarriesTitlePageCountAndStatus)
{
    // An empty title must leave no gap: "kép" is then followed directly by " - 1 oldal", with no
    // second blank.
    const std::tuple<int, QString, QString> cases[] = {
        {1, "", "Nyomtatási kép - 1 oldal :  Befejezve"},
        {3, "", "Nyomtatási kép - 3 oldal :  Befejezve"},
        {2, "Partnerek listája", "Nyomtatási kép Partnerek listája - 2 oldal :  Befejezve"},
    };
    for (const auto &[count, title, caption] : cases) {
        Pages p(count, title);
        // The window gets the prepared pages to show and also the composite itself, which printing
        // needs in order to prepare the report again.
        TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_EQ(w.pageIndicator(), QString("1/%1").arg(count));
        EXPECT_EQ(w.findChild<QLabel *>("Panel3")->text(), QString("1/%1").arg(count));
    }
    // The window is made afresh for each request and the caller waits through the seam.
    Pages p(2);
    QString seen;
    // Runs in place of the modal loop: it reads the caption, clicks the close button and hands
    // back the window's result, which preview() returns to its caller as Rejected.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        seen = d.windowTitle();
        button(d, "SpeedButtonClose")->click();
        return d.result();
    });
    EXPECT_EQ(p.composite.preview(), QDialog::Rejected);
    EXPECT_EQ(seen, "Nyomtatási kép - 2 oldal :  Befejezve");
    EXPECT_EQ(dialogs.modalCount, 1);
}

TEST_F(PreviewWindow, ZoomFitsFirstPageAndStepsByTenWithinBounds)
{
    Pages p(1);
    TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
    EXPECT_GT(w.zoom(), 10);
    EXPECT_LT(w.zoom(), 200);
    EXPECT_EQ(w.zoomIndicator(), QString("%1%").arg(w.zoom()));
    // The fitted page fits the window below the tool bar.
    const QImage img = w.pageImage();
    EXPECT_LE(img.height(), w.height() - 51);

    // 58 is chosen to miss the round tens: the steps go down to 8, and as one more would give -2,
    // the zoom stays at 8 and is not moved to some other minimum.
    w.setZoom(58);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        button(w, "SpeedButtonZoomOut")->click();
        seen.push_back(w.zoom());
    }
    EXPECT_EQ(seen, (std::vector<int>{48, 38, 28, 18, 8, 8, 8}));
    EXPECT_EQ(w.findChild<QLabel *>("Panel2")->text(), "8%");
    // The upper bound lets a step begun below it finish: 195 becomes 205, is not cut back to 200,
    // and the second click changes nothing.
    w.setZoom(195);
    button(w, "SpeedButtonZoomIn")->click();
    button(w, "SpeedButtonZoomIn")->click();
    EXPECT_EQ(w.zoom(), 205);
}

TEST_F(PreviewWindow, PageButtonsMoveWithinTheDocument)
{
    Pages p(3);
    TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
    auto *prev = button(w, "SpeedButtonPrev");
    auto *next = button(w, "SpeedButtonNext");
    EXPECT_EQ(w.currentPage(), 1);
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(w.pageIndicator(), "2/3");
    EXPECT_TRUE(prev->isEnabled());
    button(w, "SpeedButtonEndPage")->click();
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_FALSE(next->isEnabled());
    // Called directly because click() does nothing on a disabled button; this way the method's own
    // stop at the last page is tested. The priorPage() call below does the same for the first
    // page.
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 3);
    prev->click();
    EXPECT_EQ(w.currentPage(), 2);
    button(w, "SpeedButtonHomePage")->click();
    EXPECT_EQ(w.pageIndicator(), "1/3");
    w.priorPage();
    EXPECT_EQ(w.currentPage(), 1);
    // Hints as the tool bar has them.
    EXPECT_EQ(prev->toolTip(), "Elöző oldal");
    EXPECT_EQ(button(w, "SpeedButtonPdf")->toolTip(), "PDF-be nyomtatás");
}

TEST_F(PreviewWindow, PrintsOneJobOrOneJobPerPageBySetting)
{
    // Each case gives the setting, the jobs expected and the pages in each job. Only "Nem", in
    // upper or lower case, joins the pages into one job; an unknown text such as "bármi" counts as
    // yes.
    const std::tuple<QString, size_t, int> cases[] = {{"Igen", 3, 1}, {"igen", 3, 1}, {"bármi", 3, 1},
                                                      {"Nem", 1, 3}, {"nEM", 1, 3}};
    for (const auto &[setting, jobs, pagesPerJob] : cases) {
        SCOPED_TRACE(setting.toStdString());
        // The source stays installed after this statement, so the lambda keeps its own copy of the
        // text. It is set before the window is made.
        SharedPreview::setPrintPerPageSource([s = setting] { return s; });
        Pages p(3);
        TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
        RecordingPrinter printer;
        w.setPrintTarget(&printer);
        button(w, "SpeedButtonPrint")->click();
        // An assertion that stops the test, because jobs.back() below must not be called on an
        // empty list.
        ASSERT_EQ(printer.jobs.size(), jobs);
        EXPECT_EQ(printer.pageCount(), 3);
        for (const auto &job : printer.jobs) {
            EXPECT_EQ(int(job.pages.size()), pagesPerJob);
            EXPECT_TRUE(job.ended);
        }
        EXPECT_EQ(printer.jobs.back().texts.last(), "Partner 003");
        // Shown, then prepared again for printing.
        EXPECT_EQ(p.prepared, 2);
    }
    // The source is static and would carry the last case's "nEM" into later tests; an empty
    // function takes it out again.
    SharedPreview::setPrintPerPageSource({});
    // One setup dialog for each of the five cases: a print split into three jobs still asks only
    // once.
    EXPECT_EQ(dialogs.printSetups, 5);
}

TEST_F(PreviewWindow, CancelledOrFailingSetupPrintsNothing)
{
    Pages p(2);
    TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
    RecordingPrinter printer;
    w.setPrintTarget(&printer);
    dialogs.printSetupAccepted = false;
    w.print();
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // Created after the fixture's dialogs, so it answers while it lives and also records the
    // message. print() has to catch the exception itself, since the test calls it with nothing
    // around it to do so.
    struct FailingSetup : ui::ScriptedDialogs {
        bool printSetup(QPrinter &, QWidget *) override { throw std::runtime_error("no printer"); }
    } failing;
    w.print();
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(failing.texts(), QStringList{"Hiba a nyomtatás során!"});
}

TEST(PreviewPrinting, PageRangeChosenInSetupIsPrintedPageByPage)
{
    struct RangeSetup : ui::ScriptedDialogs {
        // Plays a user who picks pages 2 to 3 and accepts; the range travels back to print() in
        // the QPrinter.
        bool printSetup(QPrinter &printer, QWidget *) override
        {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return true;
        }
    } dialogs;
    Pages p(4);
    TfrmNetScapePreview w({&p.composite, nullptr}, p.composite.prepare());
    RecordingPrinter printer;
    w.setPrintTarget(&printer);
    w.setPrintPerPage(true);
    w.print();
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[0].texts, QStringList{"Partner 002"});
    EXPECT_EQ(printer.jobs[1].texts, QStringList{"Partner 003"});
    w.setPrintPerPage(false);
    // The recorder keeps the two earlier jobs, so this one is at index 2. Its pages keep their
    // numbers in the document, 2 and 3, and are not counted again from 1.
    w.print();
    ASSERT_EQ(printer.jobs.size(), 3u);
    EXPECT_EQ(printer.jobs[2].pages, (std::vector<int>{2, 3}));
}

TEST_F(PreviewWindow, SavesTheWholeCompositeIntoOnePdf)
{
    QTemporaryDir dir;
    Pages first(2);
    Pages second(1);
    first.composite.add(second.report);
    TfrmNetScapePreview w({&first.composite, nullptr}, first.composite.prepare());
    EXPECT_EQ(w.pageCount(), 3);

    // The first save dialog opens in the user's documents folder (the home
    // folder where there is none), never in the program's.
    ui::programLastFolder().clear();
    // An empty name makes the scripted save dialog answer as if cancelled, so only the folder it
    // was opened with matters here.
    dialogs.nextSaveName.clear();
    w.savePdf();
    ASSERT_FALSE(dialogs.shown.empty());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(dialogs.shown[0].dir, QFileInfo(documents).isDir() ? documents : QDir::homePath());

    // The extension is added only where it is missing: "lista" is written as "lista.pdf", while
    // "masik.pdf" keeps its name and gets no second ending.
    const std::pair<QString, QString> names[] = {{"lista", "lista.pdf"}, {"masik.pdf", "masik.pdf"}};
    for (const auto &[typed, written] : names) {
        dialogs.shown.clear();
        dialogs.nextSaveName = dir.filePath(typed);
        button(w, "SpeedButtonPdf")->click();
        EXPECT_TRUE(QFile::exists(dir.filePath(written))) << written.toStdString();
        EXPECT_TRUE(dialogs.sawText("PDF állomány mentése befejezve!"));
        QFile f(dir.filePath(written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("masik.pdf.pdf")));

    // The next save dialog, of another preview too, opens in the folder used last.
    TfrmNetScapePreview other({&second.composite, nullptr}, second.composite.prepare());
    dialogs.shown.clear();
    dialogs.nextSaveName.clear();
    other.savePdf();
    ASSERT_FALSE(dialogs.shown.empty());
    // The folder belongs to the program and not to a window: this preview has saved nothing yet,
    // but starts where the first one wrote "masik.pdf".
    EXPECT_EQ(dialogs.shown[0].dir, QFileInfo(dir.filePath("masik.pdf")).absolutePath());

    // Cancelled: nothing; a blank name: the message.
    dialogs.shown.clear();
    dialogs.nextSaveName.clear();
    w.savePdf();
    // The one text recorded is that of the save dialog itself, so neither a success nor an error
    // message followed it.
    EXPECT_EQ(dialogs.texts(), QStringList{"PDF-be nyomtatás"});
    dialogs.shown.clear();
    // The path as a whole is not empty, as the folder stands before the two blanks; the blank has
    // to be noticed in the file name.
    dialogs.nextSaveName = dir.filePath("  ");
    w.savePdf();
    EXPECT_TRUE(dialogs.sawText("Nincsen megadva a mentés neve!"));
    EXPECT_FALSE(dialogs.sawText("PDF állomány mentése befejezve!"));
}
