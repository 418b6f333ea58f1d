// Insert, edit, save and cancel through the template's keys and buttons.
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QLabel>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {

// Drives the example window through key presses, mouse clicks and direct routine calls, then
// compares the dataset's state, the rows in the test database and the dialogs that were recorded.
// The fixture seeds three rows (Alma, Béka, Citrom) with keys 1 to 3 before a test opens its
// window, so the expected counts and keys follow from that. The usual path is insert or edit, type
// into an editor, choose a category, then save. A good save ends in Browse with the row stored and
// stamped, while a refused one stays in editing with nothing stored.
class TemplateEditingTest : public TemplateFixture {
protected:
    // QComboBox sends activated only when a user picks an item, not when setCurrentIndex is
    // called. The signal is therefore emitted by hand so that the choice counts as a user's. Index
    // 0 is "általános" and index 1 is "különleges".
    void chooseCategory(int index)
    {
        auto *c = window->editorAs<ui::DBComboBox>("kategoria");
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Which of the navigator's buttons are enabled, in the order
    // Insert, Delete, Print, Refresh, Post.
    std::vector<bool> buttons() const
    {
        // The vector is compared as a whole, so its order must match the expected lists. Browsing
        // a list with rows gives {true, true, true, true, false}, and an open insert gives the
        // exact opposite.
        return {window->SpeedButtonInsert->isEnabled(), window->SpeedButtonDelete->isEnabled(),
                window->SpeedButtonPrint->isEnabled(), window->SpeedButton_Refresh->isEnabled(),
                window->SpeedButtonPost->isEnabled()};
    }
};

} // namespace

// Follows one row through the whole cycle by keyboard: Insert opens it, F2 saves it, and the
// window returns to the list. The checks before the insert fix the starting point that the last
// ones must come back to.
TEST_F(TemplateEditingTest, InsertTypeAndSaveStoresTheRowAndStandsOnIt)
{
    TFormMinta &w = open();
    EXPECT_EQ(focused(), w.DBGrid) << "showing focuses the list";
    EXPECT_EQ(w.dataset().recordCount(), 3);
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true, false}));

    key(w.DBGrid, Qt::Key_Insert);
    ASSERT_EQ(w.dataset().state(), DatasetState::Insert);
    EXPECT_EQ(focused(), w.editor("nev")) << "insert focuses the first editor";
    // The value comes from the afterInsert entry that TFormMinta adds in its constructor. No
    // editor has been touched yet at this point.
    EXPECT_EQ(w.dataset().fieldByName("szint").asString(), "1") << "the window's after-insert rule ran";
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false, false, true}));

    type(w.editor("nev"), "Dió");
    chooseCategory(1);
    key(w.editor("nev"), Qt::Key_F2);

    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(count(), 4);
    // In SQL a null operand makes the whole concatenation null, so this one comparison also proves
    // that none of the three columns was left empty.
    EXPECT_EQ(value("select kategoria || '/' || szint || '/' || c_userid from minta_tetel where nev = 'Dió'"),
              "különleges/1/tesztelek")
        << "the audit columns are stamped";
    // The list is ordered by nev, so the reload can put the new row anywhere. Standing on "Dió"
    // shows that the window looked the row up again instead of keeping a position.
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Dió") << "the reloaded list stands on the new row";
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "4");
    EXPECT_EQ(focused(), w.DBGrid);
    // An open transaction left behind by the save would also catch whatever the connection does
    // next.
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true, false}));
}

// The edit counterpart of the insert test, started with Enter in the list and saved with the
// button instead of F2.
TEST_F(TemplateEditingTest, EnterInTheListEditsAndTheSaveButtonStoresTheChange)
{
    TFormMinta &w = open();
    // Béka was the second row inserted, so its serial key is 2. The checks at the end rely on that
    // number.
    w.dataset().locate("nev", "Béka");
    key(w.DBGrid, Qt::Key_Return);
    ASSERT_EQ(w.dataset().state(), DatasetState::Edit);
    EXPECT_EQ(focused(), w.editor("nev"));
    auto *name = w.editorAs<ui::DBEdit>("nev");
    // The cursor is put behind the existing text so that the typed letters are appended: "Béka"
    // plus "fej" gives "Békafej".
    name->setCursorPosition(int(name->text().size()));
    type(name, "fej");
    w.SpeedButtonPost->click();
    // A changed row is stamped in m_userid, whereas a new row gets its stamp in c_userid.
    EXPECT_EQ(value("select nev || '/' || m_userid from minta_tetel where tetel_kod = 2"), "Békafej/tesztelek");
    // The save reloads the list, and the window must still stand on the edited row although its
    // name has changed.
    EXPECT_EQ(w.dataset().fieldByName("tetel_kod").asInteger(), 2);
}

// Only the first empty required field (in field order) is named, with its
// display label; the row stays in editing and nothing is stamped or saved.
TEST_F(TemplateEditingTest, SaveWithAnEmptyRequiredFieldNamesItsLabel)
{
    // The first case leaves both fields empty and expects only the name to be reported, because
    // nev comes before kategoria. The second fills the name, so the category is reported. The
    // third shows that a chosen category does not hide the empty name.
    const struct {
        const char *name;
        int category;   // -1: none chosen
        const char *message;
    } cases[] = {
        {"", -1, "A(z) Megnevezés nem maradhat üresen!"},
        {"Dió", -1, "A(z) Kategória nem maradhat üresen!"},
        {"", 0, "A(z) Megnevezés nem maradhat üresen!"},
    };
    TFormMinta &w = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // The recorder keeps dialogs from earlier cases, and the check below expects exactly one.
        dialogs.shown.clear();
        w.DoInsert();
        type(w.editor("nev"), QString::fromUtf8(c.name));
        // Without a choice the category stays null, which is what the first two cases need.
        if (c.category >= 0)
            chooseCategory(c.category);
        key(w.editor("nev"), Qt::Key_F2);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "warning");
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
        EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
        // A stamp set before the required check would stay in the row that is still being edited.
        EXPECT_TRUE(w.dataset().fieldByName("c_userid").isNull());
        // Ends the refused insert directly on the dataset, so that the next case starts from
        // Browse again.
        w.dataset().cancel();
    }
    EXPECT_EQ(count(), 3);
}

// Also on an empty list, where the new row stands at the end of the list.
TEST_F(TemplateEditingTest, ASaveTheServerRefusesIsReportedAndStaysInEditingWithTheValuesTyped)
{
    // The first pass runs on the three seeded rows and ends with four. The second empties the
    // table first, so rows is 3 and then 0.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty list" : "list with rows");
        if (empty)
            database.exec("DELETE FROM minta_tetel");
        // Taken after the possible delete, because both later counts are measured against it.
        const int rows = count();
        dialogs.shown.clear();
        TFormMinta &w = open();
        int afterSaves = 0;
        // Counts the window's own steps after a save. It must stay at 0 for the refused save and
        // reach 1 only with the corrected one.
        w.routines().afterSave.add([&] { ++afterSaves; });
        w.DoInsert();
        // The table's check constraint forbids this name. It is not empty, so the required check
        // lets it through and the refusal comes from the server.
        type(w.editor("nev"), "TILTOTT");
        chooseCategory(0);
        w.DoPost();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "message");
        EXPECT_EQ(dialogs.shown[0].text, "A mentés nem sikerült!\nnew row for relation \"minta_tetel\" violates check "
                                         "constraint \"minta_tetel_nev_check\"")
            << "the server's message on the second line";
        EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
        EXPECT_TRUE(w.dataset().fieldByName("c_userid").isNull()) << "the stamps went with the rollback";
        // The editor and the field are checked separately: the rollback must undo the stamps
        // without taking the user's input from either.
        EXPECT_EQ(w.editorAs<ui::DBEdit>("nev")->text(), "TILTOTT");
        EXPECT_EQ(w.dataset().fieldByName("kategoria").asString(), "általános");
        // The failed save must have ended its transaction, or the second attempt below could not
        // run on the connection.
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        EXPECT_EQ(count(), rows);
        EXPECT_EQ(afterSaves, 0) << "no window step after a refused save";

        // The user corrects it and saves again.
        auto *name = w.editorAs<ui::DBEdit>("nev");
        // With everything selected, typing replaces the refused name instead of adding to it.
        name->selectAll();
        type(name, "Engedett");
        w.DoPost();
        EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
        EXPECT_EQ(count(), rows + 1);
        EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Engedett");
        EXPECT_EQ(afterSaves, 1);
        // A further save in Browse must change nothing, so the counter stays at 1.
        w.DoPost();
        EXPECT_EQ(afterSaves, 1) << "nothing was being edited: nothing saved";
    }
}

// Starting an insert or a delete during an open insert must be refused with a message, whether it
// comes from a button or from a key.
TEST_F(TemplateEditingTest, InsertWhileEditingShowsTheEditGuard)
{
    TFormMinta &w = open();
    w.DoInsert();
    // QAbstractButton::click does nothing on a disabled button, and an insert switches this one
    // off. Without enabling it the guard behind it would never be reached.
    w.SpeedButtonInsert->setEnabled(true);   // the guard holds even when the button is reached
    w.SpeedButtonInsert->click();
    key(w.DBGrid, Qt::Key_Delete);
    // One dialog comes from the button and one from the Delete key. The guard does not end the
    // insert that is already open.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto &s : dialogs.shown) {
        EXPECT_EQ(s.text, "Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
        EXPECT_EQ(s.title, "Figyelmeztetés a felhasználónak!");
    }
    // Three seeded rows plus the one still being typed. A second insert slipping through would
    // give 5.
    EXPECT_EQ(w.dataset().recordCount(), 4) << "one new row only";
}

// Esc depends on where the focus is: in an editor it gives up the row, in the list it closes the
// window. The steps go through a kept row, a dropped row, a disabled list and finally the closing.
TEST_F(TemplateEditingTest, EscInAnEditorCancelsAndEscInTheListClosesTheWindow)
{
    TFormMinta &w = open();
    w.DoInsert();
    type(w.editor("nev"), "Eldobni");
    // A typed row is dropped only when the user says so: Nem keeps it.
    dialogs.answers = {ui::Answer::No};
    key(w.editor("nev"), Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Eldobni");
    EXPECT_EQ(focused(), w.editor("nev"));
    // The single queued answer was used up by the first question, so this one is answered by the
    // recorder's default, which lets the row go.
    key(w.editor("nev"), Qt::Key_Escape);
    EXPECT_EQ(dialogs.shown.size(), 2u) << "asked again; Igen drops the row";
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    EXPECT_EQ(w.dataset().recordCount(), 3) << "the new row is gone";
    EXPECT_EQ(focused(), w.DBGrid);
    EXPECT_TRUE(w.isVisible());

    // While the list is disabled Esc does nothing.
    w.DoEdit();
    // Only the list is disabled here, while the key goes to the editor. The edit must survive, and
    // the same key works again once the list is enabled.
    w.DBGrid->setEnabled(false);
    key(w.editor("nev"), Qt::Key_Escape);
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
    EXPECT_TRUE(w.isVisible());
    w.DBGrid->setEnabled(true);
    key(w.editor("nev"), Qt::Key_Escape);

    // Sets the focus explicitly, so that the next Esc surely comes from the list and not from an
    // editor.
    w.DBGrid->setFocus();
    key(w.DBGrid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible()) << "Esc in the list closes the window";
    EXPECT_FALSE(w.dataset().active()) << "closing closes the window's datasets";
    EXPECT_FALSE(w.ZQueryCsoport.active());
}

// A click on "Mégsem <Esc>" moves the focus to its bar; it still acts as Esc
// from the control that had the focus: in an editor it asks before the typed row goes,
// in the list it closes the window.
TEST_F(TemplateEditingTest, AClickOnTheCancelButtonActsAsEscFromTheFocusBeforeIt)
{
    TFormMinta &w = open();
    w.DoInsert();
    type(w.editor("nev"), "Eldobni");
    dialogs.answers = {ui::Answer::Yes};
    // A simulated mouse click can move the focus as a user's click does. Calling click() would
    // leave the focus alone and not test the case described above.
    QTest::mouseClick(w.SpeedButtonCancel, Qt::LeftButton);
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    EXPECT_EQ(w.dataset().recordCount(), 3);
    EXPECT_EQ(focused(), w.DBGrid);
    EXPECT_TRUE(w.isVisible());

    // The cancelled insert put the focus back on the list, so the same button now has the other
    // meaning.
    QTest::mouseClick(w.SpeedButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible()) << "a click with the list focused closes the window";
}

// Leaving an edited row by clicking another one must save it like F2 does, and the clicked row
// must end up current. The first half does this with a changed row, the second with a new one.
TEST_F(TemplateEditingTest, AClickOnAnotherRowSavesThePendingEdit)
{
    TFormMinta &w = open();
    w.DoEdit();
    type(w.editor("nev"), "x");
    // The text is read back from the field instead of being assumed, because it depends on where
    // the editor's cursor or selection stood when "x" was typed.
    const QString typed = w.dataset().fieldByName("nev").asString();
    ASSERT_NE(typed, "Alma");
    // Model rows and columns count from 0, so this is the third row in its name column. The
    // dataset's recNo counts from 1, hence the 3 expected below.
    const QRect cell = w.DBGrid->visualRect(w.DBGrid->tableModel().index(2, 1));
    // Item views receive their mouse events on the viewport, not on the view widget itself.
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    EXPECT_EQ(value("select nev || '/' || m_userid from minta_tetel where tetel_kod = 1"), typed + "/tesztelek")
        << "saved through the save path, stamped";
    EXPECT_EQ(w.dataset().recNo(), 3) << "the click's row";

    // A new row saved by a click: once the click is over, the count and the
    // order follow the save, as after F2, and the clicked row stays current.
    w.DoInsert();
    type(w.editor("nev"), "Banán");
    chooseCategory(0);
    // The name is remembered before the click, because the new row may move the others when the
    // list is sorted again. The assertion after it makes sure the click does not land on the new
    // row itself.
    const QString clicked = w.DBGrid->tableModel().value(0, "nev").toString();
    ASSERT_NE(clicked, "Banán");
    // The rectangle is asked for only now, since the open insert has changed the rows since the
    // first click.
    const QRect first = w.DBGrid->visualRect(w.DBGrid->tableModel().index(0, 1));
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse) << dialogs.texts().join("|").toStdString();
    // The count and the order are brought up to date after the click has been handled, so the
    // event loop has to run before they are checked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "4");
    QStringList names;
    for (int r = 0; r < w.DBGrid->tableModel().rowCount(); ++r)
        names << w.DBGrid->tableModel().value(r, "nev").toString();
    // The expected order is computed by the server, so it follows the same collation as the list's
    // own query, whatever that is.
    EXPECT_EQ(names.join(','), value("select string_agg(nev, ',' order by nev) from minta_tetel")) << "in the list's order";
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), clicked) << "the clicked row";
    // currentIndex counts from 0 and recNo from 1. Without the subtraction the grid and the
    // dataset would seem to be one row apart.
    EXPECT_EQ(w.DBGrid->currentIndex().row(), w.dataset().recNo() - 1);
}

// Checks what reaches the table from editors that store something other than the text they show,
// and from editors nobody touched.
TEST_F(TemplateEditingTest, EditorsWriteTheirRulesIntoTheSavedRow)
{
    TFormMinta &w = open();
    w.DoInsert();
    type(w.editor("nev"), "Füge");
    chooseCategory(0);
    auto *level = w.editorAs<ui::DBIndexComboBox>("szint");
    // The third item, "magas", is at index 2, and the declaration gives an offset of 1, so "3" is
    // stored. It also replaces the "1" set when the row was inserted.
    level->setCurrentIndex(2);
    emit level->activated(2);
    w.DoPost();
    // coalesce turns a null into visible text, since one null would otherwise make the whole
    // result null. aktiv is cast first because a boolean cannot share a coalesce with a string
    // like 'NULL'.
    EXPECT_EQ(value("select szint || '/' || coalesce(telefon, 'NULL') || '/' || coalesce(aktiv::text, 'NULL')"
                    " from minta_tetel where nev = 'Füge'"),
              "3/NULL/NULL")
        << "index plus one; an untouched mask and check box leave null";
}

// Only Delete depends on there being a row. Insert, Print and Refresh stay available on an empty
// list.
TEST_F(TemplateEditingTest, DeleteIsOffWhileTheListIsEmpty)
{
    // The rows go before the window opens, so its very first state is already that of an empty
    // list.
    database.exec("delete from minta_tetel");
    TFormMinta &w = open();
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true, true, false}));
    key(w.DBGrid, Qt::Key_Insert);
    type(w.editor("nev"), "Dió");
    chooseCategory(1);
    key(w.editor("nev"), Qt::Key_F2);
    ASSERT_EQ(count(), 1) << dialogs.texts().join("|").toStdString();
    // The first saved row must switch Delete on without the window being shown again.
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true, false}));
}
