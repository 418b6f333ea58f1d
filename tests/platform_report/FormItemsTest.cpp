// The pieces forms and tables print with: framed cells whose text wraps
// within the cell, character boxes filled from a field, and form pages whose
// items stand where they were placed on the paper.
#include "ReportFixtures.h"

#include "platform/report/Report.h"
#include "tests/support/PrintedOverlaps.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::report;

namespace {

const QString kLong = QStringLiteral(
    "A csoportosításnak megfelelő védelmi intézkedés megtörtént (2-4 csoport)? A kérdés szövege annyira hosszú, "
    "hogy a cellában több sorba tördelődik.");

// The texts written between x = left and x = right (mm) on a page, top to bottom.
QStringList textsIn(const Page &page, double left, double right)
{
    QStringList out;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text && op.rect.left() >= left && op.rect.left() < right)
            out << op.text;
    return out;
}

std::vector<QRectF> frames(const Page &page)
{
    std::vector<QRectF> out;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Rect)
            out.push_back(op.rect);
    return out;
}

} // namespace

TEST(ReportTable, LongCellTextWrapsWithinTheCellAndTheRowGrows)
{
    Report r;
    r.margins = {10, 10, 10, 10};
    Band &band = r.addBand(BandKind::Detail, 5);
    Table &t = band.addTable(0, 0, {20, 60, 30}, Font("Arial", 10));
    const int first = t.addRow(8);
    t.cell(first, 0).text = "1.)";
    t.cell(first, 1).text = kLong;
    t.cell(first, 2).text = "Igen";
    const int second = t.addRow(8);
    t.cell(second, 1).text = "Rövid";
    r.addBand(BandKind::Detail, 6).addLabel(0, 0, "Utána");

    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.pages[0];
    // The whole text, line by line inside its column.
    const QStringList lines = textsIn(page, 30, 90);
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(' '), kLong) << lines.join('|').toStdString();
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text && op.rect.left() >= 30 && op.rect.left() < 90)
            EXPECT_LE(op.rect.right(), 90 + 1e-6) << op.text.toStdString();

    // The first row's three frames are as tall as its text; the second row
    // keeps its minimum height and starts where the first ends.
    const std::vector<QRectF> f = frames(page);
    ASSERT_EQ(f.size(), 6u);
    double textBottom = 0;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text && lines.contains(op.text) && op.text != "Rövid")
            textBottom = std::max(textBottom, op.rect.bottom());
    for (int c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(f[size_t(c)].height(), f[0].height());
        EXPECT_DOUBLE_EQ(f[size_t(3 + c)].top(), f[0].bottom());
        EXPECT_DOUBLE_EQ(f[size_t(3 + c)].height(), 8);
    }
    EXPECT_GT(f[0].height(), 8);
    EXPECT_NEAR(f[0].bottom(), textBottom + t.padding, 1e-6);
    // The band grew: the next band stands below the table.
    const QStringList all = page.lines();
    EXPECT_EQ(all.at(all.indexOf("Rövid") + 1), "Utána");

    // A single framed cell grows the same way.
    Report one;
    one.addBand(BandKind::Detail, 6).addCell(0, 0, 40, 6, kLong, Font("Arial", 10));
    const Document cellDoc = one.prepare();
    EXPECT_EQ(cellDoc.pageLines(0).join(' '), kLong);
    const std::vector<QRectF> cellFrame = frames(cellDoc.pages[0]);
    ASSERT_EQ(cellFrame.size(), 1u);
    EXPECT_GE(cellDoc.pageLines(0).size(), 4);
    EXPECT_GE(cellFrame[0].bottom(), cellDoc.pages[0].ops.back().rect.bottom());
}

TEST(ReportTable, TableWhoseValuesWrapPushesTheItemsBelowItAndItsBand)
{
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "wrapping value" : "one-line value");
        Report r;
        Band &band = r.addBand(BandKind::Detail, 5);
        Table &t = band.addTable(0, 0, {20, 60}, Font("Arial", 10));
        t.cell(t.addRow(5), 1).text = "Fejléc";
        const int row = t.addRow(5);
        t.cell(row, 0).text = "Egyéb";
        // What follows is placed below the table as built, its value unknown yet.
        std::vector<DrawOp> measured;
        const double placedBelow = t.layout(measured) + 1;
        t.cell(row, 1).value = [wraps] { return wraps ? kLong : QStringLiteral("Rövid"); };
        band.addLabel(0, placedBelow, "Alatta");
        band.addLabel(85, 0, "Mellette");
        band.height = placedBelow + 6;
        r.addBand(BandKind::Detail, 6).addLabel(0, 0, "Utána");

        const Document doc = r.prepare();
        const Page &page = doc.pages.at(0);
        double tableBottom = 0, below = -1, beside = -1, after = -1;
        for (const DrawOp &op : page.ops) {
            if (op.kind == DrawOp::Kind::Rect)
                tableBottom = std::max(tableBottom, op.rect.bottom());
            if (op.text == "Alatta")
                below = op.rect.top();
            if (op.text == "Mellette")
                beside = op.rect.top();
            if (op.text == "Utána")
                after = op.rect.top();
        }
        EXPECT_DOUBLE_EQ(beside, r.margins.top);
        if (!wraps) {
            EXPECT_NEAR(below, r.margins.top + placedBelow, 1e-6);
        } else {
            // As clear of the grown table as it stood of the table laid out.
            EXPECT_NEAR(below, tableBottom + 1, 1e-6);
        }
        EXPECT_GE(after, below + 6 - 1e-6);   // the band grew with it
    }
}

// The table's room (its layout with its values blank) is remembered between
// prints, and follows its fixed cells when a handler changes them: a report
// prepared again after a heading changed lays out as one built with it.
TEST(ReportTable, ItsRoomFollowsAFixedCellChangedBetweenPreparations)
{
    const auto build = [](Report &r, const QString &heading) -> Table & {
        Band &band = r.addBand(BandKind::Detail, 5);
        Table &t = band.addTable(0, 0, {20, 60}, Font("Arial", 10));
        t.cell(t.addRow(5), 1).text = heading;
        t.cell(t.addRow(5), 1).value = [] { return QStringLiteral("Rövid"); };
        band.addLabel(0, 12, "Alatta");
        return t;
    };
    const auto below = [](const Document &doc) {
        for (const DrawOp &op : doc.pages.at(0).ops)
            if (op.text == "Alatta")
                return op.rect.top();
        return -1.0;
    };
    Report changed;
    Table &t = build(changed, "Fejléc");
    const double before = below(changed.prepare());
    EXPECT_DOUBLE_EQ(below(changed.prepare()), before);
    t.cell(0, 1).text = kLong;
    Report fresh;
    build(fresh, kLong);
    EXPECT_DOUBLE_EQ(below(changed.prepare()), below(fresh.prepare()));
    t.cell(0, 1).text = "Fejléc";
    EXPECT_DOUBLE_EQ(below(changed.prepare()), before);
}

TEST(ReportTable, TableTallerThanThePageContinuesWithEveryRowWhole)
{
    Report r;
    Band &band = r.addBand(BandKind::Detail, 5);
    Table &t = band.addTable(0, 0, {15, 80}, Font("Arial", 10));
    for (int i = 1; i <= 40; ++i) {
        const int row = t.addRow(6);
        t.cell(row, 0).text = QString::number(i) + ".";
        t.cell(row, 1).text = QString("%1. sor: ").arg(i) + kLong;
    }
    const Document doc = r.prepare();
    ASSERT_GE(doc.pageCount(), 2);
    QStringList lines;
    for (const Page &p : doc.pages) {
        lines << textsIn(p, 26, 110);
        for (const DrawOp &op : p.ops)
            EXPECT_LE(op.bottom(), r.pageHeight() - r.margins.bottom + 1e-6);
    }
    const QString joined = lines.join(' ');
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(joined.contains(QString("%1. sor: ").arg(i) + kLong)) << i;
}

TEST(ReportCharBoxes, BoxesTakeTheCharactersOfTheBoundFieldOfEachRow)
{
    auto table = std::make_unique<db::MemTable>();
    table->addField("taj", db::FieldType::String, 20);
    table->open();
    for (const QVariant &v : {QVariant("123 456 788"), QVariant("987-654-321"), QVariant(), QVariant("12345678901")}) {
        table->append();
        table->fieldByName("taj").setValue(v);
        table->post();
    }
    Report r;
    r.dataset = table.get();
    CharBoxes &taj = r.addBand(BandKind::Detail, 8).addCharBoxes(0, 0, 5, 6, 9);
    taj.bind(*table, "taj");
    taj.format = [](const db::Field &f) {
        QString digits;
        for (const QChar c : f.asString())
            if (c.isDigit())
                digits += c;
        return digits;
    };
    auto boxes = [](const Document &doc) {
        QStringList out;
        for (const DrawOp &op : doc.pages[0].ops)
            if (op.kind == DrawOp::Kind::CharBoxes)
                out << op.text + "/" + QString::number(op.count);
        return out;
    };
    EXPECT_EQ(boxes(r.prepare()), (QStringList{"123456788/9", "987654321/9", "/9", "123456789/9"}));

    // Without the format the field's text as it is; a closed dataset leaves the boxes empty.
    taj.format = {};
    r.dataset = nullptr;
    table->first();
    EXPECT_EQ(boxes(r.prepare()), QStringList{"123 456 7/9"});
    table->close();
    EXPECT_EQ(boxes(r.prepare()), QStringList{"/9"});
}

TEST(ReportPageBand, EachRowFillsAPageWithItemsWherePlacedOnThePaper)
{
    auto table = report::test::partners({"Alfa", "Béta"});
    Report r;
    r.margins = {15, 15, 15, 15};
    r.dataset = table.get();
    r.addBand(BandKind::Title, 10).addLabel(0, 0, "Adatlapok");
    Band &form = r.addPageBand();
    form.addField(120, 30, 60, *table, "nev");
    form.addLabel(20, 288, "Aláírás");   // inside the bottom margin: nothing moves it
    r.addBand(BandKind::Summary, 8).addLabel(0, 0, "Vége");

    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.pageTexts(), (QStringList{"Adatlapok", "Alfa\nAláírás", "Béta\nAláírás", "Vége"}));
    for (int p : {1, 2}) {
        for (const DrawOp &op : doc.pages[size_t(p)].ops) {
            if (op.text == "Aláírás")
                EXPECT_EQ(op.rect.topLeft(), QPointF(20, 288));
            else
                EXPECT_EQ(op.rect.topLeft(), QPointF(120, 30));
        }
    }
}

TEST(ReportPageBand, WhatAFormPageCannotHoldContinuesUnderTheFormsTitleAndTheFieldsCaption)
{
    auto table = report::test::partners({"Alfa", "Béta"});
    QStringList remark, medicines;
    for (int i = 1; i <= 25; ++i) {
        remark << QString("Megjegyzés %1. sora").arg(i);
        medicines << QString("Gyógyszer %1. sora").arg(i);
    }
    Report r;
    r.title = "Orvosi igazolás";
    r.dataset = table.get();
    Band &form = r.addPageBand();
    form.addField(20, 20, 60, *table, "nev");
    Text &memo = form.addMemo(20, 30, 170, 10, {}, Font("Tahoma", 10));
    const auto alfa = [&] { return table->fieldByName("nev").asString() == "Alfa"; };
    memo.value = [&] { return alfa() ? remark.join('\n') : QString("Rövid"); };
    memo.stretch = false;
    memo.caption = "A vizsgáló orvos megjegyzései:";
    Text &list = form.addMemo(20, 270, 170, 0);   // grows, but the paper ends
    list.value = [&] { return alfa() ? medicines.join('\n') : QString(); };
    list.caption = "Gyógyszerek:";
    form.addText(150, 45, 0, [&] {
        return alfa() ? QString("egy érték, amely a lap jobb szélén túl is folytatódna tovább") : QString();
    });
    form.addLabel(20, 280, "Aláírás");

    const Document doc = r.prepare();
    // The form page of Alfa, its continuation, the form page of Béta (its short text fits).
    ASSERT_EQ(doc.pageCount(), 3);
    const QStringList first = doc.pageLines(0), more = doc.pageLines(1), second = doc.pageLines(2);
    EXPECT_EQ(first.count("Megjegyzés 1. sora") + first.count("Megjegyzés 2. sora"), 2);
    EXPECT_FALSE(first.contains("Megjegyzés 3. sora"));
    EXPECT_TRUE(first.contains("Aláírás"));
    ASSERT_GE(more.size(), 3);
    EXPECT_EQ(more[0], "Orvosi igazolás");
    EXPECT_EQ(more[1], "A vizsgáló orvos megjegyzései:");
    EXPECT_EQ(more.mid(2, 23), remark.mid(2));
    EXPECT_TRUE(more.contains("Gyógyszerek:"));
    // Every line of both texts, once, in order, over the form and its continuation.
    const QStringList all = first + more;
    for (const QStringList *text : {&remark, &medicines}) {
        int at = -1;
        for (const QString &line : *text) {
            EXPECT_EQ(all.count(line), 1) << line.toStdString();
            const int now = int(all.indexOf(line));
            EXPECT_GT(now, at) << line.toStdString();
            at = now;
        }
    }
    // The value past the right edge wraps in place on the form, none of it off the paper.
    EXPECT_TRUE(first.join(' ').contains("folytatódna tovább"));
    EXPECT_FALSE(more.join(' ').contains("folytatódna"));
    for (const Page &p : doc.pages)
        for (const DrawOp &op : p.ops)
            EXPECT_LE(op.rect.normalized().right(), 200 + 1e-6) << op.text.toStdString();
    EXPECT_TRUE(second.contains("Béta"));
    EXPECT_TRUE(second.contains("Rövid"));
    EXPECT_FALSE(second.contains("Orvosi igazolás"));
}

// What a form page cannot hold continues under the caption the field itself
// declares, never under a neighbour's text; a table's rows past the paper's
// foot continue under its headings. A rest without a caption is told.
TEST(ReportPageBand, RowsPastThePaperAndAFieldsRestContinueUnderTheirOwnCaptions)
{
    Report r;
    r.title = "Gépkezelő alkalmasság";
    Band &form = r.addPageBand();
    form.addLabel(20, 20, "Engedély tipusa:");
    form.addLabel(55, 30, "Szivattyúk és folyadékszállító gépek");   // another field's value
    Text &licence = form.addLabel(115, 30, "Energiaátalakító-berendezések és még sok egyéb gép", Font("Arial", 10, true));
    licence.width = 40;
    licence.wordWrap = true;
    licence.height = licence.lineHeight();
    licence.caption = "Engedély tipusa:";
    licence.memo = true;
    Table &t = form.addTable(20, 250, {20, 150});
    t.cell(t.addRow(6), 1).text = "Kockázatok";
    for (int i = 1; i <= 10; ++i) {
        const int row = t.addRow(8);
        t.cell(row, 0).text = QString("%1.").arg(i);
        t.cell(row, 1).text = QString("Kockázat %1. sora").arg(i);
    }
    Text &unnamed = form.addLabel(20, 100, "egy mező, amelynek nincs felirata, és nem fér el", Font("Arial", 10));
    unnamed.width = 30;
    unnamed.wordWrap = true;
    unnamed.height = unnamed.lineHeight();
    unnamed.memo = true;
    form.addLabel(20, 285, "Aláírás");

    QStringList told;
    static QStringList *sink;
    sink = &told;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        *sink << m;
    });
    const Document doc = r.prepare();
    qInstallMessageHandler(before);
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList lines = doc.pageLines(1);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Gépkezelő alkalmasság");
    EXPECT_EQ(lines[1], "Engedély tipusa:");
    EXPECT_FALSE(lines.contains("Szivattyúk és folyadékszállító gépek"));
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains("without its caption"));
    // Every row once, whole, over both pages, the headings again over the
    // continued rows; none on the form below its foot.
    const QStringList all = doc.allLines();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(all.count(QString("Kockázat %1. sora").arg(i)), 1) << i;
    EXPECT_TRUE(lines.contains("Kockázat 10. sora"));
    EXPECT_LT(lines.indexOf("Kockázatok"), lines.indexOf("Kockázat 10. sora"));
    for (const DrawOp &op : doc.pages[0].ops)
        if (op.kind == DrawOp::Kind::Text && op.text.startsWith("Kockázat"))
            EXPECT_LE(op.rect.bottom(), r.pageHeight() - r.margins.bottom + 1e-6) << op.text.toStdString();
}

// Character boxes in a flowing band cannot grow: the characters past the
// last box are written under them, and what stands below moves down.
TEST(ReportCharBoxes, InAFlowingBandTheRestIsWrittenUnderTheBoxes)
{
    Report r;
    Band &band = r.addBand(BandKind::Detail, 12);
    band.addCharBoxes(0, 0, 5, 6, 9).text = "12345678901234";
    band.addLabel(0, 7, "Alatta");
    r.addBand(BandKind::Detail, 6).addLabel(0, 0, "Utána");
    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageLines(0), (QStringList{"123456789", "01234", "Alatta", "Utána"}));
    // The rest stands below the boxes' frame, the label below the rest.
    double restBottom = 0, labelTop = 0;
    for (const DrawOp &op : doc.pages[0].ops) {
        if (op.text == "01234") {
            EXPECT_GE(op.rect.top(), 6 - 1e-6);
            restBottom = op.rect.bottom();
        }
        if (op.text == "Alatta")
            labelTop = op.rect.top();
    }
    EXPECT_GE(labelTop, restBottom - 1e-6);
}

// A form page that may break (keepTogether off): a grown text pushes what
// stands below it, the signature too, onto the next page; nothing is left
// under it or behind a signature.
TEST(ReportPageBand, AFormPageThatMayBreakKeepsItsSignatureBelowTheWholeText)
{
    QStringList remark;
    for (int i = 1; i <= 40; ++i)
        remark << QString("Megjegyzés %1. sora").arg(i);
    Report r;
    r.title = "Törzslap";
    Band &form = r.addPageBand();
    form.keepTogether = false;
    form.addLabel(20, 190, "A vizsgáló orvos megjegyzései:");
    Text &memo = form.addMemo(80, 190, 110, 10, remark.join('\n'));
    memo.stretch = false;
    form.addLabel(20, 205, "Oltási állapot feljegyezve:");
    form.addLabel(120, 270, "véleményező orvos");
    form.addLabel(20, 290, "lábjegyzet");   // within the bottom margin

    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList all = doc.allLines();
    for (const QString &line : remark)
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    EXPECT_GT(all.indexOf("Oltási állapot feljegyezve:"), all.indexOf("Megjegyzés 40. sora"));
    EXPECT_GT(all.indexOf("véleményező orvos"), all.indexOf("Oltási állapot feljegyezve:"));
    EXPECT_TRUE(doc.pageLines(1).contains("véleményező orvos"));
    for (const Page &p : doc.pages)
        for (const DrawOp &op : p.ops)
            EXPECT_LE(op.rect.bottom(), r.pageHeight() + 1e-6) << op.text.toStdString();

    // Nothing to push: the page stands as placed, the margin's label included.
    memo.text = "Rövid";
    const Document one = r.prepare();
    ASSERT_EQ(one.pageCount(), 1);
    for (const DrawOp &op : one.pages[0].ops)
        if (op.text == "lábjegyzet")
            EXPECT_EQ(op.rect.topLeft(), QPointF(20, 290));
}

// The items of one keep group on a form page that may break (a signature
// block) go to the next page together when the text above pushes them
// across the page's foot.
TEST(ReportPageBand, AKeepGroupOfABreakingFormPageIsNeverParted)
{
    Report r;
    r.title = "Levél";
    Band &form = r.addPageBand();
    form.keepTogether = false;
    Text &memo = form.addMemo(20, 200, 170, 10, {});
    memo.stretch = false;
    std::vector<Item *> block = {&form.addLabel(20, 215, "Kelt: Szeged"), &form.addLabel(20, 223, "Üdvözlettel:"),
                                 &form.addLabel(30, 235, "P.H."), &form.addHLine(110, 237, 70),
                                 &form.addLabel(110, 238, "Dr. Orvos Olga")};
    for (Item *i : block)
        i->keepGroup = 1;
    for (int lines = 10; lines <= 26; ++lines) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QString("Leírás %1. sora").arg(i);
        memo.text = text.join('\n');
        const Document doc = r.prepare();
        std::set<int> pages;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const char *t : {"Kelt: Szeged", "Üdvözlettel:", "P.H.", "Dr. Orvos Olga"})
                if (doc.pageLines(p).contains(QString::fromUtf8(t)))
                    pages.insert(p);
        EXPECT_EQ(pages.size(), 1u) << doc.allLines().join('|').toStdString();
        EXPECT_GT(doc.allLines().indexOf("Kelt: Szeged"), doc.allLines().indexOf(text.last()));
    }
}

// A value of several typed lines in a flowing band pushes what follows it,
// and its band keeps the room it had below it: the next band's title does
// not touch its last line, on the first page or after a page break.
TEST(ReportLayout, AValueOfManyLinesPushesWhatFollowsAndKeepsClearOfTheNextBand)
{
    QStringList finding;
    for (int i = 1; i <= 10; ++i)
        finding << QString("Lelet %1. sora").arg(i);
    for (const double top : {0.0, 252.0}) {
        SCOPED_TRACE(top);
        Report r;
        r.addBand(BandKind::Detail, top > 0 ? top : 0.1);
        Band &findings = r.addBand(BandKind::Detail, 10);
        findings.keepTogether = false;
        findings.addLabel(0, 0, "Has:");
        findings.addText(30, 0, 150, [&] { return finding.join('\n'); });
        findings.addLabel(0, 5, "Rektális:");
        r.addBand(BandKind::Detail, 8).addLabel(0, 1, "Felírt gyógyszerek");
        const Document doc = r.prepare();
        double lastBottom = 0, rectalTop = 0, titleTop = 0;
        int lastPage = -1, titlePage = -2;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const DrawOp &op : doc.pages[size_t(p)].ops) {
                if (op.text == "Lelet 10. sora")
                    lastBottom = op.rect.bottom(), lastPage = p;
                if (op.text == "Rektális:")
                    rectalTop = op.rect.top();
                if (op.text == "Felírt gyógyszerek")
                    titleTop = op.rect.top(), titlePage = p;
            }
        ASSERT_EQ(lastPage, titlePage);
        EXPECT_EQ(lastPage, top > 0 ? 1 : 0);
        EXPECT_GE(titleTop, lastBottom + 1) << "the title clear of the finding's last line";
        if (top == 0)
            EXPECT_GE(rectalTop, lastBottom - 1e-6) << "the next finding below the last line";
    }
}

namespace {

// The warnings the layer gives while `prepare` runs.
QStringList toldWhile(const std::function<void()> &prepare)
{
    static QStringList *sink;
    QStringList told;
    sink = &told;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.startsWith("report: "))
            *sink << m;
    });
    prepare();
    qInstallMessageHandler(before);
    return told;
}

const DrawOp *opOf(const Page &page, const QString &text)
{
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

double lowestText(const Page &page)
{
    double bottom = 0;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text)
            bottom = std::max(bottom, op.rect.bottom());
    return bottom;
}

} // namespace

// A value of a signed form stays on its page: longer than its line, it wraps
// in place and everything below it moves down, the signature with it; where
// the page has no room left the grown values get a smaller font (not below
// 7 pt), and only when even that cannot hold them do they continue, told.
TEST(ReportPageBand, AFormValueWrapsInPlaceAndIsSetSmallerWhereThePageHasNoRoom)
{
    const QString name = "Dr. Szentgyörgyváry-Kökényesi Alexandra Erzsébet Magdolna Borbála";
    Report r;
    r.title = "Alkalmassági vélemény";
    r.margins = {10, 10, 10, 10};
    Band &form = r.addPageBand();
    form.addLabel(20, 50, "Név:");
    Text &value = form.addLabel(40, 50, {}, Font("Tahoma", 10, true));
    value.width = 60;
    value.wordWrap = true;
    value.height = value.lineHeight();
    value.caption = "Név:";
    value.value = [&] { return name; };
    form.addLabel(20, 56, "Születési helye:");
    form.addLabel(60, 56, "Hódmezővásárhely");
    Text &kelt = form.addLabel(20, 240, "Kelt: Szeged");
    form.addHLine(120, 258, 60);
    form.addLabel(120, 259, "véleményező orvos");

    Document doc;
    QStringList told = toldWhile([&] { doc = r.prepare(); });
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(doc.pages[0].rests.empty());
    EXPECT_EQ(doc.allLines().join(' ').simplified().count(name.section(' ', -1)), 1);
    QStringList valueLines;
    for (const DrawOp &op : doc.pages[0].ops)
        if (op.kind == DrawOp::Kind::Text && op.rect.left() == 40)
            valueLines << op.text;
    EXPECT_EQ(valueLines.join(' '), name);
    ASSERT_GE(valueLines.size(), 2);
    // The row below moved down under the value's last line, caption and
    // value level; what stands further down kept its place in the free room.
    const DrawOp *caption = opOf(doc.pages[0], "Születési helye:");
    const DrawOp *place = opOf(doc.pages[0], "Hódmezővásárhely");
    const DrawOp *last = opOf(doc.pages[0], valueLines.last());
    ASSERT_TRUE(caption && place && last);
    EXPECT_GE(caption->rect.top(), last->rect.bottom());
    EXPECT_EQ(caption->rect.top(), place->rect.top());
    EXPECT_EQ(opOf(doc.pages[0], "Kelt: Szeged")->rect.top(), 240);
    EXPECT_EQ(opOf(doc.pages[0], "véleményező orvos")->rect.top(), 259);
    EXPECT_EQ(value.font.size, 10) << "the item keeps its own font";

    // Low on the page, with no room below: the value is set smaller, its
    // lines all on the page above its foot.
    kelt.visible = false;
    value.y = 275;
    doc = r.prepare();
    told = toldWhile([&] { doc = r.prepare(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.pageTexts().join("|").toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    double smallest = 99;
    QStringList low;
    for (const DrawOp &op : doc.pages[0].ops)
        if (op.kind == DrawOp::Kind::Text && op.rect.left() == 40) {
            low << op.text;
            smallest = std::min(smallest, op.font.pixelSize() / 10.0);
        }
    EXPECT_EQ(low.join(' '), name);
    EXPECT_LT(smallest, 10);
    EXPECT_GE(smallest, Text::kSmallestFormFont);
    EXPECT_LE(lowestText(doc.pages[0]), r.pageHeight() - r.margins.bottom + 1e-6);

    // No room even at 7 pt: nothing is lost, the rest continues, and the
    // form's fault is told.
    value.y = 284;
    told = toldWhile([&] { doc = r.prepare(); });
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains("cannot hold its values"));
    EXPECT_EQ(doc.allLines().join(' ').simplified().count(name.section(' ', -1)), 1);
    ASSERT_EQ(doc.pageCount(), 2);
    ASSERT_EQ(doc.pages[1].rests.size(), 1u);
    EXPECT_FALSE(doc.pages[1].rests[0].memo);
}

// Only a memo continues: under the form's title and its own caption; the
// signed page says that a continuation follows, and two rests under one
// caption are told.
TEST(ReportPageBand, OnlyAMemoContinuesAndTheSignedPageSaysSo)
{
    QStringList remark;
    for (int i = 1; i <= 30; ++i)
        remark << QString("Megjegyzés %1. sora").arg(i);
    Report r;
    r.title = "Alkalmassági vélemény";
    Band &form = r.addPageBand();
    form.addLabel(20, 20, "Név: Kiss Anna");
    Text &memo = form.addMemo(20, 200, 170, 20, remark.join('\n'));
    memo.stretch = false;
    memo.caption = "Megjegyzés:";
    Text &other = form.addMemo(20, 230, 170, 8, remark.join('\n'));
    other.stretch = false;
    other.caption = "Megjegyzés:";
    form.addLabel(120, 260, "véleményező orvos");

    Document doc;
    const QStringList told = toldWhile([&] { doc = r.prepare(); });
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.pageLines(0).contains("A folytatás a következő lapon."));
    EXPECT_TRUE(doc.pageLines(0).contains("véleményező orvos"));
    EXPECT_EQ(doc.pageLines(1).first(), "Alkalmassági vélemény");
    EXPECT_EQ(doc.pages[1].continues, 0);
    ASSERT_EQ(doc.pages[1].rests.size(), 2u);
    EXPECT_TRUE(doc.pages[1].rests[0].memo && doc.pages[1].rests[1].memo);
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains("under one caption"));
    EXPECT_EQ(zenka::test::OverlappingTexts(doc).join('\n').toStdString(), "");

    other.caption = "Gyógyszerek:";
    EXPECT_TRUE(toldWhile([&] { doc = r.prepare(); }).isEmpty());
}

// A form page that may break never parts a value's lines: the value and its
// caption go to the next page together.
TEST(ReportPageBand, AFormPageThatMayBreakKeepsAValueWithItsCaption)
{
    QStringList remark;
    for (int i = 1; i <= 60; ++i)
        remark << QString("Megjegyzés %1. sora").arg(i);
    Report r;
    r.title = "Törzslap";
    Band &form = r.addPageBand();
    form.keepTogether = false;
    Text &memo = form.addMemo(20, 20, 170, 10, {});
    memo.stretch = false;
    Text &value = form.addLabel(45, 30, {}, Font("Tahoma", 10, true));
    value.width = 30;
    value.wordWrap = true;
    value.height = value.lineHeight();
    value.text = "Nyomokban pozitív, ismételt vizsgálat szükséges";
    form.addLabel(20, 30, "Cukor:");
    for (int lines = 40; lines <= 60; ++lines) {
        memo.text = remark.mid(0, lines).join('\n');
        const Document doc = r.prepare();
        int captionPage = -1;
        std::set<int> valuePages;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const DrawOp &op : doc.pages[size_t(p)].ops) {
                if (op.text == "Cukor:")
                    captionPage = p;
                if (op.kind == DrawOp::Kind::Text && op.rect.left() == 45)
                    valuePages.insert(p);
            }
        ASSERT_EQ(valuePages.size(), 1u) << lines;
        EXPECT_EQ(*valuePages.begin(), captionPage) << lines;
    }
}
