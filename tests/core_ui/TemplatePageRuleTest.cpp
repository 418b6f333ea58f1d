// The pages' rule for an empty list, the strip above the editors, the
// delete question of a window's own, and the print panel.
#include "core/templates/PrintPanel.h"
#include "platform/ui/PageControl.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Checks the parts a window can add to the basic template: editor pages, a strip above the
// editors, its own delete question and a print panel. The paged tests build their window from this
// declaration, whose two switches decide whether an empty list holds the user on the first page
// and whether the chosen page outlives a closing. The panel tests use the plain example window and
// create the panel on it, then tell it which printouts it offers and how much of the print command
// it takes over.
RecordWindowDecl pagedDecl(bool firstPageRule, bool keepsPage)
{
    using namespace editors;
    RecordWindowDecl s = MintaDecl();
    s.editors = {edit("nev", "Megnevezés:"), combo("kategoria", "Kategória:", {"általános", "különleges"})};
    s.editorPages = {{"TabSheet1", "Első", {edit("telefon", "Telefon:")}, {}},
                     {"TabSheet2", "Második", {memo("megjegyzes", "Megjegyzés:")}, {}}};
    // The first editor lies on the first page, although nev and kategoria stand outside the pages.
    // Focusing it on insert or edit therefore needs that page in front.
    s.firstEditor = "telefon";
    s.emptyListStaysOnFirstPage = firstPageRule;
    s.keepsPageBetweenShowings = keepsPage;
    s.aboveEditors = {.name = "PanelFelso"};
    s.routines.deletes.question = "Törölhető?\nMinden elvész!";
    return s;
}

class TFormLapos : public RecordWindow {
public:
    // keepsPage is off by default, so that a test has to ask for a page to be kept between
    // showings.
    explicit TFormLapos(bool firstPageRule, bool keepsPage = false) : RecordWindow(pagedDecl(firstPageRule, keepsPage)) {}
};

class TemplatePageRule : public TemplateFixture {
protected:
    TFormLapos &openPaged(bool firstPageRule = true, bool keepsPage = false)
    {
        paged = std::make_unique<TFormLapos>(firstPageRule, keepsPage);
        paged->show();
        QApplication::setActiveWindow(paged.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(paged.get()));
        return *paged;
    }
    // The paged window is held beside the fixture's own one and has to be released before the base
    // class takes the fixture down.
    void TearDown() override
    {
        paged.reset();
        TemplateFixture::TearDown();
    }
    std::unique_ptr<TFormLapos> paged;
};

// Goes from an empty list to a row being typed, a saved row and a new showing, because the rule
// must hold back only the first of these.
TEST_F(TemplatePageRule, AnEmptyListStaysOnTheFirstPage)
{
    database.exec("DELETE FROM minta_tetel");
    TFormLapos &w = openPaged();
    ui::PageControl *pages = w.editorPages();
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 0) << "no row: back to the first page";
    key(w.DBGrid, Qt::Key_F9);
    EXPECT_EQ(pages->currentIndex(), 0);

    // The new row counts as a row: its memo on the second page can be typed.
    w.DoInsert();
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    // The fields are set directly instead of through the editors, so the page in front stays the
    // second one while the row is filled.
    w.dataset().fieldByName("nev").setAsString("Dió");
    w.dataset().fieldByName("kategoria").setAsString("általános");
    w.dataset().fieldByName("megjegyzes").setAsString("a második lapon");
    w.DoPost();
    EXPECT_EQ(value("select megjegyzes from minta_tetel where nev = 'Dió'"), "a második lapon");

    // With a row any page may be chosen; insert and edit show the first page.
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    w.DoEdit();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(w.focusWidget(), w.editor("telefon"));
    w.DoCancel();
    // Insert is checked from the second page just as edit was above, so that its jump to the first
    // page can be seen.
    pages->setCurrentIndex(1);
    w.DoInsert();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(w.focusWidget(), w.editor("telefon"));
    w.DoCancel();

    // A new showing opens on the first page.
    pages->setCurrentIndex(1);
    w.close();
    w.show();
    EXPECT_EQ(pages->currentIndex(), 0);
}

// The two switches meet here. The kept page wins while there are rows, and the rule for the empty
// list wins once they are gone.
TEST_F(TemplatePageRule, AKeptPageStaysFromOneShowingToTheNextUnlessTheListOpensEmpty)
{
    TFormLapos &w = openPaged(true, true);
    ui::PageControl *pages = w.editorPages();
    pages->setCurrentIndex(1);
    w.close();
    w.show();
    EXPECT_EQ(pages->currentIndex(), 1);
    w.close();
    // The rows are removed while the window is closed, so it is the next showing that finds the
    // list empty.
    database.exec("DELETE FROM minta_tetel");
    w.show();
    EXPECT_EQ(pages->currentIndex(), 0);
}

// With both switches off an empty list does not hold the user back, but the choice still does not
// outlive a closing.
TEST_F(TemplatePageRule, WithoutTheRuleEveryPageCanBeChosenAndShowingStartsOnTheFirst)
{
    database.exec("DELETE FROM minta_tetel");
    TFormLapos &w = openPaged(false);
    w.editorPages()->setCurrentIndex(1);
    EXPECT_EQ(w.editorPages()->currentIndex(), 1);
    w.close();
    w.show();
    EXPECT_EQ(w.editorPages()->currentIndex(), 0);
}

TEST_F(TemplatePageRule, StripAboveTheEditorsAndTheWindowsDeleteQuestion)
{
    TFormLapos &w = openPaged();
    QFrame *strip = w.aboveEditors();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->objectName(), "PanelFelso");
    // QRect::bottom is the last row inside the rectangle, top plus height minus 1. The check
    // allows the strip to touch the panel below but not to reach into it by more than that row.
    EXPECT_LT(strip->geometry().bottom(), w.PanelAlap->geometry().top() + 1);
    EXPECT_GT(strip->geometry().top(), w.DBGrid->geometry().bottom());

    // Answering No lets the question be read while all three rows stay, as the count below
    // confirms.
    dialogs.answers = {ui::Answer::No};
    w.DoDelete();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Törölhető?\nMinden elvész!");
    EXPECT_EQ(dialogs.shown.back().title, "Figyelmeztetés a felhasználónak");
    EXPECT_EQ(count(), 3);
}

// The panel takes over only the print button here, so F5 keeps printing directly. The two counters
// tell which printout was run.
TEST_F(TemplatePageRule, PrintPanelChoosesAndStartsThePrintout)
{
    TFormMinta &w = open();
    int printed = 0, other = 0;
    w.routines().setPrintHandler([&] { ++printed; });
    auto *panel = new PrintPanel(w);
    // The first printout goes through the window's print command and so ends in the handler above.
    // That is why F5 and the panel's start button raise the same counter.
    QRadioButton *first = panel->addPrintout("RadioButton1", "Első nyomtatvány <F5>", [&] { w.DoPrint(); });
    QRadioButton *second = panel->addPrintout("RadioButton2", "Második nyomtatvány <F6>", [&] { ++other; });
    QCheckBox *all = panel->addOption("CheckBoxMind", "Mindegyik nyomtatása");
    panel->setPlacement(785, 500, 300, 80);
    panel->takeOverPrintButton(w.routines());
    key(w.DBGrid, Qt::Key_F12);
    EXPECT_FALSE(panel->isVisible()) << "no key shows it unless asked for";
    panel->showOnKey(Qt::Key_F12);
    EXPECT_EQ(panel->objectName(), "PanelPrinterCenter");
    EXPECT_EQ(panel->Title->text(), "Nyomtatási vezérlő");
    EXPECT_EQ(panel->StartButton->text(), "Nyomtatás indítása");
    EXPECT_EQ(panel->CloseButton->toolTip(), "Ablak bezárása");
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(all->isChecked());
    EXPECT_FALSE(panel->isVisible());

    // The print button shows the panel and prints nothing; F5 prints at once.
    w.SpeedButtonPrint->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(printed, 0);
    // The placement is given for an area of 785 by 500 that is centred in the window. In a window
    // of 1000 by 700 the area starts at (107, 100), so the panel stands at (407, 180).
    EXPECT_EQ(panel->pos(), QPoint((w.windowWidth() - 785) / 2 + 300, (w.windowHeight() - 500) / 2 + 80));
    panel->CloseButton->click();
    EXPECT_FALSE(panel->isVisible());
    key(w.DBGrid, Qt::Key_F5);
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(panel->isVisible());

    // F12 shows it; the start hides it and runs the chosen printout.
    key(w.DBGrid, Qt::Key_F12);
    EXPECT_TRUE(panel->isVisible());
    // The first printout is chosen from the start, so this raises printed from 1, left by F5, to
    // 2.
    panel->StartButton->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(printed, 2);
    second->setChecked(true);
    key(w.DBGrid, Qt::Key_F12);
    panel->StartButton->click();
    EXPECT_EQ(other, 1);
    // Still 2: choosing the second printout must keep the first from running as well.
    EXPECT_EQ(printed, 2);

    // Resizing keeps the panel in its place.
    w.resize(w.width() + 200, w.height() + 100);
    // Lets the resize be handled before the position is read. The expected point is worked out
    // from the new window size.
    QApplication::processEvents();
    EXPECT_EQ(panel->pos(), QPoint((w.windowWidth() - 785) / 2 + 300, (w.windowHeight() - 500) / 2 + 80));
}

// A panel that takes over the whole print command: F5 and the button show
// it, and a control of its own stands under the printout before it.
TEST_F(TemplatePageRule, PrintPanelTakesOverF5AndHoldsControls)
{
    TFormMinta &w = open();
    int printed = 0;
    // The handler and the first printout raise the same counter, so a 0 after F5 proves that
    // neither of them ran.
    w.routines().setPrintHandler([&] { ++printed; });
    auto *panel = new PrintPanel(w);
    QRadioButton *first = panel->addPrintout("RadioButton1", "Első", [&] { ++printed; });
    auto *list = new QLabel("lista");
    EXPECT_EQ(panel->addControl(list), list);
    // This printout has an empty action and is never started. It is there to show that the label
    // is placed between the two.
    QRadioButton *second = panel->addPrintout("RadioButton2", "Második", {});
    panel->takeOverPrintCommand(w.routines());
    EXPECT_EQ(list->parentWidget(), panel);
    key(w.DBGrid, Qt::Key_F5);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(printed, 0);
    EXPECT_LT(first->y(), list->y());
    EXPECT_LT(list->y(), second->y());
    // A control of the panel's own is indented, so that it reads as belonging to the printout
    // above it.
    EXPECT_GT(list->x(), first->x());
    // Hidden by hand so that the button has to show it again. Otherwise the next check would pass
    // on the panel F5 had opened.
    panel->hide();
    w.SpeedButtonPrint->click();
    EXPECT_TRUE(panel->isVisible());
    panel->StartButton->click();
    EXPECT_EQ(printed, 1);
}

} // namespace

// A panel with one printout and check boxes: no radio button, the start
// runs it; the tick buttons tick and untick every box.
TEST_F(TemplatePageRule, PrintPanelWithOnePrintoutAndTickButtons)
{
    TFormMinta &w = open();
    int printed = 0;
    auto *panel = new PrintPanel(w);
    // With a single printout there is nothing to choose, so the panel needs no radio button and
    // the start button runs this action directly.
    panel->setOnlyPrintout([&] { ++printed; });
    QCheckBox *a = panel->addOption("CheckBoxA", "Első");
    QCheckBox *b = panel->addOption("CheckBoxB", "Második", true);
    panel->addTickButtons("ButtonMind", "Mind", "ButtonSemmi", "Egyik sem");
    panel->showOnKey(Qt::Key_F12);
    EXPECT_TRUE(panel->findChildren<QRadioButton *>().isEmpty());
    panel->TickAllButton->click();
    EXPECT_TRUE(a->isChecked() && b->isChecked());
    // Both boxes are ticked at this point, so finding them cleared shows that the button reaches
    // every one of them.
    panel->UntickAllButton->click();
    EXPECT_FALSE(a->isChecked() || b->isChecked());
    key(w.DBGrid, Qt::Key_F12);
    panel->StartButton->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(printed, 1);
}
