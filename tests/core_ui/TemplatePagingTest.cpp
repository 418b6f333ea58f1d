// Paging, the row-limit switch and the find panel.
#include "core/TextRoutines.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Checks paging, the switch for the row limit and the find panel on a list of 120 rows in a live
// database. SetUp fills the table, then each test calls open(), clicks or types in the window and
// compares what the bar's labels and buttons show with the dataset and its SQL. The helpers go
// through `window`, so they work once a window is open. Table contents and the shared NoLimit
// setting have to be prepared before open(), because the window takes them up as it opens.
class TemplatePagingTest : public TemplateFixture {
protected:
    // The base class goes first, as the insert needs its database and table. 120 rows make pages
    // of 50, 50 and 20, so the last page is a partial one.
    void SetUp() override
    {
        TemplateFixture::SetUp();
        // 120 rows: the three of the fixture and 117 more, named so that they sort after them.
        database.exec("INSERT INTO minta_tetel (nev, kategoria) SELECT 'Tétel ' || lpad(i::text, 3, '0'),"
                      " 'általános' FROM generate_series(1, 117) i");
    }
    ui::RowLimitBar *bar() const { return window->Panel_SzuresSav; }
    // First, Prior, Next, Last enabled.
    std::vector<bool> pageButtons() const
    {
        return {bar()->SpeedButton_Of_First->isEnabled(), bar()->SpeedButton_Of_Prior->isEnabled(),
                bar()->SpeedButton_Of_Next->isEnabled(), bar()->SpeedButton_Of_Last->isEnabled()};
    }
};

} // namespace

TEST_F(TemplatePagingTest, PagesOf50Over120Rows)
{
    TFormMinta &w = open();
    EXPECT_EQ(w.TotalRows, 120);
    EXPECT_EQ(w.TotalPages, 3);
    EXPECT_EQ(bar()->Label_maxlines->text(), "120");
    EXPECT_EQ(bar()->Label_Of_Max->text(), "/ 3");
    EXPECT_EQ(bar()->Label_limit->text(), "50");

    // The steps run in order and each starts from the page the one before it left. The offset is
    // (page - 1) * 50: page 3 gives OFFSET 100, which leaves 120 - 100 = 20 rows.
    const struct {
        QToolButton *ui::RowLimitBar::*button;
        const char *page;
        int rows;
        const char *limitLine;
        std::vector<bool> enabled;
    } steps[] = {
        {nullptr, "1", 50, "  LIMIT 50", {false, false, true, true}},
        {&ui::RowLimitBar::SpeedButton_Of_Next, "2", 50, "  LIMIT 50 OFFSET 50", {true, true, true, true}},
        {&ui::RowLimitBar::SpeedButton_Of_Last, "3", 20, "  LIMIT 50 OFFSET 100", {true, true, false, false}},
        {&ui::RowLimitBar::SpeedButton_Of_Prior, "2", 50, "  LIMIT 50 OFFSET 50", {true, true, true, true}},
        {&ui::RowLimitBar::SpeedButton_Of_First, "1", 50, "  LIMIT 50", {false, false, true, true}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.page);
        // The first step has no button: it checks the page shown right after opening.
        if (s.button)
            (bar()->*(s.button))->click();
        EXPECT_EQ(bar()->Label_Of_No->text(), s.page);
        EXPECT_EQ(w.dataset().recordCount(), s.rows);
        // The limit clause is the last line of the SQL, leading spaces included, and page 1
        // carries no OFFSET.
        EXPECT_EQ(w.dataset().sql.last(), s.limitLine);
        EXPECT_EQ(pageButtons(), s.enabled);
        EXPECT_EQ(w.TotalPages, 3);
    }
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Alma") << "the new page stands on its first row";
}

TEST_F(TemplatePagingTest, AnEmptyListHasNoPagesAndEveryPageButtonIsOff)
{
    database.exec("DELETE FROM minta_tetel");
    TFormMinta &w = open();
    EXPECT_EQ(w.TotalRows, 0);
    EXPECT_EQ(w.TotalPages, 0);
    EXPECT_EQ(bar()->Label_Of_Max->text(), "/ 0");
    EXPECT_EQ(pageButtons(), (std::vector<bool>{false, false, false, false}));
    // Called directly, because click() on a disabled button does nothing. With 0 pages, Last must
    // not take the page number down to 0.
    w.routines().Page(RecordRoutines::PageMove::Last);
    EXPECT_EQ(bar()->Label_Of_No->text(), "1") << "no page 0";
}

TEST_F(TemplatePagingTest, DeletingOnTheLastPageKeepsThePage)
{
    TFormMinta &w = open();
    bar()->SpeedButton_Of_Last->click();
    w.dataset().last();
    w.DoDelete();
    // Page 3 held rows 101 to 120. One less leaves 19 there, and 119 rows still need three pages.
    EXPECT_EQ(bar()->Label_Of_No->text(), "3");
    EXPECT_EQ(w.dataset().recordCount(), 19);
    EXPECT_EQ(w.TotalRows, 119);
}

TEST_F(TemplatePagingTest, SwitchingTheLimitOffAsksAndSwitchingItOnDoesNot)
{
    TFormMinta &w = open();
    const QString question =
        "A sorlimit kikapcsolása a teljes tétellista megjelenítését eredményezi.\n"
        "Ennek a funkciónak a bekapcsolása internetes elérés esetén több 10 másodpercig is eltarthat.\n"
        "Végrehajtásra kerülhet a sorlimit kikapcsolása?";

    dialogs.answers = {ui::Answer::No};
    bar()->SpeedButtonLimitOff->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, question);
    EXPECT_EQ(dialogs.shown[0].title, "Limit felügyelés");
    EXPECT_FALSE(AppSettings().NoLimit) << "No changes nothing";
    EXPECT_TRUE(bar()->pagingShown());
    EXPECT_EQ(w.dataset().recordCount(), 50);

    // Moves to page 2 first, so that the "1" expected after the switch shows that the page number
    // was reset.
    bar()->SpeedButton_Of_Next->click();
    dialogs.answers = {ui::Answer::Yes};
    bar()->SpeedButtonLimitOff->click();
    EXPECT_TRUE(AppSettings().NoLimit);
    EXPECT_FALSE(bar()->pagingShown());
    EXPECT_TRUE(bar()->SpeedButtonLimitOff->isHidden());
    EXPECT_TRUE(bar()->Panel_offset->isHidden());
    EXPECT_EQ(w.dataset().recordCount(), 120) << "the whole list";
    // Without a limit the last SQL line is empty.
    EXPECT_EQ(w.dataset().sql.last(), "");
    EXPECT_EQ(bar()->Label_Of_No->text(), "1");

    // The question answered above is still recorded, so it has to go before the check that
    // switching on asks nothing.
    dialogs.shown.clear();
    bar()->SpeedButtonLimitOn->click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(AppSettings().NoLimit);
    EXPECT_TRUE(bar()->pagingShown());
    EXPECT_EQ(w.dataset().recordCount(), 50);
}

TEST_F(TemplatePagingTest, AWindowShownWhilePagingIsOffShowsTheSwitchOnButton)
{
    AppSettings().NoLimit = true;
    TFormMinta &w = open();
    EXPECT_FALSE(bar()->pagingShown());
    EXPECT_FALSE(bar()->SpeedButtonLimitOn->isHidden());
    EXPECT_EQ(w.dataset().recordCount(), 120);
    EXPECT_TRUE(AppSettings().NoLimit);
}

TEST_F(TemplatePagingTest, TypingInTheListOpensTheFindPanelAndLocates)
{
    TFormMinta &w = open();
    EXPECT_TRUE(w.PanelFind->isHidden());
    for (const char *ignored : {"-", " "}) {
        type(w.DBGrid, ignored);
        EXPECT_TRUE(w.PanelFind->isHidden()) << "'" << ignored << "' opens nothing";
    }
    type(w.DBGrid, "c");
    EXPECT_FALSE(w.PanelFind->isHidden());
    EXPECT_EQ(w.EditFind->text(), "C") << "the typed text is rewritten with CapitalizeFirst";
    EXPECT_EQ(focused(), w.EditFind);
    // The cursor must stand behind the rewritten letter, or the next one typed would land in front
    // of it.
    EXPECT_EQ(w.EditFind->cursorPosition(), 1);
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Citrom");

    type(w.EditFind, "x");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Citrom") << "no match: the position stays";
    // Setting the text runs the same rewrite and search as typing. 'Tétel 001' to 'Tétel 009' do
    // not begin with "Tétel 01", so the first match is 'Tétel 010'.
    w.EditFind->setText("tétel 01");
    EXPECT_EQ(w.EditFind->text(), "Tétel 01");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Tétel 010") << "partial match";

    w.DBGrid->setFocus();
    EXPECT_TRUE(w.PanelFind->isHidden()) << "leaving the find edit hides it";
    type(w.DBGrid, "7");
    EXPECT_FALSE(w.PanelFind->isHidden()) << "a digit opens it too";
    w.PanelFind->SpeedButtonPanelSearchClose->click();
    EXPECT_TRUE(w.PanelFind->isHidden());
}
