// The page of one biological agent, as the templates print it and as the
// assessment's report prints it once per agent.
#include "employers/codes/BioMintaReport.h"

#include "platform/db/MemTable.h"
#include "platform/report/Renderer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zenka;
using namespace zenka::report;

namespace {

// An answer string is read by position: letter i goes into column i of this list. Reordering the
// entries would change which question each letter answers in every test here.
const char *const kBooleans[] = {"biologiai", "e_megbetegedes", "e_terjedes", "e_megelozes",
                                 "e_kezeles", "e_csoportositas", "e_intezkedes"};
// Ratings are plain text columns. agents() fills only k_kezeles, so the other six stay null on the
// printed page.
const char *const kRatings[] = {"k_biologiai", "k_megbetegedes", "k_terjedes", "k_megelozes",
                                "k_kezeles", "k_csoportositas", "k_intezkedes"};

// Agents with the template's columns; `answers` per agent: 'I' true, 'N' false, '-' null.
std::unique_ptr<db::MemTable> agents(const std::vector<std::pair<QString, QString>> &rows)
{
    // The caller owns the table, while a report only gets a raw pointer or reference to it, so the
    // returned pointer has to outlive the report's prepare().
    auto t = std::make_unique<db::MemTable>();
    t->addField("nev", db::FieldType::String, 100);
    t->addField("bnokod", db::FieldType::String, 8);
    t->addField("forras", db::FieldType::Memo);
    t->addField("kovetkezmeny", db::FieldType::String, 100);
    t->addField("valoszinuseg", db::FieldType::String, 100);
    t->addField("intezkedes", db::FieldType::Memo);
    for (const char *b : kBooleans)
        t->addField(b, db::FieldType::Boolean);
    for (const char *k : kRatings)
        t->addField(k, db::FieldType::String, 50);
    t->open();
    for (const auto &[name, answers] : rows) {
        t->append();
        t->fieldByName("nev").setValue(name);
        t->fieldByName("bnokod").setValue("A35");
        // The agent's name is repeated in this text, so a page can be checked for carrying its own
        // agent's source and not a neighbour's.
        t->fieldByName("forras").setValue("Sérült bőrön át " + name);
        t->fieldByName("intezkedes").setValue("Védőoltás");
        // Every answer string needs seven characters, because operator[] must not read past the
        // end; that is why "IN-----" is padded with dashes.
        for (int i = 0; i < 7; ++i) {
            const QChar a = answers[i];
            // A dash skips the assignment, which leaves the field null in the new row. Any letter
            // other than 'I' is stored as false, so a mistyped letter would print "Nem".
            if (a != QLatin1Char('-'))
                t->fieldByName(kBooleans[i]).setValue(a == QLatin1Char('I'));
        }
        t->fieldByName("k_kezeles").setValue("Sürgős intézkedés");
        t->post();
    }
    // Appending leaves the cursor on the last agent. Tests that read fields directly need it back
    // on the first row.
    t->first();
    return t;
}

// The answer column's texts of a page, in question order (the cells that read "Igen" or "Nem").
QStringList answersOf(const QStringList &lines)
{
    // Only whole lines count, so a longer text that contains one of the words is not taken for an
    // answer. An empty cell adds nothing: the list shows how many answers are missing, but not
    // which ones.
    QStringList a;
    for (const QString &l : lines)
        if (l == "Igen" || l == "Nem")
            a << l;
    return a;
}

// The left edge (mm) of the first text op that reads `text` on the page.
double leftOf(const Page &page, const QString &text)
{
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return op.rect.left();
    // This failure does not stop the test; the 0 returned afterwards only satisfies the return
    // type and is no usable position.
    ADD_FAILURE() << "no text " << text.toStdString();
    return 0;
}

} // namespace

TEST(BioAgentPage, EachAgentOnItsOwnPageWithItsOwnAnswers)
{
    // The first string ends in a dash, so its seventh question is null: "IIINNI-" must give six
    // answers, while "NNNIIIN" gives all seven.
    auto table = agents({{"Hepatitis B", "IIINNI-"}, {"Tetanusz", "NNNIIIN"}});
    Report r;
    r.dataset = table.get();
    AddBioAgentPage(r, *table, kBioAgentQuestionsTitle);
    const Document doc = r.prepare();
    // A fatal check, because the lines below index pages 0 and 1.
    ASSERT_EQ(doc.pageCount(), 2);
    const QString first = doc.pageTexts()[0];
    for (const char *t : {"Biológiai tényezők hatása", "Kórokozó (betegség) megnevezése:", "Hepatitis B", "BNO kód:",
                          "A35", "Sorszám", "Az anyag veszélyeire utaló kérdések", "Értékelés", "Kockázat jellege",
                          "1.)", "Biológiai kóroki tényező, ha van:", "a) Emberi megbetegedést okozhat?",
                          "d) A hatásos kezelés rendelkezésre áll?", "2.)", "3.)", "Sürgős intézkedés",
                          "Kiértékelés a 61/1999. (XII. 1.) EüM rendelet alapján",
                          "Fertőzés forrása, terjedési módja:", "Sérült bőrön át Hepatitis B",
                          "Kockázat várható következménye:", "Expozíció valószínűsége:",
                          "Megelőzésre javasolt intézkedések:", "Védőoltás"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(t))) << t << "\n" << first.toStdString();
    EXPECT_FALSE(first.contains("Tetanusz"));
    // Null answers print empty cells: six answers on the first page, seven on the second.
    EXPECT_EQ(answersOf(doc.pageLines(0)), QStringList({"Igen", "Igen", "Igen", "Nem", "Nem", "Igen"}));
    EXPECT_EQ(answersOf(doc.pageLines(1)), QStringList({"Nem", "Nem", "Nem", "Igen", "Igen", "Igen", "Nem"}));
    EXPECT_TRUE(doc.pageTexts()[1].contains("Tetanusz"));
}

TEST(BioAgentPage, AnswerTexts)
{
    // One row covers the three states a Boolean field can have: true, false and null. Null must
    // give an empty text and not "Nem".
    auto table = agents({{"x", "IN-----"}});
    EXPECT_EQ(BioAnswerText(table->fieldByName("biologiai")), "Igen");
    EXPECT_EQ(BioAnswerText(table->fieldByName("e_megbetegedes")), "Nem");
    EXPECT_EQ(BioAnswerText(table->fieldByName("e_terjedes")), "");
}

TEST(BioAgentPage, EveryQuestionPrintsWholeInItsColumnOfThePdf)
{
    auto table = agents({{"Hepatitis B", "IIINNIN"}});
    Report r;
    r.margins = {15, 15, 15, 15};
    // No dataset is set on the report here, unlike in the two-agent test, and a single page is
    // expected. The title is left to its default, which is the heading looked up below.
    AddBioAgentPage(r, *table);
    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("minta.pdf");
    ASSERT_TRUE(writePdf(doc, pdf));

    // The text of the question column only, read back from the PDF (points at 72 dpi).
    const double left = leftOf(doc.pages[0], kBioTemplateQuestionsTitle);
    const double right = leftOf(doc.pages[0], "Értékelés");
    // Converts millimetres to whole points, 72 to the 25.4 mm inch, and cuts the fraction: 15 mm
    // is 42.5 points and becomes "42".
    auto pt = [](double mm) { return QString::number(int(mm * 72 / 25.4)); };
    QProcess p;
    // At 72 dpi one pixel of the crop box equals one point, so the converted values fit directly.
    // The box starts 0.5 mm early to keep letters on the column's edge, and since the width is
    // unchanged it also ends 0.5 mm before the next column. The height of 842 points covers an A4
    // page, and "-" sends the text to standard output.
    p.start("pdftotext", {"-r", "72", "-x", pt(left - 0.5), "-y", "0", "-W", pt(right - left), "-H", "842", pdf, "-"});
    // Also fails when pdftotext cannot be started, so the tool has to be installed where the tests
    // run.
    ASSERT_TRUE(p.waitForFinished(30000));
    // A question that wraps in its column comes back with line breaks; simplified() turns them
    // into single blanks so that it can be found as one text. Words cut off by the column's edge
    // would still be missing.
    const QString column = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char *q : {"Biológiai kóroki tényező, ha van:", "a) Emberi megbetegedést okozhat?",
                          "b) Emberi közösségben való elterjedéssel számolni kell?", "c) A megbetegedés megelőzhető?",
                          "d) A hatásos kezelés rendelkezésre áll?", "A biológiai tényezők csoportosítása ismert?",
                          "A csoportosításnak megfelelő védelmi intézkedés megtörtént (2-4 csoport)?"})
        EXPECT_TRUE(column.contains(QString::fromUtf8(q))) << q << "\n" << column.toStdString();
}
