// Declarations beyond the plain record window: the check of a declaration at
// the first showing, pages of editors, and the master/detail declaration.
#include "core/templates/EditorPanel.h"
#include "core/templates/MasterDetailWindow.h"
#include "core/templates/TabbedWindow.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/PageControl.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {

// Test fixture whose tests build windows from declarations, drive them with keys and clicks, and
// then check the dataset's state, the dialogs recorded in dialogs.shown and the rows in the
// database. Most tests demand that no dialog is left over at the end, so an expected one has to be
// cleared after it is checked.
class TemplateDeclarationTest : public TemplateFixture {
protected:
    // Waits for activation because focus and key handling depend on an active window. A timeout is
    // recorded as a failure, but the calling test goes on.
    template <class W>
    void showWindow(W &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the user,
    // so the signal is sent by hand. The ASSERT leaves only this helper; the caller continues
    // after a failed cast.
    static void choose(QWidget *combo, int index)
    {
        auto *c = qobject_cast<QComboBox *>(combo);
        ASSERT_NE(c, nullptr);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

using namespace editors;

} // namespace

TEST_F(TemplateDeclarationTest, ADeclarationTheQueryDoesNotFitIsRefusedWithAMessageNamingWhatIsWrong)
{
    // Each change breaks one thing in an otherwise valid declaration. The last member is a
    // fragment that the message must contain, not its whole text.
    const struct {
        const char *label;
        std::function<void(RecordWindowDecl &)> change;
        const char *named;
    } cases[] = {
        {"list column", [](RecordWindowDecl &d) { d.gridColumns.push_back({"nincs_ilyen", "Nincs"}); },
         "a(z) „nincs_ilyen” mező (listaoszlop) nincs a(z) ZQueryMinta lekérdezésében"},
        {"editor of a group",
         [](RecordWindowDecl &d) { d.editorGroups = {{"GroupBoxMas", "Más", {edit("hianyzo", "Hiányzó:")}}}; },
         "a(z) „hianyzo” mező (szerkesztőmező)"},
        {"search column", [](RecordWindowDecl &d) { d.searchField = "keresett"; }, "„keresett” mező (keresőmező)"},
        {"key", [](RecordWindowDecl &d) { d.key = "minta_kod"; }, "„minta_kod” mező (kulcsmező)"},
        {"required field", [](RecordWindowDecl &d) { d.required << "kotelezo"; }, "„kotelezo” mező (kötelező mező)"},
        {"from on the select line", [](RecordWindowDecl &d) { d.sql = {"select * from minta_tetel", "order by nev"}; },
         "a(z) ZQueryMinta lekérdezésében a „from” rész nem külön sorban kezdődik"},
        {"order within a line", [](RecordWindowDecl &d) { d.sql = {"select *", "from minta_tetel order by nev"}; },
         "az „order by” nem külön sorban áll"},
        {"own limit line", [](RecordWindowDecl &d) { d.sql << "limit 10"; }, "saját „limit” sort tartalmaz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh declaration for each case, so that a message can only come from this case's
        // change.
        RecordWindowDecl decl = MintaDecl();
        c.change(decl);
        RecordWindow w(decl);
        // Cleared between construction and showing, so the single message counted below must come
        // from show().
        dialogs.shown.clear();
        w.show();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "message");
        // The fixed opening ends with the first list mark, so the faults follow as items. The
        // named fragment may stand anywhere after it.
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("A(z) FormMinta ablak leírása hibás, az ablak nem nyitható meg:\n- "))
            << dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8(c.named))) << dialogs.shown[0].text.toStdString();
        EXPECT_FALSE(w.dataset().active()) << "no row of a refused declaration is shown";
        // The window may still be closing when show() returns, so this polls while events are
        // processed instead of checking once.
        QTRY_VERIFY(!w.isVisible());
    }
    // The declaration as written opens.
    dialogs.shown.clear();
    RecordWindow w(MintaDecl());
    showWindow(w);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(w.dataset().active());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(TemplateDeclarationTest, PagesOfEditorsAreLaidOutSwitchedByF9AndSaveIntoTheRow)
{
    // The same pages on a record window's editor panel and as further pages of a tabbed window.
    const std::vector<EditorPageDecl> pages = {
        {"TabSheetSzint", "Szint <F9>", {indexCombo("szint", "Szint:", {"alacsony", "közepes", "magas"}, 1)}, {}, 2},
        {"TabSheetEgyeb", "Egyéb <F9>", {memo("megjegyzes", "Megjegyzés:", 2)},
         {{"GroupBoxDatum", "Dátum", {dateEdit("datum", "Dátum:")}}}, 2},
    };
    // One set of pages serves both windows, so any difference between the two cases comes from the
    // window type and not from the declaration.
    RecordWindowDecl recordDecl = MintaDecl();
    recordDecl.editors = {edit("nev", "Megnevezés:"), combo("kategoria", "Kategória:", {"általános", "különleges"})};
    recordDecl.editorPages = pages;
    TabbedDecl tabbedDecl{"FormMintaLapok", "Minta lapok", recordDecl, pages, 0};

    RecordWindow record(recordDecl);
    TabbedWindow tabbed(tabbedDecl);
    // Puts two unlike window types behind the same accessors, so the loop can run identical steps
    // on both. The lambdas and pointers refer to the windows above, which must outlive this array.
    struct Case {
        const char *label;
        TemplateWindow *window;
        QTabWidget *pages;
        int firstPage;   // the index of the first declared page
        std::function<QWidget *(const QString &)> editor;
        std::function<db::Query &()> dataset;
    } cases[] = {
        {"record window", &record, record.editorPages(), 0, [&](const QString &f) { return record.editor(f); },
         [&]() -> db::Query & { return record.dataset(); }},
        {"tabbed window", &tabbed, tabbed.PageControl, 1, [&](const QString &f) { return tabbed.editor(f); },
         [&]() -> db::Query & { return tabbed.dataset(); }},
    };
    // Gives each window its own row name, Lapos 1 and then Lapos 2, so the query after the save
    // cannot find the row of the previous window.
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        showWindow(*c.window);
        ASSERT_NE(c.pages, nullptr);
        EXPECT_EQ(c.pages->tabText(c.firstPage), "Szint <F9>");
        EXPECT_EQ(c.pages->tabText(c.firstPage + 1), "Egyéb <F9>");
        QWidget *note = c.editor("megjegyzes");
        ASSERT_NE(note, nullptr);
        // The memo must be a descendant of the second declared page; the date editor below must
        // sit directly in its group box.
        EXPECT_TRUE(c.pages->widget(c.firstPage + 1)->isAncestorOf(note));
        EXPECT_EQ(c.editor("datum")->parentWidget()->objectName(), "GroupBoxDatum");

        c.window->routineSets().front()->DoInsert();
        ASSERT_EQ(c.dataset().state(), DatasetState::Insert);
        QWidget *name = c.editor("nev");
        type(name, QStringLiteral("Lapos %1").arg(++saved));
        choose(c.editor("kategoria"), 0);
        // F9 goes round the pages, from the last back to the first.
        const int count = c.pages->count();
        // Expects the walk to start on page 0. With two pages, i = 1 expects index 1 and i = 2
        // expects 2 % 2 = 0, which is the step from the last page back to the first.
        for (int i = 1; i <= count; ++i) {
            key(c.window, Qt::Key_F9);
            EXPECT_EQ(c.pages->currentIndex(), i % count);
        }
        // The page has to be current before its memo can take the focus, since a widget on a
        // hidden page is not visible.
        c.pages->setCurrentIndex(c.firstPage + 1);
        note->setFocus();
        type(note, "lapon");
        // The list belongs to the other page and is set while that page is hidden, so the save
        // must also take values from pages that are not in front. Its declaration ends in 1, the
        // value of the first item, so index 2 is stored as 2 + 1 = 3 and the query gives lapon/3.
        choose(c.editor("szint"), 2);
        key(note, Qt::Key_F2);
        EXPECT_EQ(c.dataset().state(), DatasetState::Browse);
        EXPECT_EQ(value(QStringLiteral("select megjegyzes || '/' || szint from minta_tetel where nev = 'Lapos %1'")
                            .arg(saved)),
                  "lapon/3");
        c.window->hide();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TemplateDeclarationTest, AWindowsOwnWidgetsGoUnderThePagesEditorsAboveItsSpareRoom)
{
    RecordWindowDecl decl = MintaDecl();
    decl.editorPages = {{"TabSheetEgyeb", "Egyéb <F9>", {edit("kategoria", "Kategória:")}, {}, 2}};
    RecordWindow w(decl);
    QWidget *page = w.editorPages()->widget(0);
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    ASSERT_NE(grid, nullptr);
    // Works only for a widget placed directly in the page's grid, because the position is looked
    // up by the widget's index in that layout.
    auto rowOf = [&](QWidget *x) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(x), &row, &column, &rowSpan, &columnSpan);
        return row;
    };
    // Rows with a positive stretch share the height left over by the others. Collecting them all
    // shows both where the spare room is and that no earlier row kept its stretch.
    auto spareRows = [&] {
        QList<int> rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->rowStretch(r) > 0)
                rows << r;
        return rows;
    };
    // Later rows are counted from the editor's row, so the test does not depend on how many rows
    // the panel puts above it.
    const int editorRow = rowOf(w.editor("kategoria"));

    auto *place = new QLineEdit(page);
    // Takes one row for caption and field together; the group box then takes the next one.
    AddCaptionedWidget(page, QStringLiteral("Hely:"), place);
    auto *box = new QGroupBox(page);
    AddPanelWidget(page, box);
    EXPECT_EQ(rowOf(place), editorRow + 1);
    EXPECT_EQ(rowOf(box), editorRow + 2);
    // Two widgets were added after the editor, at +1 and +2, so the stretch must have moved down
    // to +3 and must have left the rows they now fill.
    EXPECT_EQ(spareRows(), QList<int>{editorRow + 3});   // the spare room stays at the bottom

    auto *list = new QWidget(page);
    // With true the widget goes into the stretching row itself instead of above it, so the row
    // number stays at +3 and no further spare row appears.
    AddPanelWidget(page, list, true);
    EXPECT_EQ(rowOf(list), editorRow + 3);
    EXPECT_EQ(spareRows(), QList<int>{editorRow + 3});   // the list takes the spare height
}

// The example rows with points: "Alma" has one; the declaration of their window.
MasterDetailDecl pointsDecl(test::TestDatabase &database)
{
    // Creates the table as well as the declaration, so it has to run before a window opens on it,
    // and once per database: a second CREATE TABLE of the same name is an error.
    database.exec("CREATE TABLE minta_pont (pont_kod serial primary key,"
                  " tetel_kod integer not null references minta_tetel, szoveg varchar(40) not null);"
                  "INSERT INTO minta_pont (tetel_kod, szoveg) VALUES (1, 'Alma pontja')");
    MasterDetailDecl decl;
    decl.name = "FormMintaPontok";
    decl.caption = "Minta pontok";
    decl.master = MintaDecl();
    decl.points.datasetName = "ZQueryMintaPont";
    // Each clause starts its own line, as the check of a declaration demands. The parameter tkod
    // takes the tetel_kod of the current master row, so on Alma, with key 1, the query finds the
    // one point inserted above.
    decl.points.sql = {"select *", "from minta_pont", "where tetel_kod = :tkod", "order by pont_kod"};
    decl.points.table = "minta_pont";
    decl.points.key = "pont_kod";
    decl.points.gridColumns = {{"szoveg", "Szöveg"}};
    decl.points.editors = {edit("szoveg", "Szöveg:")};
    decl.linkParam = "tkod";
    decl.linkField = "tetel_kod";
    return decl;
}

TEST_F(TemplateDeclarationTest, AMasterDetailDeclarationSavesAParentAndItsPoint)
{
    // Kept in a variable because two windows are opened from it, and calling pointsDecl again
    // would try to create the table twice.
    const MasterDetailDecl decl = pointsDecl(database);
    MasterDetailWindow<TFormSablon03> w(decl);
    showWindow(w);
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    db::Query &master = w.master().dataset();
    db::Query &points = w.points().dataset();
    EXPECT_EQ(master.fieldByName("nev").asString(), "Alma");
    EXPECT_EQ(points.recordCount(), 1) << "the points of the current master row";
    // The query returns three fields, pont_kod, tetel_kod and szoveg, but only the declared one
    // becomes a column.
    EXPECT_EQ(w.DBGridPont->tableModel().columnCount(), 1) << "the declared point columns";

    // A new master row: its points cannot be edited before it is saved.
    key(w.DBGridTorzs, Qt::Key_Insert);
    ASSERT_EQ(master.state(), DatasetState::Insert);
    type(w.master().editor("nev"), "Dió");
    choose(w.master().editor("kategoria"), 1);
    // Alma's point must disappear as soon as the insert begins, or it would seem to belong to the
    // unsaved row.
    EXPECT_TRUE(points.isEmpty());
    w.PageControl->setCurrentWidget(w.pointsPage);
    dialogs.shown.clear();
    key(w.DBGridPont, Qt::Key_Insert);
    EXPECT_EQ(points.state(), DatasetState::Browse);
    EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"})
        << "refused with the editing guard, not in silence";
    // The guard message was expected; it is cleared so that the later check for no dialogs covers
    // only the steps from here on.
    dialogs.shown.clear();
    w.PageControl->setCurrentWidget(w.masterPage);
    key(w.master().editor("nev"), Qt::Key_F2);
    ASSERT_EQ(master.state(), DatasetState::Browse);
    EXPECT_EQ(master.fieldByName("nev").asString(), "Dió");

    // F9 to the points; Insert, type, F2 saves the point under the new row.
    key(w.DBGridTorzs, Qt::Key_F9);
    ASSERT_EQ(w.PageControl->currentWidget(), w.pointsPage);
    key(w.DBGridPont, Qt::Key_Insert);
    ASSERT_EQ(points.state(), DatasetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), w.points().editor("szoveg"));
    type(w.points().editor("szoveg"), "Dió pontja");
    key(w.points().editor("szoveg"), Qt::Key_F2);
    EXPECT_EQ(points.state(), DatasetState::Browse);
    // Saving the point must not leave the master row in an edit state.
    EXPECT_EQ(master.state(), DatasetState::Browse);
    // The point's tetel_kod was never typed, so finding it through the join proves that the link
    // to the new master row was filled in by the window.
    EXPECT_EQ(value("select p.szoveg from minta_pont p join minta_tetel t using (tetel_kod) where t.nev = 'Dió'"),
              "Dió pontja");
    // The three rows of the fixture plus the new one.
    EXPECT_EQ(count("minta_tetel"), 4);

    // The points follow the master row.
    ASSERT_TRUE(master.locate("nev", "Béka"));
    EXPECT_TRUE(points.isEmpty());
    ASSERT_TRUE(master.locate("nev", "Alma"));
    ASSERT_EQ(points.recordCount(), 1);
    EXPECT_EQ(points.fieldByName("szoveg").asString(), "Alma pontja");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    w.hide();

    // TFormSablon04's points navigator neither inserts nor deletes; nor do the list's keys.
    MasterDetailWindow<TFormSablon04> examination(decl);
    showWindow(examination);
    examination.PageControl->setCurrentWidget(examination.pointsPage);
    // The list must hold a row, otherwise the Delete key would have nothing to act on and the
    // check would prove nothing.
    ASSERT_EQ(examination.points().dataset().recordCount(), 1);
    key(examination.DBGridPont, Qt::Key_Insert);
    key(examination.DBGridPont, Qt::Key_Delete);
    EXPECT_EQ(examination.points().dataset().state(), DatasetState::Browse);
    // Alma's point and the one saved above. Both keys are ignored without even a question, unlike
    // the guard message for an unsaved master.
    EXPECT_EQ(count("minta_pont"), 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TemplateDeclarationTest, APointBeingTypedHoldsItsMasterRow)
{
    MasterDetailWindow<TFormSablon03> w(pointsDecl(database));
    showWindow(w);
    db::Query &master = w.master().dataset();
    db::Query &points = w.points().dataset();
    ASSERT_EQ(master.fieldByName("nev").asString(), "Alma");
    w.PageControl->setCurrentWidget(w.pointsPage);
    key(w.DBGridPont, Qt::Key_Insert);
    ASSERT_EQ(points.state(), DatasetState::Insert);
    type(w.points().editor("szoveg"), "Új pont");

    // A click on another master row, an arrow key and the master's insert: each refused with the guard.
    const QString guard = QStringLiteral("Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
    // Row 1 is the second master row, while Alma is current. visualRect gives viewport
    // coordinates, so the click has to be sent to the viewport and not to the grid.
    const QRect second = w.DBGridTorzs->visualRect(w.DBGridTorzs->model()->index(1, 0));
    QTest::mouseClick(w.DBGridTorzs->viewport(), Qt::LeftButton, {}, second.center());
    key(w.DBGridTorzs, Qt::Key_Down);
    w.master().routines().runInsert();
    // Exactly one message for each of the three attempts; a refusal that spoke twice or kept
    // silent would fail here.
    EXPECT_EQ(dialogs.texts(), QStringList({guard, guard, guard}));
    EXPECT_EQ(master.fieldByName("nev").asString(), "Alma") << "the master row stays";
    EXPECT_EQ(master.state(), DatasetState::Browse);
    ASSERT_EQ(points.state(), DatasetState::Insert) << "the typed point is not dropped";
    EXPECT_EQ(points.fieldByName("szoveg").asString(), "Új pont");

    key(w.points().editor("szoveg"), Qt::Key_F2);
    // The point inserted by pointsDecl plus the one typed here, both under key 1, so the refused
    // moves did not change the row it was saved under.
    EXPECT_EQ(value("select count(*) from minta_pont where tetel_kod = 1"), "2");
}
