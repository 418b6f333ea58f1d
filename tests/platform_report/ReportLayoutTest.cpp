// Reports laid out on pages, checked by the text of each page.
#include "ReportFixtures.h"

#include "platform/report/Report.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::report;
using zenka::report::test::numberedNames;
using zenka::report::test::partners;

namespace {

// Matching by prefix lets one call count a whole family of lines: "Partner 0" finds the numbered
// rows but not the header "Partner neve".
int countLines(const QStringList &lines, const QString &prefix)
{
    int n = 0;
    for (const QString &l : lines)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

TEST(ReportLayout, DetailPerRowWithTitleColumnHeaderSummaryAndFooterOnEveryPage)
{
    auto table = partners(numberedNames(60));
    Report r;
    r.dataset = table.get();
    r.addBand(BandKind::PageHeader, 8).addLabel(0, 0, "Fejléc");
    r.addBand(BandKind::Title, 12).addLabel(0, 0, "Partnerek listája", Font("Arial", 16, true));
    r.addBand(BandKind::ColumnHeader, 7).addLabel(0, 0, "Partner neve");
    r.addBand(BandKind::Detail, 10).addField(0, 0, 80, *table, "nev");
    r.addBand(BandKind::Summary, 8).addLabel(0, 0, "Vége");
    r.addBand(BandKind::PageFooter, 8).addPageNumber(0, 0, r.bandWidth(), "%1/%2");

    const Document doc = r.prepare();
    // Sixty rows of 10 mm need 600 mm, more than two A4 pages of 297 mm can hold.
    ASSERT_GE(doc.pageCount(), 3);
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList lines = doc.pageLines(p);
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(lines.first(), "Fejléc");
        // The title prints once, between the page header and the column header, so on later pages
        // the column header moves up to the second line.
        EXPECT_EQ(lines.at(1), p == 0 ? "Partnerek listája" : "Partner neve");
        // The total is not known until the last page is laid out, yet page 1 must already show it.
        EXPECT_EQ(lines.last(), QString("%1/%2").arg(p + 1).arg(doc.pageCount()));
        EXPECT_EQ(countLines(lines, "Partner neve"), 1);
        all << lines;
    }
    EXPECT_EQ(countLines(all, "Partner 0"), 60);
    EXPECT_EQ(countLines(all, "Partnerek listája"), 1);
    // Rows in order, the summary after the last one, on the last page.
    const QStringList last = doc.pageLines(doc.pageCount() - 1);
    EXPECT_EQ(last.at(last.indexOf("Partner 060") + 1), "Vége");
    EXPECT_LT(all.indexOf("Partner 001"), all.indexOf("Partner 002"));
    // The walk leaves the dataset where it was.
    EXPECT_EQ(table->recNo(), 1);
}

TEST(ReportLayout, PreparingLeavesAPendingEditAndTheScrollHandlersAlone)
{
    auto table = partners({"Alfa", "Béta", "Gamma"});
    table->next();
    // Row 2 is left in edit with a name that is not posted. The preparation has to walk all three
    // rows, print the name as typed, and come back to this row in the same state.
    table->edit();
    table->fieldByName("nev").setValue("Béta Kft.");
    int scrolls = 0;
    // Added after next(), so only scrolls caused by the preparation are counted.
    table->afterScroll.add([&scrolls](db::Dataset &) { ++scrolls; });
    Report r;
    r.dataset = table.get();
    r.addBand(BandKind::Detail, 10).addField(0, 0, 80, *table, "nev");
    EXPECT_EQ(r.prepare().pageLines(0), (QStringList{"Alfa", "Béta Kft.", "Gamma"})) << "the edited row as typed";
    EXPECT_EQ(table->state(), db::DatasetState::Edit) << "not posted";
    EXPECT_EQ(table->recNo(), 2);
    EXPECT_EQ(scrolls, 0);
}

TEST(ReportLayout, WithoutDatasetTheDetailPrintsOnceAndEmptyDatasetPrintsNoRows)
{
    auto table = partners({"Alfa", "Béta"});
    // Standing on row 2 shows that a report without a dataset prints the current record and does
    // not go to the first one.
    table->setRecNo(2);
    Report single;
    single.addBand(BandKind::Detail, 10).addField(0, 0, 50, *table, "nev");
    EXPECT_EQ(single.prepare().pageTexts(), QStringList{"Béta"});

    auto empty = partners({});
    Report list;
    list.dataset = empty.get();
    list.addBand(BandKind::Title, 10).addLabel(0, 0, "Cím");
    list.addBand(BandKind::Detail, 10).addField(0, 0, 50, *empty, "nev");
    list.addBand(BandKind::Summary, 10).addLabel(0, 0, "Összesen");
    // One string for each page, its lines joined by line breaks. The title and the summary still
    // print around the missing rows.
    EXPECT_EQ(list.prepare().pageTexts(), QStringList{"Cím\nÖsszesen"});
}

TEST(ReportLayout, SubDetailIsRequeriedForEachMasterRowWithRuleOnlyForSeveralSites)
{
    auto master = partners({"Alfa", "Béta", "Gamma"});
    const std::vector<test::SiteRow> all = {{1, 10, "Alfa központ"}, {2, 20, "Béta központ"},
                                            {2, 21, "Béta raktár"}, {2, 22, "Béta bolt"}};
    // Starts empty; the requery callback below fills it anew for each partner.
    auto siteView = test::sites({});
    int requeries = 0;
    int siteCount = 0;

    Report r;
    r.dataset = master.get();
    Band &detail = r.addBand(BandKind::Detail, 8);
    detail.addField(0, 0, 80, *master, "nev");
    // Called once for each master row, while master stands on that row, so partner_kod picks the
    // sites to load. Béta (code 2) gets 20, 21 and 22; Gamma finds none and prints no sub-detail
    // rows. The callback holds the local variables by reference, so they must outlive the
    // preparation.
    Band &sub = detail.addSubDetail(*siteView, 6, [&] {
        ++requeries;
        // Without this the sites of the partner before would print again under the current one.
        siteView->emptyTable();
        siteCount = 0;
        for (const auto &s : all)
            if (s.partner == master->fieldByName("partner_kod").asInteger()) {
                siteView->append();
                siteView->fieldByName("telephely_pkod").setValue(s.partner);
                siteView->fieldByName("telephely_kod").setValue(s.code);
                siteView->fieldByName("nev").setValue(s.name);
                siteView->post();
                ++siteCount;
            }
    });
    sub.addText(5, 0, 20, [&] {
        return siteView->fieldByName("telephely_pkod").asString() + "/" + siteView->fieldByName("telephely_kod").asString();
    });
    sub.addField(30, 0, 60, *siteView, "nev");
    Line &rule = sub.addHLine(0, 5, 100);
    // Runs before each site row, when the requery has already finished counting, so the first row
    // knows the number of sites too. Alfa's single site hides the rule, and each of Béta's three
    // rows shows it, which gives the three lines counted below.
    sub.beforePrint = [&](Band &) { rule.visible = siteCount >= 2; };

    const Document doc = r.prepare();
    EXPECT_EQ(requeries, 3);
    EXPECT_EQ(doc.pageLines(0), (QStringList{"Alfa", "1/10", "Alfa központ", "Béta", "2/20", "Béta központ", "2/21",
                                             "Béta raktár", "2/22", "Béta bolt", "Gamma"}));
    int lines = 0;
    for (const DrawOp &op : doc.pages[0].ops)
        lines += op.kind == DrawOp::Kind::Line ? 1 : 0;
    EXPECT_EQ(lines, 3);
}

TEST(ReportLayout, HandlersSuppressBandsAndChangeItemsDisabledChildrenPrintNothing)
{
    auto table = partners({"Alfa", "Béta", "Gamma"}, {"Pécs", "", "Győr"});
    Report r;
    r.dataset = table.get();
    Band &detail = r.addBand(BandKind::Detail, 8);
    Text &name = detail.addField(0, 0, 60, *table, "nev");
    Text &marker = detail.addLabel(70, 0, "");
    marker.name = "marker";
    // Runs before each row prints. skip() does not leave the handler, so the lines after it run
    // for the skipped row too.
    detail.beforePrint = [&](Band &b) {
        if (table->fieldByName("nev").asString() == "Béta")
            b.skip();
        // Set for each row, not just switched on for the third: the item is one object shared by
        // all rows and keeps its font until it is changed.
        name.font.bold = table->recNo() == 3;
        // Finds the item by the name given above instead of through the captured reference.
        b.item<Text>("marker").text = QString("#%1").arg(r.rowNumber());
    };
    Band &child = detail.addChild(6);
    child.addField(5, 0, 60, *table, "varos");
    Band &off = detail.addChild(6);
    off.addLabel(5, 0, "kikapcsolva");
    off.enabled = false;

    const Document doc = r.prepare();
    // The skipped Béta still counts as row 2, so Gamma prints #3. The disabled child adds no line
    // under either row.
    EXPECT_EQ(doc.pageLines(0), (QStringList{"Alfa", "#1", "Pécs", "Gamma", "#3", "Győr"}));
    // The bold font of the third row reached its draw operation.
    for (const DrawOp &op : doc.pages[0].ops)
        if (op.text == "Gamma")
            EXPECT_TRUE(op.font.bold());
        else if (op.text == "Alfa")
            EXPECT_FALSE(op.font.bold());
}

TEST(ReportLayout, GrowingMemoSpillsOntoTheNextPageLineByLine)
{
    QStringList paragraphs;
    // Each paragraph carries its own number, so a line lost or printed twice at a page break shows
    // up in the comparison.
    for (int i = 1; i <= 120; ++i)
        paragraphs << QString("Sor %1 szöveg").arg(i);
    Report r;
    r.addBand(BandKind::Title, 10).addLabel(0, 0, "Megjegyzés:");
    Band &detail = r.addBand(BandKind::Detail, 10);
    // The box is placed 5 mm high, but 120 lines need more than a whole page, so the band cannot
    // simply move to the next page and has to be split.
    detail.addMemo(0, 0, 100, 5, paragraphs.join('\n'));
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), "%1. oldal");

    const Document doc = r.prepare();
    ASSERT_GE(doc.pageCount(), 2);
    QStringList memo;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QStringList lines = doc.pageLines(p);
        // The footer is the last line of a page; taking it off leaves only body text, which is
        // joined across the pages in memo.
        EXPECT_EQ(lines.takeLast(), QString("%1. oldal").arg(p + 1));
        memo << lines;
        // Nothing printed over the page footer.
        for (const DrawOp &op : doc.pages[size_t(p)].ops)
            if (op.numberFormat.isEmpty())
                EXPECT_LE(op.bottom(), doc.pages[size_t(p)].sizeMm().height() - 10 - 6 + 1e-6);
    }
    // The joined pages must give back the title and the 120 paragraphs in order, with nothing
    // dropped or repeated at the breaks.
    EXPECT_EQ(memo, QStringList{"Megjegyzés:"} + paragraphs);

    // A long word wraps inside the memo's width; a band that grows but still
    // fits on a page moves to the next page whole.
    // A rule that spans the band takes its grown height.
    Report wrap;
    // Takes 265 of the page's 297 mm. What the margins leave of the rest is too little for the
    // next band once its memo has grown.
    wrap.addBand(BandKind::Detail, 265).addLabel(0, 0, "Első");
    Band &b = wrap.addBand(BandKind::Detail, 5);
    b.addMemo(10, 0, 30, 5, "Árvíztűrő tükörfúrógép és még néhány szó a végén");
    b.addVLine(5, 0, 5).spanBand = true;
    const Document wrapDoc = wrap.prepare();
    ASSERT_EQ(wrapDoc.pageCount(), 2);
    // Page 2 alone must hold the whole text; a band split between the pages would leave its first
    // words on page 1.
    const QStringList wrapped = wrapDoc.pageLines(1);
    EXPECT_GT(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(' ').simplified(), "Árvíztűrő tükörfúrógép és még néhány szó a végén");
    for (const DrawOp &op : wrapDoc.pages[1].ops)
        if (op.kind == DrawOp::Kind::Line)
            EXPECT_NEAR(op.rect.height(), b.printedHeight(), 1e-9);
    // More than twice the placed 5 mm. Without real growth the comparison of the rule with the
    // band height would prove little.
    EXPECT_GT(b.printedHeight(), 10);
}

TEST(ReportLayout, RichTextGrowsAndSplitsBetweenLines)
{
    QString html;
    for (int i = 1; i <= 90; ++i)
        html += QString("<p>Bekezdés %1 <b>félkövér</b></p>").arg(i);
    QTextDocument source;
    source.setHtml(html);
    Report r;
    Band &b = r.addBand(BandKind::Detail, 10);
    b.addLabel(0, 0, "Egyéb feljegyzések:");
    b.addRichText(0, 6, 150).setDocument(source);
    const Document doc = r.prepare();
    ASSERT_GE(doc.pageCount(), 2);
    // This report has no page footer, so the lines of all pages are just the label and the
    // paragraphs.
    QStringList all = doc.allLines();
    EXPECT_EQ(all.takeFirst(), "Egyéb feljegyzések:");
    ASSERT_EQ(all.size(), 90);
    // A paragraph mixes plain and bold text but must come back as one line, not one for each
    // format.
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(all[i], QString("Bekezdés %1 félkövér").arg(i + 1));
}

TEST(ReportLayout, SecondPreparationGivesTheSameNumbersAndTotals)
{
    auto table = partners(numberedNames(45));
    int counter = 0;
    int total = 0;
    Report r;
    r.dataset = table.get();
    // Runs at the start of each preparation. Without the reset the second run would number its
    // rows 46 to 90 and double the total.
    r.onStart = [&](Report &) { counter = 0; total = 0; };
    Band &detail = r.addBand(BandKind::Detail, 9);
    Text &number = detail.addLabel(0, 0, "");
    detail.addField(15, 0, 60, *table, "nev");
    // The numbers are right only if this runs exactly once for each row: a second call for a row
    // that moves to a new page would leave a gap in the numbering and add its code twice.
    detail.beforePrint = [&](Band &) {
        ++counter;
        total += table->fieldByName("partner_kod").asInteger();
        number.text = QString::number(counter) + ".";
    };
    Text &sum = r.addBand(BandKind::Summary, 8).addLabel(0, 0, "");
    // The text is set when the summary is about to print, after the last row has been added to
    // total.
    r.band(BandKind::Summary)->beforePrint = [&](Band &) { sum.text = "Összesen: " + QString::number(total); };

    CompositeReport c;
    c.add(r);
    const Document first = c.prepare();
    const Document second = c.prepare();
    EXPECT_EQ(first.pageTexts(), second.pageTexts());
    const QStringList lines = second.allLines();
    EXPECT_EQ(lines.first(), "1.");
    EXPECT_TRUE(lines.contains("45."));
    EXPECT_FALSE(lines.contains("46."));
    // The codes run from 1 to 45, and 45 * 46 / 2 = 1035.
    EXPECT_EQ(lines.last(), "Összesen: 1035");
}

TEST(ReportLayout, GroupHeadersAndFootersWithTheGroupsLastRow)
{
    // The names stand in order of their first letter, so the rows of a group follow each other:
    // two with A, two with B, one with C.
    auto table = partners({"Alfa", "Anna", "Béla", "Bori", "Cili"});
    auto initial = [&] { return QVariant(table->fieldByName("nev").asString().left(1)); };
    int inGroup = 0;
    Report r;
    r.dataset = table.get();
    // initial reads the table's current row, so its value changes as the walk goes on, and a
    // change closes one group and opens the next.
    Group &g = r.addGroup(initial, 6, 6);
    Text &head = g.header->addLabel(0, 0, "");
    // The three handlers share inGroup: the header sets it to zero, each printed detail row adds
    // one, and the footer prints it. The reset belongs in the header because the footer still
    // needs the old count.
    g.header->beforePrint = [&](Band &) { head.text = "== " + initial().toString(); inGroup = 0; };
    r.addBand(BandKind::Detail, 6).addField(5, 0, 50, *table, "nev");
    r.band(BandKind::Detail)->afterPrint = [&](Band &) { ++inGroup; };
    Text &foot = g.footer->addLabel(0, 0, "");
    // The end of a group shows only at the first row of the next one, yet the footer must read the
    // group's own last row: "Anna" for A, not "Béla".
    g.footer->beforePrint = [&](Band &) {
        foot.text = QString("%1 db, utolsó: %2").arg(inGroup).arg(table->fieldByName("nev").asString());
    };
    EXPECT_EQ(r.prepare().pageLines(0),
              (QStringList{"== A", "Alfa", "Anna", "2 db, utolsó: Anna", "== B", "Béla", "Bori", "2 db, utolsó: Bori",
                           "== C", "Cili", "1 db, utolsó: Cili"}));
}

TEST(ReportLayout, ForceNewPageCompositeAndLayoutBuiltWhenItPrints)
{
    auto table = partners({"Alfa", "Béta"});
    Report perPage;
    perPage.dataset = table.get();
    Band &d = perPage.addBand(BandKind::Detail, 10);
    // Each row begins a page, but the first one must not leave an empty page in front of it.
    d.forceNewPage = true;
    d.addField(0, 0, 50, *table, "nev");

    // Columns laid out in code each time the report prints.
    Report grid;
    grid.orientation = Orientation::Landscape;
    grid.dataset = table.get();
    Band &header = grid.addBand(BandKind::ColumnHeader, 8);
    Band &row = grid.addBand(BandKind::Detail, 8);
    grid.beforePrint = [&](Report &rep) {
        // The handler runs again at each preparation, so the old items have to go first; otherwise
        // the second run would print each column twice.
        header.clearItems();
        row.clearItems();
        // Fields are 40 mm wide and 48 mm apart: the three columns start at 1, 49 and 97 mm and
        // end at 137 mm.
        double x = 1;
        for (const QString &f : table->fieldNames()) {
            header.addLabel(x, 1, f.toUpper(), Font("Arial", 10, true));
            row.addField(x, 1, 40, *table, f);
            x += 48;
        }
        // The landscape width must already be in force when this handler runs, since a layout may
        // be fitted to it. An upright A4 page is only 210 mm wide and could not pass.
        EXPECT_GT(rep.bandWidth(), 270);
    };

    CompositeReport c;
    c.add(perPage);
    c.add(grid);
    const Document doc = c.prepare();
    EXPECT_EQ(doc.pageTexts(), (QStringList{"Alfa", "Béta",
                                            "PARTNER_KOD\nNEV\nVAROS\n1\nAlfa\n2\nBéta"}));
    EXPECT_EQ(doc.pages[2].orientation, QPageLayout::Landscape);
    // The third page of the document is the first of its own report: number starts again with each
    // report, and report is the index in the composite, counted from 0.
    EXPECT_EQ(doc.pages[2].number, 1);
    EXPECT_EQ(doc.pages[2].report, 1);
    // Prepared twice, the run-time layout is not doubled.
    EXPECT_EQ(c.prepare().pageTexts(), doc.pageTexts());
}

TEST(ReportLayout, ACompositesPagesAreNumberedThroughAndEachPrintsItsOwnNumber)
{
    // Three reports of one, two and one pages, each with its page number.
    Report one, two, three;
    one.addBand(BandKind::Detail, 10).addLabel(0, 0, "Első");
    Band &long_ = two.addBand(BandKind::Detail, 10);
    long_.addLabel(0, 0, "Második");
    // An empty band that forces a new page gives the second report a second page with nothing but
    // its footer.
    two.addBand(BandKind::Detail, 10).forceNewPage = true;
    three.addBand(BandKind::Detail, 10).addLabel(0, 0, "Harmadik");
    for (Report *r : {&one, &two, &three})
        r->addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r->bandWidth(), "%1/%2. oldal");
    CompositeReport c;
    c.add(one);
    c.add(two);
    c.add(three);
    // The second run must start again at page 1 and still count four pages in all.
    for (int run = 0; run < 2; ++run) {
        const Document doc = c.prepare();
        ASSERT_EQ(doc.pageCount(), 4);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(doc.pageLines(p).last(), QString("%1/4. oldal").arg(p + 1)) << "page " << p;
    }
    // Alone, a report numbers its own pages.
    const Document alone = two.prepare();
    // The same report was numbered as pages 2 and 3 of 4 in the composite; nothing of that may
    // stay in it.
    ASSERT_EQ(alone.pageCount(), 2);
    EXPECT_EQ(alone.pageLines(1).last(), "2/2. oldal");
}

TEST(ReportLayout, BoxesCrossesRotatedTextAndFonts)
{
    Report r;
    r.paper = PaperSize::Letter;
    Band &b = r.addBand(BandKind::Detail, 30);
    CharBoxes &taj = b.addCharBoxes(0, 0, 5, 6, 9);
    // One character for each of the nine boxes.
    taj.text = QString("123456789012").left(9);
    CharBoxes &name = b.addCharBoxes(0, 8, 5, 6, 5);
    // Padded to five characters, one for each box; the spaces are kept and show up in the page's
    // lines below.
    name.text = QString("Kis").leftJustified(5, ' ');
    b.addCrossBox(60, 0, 4, true);
    b.addCrossBox(70, 0, 4, false);
    Text &vertical = b.addLabel(90, 0, "Sorszám", Font("Tahoma", 8));
    vertical.angle = 90;
    Line &underline = b.addHLine(100, 10, 30, px(3));
    underline.visible = false;

    const Document doc = r.prepare();
    // Letter is 215.9 by 279.4 mm, rounded here to whole millimetres.
    EXPECT_EQ(doc.pages[0].sizeMm().toSize(), QSize(216, 279));
    // Lines are ordered by their place on the page, not by when they were added: "Sorszám" at the
    // top comes before "Kis", which stands 8 mm lower.
    EXPECT_EQ(doc.pageLines(0), (QStringList{"123456789", "Sorszám", "Kis  "}));
    std::vector<bool> crosses;
    int lines = 0;
    for (const DrawOp &op : doc.pages[0].ops) {
        // Only the two cross boxes give Rect operations here. The empty one is drawn as well, with
        // cross unset.
        if (op.kind == DrawOp::Kind::Rect)
            crosses.push_back(op.cross);
        if (op.kind == DrawOp::Kind::Line)
            ++lines;
        if (op.text == "Sorszám") {
            EXPECT_EQ(op.font.family(), "Liberation Sans");
            // The draw operation carries the installed font at ten pixels to the point, so 8
            // becomes 80.
            EXPECT_EQ(op.font.pixelSize(), 80);
            // Turned by 90 degrees, the text takes a box that is taller than it is wide.
            EXPECT_GT(op.rect.height(), op.rect.width());
        }
    }
    EXPECT_EQ(crosses, (std::vector<bool>{true, false}));
    EXPECT_EQ(lines, 0);
    // The layout keeps the requested family.
    EXPECT_EQ(vertical.font.family, "Tahoma");
}

TEST(ReportLayout, FontStandIns)
{
    const std::pair<QString, QString> cases[] = {{"Arial", "Liberation Sans"},
                                                 {"Tahoma", "Liberation Sans"},
                                                 {"Times New Roman", "Liberation Serif"},
                                                 {"courier new", "Liberation Mono"},
                                                 {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto &[requested, installed] : cases)
        EXPECT_EQ(installedFamily(requested), installed) << requested.toStdString();
}

TEST(ReportLayout, ATextLongerThanItsBoxGrowsAndPushesWhatStandsBelowIt)
{
    QStringList remark;
    for (int i = 1; i <= 12; ++i)
        remark << QString("Megjegyzés %1. sora").arg(i);
    // Holds no line breaks, so more than one printed line can only come from wrapping.
    const QString finding = "a has a mellkas szintjében a hasfal izomzata nem feszes, puha áttapintható, a hasban kóros "
                            "elváltozás nem észlelhető, és a mondat még ennél is tovább tart a lap széléig";
    Report r;
    Band &b = r.addBand(BandKind::Detail, 20);
    b.addLabel(0, 0, "Megjegyzés:");
    Text &memo = b.addMemo(30, 0, 100, 8, remark.join('\n'));
    memo.stretch = false;                                 // a box of two lines
    b.addLabel(140, 4, "Mellette");                       // beside the memo: stays
    b.addLabel(0, 10, "Has:");                             // the next row: moves down with its value
    b.addText(30, 10, r.bandWidth() - 30, [&] { return finding; });   // unwrapped, past the margin
    b.addLabel(0, 15, "Szív:");
    b.addHLine(0, 19, r.bandWidth());

    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.pages[0];
    double remarkBottom = 0, hasTop = 0, szivTop = 0, besideTop = 0, ruleTop = 0;
    // Gathers the text that is none of the known labels and starts at the value column, 30 mm in.
    // The remark lines are recognised by "Megjegyzés" with a space after it, which keeps the label
    // "Megjegyzés:" out of remarkBottom.
    QStringList findingLines;
    for (const DrawOp &op : page.ops) {
        // normalized() makes right() the true right edge even if a rectangle is stored with a
        // negative width.
        EXPECT_LE(op.rect.normalized().right(), r.margins.left + r.bandWidth() + 1e-6) << op.text.toStdString();
        if (op.text.startsWith("Megjegyzés "))
            remarkBottom = std::max(remarkBottom, op.bottom());
        else if (op.text == "Has:")
            hasTop = op.top();
        else if (op.text == "Szív:")
            szivTop = op.top();
        else if (op.text == "Mellette")
            besideTop = op.top();
        else if (op.kind == DrawOp::Kind::Line)
            ruleTop = op.top();
        else if (op.kind == DrawOp::Kind::Text && op.rect.left() > r.margins.left + 29 && !op.text.startsWith("Megj"))
            findingLines << op.text;
    }
    // Every line printed, in order; the finding wraps at the right margin.
    QStringList printed = page.lines();
    for (const QString &line : remark)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString();
    ASSERT_GE(findingLines.size(), 2);
    // Joining with single spaces gives back the sentence, so it was broken only between words and
    // nothing was cut at the margin.
    EXPECT_EQ(findingLines.join(' '), finding);
    // What stood below each text stands below its last line, rows kept level.
    EXPECT_NEAR(besideTop, r.margins.top + 4, 1e-6);
    // "Has:" was placed at 10 mm, but the twelve remark lines reach further down, so the row
    // starts only where the last of them ends.
    EXPECT_GE(hasTop, remarkBottom - 1e-6);
    // Counts at least 3 mm for each wrapped line, so "Szív:" has to clear them all and not just
    // the first.
    EXPECT_GT(szivTop, hasTop + findingLines.size() * 3);
    EXPECT_GT(ruleTop, szivTop);
    // The band's height must take in the rule that was pushed down, or whatever follows the band
    // would print over it.
    EXPECT_GE(b.printedHeight() + 1e-6, ruleTop - r.margins.top);

    // Texts that fit leave the layout where it was placed.
    memo.text = remark.first();
    // The same report is prepared again with a one-line memo: the shifts of the first run must not
    // stay in the items. The finding still wraps, so only the two labels that depend on the memo
    // or stand beside it are checked.
    const Document fitting = r.prepare();
    for (const DrawOp &op : fitting.pages[0].ops)
        if (op.text == "Has:" || op.text == "Mellette")
            EXPECT_LE(op.top(), r.margins.top + 10 + 1e-6);
}

namespace {

// The lines a wrapped text item lays out, each with its box's width.
QStringList wrappedLines(const Text &t)
{
    // The operations go into a local list and only their text is kept. The item itself is const
    // here, so what it remembers of its measuring does not show in its fields.
    std::vector<DrawOp> ops;
    t.layoutIn(ops, TextRoom{});
    QStringList lines;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text)
            lines << op.text;
    return lines;
}

} // namespace

// An item remembers what it measured; laying it out again after its text,
// width or font changed must give what a fresh item gives.
TEST(ReportLayout, ATextLaidOutAgainWrapsAsAFreshItemWould)
{
    const QString a = "A munkavállaló a munkakörében alkalmas, a következő vizsgálat időpontja egy év múlva esedékes.";
    const QString b = "Alkalmas ideiglenesen, felülvizsgálat három hónap múlva, szemüveg használata kötelező.";
    Text item;
    item.wordWrap = true;
    item.width = 40;
    // Builds a new item on each call, with nothing measured before, as the standard to compare the
    // reused item with.
    const auto fresh = [&](const QString &text, double width, const Font &font) {
        Text t;
        t.wordWrap = true;
        t.width = width;
        t.font = font;
        t.text = text;
        return wrappedLines(t);
    };
    struct Case {
        QString text;
        double width;
        Font font;
    };
    // The text changes first, then the width, then the font's size and weight, and the plain first
    // case comes back in third and last place. If the item kept an old measurement after one of
    // these changes, it would return the lines of the case before.
    const Case cases[] = {
        {a, 40, Font()},          {b, 40, Font()},          {a, 40, Font()}, {a, 25, Font()},
        {a, 40, Font("Arial", 14)}, {a, 40, Font("Arial", 10, true)}, {a, 40, Font()},
    };
    QStringList first;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.text.left(10) + QString::number(c.width) + QString::number(c.font.size)).toStdString());
        item.text = c.text;
        item.width = c.width;
        item.font = c.font;
        const QStringList lines = wrappedLines(item);
        EXPECT_EQ(lines, fresh(c.text, c.width, c.font));
        // A text that fits on one line would look the same at many widths and fonts and would
        // prove nothing about wrapping.
        EXPECT_GT(lines.size(), 1);
        // Still empty only in the first case, so first keeps the lines of text a at 40 mm in the
        // default font for the final comparison.
        if (first.isEmpty())
            first = lines;
    }
    // Back at the first text, width and font: the first lines again.
    EXPECT_EQ(wrappedLines(item), first);
}
