// The driver fitness opinions and the firearm-licence certificates on the
// project's schema: the baseline pick, one validity per window through both
// of its triggers, the categories, the restriction-code picker (through the
// window table), the sleep questionnaire and its stored answers, and the
// printed forms' texts.
#include "core/AppSettings.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/users/CurrentUser.h"
#include "employees/EmployeeWindows.h"
#include "employees/licences/LicenceCategoryTable.h"
#include "employees/licences/SleepTestPanel.h"
#include "employees/licences/TFormDolgozo_GepAlk.h"
#include "employees/licences/TFormDolgozo_LofAlk.h"
#include "employees/licences/TFormJogsikod.h"
#include "core/templates/PrintPanel.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/ComboInput.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;

namespace {

// Prepares a signed-in doctor and an employee with both identity numbers, on top of the shared
// sheet fixture. The tests drive a window through its own actions and then read the database by
// SQL, so they check what was stored as well as what is shown. Dialog answers have to be queued
// before the action that opens the dialog.
class Licences : public test::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // The signature, place and stamp number set here come back later as the defaults of new
        // rows and as text on the printed forms, such as "Szeged" and "55555".
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Olga', kelthely_van = true, kelthely = 'Szeged',"
                      " alairas_antsz = '123456789', pecsetszam_van = true, alairas_pecsetszam = '55555'"
                      " WHERE felhasznalo = 'admin'");
        database.exec(QStringLiteral("UPDATE dolgozo SET szemigszam = '123456AB', vezengszam = 'VE-987' WHERE dolgozo_kod = %1")
                          .arg(employee));
        // The row of the signed-in user was changed by SQL behind the program's back, so the user
        // is opened again before a window takes defaults from it.
        ReopenCurrentUser();
        window->ZQueryDolgozo.refresh();
        // Moving to Béla and back makes the employee list perform a real row change after the
        // refresh. The tests start on Aladár.
        locate("Béla");
        locate("Aladár");
    }
    QString last(const QString &table, const QString &columns)
    {
        // The newest row is the one with the highest key, named after the table with "_kod".
        // Several columns are read as one text joined with ||, which is NULL as soon as one part
        // is NULL, so callers wrap columns that may be empty in coalesce.
        return scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %2_kod DESC LIMIT 1").arg(columns, table));
    }
    static void choose(ui::DBSuggestComboBox *c, const QString &text) { test::choose(c, text); }
    static void type(ui::DBSuggestComboBox *c, const QString &text)
    {
        // The combo takes the focus first, as it would from a user. Tests call this with an empty
        // text to blank a field, which cannot be done by choosing a list item.
        c->setFocus();
        test::type(c, text);
    }
    ui::DBSuggestComboBox *combo(RecordWindow &w, const char *field) { return w.editorAs<ui::DBSuggestComboBox>(field); }
    static QDate date(db::Dataset &d, const char *field) { return d.fieldByName(field).asDate(); }
    // A new row on the baseline of that date, saved.
    void insertSaved(RecordWindow &w, const QString &baselineDate)
    {
        // The answer is queued first because DoInsert asks for the baseline itself before the new
        // row exists.
        answerPick(baselineDate);
        w.DoInsert();
        // A failed ASSERT leaves only this helper, not the test that called it. The collected
        // dialog texts are printed because a refusal shows up there.
        ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert) << dialogs.texts().join("|").toStdString();
        w.DoPost();
        ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    }
    // Pages are joined with a line break, so a text counts as found only within one piece, not
    // when it runs across two.
    static bool has(const QStringList &pages, const QString &text) { return pages.join("\n").contains(text); }
};

// ------------------------------------------------------------------ driver

TEST_F(Licences, DriverOpinionTakesItsBaselineAndOneValidityThroughBothTriggers)
{
    // Born 1980-05-06: 45 on the first examination's day, 39 on the second's.
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    addBaseline("2019-05-06", "G-2", "Gépjárművezetői");
    addBaseline("2025-06-01", "E-1", "Előzetes munkaköri");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    EXPECT_EQ(w.windowTitle(), "Gépjármű alkalmassági vizsgálat");
    EXPECT_EQ(w.SpeedButtonPrint->text(), "Nyomtatás <F12>");
    db::Query &d = w.dataset();

    answerPick();   // no pick: nothing, and nothing said
    w.DoInsert();
    EXPECT_FALSE(d.isEditing());
    // The single dialog counted is the baseline pick itself, so a cancelled pick brings up no
    // further message.
    EXPECT_EQ(dialogs.shown.size(), 1u);

    answerPick("2025-05-06");
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    EXPECT_EQ(d.fieldByName("naploszam").asString(), "G-1");
    EXPECT_EQ(date(d, "datum_kelt"), QDate(2025, 5, 6)) << "the baseline's date, not today";
    // A new opinion starts with 26 stored answers of Nem, even if the questionnaire is never
    // opened.
    EXPECT_EQ(d.fieldByName("teszt").asString(), QString(26, '0'));
    EXPECT_EQ(date(d, "datum_ervenyes"), QDate(2030, 5, 6)) << "45 in group 1: 5 years";
    EXPECT_EQ(w.focusWidget(), w.DBEditKeltHely->edit);
    w.DoPost();
    // Reading the defaults as one joined text also proves that none of them was saved as NULL,
    // because a single NULL would blank the whole result.
    EXPECT_EQ(last("dolgozo_gepalk", "fokozat || '/' || csoport || '/' || vezeto || '/' || alkalmas || '/' || munkahely"
                                     " || '/' || kelthely || '/' || alairas_nev || '/' || datum_ervenyes"),
              "Elsőfokú/1. csoportú/gépjárművezető/alkalmas/true/Szeged/Dr. Orvos Olga/2030-05-06");

    // The group chosen again: the same table, the same 5 years; other choices recompute.
    const struct {
        // The steps run in this order on the same row, each starting from what the previous one
        // saved. An empty value means the combo is blanked, and an empty date means the validity
        // has to disappear.
        const char *field, *value;
        QDate valid;
    } steps[] = {
        {"csoport", "1. csoportú", {2030, 5, 6}},
        {"csoport", "2. csoportú", {2030, 5, 6}},
        {"alkalmas", "korlátozással alkalmas", {}},
        {"alkalmas", "alkalmas", {2030, 5, 6}},
        {"csoport", "", {2026, 5, 6}},   // no group: 1 year
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.field) + "=" + s.value);
        if (*s.value)
            choose(combo(w, s.field), QString::fromUtf8(s.value));
        else
            type(combo(w, s.field), {});
        // Checked before the save, because the choice in the combo must recompute the date at
        // once. The check after DoPost then shows that the same date reached the table.
        EXPECT_EQ(date(d, "datum_ervenyes"), s.valid);
        w.DoPost();
        EXPECT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
        // A cleared validity is NULL in the table, and coalesce turns it into the empty text
        // expected for an invalid date.
        EXPECT_EQ(last("dolgozo_gepalk", "coalesce(datum_ervenyes::text, '')"),
                  s.valid.isValid() ? s.valid.toString(Qt::ISODate) : QString());
    }

    // 39 at issue: 10 years in group 1.
    answerPick("2019-05-06");
    w.DoInsert();
    EXPECT_EQ(date(d, "datum_ervenyes"), QDate(2029, 5, 6));
    w.DoPost();

    // The same journal number again is refused.
    answerPick("2019-05-06");
    w.DoInsert();
    // The refusal comes before the row is started, so there is nothing to cancel afterwards.
    EXPECT_FALSE(d.isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));

    // The queued No answers the confirmation. Only the question's wording is checked here.
    dialogs.answers = {ui::Answer::No};
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
}

TEST_F(Licences, DriverFillInOnADateChangeOrARowMoveOnlyWhileTheValidityIsEmpty)
{
    // The baseline's key is kept because the opinion inserted by SQL has to point to it, just as
    // one made through the window would.
    const int alap = addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    // A saved opinion without a validity: filled in and saved at once when shown.
    database.exec(QStringLiteral("INSERT INTO dolgozo_gepalk (dolgozo_gepalk_pkod, dolgozo_gepalk_tkod, dolgozo_gepalk_dkod,"
                                 " dolgozo_gepalk_akod, datum_kelt, alkalmas, csoport, teszt) VALUES (%1, %2, %3, %4,"
                                 " '2020-05-06', 'alkalmas', '2. csoportú', '11')")
                      .arg(partner).arg(site).arg(employee).arg(alap));
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    // Work queued by the showing is given the chance to run before the row is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isEditing());
    // The fill-in writes only the validity: 2020-05-06 is the 40th birthday, so the date becomes
    // 2025-05-06, while the two stored answers are not padded to 26.
    EXPECT_EQ(last("dolgozo_gepalk", "datum_ervenyes::text || '/' || teszt"), "2025-05-06/11")
        << "40 in group 2: 5 years; the answers of an unopened questionnaire are kept";

    // A set validity stays when the date of issue changes; an emptied one is filled in again.
    w.DoEdit();
    // Age 40 in group 2 would give 2026-01-01 for this date of issue, so the unchanged 2025-05-06
    // proves that an existing validity is not overwritten.
    d.fieldByName("datum_kelt").setAsDate(QDate(2021, 1, 1));
    EXPECT_EQ(date(d, "datum_ervenyes"), QDate(2025, 5, 6));
    // Clearing comes before the next date change because the fill-in looks for an empty validity
    // at the moment the date of issue changes. This time 2021-01-02 plus 5 years is taken over.
    d.fieldByName("datum_ervenyes").clear();
    d.fieldByName("datum_kelt").setAsDate(QDate(2021, 1, 2));
    EXPECT_EQ(date(d, "datum_ervenyes"), QDate(2026, 1, 2));
    // The fill-in on showing saves its own change, but here the user had already started editing,
    // so the save is left to the user.
    EXPECT_TRUE(d.isEditing()) << "an edited row stays edited";
    w.DoPost();

    // Another verdict and no birth date: nothing to fill in, and nothing is written.
    database.exec("UPDATE dolgozo_gepalk SET datum_ervenyes = NULL, alkalmas = 'alkalmatlan', m_userid = NULL");
    // m_userid was emptied together with the validity, so any value in it afterwards would reveal
    // that the window had saved the row. An unfit verdict leaves nothing to fill in.
    w.RefreshAndLocate(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(last("dolgozo_gepalk", "coalesce(datum_ervenyes::text, '-') || '/' || coalesce(m_userid, '-')"), "-/-");
    EXPECT_TRUE(dialogs.texts().filter("mentés").isEmpty()) << dialogs.texts().join("|").toStdString();

    w.close();
    locate("Béla");
    addBaseline("2025-05-06", "B-1", "Gépjárművezetői", secondEmployee);
    // `w` and `d` were taken from the first opening and are still used below, which holds only
    // while openSheet shows the same window again.
    openSheet<TFormDolgozo_GepAlk>();
    answerPick("2025-05-06");
    w.DoInsert();
    EXPECT_TRUE(d.fieldByName("datum_ervenyes").isNull()) << "no birth date, no validity";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the driver window gives no warning";
    w.DoCancel();
}

TEST_F(Licences, CategoriesAppendFromTheTableAndRestrictionsComeFromThePicker)
{
    // The insertion order gives the keys, and the keys shape the tree. "Árva kód" precedes the
    // first heading and becomes a root of its own, "01 Szemüveg" falls under "Látás", and the last
    // two codes fall under "Hallás".
    database.exec("DELETE FROM fixdata_jogsikod;"
                  "INSERT INTO fixdata_jogsikod (szoveg, szulo) VALUES ('Árva kód', false), ('Látás', true),"
                  " ('01 Szemüveg', false), ('Hallás', true), ('látás', false), ('02 Hallókészülék', false)");
    // The restriction buttons reach their picker through the program's window table, so the
    // windows are registered and the table is built before the sheet is opened.
    registerEmployeeWindows();
    makeWindowTable();
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    // The row is saved first, so the double clicks below meet a row that is not being edited and
    // must start the editing themselves.
    insertSaved(w, "2025-05-06");

    // Double clicks on B then C, on the shown table; the column is never cut mid-code.
    w.SpeedButtonHelpV->click();
    ASSERT_TRUE(w.PanelHelpV->isVisible());
    auto cell = [&](const char *caption) {
        // The whole caption is compared, so "D1" could never be taken for "D1+E". An unknown
        // caption gives a null pointer, and the cast gives both returns of the lambda the same
        // type.
        for (QLabel *l : w.PanelHelpV->cells())
            if (l->text() == QString::fromUtf8(caption))
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    QTest::mouseDClick(cell("B"), Qt::LeftButton);
    QTest::mouseDClick(cell("C"), Qt::LeftButton);
    EXPECT_EQ(d.fieldByName("kategoria").asString(), "B, C, ");
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    // 55 characters plus "D1+E, " would make 61, one more than the column's 60. The code is
    // refused whole, the field keeps its text, and a message tells the user.
    d.fieldByName("kategoria").setAsString(QString(55, 'x'));
    QTest::mouseDClick(cell("D1+E"), Qt::LeftButton);
    EXPECT_EQ(d.fieldByName("kategoria").asString(), QString(55, 'x'));
    EXPECT_TRUE(dialogs.messages().last().contains("nem fér el")) << dialogs.texts().join("|").toStdString();
    // Drops the filler text and the two categories, none of which was saved, so the picker checks
    // start on an unedited row.
    d.cancel();

    // The picker: headings are roots in key order; a code before the first heading stands alone.
    auto *picker = programWindow<TFormJogsikod>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "Jogosítvány kódok");
    ASSERT_EQ(picker->codeTree->topLevelItemCount(), 3);
    EXPECT_EQ(picker->codeTree->topLevelItem(1)->text(0), "Látás");
    // This code differs from the root "Látás" only in the case of its first letter, which makes it
    // a good probe for mixing up headings and codes.
    EXPECT_EQ(picker->codeTree->topLevelItem(2)->child(0)->text(0), "látás");
    // Picks as the user does: `pick` selects the node, then Enter or Esc.
    const auto pickNode = [this](std::function<QTreeWidgetItem *(QTreeWidget *)> node, bool accept) {
        // The handler runs later, when a button opens the picker, so it captures its arguments by
        // value. The node comes as a function and is looked up only after show(), in the tree as
        // it stands then.
        dialogs.modalHandlers.push_back([node, accept](QDialog &dlg) {
            // The cast to a reference throws if some other dialog turns up, so a wrong window
            // cannot be answered by mistake.
            auto &p = dynamic_cast<TFormJogsikod &>(dlg);
            p.show();
            EXPECT_TRUE(p.SelectedText.isEmpty()) << "emptied at every show";
            p.codeTree->setCurrentItem(node(p.codeTree));
            // After an accepted code the picker is closed and its result is returned. On a heading
            // Enter does nothing, and the handler has to cancel, or the picker would stay open.
            if (accept) {
                p.SpeedButtonPost->click();
                if (p.isVisible()) {   // a heading keeps the picker open
                    EXPECT_TRUE(p.SelectedText.isEmpty());
                    p.SpeedButtonCancel->click();
                }
            } else {
                p.SpeedButtonCancel->click();
            }
            return p.result();
        });
    };
    // A heading is never taken; a code whose text equals a heading's is.
    pickNode([](QTreeWidget *t) { return t->topLevelItem(1); }, true);
    // Choosing a heading and then cancelling must not even put the row into editing.
    w.RestrictionButtons[0]->click();
    EXPECT_FALSE(d.isEditing());
    // Takes "látás", the first code under "Hallás". What counts is the flag of the picked row, not
    // whether its text resembles a heading.
    pickNode([](QTreeWidget *t) { return t->topLevelItem(2)->child(0); }, true);
    w.RestrictionButtons[0]->click();
    EXPECT_EQ(d.fieldByName("korlatozas1").asString(), "látás");
    pickNode([](QTreeWidget *t) { return t->topLevelItem(1)->child(0); }, true);
    // Button and column go together by position: index 0 writes korlatozas1, index 2 writes
    // korlatozas3. Index 1 is left alone, so korlatozas2 stays NULL in the saved row.
    w.RestrictionButtons[2]->click();
    EXPECT_EQ(d.fieldByName("korlatozas3").asString(), "01 Szemüveg");
    // Esc after an earlier pick leaves the line as it is.
    pickNode([](QTreeWidget *t) { return t->topLevelItem(2)->child(1); }, false);
    // A code was selected in the tree before Esc, yet neither it nor an empty text may replace the
    // stored line.
    w.RestrictionButtons[0]->click();
    EXPECT_EQ(d.fieldByName("korlatozas1").asString(), "látás");
    w.DoPost();
    EXPECT_EQ(last("dolgozo_gepalk", "korlatozas1 || '/' || coalesce(korlatozas2, '-') || '/' || korlatozas3"),
              "látás/-/01 Szemüveg");
}

TEST_F(Licences, SleepQuestionnaireLoadsAnswersAndStoresThemOnlyForItsOwnOpinion)
{
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    addBaseline("2025-06-06", "G-2", "Gépjárművezetői");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    SleepTestPanel &p = *w.PanelTeszt;
    // The boxes keep numbered object names, three to a question. Both checks fit 4 + 3 × question
    // + column: 4 + 75 + 0 = 79 and 4 + 6 + 2 = 12.
    EXPECT_EQ(p.findChild<QCheckBox *>("CheckBox79"), p.boxes(25)[0]);
    EXPECT_EQ(p.findChild<QCheckBox *>("CheckBox12"), p.boxes(2)[2]);

    // An empty list: the questionnaire starts a new opinion; a cancelled pick keeps it shut.
    answerPick();
    w.sleepTestButton->click();
    EXPECT_FALSE(p.isVisible());
    answerPick("2025-05-06");
    w.sleepTestButton->click();
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(d.state(), db::DatasetState::Insert);
    // A new opinion's answers are all Nem, so the label opens at 240 of 260 points and not at a
    // perfect score.
    EXPECT_EQ(p.LabelErtekeles->text(), "92% - Ön jó alvó, de van egy-két probléma");

    // Clicks: exclusive, never cleared.
    p.boxes(23)[0]->click();   // question 24 Igen
    // Igen costs this question its 10 points, and 230 of 260 is 88%.
    EXPECT_EQ(p.LabelErtekeles->text(), "88% - Ön jó alvó, de van egy-két probléma");
    // The three boxes act like radio buttons: a click on the checked one leaves it checked, so an
    // answered question cannot be blanked again.
    p.boxes(23)[0]->click();   // again: stays Igen
    EXPECT_TRUE(p.boxes(23)[0]->isChecked());
    EXPECT_FALSE(p.boxes(23)[1]->isChecked());
    p.boxes(0)[2]->click();    // question 1 Olykor
    p.ButtonClose->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(d.state(), db::DatasetState::Insert) << "closing the panel leaves the row as it was";
    w.DoPost();
    // The expected text has Olykor for question 1, 22 times Nem, Igen for question 24 and two more
    // Nem, 26 characters in all. The position in the text is the question's index.
    const QString first = "2" + QString(22, '0') + "100";
    EXPECT_EQ(last("dolgozo_gepalk", "teszt"), first);

    // A second opinion whose questionnaire is never opened keeps its 26 "0".
    answerPick("2025-06-06");
    // The panel still held the first opinion's clicks a moment ago, and this save must not carry
    // them over.
    w.DoInsert();
    w.DoPost();
    EXPECT_EQ(last("dolgozo_gepalk", "teszt"), QString(26, '0'));

    // Opened on the first one, then another row edited: no other opinion's answers.
    ASSERT_TRUE(d.locate("naploszam", "G-1"));
    // Opening the questionnaire on a saved opinion loads its stored answers and puts the row into
    // editing at once, so it has to be saved or cancelled before moving on.
    w.sleepTestButton->click();
    EXPECT_TRUE(p.boxes(0)[2]->isChecked());
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    w.DoPost();
    ASSERT_TRUE(d.locate("naploszam", "G-2"));
    w.DoEdit();
    // Only the remark changes. If the save also wrote the panel's last answers, G-2 would receive
    // those of G-1.
    d.fieldByName("megjegyzes").setAsString("Más");
    w.DoPost();
    EXPECT_EQ(scalar("SELECT teszt FROM dolgozo_gepalk WHERE naploszam = 'G-2'"), QString(26, '0'));
    EXPECT_EQ(scalar("SELECT teszt FROM dolgozo_gepalk WHERE naploszam = 'G-1'"), first);

    // A short stored text shows unanswered questions, which count as Nem.
    database.exec("UPDATE dolgozo_gepalk SET teszt = '1' WHERE naploszam = 'G-2'");
    // The table was changed by SQL, so the window reads its rows again before the questionnaire
    // opens.
    w.RefreshAndLocate(false);
    ASSERT_TRUE(d.locate("naploszam", "G-2"));
    w.sleepTestButton->click();
    // With one stored character only question 1 has an answer. The others show no checked box, yet
    // score as Nem: 25 questions give 230 points, hence 88%.
    EXPECT_FALSE(p.boxes(5)[0]->isChecked() || p.boxes(5)[1]->isChecked() || p.boxes(5)[2]->isChecked());
    EXPECT_EQ(p.LabelErtekeles->text(), "88% - Ön jó alvó, de van egy-két probléma");
    w.DoCancel();
}

TEST_F(Licences, SleepQuestionnaireFollowsTheCurrentOpinionAndAClickStartsItsEditing)
{
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    addBaseline("2025-06-06", "G-2", "Gépjárművezetői");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    SleepTestPanel &p = *w.PanelTeszt;
    insertSaved(w, "2025-05-06");
    insertSaved(w, "2025-06-06");
    // Gives G-2 answers of its own, Olykor first, so the checks below can tell which opinion the
    // panel is showing.
    database.exec("UPDATE dolgozo_gepalk SET teszt = '2' || repeat('0', 25) WHERE naploszam = 'G-2'");
    w.RefreshAndLocate(false);
    ASSERT_TRUE(d.locate("naploszam", "G-1"));
    w.sleepTestButton->click();
    ASSERT_TRUE(p.isVisible());
    // Opening the questionnaire had started an edit. Cancelling it ends the editing but leaves the
    // panel open, which sets up the click on an unedited row.
    w.DoCancel();
    EXPECT_TRUE(p.isVisible());

    // A click on a saved opinion puts it into editing; the save keeps it.
    p.boxes(0)[0]->click();
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    // The key is sent to the grid, so the save is tried from the list and not from the panel that
    // was just clicked.
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(scalar("SELECT teszt FROM dolgozo_gepalk WHERE naploszam = 'G-1'"), "1" + QString(25, '0'));
    EXPECT_TRUE(p.boxes(0)[0]->isChecked());

    // Another row: the panel shows that opinion's answers, and a cancel drops a click.
    ASSERT_TRUE(d.locate("naploszam", "G-2"));
    // The panel stays open across the row change and loads the new row's answers without another
    // press of the button.
    EXPECT_TRUE(p.boxes(0)[2]->isChecked());
    EXPECT_FALSE(p.boxes(0)[0]->isChecked());
    // The click changes question 2 of G-2 on screen only. After the cancel the panel has to return
    // to the stored answers, where the Olykor of question 1 costs 5 points: 235 of 260 is 90%.
    p.boxes(1)[0]->click();
    w.DoCancel();
    EXPECT_FALSE(p.boxes(1)[0]->isChecked());
    EXPECT_EQ(p.LabelErtekeles->text(), "90% - Ön jó alvó, de van egy-két probléma");
    ASSERT_TRUE(d.locate("naploszam", "G-1"));
    // Saves an unrelated field on G-1 while the panel is still open, then reads both rows to show
    // that neither opinion received the other's answers.
    w.DoEdit();
    d.fieldByName("megjegyzes").setAsString("Más");
    w.DoPost();
    EXPECT_EQ(scalar("SELECT teszt FROM dolgozo_gepalk WHERE naploszam = 'G-1'"), "1" + QString(25, '0'));
    EXPECT_EQ(scalar("SELECT teszt FROM dolgozo_gepalk WHERE naploszam = 'G-2'"), "2" + QString(25, '0'));

    // A new showing on an employee without opinions: nothing to show.
    w.hide();
    // With all opinions gone, the panel left open in the earlier showing has no row to follow and
    // must not reappear with old answers.
    database.exec("DELETE FROM dolgozo_gepalk");
    openSheet<TFormDolgozo_GepAlk>();
    EXPECT_FALSE(p.isVisible());
}

TEST_F(Licences, DriverButtonsOnAnEmptyListStartAStampedOpinion)
{
    // The only code has no heading above it, so it is the tree's first root, and the picker can
    // take it directly.
    database.exec("DELETE FROM fixdata_jogsikod; INSERT INTO fixdata_jogsikod (szoveg, szulo) VALUES ('01 Szemüveg', false)");
    registerEmployeeWindows();
    makeWindowTable();
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    // Queues one answer for the picker and clicks nothing, so each press decides when the dialog
    // opens.
    const auto pickCode = [this] {
        dialogs.modalHandlers.push_back([](QDialog &dlg) {
            auto &p = dynamic_cast<TFormJogsikod &>(dlg);
            p.show();
            p.codeTree->setCurrentItem(p.codeTree->topLevelItem(0));
            p.SpeedButtonPost->click();
            return p.result();
        });
    };
    // Each case is a way of writing to an opinion while none exists. The button has to start a new
    // row through the baseline pick and only then write its own field.
    const struct {
        const char *what;
        std::function<void()> press;
        const char *field, *value;
    } cases[] = {
        {"category", [&] { w.AddCategory("B"); }, "kategoria", "B, "},
        {"restriction", [&] { pickCode(); w.RestrictionButtons[1]->click(); }, "korlatozas2", "01 Szemüveg"},
        {"doctor", [&] { w.SpeedButtonAlairas->click(); }, "alairas_nev", "Dr. Orvos Olga"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A cancelled baseline pick starts nothing.
        answerPick();
        c.press();
        EXPECT_FALSE(d.isEditing());
        // After a cancelled baseline pick the picker never opens, so the restriction case leaves
        // its queued answer behind. Left in the queue, it would answer a later dialog.
        dialogs.modalHandlers.clear();
        answerPick("2025-05-06");
        c.press();
        ASSERT_EQ(d.state(), db::DatasetState::Insert) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(d.fieldByName(c.field).asString(), QString::fromUtf8(c.value));
        // The row started by a button must get the same baseline data as one started by DoInsert,
        // and belong to the same employee.
        EXPECT_EQ(d.fieldByName("naploszam").asString(), "G-1") << "the new row's own stamping";
        EXPECT_EQ(d.fieldByName("dolgozo_gepalk_dkod").asInteger(), employee);
        // The cancel keeps the table empty for the next case, since the buttons behave this way
        // only on an empty list. The count after the loop confirms it.
        w.DoCancel();
        dialogs.modalHandlers.clear();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_gepalk"), "0");

    // A new opinion's first editor is the place of issue, next after the date of issue.
    answerPick("2025-05-06");
    w.DoInsert();
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditKeltHely->edit);
    // Focus is set on the date editor, but Tab goes to whichever widget then holds it, because an
    // editor may pass the focus on to an inner field.
    QWidget *issued = w.editor("datum_kelt");
    issued->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditKeltHely->edit);
    w.DoCancel();
}

// Every typed text of the licence forms is on paper whole: on the form, or
// continued under the form's title and the field's caption.
TEST_F(Licences, TheLicenceFormsHoldEveryTypedTextWhole)
{
    // Fills the employee's text columns with long texts and returns them by "table.column". The
    // name is among them, so from here on the employee is found under the filled name.
    QMap<QString, QString> texts = test::fillWideTexts(database, "dolgozo", QStringLiteral("dolgozo_kod = %1").arg(employee));
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '6720' WHERE dolgozo_kod = %1").arg(employee));
    // The list still holds the old texts. It is read again, then left and re-entered, so the
    // sheets work with the filled ones.
    window->ZQueryDolgozo.refresh();
    locate("Béla");
    locate(texts.value("dolgozo.nev"));
    const QStringList person = {"dolgozo.nev", "dolgozo.szuletes_hely", "dolgozo.telepules", "dolgozo.cim"};
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    addBaseline("2025-05-07", "F-1", "Fegyverviselési");
    {
        TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
        insertSaved(w, "2025-05-06");
        // The fill works on a saved row, so it follows the insert. Its texts join the employee's
        // in one map, and the refresh brings them into the window before anything is printed.
        texts.insert(test::fillWideTexts(database, "dolgozo_gepalk"));
        w.RefreshAndLocate(false);
        test::expectWideTextsWhole(printedDocument([&] { w.PrintOpinion(); }), texts,
                                   person + QStringList{"dolgozo.vezengszam", "dolgozo.szemigszam", "dolgozo_gepalk.kategoria",
                                                        "dolgozo_gepalk.korlatozas1", "dolgozo_gepalk.korlatozas2",
                                                        "dolgozo_gepalk.korlatozas3", "dolgozo_gepalk.megjegyzes",
                                                        "dolgozo_gepalk.kelthely", "dolgozo_gepalk.alairas_nev"});
        // The sleep test prints fewer fields than the opinion, so its list is shorter. A column
        // that is not on the form must not be expected there.
        const report::Document sleep = printedDocument([&] { w.PrintSleepTest(); });
        test::expectWideTextsWhole(sleep, texts,
                                   {"dolgozo.nev", "dolgozo.szuletes_hely", "dolgozo_gepalk.kategoria",
                                    "dolgozo_gepalk.kelthely", "dolgozo_gepalk.alairas_nev"});
        w.close();
        // The driver window is closed and released before a window of another type is opened. The
        // inner block keeps its reference from being used afterwards.
        sheet.reset();
    }
    TFormDolgozo_LofAlk &w = openSheet<TFormDolgozo_LofAlk>();
    insertSaved(w, "2025-05-07");
    texts.insert(test::fillWideTexts(database, "dolgozo_lofalk"));
    w.RefreshAndLocate(false);
    test::expectWideTextsWhole(printedDocument([&] { w.PrintCertificate(); }), texts,
                               person + QStringList{"dolgozo_lofalk.feorszoveg", "dolgozo_lofalk.kelthely",
                                                    "dolgozo_lofalk.alairas_nev"});
    // The declaration comes from the same certificate row, but of that row's own texts only the
    // place of issue is expected on it.
    test::expectWideTextsWhole(printedDocument([&] { w.PrintDeclaration(); }), texts,
                               person + QStringList{"dolgozo_lofalk.kelthely"});
}

TEST_F(Licences, DriverFormsPrintEveryVerdictMarkAndTheStoredAnswers)
{
    addBaseline("2025-05-06", "G-1", "Gépjárművezetői");
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    db::Query &d = w.dataset();
    answerPick("2025-05-06");
    w.DoInsert();
    d.fieldByName("kategoria").setAsString("B, C, ");
    d.fieldByName("korlatozas2").setAsString("01.01 Szemüveg");
    // Answers that differ from the 26 default zeros show that the print uses what was stored.
    d.fieldByName("teszt").setAsString("1" + QString(25, '2'));
    w.DoPost();

    const QStringList first = printed([&] { w.DoPrint(); });
    ASSERT_FALSE(first.isEmpty());
    // The list mixes captions with data from each source: the signed-in user, the employee, the
    // baseline and the row itself. The validity is 5 years from 2025-05-06, for age 45 in group 1.
    for (const char *t : {"Okmányiroda példánya", "Vizsgált személy példánya", "ALKALMASSÁGI VÉLEMÉNY a", "gépjárművezető",
                          "1. csoportú", "EGÉSZSÉGI ALKALMASSÁGÁRÓL", "Kilencjegyű azonosító: 123456789", "B, C, ",
                          "01.01 Szemüveg", "2030. 05. 06.", "Szeged, 2025. 05. 06.", "55555", "VE-987", "Kalap Kft.",
                          "elvégzését követő 15 napon belül"})
        EXPECT_TRUE(has(first, QString::fromUtf8(t))) << t;
    // Reads the mark boxes left by the last print, three for each of the two copies, so it makes
    // sense only after printing. The order is unfit, fit, fit with restriction: "010010" means fit
    // on both copies.
    auto marks = [&] {
        QString m;
        for (const auto &c : w.Opinion.copies)
            for (report::Shape *s : c.verdictBoxes)
                m += s->visible ? '1' : '0';
        return m;
    };
    EXPECT_EQ(marks(), "010010");

    // Another verdict on the next print, then one outside the three, in patient-free mode without the workplace.
    const std::pair<const char *, const char *> verdicts[] = {{"korlátozással alkalmas", "001001"},
                                                              {"alkalmatlan", "100100"},
                                                              {"ideiglenesen", "000000"}};
    for (const auto &[verdict, expected] : verdicts) {
        SCOPED_TRACE(verdict);
        w.DoEdit();
        d.fieldByName("alkalmas").setAsString(QString::fromUtf8(verdict));
        d.fieldByName("munkahely").setAsBoolean(false);
        w.DoPost();
        // The same form is printed again each time, so the mark of the previous verdict has to be
        // switched off as well. A verdict outside the three leaves all six boxes empty.
        const QStringList pages = printed([&] { w.DoPrint(); });
        EXPECT_EQ(marks(), expected);
        EXPECT_FALSE(has(pages, "Munkahelye és címe:"));
    }

    // The sleep test from the stored answers, through F6 and through the panel.
    const QStringList sleep = printed([&] { QTest::keyClick(&w, Qt::Key_F6); });
    ASSERT_FALSE(sleep.isEmpty());
    EXPECT_TRUE(has(sleep, "Alvászavar teszt"));
    EXPECT_TRUE(has(sleep, "Értékelés: 48% - Ön rossz alvó!")) << "1 Igen (0) and 25 Olykor (125): 125 of 260";
    EXPECT_TRUE(has(sleep, "Nehezen alszik el?"));
    EXPECT_TRUE(has(sleep, "Olykor"));
    EXPECT_TRUE(has(sleep, "A 13/1992. (VI. 26.) NM rendelet 1. melléklet 6.2.1.2. szerint:"));
    // DoPrint gives the opinion and F6 the sleep test. The print button opens a panel instead,
    // where the second choice must lead to the same sleep test.
    w.SpeedButtonPrint->click();
    ASSERT_TRUE(w.PanelPrinterCenter->isVisible());
    w.PanelPrinterCenter->findChild<QRadioButton *>("RadioButton2")->setChecked(true);
    const QStringList again = printed([&] { w.PanelPrinterCenter->StartButton->click(); });
    EXPECT_TRUE(has(again, "Értékelés: 48% - Ön rossz alvó!"));

    // Nothing prints while the row is being edited.
    w.DoEdit();
    // A print would show stored data while the screen shows unsaved changes, so the key has to
    // produce no page at all.
    EXPECT_TRUE(printed([&] { QTest::keyClick(&w, Qt::Key_F6); }).isEmpty());
    w.DoCancel();
}

// ------------------------------------------------------------------ firearm

TEST_F(Licences, FirearmCertificateValidityYearsThroughBothTriggers)
{
    // Born 1980-05-06: 39, 40, 59, 60 at these dates.
    addBaseline("2019-05-05", "F-39", "Fegyverviselési");
    addBaseline("2020-05-06", "F-40", "Fegyverviselési");
    addBaseline("2040-05-05", "F-59", "Fegyverviselési");
    addBaseline("2040-05-06", "F-60", "Fegyverviselési");
    TFormDolgozo_LofAlk &w = openSheet<TFormDolgozo_LofAlk>();
    EXPECT_EQ(w.windowTitle(), "Orvosi igazolás lőfegyvertartási engedélyhez");
    db::Query &d = w.dataset();
    const struct {
        const char *date;
        int groupI, groupII;
    } cases[] = {{"2019-05-05", 5, 10}, {"2020-05-06", 2, 5}, {"2040-05-05", 2, 5}, {"2040-05-06", 1, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        const QDate issued = QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate);
        answerPick(c.date);
        w.DoInsert();
        ASSERT_EQ(d.state(), db::DatasetState::Insert);
        EXPECT_EQ(date(d, "datum_kelt"), issued);
        // A new certificate starts in group I, so the fill-in is checked against that table. The
        // number of years is stored as text beside the date, and the two have to agree.
        EXPECT_EQ(date(d, "datum_ervenyes"), issued.addYears(c.groupI)) << "fill-in";
        EXPECT_EQ(d.fieldByName("ervenyes").asString(), QString::number(c.groupI));
        w.DoPost();
        // Choosing a group takes the other path, the recompute, which replaces a validity that is
        // already there. The fill-in would leave it alone.
        choose(combo(w, "csoport"), "II. alkalmassági csoport");
        w.DoPost();
        EXPECT_EQ(last("dolgozo_lofalk", "datum_ervenyes || '/' || ervenyes"),
                  issued.addYears(c.groupII).toString(Qt::ISODate) + "/" + QString::number(c.groupII)) << "recompute";
        // isHidden() reports the panel's own state, so the check holds even while its page is not
        // in front, where isVisible() would be false anyway.
        EXPECT_TRUE(w.PanelFoglalkozas->isHidden()) << "the occupation is group I's";
        EXPECT_TRUE(w.editorPages()->isTabVisible(1)) << "the page stays";
        choose(combo(w, "csoport"), "I. alkalmassági csoport");
        EXPECT_EQ(d.fieldByName("ervenyes").asString(), QString::number(c.groupI)) << "the same table both ways";
        EXPECT_FALSE(w.PanelFoglalkozas->isHidden());
        w.DoPost();
    }
    // Every move shows or hides the current certificate's occupation.
    database.exec("UPDATE dolgozo_lofalk SET csoport = 'II. alkalmassági csoport' WHERE dolgozo_lofalk_kod ="
                  " (SELECT min(dolgozo_lofalk_kod) FROM dolgozo_lofalk)");
    // The SQL update moved only the oldest certificate to group II. After the refresh the first
    // row hides the occupation, the next one shows it, and going back hides it again.
    w.RefreshAndLocate(false);
    d.first();
    EXPECT_TRUE(w.PanelFoglalkozas->isHidden());
    d.next();
    EXPECT_FALSE(w.PanelFoglalkozas->isHidden());
    d.first();
    EXPECT_TRUE(w.PanelFoglalkozas->isHidden());
    d.last();
    // The defaults are compared exactly, including the trailing space in tipus, which is why the
    // printed sentence further down has two spaces after "előzetes".
    EXPECT_EQ(last("dolgozo_lofalk", "fokozat || '/' || tipus || '|' || alkalmas || '/' || szemelyi || '/' || munkahely"),
              "első fokú/előzetes |alkalmas/false/false");

    choose(combo(w, "alkalmas"), "alkalmatlan");
    w.DoPost();
    // An unfit verdict empties the date and the years together, so no stale number of years stays
    // beside a missing date.
    EXPECT_EQ(last("dolgozo_lofalk", "coalesce(datum_ervenyes::text, '-') || '/' || coalesce(ervenyes, '-')"), "-/-");
    // Blanking the group computes nothing while the verdict is unfit. Choosing "alkalmas"
    // afterwards recomputes with the empty group, and 2040-05-06 plus 1 year is saved.
    type(combo(w, "csoport"), {});
    choose(combo(w, "alkalmas"), "alkalmas");
    w.DoPost();
    EXPECT_EQ(last("dolgozo_lofalk", "datum_ervenyes || '/' || ervenyes"), "2041-05-06/1") << "no group: 1 year";
}

TEST_F(Licences, FirearmWithoutBirthDateWarnsAndComputesNothing)
{
    locate("Béla");
    addBaseline("2025-05-06", "B-1", "Fegyverviselési", secondEmployee);
    TFormDolgozo_LofAlk &w = openSheet<TFormDolgozo_LofAlk>();
    db::Query &d = w.dataset();
    answerPick("2025-05-06");
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    // Unlike the driver window, this one tells the user that the birth date is missing. The whole
    // list is compared, so a second message would fail the test too.
    EXPECT_EQ(dialogs.messages(), QStringList{TFormDolgozo_LofAlk::NoBirthDateWarning});
    EXPECT_TRUE(d.fieldByName("datum_ervenyes").isNull());
    EXPECT_TRUE(d.fieldByName("ervenyes").isNull());
    w.DoPost();
    // Choosing a group tries the computation again, still without a birth date. The message count
    // stays at 1 and no validity is stored.
    choose(combo(w, "csoport"), "II. alkalmassági csoport");
    w.DoPost();
    EXPECT_EQ(dialogs.messages().size(), 1) << "the recompute form is silent";
    EXPECT_EQ(last("dolgozo_lofalk", "coalesce(datum_ervenyes::text, '-')"), "-");
}

TEST_F(Licences, FirearmIdentityOccupationSecondInstanceAndItsForms)
{
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '5254', 'Vagyonőr')")
                      .arg(employee));
    // The occupation was added by SQL, so the employee is left and entered again to let the
    // program pick it up.
    locate("Béla");
    locate("Aladár");
    addBaseline("2025-05-06", "F-1", "Fegyverviselési");
    TFormDolgozo_LofAlk &w = openSheet<TFormDolgozo_LofAlk>();
    db::Query &d = w.dataset();
    insertSaved(w, "2025-05-06");
    // szemelyi starts as false, which stands for the driving licence, so its button is checked and
    // the label shows that document's number.
    EXPECT_TRUE(w.RadioButtonVezetoi->isChecked());
    EXPECT_EQ(w.LabelOkirat->text(), "VE-987");

    // The identity choice writes szemelyi and leaves the row in editing.
    w.RadioButtonSzemelyi->click();
    EXPECT_EQ(d.state(), db::DatasetState::Edit);
    EXPECT_TRUE(d.fieldByName("szemelyi").asBoolean());
    EXPECT_EQ(w.LabelOkirat->text(), "123456AB");
    // The occupation is copied by its button only, left in editing.
    EXPECT_TRUE(d.fieldByName("feorszoveg").isNull());
    // The occupation stays NULL until its button is pressed, although the employee has one on
    // record. The edit begun by the identity choice simply goes on.
    w.jobCopyButtons[0]->click();
    EXPECT_EQ(d.fieldByName("feorszoveg").asString(), "Vagyonőr");
    d.fieldByName("engedely").setAsString("ENG-1");
    d.fieldByName("munkahely").setAsBoolean(true);
    w.DoPost();
    ASSERT_FALSE(d.isEditing());

    // The second instance's fields follow fokozat exactly.
    EXPECT_TRUE(w.editor("masodorvos")->isHidden());
    // Typing the grade, and not only choosing it from the list, must reveal the second doctor's
    // field before the row is saved.
    type(combo(w, "fokozat"), "másod fokú");
    EXPECT_FALSE(w.editor("masodorvos")->isHidden());
    d.fieldByName("masodorvos").setAsString("Dr. Második");
    w.DoPost();

    const QStringList second = printed([&] { w.DoPrint(); });
    ASSERT_FALSE(second.isEmpty());
    // The next examination is 2 years after 2025-05-06, for age 45 in group I. The card number is
    // printed with its kind because szemelyi was set above.
    for (const char *t : {"Rendőr hatóság példánya", "Vizsgált személy példánya", "MÁSOD FOKÚ ORVOSI VÉLEMÉNY",
                          "A másod fokon elvégzett előzetes  orvosi és pszichológiai alkalmassági vizsgálat alapján",
                          "123456AB (személyi igazolvány)", "Munkahelye és címe:", "Kalap Kft.", "Vagyonőr",
                          "Következő vizsgálat:", "2027. 05. 06.", "2 év", "Dr. Második", "Dr. Orvos Olga 55555",
                          "Szeged, 2025. 05. 06.", "ENG-1"})
        EXPECT_TRUE(has(second, QString::fromUtf8(t))) << t;
    // The remark is still empty, so its caption has to be missing as well.
    EXPECT_FALSE(has(second, "Egyéb megjegyzések:"));

    // Group II, unfit, first instance, no identity card: no workplace, occupation or next examination.
    w.DoEdit();
    // These fields are set directly on the row. The verdict goes through its combo because that
    // choice is what empties the date and the years.
    d.fieldByName("fokozat").setAsString("első fokú");
    d.fieldByName("csoport").setAsString("II. alkalmassági csoport");
    d.fieldByName("szemelyi").setAsBoolean(false);
    d.fieldByName("megjegyzes").setAsString("Szemüveg");
    choose(combo(w, "alkalmas"), "alkalmatlan");   // empties the next examination and the years
    w.DoPost();
    EXPECT_FALSE(d.isEditing());
    const QStringList unfit = printed([&] { w.DoPrint(); });
    EXPECT_TRUE(has(unfit, "ELSŐ FOKÚ ORVOSI VÉLEMÉNY"));
    EXPECT_TRUE(has(unfit, "VE-987 (vezetői engedély)"));
    EXPECT_TRUE(has(unfit, "II."));
    EXPECT_TRUE(has(unfit, "Egyéb megjegyzések:"));
    EXPECT_TRUE(has(unfit, "Érvényességi idő:"));
    // The test itself never empties munkahely, feorszoveg or masodorvos after filling them. Group
    // II and the first instance have to be enough to keep them off the paper, captions included.
    for (const char *t : {"Munkahelye és címe:", "Foglalkozása:", "Kalap Kft.", "Következő vizsgálat:", "Dr. Második",
                          "2 év", "2027. 05. 06."})
        EXPECT_FALSE(has(unfit, QString::fromUtf8(t))) << t;

    // The declaration, through the print panel.
    w.SpeedButtonPrint->click();
    // The second choice in this window's print panel is the declaration. It prints from the same
    // unfit certificate, since it depends neither on the verdict nor on the validity.
    w.PanelPrinterCenter->findChild<QRadioButton *>("RadioButton2")->setChecked(true);
    const QStringList declaration = printed([&] { w.PanelPrinterCenter->StartButton->click(); });
    for (const char *t : {"NYILATKOZAT", "Alulírott", "TAJ száma:", "123-456-788",
                          "A mai napon tájékoztatást kaptam az alábbiakról:", "Szeged, 2025. 05. 06."})
        EXPECT_TRUE(has(declaration, QString::fromUtf8(t))) << t;
}

} // namespace

namespace {

// "Kelt helye:" stands beside "Kelt:", in the first row's second pair, and
// the date's neighbours move under them.
TEST_F(Licences, DriverPlaceOfIssueStandsBesideTheDateOfIssue)
{
    TFormDolgozo_GepAlk &w = openSheet<TFormDolgozo_GepAlk>();
    QWidget *issued = w.editor("datum_kelt");
    ASSERT_NE(issued, nullptr);
    QLabel *placeCaption = nullptr;
    // The caption is searched by its text among all labels of the panel, and the ASSERT below
    // stops the test before a missing one is used.
    for (QLabel *l : w.PanelAlap->findChildren<QLabel *>())
        if (l->text() == "Kelt helye:")
            placeCaption = l;
    ASSERT_NE(placeCaption, nullptr);
    EXPECT_EQ(placeCaption->buddy(), w.DBEditKeltHely);
    // Centres are converted to the panel's coordinates, because widgets with different parents
    // cannot be compared by their own positions.
    const auto middle = [&w](QWidget *x) { return x->mapTo(w.PanelAlap, x->rect().center()); };
    // Up to 4 pixels of difference still count as the same row, since a label and an editor differ
    // in height. The grade must lie more than 4 pixels lower to count as the next row.
    EXPECT_NEAR(middle(placeCaption).y(), middle(issued).y(), 4);
    EXPECT_NEAR(middle(w.DBEditKeltHely).y(), middle(issued).y(), 4);
    EXPECT_GT(middle(placeCaption).x(), middle(issued).x());
    EXPECT_GT(middle(w.DBEditKeltHely).x(), middle(placeCaption).x());
    EXPECT_GT(middle(w.editor("fokozat")).y(), middle(issued).y() + 4) << "the grade goes to the next row";
    EXPECT_GT(middle(w.editor("munkahely")).y(), middle(w.editor("megjegyzes")).y());
}

} // namespace
