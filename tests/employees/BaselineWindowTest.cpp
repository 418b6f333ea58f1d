// The baseline examination window: journal numbers across saves and
// workstations, the carry-forward insert and the copy, the save rules with
// the body-mass index, the finding colours, patient mode, the regulation
// windows of its help buttons and a refused delete.
#include "core/templates/PrintPanel.h"
#include "core/TDM.h"
#include "core/help/FixedTextWindow.h"
#include "employees/baseline/JournalNumber.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/BaselineWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <thread>

using namespace zenka;

namespace {

// Gives these tests a suite name of their own; the helpers come from the fixture. Its SetUp runs
// before each test and leaves counter 41 dated yesterday, so the first number taken today is
// today(1), the date as yyyyMMdd followed by "/1".
class Baseline : public test::BaselineWindowFixture {};

// The owner row's counter is followed from 41 of yesterday to 1 by the first save, stays 1 through
// a cancel and a refused save, goes to 2 by the other connection and to 3 by the window's next
// save. The edit at the end leaves it at 3.
TEST_F(Baseline, JournalNumbersComeFromTheCounterOnlyWhenANewExaminationIsSaved)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // The note under the number has its room from the start: the editor
    // pages below stay where they are while it is shown and after.
    const auto pagesTop = [&w] {
        // Qt settles layout changes through posted events, so without this the position read next
        // could still be the one from before the note was shown or emptied.
        QCoreApplication::processEvents();
        return w.editorPages()->mapTo(&w, QPoint(0, 0)).y();
    };
    const int top = pagesTop();
    // The first of the day after yesterday's high counter.
    w.SpeedButtonInsert->click();
    EXPECT_EQ(field("naploszam").asString(), today(1));
    EXPECT_EQ(pagesTop(), top) << "the note takes no room from the editors";
    field("vizsgalatfajta").setAsString("Előzetes munkaköri");
    w.SpeedButtonPost->click();
    // A save that fails leaves the row in editing, and the key and stored values read below would
    // then belong to no saved row, so the test stops here. The texts of the dialogs shown so far
    // are printed as the explanation.
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    const int first = field("dolgozo_alap_kod").asInteger();
    EXPECT_EQ(stored(first, "naploszam"), today(1));
    // counter() joins the stored number with the test whether its date is today, so "1 true"
    // proves two things at once: the count restarted at 1 and the owner row now carries today's
    // date instead of yesterday's.
    EXPECT_EQ(counter(), "1 true");

    // A cancelled insert gives its number to the next one.
    w.SpeedButtonInsert->click();
    EXPECT_EQ(field("naploszam").asString(), today(2));
    w.SpeedButtonCancel->click();
    EXPECT_EQ(counter(), "1 true");

    // A save the server refuses takes no number and keeps the examination in editing.
    w.SpeedButtonInsert->click();
    field("vizsgalatfajta").setAsString("Időszakos munkaköri");
    // A site key that no row has: the kind is filled in, so the window's own rule about it is met
    // and the refusal comes from the server.
    field("dolgozo_alap_tkod").setAsInteger(987654);
    dialogs.shown.clear();
    w.SpeedButtonPost->click();
    EXPECT_TRUE(w.dataset().isEditing());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("A mentés nem sikerült!"));
    EXPECT_EQ(counter(), "1 true");
    // The same insert goes on with its valid site. It still shows the number ending in /2, which
    // the block below lets another connection take first.
    field("dolgozo_alap_tkod").setAsInteger(site);

    // Another workstation saved meanwhile: the number is taken afresh.
    {
        // A connection of its own stands for the other workstation. TakeJournalNumber both returns
        // the number and moves the counter on; the commit makes that visible to the window's
        // connection and releases the owner row before the window saves.
        auto other = database.connect();
        db::Transaction t(*other);
        EXPECT_EQ(TakeJournalNumber(*other, QDate::currentDate()), today(2));
        t.commit();
    }
    EXPECT_EQ(field("naploszam").asString(), today(2)) << "the shown number is provisional";
    auto *shown = w.findChild<ui::DBInfoLabel *>("DBInfoLabelNaploszam");
    auto *note = w.findChild<QLabel *>("LabelNaploszamMentes");
    ASSERT_TRUE(shown && note);
    EXPECT_EQ(note->text(), kJournalNumberAtSave) << "and says so";
    EXPECT_LE(note->width(), shown->parentWidget()->width()) << "within the panel";
    // Measured while the provisional number and its note are still shown, since the save replaces
    // both texts and a panel sized by its content would change width then.
    const int sideWidth = shown->parentWidget()->width();
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(field("naploszam").asString(), today(3));
    EXPECT_EQ(shown->text(), today(3)) << "the stored number at once";
    EXPECT_EQ(note->text(), "");
    QApplication::processEvents();
    EXPECT_EQ(shown->parentWidget()->width(), sideWidth) << "the panel beside the list keeps its width";
    EXPECT_EQ(pagesTop(), top);
    EXPECT_EQ(counter(), "3 true");

    // Editing an older examination leaves the counter alone.
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", first));
    w.DoEdit();
    field("alkalmas").setAsString("alkalmas");
    w.SpeedButtonPost->click();
    EXPECT_EQ(stored(first, "naploszam"), today(1));
    EXPECT_EQ(counter(), "3 true");
}

// The window's save meets a number already taken but not yet committed. It has to wait for the
// commit and then read the counter again: taking the value from before the wait would give the
// number ending in /1 twice.
TEST_F(Baseline, ASaveWaitingForAnotherWorkstationsSaveGetsTheNextNumber)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonInsert->click();
    field("vizsgalatfajta").setAsString("Előzetes munkaköri");
    // The other workstation holds the owner row locked until it commits.
    auto other = database.connect();
    auto t = std::make_unique<db::Transaction>(*other);
    EXPECT_EQ(TakeJournalNumber(*other, QDate::currentDate()), today(1));
    // The click below blocks this thread on the locked row, so the commit has to come from a
    // second one. The 700 ms let the save reach the lock first; a commit before that would test no
    // waiting. No ASSERT may stand between here and the join, because leaving the test with the
    // thread still joinable ends the whole program.
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        t->commit();
    });
    w.SpeedButtonPost->click();
    committer.join();
    EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    // The wait is not reported to the user: the save simply takes longer and then succeeds.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(scalar("SELECT naploszam FROM dolgozo_alap"), today(2));
    EXPECT_EQ(counter(), "2 true");
}

// Two stored examinations differ in almost every value, so each value in a new row tells which one
// it came from: m_zaj is ticked in the older alone, f_nehez in the newer alone. Carry-forward must
// take from the newer, the copy from the row it stands on.
TEST_F(Baseline, CarryForwardAndCopyTakeTheirColumnsButNeverTheAuditStamps)
{
    // Appended to the column lists of both rows; their value lists therefore end with the user,
    // the date and the user in this same order. 'valaki' is not the logged-in user, so a stamp
    // carried over by mistake would show up as that name.
    const QString audit = ", m_userid, m_date, c_userid";
    const int older = addExamination("2023-05-02", "Előzetes munkaköri",
                                     ", alkalmas, testsuly, bmi, bor, m_zaj, szem_jobb" + audit,
                                     ", 'korlátozással alkalmas', '80', '26', 'hámló', true, '0,8', 'valaki',"
                                     " '2023-06-01', 'valaki'");
    addExamination("2024-01-10", "Időszakos munkaköri", ", alkalmas, testsuly, magassag, bmi, bor, f_nehez" + audit,
                   ", 'alkalmas', '70', '175', '22', 'száraz elvékonyodott', true, 'valaki', '2024-02-01', 'valaki'");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    ASSERT_EQ(w.dataset().recordCount(), 2);

    // Carry-forward: the newest examination's values, no kind, a new number.
    w.SpeedButtonInsert->click();
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(field("bor").asString(), "száraz elvékonyodott");
    EXPECT_EQ(field("testsuly").asString(), "70");
    EXPECT_TRUE(field("f_nehez").asBoolean());
    EXPECT_FALSE(field("m_zaj").asBoolean());
    EXPECT_TRUE(field("vizsgalatfajta").isNull());
    EXPECT_EQ(field("naploszam").asString(), today(1));
    EXPECT_EQ(field("datum_kelt").asDate(), QDate::currentDate());
    field("vizsgalatfajta").setAsString("Soron kívüli alkalmassági");
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    const int carried = field("dolgozo_alap_kod").asInteger();
    // The new row is stamped as created by the logged-in user today, and its modification stamps
    // are empty although the source row had both filled.
    EXPECT_EQ(stored(carried, "c_userid"), "admin");
    EXPECT_EQ(stored(carried, "c_date"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(stored(carried, "m_userid"), "<null>");
    EXPECT_EQ(stored(carried, "m_date"), "<null>");
    // Carried value and worked-out value agree here: 70 / (1.75 * 1.75) is 22.86, of which the
    // whole part 22 is kept.
    EXPECT_EQ(stored(carried, "bmi"), "22");

    // Copy of the older one: its kind and verdict, not its weight or index.
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", older));
    // The copy starts from the current row, so the locate above decides its source. Unlike
    // carry-forward it keeps the kind, and it leaves out the weight and the index, which the
    // source has as 80 and 26.
    w.SpeedButtonCopy->click();
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(field("vizsgalatfajta").asString(), "Előzetes munkaköri");
    EXPECT_EQ(field("alkalmas").asString(), "korlátozással alkalmas");
    EXPECT_EQ(field("bor").asString(), "hámló");
    EXPECT_EQ(field("szem_jobb").asString(), "0,8");
    EXPECT_TRUE(field("m_zaj").asBoolean());
    EXPECT_FALSE(field("f_nehez").asBoolean());
    EXPECT_TRUE(field("testsuly").isNull());
    EXPECT_TRUE(field("bmi").isNull());
    EXPECT_EQ(field("naploszam").asString(), today(2));
    EXPECT_EQ(field("datum_kelt").asDate(), QDate::currentDate());
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    const int copy = field("dolgozo_alap_kod").asInteger();
    EXPECT_EQ(stored(copy, "m_userid"), "<null>");
    EXPECT_EQ(stored(copy, "c_date"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(stored(copy, "dolgozo_alap_dkod"), QString::number(employee));
}

TEST_F(Baseline, ACarriedForwardExaminationSavedWithoutItsWeightKeepsNoIndex)
{
    addExamination("2024-01-10", "Időszakos munkaköri", ", testsuly, magassag, bmi", ", '70', '175', '22'");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonInsert->click();
    // The starting point has to hold: if the index were not carried over, finding it empty after
    // the save would prove nothing. The save must clear it because 22 belonged to the weight that
    // has just been removed.
    ASSERT_EQ(field("bmi").asString(), "22");
    field("vizsgalatfajta").setAsString("Időszakos munkaköri");
    field("testsuly").clear();
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(stored(field("dolgozo_alap_kod").asInteger(), "bmi"), "<null>");
}

// With no earlier examination there is nothing to carry forward, so the insert fills the findings
// with their default texts. Colour vision and eye chart stay null, while the vaccination flag has
// a value from the start.
TEST_F(Baseline, AFirstExaminationGetsTheNormalFindingsAndTheListShowsItsSupplement)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonInsert->click();
    EXPECT_EQ(field("bor").asString(), "normális");
    EXPECT_EQ(field("rektalis").asString(), "vizsgálatot nem végeztünk");
    EXPECT_TRUE(field("szem_szinlatas").isNull());
    EXPECT_TRUE(field("szem_tabla").isNull());
    EXPECT_FALSE(field("oltas").isNull());
    EXPECT_EQ(field("dolgozo_alap_pkod").asInteger(), partner);
    field("vizsgalatfajta").setAsString("Időszakos munkaköri");
    field("oltas").setValue(true);
    field("beutalo").setValue(true);
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    // The grid column is made from two flags: with both ticked their texts are joined by " - ".
    // Row 0 is the only row, as the list was empty before this save.
    EXPECT_EQ(w.DBGrid->tableModel().value(0, "vedooltas").toString(), "Védőoltás - Beutalással");
}

// One new row is taken through the save rules in turn: each step corrects what stopped the save
// before and runs into the next rule. The messages are counted after a clear, which shows that one
// rule at a time speaks.
TEST_F(Baseline, SaveRulesStopInTheirOrderAndTheIndexIsWorkedOut)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonInsert->click();
    field("vizsgalatfajta").clear();
    w.SpeedButtonPost->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "A(z) Vizsgálat fajtája nem maradhat üresen!");
    EXPECT_TRUE(w.dataset().isEditing());

    field("vizsgalatfajta").setAsString("Kiemelt higiénés");
    auto *job = qobject_cast<QCheckBox *>(w.editor("be_jarvany"));
    auto *area9 = qobject_cast<QCheckBox *>(w.editor("be_jarvany_09"));
    ASSERT_TRUE(job && area9);
    // Leaves the first page before the refused save, so that the return to index 0 checked below
    // is the work of the save and not the page the window was on anyway.
    w.editorPages()->setCurrentIndex(1);
    job->click();
    w.SpeedButtonPost->click();
    EXPECT_EQ(dialogs.shown.back().text, "Legalább egy járványügyi érdekből kiemelt terület legyen bejelölve!");
    EXPECT_EQ(dialogs.shown.back().title, "Figyelmeztetés a felhasználónak");
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.editorPages()->currentIndex(), 0) << "a save shows the first page";

    // Unticking the job, then ticking area 9 alone ticks the job again.
    w.editorPages()->setCurrentIndex(1);
    job->click();
    EXPECT_FALSE(field("be_jarvany").asBoolean());
    area9->click();
    EXPECT_TRUE(field("be_jarvany").asBoolean());
    area9->click();
    EXPECT_TRUE(field("be_jarvany").asBoolean()) << "unticking an area changes nothing else";
    area9->click();

    // A weight that is no number keeps the examination in editing.
    field("magassag").setAsString("160");
    // The kind is set and an area is ticked by now, so the earlier rules pass and the weight is
    // what stops the save. The message quotes the text as it was typed.
    field("testsuly").setAsString("hatvan");
    dialogs.shown.clear();
    w.SpeedButtonPost->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "A testsúly (hatvan) nem szám, a BMI nem számítható ki!");
    EXPECT_TRUE(w.dataset().isEditing());

    // So does a height of 0, and the index stays empty.
    field("magassag").setAsString("0");
    // A height of 0 would be the divisor of the index, so it is refused before anything is worked
    // out.
    field("testsuly").setAsString("64");
    dialogs.shown.clear();
    w.SpeedButtonPost->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "A magasság (0) nem lehet nulla vagy negatív, a BMI nem számítható ki!");
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_TRUE(field("bmi").isNull());

    field("magassag").setAsString("160");
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    const int kod = field("dolgozo_alap_kod").asInteger();
    // 64 / (1.6 * 1.6) is exactly 25 on paper, but the same sum in binary floating point can come
    // out a hair below and be cut to 24. This pair of values guards that edge.
    EXPECT_EQ(stored(kod, "bmi"), "25");
    EXPECT_EQ(stored(kod, "be_jarvany_09"), "true");

    // A height in metres: the message, and the save goes on without an index.
    w.DoEdit();
    // The weight is still 64 and the stored index 25 from the save before. Unlike the text weight
    // and the zero height, this value lets the row be saved, so the old index has to be emptied
    // rather than left beside a height it was not made from.
    field("magassag").setAsString("1.60");
    field("alkalmas").setAsString("alkalmas");
    dialogs.shown.clear();
    w.SpeedButtonPost->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "Az alapstátuszban szereplő magasság (1.60) nem cm-ben van megadva!");
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(stored(kod, "alkalmas"), "alkalmas");
    EXPECT_EQ(stored(kod, "bmi"), "<null>") << "an index of another height is not kept";

    // F2 on a stored row works the index out of the stored values and saves it at once.
    database.exec(QStringLiteral("UPDATE dolgozo_alap SET magassag = '175', testsuly = '70' WHERE dolgozo_alap_kod = %1").arg(kod));
    // The UPDATE went past the window's dataset, so the row is read again before F2 works from it:
    // 70 / (1.75 * 1.75) = 22.86 gives 22.
    w.RefreshAndLocate(false);
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
    EXPECT_EQ(stored(kod, "bmi"), "22");
    EXPECT_EQ(stored(kod, "m_userid"), "admin");
    EXPECT_FALSE(w.dataset().isEditing());
}

TEST_F(Baseline, FindingsThatAreNotNormalArePaintedOrange)
{
    const int second = addExamination("2024-01-10", "Időszakos munkaköri", ", bor, emlo", ", 'normális', null");
    addExamination("2024-02-10", "Időszakos munkaköri", ", bor, emlo", ", 'normális', 'nemnek, kornak, alkatnak megfelelő'");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    const QColor window = ui::systemWindowColor();
    const QColor orange(255, 128, 0);
    // Reads the colour from the editor itself, by column name, so the checks see what the user
    // sees and not the rule behind it.
    auto colour = [&](const char *f) { return ui::editColor(w.editor(QString::fromLatin1(f))); };
    EXPECT_EQ(colour("bor"), window);
    EXPECT_EQ(colour("has"), window) << "an empty stored finding is normal";

    w.editorPages()->setCurrentIndex(0);
    typeFinding("bor", "hámló");
    EXPECT_EQ(colour("bor"), orange);
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join(" | ").toStdString();
    // The key of the row the window opened on and the text was typed into. The other row serves to
    // move away and back, which makes the editors show the stored value again instead of the typed
    // one.
    const int first = field("dolgozo_alap_kod").asInteger();
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", second));
    EXPECT_EQ(colour("bor"), window);
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", first));
    EXPECT_EQ(colour("bor"), orange);

    // Cleared: orange while typing, normal once shown from the stored value;
    // the breast finding is normal when empty in both cases.
    typeFinding("bor", "");
    typeFinding("emlo", "");
    EXPECT_EQ(colour("bor"), orange);
    EXPECT_EQ(colour("emlo"), window);
    w.SpeedButtonPost->click();
    // Leaving the row and returning is what turns the cleared skin finding from orange to the
    // window colour: the value is then shown from the store, where empty counts as normal.
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", second));
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", first));
    EXPECT_EQ(colour("bor"), window);
    EXPECT_EQ(colour("emlo"), window);
}

TEST_F(Baseline, PatientModeOffersOnlyTheFirstAndLastPages)
{
    addExamination("2024-01-10", "Időszakos munkaköri");
    for (bool patient : {true, false}) {
        SCOPED_TRACE(patient);
        // The mode is program-wide state, not the window's. With true before false the loop leaves
        // it switched off when the test ends.
        programState().PaciensMod = patient;
        TFormDolgozo_Alapstatusz &w = openBaseline();
        EXPECT_FALSE(w.PanelPrinterCenter->isVisible()) << "hidden at every showing";
        ui::PageControl *pages = w.editorPages();
        EXPECT_TRUE(pages->isTabVisible(0));
        EXPECT_EQ(pages->isTabVisible(1), !patient);
        EXPECT_EQ(pages->isTabVisible(2), !patient);
        EXPECT_TRUE(pages->isTabVisible(3));
        // F9 steps over the hidden risk pages.
        pages->setCurrentIndex(0);
        QTest::keyClick(w.DBGrid, Qt::Key_F9);
        EXPECT_EQ(pages->currentIndex(), patient ? 3 : 1);
        // Makes the panel visible on purpose, so that the check at the top of the next round fails
        // unless the showing hides it again. The window object is the same in both rounds, and the
        // hide makes the next show a real one.
        w.PanelPrinterCenter->ShowPanel();
        w.hide();
    }
}

TEST_F(Baseline, AnEmptyListStaysOnTheFirstPageAndAnEditFromTheListShowsIt)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    ui::PageControl *pages = w.editorPages();
    // With no row in the list the switch to page 2 is taken back at once, as the next line shows.
    // After a row is added and the window is shown again, the same call holds.
    pages->setCurrentIndex(2);
    EXPECT_EQ(pages->currentIndex(), 0);
    w.hide();
    addExamination("2024-01-10", "Időszakos munkaköri");
    openBaseline();
    pages->setCurrentIndex(2);
    EXPECT_EQ(pages->currentIndex(), 2);
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Return);
    EXPECT_EQ(w.dataset().state(), db::DatasetState::Edit);
    EXPECT_EQ(pages->currentIndex(), 0);
}

// A typed examination saved by a click on another one leaves the focus on
// the list, as F2 does: a key typed next starts no edit of the one clicked.
TEST_F(Baseline, ASaveByAClickOnAnotherExaminationLeavesTheFocusOnTheList)
{
    const int first = addExamination("2024-01-10", "Időszakos munkaköri", ", vernyomas", ", '120/80'");
    const int second = addExamination("2024-02-10", "Időszakos munkaköri", ", vernyomas", ", '130/85'");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // Keyboard focus is given only inside the active window. Without the wait focusWidget() could
    // be null and the check on the list's focus would depend on timing.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.dataset().locate("dolgozo_alap_kod", first));
    auto *height = w.findChild<QWidget *>("DBEdit_magassag");
    ASSERT_NE(height, nullptr);
    height->setFocus();
    test::typeText(height, "170");
    ASSERT_TRUE(w.dataset().isEditing());

    // recNo counts from 1 and the grid's rows from 0, so with two rows the other one is row 1 when
    // the record is number 1, and row 0 when it is number 2.
    const int row = w.dataset().recNo() == 1 ? 1 : 0;
    const QRect other = w.DBGrid->visualRect(w.DBGrid->model()->index(row, 0));
    // Item views take mouse events on their viewport, and visualRect gives its rectangle in the
    // viewport's coordinates, so the click goes there and not to the grid.
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, other.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(first, "magassag"), "170") << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(field("dolgozo_alap_kod").asInteger(), second);
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid);

    // The key goes to whatever has the focus. Had it stayed in an editor, the 9 would start an
    // edit of the examination just clicked.
    test::typeText(QApplication::focusWidget(), "9");
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(field("vernyomas").asString(), "130/85");
    EXPECT_EQ(stored(second, "vernyomas"), "130/85");
}

// A new examination's date is typed as the staff type it, over the day the
// row starts with, on an empty list and after a row of the same day.
TEST_F(Baseline, TheDateOfANewExaminationIsTypedOverTheDayItStartsWith)
{
    for (bool sameDayBefore : {false, true}) {
        SCOPED_TRACE(sameDayBefore ? "after a row of today" : "on an empty list");
        if (sameDayBefore)
            addExamination(QDate::currentDate().toString(Qt::ISODate), "Időszakos munkaköri");
        TFormDolgozo_Alapstatusz &w = openBaseline();
        w.SpeedButtonInsert->click();
        ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
        auto *date = w.editorAs<ui::DBDateEdit>(QStringLiteral("datum_kelt"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(field("datum_kelt").asDate(), QDate::currentDate());
        test::typeText(date, "2022.03.14.");
        EXPECT_EQ(field("datum_kelt").asDate(), QDate(2022, 3, 14));
        EXPECT_EQ(date->displayText(), "2022. 03. 14.");
        // Drops the unsaved row, so the second round's list holds just the row it adds for today.
        w.dataset().cancel();
        w.hide();
    }
}

TEST_F(Baseline, HelpButtonsShowTheirRegulationWindowsAndTheEditStays)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonInsert->click();
    QStringList shown;
    // One handler for each of the six buttons. It notes which window came up and closes it with
    // Rejected, so that the click returns.
    for (int i = 0; i < 6; ++i)
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            shown << d.objectName();
            return int(QDialog::Rejected);
        });
    for (QToolButton *b : {w.SpeedButtonHelpFokozott, w.SpeedButtonHelpPszicho, w.SpeedButtonHelpMuszak,
                           w.SpeedButtonHelpJarvany, w.SpeedButtonHelpBaleset, w.SpeedButtonHelpBmi})
        b->click();
    EXPECT_EQ(shown, (QStringList{"FormHelp1", "FormHelp2", "FormHelp17", "FormHelp3", "FormHelp4", "FormHelp9"}));
    EXPECT_EQ(w.dataset().state(), db::DatasetState::Insert);
}

TEST_F(Baseline, ARefusedDeleteNamesTheReferencingTable)
{
    const int kod = addExamination("2024-01-10", "Időszakos munkaköri");
    // REFERENCES without a column points at the primary key of dolgozo_alap. The row inserted here
    // makes the server refuse the delete, and the message has to name this table, which the
    // program knows nothing of beforehand.
    database.exec(QStringLiteral("CREATE TABLE hivatkozo_proba (x integer REFERENCES dolgozo_alap);"
                                 "INSERT INTO hivatkozo_proba VALUES (%1)").arg(kod));
    TFormDolgozo_Alapstatusz &w = openBaseline();
    w.SpeedButtonDelete->click();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Tartoznak még adatok a Státushoz!\n\nA hivatkozo_proba táblában vannak adatok!");
    EXPECT_EQ(stored(kod, "vizsgalatfajta"), "Időszakos munkaköri");
}

} // namespace

TEST_F(Baseline, TheWindowFitsASmallScreenAndItsLongestPageScrolls)
{
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // A 1366 x 768 screen less the title bar and the task bar.
    EXPECT_LE(w.minimumSizeHint().height(), 700);
    EXPECT_LE(w.height(), 740);
    QWidget *risks = w.findChild<QWidget *>(QStringLiteral("TabSheetKockazat"));
    ASSERT_NE(risks, nullptr);
    // Page 1 itself must be the scroll area, with the risk sheet somewhere inside it. That is how
    // the long page can stay complete while the window keeps to the heights above.
    EXPECT_NE(qobject_cast<QScrollArea *>(w.editorPages()->widget(1)), nullptr);
    EXPECT_TRUE(w.editorPages()->widget(1)->isAncestorOf(risks));
}
