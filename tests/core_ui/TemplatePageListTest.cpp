// The child list on an editor page: it follows the window's current row,
// takes children only under a saved row that is not being edited, stops the
// window's print while a child is typed, and goes with its parent in the
// parent's delete transaction.
#include "core/templates/PageLists.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Tests a list of notes that hangs on the parent window's current row. Moving in the parent
// reloads the notes through the tkod parameter, and a new note takes the parent's key without
// anyone typing it. The two sides lock each other: an edited or missing parent refuses a new note,
// and a note being typed holds the parent's insert and print. Deleting a parent removes its notes
// as well, and if the parent's delete fails the notes are still there.
const char *kNoParent = kNotesNoParent;

// The page is found by its name, which must be one of the pages declared in NotesParentDecl. The
// text is what the user sees when there is no parent row to hang a note on.
PageListDecl notesDecl()
{
    PageListDecl p;
    p.page = "TabSheetMegjegyzes";
    p.noParentText = kNoParent;
    p.list = NotesListDecl();
    return p;
}

// A parent window that owns its page lists. They are built after the base class, because they
// attach to the pages it has created.
class TFormGyerekes : public RecordWindow {
public:
    TFormGyerekes() : RecordWindow(NotesParentDecl())
    {
        routines().setPrintHandler([] {});
        lists = std::make_unique<PageLists>(*this, std::vector{notesDecl()});
    }
    // The lists were built on this window, so they are released first, while it is still whole.
    ~TFormGyerekes() override { lists.reset(); }
    DetailList &pageList() { return lists->at(0); }
    // The parent's showing comes first because the notes query is filtered by the key of the
    // parent's current row. Shown the other way round, the list would have no row to follow.
    void FormShow() override
    {
        RecordWindow::FormShow();
        lists->show();
    }
    std::unique_ptr<PageLists> lists;
};

class TemplatePageList : public TemplateFixture {
protected:
    // The base SetUp must run first, since the notes table refers to minta_tetel and is filled
    // from its rows. The result is four notes: one each for Alma and Citrom, two for Béka.
    void SetUp() override
    {
        TemplateFixture::SetUp();
        database.exec("CREATE TABLE minta_megjegyzes (megjegyzes_kod serial primary key,"
                      " tetel_kod integer not null references minta_tetel, szoveg varchar(40) check (szoveg <> 'TILTOTT'),"
                      " c_userid varchar(20), c_date date, c_time varchar(10),"
                      " m_userid varchar(20), m_date date, m_time varchar(10));"
                      "INSERT INTO minta_megjegyzes (tetel_kod, szoveg) SELECT tetel_kod, nev || ' 1' FROM minta_tetel;"
                      "INSERT INTO minta_megjegyzes (tetel_kod, szoveg) SELECT tetel_kod, nev || ' 2' FROM minta_tetel"
                      " WHERE nev = 'Béka'");
    }
    TFormGyerekes &openChildWindow()
    {
        child = std::make_unique<TFormGyerekes>();
        child->show();
        QApplication::setActiveWindow(child.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(child.get()));
        return *child;
    }
    // The window works on the fixture's database connection, so it has to go before the base class
    // takes its part down.
    void TearDown() override
    {
        child.reset();
        TemplateFixture::TearDown();
    }
    // Collects the notes as the dataset holds them, in the query's order by szoveg. The callback
    // gets no row; it reads the field from the row the dataset stands on.
    static QStringList rows(db::Dataset &d)
    {
        QStringList out;
        d.forEachRow([&] { out << d.fieldByName("szoveg").asString(); });
        return out;
    }
    std::unique_ptr<TFormGyerekes> child;
};

// Opens on Alma, the first row by name, moves to Béka, and adds a note there without ever setting
// tetel_kod.
TEST_F(TemplatePageList, TheChildListFollowsTheCurrentRowAndANewChildTakesItsKey)
{
    TFormGyerekes &w = openChildWindow();
    DetailList &c = w.pageList();
    EXPECT_EQ(c.grid()->parentWidget()->parentWidget(), w.editorPages()->findChild<QWidget *>("TabSheetMegjegyzes"));
    ASSERT_TRUE(c.dataset().active());
    EXPECT_EQ(rows(c.dataset()), QStringList{"Alma 1"});

    // Moving the parent is enough: nothing is called on the child list before its rows are read
    // again.
    ASSERT_TRUE(w.dataset().locate("nev", "Béka"));
    EXPECT_EQ(rows(c.dataset()), (QStringList{"Béka 1", "Béka 2"}));
    c.routines().DoInsert();
    ASSERT_EQ(c.dataset().state(), db::DatasetState::Insert);
    EXPECT_FALSE(w.SpeedButtonPrint->isEnabled()) << "no print while a child is typed";
    // The parent holds still meanwhile.
    w.DoInsert();
    // The parent's insert must be refused here. Otherwise the note being typed would lose the row
    // it belongs to.
    EXPECT_FALSE(w.dataset().isEditing());
    c.dataset().fieldByName("szoveg").setAsString("Béka 3");
    c.routines().DoPost();
    EXPECT_FALSE(c.dataset().isEditing()) << dialogs.shown.size();
    EXPECT_TRUE(w.SpeedButtonPrint->isEnabled());
    // The join goes through the stored key, so it proves that the note was saved under Béka and
    // not merely shown there.
    EXPECT_EQ(value("select t.nev from minta_megjegyzes m join minta_tetel t using (tetel_kod) where szoveg = 'Béka 3'"),
              "Béka");

    // A refused child save says so and keeps the row typed.
    dialogs.shown.clear();
    c.routines().DoInsert();
    c.dataset().fieldByName("szoveg").setAsString("TILTOTT");
    c.routines().DoPost();
    EXPECT_TRUE(c.dataset().isEditing());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("A mentés nem sikerült!")) << dialogs.shown.back().text.toStdString();
    // Drops the refused note. The four notes at the start plus "Béka 3" give the 5 checked next.
    c.routines().DoCancel();
    EXPECT_EQ(count("minta_megjegyzes"), 5);
}

TEST_F(TemplatePageList, NoChildUnderAnEditedOrMissingParent)
{
    TFormGyerekes &w = openChildWindow();
    DetailList &c = w.pageList();
    // Each case brings the parent into a state that must refuse a note, and names the text
    // expected for it.
    struct Case {
        const char *what;
        std::function<void()> prepare;
        const char *says;
    } cases[] = {
        {"parent edited", [&] { w.DoEdit(); }, "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"},
        {"empty list", [&] { database.exec("DELETE FROM minta_megjegyzes; DELETE FROM minta_tetel"); w.RefreshAndLocate(true); },
         kNoParent},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        k.prepare();
        // Cleared after the preparation, so that only the dialog raised by the child's insert is
        // counted.
        dialogs.shown.clear();
        c.routines().DoInsert();
        EXPECT_FALSE(c.dataset().isEditing());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(k.says));
        // Ends the edit opened by the first case, so that the second can empty the table and
        // refresh the list.
        w.DoCancel();
    }
    // The second case deleted every note along with the items. A note inserted despite the refusal
    // would show up here.
    EXPECT_EQ(count("minta_megjegyzes"), 0);
}

// Runs the same delete twice, first with a reference that blocks it and then without, and compares
// the notes left after each.
TEST_F(TemplatePageList, DeletingAParentTakesOnlyItsChildrenAllOrNothing)
{
    TFormGyerekes &w = openChildWindow();
    // A reference that refuses the parent's delete: its children stay too.
    database.exec("INSERT INTO minta_hivatkozas (tetel_kod) SELECT tetel_kod FROM minta_tetel WHERE nev = 'Béka'");
    ASSERT_TRUE(w.dataset().locate("nev", "Béka"));
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    // Still all four notes. Removing the notes and failing on the parent must be undone together,
    // or Béka would be left without them.
    EXPECT_EQ(count("minta_megjegyzes"), 4);
    EXPECT_EQ(rows(w.pageList().dataset()), (QStringList{"Béka 1", "Béka 2"}));

    database.exec("DELETE FROM minta_hivatkozas");
    // Stands on Béka again, so that the second delete does not depend on where the refused one
    // left the list.
    ASSERT_TRUE(w.dataset().locate("nev", "Béka"));
    w.DoDelete();
    EXPECT_EQ(value("select string_agg(szoveg, ',' order by szoveg) from minta_megjegyzes"), "Alma 1,Citrom 1");
    EXPECT_EQ(count(), 2);
    EXPECT_NE(w.dataset().fieldByName("nev").asString(), "Béka");
    // Whichever neighbour becomes current, Alma or Citrom, has exactly one note, so the size is
    // enough to show that the child list followed.
    EXPECT_EQ(rows(w.pageList().dataset()).size(), 1);
}

} // namespace
