// A row typed in a child list (a page list, a detail list beside its master,
// the points of a master/detail window) is never lost without a word: the
// parent's controls (and a picker's write) refuse editing meanwhile, F2 and
// the parent's save button save the child's row through its own save path,
// Esc cancels it (asking when something was typed) instead of leaving it for
// the next Esc to close the window over it, and a click on another line of a
// detail list, or the focus going into another list, saves it.
#include "core/templates/EditorPanel.h"
#include "core/templates/MasterDetailWindow.h"
#include "core/templates/PageLists.h"
#include "core/templates/TargetRow.h"
#include "core/templates/TemplateTexts.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QToolButton>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {

const char *kNoParent = kNotesNoParent;

DetailListDecl notesList()
{
    DetailListDecl d = NotesListDecl();
    d.link.noMasterText = kNoParent;
    return d;
}

// The notes on an editor page, as the per-employee windows' page lists.
class TFormOldalLista : public RecordWindow {
public:
    TFormOldalLista() : RecordWindow(NotesParentDecl())
    {
        PageListDecl p{.page = "TabSheetMegjegyzes", .list = notesList(), .noParentText = kNoParent};
        lists = std::make_unique<PageLists>(*this, std::vector{p});
    }
    ~TFormOldalLista() override { lists.reset(); }
    void FormShow() override
    {
        RecordWindow::FormShow();
        lists->show();
    }
    std::unique_ptr<PageLists> lists;
};

// The notes as a detail list the window places itself, as the employee's jobs.
class TFormReszletLista : public RecordWindow {
public:
    TFormReszletLista() : RecordWindow(NotesParentDecl())
    {
        QWidget *page = editorPages()->findChild<QWidget *>("TabSheetMegjegyzes");
        notes = std::make_unique<DetailList>(*this, list(), notesList(), page);
        AddPanelWidget(page, notes->widget(), true);
    }
    ~TFormReszletLista() override { notes.reset(); }
    void FormShow() override
    {
        RecordWindow::FormShow();
        notes->link().follow();
    }
    std::unique_ptr<DetailList> notes;
};

MasterDetailDecl pointsDecl()
{
    using namespace editors;
    MasterDetailDecl d;
    d.name = "FormMintaPontok";
    d.caption = "Minta pontok";
    d.master = MintaDecl();
    d.points.datasetName = "ZQueryMintaPont";
    d.points.sql = {"select *", "from minta_megjegyzes", "where tetel_kod = :tkod", "order by szoveg"};
    d.points.table = "minta_megjegyzes";
    d.points.key = "megjegyzes_kod";
    d.points.gridColumns = {{"szoveg", "Szöveg"}};
    d.points.editors = {edit("szoveg", "Szöveg:")};
    d.linkParam = "tkod";
    d.linkField = "tetel_kod";
    return d;
}

// What a case needs of its window: the parent list, the child list, their
// editors and how each is brought into view.
struct ChildWindow {
    std::unique_ptr<TemplateWindow> window;
    RecordRoutines *parent = nullptr;
    QWidget *parentEditor = nullptr;
    RecordRoutines *child = nullptr;
    QWidget *childEditor = nullptr;
    ui::DBGrid *childGrid = nullptr;
    std::function<void()> showParent = [] {};
    std::function<void()> showChild = [] {};
};

ChildWindow pageList()
{
    auto w = std::make_unique<TFormOldalLista>();
    DetailList &c = w->lists->at(0);
    ui::PageControl *pages = w->editorPages();
    QWidget *page = pages->findChild<QWidget *>("TabSheetMegjegyzes");
    ChildWindow k{.parent = &w->routines(), .parentEditor = w->editor("nev"), .child = &c.routines(),
                  .childEditor = c.editor("szoveg"), .childGrid = c.grid()};
    k.showChild = [pages, page] { pages->setCurrentWidget(page); };
    k.window = std::move(w);
    return k;
}

ChildWindow detailList()
{
    auto w = std::make_unique<TFormReszletLista>();
    DetailList &c = *w->notes;
    ui::PageControl *pages = w->editorPages();
    QWidget *page = pages->findChild<QWidget *>("TabSheetMegjegyzes");
    ChildWindow k{.parent = &w->routines(), .parentEditor = w->editor("nev"), .child = &c.routines(),
                  .childEditor = c.editor("szoveg"), .childGrid = c.grid()};
    k.showChild = [pages, page] { pages->setCurrentWidget(page); };
    k.window = std::move(w);
    return k;
}

ChildWindow masterDetail()
{
    auto w = std::make_unique<MasterDetailWindow<TFormSablon03>>(pointsDecl());
    auto *t = w.get();
    ChildWindow k{.parent = &w->master().routines(), .parentEditor = w->master().editor("nev"),
                  .child = &w->points().routines(), .childEditor = w->points().editor("szoveg"), .childGrid = w->DBGridPont};
    k.showParent = [t] { t->PageControl->setCurrentWidget(t->masterPage); };
    k.showChild = [t] { t->PageControl->setCurrentWidget(t->pointsPage); };
    k.window = std::move(w);
    return k;
}

struct Kind {
    const char *name;
    ChildWindow (*make)();
    // The parent's list is shown beside the child's (not on another page).
    bool listsSideBySide;
};

const Kind kKinds[] = {
    {"page list", pageList, true},
    {"detail list", detailList, true},
    {"master/detail", masterDetail, false},
};

class TemplateChildRow : public TemplateFixture {
protected:
    void SetUp() override
    {
        TemplateFixture::SetUp();
        database.exec("CREATE TABLE minta_megjegyzes (megjegyzes_kod serial primary key,"
                      " tetel_kod integer not null references minta_tetel,"
                      " szoveg varchar(40) check (szoveg <> 'TILTOTT'),"
                      " c_userid varchar(20), c_date date, c_time varchar(10),"
                      " m_userid varchar(20), m_date date, m_time varchar(10));"
                      "INSERT INTO minta_megjegyzes (tetel_kod, szoveg) SELECT tetel_kod, nev || ' ' || n"
                      " FROM minta_tetel, generate_series(1, 2) n WHERE nev = 'Béka'");
    }
    void TearDown() override
    {
        subject.window.reset();
        TemplateFixture::TearDown();
    }
    ChildWindow &openKind(const Kind &k)
    {
        subject.window.reset();
        subject = k.make();
        subject.window->show();
        QApplication::setActiveWindow(subject.window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(subject.window.get()));
        return subject;
    }
    // A new child row with `text` typed into its editor.
    void typeChild(ChildWindow &s, const QString &text)
    {
        s.showChild();
        s.child->runInsert();
        ASSERT_EQ(s.child->dataset().state(), DatasetState::Insert) << dialogs.texts().join("|").toStdString();
        s.childEditor->setFocus();
        type(s.childEditor, text);
    }
    QString childrenOf(const QString &parent)
    {
        return value("select coalesce(string_agg(m.szoveg, ',' order by m.szoveg), '') from minta_megjegyzes m"
                     " join minta_tetel t using (tetel_kod) where t.nev = '" + parent + "'");
    }
    ChildWindow subject;
};

} // namespace

TEST_F(TemplateChildRow, ATypedChildHoldsTheParentsControlsAndF2OrTheSaveButtonStoresIt)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        ChildWindow &s = openKind(k);
        db::Query &parent = s.parent->dataset();
        db::Query &child = s.child->dataset();
        ASSERT_EQ(parent.fieldByName("nev").asString(), "Alma");
        typeChild(s, "Első");

        // One letter into the parent's name: refused with the guard, shown as stored.
        dialogs.shown.clear();
        s.showParent();
        s.parentEditor->setFocus();
        type(s.parentEditor, "x");
        EXPECT_EQ(dialogs.texts(), QStringList{kEditGuardText});
        EXPECT_EQ(parent.state(), DatasetState::Browse);
        EXPECT_EQ(qobject_cast<ui::DBEdit *>(s.parentEditor)->text(), "Alma");
        // A picker writing into the parent's row is refused the same way.
        TargetRow pick;
        pick.setDataset(&parent);
        EXPECT_FALSE(pick.write({{"nev", "Választott"}}));
        EXPECT_EQ(dialogs.texts(), QStringList({kEditGuardText, kEditGuardText}));
        EXPECT_EQ(parent.fieldByName("nev").asString(), "Alma");
        ASSERT_EQ(child.state(), DatasetState::Insert) << "the typed child stays";
        EXPECT_EQ(child.fieldByName("szoveg").asString(), "Első");

        // F2 where the parent's editor has the focus: the child's row is saved.
        dialogs.shown.clear();
        key(s.parentEditor, Qt::Key_F2);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(child.state(), DatasetState::Browse);
        EXPECT_EQ(childrenOf("Alma"), "Első");

        // The parent's save button is offered while a child is typed, and saves it.
        QToolButton *save = s.parent->controls().post;
        ASSERT_TRUE(save);
        EXPECT_FALSE(save->isEnabled());
        typeChild(s, "Második");
        s.showParent();
        EXPECT_TRUE(save->isEnabled());
        save->click();
        EXPECT_EQ(child.state(), DatasetState::Browse);
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(childrenOf("Alma"), "Első,Második");
        EXPECT_EQ(parent.fieldByName("nev").asString(), "Alma");
        EXPECT_EQ(count(), 3) << "the parents are untouched";
        database.exec("DELETE FROM minta_megjegyzes WHERE szoveg IN ('Első', 'Második')");
    }
}

TEST_F(TemplateChildRow, EscInTheChildsEditorCancelsItsRowAndLeavesTheWindowOpen)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        ChildWindow &s = openKind(k);
        db::Query &child = s.child->dataset();
        typeChild(s, "Elvetendő");

        dialogs.shown.clear();
        dialogs.answers = {ui::Answer::No};
        key(s.childEditor, Qt::Key_Escape);
        ASSERT_EQ(dialogs.texts(), QStringList{kDiscardTypedQuestion});
        EXPECT_EQ(child.state(), DatasetState::Insert) << "No keeps the typed row";
        dialogs.answers = {ui::Answer::Yes};
        key(s.childEditor, Qt::Key_Escape);
        EXPECT_EQ(child.state(), DatasetState::Browse);
        EXPECT_TRUE(subject.window->isVisible());

        // A new child with nothing typed goes without a question.
        dialogs.shown.clear();
        s.child->runInsert();
        ASSERT_EQ(child.state(), DatasetState::Insert);
        key(s.childEditor, Qt::Key_Escape);
        EXPECT_EQ(child.state(), DatasetState::Browse);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
        EXPECT_TRUE(subject.window->isVisible());
        EXPECT_EQ(value("select count(*) from minta_megjegyzes"), "2");
    }
}

TEST_F(TemplateChildRow, AClickOnAnotherLineOfADetailListSavesTheTypedOneThroughItsSavePath)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        ChildWindow &s = openKind(k);
        db::Query &child = s.child->dataset();
        ASSERT_TRUE(s.parent->dataset().locate("nev", "Béka"));
        s.showChild();
        ASSERT_EQ(child.recordCount(), 2);
        auto clickLine = [&](int row) {
            const QRect r = s.childGrid->visualRect(s.childGrid->model()->index(row, 0));
            QTest::mouseClick(s.childGrid->viewport(), Qt::LeftButton, {}, r.center());
        };

        s.childEditor->setFocus();
        QTest::keyClick(s.childEditor, Qt::Key_End);   // a loaded text shows from its beginning
        type(s.childEditor, "a");
        ASSERT_EQ(child.state(), DatasetState::Edit);
        dialogs.shown.clear();
        clickLine(1);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(child.state(), DatasetState::Browse);
        EXPECT_EQ(child.fieldByName("szoveg").asString(), "Béka 2") << "on the clicked line";
        EXPECT_EQ(childrenOf("Béka"), "Béka 1a,Béka 2");

        // A line the server refuses: said so, kept typed, the list stays on it.
        s.childEditor->setFocus();
        QTest::keyClick(s.childEditor, Qt::Key_End);   // a loaded text shows from its beginning
        type(s.childEditor, "b");
        child.fieldByName("szoveg").setValue("TILTOTT");
        clickLine(0);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("A mentés nem sikerült!")) << dialogs.shown[0].text.toStdString();
        EXPECT_EQ(child.state(), DatasetState::Edit);
        EXPECT_EQ(child.fieldByName("szoveg").asString(), "TILTOTT");
        EXPECT_EQ(child.recNo(), 2);
        EXPECT_EQ(childrenOf("Béka"), "Béka 1a,Béka 2");
        s.child->DoCancel();
        database.exec("UPDATE minta_megjegyzes SET szoveg = 'Béka 1' WHERE szoveg = 'Béka 1a'");
    }
}

// The focus going into another list of the window (Tab, a click) saves the
// row typed in the list that is left, through that list's save path.
TEST_F(TemplateChildRow, TheFocusGoingIntoAnotherListSavesTheTypedRow)
{
    for (const Kind &k : kKinds) {
        if (!k.listsSideBySide)
            continue;   // the master's list is on another page
        SCOPED_TRACE(k.name);
        ChildWindow &s = openKind(k);
        ASSERT_TRUE(s.parent->dataset().locate("nev", "Alma"));
        typeChild(s, "Átlépve");
        dialogs.shown.clear();
        s.parent->controls().grid->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(s.child->dataset().state(), DatasetState::Browse);
        EXPECT_EQ(childrenOf("Alma"), "Átlépve");

        // The parent's row typed, the child's list entered: the parent is saved.
        s.parentEditor->setFocus();
        QTest::keyClick(s.parentEditor, Qt::Key_End);
        type(s.parentEditor, "fa");
        ASSERT_EQ(s.parent->dataset().state(), DatasetState::Edit);
        s.childGrid->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(s.parent->dataset().state(), DatasetState::Browse) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(value("select count(*) from minta_tetel where nev = 'Almafa'"), "1");

        // A refused save says so once and keeps the row typed.
        typeChild(s, "TILTOTT");
        dialogs.shown.clear();
        s.parent->controls().grid->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("A mentés nem sikerült!"));
        EXPECT_EQ(s.child->dataset().fieldByName("szoveg").asString(), "TILTOTT");
        EXPECT_TRUE(s.child->dataset().isEditing());
        s.child->dataset().cancel();
        database.exec("UPDATE minta_tetel SET nev = 'Alma' WHERE nev = 'Almafa';"
                      "DELETE FROM minta_megjegyzes WHERE szoveg = 'Átlépve'");
    }
}
