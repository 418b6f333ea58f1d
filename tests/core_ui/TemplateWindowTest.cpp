// The template's layout, colours, resize rule, Enter rule, the older routine
// set, printing, and the master/detail and tabbed templates.
#include "core/templates/PlainWindow.h"
#include "core/templates/TFormSablon03.h"
#include "core/templates/TFormSablon04.h"
#include "core/templates/TFormSablon05.h"
#include "platform/ui/DBEdit.h"
#include "tests/core_ui/HelpFixture.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {
class TemplateWindowTest : public TemplateFixture {};

// A window whose own show step fails while `fail` is set.
class TFormMintaFailingShow : public TFormMinta {
public:
    // Starts true, so the first showing fails; the test clears it before the second one.
    bool fail = true;

protected:
    void prepareQueries() override
    {
        // Throwing before the base call leaves the list's query unopened, which the test then
        // reads from dataset().active().
        if (fail)
            throw db::DbError("A lista nem nyitható meg");
        TFormMinta::prepareQueries();
    }
};
} // namespace

TEST_F(TemplateWindowTest, DeclarationBuildsTheWindow)
{
    TFormMinta &w = open();
    EXPECT_EQ(w.objectName(), "FormMinta");
    EXPECT_EQ(w.windowTitle(), "Minta tételek");
    EXPECT_EQ(w.dataset().objectName(), "ZQueryMinta");
    EXPECT_EQ(w.editor("nev")->objectName(), "DBEdit5");
    EXPECT_EQ(w.editor("telefon")->objectName(), "DBMaskEdit_telefon");
    EXPECT_EQ(w.captionOf("kategoria")->text(), "Kategória:");
    EXPECT_EQ(w.routines().firstEditor(), w.editor("nev"));

    ui::DatasetTableModel &grid = w.DBGrid->tableModel();
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Sorszám");
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Megnevezés");

    // The cast gives null for a widget that is no combo box, so the count below relies on the
    // lookup field having a list editor.
    auto *group = qobject_cast<QComboBox *>(w.editor("csoport_kod"));
    ASSERT_EQ(group->count(), 2) << "the lookup list found the window's dataset by name";
    EXPECT_EQ(group->itemText(0), "Első csoport");

    // The number is written blue first: 0x0077D0FB has red 0xFB in its lowest byte, then green
    // 0xD0 and blue 0x77. The panel's colour below is given the other way round, as plain red,
    // green, blue.
    EXPECT_EQ(w.palette().color(QPalette::Window), ui::colorFromBgr(0x0077D0FB));
    EXPECT_EQ(w.PanelAlap->palette().color(QPalette::Window), QColor(0xFC, 0xD9, 0x8F)) << "$00BBGGRR";
    EXPECT_FALSE(w.SpeedButtonPrint->isVisibleTo(&w)) << "no report: no print button";
}

TEST_F(TemplateWindowTest, ShowingAppliesTheSettingsColours)
{
    // Both colours are set before open(), because the window is expected to take them over as it
    // is shown. Red sits in the lowest byte here, so 0x000000FF must come out as QColor(255, 0,
    // 0).
    AppSettings().PanelColor = 0x000000FF;   // red
    AppSettings().FormColor = 0x00FF0000;    // blue
    TFormMinta &w = open();
    EXPECT_EQ(w.PanelAlap->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(TemplateWindowTest, ResizeKeepsTheClientPanelCentredAndTheMinimumSize)
{
    TFormSablon02 w;
    w.show();
    // The untouched window opens at its minimum size; its client panel is 44 lower than the
    // window, 498 - 44 = 454, and the same 44 is expected after the resize.
    EXPECT_EQ(w.windowWidth(), 795);
    EXPECT_EQ(w.windowHeight(), 498);
    EXPECT_EQ(w.PanelClient->height(), 454);
    // resize() sets the inner size while windowWidth() and windowHeight() include the frame, so
    // the frame is taken off to get an outer size of exactly 1000 by 600.
    w.resize(1000 - TemplateWindow::FrameWidth, 600 - TemplateWindow::FrameHeight);
    // Lets the pending resize and layout events run; the panel's geometry is read right after.
    QApplication::processEvents();
    EXPECT_EQ(w.PanelClient->x(), 106) << "at width 1000";
    EXPECT_EQ(w.PanelClient->height(), 600 - 44);
    w.resize(100, 100);
    EXPECT_EQ(w.windowWidth(), 795) << "no narrower than the minimum";
}

TEST_F(TemplateWindowTest, EnterMovesToTheNextEditorAndStaysInTheMemo)
{
    TFormMinta &w = open();
    // The row has to be in edit state, since the text typed into the memo below is read back from
    // the dataset's field without a post.
    w.DoEdit();
    key(w.editor("nev"), Qt::Key_Return);
    EXPECT_EQ(focused(), w.editor("kategoria"));
    w.editor("megjegyzes")->setFocus();
    type(w.editor("megjegyzes"), "a");
    // In the memo Return belongs to the text: it adds a line break after the "a" and the focus
    // does not move on.
    key(w.editor("megjegyzes"), Qt::Key_Return);
    EXPECT_EQ(focused(), w.editor("megjegyzes"));
    EXPECT_EQ(w.dataset().fieldByName("megjegyzes").asString(), "a\n");
}

TEST_F(TemplateWindowTest, PrintRetriesOnceThenReports)
{
    // A case says how many of the first attempts fail and what must follow. One failure is made
    // good by the second attempt and just logged; two use up both attempts and bring the message;
    // an abort ends the print at its first attempt, with a log line but no retry and no message.
    const struct {
        int failures;
        bool aborts;        // the print stops on purpose (db::Abort)
        int attempts;
        bool message;
        const char *logged;  // the log's line for the last failure ("" for none)
    } cases[] = {{0, false, 1, false, ""},
                 {1, false, 2, false, "Nyomtatás (újrapróbálva): ZQueryMinta"},
                 {2, false, 2, true, "Sikertelen nyomtatás: ZQueryMinta"},
                 {1, true, 1, false, "Megszakított nyomtatás: ZQueryMinta"}};
    TFormMinta &w = open();
    for (const auto &c : cases) {
        // Names the failing case by one number: 0, 1 and 2 are the plain failure counts, 11 is the
        // aborted print.
        SCOPED_TRACE(c.failures + (c.aborts ? 10 : 0));
        dialogs.shown.clear();
        // The log grows through all the cases, so its length before the print is kept and just the
        // text added after it is examined.
        const QString logBefore = logText();
        int attempts = 0;
        // The handler holds this round's counter and case by reference, so each round installs a
        // new one.
        w.routines().setPrintHandler([&] {
            // With failures = 1 the first call compares 1 > 1 and goes on to fail, the second
            // compares 2 > 1 and returns as a successful print.
            if (++attempts > c.failures)
                return;
            if (c.aborts)
                db::abortOperation();
            throw std::runtime_error("printer");
        });
        // Setting a print handler is what brings up the print button; a window without one hides
        // it, as the first test expects.
        EXPECT_TRUE(w.SpeedButtonPrint->isVisibleTo(&w));
        key(w.DBGrid, Qt::Key_F5);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(dialogs.sawText("Hiba a nyomtatás során! Próbálja újra"), c.message);
        const QString logged = logText().mid(logBefore.size());
        if (*c.logged)
            EXPECT_TRUE(logged.contains(QString::fromUtf8(c.logged))) << logged.toStdString();
        else
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    }
    // With the row in edit state, DoPrint must answer with the request to save first.
    w.DoEdit();
    dialogs.shown.clear();
    w.DoPrint();
    EXPECT_TRUE(dialogs.sawText("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
}

TEST_F(TemplateWindowTest, AShowHandlerErrorIsReportedAndTheWindowGoesOn)
{
    TFormMintaFailingShow w;
    // The error thrown by the show step must end in one message and not in a closed window: the
    // window stays visible with its dataset closed.
    w.show();
    EXPECT_EQ(dialogs.texts(), QStringList{"A lista nem nyitható meg"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.dataset().active());
    w.hide();

    w.fail = false;
    // The window was hidden first because showing a visible widget again sends no new show event,
    // and the list is opened by the show step.
    w.show();
    EXPECT_EQ(w.dataset().recordCount(), 3) << "the next showing opens the list";
    // Still the one message of the first showing, so the second one went through without an error.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The older routine set: Cancel keeps the edits and only moves the focus;
// Save does not reload; a refused delete says nothing.
TEST_F(TemplateWindowTest, OlderRoutineSet)
{
    // This row refers to item 1, which makes the database refuse the delete tried at the end of
    // the test.
    database.exec("INSERT INTO minta_hivatkozas (tetel_kod) VALUES (1)");
    TFormMinta &w = open(RoutineOptions::older());
    w.DoEdit();
    EXPECT_EQ(focused(), w.DBGrid) << "edit does not move the focus";
    // Done by hand because the older DoEdit leaves the focus in the grid.
    w.editor("nev")->setFocus();
    key(w.editor("nev"), Qt::Key_End);   // a loaded text shows from its beginning
    type(w.editor("nev"), "x");
    // Escape in an editor cancels in the older sense: the focus goes back to the grid, while the
    // typed "x" and the edit state remain for the save below.
    key(w.editor("nev"), Qt::Key_Escape);
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit) << "cancel keeps the edits";
    EXPECT_EQ(focused(), w.DBGrid);
    w.DoPost();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    // Reads the table itself, so the change is proven to be saved; the check after it reads the
    // dataset's own copy of the row.
    EXPECT_EQ(value("select nev from minta_tetel where tetel_kod = 1"), "Almax");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Almax") << "no reload: the row stays where it was";

    // The delete is asked about and then refused because of the referring row. The older set keeps
    // quiet about the refusal, so the question is the one dialog and all three rows are still
    // there.
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the question only, no refusal";
    EXPECT_EQ(count(), 3);
    // In the grid, with nothing being edited, Escape closes the window instead of cancelling.
    key(w.DBGrid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TemplateWindowTest, MasterDetailTemplates)
{
    AppSettings().NoLimit = true;
    TFormSablon03 a;
    TFormSablon04 b;
    // Both forms run through the same checks by way of their common base; what differs between
    // them is checked after the loop.
    for (MasterDetailTemplate *w : {static_cast<MasterDetailTemplate *>(&a), static_cast<MasterDetailTemplate *>(&b)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        EXPECT_FALSE(w->Panel_SzuresSav->pagingShown()) << "paging off: only the switch-on button";
        EXPECT_EQ(w->PageControl->currentIndex(), 0);
        EXPECT_EQ(w->PageControl->tabText(1), "Jegyzőkönyvi pontok <F9>");
        // Shown by hand so that the cancel button has something to hide.
        w->PanelDuplicate->show();
        w->pointsCancelButton->click();
        // isHidden() reads the panel's own state; isVisible() would also be false merely because a
        // parent is not shown.
        EXPECT_TRUE(w->PanelDuplicate->isHidden());
        EXPECT_EQ(w->focusWidget(), w->DBGridTorzs);
        key(w->DBGridTorzs, Qt::Key_F9);
        EXPECT_EQ(w->PageControl->currentIndex(), 1);
        // Keeps the current height, so the panel's position follows from the width alone: 106 at
        // an outer width of 1000, as in the simple template.
        w->resize(1000 - TemplateWindow::FrameWidth, w->height());
        QApplication::processEvents();
        EXPECT_EQ(w->PanelClient->x(), 106);
        EXPECT_EQ(w->PanelClient->height(), w->windowHeight() - 44);
        w->hide();
    }
    EXPECT_TRUE(a.DBNavPanel->button("SpeedButtonDuplicate"));
    EXPECT_TRUE(a.DBNavPanel_Pont->button("SpeedButtonInsert_Pont"));
    EXPECT_EQ(b.windowHeight(), 550);
    EXPECT_TRUE(b.DBNavPanel->button("SpeedButtonCopy"));
    EXPECT_FALSE(b.DBNavPanel_Pont->button("SpeedButtonInsert_Pont")) << "points are not inserted there";
}

// The routine set on another template: the tabbed one, over the example table.
TEST_F(TemplateWindowTest, TabbedTemplateWithTheRoutineSet)
{
    TFormSablon05 w;
    // Declared after the window and so destroyed before it, which is why the grid is detached from
    // it at the end.
    db::Query q(&dm->ZConnection);
    q.sql = {"select *", "from minta_tetel", "order by nev"};
    w.DBGrid->setDataset(&q);
    auto *name = new ui::DBEdit(&q, "nev", w.PanelAlap);
    // The routines take the query, its key column and the window's standard controls; from then on
    // the template's buttons act on this query, with no declared record window behind it.
    RecordRoutines r(q, "tetel_kod", w.recordControls());
    r.setFirstEditor(name);
    r.setSearchField("nev");
    QWidget *second = w.addPage("Második <F9>");
    w.show();
    r.Open();
    EXPECT_EQ(w.TotalRows, 3);
    EXPECT_EQ(w.PageControl->count(), 2);
    // Page names count from 1 with the template's own page as the first, so the first added page
    // is the second.
    EXPECT_EQ(second->objectName(), "TabSheet2");
    EXPECT_EQ(w.SpeedButtonCancel->text(), "Visszavonás <Esc>");
    w.SpeedButtonInsert->click();
    EXPECT_EQ(q.state(), DatasetState::Insert);
    type(name, "Dinnye");
    w.SpeedButtonPost->click();
    EXPECT_EQ(dialogs.shown.size(), 0u);
    EXPECT_EQ(count(), 4);
    // After the save the current row is the new one, wherever the order by name puts it.
    EXPECT_EQ(q.fieldByName("nev").asString(), "Dinnye");
    // The query goes out of scope before the window, so the grid must let go of it first.
    w.DBGrid->setDataset(nullptr);
}

TEST_F(TemplateWindowTest, TheHelpButtonShowsTheDeclaredTopicInTheHelpWindow)
{
    HelpFixture help;
    auto helpWindow = help.makeWindow();
    // Works on its own copy of the declaration, so the example window opened further down still
    // has no topic.
    RecordWindowDecl decl = MintaDecl();
    decl.helpTopic = 21;
    RecordWindow withTopic(decl);
    withTopic.show();
    QTest::mouseClick(withTopic.SpeedButtonHelp, Qt::LeftButton);
    ASSERT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->HelpContextNo, 21);
    EXPECT_EQ(HelpFixture::shownPage(*helpWindow), "orzes.htm");
    EXPECT_TRUE(withTopic.isVisible());

    // A window without a topic asks for nothing.
    helpWindow->hide();
    // The help window was hidden just before, so if it is visible after this click, the click must
    // have brought it up.
    TFormMinta &without = open();
    QTest::mouseClick(without.SpeedButtonHelp, Qt::LeftButton);
    EXPECT_FALSE(helpWindow->isVisible());

    // A window that is no list binds its help button the same way.
    PlainWindow plain;
    // A child on the stack is fine in this order: the button is destroyed before its parent and
    // takes itself off the parent's list of children.
    QToolButton button(&plain);
    plain.bindHelpButton(&button, 21);
    plain.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->HelpContextNo, 21);
}

// A list too wide for the form's client panel widens the panel and the
// window as far as the screen allows; a list its window keeps narrow stays.
TEST_F(TemplateWindowTest, TheClientPanelWidensForAListsLongestItemWhereTheScreenHasRoom)
{
    // The usable width, without task bars and docks, is the limit the window may grow to.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    struct Case {
        const char *what;
        int characters;
        bool capped;
    };
    // A count of 0 stands for the long sentence and 400 for that many letters W. In the third case
    // the list holds the same sentence but has a maximum width, so its wish for more room must not
    // move the window.
    for (const Case &c : {Case{"fits the screen", 0, false}, Case{"wider than the screen", 400, false},
                          Case{"kept narrow by its window", 0, true}}) {
        SCOPED_TRACE(c.what);
        TFormSablon02 w;
        auto *row = new QHBoxLayout(w.PanelAlap);
        row->addWidget(new QLabel(QStringLiteral("Vegyi anyagok telephelyen belüli szállításának módja:"), w.PanelAlap));
        auto *list = new QComboBox(w.PanelAlap);
        list->setObjectName(QStringLiteral("ComboBoxLong"));
        // Wider than the panel's 778 pixels with its caption, narrower than the screen.
        const QString longest = c.characters ? QString(c.characters, QLatin1Char('W'))
                                             : QStringLiteral("forgalmazó, saját járművel ").repeated(4);
        // The sentence of 27 characters repeated four times gives an item of 108 characters, next
        // to a short first one, so the width has to come from the longest item and not from the
        // current one.
        list->addItems({QStringLiteral("kézi anyagmozgatás"), longest});
        if (c.capped)
            list->setMaximumWidth(200);
        // The stretch factor gives the list the spare width, so a wider panel shows as a wider
        // list.
        row->addWidget(list, 1);
        w.show();
        QApplication::processEvents();
        if (c.capped) {
            EXPECT_EQ(w.windowWidth(), 795);
            EXPECT_EQ(w.PanelClient->width(), TemplateWindow::ClientPanelWidth);
        } else if (c.characters == 0) {
            // The item's width depends on the font and the screen, so the case first makes sure
            // that the list, with 400 pixels allowed for the rest, fits the screen. On a smaller
            // screen the test stops here instead of failing on the widths.
            ASSERT_LT(list->sizeHint().width() + 400, screen) << "the case's list fits the screen";
            EXPECT_GE(list->width(), list->sizeHint().width()) << "the longest item shows whole";
            EXPECT_GT(w.PanelClient->width(), TemplateWindow::ClientPanelWidth);
            EXPECT_LE(w.PanelClient->x() + w.PanelClient->width(), w.width()) << "the panel inside the window";
        } else {
            // The window stops growing at the screen's width, so the list must stay narrower than
            // its longest item asks for.
            EXPECT_EQ(w.width(), screen - 2 * TemplateWindow::FrameWidth) << "as wide as the screen allows";
            EXPECT_LT(list->width(), list->sizeHint().width());
        }
    }
}
