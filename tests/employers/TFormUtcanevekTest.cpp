// The street table and picker: picks by street type with the Street setting,
// results reset at every showing, the right to edit from the picker, and
// editing the list.
#include "employers/codes/TFormUtcanevek.h"
#include "core/templates/SelectModeBar.h"
#include "tests/employers/CodeTableFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// One window lives through a whole test, so the tests can tell what each showing resets from what
// the window keeps. The table starts with three streets, and the row counts below rely on that.
class StreetsTest : public CodeTableFixture {
protected:
    void SetUp() override
    {
        CodeTableFixture::SetUp();
        database.exec("INSERT INTO fixdata_utcanevek (nev) VALUES ('Petőfi Sándor'), ('Kossuth Lajos'), ('Ady Endre')");
    }
    void TearDown() override
    {
        // Destroyed before the base fixture tears down; left to the member's own destructor, the
        // window would outlive that step.
        window.reset();
        CodeTableFixture::TearDown();
    }
    TFormUtcanevek &open(bool selectMode)
    {
        // Created on the first call only; later calls show the same object again, with its earlier
        // state.
        if (!window)
            window = std::make_unique<TFormUtcanevek>();
        window->SelectMode = selectMode;
        showWindow(*window);
        return *window;
    }
    std::unique_ptr<TFormUtcanevek> window;
};

} // namespace

TEST_F(StreetsTest, APickGivesTheNameWithItsTypeWritesTheSettingAndKeepsTheType)
{
    struct Case {
        int type;
        const char *text;
        const char *street;
    };
    // The type is an index into RadioButtons, and the setting holds that index plus one as text:
    // button 1 adds "utca " and stores "2". Button 5 adds nothing, not even the trailing space.
    // Each case takes another type than the one before, so a setting left over from the last pick
    // would fail.
    const Case cases[] = {{1, "Kossuth Lajos utca ", "2"}, {5, "Kossuth Lajos", "6"}, {0, "Kossuth Lajos út ", "1"},
                          {4, "Kossuth Lajos u. ", "5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TFormUtcanevek &w = open(true);
        // From the second case on, this window has already returned a pick, so these two checks
        // cover the reset as well as the initial values.
        EXPECT_TRUE(w.Cancelled);
        EXPECT_TRUE(w.SelectedText.isEmpty());
        EXPECT_TRUE(w.selectBar->PanelSelect->isVisible());
        EXPECT_FALSE(w.PanelAlap->isVisible());
        ASSERT_TRUE(w.dataset().locate("nev", "Kossuth Lajos"));
        w.RadioButtons[size_t(c.type)]->click();
        QTest::mouseClick(w.SpeedButtonSelected, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Cancelled);
        EXPECT_EQ(w.SelectedText, c.text);
        EXPECT_EQ(AppSettings().Street, c.street);
        // The next showing still has the type chosen.
        open(true);
        EXPECT_TRUE(w.RadioButtons[size_t(c.type)]->isChecked());
        // Hidden so that the next open() is a new showing, which is when the results are reset.
        w.hide();
    }

    // Leaving with Esc from the list after a pick reports no pick.
    TFormUtcanevek &w = open(true);
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Cancelled);
    EXPECT_TRUE(w.SelectedText.isEmpty());
}

TEST_F(StreetsTest, WithoutTheStreetRightTheUserPicksButCannotEditFromThePicker)
{
    setRights(false, true);
    TFormUtcanevek &w = open(true);
    w.selectBar->SpeedButtonUpRoll->click();
    EXPECT_FALSE(w.PanelAlap->isVisible());
    w.DBGrid->setFocus();
    // The Yes is queued so that a deletion that got as far as asking would go through and change
    // the count.
    dialogs.answers = {ui::Answer::Yes};
    QTest::keyClick(w.DBGrid, Qt::Key_Delete);
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(value("select count(*) from fixdata_utcanevek"), "3");
    w.hide();

    // With the right the editors open and close again.
    setRights(true, true);
    // The same window takes up the changed right at its next showing.
    open(true);
    w.selectBar->SpeedButtonUpRoll->click();
    EXPECT_TRUE(w.PanelAlap->isVisible());
    EXPECT_TRUE(w.DBNavPanel->isVisible());
    EXPECT_FALSE(w.selectBar->SpeedButtonUpRoll->isVisible());
    w.selectBar->SpeedButtonDownroll->click();
    EXPECT_FALSE(w.PanelAlap->isVisible());
    EXPECT_TRUE(w.selectBar->SpeedButtonUpRoll->isVisible());
}

TEST_F(StreetsTest, TheListIsEditedAndFoundByItsCapitalisedBeginning)
{
    TFormUtcanevek &w = open(false);
    EXPECT_FALSE(w.selectBar->PanelSelect->isVisible());
    EXPECT_TRUE(w.PanelAlap->isVisible());

    w.DBGrid->setFocus();
    // The letter typed on the grid lands in the search field as a capital; "os" typed there
    // completes "Kos", which finds Kossuth Lajos.
    typeText(w.DBGrid, "k");
    typeText(w.PanelFind->EditFind, "os");
    EXPECT_EQ(w.PanelFind->EditFind->text(), "Kos");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Kossuth Lajos");

    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    ASSERT_TRUE(w.dataset().isEditing());
    typeText(w.editor("nev"), "Rákóczi Ferenc");
    // F2 in the field saves the new row; c_userid is filled in though only nev was typed.
    QTest::keyClick(w.editor("nev"), Qt::Key_F2);
    EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(value("select c_userid from fixdata_utcanevek where nev = 'Rákóczi Ferenc'"), "tesztelek");

    // Delete acts on the current row, so the test stops here if the street is not found.
    ASSERT_TRUE(w.dataset().locate("nev", "Ady Endre"));
    w.DBGrid->setFocus();
    dialogs.answers = {ui::Answer::Yes};
    QTest::keyClick(w.DBGrid, Qt::Key_Delete);
    EXPECT_EQ(value("select count(*) from fixdata_utcanevek where nev = 'Ady Endre'"), "0");
}
