// The help window over a small help table: the contents tree, topic requests,
// clicks, the keyword search, activation and bad folders.
#include "core/help/ShowHelpTopic.h"
#include "platform/ui/Dialogs.h"
#include "tests/core_ui/HelpFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;
using namespace zenka::test;

namespace {

// Drives the help window as a user would, over the small table and page folder of the help
// fixture. Each test enters through ShowHelpTopic, which shows the window that SetUp made; it then
// clicks, searches or sends events and compares the tree, the hit list and the shown page. The
// tree and the hits come from the table, the pages from files, so the two can fail separately.
// Messages land in the scripted dialogs instead of on the screen. TearDown drops the window while
// the help folder still exists.
class TFormHelpWinTest : public ::testing::Test {
protected:
    void SetUp() override { window = help.makeWindow(); }
    void TearDown() override { window.reset(); }

    QString selectedNode() const
    {
        // The current item can stay set without being selected, so both are checked; an empty text
        // means that no node is selected.
        QTreeWidgetItem *item = window->contentsTree->currentItem();
        return item && item->isSelected() ? item->text(0) : QString();
    }
    QStringList hits() const
    {
        QStringList out;
        for (int i = 0; i < window->hitList->count(); ++i)
            out << window->hitList->item(i)->text();
        return out;
    }
    // Replaces the whole keyword, starts the search with Return and gives back the titles in list
    // order, so a test can check the order as well.
    QStringList searchFor(const QString &keyword)
    {
        window->sidePages->setCurrentWidget(window->TabSheetSearch);
        window->searchEdit->setText(keyword);
        QTest::keyClick(window->searchEdit, Qt::Key_Return);
        return hits();
    }

    HelpFixture help;
    ui::ScriptedDialogs dialogs;
    HelpWindowHandle window;
};

TEST_F(TFormHelpWinTest, TheTreeFollowsTheOutlineOrderAndDepths)
{
    ShowHelpTopic(0);
    ASSERT_TRUE(window->isVisible());
    QTreeWidget *tree = window->contentsTree;
    // The table yields seven nodes in three levels. "Partner" occurs twice: below "Partnerek
    // listája" and as a top-level node of its own.
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Partnerek listája");
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Partner");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Dolgozók");
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "Őrzés");
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->child(0)->text(0), "Részletek");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Partner");
    EXPECT_EQ(tree->topLevelItem(3)->text(0), "Kulcsszó nélkül");
    EXPECT_EQ(window->sidePages->currentWidget(), window->TabSheetContents);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFormHelpWinTest, ATopicShowsItsPageAndSelectsTheFirstNodeHoldingItsTitle)
{
    struct Case {
        int topic;
        const char *page;
        const char *node;   // "" : nothing selected
    };
    // The order matters: topic 20 follows one that selected a node, so its empty entry proves that
    // the old selection is dropped, and topic 22 proves that a node is selected again after two
    // blank pages.
    const Case cases[] = {
        {21, "orzes.htm", "Őrzés"},
        // "Partner" is part of the earlier "Partnerek listája".
        {11, "partner.htm", "Partnerek listája"},
        {30, "partner2.htm", "Partnerek listája"},
        // A topic without a page, and one that no row carries.
        {20, "Blank.htm", ""},
        {999, "Blank.htm", ""},
        {22, "reszlet.htm", "Részletek"},
    };
    // Each request comes while the window is already open, as a second topic does.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        ShowHelpTopic(c.topic);
        EXPECT_EQ(window->HelpContextNo, c.topic);
        EXPECT_EQ(HelpFixture::shownPage(*window), c.page);
        EXPECT_EQ(selectedNode(), QString::fromUtf8(c.node));
        // The text of the page is checked besides its address, so an address that was set without
        // its page being loaded would fail here.
        EXPECT_TRUE(window->pageView->toPlainText().contains(QString::fromUtf8(c.page)));
    }
}

TEST_F(TFormHelpWinTest, NodeAndHitClicksShowTheFirstRowOfTheTitle)
{
    ShowHelpTopic(21);
    // The second top-level "Partner" still shows the first row's page.
    QTreeWidgetItem *second = window->contentsTree->topLevelItem(2);
    // Item rectangles are in the coordinates of the viewport, so the click goes to the viewport
    // and not to the tree itself.
    const QRect r = window->contentsTree->visualItemRect(second);
    QTest::mouseClick(window->contentsTree->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(HelpFixture::shownPage(*window), "partner.htm");

    // A node whose row has no page, and a title the table lacks.
    window->ShowTitle("dolgozók");
    EXPECT_EQ(HelpFixture::shownPage(*window), "Blank.htm");
    window->ShowTitle("Nincs ilyen");
    EXPECT_EQ(HelpFixture::shownPage(*window), "Blank.htm");

    // A missing page file says so in the page area.
    window->ShowTitle("Kulcsszó nélkül");
    EXPECT_TRUE(window->pageView->toPlainText().contains("nem található"));

    // The tree has two "Partner" nodes, but the title is listed once.
    ASSERT_EQ(searchFor("partner"), QStringList({"Partner", "Partnerek listája"}));
    QListWidgetItem *hit = window->hitList->item(0);
    QTest::mouseClick(window->hitList->viewport(), Qt::LeftButton, {},
                      window->hitList->visualItemRect(hit).center());
    EXPECT_EQ(HelpFixture::shownPage(*window), "partner.htm");
}

TEST_F(TFormHelpWinTest, KeywordSearchListsEachTitleOnceAndFoldsEveryCapital)
{
    ShowHelpTopic(1);
    struct Case {
        const char *keyword;
        QStringList titles;
    };
    // The titles are expected in Hungarian alphabetical order: "Őrzés" stands between "Dolgozók"
    // and "Partner", where a plain comparison of character codes would put it last. The empty
    // keyword gives five titles out of seven nodes, because "Partner" counts once and "Kulcsszó
    // nélkül" has no keywords.
    const Case cases[] = {
        {"partner", {"Partner", "Partnerek listája"}},
        {"PARTNER", {"Partner", "Partnerek listája"}},
        {"őrzés", {"Őrzés"}},
        {"ŐRZÉS", {"Őrzés"}},   // accented capitals fold too
        {"nincs", {}},
        // An empty keyword finds every topic that has keywords.
        {"", {"Dolgozók", "Őrzés", "Partner", "Partnerek listája", "Részletek"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(searchFor(QString::fromUtf8(c.keyword)), c.titles);
        // The panel counts titles after the repeats are gone: "partner" gives "2 témakör
        // összesen", "nincs" gives 0.
        EXPECT_EQ(window->PanelCount->text(), QString::number(c.titles.size()) + " témakör összesen");
    }
}

TEST_F(TFormHelpWinTest, ReturningToTheWindowRebuildsTheContents)
{
    ShowHelpTopic(22);
    // The activation that follows a request keeps the topic's node.
    QEvent activate(QEvent::WindowActivate);
    // The event is sent straight to the window, so the result does not depend on which window the
    // desktop has activated.
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(selectedNode(), "Részletek");

    window->sidePages->setCurrentWidget(window->TabSheetSearch);
    // Expanding the tree and leaving the contents page make the rebuild visible: this second
    // activation follows no request, so it has to bring back the contents page with a folded tree.
    window->contentsTree->expandAll();
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->sidePages->currentWidget(), window->TabSheetContents);
    // This is "Dolgozók", which has nodes below it and was expanded a moment ago.
    EXPECT_FALSE(window->contentsTree->topLevelItem(1)->isExpanded());
    EXPECT_EQ(window->contentsTree->topLevelItemCount(), 4);

    // Hiding closes the table; Esc hides.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->tableOpen());
}

TEST_F(TFormHelpWinTest, AMissingTableOrPageFolderIsReportedAndTheWindowStaysUsable)
{
    // The file goes before the first request, because showing the window is what opens the table.
    ASSERT_TRUE(QFile::remove(help.tablePath()));
    ShowHelpTopic(11);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("HelpData.DB")) << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains("nem található"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->contentsTree->topLevelItemCount(), 0);
    // A search without an open table has to end with an empty list rather than fail.
    searchFor("partner");
    EXPECT_TRUE(hits().isEmpty());

    // This second help folder has a complete table and lacks only its pages, so the two faults are
    // seen apart.
    HelpFixture other;
    ASSERT_TRUE(QDir(other.pagesDir()).removeRecursively());
    window->HelpDir = other.helpDir();
    dialogs.shown.clear();
    // Hiding closes the table, so the next request opens it again, now from the new HelpDir.
    // Without this the window would already be showing when the request comes.
    window->hide();
    ShowHelpTopic(11);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("mappája nem található")) << dialogs.shown[0].text.toStdString();
    // The contents and the search need the table alone, so both work without the page folder.
    EXPECT_EQ(window->contentsTree->topLevelItemCount(), 4);
    EXPECT_EQ(searchFor("partner").size(), 2);
}

TEST_F(TFormHelpWinTest, TheToolbarButtonSaysItIsNotAvailable)
{
    ShowHelpTopic(1);
    QTest::mouseClick(window->backButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Jelenleg ez a funkció nem érhető el!");
}

} // namespace
