// The code-tree pickers: the trees they build from their tables, search and
// continued search, which nodes can be picked, the write-backs into the
// caller's row (left unposted) and the FEOR picker's result.
#include "employers/codes/TFormExpozicioKodok.h"
#include "employers/codes/TFormFeor.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "employers/codes/TFormFixdata_Beutalas.h"
#include "employers/codes/TFormTeaor.h"
#include "platform/db/Query.h"
#include "tests/employers/CodeTableFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;
using namespace zenka::test;

namespace {

// The tree as lines, two blanks of indent per level.
QStringList dump(const QTreeWidget &tree)
{
    QStringList lines;
    // A std::function, since the lambda has to call itself by name. Each parent is written before
    // its children, so the order of the lines and their indent together fix the tree's shape; a
    // node at depth 2 starts with four blanks.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// Returns the first node whose whole text matches. The failure is not fatal, so a caller that
// dereferences the result relies on the node being there.
QTreeWidgetItem *nodeNamed(const CodeTreePicker &p, const QString &text)
{
    for (QTreeWidgetItem *n : p.nodes())
        if (n->text(0) == text)
            return n;
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

// Only makes the node current, as moving through the tree would. Tests rely on this not being a
// pick in itself.
void selectNode(CodeTreePicker &p, const QString &text)
{
    QTreeWidgetItem *n = nodeNamed(p, text);
    p.codeTree->setCurrentItem(n);
}

// Emits the tree's signal directly instead of clicking at a position, so the node need not be
// expanded or scrolled into view. The node is made current first, because the signal passes the
// current item.
void doubleClick(CodeTreePicker &p, const QString &text)
{
    selectNode(p, text);
    emit p.codeTree->itemDoubleClicked(p.codeTree->currentItem(), 0);
}

QString selectedText(const CodeTreePicker &p)
{
    const auto selected = p.codeTree->selectedItems();
    return selected.isEmpty() ? QStringLiteral("<none>") : selected.first()->text(0);
}

// Adds a stand-alone target table to the code tables, so a test can see both what a picker writes
// into the open row and what has reached the database.
class CodeTreePickersTest : public CodeTableFixture {
protected:
    // The caller's row: a dataset on a table of its own with one saved row.
    db::Query &targetRow(const QString &columns)
    {
        // Each test names the columns its picker writes to. All of them are null in the single
        // row, so any value found later comes from a pick. The table has a fixed name, so this can
        // be called once per test.
        database.exec("CREATE TABLE hivo (hivo_kod serial primary key, " + columns + ");"
                      "INSERT INTO hivo (hivo_kod) VALUES (1)");
        // The row is edited through the data module's connection, while value() reads through the
        // test database. Edits that were not posted therefore do not show up in value().
        target = std::make_unique<db::Query>(&dm->ZConnection);
        target->sql = {"select *", "from hivo"};
        target->open();
        return *target;
    }
    // Held by the fixture so that the reference returned by targetRow() stays valid for the whole
    // test body.
    std::unique_ptr<db::Query> target;
};

} // namespace

TEST_F(CodeTreePickersTest, TreesByCodeLengthLeaveOtherLengthsOutAndHangOrphansAtTheRoot)
{
    // The rows are out of code order, so the expected trees also prove the sorting. 'C' with one
    // character and 'A0111' with five must appear in neither tree.
    const char *rows = "('B011', 'Négy B'), ('A011', 'Négy'), ('0111', 'Árva'), ('A0', 'Kettő'), ('A01', 'Három'),"
                       " ('A0111', 'Öt'), ('A012', 'Négy 2'), ('B0', 'Kettő B'), ('C', 'Egy')";
    database.exec(QStringLiteral("INSERT INTO fixdata_teaor (teaor, megnevezes) VALUES ") + rows);
    database.exec(QStringLiteral("INSERT INTO fixdata_bno (bno, megnevezes) VALUES ") + rows);
    // The tree is dumped without showing the window, so the rows have to be inserted before the
    // picker is constructed. This holds for all pickers below.
    TFormTeaor teaor;
    // Ordered by code; a 4-character code before any 3-character one is a
    // root, and so is one that follows a new 2-character code directly.
    EXPECT_EQ(dump(*teaor.codeTree), (QStringList{"0111 Árva", "A0 Kettő", "  A01 Három", "    A011 Négy",
                                                   "    A012 Négy 2", "B0 Kettő B", "B011 Négy B"}));
    // The BNO tree gives such codes a node of their 3-character group, with
    // no name, and picks none of those nodes.
    TFormFixdata_BNO bno;
    // The made-up groups are the first three characters of the code: '0111' gives "011" at the
    // root, and 'B011' gives "B01" under the existing "B0". 'A011' needs none, as 'A01' has a row.
    EXPECT_EQ(dump(*bno.codeTree), (QStringList{"011", "  0111 Árva", "A0 Kettő", "  A01 Három", "    A011 Négy",
                                                 "    A012 Négy 2", "B0 Kettő B", "  B01", "    B011 Négy B"}));
    EXPECT_FALSE(codetree::fourCharacterCode(*nodeNamed(bno, "B01")));
}

TEST_F(CodeTreePickersTest, InstitutionsGoUnderTheirCountyAndExposureCodesUnderTheirGroup)
{
    // Budapest is inserted first but expected last, and Mohács before Pécs, so counties and the
    // institutions within them are sorted. The null code leaves its place empty, which puts two
    // separators next to each other.
    database.exec("INSERT INTO fixdata_beutalas (megye, intezet, gyfkod, nev) VALUES"
                  " ('Budapest', 'Semmelweis - Klinikák', NULL, 'Audiológia'),"
                  " ('Baranya', 'Pécsi Klinika', '02-001', 'Szemészet'),"
                  " ('Baranya', 'Mohácsi Kórház', '02-002', 'Belgyógyászat')");
    TFormFixdata_Beutalas institutions;
    EXPECT_EQ(dump(*institutions.codeTree),
              (QStringList{"Baranya", "  Mohácsi Kórház - 02-002 - Belgyógyászat", "  Pécsi Klinika - 02-001 - Szemészet",
                           "Budapest", "  Semmelweis - Klinikák -  - Audiológia"}));

    // The masol column decides the role of a row: '1' opens a group, and '0' hangs a code under
    // the latest group, or at the root when there is none yet, as with 099. Rows with '2' or null
    // are left out. Group rows have no code, so the order cannot come from eukod.
    database.exec("INSERT INTO fixdata_expozicio (eukod, szoveg, masol) VALUES ('099', 'Csoport előtt', '0'),"
                  " (NULL, '1. Vegyi anyagok', '1'), ('112', 'Ólom', '0'), ('113', 'Kihagyva', '2'),"
                  " ('114', 'Jelöletlen', NULL), (NULL, '5. Fizikai tényezők', '1'), ('503', 'Zaj', '0')");
    TFormExpozicioKodok exposure;
    EXPECT_EQ(dump(*exposure.codeTree),
              (QStringList{"[099] Csoport előtt", "1. Vegyi anyagok", "  [112] Ólom", "5. Fizikai tényezők",
                           "  [503] Zaj"}));
}

TEST_F(CodeTreePickersTest, SearchFindsEachLaterHitAndStopsAtTheLast)
{
    // The search looks anywhere in the node's text: "1312 Harmadik" is hit by the end of its code,
    // and "1211 Vezető 12", which holds the text twice, counts as one hit. The two "Más" nodes
    // must be skipped.
    database.exec("INSERT INTO fixdata_feor (szam, szoveg) VALUES ('12', 'Tizenkettő'), ('121', 'Egy'),"
                  " ('1211', 'Vezető 12'), ('13', 'Más'), ('131', 'Más'), ('1312', 'Harmadik')");
    TFormFeor feor;
    showWindow(feor);
    feor.searchEdit->setText("12");
    QTest::mouseClick(feor.searchButton, Qt::LeftButton);
    EXPECT_EQ(selectedText(feor), "12 Tizenkettő");
    EXPECT_TRUE(feor.codeTree->hasFocus());
    QStringList further;
    // Three hits remain after the first, so two of the five clicks go past the end. Both must
    // leave nothing selected, which shows that the search does not wrap round to the top.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(feor.searchNextButton, Qt::LeftButton);
        further << selectedText(feor);
    }
    EXPECT_EQ(further, (QStringList{"121 Egy", "1211 Vezető 12", "1312 Harmadik", "<none>", "<none>"}));

    // The position outlives the showing; "Keresés" starts again at the top.
    feor.hide();
    showWindow(feor);
    // The earlier clicks had used up the hits, so continuing after the window is shown again still
    // finds nothing.
    QTest::mouseClick(feor.searchNextButton, Qt::LeftButton);
    EXPECT_EQ(selectedText(feor), "<none>");
    // A new search goes back to "12 Tizenkettő", and the next click has to move on from there to
    // "121 Egy".
    QTest::mouseClick(feor.searchButton, Qt::LeftButton);
    QTest::mouseClick(feor.searchNextButton, Qt::LeftButton);
    EXPECT_EQ(selectedText(feor), "121 Egy");
    // Case matters; an empty text finds nothing.
    feor.searchEdit->setText("más");
    QTest::mouseClick(feor.searchButton, Qt::LeftButton);
    EXPECT_EQ(selectedText(feor), "<none>");
    // Every text contains the empty one, so without a rule of its own an empty search would select
    // the first node.
    feor.searchEdit->clear();
    QTest::mouseClick(feor.searchButton, Qt::LeftButton);
    EXPECT_EQ(selectedText(feor), "<none>");
}

TEST_F(CodeTreePickersTest, ABnoPickWritesCodeAndNameIntoTheCallersRowUnpostedAndTellsACut)
{
    // With the blank kept in front, the picked name is 71 characters long. The 60-character column
    // then holds the blank and 59 letters, which are the numbers the message and the field are
    // checked against.
    const QString longName = QString(70, QLatin1Char('x'));
    database.exec("INSERT INTO fixdata_bno (bno, megnevezes) VALUES ('A0', 'Csoport'), ('A00', 'Kolera'),"
                  " ('A000', '" + longName + "')");
    // The picker finds its targets by the column names who and nev, so the caller's row must have
    // both.
    db::Query &row = targetRow("who varchar(10), nev varchar(60)");
    TFormFixdata_BNO bno;
    // Set before the window is shown, since the visibility of the post button is checked right
    // after the showing.
    bno.SelectMode = true;
    bno.Target.setDataset(&row);
    showWindow(bno);
    EXPECT_TRUE(bno.SpeedButtonPost->isVisible());

    // Group nodes are not picked: the window stays open and nothing is written.
    for (const QString group : {"A0 Csoport", "A00 Kolera"}) {
        // Neither a two-character nor a three-character code may be picked; only the
        // four-character one below closes the window.
        doubleClick(bno, group);
        EXPECT_TRUE(bno.isVisible());
        EXPECT_FALSE(row.isEditing());
    }
    doubleClick(bno, "A000 " + longName);
    EXPECT_FALSE(bno.isVisible());
    ASSERT_EQ(row.state(), db::DatasetState::Edit);
    EXPECT_EQ(row.fieldByName("who").asString(), "A000");
    // The name keeps the blank after the code; a column narrower than the
    // picked name cuts it, and says so.
    EXPECT_EQ(row.fieldByName("nev").asString(), " " + longName.left(59));
    EXPECT_TRUE(dialogs.sawText("A(z) „nev” mezőbe legfeljebb 60 karakter fér, a(z) 71 karakteres szöveg vége nem került bele!"))
        << dialogs.texts().join("|").toStdString();
    // The saved row must still be empty, because posting is left to the caller. Each column has
    // its own coalesce, since joining a null with || would make the whole result null.
    EXPECT_EQ(value("select coalesce(who, '') || coalesce(nev, '') from hivo"), "");
    // Ends the edit left open by the pick; otherwise the last isEditing() check would see the old
    // edit and not a new one.
    row.cancel();

    // Browsing from the main window picks nothing, by no means.
    bno.SelectMode = false;
    showWindow(bno);
    EXPECT_FALSE(bno.SpeedButtonPost->isVisible());
    doubleClick(bno, "A000 " + longName);
    bno.codeTree->setFocus();
    QTest::keyClick(bno.codeTree, Qt::Key_Return);
    // Calls the pick directly, past the mouse and the keyboard, so the mode has to be respected
    // inside Pick() itself and not just by hiding the button.
    bno.Pick();
    EXPECT_TRUE(bno.isVisible());
    EXPECT_FALSE(row.isEditing());
}

TEST_F(CodeTreePickersTest, AnExposurePickAppendsTheCodeAndRefusesPastTheColumnWidth)
{
    database.exec("INSERT INTO fixdata_expozicio (eukod, szoveg, masol) VALUES (NULL, '5. Fizikai', '1'),"
                  " ('503', 'Zaj', '0'), ('112', 'Ólom', '0')");
    // Sixteen characters hold two codes but not three. The first pick writes "[503] " with 6
    // characters, the second adds a blank and "[112] " to make 13, and a third would need 20.
    db::Query &row = targetRow("diagnozis varchar(16)");
    TFormExpozicioKodok exposure;
    exposure.Target.setDataset(&row);
    showWindow(exposure);

    // The tree does not pick: Enter moves on, a double-click does nothing.
    selectNode(exposure, "[503] Zaj");
    exposure.codeTree->setFocus();
    // Unlike in the BNO and institution pickers, Enter in this tree only passes the focus on; the
    // post button is what picks.
    QTest::keyClick(exposure.codeTree, Qt::Key_Return);
    doubleClick(exposure, "[503] Zaj");
    EXPECT_FALSE(row.isEditing());
    EXPECT_FALSE(exposure.codeTree->hasFocus());

    selectNode(exposure, "5. Fizikai");
    // A group heading has no code to append, so the button must leave the row untouched.
    QTest::mouseClick(exposure.SpeedButtonPost, Qt::LeftButton);
    EXPECT_FALSE(row.isEditing());
    selectNode(exposure, "[503] Zaj");
    QTest::mouseClick(exposure.SpeedButtonPost, Qt::LeftButton);
    EXPECT_FALSE(exposure.isVisible());
    EXPECT_EQ(row.fieldByName("diagnozis").asString(), "[503] ");

    // The row is still in edit from the first pick, and the second one appends to that unposted
    // text. Reading the saved value instead would lose "[503] ".
    showWindow(exposure);
    selectNode(exposure, "[112] Ólom");
    QTest::mouseClick(exposure.SpeedButtonPost, Qt::LeftButton);
    EXPECT_EQ(row.fieldByName("diagnozis").asString(), "[503]  [112] ");

    // A third code would not fit into 16 characters: refused with a message.
    showWindow(exposure);
    selectNode(exposure, "[503] Zaj");
    QTest::mouseClick(exposure.SpeedButtonPost, Qt::LeftButton);
    // A refused pick keeps the window open and the text whole. The code is not cut to fit, as the
    // BNO name is.
    EXPECT_TRUE(exposure.isVisible());
    EXPECT_EQ(row.fieldByName("diagnozis").asString(), "[503]  [112] ");
    EXPECT_TRUE(dialogs.sawText("A kód nem fér el a diagnózis mezőben (legfeljebb 16 karakter)!"))
        << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(value("select coalesce(diagnozis, '-') from hivo"), "-");
}

TEST_F(CodeTreePickersTest, AnInstitutionPickFillsNameCodeAndFieldOfCareEvenWhenTheNameHoldsTheSeparator)
{
    // The institution and the field of care both contain " - ", so splitting the node's text at
    // the separator would give five parts for three columns. The expected values can only be met
    // by keeping the three parts apart.
    database.exec("INSERT INTO fixdata_beutalas (megye, intezet, gyfkod, nev) VALUES"
                  " ('Budapest', 'Semmelweis - Klinikák', '01-100', 'Audiológia - gyermek')");
    db::Query &row = targetRow("nev varchar(80), intezmenykod varchar(15), terulet varchar(140)");
    TFormFixdata_Beutalas institutions;
    institutions.Target.setDataset(&row);
    institutions.SelectMode = true;
    showWindow(institutions);
    // A county is only a group: double-clicking it must neither close the window nor start an
    // edit.
    doubleClick(institutions, "Budapest");
    EXPECT_TRUE(institutions.isVisible());
    EXPECT_FALSE(row.isEditing());
    selectNode(institutions, "Semmelweis - Klinikák - 01-100 - Audiológia - gyermek");
    institutions.codeTree->setFocus();
    QTest::keyClick(institutions.codeTree, Qt::Key_Return);
    EXPECT_FALSE(institutions.isVisible());
    EXPECT_EQ(row.fieldByName("nev").asString(), "Semmelweis - Klinikák");
    EXPECT_EQ(row.fieldByName("intezmenykod").asString(), "01-100");
    EXPECT_EQ(row.fieldByName("terulet").asString(), "Audiológia - gyermek");
    EXPECT_TRUE(row.isEditing());
}

TEST_F(CodeTreePickersTest, TheFeorResultIsResetAtEveryShowingAndSetOnlyByAPick)
{
    database.exec("INSERT INTO fixdata_feor (szam, szoveg) VALUES ('41', 'Irodai'), ('411', 'Általános'),"
                  " ('4111', 'Általános irodai adminisztrátor')");
    TFormFeor feor;
    // Leftovers of an earlier pick are planted on purpose. Showing the window has to clear the
    // text and set Cancelled, so a caller never takes an old result for a new one.
    programState().SelectedFeorText = "régi";
    feor.Cancelled = false;
    showWindow(feor);
    EXPECT_TRUE(feor.Cancelled);
    EXPECT_TRUE(programState().SelectedFeorText.isEmpty());

    // Enter on a group node leaves the window open and the focus in the tree.
    selectNode(feor, "411 Általános");
    feor.codeTree->setFocus();
    // Enter on a group must not act as Tab here, so the focus is checked as well; the next Enter
    // relies on the tree still having it.
    QTest::keyClick(feor.codeTree, Qt::Key_Return);
    EXPECT_TRUE(feor.isVisible());
    EXPECT_TRUE(feor.codeTree->hasFocus());
    selectNode(feor, "4111 Általános irodai adminisztrátor");
    QTest::keyClick(feor.codeTree, Qt::Key_Return);
    EXPECT_FALSE(feor.isVisible());
    EXPECT_FALSE(feor.Cancelled);
    EXPECT_EQ(programState().SelectedFeorText, "4111 Általános irodai adminisztrátor");

    // Esc after that pick: nothing picked this time.
    showWindow(feor);
    // Esc has nothing to undo: showing the window already dropped the last pick, and closing
    // without a new one must leave it that way.
    QTest::keyClick(feor.codeTree, Qt::Key_Escape);
    EXPECT_FALSE(feor.isVisible());
    EXPECT_TRUE(feor.Cancelled);
    EXPECT_TRUE(programState().SelectedFeorText.isEmpty());
    // The program state is shared by the whole process and the fixture's TearDown does not reset
    // it, so the test clears it for those that follow.
    programState() = {};
}

TEST_F(CodeTreePickersTest, TeaorSearchesWhenTheSearchEditIsLeftAndPicksTheFourCharacterCode)
{
    // 'A' is a one-character code and gets no node, which is why three nodes are expected from
    // four rows.
    database.exec("INSERT INTO fixdata_teaor (teaor, megnevezes) VALUES ('A', 'MEZŐGAZDASÁG'), ('01', 'Növénytermesztés'),"
                  " ('011', 'Nem évelő növény'), ('0111', 'Gabonaféle termesztése')");
    db::Query &row = targetRow("teaor varchar(4)");
    TFormTeaor teaor;
    teaor.Target.setDataset(&row);
    showWindow(teaor);
    EXPECT_EQ(teaor.nodes().size(), 3u);
    teaor.searchEdit->setFocus();
    typeText(teaor.searchEdit, "Gabona");
    // A click made in code does not take the focus, so the search edit is left only by the next
    // line. That change of focus, and no search button, is what selects the hit.
    teaor.SpeedButtonExpand->click();
    teaor.codeTree->setFocus();
    EXPECT_EQ(selectedText(teaor), "0111 Gabonaféle termesztése");
    // The button picks although SelectMode was not set for this picker. Only the code goes into
    // the row, not the name.
    QTest::mouseClick(teaor.SpeedButtonPost, Qt::LeftButton);
    EXPECT_FALSE(teaor.isVisible());
    EXPECT_EQ(row.fieldByName("teaor").asString(), "0111");
}

TEST_F(CodeTreePickersTest, ThePublishedBnoListHangsItsCodesUnderTheirThreeCharacterGroups)
{
    // The fixture made this table without its rows. It is dropped because the full script creates
    // it again, this time with the installed list.
    database.exec("DROP TABLE fixdata_bno");
    database.exec(schemaScript("fixdata_bno.sql"));
    TFormFixdata_BNO bno;
    const int roots = bno.codeTree->topLevelItemCount();
    // The bounds are wide: they catch a tree that is nearly empty or flat without fixing the exact
    // number of groups.
    EXPECT_GT(roots, 1500);
    EXPECT_LT(roots, 2500);
    for (int i = 0; i < roots; ++i) {
        const QTreeWidgetItem *group = bno.codeTree->topLevelItem(i);
        // Exactly three characters means that the root shows a bare group code with no name, and
        // that no four-character code was left at the root.
        ASSERT_EQ(group->text(0).size(), 3) << group->text(0).toStdString();
        ASSERT_GT(group->childCount(), 0) << group->text(0).toStdString();
        // Each child's text starts with its code, so comparing the beginning is enough to prove
        // that it hangs under the right group.
        for (int c = 0; c < group->childCount(); ++c)
            ASSERT_TRUE(group->child(c)->text(0).startsWith(group->text(0))) << group->child(c)->text(0).toStdString();
    }
}

TEST_F(CodeTreePickersTest, EnterOutsideTheTreeMovesOnAsTabAndLeavingTheTeaorSearchEditSearches)
{
    database.exec("INSERT INTO fixdata_teaor (teaor, megnevezes) VALUES ('01', 'Növénytermesztés'),"
                  " ('011', 'Nem évelő növény'), ('0111', 'Gabonaféle termesztése')");
    TFormTeaor teaor;
    showWindow(teaor);
    teaor.searchEdit->setFocus();
    typeText(teaor.searchEdit, "Gabona");
    // Enter passes the focus on as Tab does, and it is the leaving of the edit that starts the
    // search. The window must stay open, since nothing was picked.
    QTest::keyClick(teaor.searchEdit, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), teaor.searchEdit);
    EXPECT_TRUE(teaor.isVisible());
    EXPECT_EQ(selectedText(teaor), "0111 Gabonaféle termesztése");

    database.exec("INSERT INTO fixdata_bno (bno, megnevezes) VALUES ('A000', 'Cholera')");
    TFormFixdata_BNO bno;
    showWindow(bno);
    bno.searchEdit->setFocus();
    // "Chol" occurs in the only node, so an empty selection afterwards means that no search ran,
    // not that it found nothing.
    typeText(bno.searchEdit, "Chol");
    QTest::keyClick(bno.searchEdit, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), bno.searchEdit);
    EXPECT_EQ(selectedText(bno), "<none>");   // the BNO picker searches only by its button
}
