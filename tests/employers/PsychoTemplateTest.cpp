// The psychosocial template window: inserting points under the current one
// or as main points, the depth limit, deletes that renumber the outline in
// one transaction, the copy, the template delete and the blank survey sheet.
#include "employers/psycho/TFormKockazat_PszMinta.h"
#include "platform/report/Document.h"
#include "platform/ui/DBEdit.h"
#include "tests/employers/PsychoFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Drives the template window with key presses, clicks and direct calls against a database, and
// judges the result mostly by reading the tables back with SQL. A test lays down its templates
// first and then calls open(), which builds the window over those rows. standOn() moves the cursor
// of the window's own points dataset, and that row decides where an insert goes and what a delete
// takes. The boxes shown on the way are collected in dialogs, which also gives the answers to
// questions, so a test can check both what was stored and what the user was told.
class PsychoTemplate : public test::PsychoFixture {
protected:
    void TearDown() override
    {
        // The window goes before the base class takes down its part. Left to the destructor, it
        // would outlive TearDown, because members are destroyed after it.
        window.reset();
        PsychoFixture::TearDown();
    }
    TFormKockazat_PszMinta &open()
    {
        window = std::make_unique<TFormKockazat_PszMinta>();
        // Set before the window is shown, so that the deletes in these tests do not wait.
        window->pointDeletePauseMs = 0;
        window->show();
        return *window;
    }
    db::Query &points() { return window->points().dataset(); }
    // False when no point has that number. Callers assert it, since a missed locate would let the
    // next insert or delete work on some other row.
    bool standOn(const QString &number) { return points().locate("ertek", number); }
    // A point typed and saved through the window.
    void addPoint(const QString &text, bool main = false)
    {
        // The order matters: the insert opens the new row, the main point button then changes the
        // place of that open row, and the text is typed last, just before the save.
        window->InsertChildPoint();
        if (main)
            window->SpeedButtonDeep->click();
        auto *edit = qobject_cast<ui::DBEdit *>(window->points().editor("szoveg"));
        // A failed ASSERT leaves this helper, not the test that called it, so the test runs on
        // without the point and fails at its own checks as well.
        ASSERT_NE(edit, nullptr);
        test::typeText(edit, text);
        // When the save is refused the row stays in the Insert state, which the test of the failed
        // renumbering relies on.
        window->points().routines().DoPost();
    }
    QStringList numbers(int tkod) { return numbersOf(outline("kockazat_pszmintapont", tkod)); }
    // The key goes to the grid, so the whole path with its question is run. With no answer queued
    // in dialogs the question counts as Yes.
    void deleteCurrent() { QTest::keyClick(window->DBGridPont, Qt::Key_Delete); }

    std::unique_ptr<TFormKockazat_PszMinta> window;
};

TEST_F(PsychoTemplate, InsertsNumberTheOutlineAndStopAtTheFourthLevel)
{
    const int t = addTemplate("Irodai munka", {});
    TFormKockazat_PszMinta &w = open();
    w.PageControl->setCurrentIndex(1);

    // The outline is empty, so there is no point to go under and the first one becomes main point
    // 1 without the main flag.
    addPoint("Munkaszervezés");
    EXPECT_EQ(numbers(t), QStringList{"1"});
    addPoint("Túlóra");           // while standing on 1
    addPoint("Hétvégi munka");    // on 1.1
    addPoint("Éjszakai ügyelet"); // on 1.1.1
    // A saved point becomes the current one, so three plain inserts in a row each go one level
    // deeper.
    EXPECT_EQ(numbers(t), (QStringList{"1", "1.1", "1.1.1", "1.1.1.1"}));
    // Read as number, text, flag, then parent/depth/place among its siblings: flag 0 since it has
    // children, no parent, depth 1, first. The last point below has flag 1, parent 1.1.1, depth 4,
    // first.
    EXPECT_EQ(outline("kockazat_pszmintapont", t)[0], "1 Munkaszervezés 0//1/1") << "a heading";
    EXPECT_EQ(outline("kockazat_pszmintapont", t)[3], "1.1.1.1 Éjszakai ügyelet 1/1.1.1/4/1");
    ASSERT_TRUE(standOn("1.1.1.1"));
    EXPECT_EQ(points().fieldByName("vegpont").asString(), "X");

    // The current point is at depth 4, so a child would be at depth 5. The refusal comes before a
    // row is opened, hence the check that nothing is being edited.
    w.InsertChildPoint();
    EXPECT_TRUE(dialogs.sawText("Csak 4-es mélységig vehet fel pontot!"));
    EXPECT_FALSE(points().isEditing());

    // "Fő pont" under 1.1 gives the next main point; a depth-3 point still takes a child.
    ASSERT_TRUE(standOn("1.1"));
    addPoint("Konfliktusok", true);
    // The new main point 2 is current by now; without moving back, the next point would go under
    // it as 2.1.
    ASSERT_TRUE(standOn("1.1.1"));
    addPoint("Második ügyelet");
    EXPECT_EQ(numbers(t), (QStringList{"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2", "2"}));
    EXPECT_EQ(points().fieldByName("ertek").asString(), "1.1.1.2") << "the new point is current";
    // addTemplate() gives no m_userid. There is one template, so the query needs no condition.
    EXPECT_NE(scalar("SELECT m_userid FROM kockazat_pszminta"), "") << "the template is marked as modified";
}

TEST_F(PsychoTemplate, DeletesCloseTheGapsAndPointsWithChildrenStay)
{
    // Point 1 has no children and can go; 2 and 3 carry branches that must move up with their
    // parents when it does.
    const int t = addTemplate("Raktár", {"1", "2", "2.1", "2.1.1", "3", "3.1"});
    TFormKockazat_PszMinta &w = open();
    w.PageControl->setCurrentIndex(1);

    ASSERT_TRUE(standOn("2.1"));
    deleteCurrent();
    EXPECT_TRUE(dialogs.sawText("A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!"));
    EXPECT_FALSE(dialogs.sawText("Végrehajtható a törlés?")) << "refused before the question";
    EXPECT_EQ(numbers(t).size(), 6);

    ASSERT_TRUE(standOn("1"));
    deleteCurrent();
    EXPECT_TRUE(dialogs.sawText("Végrehajtható a törlés?"));
    // The texts keep the old numbers while the points get new ones, so each line shows both: old
    // 2.1.1 is now 1.1.1 and its parent column has followed to 1.1. Depths do not change; the
    // place changes just for the main points, 2 to 1 and 3 to 2.
    EXPECT_EQ(outline("kockazat_pszmintapont", t),
              (QStringList{"1 Pont 2 0//1/1", "1.1 Pont 2.1 0/1/2/1", "1.1.1 Pont 2.1.1 1/1.1/3/1", "2 Pont 3 0//1/2",
                           "2.1 Pont 3.1 1/2/2/1"}));

    // A heading whose last child goes becomes an end point.
    ASSERT_TRUE(standOn("2.1"));
    deleteCurrent();
    ASSERT_TRUE(standOn("2"));
    EXPECT_EQ(points().fieldByName("vegpont").asString(), "X");

    // Answering No deletes nothing.
    dialogs.answers.push_back(ui::Answer::No);
    // Point 2 has just lost its last child, so the rule about children would let it go. The answer
    // alone keeps it.
    deleteCurrent();
    EXPECT_EQ(numbers(t), (QStringList{"1", "1.1", "1.1.1", "2"}));
}

TEST_F(PsychoTemplate, AFailedRenumberingLeavesTheOutlineAsItWas)
{
    const int t = addTemplate("Minta", {"1", "2", "2.1"});
    database.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'tiltva'; END $$"
                  " LANGUAGE plpgsql");
    // The trigger fires on updates alone. Removing the row of point 1 is accepted, and the failure
    // comes when 2 and 2.1 are to become 1 and 1.1.
    database.exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON kockazat_pszmintapont FOR EACH ROW"
                  " EXECUTE FUNCTION refuse()");
    TFormKockazat_PszMinta &w = open();
    w.PageControl->setCurrentIndex(1);
    const QStringList before = outline("kockazat_pszmintapont", t);

    ASSERT_TRUE(standOn("1"));
    deleteCurrent();
    EXPECT_TRUE(dialogs.sawText("A törlés nem hajtható végre!"));
    EXPECT_EQ(outline("kockazat_pszmintapont", t), before) << "the point is back with the old numbers";

    // A new point whose numbering fails is not stored and stays in editing.
    ASSERT_TRUE(standOn("2.1"));
    // An insert does not fire the trigger, so the save must also update rows of this table. Its
    // error has to undo the stored new row too.
    addPoint("Új kérdés");
    EXPECT_EQ(points().state(), db::DatasetState::Insert);
    EXPECT_TRUE(dialogs.texts().join("\n").contains("A mentés nem sikerült!"));
    EXPECT_EQ(outline("kockazat_pszmintapont", t), before);
}

TEST_F(PsychoTemplate, DuplicateCopiesTheOutlineAndDeleteTakesThePointsAlong)
{
    const int t = addTemplate("Minta", {"1", "1.1", "2"});
    TFormKockazat_PszMinta &w = open();
    EXPECT_EQ(w.PanelTorzsNev->text(), "Minta");
    // The bars' moves, and whether their panel was shown at each.
    std::vector<QString> moves;
    const auto record = [&](QProgressBar *bar, QWidget *panel, const char *name) {
        QObject::connect(bar, &QProgressBar::valueChanged, &w, [=, &moves](int v) {
            // A move reads like "copy 3/3", with " hidden" added when the panel is not visible.
            // The exact searches below therefore also fail if the bar reached its value under a
            // hidden panel. A bar set to the value it already has emits nothing and leaves no
            // entry.
            moves.push_back(QStringLiteral("%1 %2/%3%4").arg(name).arg(v).arg(bar->maximum())
                                .arg(panel->isVisible() ? "" : " hidden"));
        });
    };
    record(w.ProgressBarDuplicate, w.PanelDuplicate, "copy");
    record(w.ProgressBarTorles, w.PanelProgress, "delete");
    QTest::keyClick(w.DBGridTorzs, Qt::Key_F4);
    EXPECT_TRUE(w.PanelDuplicate->isVisible());
    w.SpeedButtonDuplicateStart->click();
    EXPECT_NE(std::find(moves.begin(), moves.end(), "copy 3/3"), moves.end());
    EXPECT_FALSE(w.PanelDuplicate->isVisible());
    EXPECT_EQ(w.master().dataset().fieldByName("nev").asString(), "Minta") << "stays on the source";
    const int copy = scalar("SELECT kockazat_pszminta_kod FROM kockazat_pszminta WHERE nev = 'Minta - Duplikálva'").toInt();
    // toInt() of an empty result is 0, so this stops the test when no copy was stored under that
    // name.
    ASSERT_GT(copy, 0);
    // outline() holds no keys, just numbers, texts and places, so two templates can be compared
    // directly.
    EXPECT_EQ(outline("kockazat_pszmintapont", copy), outline("kockazat_pszmintapont", t));

    // The copy goes with its points; a failure keeps both.
    ASSERT_TRUE(w.master().dataset().locate("nev", "Minta - Duplikálva"));
    database.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'tiltva'; END $$"
                  " LANGUAGE plpgsql");
    database.exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON kockazat_pszminta FOR EACH ROW"
                  " EXECUTE FUNCTION refuse()");
    // The trigger guards the template row and not its points. Three points left afterwards mean
    // that the points and their template are deleted together or not at all.
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Delete);
    EXPECT_EQ(outline("kockazat_pszmintapont", copy).size(), 3);
    database.exec("DROP TRIGGER refuse_delete ON kockazat_pszminta");
    // No new locate: after the refused delete the cursor must still be on the copy, or the source
    // would be taken here.
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Delete);
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszminta"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszmintapont WHERE kockazat_pszmintapont_tkod = " +
                     QString::number(copy)),
              "0");
    // The points went one by one under the delete's panel, which is hidden again.
    for (const char *step : {"delete 1/3", "delete 2/3", "delete 3/3"})
        EXPECT_NE(std::find(moves.begin(), moves.end(), QString::fromLatin1(step)), moves.end()) << step;
    EXPECT_FALSE(w.PanelProgress->isVisible());
}

// A duplicate of a name that fills its column keeps its mark whole and says
// the name was shortened.
TEST_F(PsychoTemplate, ADuplicateOfALongNameKeepsItsMarkWhole)
{
    // The phrase is 49 characters long, so the cut at 99 leaves two whole ones and one letter. The
    // name does not end in a space and is one short of the 100 the column allows.
    const QString name = QString("Irodai képernyős munka pszichoszociális kérdőíve ").repeated(3).left(99);
    addTemplate(name, {"1"});
    TFormKockazat_PszMinta &w = open();
    QTest::keyClick(w.DBGridTorzs, Qt::Key_F4);
    dialogs.shown.clear();
    w.SpeedButtonDuplicateStart->click();
    // The mark is 13 characters, which leaves 87 for the name: 87 + 13 = 100. The cut falls inside
    // a word here, so trimmed() takes nothing off.
    const QString copy = name.left(87).trimmed() + " - Duplikálva";
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszminta WHERE nev = '" + copy + "'"), "1")
        << scalar("SELECT string_agg(nev, '|') FROM kockazat_pszminta").toStdString();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A másolat neve legfeljebb 100 karakter lehet"));
}

TEST_F(PsychoTemplate, TheGuardsRefuseWhileAPointIsEdited)
{
    addTemplate("Minta", {"1"});
    TFormKockazat_PszMinta &w = open();
    w.PageControl->setCurrentIndex(1);
    w.InsertChildPoint();
    ASSERT_EQ(points().state(), db::DatasetState::Insert);
    for (const auto &command : std::vector<std::function<void()>>{
             [&] { w.ShowDuplicatePanel(); }, [&] { w.InsertChildPoint(); }, [&] { w.DeleteTemplatePoint(); },
             [&] { w.master().routines().runInsert(); }, [&] { w.master().routines().runDelete(); }}) {
        // Cleared for each command, so the exact comparison proves one box per command and not one
        // for the whole round.
        dialogs.shown.clear();
        command();
        EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    }
    EXPECT_FALSE(w.PanelDuplicate->isVisible());
    // Neither the insert nor the delete of the template got past the guard, although the open row
    // belongs to the points and not to the templates.
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszminta"), "1");
}

TEST_F(PsychoTemplate, TheSurveySheetListsThePointsIndentedWithHeadingsBold)
{
    addTemplate("Irodai munka", {"1", "1.1", "1.1.1", "2"});
    TFormKockazat_PszMinta &w = open();
    const report::Document doc = w.SheetPrintout.prepare();
    ASSERT_GE(doc.pageCount(), 1);
    const QStringList lines = doc.pageLines(0);
    const QString key = scalar("SELECT kockazat_pszminta_kod FROM kockazat_pszminta");
    EXPECT_EQ(lines.first(), key + ". Irodai munka");
    for (const char *t : {"Felmérő adatlap", "Vizsgált cég neve:", "Kockázatok azonosítása, értékelése",
                          "Veszély azonosítása", "Súlyosság", "1.  Pont 1", "1.1.1.  Pont 1.1.1", "2.  Pont 2",
                          "(10) Maradandó hatás"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(t))) << t;
    // Each level one step further right; a heading bold, an end point plain.
    const auto op = [&](const QString &text) -> const report::DrawOp * {
        for (const report::DrawOp &o : doc.pages[0].ops)
            if (o.text == text)
                return &o;
        // Null when the text was not printed on the first page. Both results are checked before
        // they are used.
        return nullptr;
    };
    const report::DrawOp *main = op("1.  Pont 1");
    const report::DrawOp *third = op("1.1.1.  Pont 1.1.1");
    ASSERT_TRUE(main && third);
    // From depth 1 to depth 3 is two levels, so the distance is two steps of 20.
    EXPECT_NEAR(third->rect.left() - main->rect.left(), 2 * report::px(20), 0.01);
    EXPECT_TRUE(main->font.bold());
    EXPECT_FALSE(third->font.bold());
}

} // namespace

TEST_F(PsychoTemplate, F5PrintsTheBlankSheetFromEitherPageAlsoWithoutPoints)
{
    addTemplate("Üres minta", {});
    TFormKockazat_PszMinta &w = open();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        w.PageControl->setCurrentIndex(page);
        dialogs.shown.clear();
        // The key goes to the page in front, so both passes test the shortcut from a different
        // widget of the same window.
        QTest::keyClick(w.PageControl->currentWidget(), Qt::Key_F5);
        // The preview, and no box before it.
        ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(dialogs.shown[0].kind, "modal");
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("Nyomtatási kép")) << dialogs.shown[0].text.toStdString();
    }
}
