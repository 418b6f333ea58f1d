// The pick list: what it writes into the target in each mode, how the find
// edit moves the list, and what a cancel, an empty list or a failed write
// leaves behind.
#include "core/controls/TDBSelectData.h"
#include "core/controls/TFormSelectData.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace zenka;
using db::DatasetState;
using db::FieldType;

namespace {

// Fixture with a list of four names to pick from, a target with one row, and a picker that joins
// them. A test queues a handler with whenShown and then calls ExecuteSelectData, which runs the
// handler in place of a user. Afterwards it looks at the return value, the target's field and
// state, and where the list stands.
class SelectData : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.addField("nev", FieldType::String, 40);
        list.addField("kod", FieldType::Integer);
        list.addField("rejtett", FieldType::String, 10);
        // nev gets a label and rejtett is declared as not visible, while kod stays undeclared. The
        // grid therefore shows two columns, "Név" and "kod".
        list.declareField({"nev", "Név"});
        list.declareField({"rejtett", {}, false});
        list.open();
        // The order matters, because tests pick by position: record 3 is "Béka" and record 4 is
        // "Éva". "Alma" and "Almás Béla" share their first three letters, so a partial search for
        // "Alm" fits both and the earlier one wins.
        for (const auto &[nev, kod] : std::vector<std::pair<QString, int>>{
                 {"Alma", 11}, {"Almás Béla", 12}, {"Béka", 13}, {"Éva", 14}}) {
            list.append();
            list.fieldByName("nev").setValue(nev);
            list.fieldByName("kod").setValue(kod);
            list.post();
        }
        list.first();

        target.addField("cel", FieldType::String, 30);
        target.addField("cel_kod", FieldType::Integer);
        target.open();
        // One posted row without values, so the target starts out browsing and has a row to write
        // to.
        target.append();
        target.post();

        picker.DialogCaption = "Dolgozó kiválasztása";
        picker.ListSource = &list;
        // ListField is the column the find edit searches and KeyField the one whose value is
        // copied. They are the same here; the test with kod sets them apart.
        picker.ListField = "nev";
        picker.KeyField = "nev";
        picker.DataSource = &target;
        picker.DataField = "cel";
    }

    // Drives the dialog shown by the next ExecuteSelectData.
    void whenShown(std::function<void(TFormSelectData &)> handler)
    {
        // The handler is only queued here and runs inside the next ExecuteSelectData. It is copied
        // into the queue, but what a test's lambda captures by reference must still exist at that
        // call.
        dialogs.modalHandlers.push_back([handler](QDialog &d) {
            auto *form = dynamic_cast<TFormSelectData *>(&d);
            // EXPECT and a return by hand, because the ASSERT macros return without a value and
            // cannot be used in a function that returns int.
            EXPECT_NE(form, nullptr);
            if (!form)
                return int(QDialog::Rejected);
            form->show();
            handler(*form);
            const int result = form->result();
            form->hide();
            return result;
        });
    }

    // The name on the list's current row. Searching and picking move the list itself, so this
    // tells where the dialog left it.
    QString listName() const { return list.fieldByName("nev").asString(); }

    ui::ScriptedDialogs dialogs;
    db::MemTable list;
    db::MemTable target;
    TDBSelectData picker;
};

void doubleClickRow(ui::DBGrid *grid, int row)
{
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid around it. row counts from zero, unlike setRecNo.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // A plain click comes first, as with a real mouse, so the row is selected before the double
    // click picks it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void type(QWidget *w, const QString &text) { test::typeText(w, text); }

} // namespace

TEST_F(SelectData, DefaultsAndTheDialogItShows)
{
    // A new picker, since the fixture's own has already been given a caption and sources.
    TDBSelectData fresh;
    EXPECT_EQ(fresh.FindOptions, FFindType::CaseInsensitive);
    EXPECT_FALSE(fresh.AutoComplete);
    EXPECT_EQ(fresh.WriteField, FWriteFieldType::wfClear);
    EXPECT_EQ(fresh.WriteFieldSeparator, QChar(','));
    EXPECT_TRUE(fresh.DialogCaption.isEmpty());
    EXPECT_EQ(ui::bgrFromColor(fresh.ColorPanelNav), 0x000080FF);
    EXPECT_EQ(ui::bgrFromColor(fresh.ColorGrid), 0x00F2E19D);
    EXPECT_EQ(ui::bgrFromColor(fresh.ColorGridFixed), 0x00EEBA4F);
    EXPECT_EQ(ui::bgrFromColor(fresh.ColorGridRows), 0x003EBBF0);
    EXPECT_EQ(fresh.DataSource, nullptr);
    EXPECT_EQ(fresh.ListSource, nullptr);

    // These are the default colours again, written in decimal: 15917469 is 0x00F2E19D, 15645263 is
    // 0x00EEBA4F and 33023 is 0x000080FF.
    picker.ColorGrid = ui::colorFromBgr(15917469);
    picker.ColorGridFixed = ui::colorFromBgr(15645263);
    picker.ColorPanelNav = ui::colorFromBgr(33023);
    whenShown([&](TFormSelectData &form) {
        EXPECT_EQ(form.windowTitle(), "Dolgozó kiválasztása");
        EXPECT_EQ(form.size(), QSize(578, 201));
        EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(form.Result);
        EXPECT_EQ(form.SpeedButtonExit->text(), "Mégsem");
        EXPECT_EQ(form.SpeedButtonOk->text(), "Kiválasztás");
        EXPECT_EQ(form.EditFind->width(), 301);
        EXPECT_EQ(form.DBNavPanel->height(), 33);
        EXPECT_EQ(form.DBGrid->palette().color(QPalette::Base), ui::colorFromBgr(15917469));
        EXPECT_EQ(form.DBGrid->titleColor(), ui::colorFromBgr(15645263));
        EXPECT_EQ(form.DBNavPanel->palette().color(form.DBNavPanel->backgroundRole()), ui::colorFromBgr(33023));
        // The visible fields of the list, titled by their labels.
        ASSERT_EQ(form.DBGrid->model()->columnCount(), 2);
        EXPECT_EQ(form.DBGrid->model()->headerData(0, Qt::Horizontal).toString(), "Név");
        EXPECT_EQ(form.DBGrid->model()->headerData(1, Qt::Horizontal).toString(), "kod");
        EXPECT_EQ(form.DBGrid->model()->rowCount(), 4);
        EXPECT_EQ(form.focusWidget(), form.DBGrid);
        form.SpeedButtonExit->click();
    });
    EXPECT_FALSE(picker.ExecuteSelectData());
    // Shows that the dialog really came up. The expectations inside the handler would count for
    // nothing if it had not run.
    EXPECT_EQ(dialogs.modalCount, 1);
}

// Each case picks "Béka" in one of four ways, with the target browsing, in edit or freshly
// inserted. The written text must follow from the mode and the old value alone, and the state must
// be the one the target had before.
TEST_F(SelectData, PickingWritesTheKeyByModeAndLeavesTheTargetState)
{
    enum class Way { Button, GridEnter, FindEnter, DoubleClick };
    enum class Start { Browse, Edit, Insert };
    struct Case {
        FWriteFieldType mode;
        QChar separator;
        // The old value of the target field. Null and an empty string are both among the cases,
        // and in wfAdd mode they give the same result.
        QVariant before;
        Way way;
        Start start;
        QString written;
    };
    // wfClear replaces the old value, so "régi" becomes "Béka". wfAdd puts the separator and the
    // key after it, so "Alma" with ';' becomes "Alma;Béka". The separator is written even when
    // there is nothing before it, which gives ",Béka".
    const std::vector<Case> cases = {
        {FWriteFieldType::wfClear, ',', "régi", Way::Button, Start::Browse, "Béka"},
        {FWriteFieldType::wfClear, ',', QVariant(), Way::GridEnter, Start::Insert, "Béka"},
        {FWriteFieldType::wfAdd, ',', QVariant(), Way::DoubleClick, Start::Browse, ",Béka"},
        {FWriteFieldType::wfAdd, ';', "Alma", Way::FindEnter, Start::Edit, "Alma;Béka"},
        {FWriteFieldType::wfAdd, ',', "", Way::Button, Start::Insert, ",Béka"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written.toStdString() + " from " + c.before.toString().toStdString());
        picker.WriteField = c.mode;
        picker.WriteFieldSeparator = c.separator;
        // The target is rebuilt each round, so neither a value nor an open edit carries over from
        // the case before.
        target.emptyTable();
        target.append();
        target.fieldByName("cel").setValue(c.before);
        if (c.start == Start::Insert) {
            // The row stays inserted and unsaved, as the callers prepare it.
        } else {
            target.post();
            if (c.start == Start::Edit)
                target.edit();
        }
        // The two Down presses below count from the first row: 1 to 2 to 3, which is "Béka".
        list.first();
        whenShown([&](TFormSelectData &form) {
            switch (c.way) {
            case Way::Button:
                // The button picks the row the list stands on, so moving the list is enough.
                // Record 3 here is the same row as index 2 in the double click.
                list.setRecNo(3);
                form.SpeedButtonOk->click();
                break;
            case Way::GridEnter:
                QTest::keyClick(form.DBGrid, Qt::Key_Down);
                QTest::keyClick(form.DBGrid, Qt::Key_Down);
                QTest::keyClick(form.DBGrid, Qt::Key_Return);
                break;
            case Way::DoubleClick:
                doubleClickRow(form.DBGrid, 2);
                break;
            case Way::FindEnter:
                // Lower case finds "Béka" because FindOptions is still at its default,
                // CaseInsensitive. The search moves the list, and Enter then picks that row.
                type(form.EditFind, "béka");
                QTest::keyClick(form.EditFind, Qt::Key_Return);
                break;
            }
            EXPECT_TRUE(form.Result);
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_TRUE(picker.ExecuteSelectData());
        EXPECT_EQ(target.fieldByName("cel").value(), QVariant(c.written));
        EXPECT_EQ(listName(), "Béka");
        // A browsing row is opened, written and posted within the pick, so it ends in Browse. An
        // edit or insert the caller had open stays open, and posting it is left to the caller.
        const DatasetState after = c.start == Start::Browse ? DatasetState::Browse
                                   : c.start == Start::Edit ? DatasetState::Edit
                                                            : DatasetState::Insert;
        EXPECT_EQ(target.state(), after);
    }
}

TEST_F(SelectData, KeyIsCopiedWithItsTypeAndAnEmptyDataSourceWritesNothing)
{
    picker.KeyField = "kod";
    picker.DataField = "cel_kod";
    whenShown([&](TFormSelectData &form) {
        list.setRecNo(4);
        form.SpeedButtonOk->click();
    });
    EXPECT_TRUE(picker.ExecuteSelectData());
    // Record 4 is "Éva", whose kod is 14. The number arrives in an Integer field although the
    // search column is still nev.
    EXPECT_EQ(target.fieldByName("cel_kod").value(), QVariant(14));
    EXPECT_EQ(target.state(), DatasetState::Browse);

    // Without a target the pick only positions the list for the caller.
    picker.DataSource = nullptr;
    whenShown([&](TFormSelectData &form) {
        list.setRecNo(2);
        form.SpeedButtonOk->click();
    });
    EXPECT_TRUE(picker.ExecuteSelectData());
    EXPECT_EQ(listName(), "Almás Béla");
    // Still 14 from the first pick. Record 2 has kod 12, which would be here if the second pick
    // had written anything.
    EXPECT_EQ(target.fieldByName("cel_kod").value(), QVariant(14));
}

TEST_F(SelectData, CancelWritesNothingAfterSearchingAndMoving)
{
    target.edit();
    // A known value, so that an unwanted write would show as a change.
    target.fieldByName("cel").setValue("marad");
    target.post();
    whenShown([&](TFormSelectData &form) {
        type(form.EditFind, "Éva");
        EXPECT_EQ(listName(), "Éva");
        // The list is moved once by the search and once more from the grid before leaving, as
        // neither kind of move may count as a pick.
        QTest::keyClick(form.DBGrid, Qt::Key_Up);
        form.SpeedButtonExit->click();
        EXPECT_FALSE(form.Result);
    });
    EXPECT_FALSE(picker.ExecuteSelectData());
    EXPECT_EQ(target.fieldByName("cel").asString(), "marad");
    EXPECT_EQ(target.state(), DatasetState::Browse);

    // A dialog closed unseen (Esc or otherwise) is no pick either.
    EXPECT_FALSE(picker.ExecuteSelectData());
    EXPECT_EQ(target.fieldByName("cel").asString(), "marad");
}

TEST_F(SelectData, FindMovesTheListByTheFindMode)
{
    struct Case {
        FFindType mode;
        QString typed;
        QString standsOn;   // the list starts on "Éva"
    };
    // CaseInsensitive needs the whole name but ignores letter case, accented letters included.
    // PartialKey accepts a beginning but minds the case. "Alm" fits two rows and stops on the
    // first, while "Almá" fits only "Almás Béla".
    const std::vector<Case> cases = {
        {FFindType::CaseInsensitive, "alm", "Éva"},          // a beginning is not enough
        {FFindType::CaseInsensitive, "béka", "Béka"},
        {FFindType::CaseInsensitive, "ALMÁS BÉLA", "Almás Béla"},
        {FFindType::PartialKey, "Alm", "Alma"},
        {FFindType::PartialKey, "Almá", "Almás Béla"},
        {FFindType::PartialKey, "alm", "Éva"},               // letter case counts
        {FFindType::PartialKey, "Bé", "Béka"},
        {FFindType::PartialKey, "Zs", "Éva"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        picker.FindOptions = c.mode;
        // Every case starts on "Éva", the last row, so a search that finds nothing shows as a list
        // that has not moved.
        list.last();
        whenShown([&](TFormSelectData &form) {
            type(form.EditFind, c.typed);
            EXPECT_EQ(listName(), c.standsOn);
            EXPECT_EQ(form.EditFind->text(), c.typed);   // no completion without AutoComplete
            // The grid has to follow the list. Its rows count from zero and recNo from one, hence
            // the minus one.
            EXPECT_EQ(form.DBGrid->currentIndex().row(), list.recNo() - 1);
            form.SpeedButtonExit->click();
        });
        picker.ExecuteSelectData();
    }
}

TEST_F(SelectData, AutoCompleteCompletesWhileTypingForward)
{
    picker.AutoComplete = true;
    picker.FindOptions = FFindType::PartialKey;
    whenShown([&](TFormSelectData &form) {
        QLineEdit *e = form.EditFind;
        // "Al" fits both "Alma" and "Almás Béla". The first one is filled in, and the part that
        // was not typed, "ma", is left selected so that further typing replaces it.
        type(e, "Al");
        EXPECT_EQ(e->text(), "Alma");
        EXPECT_EQ(e->selectedText(), "ma");
        // The selected "ma" gives way to "má". The typed part is now "Almá", which only "Almás
        // Béla" begins with, so the completion and the list both switch to that row.
        type(e, "má");   // typing over the completed tail
        EXPECT_EQ(e->text(), "Almás Béla");
        EXPECT_EQ(e->selectedText(), "s Béla");
        EXPECT_EQ(listName(), "Almás Béla");
        // Deleting the completed tail leaves what was typed.
        QTest::keyClick(e, Qt::Key_Backspace);
        // Backspace removes only the selected tail and must not complete again, or the text could
        // never be shortened. The next one takes a typed letter.
        EXPECT_EQ(e->text(), "Almá");
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), "Alm");
        // Enter is pressed with only "Alm" in the edit, yet the target receives "Alma": the key
        // comes from the row the list stands on, not from the typed text.
        QTest::keyClick(e, Qt::Key_Return);
    });
    EXPECT_TRUE(picker.ExecuteSelectData());
    EXPECT_EQ(target.fieldByName("cel").asString(), "Alma");

    // An exact match in another letter case takes the list's spelling.
    picker.FindOptions = FFindType::CaseInsensitive;
    whenShown([&](TFormSelectData &form) {
        type(form.EditFind, "éva");
        EXPECT_EQ(form.EditFind->text(), "Éva");
        form.SpeedButtonExit->click();
    });
    picker.ExecuteSelectData();
}

TEST_F(SelectData, LettersTypedInTheGridOpenTheFindEditDigitsDoNot)
{
    picker.FindOptions = FFindType::PartialKey;
    whenShown([&](TFormSelectData &form) {
        // A digit typed in the grid neither reaches the find edit nor takes the focus away.
        type(form.DBGrid, "1");
        EXPECT_EQ(form.EditFind->text(), "");
        EXPECT_EQ(form.focusWidget(), form.DBGrid);
        type(form.DBGrid, "É");
        EXPECT_EQ(form.EditFind->text(), "É");
        // The cursor stands behind the letter that was passed on, so the next one continues the
        // search text instead of going in front of it.
        EXPECT_EQ(form.EditFind->cursorPosition(), 1);
        EXPECT_EQ(form.focusWidget(), form.EditFind);
        EXPECT_EQ(listName(), "Éva");
        form.SpeedButtonExit->click();
    });
    picker.ExecuteSelectData();

    // With completion the completed tail stays selected for typing over.
    picker.AutoComplete = true;
    whenShown([&](TFormSelectData &form) {
        type(form.DBGrid, "B");
        EXPECT_EQ(form.EditFind->text(), "Béka");
        // Only "B" was typed. The rest came from the completion, and handing the letter over from
        // the grid must not lose its selection.
        EXPECT_EQ(form.EditFind->selectedText(), "éka");
        form.SpeedButtonExit->click();
    });
    picker.ExecuteSelectData();
}

TEST_F(SelectData, AnEmptyListOffersNothingToPick)
{
    list.emptyTable();
    target.edit();
    target.fieldByName("cel").setValue("marad");
    target.post();
    whenShown([&](TFormSelectData &form) {
        // Enter in the find edit, the button and Enter in the grid are tried one after another.
        // None may close the dialog, so a single check after the three is enough.
        type(form.EditFind, "Alma");
        QTest::keyClick(form.EditFind, Qt::Key_Return);
        form.SpeedButtonOk->click();
        QTest::keyClick(form.DBGrid, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.Result);
        form.SpeedButtonExit->click();
    });
    EXPECT_FALSE(picker.ExecuteSelectData());
    EXPECT_EQ(target.fieldByName("cel").asString(), "marad");
    EXPECT_EQ(target.state(), DatasetState::Browse);
    EXPECT_TRUE(dialogs.shown.size() == 1);   // the modal window only, no error box
}

TEST_F(SelectData, AFailedWriteIsShownAndLeavesTheTargetAsItWas)
{
    struct Case {
        QString keyField;
        QString dataField;
        bool inserted;
    };
    // The missing field is first on the target side, then on the list side, and then on the target
    // side again with a row the caller has inserted but not posted.
    const std::vector<Case> cases = {
        {"nev", "nincs_ilyen", false},
        {"nincs_ilyen", "cel", false},
        {"nev", "nincs_ilyen", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.keyField + "->" + c.dataField).toStdString());
        picker.KeyField = c.keyField;
        picker.DataField = c.dataField;
        target.emptyTable();
        target.append();
        target.fieldByName("cel").setValue("marad");
        // A posted row leaves the target browsing, while an unposted one stays in Insert. The
        // state check at the end relies on this difference.
        if (!c.inserted)
            target.post();
        dialogs.shown.clear();
        whenShown([&](TFormSelectData &form) {
            // A failed write keeps the dialog open with Result still false, so it has to be left
            // through the exit button afterwards.
            form.SpeedButtonOk->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(form.Result);
            form.SpeedButtonExit->click();
        });
        EXPECT_FALSE(picker.ExecuteSelectData());
        // Entry 0 is the modal window and entry 1 the error message. This is an ASSERT because the
        // lines below index the second entry.
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].kind, "message");
        EXPECT_TRUE(dialogs.shown[1].text.contains("nincs_ilyen")) << dialogs.shown[1].text.toStdString();
        // The pick has to take back an edit it opened itself, but must not cancel the caller's
        // insert, which would lose "marad" along with the row.
        EXPECT_EQ(target.state(), c.inserted ? DatasetState::Insert : DatasetState::Browse);
        EXPECT_EQ(target.fieldByName("cel").asString(), "marad");
    }
}

// A pick on a browsing row of the database is saved at once; one the server
// refuses is reported and the row is left as it was.
TEST(SelectDataDatabase, PickOnABrowsingRowSavesAtOnceOrIsUndone)
{
    // Declared first and so destroyed last, after the connection and the queries that use it.
    test::TestDatabase database;
    // The check on naptar refuses a name that partner does offer. The pick can therefore be made
    // in the list and fails only when the server is asked to store it.
    database.exec(
        "CREATE TABLE naptar (naptar_kod serial primary key,"
        " partner_nev varchar(40) check (partner_nev <> 'Tiltott Kft.'));"
        "INSERT INTO naptar (partner_nev) VALUES ('Régi Bt.');"
        "CREATE TABLE partner (partner_kod serial primary key, nev varchar(40));"
        "INSERT INTO partner (nev) VALUES ('Alfa Kft.'), ('Tiltott Kft.');");
    auto connection = database.connect();
    db::Query naptar(connection.get());
    naptar.sql = {"select * from naptar order by naptar_kod"};
    naptar.open();
    db::Query partnerek(connection.get());
    partnerek.sql = {"select * from partner order by nev"};
    partnerek.readOnly = true;
    partnerek.open();

    ui::ScriptedDialogs dialogs;
    TDBSelectData picker;
    picker.DialogCaption = "Partner kiválasztása";
    picker.FindOptions = FFindType::PartialKey;
    picker.DataSource = &naptar;
    picker.DataField = "partner_nev";
    picker.ListSource = &partnerek;
    picker.KeyField = "nev";
    picker.ListField = "nev";
    auto pickTyped = [&](const QString &typed) {
        dialogs.modalHandlers.push_back([typed](QDialog &d) {
            // A cast to a reference throws if another kind of dialog comes up, so there is no null
            // to test for here.
            auto &form = dynamic_cast<TFormSelectData &>(d);
            form.show();
            type(form.EditFind, typed);
            QTest::keyClick(form.EditFind, Qt::Key_Return);
            // After a refused write the form is still open without a result, and the exit button
            // closes it. After a successful pick it is already hidden and is left alone.
            if (form.isVisible() || !form.Result)
                form.SpeedButtonExit->click();
            return form.result();
        });
        return picker.ExecuteSelectData();
    };
    auto stored = [&] {
        // A new query reads the table itself. The row held by naptar could show a value that never
        // reached the server.
        db::Query q(connection.get());
        q.sql = {"select partner_nev from naptar"};
        q.open();
        return q.fieldByName("partner_nev").asString();
    };

    EXPECT_FALSE(pickTyped("Tiltott"));
    EXPECT_EQ(dialogs.shown.back().kind, "message");
    EXPECT_EQ(naptar.state(), DatasetState::Browse);
    // The refused name must be gone from the query's own row as well, not only missing from the
    // table.
    EXPECT_EQ(naptar.fieldByName("partner_nev").asString(), "Régi Bt.");
    EXPECT_EQ(stored(), "Régi Bt.");

    // The same picker and the same row are used again, which shows that the refusal left nothing
    // behind that would block a later pick.
    EXPECT_TRUE(pickTyped("Alfa"));
    EXPECT_EQ(naptar.state(), DatasetState::Browse);
    EXPECT_EQ(stored(), "Alfa Kft.");
}
