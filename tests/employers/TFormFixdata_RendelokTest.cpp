// The surgeries register: picking in select mode with the results reset at
// every showing, the right to edit from the picker, the street and
// institution buttons writing into the row being edited, and the postcode
// and town filling each other.
#include "employers/codes/TFormFixdata_Beutalas.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "employers/codes/TFormUtcanevek.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employers/EmployerWindows.h"
#include "core/templates/SelectModeBar.h"
#include "platform/ui/RowLimitBar.h"
#include "tests/employers/CodeTableFixture.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;
using namespace zenka::test;

namespace {

// Tests the surgeries window both as a picker and as an editor. SetUp seeds two surgeries and two
// postcodes and builds the window unshown; open() then sets the mode and shows it, and each
// showing is expected to clear the last pick. The tests choose rows through the dataset, press the
// window's buttons and read SelectedKod and Cancelled, or the fields of the row being edited.
// Where the window opens another picker, a queued handler plays the user's part in place of the
// modal run.
class SurgeriesTest : public CodeTableFixture {
protected:
    void SetUp() override
    {
        CodeTableFixture::SetUp();
        // Rows inserted with explicit keys do not advance the sequence, so setval puts it at 2.
        // Without it the next saved surgery would ask for key 1 and collide.
        database.exec("INSERT INTO fixdata_rendelok (fixdata_rendelok_kod, nev, telepules) VALUES"
                      " (1, 'Belvárosi Rendelő', 'Pécs'), (2, 'Kerületi Szakrendelő', 'Budapest');"
                      "SELECT setval('fixdata_rendelok_fixdata_rendelok_kod_seq', 2);"
                      "INSERT INTO fixdata_helyseg (isz, telepules) VALUES ('7621', 'Pécs'), ('1011', 'Budapest')");
        window = std::make_unique<TFormFixdata_Rendelok>();
    }
    void TearDown() override
    {
        window.reset();
        CodeTableFixture::TearDown();
    }
    TFormFixdata_Rendelok &open(bool selectMode)
    {
        // The mode is set before the showing, because the panels seen right after open() depend on
        // it.
        window->SelectMode = selectMode;
        showWindow(*window);
        return *window;
    }
    std::unique_ptr<TFormFixdata_Rendelok> window;
};

} // namespace

TEST_F(SurgeriesTest, SelectModePicksTheKeyAndEveryShowingStartsWithoutAResult)
{
    TFormFixdata_Rendelok &w = open(true);
    EXPECT_TRUE(w.selectBar->PanelSelect->isVisible());
    EXPECT_FALSE(w.PanelAlap->isVisible());
    ASSERT_TRUE(w.dataset().locate("nev", "Kerületi Szakrendelő"));
    QTest::mouseClick(w.SpeedButtonSelected, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Cancelled);
    EXPECT_EQ(w.SelectedKod, 2);

    // The pick of key 2 was read while the window was hidden; showing it again must bring back the
    // cancelled state and key 0.
    open(true);
    EXPECT_TRUE(w.Cancelled);
    EXPECT_EQ(w.SelectedKod, 0);
    ASSERT_TRUE(w.dataset().locate("nev", "Belvárosi Rendelő"));
    // The signal is emitted directly, so this covers the window's answer to a double click and not
    // the mouse handling of the grid.
    emit w.DBGrid->doubleClicked(w.DBGrid->currentIndex());
    EXPECT_EQ(w.SelectedKod, 1);

    // "Kilépés" after a pick leaves nothing picked.
    open(true);
    QTest::mouseClick(w.SpeedButtonSelectClose, Qt::LeftButton);
    EXPECT_TRUE(w.Cancelled);
    EXPECT_EQ(w.SelectedKod, 0);

    // Without the right the editors stay closed in select mode.
    setRights(true, false);
    open(true);
    // Tries to open the editors from the picker; the panel must stay hidden.
    w.selectBar->SpeedButtonUpRoll->click();
    EXPECT_FALSE(w.PanelAlap->isVisible());
}

TEST_F(SurgeriesTest, TheStreetAndInstitutionButtonsWriteIntoTheRowLeftUnsaved)
{
    database.exec("INSERT INTO fixdata_utcanevek (nev) VALUES ('Kossuth Lajos');"
                  "INSERT INTO fixdata_beutalas (megye, intezet, gyfkod, nev) VALUES"
                  " ('Baranya', 'Pécsi Klinika', '02-001', 'Szemészet')");
    // The pickers come from the window table, as in the program.
    registerEmployerWindows();
    StartupWindows windows;
    // The windows have to be created before programWindow is asked for them, since its results are
    // dereferenced at once below.
    windows.create(windowCreationTable());
    TFormUtcanevek &streets = *programWindow<TFormUtcanevek>();
    TFormFixdata_Beutalas &institutions = *programWindow<TFormFixdata_Beutalas>();
    TFormFixdata_Rendelok &w = open(false);
    ASSERT_TRUE(w.dataset().locate("nev", "Belvárosi Rendelő"));

    // Filled inside the handler and checked after the click, so it also proves that the handler
    // ran.
    bool pickerMode = false;
    // One handler is queued for each opening of a picker. It shows the dialog itself, because it
    // stands in for the modal run that would have done so.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        EXPECT_EQ(&d, &streets);
        pickerMode = streets.SelectMode;
        d.show();
        streets.dataset().locate("nev", "Kossuth Lajos");
        streets.SpeedButtonSelected->click();
        return int(QDialog::Accepted);
    });
    w.SpeedButtonUtca->click();
    EXPECT_TRUE(pickerMode);
    EXPECT_EQ(w.dataset().state(), db::DatasetState::Edit);
    // The picked name Kossuth Lajos gets the word utca and a closing blank, and the focus goes to
    // the address, so the user can type on.
    EXPECT_EQ(w.dataset().fieldByName("cim").asString(), "Kossuth Lajos utca ");
    EXPECT_TRUE(w.editor("cim")->hasFocus());

    // A street picker left without a pick changes nothing.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        d.show();
        streets.SpeedButtonSelectClose->click();
        return int(QDialog::Rejected);
    });
    // The row is still being edited with the first street in it, so a cancelled pick must neither
    // clear the address nor add to it.
    w.SpeedButtonUtca->click();
    EXPECT_EQ(w.dataset().fieldByName("cim").asString(), "Kossuth Lajos utca ");

    dialogs.modalHandlers.push_back([&](QDialog &d) {
        EXPECT_EQ(&d, &institutions);
        EXPECT_TRUE(institutions.SelectMode);
        d.show();
        institutions.codeTree->setCurrentItem(institutions.nodes().at(1));
        institutions.SpeedButtonPost->click();
        return int(QDialog::Accepted);
    });
    w.pickInstitutionButton->click();
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Pécsi Klinika");
    EXPECT_EQ(w.dataset().fieldByName("intezmenykod").asString(), "02-001");
    EXPECT_EQ(w.dataset().fieldByName("terulet").asString(), "Szemészet");
    // Both columns are still null in the table, each read as a dash: the picks have changed just
    // the row being edited.
    EXPECT_EQ(value("select coalesce(cim, '-') || coalesce(intezmenykod, '-') from fixdata_rendelok where fixdata_rendelok_kod = 1"),
              "--");
    // Saved with the register's own save.
    QTest::keyClick(w.editor("nev"), Qt::Key_F2);
    EXPECT_EQ(value("select nev || '|' || cim || '|' || terulet from fixdata_rendelok where fixdata_rendelok_kod = 1"),
              "Pécsi Klinika|Kossuth Lajos utca |Szemészet");
}

TEST_F(SurgeriesTest, PostcodeAndTownFillEachOther)
{
    TFormFixdata_Rendelok &w = open(false);
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    ASSERT_TRUE(w.dataset().isEditing());
    // The town is filled in by typing the postcode, before the row is saved.
    typeText(w.editor("isz"), "7621");
    EXPECT_EQ(w.dataset().fieldByName("telepules").asString(), "Pécs");
    w.editor("telepules")->setFocus();
    // Set on the field and not typed: the change of the field is enough to bring the postcode
    // 1011.
    w.dataset().fieldByName("telepules").setValue("Budapest");
    EXPECT_EQ(w.dataset().fieldByName("isz").asString(), "1011");
    // A postcode the table does not know leaves the town.
    w.dataset().fieldByName("isz").setValue("9999");
    EXPECT_EQ(w.dataset().fieldByName("telepules").asString(), "Budapest");
    typeText(w.editor("nev"), "Új Rendelő");
    QTest::keyClick(w.editor("nev"), Qt::Key_F2);
    // The unknown postcode and the earlier town are saved side by side; the save does not insist
    // that they match.
    EXPECT_EQ(value("select isz || ' ' || telepules from fixdata_rendelok where nev = 'Új Rendelő'"), "9999 Budapest") << dialogs.texts().join("|").toStdString();
    // The row-limit bar counts the saved row, though the list is not read again.
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "3");
    EXPECT_EQ(w.Panel_SzuresSav->Label_Of_Max->text(), "/ 1");
}
