// The clinical sheets on the per-employee frame: the new row's stamping,
// paging, refused saves and deletes, the BNO pick, the family history's
// pages, place of issue and blood group, the care record's baseline pick,
// and every printout by its text.
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/TFormSelectData.h"
#include "core/templates/PrintPanel.h"
#include "employees/CurrentEmployee.h"
#include "employees/sheets/TFormDolgozo_Allergia.h"
#include "employees/sheets/TFormDolgozo_Audio.h"
#include "employees/sheets/TFormDolgozo_Csalad.h"
#include "employees/sheets/TFormDolgozo_Ellatas.h"
#include "employees/sheets/TFormDolgozo_Gyogyszer.h"
#include "employees/sheets/TFormDolgozo_Panasz.h"
#include "employees/sheets/TFormDolgozo_Spirometria.h"
#include "employees/sheets/TFormDolgozok_Mutet.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/TypeText.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

using namespace zenka;

namespace {

// Drives the sheet windows against a PostgreSQL database and compares two things: the row in a
// window's dataset and what the table holds. A test usually adds rows, opens a sheet, gives it
// commands as a user would and reads the result back with scalar. Dialogs are scripted through
// dialogs, so answers and modal handlers must be queued before the command that raises the dialog.
// The page size in LimitNum is set before the sheet opens. Rows changed by direct SQL need
// RefreshAndLocate before an open sheet can show them. The sheet is held in sheet, so a reference
// from openSheet must not be used after sheet.reset().
class Sheets : public test::SheetFixture {
protected:
    // ISO form, because PostgreSQL's default date style writes dates the same way when a query
    // joins them into text, and the two strings can then be compared directly.
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
};

TEST_F(Sheets, AnUntouchedNewAllergyIsSavedWithItsLinksAndToday)
{
    TFormDolgozo_Allergia &w = openSheet<TFormDolgozo_Allergia>();
    EXPECT_EQ(w.windowTitle(), "Ismert allergiák");
    EXPECT_EQ(w.LabelNev->text(), "Aladár");
    EXPECT_EQ(w.focusWidget(), w.DBGrid);
    // The button rather than DoInsert, so that its wiring and the move of the focus from the grid
    // to the first editor are covered too.
    w.SpeedButtonInsert->click();
    EXPECT_EQ(w.focusWidget(), w.editor("nev"));
    w.SpeedButtonPost->click();
    EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    // In SQL a null joined with || makes the whole result null. The name is expected to be null
    // here, hence the coalesce; a missing link or date has none and would fail the comparison.
    EXPECT_EQ(scalar("SELECT dolgozo_allergia_dkod || '/' || dolgozo_allergia_pkod || '/' || dolgozo_allergia_tkod"
                     " || '/' || datum_kelt || '/' || coalesce(nev, '<null>') FROM dolgozo_allergia"),
              QStringLiteral("%1/%2/%3/%4/<null>").arg(employee).arg(partner).arg(site).arg(today()));
    EXPECT_FALSE(scalar("SELECT c_userid FROM dolgozo_allergia").isEmpty()) << "stamped as any save";

    // Another employee's window shows only his rows.
    w.close();
    // The employee is changed in the register while the sheet is closed. The checks below go on
    // through w, so they rely on openSheet showing the same window again instead of replacing it.
    locate("Béla");
    openSheet<TFormDolgozo_Allergia>();
    EXPECT_EQ(w.dataset().recordCount(), 0);
    EXPECT_EQ(w.LabelNev->text(), "Béla");
    EXPECT_EQ(w.TotalPages, 0);
}

TEST_F(Sheets, PagingKeepsThePageOfTheSaveAndTheDeleteAsksTheShortQuestion)
{
    // Five rows at two a page give pages of 2, 2 and 1: hence the "/ 3" in the bar and the single
    // row on the last page.
    AppSettings().LimitNum = 2;
    for (int day = 1; day <= 5; ++day)
        addRow("dolgozo_allergia", QStringLiteral("2024-01-0%1").arg(day), ", nev", QStringLiteral(", 'A%1'").arg(day));
    TFormDolgozo_Allergia &w = openSheet<TFormDolgozo_Allergia>();
    ui::RowLimitBar *bar = w.Panel_SzuresSav;
    EXPECT_EQ(bar->Label_Of_Max->text(), "/ 3");
    EXPECT_FALSE(bar->SpeedButton_Of_Prior->isEnabled());
    bar->SpeedButton_Of_Last->click();
    EXPECT_EQ(w.currentPage(), 3);
    ASSERT_EQ(w.dataset().recordCount(), 1);
    // The edit happens on the last page because a reload that fell back to page 1 would go
    // unnoticed there. Both the page number and the row under the cursor must survive the save.
    w.DoEdit();
    w.dataset().fieldByName("nev").setAsString("Pollen");
    w.DoPost();
    EXPECT_EQ(w.currentPage(), 3) << "a save on page 3 stays there";
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Pollen");

    // The answer is queued before DoDelete, which asks its question while it runs. After a Yes one
    // of the five rows is gone.
    dialogs.answers = {ui::Answer::Yes};
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "Végrehajtható a törlés?");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_allergia"), "4");
}

TEST_F(Sheets, RefusedSavesKeepTheRowAndARefusedDeleteSaysSo)
{
    // The refusals come from the database, so the window meets them only when it writes. The WHEN
    // clauses tie them to two names: Tiltott can't be inserted or updated, Védett can be saved but
    // not deleted, and other names pass.
    database.exec("CREATE FUNCTION refuse_allergy() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN RAISE EXCEPTION 'nem menthető'; END $$;"
                  "CREATE TRIGGER refuse_save BEFORE INSERT OR UPDATE ON dolgozo_allergia FOR EACH ROW"
                  " WHEN (NEW.nev = 'Tiltott') EXECUTE FUNCTION refuse_allergy();"
                  "CREATE TRIGGER refuse_delete BEFORE DELETE ON dolgozo_allergia FOR EACH ROW"
                  " WHEN (OLD.nev = 'Védett') EXECUTE FUNCTION refuse_allergy()");
    TFormDolgozo_Allergia &w = openSheet<TFormDolgozo_Allergia>();
    // On an empty list, then on a list with a row.
    for (const char *listed : {"", "Védett"}) {
        SCOPED_TRACE(listed);
        if (*listed) {
            addRow("dolgozo_allergia", "2024-02-01", ", nev", QStringLiteral(", '%1'").arg(listed));
            // The row was added by SQL, past the window's dataset, so the list has to be read
            // again before the insert.
            w.RefreshAndLocate(false);
        }
        // Emptied in each pass, so that the last dialog looked at below belongs to this save and
        // not to the previous one.
        dialogs.shown.clear();
        w.DoInsert();
        test::typeText(w.editor("nev"), "Tiltott");
        w.DoPost();
        // After the refusal the dataset must still be in its insert with the typed text in the
        // field; otherwise the user would have to enter everything again, and the corrected save
        // below would have no row to write.
        EXPECT_TRUE(w.dataset().isEditing());
        EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Tiltott");
        ASSERT_FALSE(dialogs.shown.empty());
        // The message is the window's own sentence, a line break and then the server's reason, so
        // both parts are checked separately.
        EXPECT_TRUE(dialogs.shown.back().text.startsWith("A mentés nem sikerült!\n"));
        EXPECT_TRUE(dialogs.shown.back().text.contains("nem menthető"));
        // Corrected, it saves.
        w.dataset().fieldByName("nev").setAsString("Méhcsípés");
        w.DoPost();
        EXPECT_FALSE(w.dataset().isEditing());
    }
    // DoDelete acts on the current row, and after the last save that need not be Védett.
    ASSERT_TRUE(w.dataset().locate("nev", "Védett"));
    dialogs.shown.clear();
    dialogs.answers = {ui::Answer::Yes};
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    // Each of the two passes saved one corrected row and Védett was added once, which makes 3; the
    // refused delete took none away.
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_allergia"), "3");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Védett");
}

TEST_F(Sheets, TheBnoPickWritesIntoTheRowShownOrStartsOne)
{
    // Each code extends the one before it, J0, J03, J030, so the tree is nested and a recursive
    // search for texts starting with J030 can match the innermost node only.
    database.exec("DELETE FROM fixdata_bno;"
                  "INSERT INTO fixdata_bno (bno, megnevezes) VALUES ('J0', 'Légúti betegségek'),"
                  " ('J03', 'Heveny mandulagyulladás'), ('J030', 'Streptococcusos mandulagyulladás')");
    makeWindowTable();
    TFormDolgozok_Mutet &w = openSheet<TFormDolgozok_Mutet>();
    EXPECT_EQ(w.NyilvSpeedButton->toolTip(), "BNO kód kiválasztása");
    // "BNO:" heads the editors, its picker button right of it.
    QWidget *code = w.editor("who");
    EXPECT_LT(code->y(), w.editor("nev")->y());
    // The button must start at or beyond the editor's right edge: for an editor at x 100 and 50
    // wide, x has to be at least 150.
    EXPECT_GT(w.NyilvSpeedButton->x(), code->x() + code->width() - 1);
    EXPECT_NEAR(w.NyilvSpeedButton->geometry().center().y(), code->geometry().center().y(), 4) << "on the code's row";
    // Queues the answer to the next picker, so it must be called before the click that opens it.
    // The handler runs after pickCode has returned, which is why pick is captured by value.
    const auto pickCode = [this](bool pick) {
        dialogs.modalHandlers.push_back([pick](QDialog &d) {
            // A cast to a reference throws when the dialog is of another type, so a wrong window
            // can't pass for the picker.
            auto &bno = dynamic_cast<TFormFixdata_BNO &>(d);
            EXPECT_TRUE(bno.property("SelectMode").toBool());
            if (!pick)
                return int(QDialog::Rejected);
            QTreeWidget *tree = bno.findChild<QTreeWidget *>("TreeView1");
            const auto found = tree->findItems("J030", Qt::MatchStartsWith | Qt::MatchRecursive);
            EXPECT_EQ(found.size(), 1);
            // A failed EXPECT does not stop the handler, and value(0) gives a null item for an
            // empty result where an index would run past the end.
            tree->setCurrentItem(found.value(0));
            // The pick is confirmed with the picker's own button, and the result that the dialog
            // then holds is handed back to the caller.
            bno.findChild<QToolButton *>("SpeedButtonPost")->click();
            return d.result();
        });
    };

    // An empty list: the pick starts a stamped new row, left for the user to save.
    pickCode(true);
    w.NyilvSpeedButton->click();
    db::Query &d = w.dataset();
    // ASSERT, because the field checks and the save that follow make sense only on a row being
    // inserted.
    ASSERT_EQ(d.state(), db::DatasetState::Insert) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(d.fieldByName("who").asString(), "J030");
    EXPECT_EQ(d.fieldByName("nev").asString().trimmed(), "Streptococcusos mandulagyulladás");
    EXPECT_EQ(d.fieldByName("dolgozo_mutet_dkod").asInteger(), employee);
    // The picked row exists only in the dataset so far; the table stays empty until DoPost.
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_mutet"), "0");
    w.DoPost();
    EXPECT_EQ(scalar("SELECT who || '/' || dolgozo_mutet_pkod FROM dolgozo_mutet"), QStringLiteral("J030/%1").arg(partner));

    // A saved row: edited and overwritten, kept only after saving; a cancelled pick writes nothing.
    database.exec("UPDATE dolgozo_mutet SET who = 'X1', nev = 'Kézzel'");
    // Brings the values set by SQL into the window, so that X1 is the text the picks below either
    // leave alone or overwrite.
    w.RefreshAndLocate(false);
    pickCode(false);
    w.NyilvSpeedButton->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(d.fieldByName("who").asString(), "X1");
    pickCode(true);
    w.NyilvSpeedButton->click();
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    EXPECT_EQ(d.fieldByName("who").asString(), "J030");
    // The dataset already shows J030 while the table still has X1: the pick alone must not write
    // to the database.
    EXPECT_EQ(scalar("SELECT who FROM dolgozo_mutet"), "X1");
    w.DoPost();
    EXPECT_EQ(scalar("SELECT who FROM dolgozo_mutet"), "J030");
}

TEST_F(Sheets, FamilyHistoryPagesPlaceOfIssueAndBloodGroup)
{
    database.exec("DELETE FROM fixdata_helyseg; INSERT INTO fixdata_helyseg (isz, telepules) VALUES"
                  " ('6720', 'Szeged'), ('6600', 'Szentes'), ('1011', 'Budapest')");
    database.exec("UPDATE zenka_user SET kelthely = 'Hódmezővásárhely', kelthely_van = true");
    // Closed so that the changed place of issue is read afresh; an open query would go on holding
    // the old user row.
    dm->ZQueryUser.close();
    TFormDolgozo_Csalad &w = openSheet<TFormDolgozo_Csalad>();
    ui::PageControl *pages = w.editorPages();
    ASSERT_EQ(pages->count(), 9);
    pages->setCurrentIndex(3);
    EXPECT_EQ(pages->currentIndex(), 0) << "no row yet: the first page";

    w.DoInsert();
    db::Query &d = w.dataset();
    EXPECT_EQ(d.fieldByName("kelthely").asString(), "Hódmezővásárhely") << "the user's place before anything is typed";
    EXPECT_EQ(w.focusWidget(), w.DBEditKeltHely->edit);
    // A new row gives this flag a value before the user touches it, so that an unticked box is
    // stored as an answer and not as null.
    EXPECT_FALSE(d.fieldByName("apa_sziv").isNull());
    EXPECT_FALSE(d.fieldByName("hiv").asBoolean());
    // A lower-case prefix finds the town with a capital; Enter stores it.
    w.DBEditKeltHely->edit->clear();
    // Both Szeged and Szentes begin with these letters. Szeged is the lookup's current row, and
    // that is the one Enter takes; the blank typed in front does not spoil the match.
    test::typeText(w.DBEditKeltHely->edit, " sze");
    EXPECT_TRUE(w.DBEditKeltHely->towns->isVisible());
    EXPECT_EQ(w.DBEditKeltHely->ZQueryHelyseg.fieldByName("telepules").asString(), "Szeged");
    QTest::keyClick(w.DBEditKeltHely->edit, Qt::Key_Return);
    EXPECT_EQ(d.fieldByName("kelthely").asString(), "Szeged");
    // "A+ " keeps its blank.
    auto *blood = w.findChild<QComboBox *>("DBComboBoxVercsoport");
    ASSERT_TRUE(blood);
    blood->setCurrentIndex(0);
    // Qt emits activated only when a user chooses an item, not for setCurrentIndex, so the signal
    // is sent by hand to get the choice into the field.
    emit blood->activated(0);
    pages->setCurrentIndex(8);
    EXPECT_EQ(pages->currentIndex(), 8) << "the new row counts as a row";
    d.fieldByName("hbv").setAsBoolean(true);
    w.DoPost();
    // The brackets make the trailing blank of the blood group visible in the comparison;
    // PostgreSQL writes the boolean as true when it is joined into text.
    EXPECT_EQ(scalar("SELECT '[' || vercsoport || ']' || kelthely || '/' || hbv FROM dolgozo_csalad"), "[A+ ]Szeged/true");

    // A user without a default place gets an empty one.
    database.exec("UPDATE zenka_user SET kelthely_van = false");
    dm->ZQueryUser.close();
    w.close();
    w.show();
    EXPECT_EQ(pages->currentIndex(), 8) << "the page is kept from one showing to the next";
    // Showing the window again keeps the page, but starting a new row goes back to the first one,
    // where the place of issue is.
    w.DoInsert();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(d.fieldByName("kelthely").isNull());
    w.DoCancel();
}

TEST_F(Sheets, CareRecordPickTakesTheUrgentBaselineOrKeepsAnUnlinkedRow)
{
    AppSettings().LimitNum = 1;
    TFormDolgozo_Ellatas &w = openSheet<TFormDolgozo_Ellatas>();
    db::Query &d = w.dataset();
    // Any day other than today would do: it lets the checks tell a date copied from the baseline
    // apart from today's date.
    const QString lastWeek = QDate::currentDate().addDays(-7).toString(Qt::ISODate);

    // No urgent baseline: the row is made at once, unlinked, with no list shown.
    addBaseline(lastWeek, "N-OTHER", "Előzetes");
    w.DoInsert();
    // The employee does have a baseline, but not one of the urgent kind, so there is nothing to
    // offer and the list must not appear.
    EXPECT_EQ(picksShown, 0);
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    EXPECT_TRUE(d.fieldByName("dolgozo_ellatas_akod").isNull());
    EXPECT_TRUE(d.fieldByName("naploszam").isNull());
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), QDate::currentDate());
    EXPECT_EQ(w.focusWidget(), w.editor("datum_kelt"));
    w.DoPost();

    // A pick links the row and copies the kind and number; the date stays today.
    const int urgent = addBaseline(lastWeek, "N-12", "Sürgős ellátás");
    addBaseline("2020-03-04", "n-old", "Sürgős ellátás");
    // Two urgent baselines exist now, and the date tells which one to take. N-OTHER has the same
    // date as N-12, so the link checked below also shows that the row of the other kind was not
    // taken.
    answerPick(lastWeek);
    w.DoInsert();
    EXPECT_EQ(picksShown, 1);
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    EXPECT_EQ(d.fieldByName("dolgozo_ellatas_akod").asInteger(), urgent);
    EXPECT_EQ(d.fieldByName("tipus").asString(), "Sürgős ellátás");
    EXPECT_EQ(w.LabelNaploszam->text(), "N-12");
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), QDate::currentDate());
    w.DoPost();
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_ellatas WHERE naploszam = 'N-12' AND datum_kelt = current_date"), "1");

    // Closing the list without a pick keeps an unlinked row.
    answerPick();
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    EXPECT_TRUE(d.fieldByName("dolgozo_ellatas_akod").isNull());
    // Leaves the unlinked row unsaved, so the next command starts from a dataset that is not being
    // edited.
    w.DoCancel();

    // The same number again, in another letter case and on another page of the list: refused.
    database.exec("UPDATE dolgozo_ellatas SET naploszam = 'N-OLD' WHERE naploszam = 'N-12'");
    // With one row a page, the row now numbered N-OLD need not be the one loaded. A duplicate
    // check over the loaded rows could miss it, so the whole table has to be asked, and without
    // regard to case, as the pick brings n-old.
    ASSERT_EQ(w.dataset().recordCount(), 1) << "one row a page";
    const QString before = scalar("SELECT count(*) FROM dolgozo_ellatas");
    dialogs.shown.clear();
    answerPick("2020-03-04");
    w.SpeedButtonInsert->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_ellatas"), before);
    // The refusal must leave the pick list's query closed as well, not only the sheet's own row
    // undone.
    EXPECT_FALSE(w.baselinePick()->ZQueryDolgozo_Alap.active());
}

// A member of the family whose rows need a baseline: no pick inserts nothing.
EmployeeRecordDecl linkedCareDecl()
{
    EmployeeRecordDecl s = EmployeeRecordDecl::For("dolgozo_ellatas", "ZQueryDolgozo_Ellatas");
    s.name = "FormProba";
    s.editors = {editors::dateEdit("datum_kelt", "Dátum:")};
    // Only enabled is set. With the other options left at their defaults a pick is required, a
    // baseline of the kind Előzetes can be picked too, and the row takes the baseline's date; the
    // care sheet differs in all three.
    s.baselinePick = {.enabled = true};
    s.longDeleteQuestion = true;
    return s;
}

TEST_F(Sheets, AMemberThatNeedsItsBaselineSaysSoAndMakesNoRow)
{
    // Built straight from the declaration and owned by the test, since this member of the family
    // has no window class of its own to give to openSheet.
    std::unique_ptr<EmployeeRecordWindow> w = std::make_unique<EmployeeRecordWindow>(linkedCareDecl());
    w->show();
    answerPick();
    w->DoInsert();
    EXPECT_EQ(picksShown, 0) << "an empty list is not offered";
    EXPECT_FALSE(w->dataset().isEditing());
    EXPECT_EQ(w->dataset().recordCount(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{"A dolgozónak nincs alapstátusza (vizsgálata)! Először azt kell rögzíteni."});
    // The answer queued above was not used, because no list appeared. Left in the queue, it would
    // answer the next dialog without a pick.
    dialogs.modalHandlers.clear();

    // A pick dates the row with the baseline's date.
    addBaseline("2023-06-07", "N-7", "Előzetes");
    answerPick("2023-06-07");
    w->DoInsert();
    ASSERT_TRUE(w->dataset().isEditing());
    EXPECT_EQ(w->dataset().fieldByName("datum_kelt").asDate(), QDate(2023, 6, 7));
    w->DoPost();
    // Only the wording of the question matters here, and No keeps the row. The longer text comes
    // from longDeleteQuestion, which the allergy sheet's short question does without.
    dialogs.answers = {ui::Answer::No};
    w->DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
}

TEST_F(Sheets, CarePrintPanelAndF5)
{
    addRow("dolgozo_ellatas", "2024-01-01", ", naploszam, baleset", ", 'N-1', true");
    addRow("dolgozo_ellatas", "2024-01-02", ", naploszam, megjegyzes", ", 'N-2', 'második'");
    TFormDolgozo_Ellatas &w = openSheet<TFormDolgozo_Ellatas>();
    // The print button shows the panel; starting it prints the selected row.
    QStringList texts;
    w.SpeedButtonPrint->click();
    EXPECT_TRUE(w.PanelPrinterCenter->isVisible());
    EXPECT_EQ(dialogs.modalCount, 0);
    // The row is chosen after the panel has appeared, so the printout must take the row selected
    // when the start button is pressed, not the one current when the panel opened.
    ASSERT_TRUE(w.dataset().locate("naploszam", "N-2"));
    texts = printed([&] { w.PanelPrinterCenter->StartButton->click(); });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("N-2") && texts[0].contains("második"));
    EXPECT_FALSE(texts[0].contains("N-1"));
    EXPECT_TRUE(texts[0].contains("Ellátás") && texts[0].contains(" Gondozói tevékenység "));
    // Every row with the box ticked; F5 prints without the panel.
    w.CheckBoxMind->setChecked(true);
    // The key is sent to the grid, where the focus normally is, and still has to reach the
    // window's key rules.
    texts = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); });
    EXPECT_FALSE(w.PanelPrinterCenter->isVisible());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.join("\n").contains("N-1") && texts.join("\n").contains("N-2"));
}

// Each sheet's printout: its title, the employee band, and every row of the
// employee (more rows than a page of the list); the family history prints
// the selected row as the declaration.
TEST_F(Sheets, EveryPrintoutListsEveryRowOfTheEmployeeByItsTexts)
{
    // Three rows are added for each sheet at two rows a page, so a printout made from the loaded
    // page alone would lack one of them.
    AppSettings().LimitNum = 2;
    struct Case {
        const char *table;
        // Opening is put off until the case's turn, after its rows are in the table. The lambdas
        // spell out their reference return type, because a deduced one would return the window by
        // value.
        std::function<EmployeeRecordWindow &()> open;
        QString columns;
        QStringList values;    // one row each, the first column's value is looked for
        QStringList texts;     // the printout's own captions
    };
    const auto rows3 = [](const char *a, const char *b, const char *c) { return QStringList{a, b, c}; };
    std::vector<Case> cases = {
        {"dolgozo_mutet", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozok_Mutet>(); }, ", nev",
         rows3("Vakbél", "Mandula", "Térd"), {"Műtétek, betegségek", "BNO:", "Műtét, betegség:", "Megjegyzés:"}},
        {"dolgozo_allergia", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Allergia>(); },
         ", nev", rows3("Pollen", "Méhméreg", "Penicillin"), {"Ismert allergiák", "Allergia:", "Dátum:"}},
        {"dolgozo_spirometria", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Spirometria>(); },
         ", oxigen", rows3("O97", "O98", "O99"), {"Spirometria", "Oxigén saturáció:", "FEV 1%", "25/75", "Kóros"}},
        {"dolgozo_audio", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Audio>(); }, ", beszed",
         rows3("B6m", "B5m", "B4m"), {"Audiometria", "Suttogó beszéd:", "8000 Hz", "Jobb [dB]"}},
        {"dolgozo_gyogyszer", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Gyogyszer>(); },
         ", nev", rows3("Algopyrin", "Aspirin", "Béres"), {"Gyógyszerek", "Típus:"}},
        {"dolgozo_panasz", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Panasz>(); }, ", panasz",
         rows3("Fejfájás", "Hátfájás", "Szédülés"), {"Panaszok", "Megjegyzés:"}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.table);
        for (int i = 0; i < 3; ++i)
            addRow(c.table, QStringLiteral("2024-03-0%1").arg(i + 1), c.columns, QStringLiteral(", '%1'").arg(c.values[i]));
        EmployeeRecordWindow &w = c.open();
        EXPECT_EQ(w.dataset().recordCount(), 2) << "a page of the list";
        // The pages are joined, so it doesn't matter on which of them a row or caption lands.
        const QString all = printed([&] { w.DoPrint(); }).join("\n");
        for (const QString &v : c.values)
            EXPECT_TRUE(all.contains(v)) << v.toStdString();
        for (const QString &t : c.texts + QStringList{"Dolgozó neve:", "Aladár", "Születési neve:", "Kis Aladár",
                                                      "Anyja neve:", "Nagy Anna", "Születés helye:", "Szeged",
                                                      "Születés ideje:", "1980. 05. 06.", "TAJ szám:", "123-456-788"})
            EXPECT_TRUE(all.contains(t)) << t.toStdString();
        w.close();
        // Drops this sheet before the next case opens one of another class. The reference w is
        // dead from here on.
        sheet.reset();
    }

    addRow("dolgozo_csalad", "2024-04-01", ", kelthely, apa_sziv, vercsoport, baleset", ", 'Szeged', true, 'B+', 'Kartörés 2010'");
    addRow("dolgozo_csalad", "2024-04-02", ", kelthely, baleset", ", 'Szentes', 'Bokaficam'");
    TFormDolgozo_Csalad &w = openSheet<TFormDolgozo_Csalad>();
    // Both rows fit on the page of two set above, so the locate finds the row; the declaration
    // prints whichever row is current.
    ASSERT_TRUE(w.dataset().locate("kelthely", "Szeged"));
    const QStringList pages = printed([&] { w.DoPrint(); });
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains("Kartörés 2010") && !page.contains("Bokaficam")) << "the selected row only";
    for (const char *t : {"Nyilatkozat", "1. Családi anamnézis: ", "Szív -érrendszer", "2. Személyi anamnézis: ",
                          "Alkohol fogyasztás:", "e) sérülés (baleset) megnevezése, időpontja", "HCV vírushordozó",
                          "Vércsoport:", "Az egészségi állapotra vonatkozó jelen panaszok:", "3. Egyéb:",
                          "A vizsgált aláírása", "Kelt: Szeged, 2024. 04. 01.",
                          "Alulírott kijelentem, hogy a bemondott adatok a valóságnak megfelelnek"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Sheets, ComplaintsListShowsTheDate)
{
    addRow("dolgozo_panasz", "2024-05-06", ", panasz", ", 'Fejfájás'");
    TFormDolgozo_Panasz &w = openSheet<TFormDolgozo_Panasz>();
    // The list has the date alone; the complaint's text is not a column of the grid.
    ASSERT_EQ(w.DBGrid->tableModel().columnCount(), 1);
    EXPECT_EQ(w.DBGrid->tableModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Dátum");
    EXPECT_EQ(w.DBGrid->tableModel().data(w.DBGrid->tableModel().index(0, 0), Qt::DisplayRole).toString(), "2024. 05. 06.");
}

TEST_F(Sheets, RegisterShowsTheLatestExaminationAndReadsItAgain)
{
    addBaseline("2022-01-01", "N-1", "Előzetes");
    addBaseline("2023-02-02", "N-2", "Időszakos");
    // The newest dated examination of all belongs to the other employee, so a query that forgot to
    // filter by employee would show Záró for Aladár.
    addBaseline("2024-03-03", "N-3", "Záró", secondEmployee);
    // An undated examination does not hide the dated ones.
    database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                 " vizsgalatfajta) VALUES (%1, %2, %3, 'Soron kívüli')")
                      .arg(partner)
                      .arg(site)
                      .arg(employee));
    window->SyncEmployeeControls();
    EXPECT_EQ(window->DBInfoLabelUtolsoDatum->text(), "2023. 02. 02.");
    EXPECT_EQ(window->DBInfoLabelUtolsoFajta->text(), "Időszakos");
    locate("Béla");
    window->SyncEmployeeControls();
    EXPECT_EQ(window->DBInfoLabelUtolsoFajta->text(), "Záró");
    // A window opened from the register that added an examination.
    locate("Aladár");
    makeWindowTable();
    registerWindowFactory("TFormDolgozo_Allergia", []() -> QWidget * { return new TFormDolgozo_Allergia; });
    // Adds the examination while the window is open, as a user might. SyncEmployeeControls is not
    // called afterwards, so the label can change only if OpenCommand itself reads the examinations
    // again.
    dialogs.modalHandlers.push_back([this](QDialog &) {
        addBaseline("2025-04-04", "N-4", "Soron kívüli");
        return int(QDialog::Rejected);
    });
    window->OpenCommand("SpeedButton3");
    EXPECT_EQ(window->DBInfoLabelUtolsoFajta->text(), "Soron kívüli");
}

TEST_F(Sheets, ACommandOnAnEmployeeBeingTypedSavesHimFirstOrOpensNothing)
{
    TFormDolgozok &w = *window;
    db::Query &d = w.ZQueryDolgozo;
    makeWindowTable();
    registerWindowFactory("TFormDolgozo_Allergia", []() -> QWidget * { return new TFormDolgozo_Allergia; });
    struct Case {
        const char *what;
        bool inserts;
        const char *nev;
        const char *refusal;   // nullptr: saved, then the window opens on the stored employee
    } cases[] = {
        {"a new employee", true, "Új Ember", nullptr},
        {"an employee edited", false, "Aladár Mária", nullptr},
        {"a new employee without a name", true, nullptr, "A(z) Dolgozó neve nem maradhat üresen!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts from Aladár, since the one before may have left the cursor on a new
        // employee. The edited case relies on this to rename the right person.
        ASSERT_TRUE(d.locate("dolgozo_kod", employee));
        c.inserts ? w.DoInsert() : w.DoEdit();
        ASSERT_TRUE(d.isEditing());
        if (c.nev)
            d.fieldByName("nev").setAsString(QString::fromUtf8(c.nev));
        // Filled in every case, so that in the last one the missing name is the only thing to
        // refuse.
        d.fieldByName("feosztaly").setAsString("A");
        dialogs.shown.clear();
        // A handler left from an earlier pass would refer to that pass's locals, which are gone by
        // now, and must not run.
        dialogs.modalHandlers.clear();
        int openedOn = 0;
        QString storedName;
        dialogs.modalHandlers.push_back([&](QDialog &) {
            openedOn = CurrentEmployeeKod();
            // Read from the table while the window is open, which proves that the save came before
            // the opening and not after it.
            storedName = column(openedOn, "nev");
            return int(QDialog::Rejected);
        });
        w.OpenCommand("SpeedButton3");
        if (c.refusal) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(openedOn, 0) << "no window on the unsaved employee";
            EXPECT_EQ(d.state(), db::DatasetState::Insert) << "kept as typed";
            // Ends the refused insert, so the nameless employee is not stored and must be absent
            // from the final list.
            d.cancel();
        } else {
            EXPECT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
            EXPECT_EQ(storedName, QString::fromUtf8(c.nev)) << "the window opened on the stored employee";
            // A new employee's key has to be the one he was stored under, and the register must
            // still stand on him after the window closes.
            EXPECT_EQ(openedOn, d.fieldByName("dolgozo_kod").asInteger());
        }
    }
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',' ORDER BY nev) FROM dolgozo"), "Aladár Mária,Béla,Új Ember");
}

TEST_F(Sheets, EveryClinicalSheetBindsOnlyF2AndF5)
{
    // Takes the window by reference and destroys it at the end. This works because each call below
    // opens its sheet only when its own arguments are evaluated, after the previous one has been
    // dropped.
    const auto bindsOnlyF2AndF5 = [this](RecordWindow &w, const char *name) {
        SCOPED_TRACE(name);
        // Qt numbers the function keys consecutively, so the loop covers F1 to F12, and a key
        // bound by mistake fails just as a missing F2 or F5 does.
        for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
            EXPECT_EQ(w.keys->isBound(k), k == Qt::Key_F2 || k == Qt::Key_F5) << "F" << (k - Qt::Key_F1 + 1);
        w.hide();
        sheet.reset();
    };
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Allergia>(), "allergy");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Audio>(), "audiometry");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Csalad>(), "family history");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Ellatas>(), "care");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Gyogyszer>(), "medicines");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Panasz>(), "complaints");
    bindsOnlyF2AndF5(openSheet<TFormDolgozo_Spirometria>(), "spirometry");
    bindsOnlyF2AndF5(openSheet<TFormDolgozok_Mutet>(), "surgeries");
}

} // namespace
