// The workplace survey's chemical list with the chemicals register as its
// picker, both windows made from the program's window table: a pick is
// stored, and a chemical the server refuses is reported, never dropped
// without a word; the empty list shows all its columns at the window's size.
#include "app/ProgramWindows.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "employers/survey/TFormKockazat_Zenka.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Runs the survey window and the chemicals register together against the real database, with a
// window table cut down to those two. Each test fetches the survey window by class, which leaves
// the register to be reached through the survey's insert button. pickAceton() queues the answer to
// that picker and so must be called before the click. Results are checked on both sides: stored()
// and scalar() read the database, while ZQueryVegyi shows what the window itself holds.
class SurveyChemicalTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        addWorkingSiteWithSurvey();
        database.exec("INSERT INTO fixdata_vegyianyag (nev, cas) VALUES ('Aceton', '67-64-1')");
        registerProgramWindows();
        for (const WindowFactoryEntry &e : windowCreationTable())
            if (QLatin1String(e.className) == QLatin1String("TFormKockazat_Zenka") ||
                QLatin1String(e.className) == QLatin1String("TFormFixdata_Vegyianyagok"))
                table.push_back(e);
        // The main window's placeholder plus the two windows copied above. A renamed or
        // unregistered class stops here, and gtest then skips the test body.
        ASSERT_EQ(table.size(), 3u);
        windows = std::make_unique<StartupWindows>();
        windows->create(table);
    }
    void TearDown() override
    {
        windows.reset();   // the windows go before the data module
        ProgramWindowsFixture::TearDown();
    }
    // The next modal window is the picker: picks the chemical.
    void pickAceton()
    {
        dialogs.modalHandlers.push_back([](QDialog &d) {
            // The cast is to a reference, so any other modal window throws std::bad_cast instead
            // of being taken for the picker.
            auto &picker = dynamic_cast<TFormFixdata_Vegyianyagok &>(d);
            // The handler stands in for the modal loop, so it has to show the window itself.
            picker.show();
            EXPECT_TRUE(picker.SelectMode);
            // Moves the register to the row that the click below picks, as the button works on the
            // current row.
            EXPECT_TRUE(picker.dataset().locate("nev", "Aceton"));
            picker.SpeedButtonSelected->click();
            // Passes on the result the button set, so the survey acts on the picker's own answer
            // and not on one fixed by the test.
            return d.result();
        });
    }
    int stored() { return scalar("SELECT count(*) FROM kockazat_felmerovegyi").toInt(); }

    // Entry 0 stands for the main window and has no factory, so no main window is made.
    std::vector<WindowFactoryEntry> table{{"TFormFomenu", nullptr}};
    std::unique_ptr<StartupWindows> windows;
};

} // namespace

TEST_F(SurveyChemicalTest, APickedChemicalIsStoredAndARefusedOneIsReported)
{
    auto *survey = qobject_cast<TFormKockazat_Zenka *>(findProgramWindow("TFormKockazat_Zenka"));
    ASSERT_NE(survey, nullptr);
    survey->show();
    // A chemical is stored under a survey, so a current survey row is needed before the button can
    // do its work.
    ASSERT_NE(survey->surveyKey(), 0);

    // The trigger makes the server refuse every insert into the survey's chemicals, while the
    // register and the survey stay usable.
    database.exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'tiltott anyag'; END $$;"
                  "CREATE TRIGGER refuse BEFORE INSERT ON kockazat_felmerovegyi FOR EACH ROW EXECUTE FUNCTION refuse()");
    pickAceton();
    survey->SpeedButtonVegyiInsert->click();
    // One modal window, the picker: the pick went through and the refusal came from the save after
    // it.
    EXPECT_EQ(dialogs.modalCount, 1);
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(dialogs.sawText("A mentés nem sikerült!\ntiltott anyag")) << dialogs.texts().join("|").toStdString();
    // The refused row must not stay open in the dataset, or the next pick would start in the
    // middle of an edit.
    EXPECT_FALSE(survey->ZQueryVegyi.isEditing());

    // The same window goes on without being reopened, which shows that a refusal does not block
    // later picks.
    database.exec("DROP TRIGGER refuse ON kockazat_felmerovegyi");
    pickAceton();
    survey->SpeedButtonVegyiInsert->click();
    EXPECT_EQ(stored(), 1);
    // In SQL a null operand makes the whole concatenation null, so a name stored without its CAS
    // number fails here too.
    EXPECT_EQ(scalar("SELECT nev || ' ' || cas FROM kockazat_felmerovegyi"), "Aceton 67-64-1");
}

TEST_F(SurveyChemicalTest, TheChemicalsFollowTheSurveyAreHeldWhileItIsTypedAndDeletedAtOnce)
{
    // Added before the window is first asked for, so that its dataset finds both surveys.
    database.exec("INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia)"
                  " SELECT telephely_pkod, telephely_kod, 'Zárás' FROM telephely");
    auto *survey = qobject_cast<TFormKockazat_Zenka *>(findProgramWindow("TFormKockazat_Zenka"));
    ASSERT_NE(survey, nullptr);
    survey->show();
    db::Query &surveys = survey->dataset();
    // Which of the two surveys is current at opening is not assumed; the test goes to the one it
    // means.
    ASSERT_TRUE(surveys.locate("technologia", "Próba"));
    pickAceton();
    survey->SpeedButtonVegyiInsert->click();
    ASSERT_EQ(stored(), 1);
    EXPECT_EQ(survey->ZQueryVegyi.recordCount(), 1);

    // Another survey shows its own (none); back on the first, its chemical.
    ASSERT_TRUE(surveys.locate("technologia", "Zárás"));
    EXPECT_EQ(survey->ZQueryVegyi.recordCount(), 0);
    ASSERT_TRUE(surveys.locate("technologia", "Próba"));
    EXPECT_EQ(survey->ZQueryVegyi.recordCount(), 1);

    // While the survey is typed, neither button changes the chemicals; what was typed stays.
    survey->routines().DoEdit();
    surveys.fieldByName("technologia").setAsString("Próba festés");
    for (QToolButton *button : {survey->SpeedButtonVegyiInsert, survey->SpeedButtonVegyiDelete}) {
        // Emptied for each button, so that the comparison sees the message of this click alone.
        dialogs.shown.clear();
        button->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    }
    // The count still stands at 1 from the pick made earlier in this test.
    EXPECT_EQ(dialogs.modalCount, 1) << "no picker while the survey is typed";
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(surveys.fieldByName("technologia").asString(), "Próba festés");
    survey->routines().DoPost();
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_felmero WHERE technologia = 'Próba festés'").toInt(), 1);
    // Saving the survey must not lose its chemical from the list, and the delete below needs that
    // row.
    EXPECT_EQ(survey->ZQueryVegyi.recordCount(), 1);

    // Saved, the delete takes the chemical out at once, without a question.
    dialogs.shown.clear();
    survey->SpeedButtonVegyiDelete->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(survey->ZQueryVegyi.recordCount(), 0);
}

TEST_F(SurveyChemicalTest, TheEmptyListShowsEveryColumnWithoutScrollingSideways)
{
    auto *survey = qobject_cast<TFormKockazat_Zenka *>(findProgramWindow("TFormKockazat_Zenka"));
    ASSERT_NE(survey, nullptr);
    survey->show();
    // Sizes are measured further down, and they mean little until the window is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(survey));
    survey->PageControl->setCurrentIndex(1);
    auto *section = survey->findChild<QToolButton *>("SpeedButton_PanelVegyi");
    ASSERT_NE(section, nullptr);
    section->click();
    // Lets the pending layout work run, so that the grid has its final width before it is
    // measured.
    QApplication::processEvents();
    ui::DBGrid *grid = survey->DBGridVegyi;
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(survey->ZQueryVegyi.recordCount(), 0);
    // Fixes the number of columns the loop below goes through; with none, it would pass without
    // checking anything.
    ASSERT_EQ(grid->model()->columnCount(), 6);

    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(survey->ScrollBoxFelmero->horizontalScrollBar()->isVisible());
    // The grid's right edge in the window's coordinates: a grid 700 wide that starts at x 20 ends
    // at 720, and the window must be at least that wide.
    EXPECT_LE(grid->mapTo(survey, QPoint(grid->width(), 0)).x(), survey->width());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_FALSE(grid->isColumnHidden(c)) << heading.toStdString();
        // Positions count from the visible area's left edge, so a negative one means the column is
        // partly scrolled out. The next check does the same for the right edge.
        EXPECT_GE(grid->columnViewportPosition(c), 0) << heading.toStdString();
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
            << heading.toStdString();
        // Squeezing the columns would satisfy the checks above; this one demands room for each
        // heading.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << heading.toStdString();
    }
}
