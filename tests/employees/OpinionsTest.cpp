// The fitness opinions and the machine-operator certificates: the age and
// validity rules, the kind mappings and certificate texts as tables, and the
// two windows on the project's schema (baseline pick, validity moves, job
// copy, signing doctor, patient mode, the certificate's labels per print).
#include "core/AppSettings.h"
#include "core/CompletedAge.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/users/CurrentUser.h"
#include "employees/opinions/MachineOperatorRules.h"
#include "employees/opinions/OpinionRules.h"
#include "employees/opinions/TFormDolgozo_EgyebAlk.h"
#include "employees/opinions/TFormDolgozo_OrvAlk.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "tests/employees/ComboInput.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedOverlaps.h"

#include <QLineEdit>
#include <QToolButton>

using namespace zenka;

// The result is optional, so an unknown birth date is told apart from an age of 0.
TEST(CompletedAge, WholeYearsByCalendarAtTheReferenceDate)
{
    struct Case {
        QDate birth, at;
        std::optional<int> age;
    } cases[] = {
        {{1986, 12, 15}, {2026, 12, 15}, 40},   // the birthday completes the year
        {{1986, 12, 16}, {2026, 12, 15}, 39},   // the day before it does not
        {{1984, 2, 29}, {2025, 2, 28}, 40},     // born on 29 February: not yet on the 28th
        {{1984, 2, 29}, {2025, 3, 1}, 41},
        {{1984, 2, 29}, {2024, 2, 29}, 40},
        {{}, {2026, 1, 1}, std::nullopt},       // no birth date, no age
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompletedAge(c.birth, c.at), c.age) << c.birth.toString(Qt::ISODate).toStdString() << " at "
                                                      << c.at.toString(Qt::ISODate).toStdString();
}

// The birthday is 6 May, so the pairs of issue dates stand on the last day before the 40th or 50th
// birthday and on the birthday itself, where the length of the validity changes. An empty expected
// date means that there is no validity.
TEST(OpinionRules, ValidityByVerdictAndTheAgeAtTheDateOfIssue)
{
    const QDate birth(1980, 5, 6);
    struct Case {
        const char *verdict;
        QDate issued, valid;
    } cases[] = {
        {"alkalmas", {2020, 5, 5}, {2023, 5, 5}},   // 39 at issue: 3 years, whatever the age today
        {"alkalmas", {2020, 5, 6}, {2022, 5, 6}},   // 40: 2 years
        {"alkalmas", {2030, 5, 5}, {2032, 5, 5}},   // 49
        {"alkalmas", {2030, 5, 6}, {2031, 5, 6}},   // 50: 1 year
        {"alkalmas", {2024, 2, 29}, {2026, 2, 28}}, // 29 February into a common year
        {"ideiglenesen nem alkalmas", {2020, 5, 5}, {}},
        {"nem alkalmas", {2020, 5, 5}, {}},
        {"Alkalmas", {2020, 5, 5}, {}},              // only exactly "alkalmas"
        {"javasolt", {2020, 5, 5}, {}},
    };
    // Two invalid dates compare equal, so the same line also covers the verdicts that give no
    // validity.
    for (const Case &c : cases)
        EXPECT_EQ(opinion::Validity(QString::fromUtf8(c.verdict), birth, c.issued), c.valid)
            << c.verdict << " " << c.issued.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(opinion::Validity("alkalmas", QDate(), QDate(2020, 5, 5)).isValid()) << "no birth date, no validity";
}

// The mapping is a list of exact names and not a change to lower case: "Záróvizsgálat" gains an
// ending, and "Kiemelt higiénés" passes through as it is. The expected texts are what the windows
// later store in "fajta".
TEST(OpinionRules, BaselineKindsMapToTheOpinionAndTheMachineKinds)
{
    const std::pair<const char *, const char *> opinions[] = {
        {"Előzetes munkaköri", "előzetes"},       {"Időszakos munkaköri", "időszakos"},
        {"Soron kívüli alkalmassági", "soron kívüli"}, {"Záróvizsgálat", "záróvizsgálati"},
        {"Szakmai alkalmassági", "szakmai alkalmassági"}, {"Kiemelt higiénés", "Kiemelt higiénés"},
        {"Külföldi munkavállalás", "Külföldi munkavállalás"}};
    for (const auto &[from, to] : opinions)
        EXPECT_EQ(opinion::KindOfBaseline(QString::fromUtf8(from)), QString::fromUtf8(to));
    // The machine kinds have a list of their own: "Darukezelő" is mapped while "Darukezelői" is
    // not, and "Előzetes munkaköri", which the opinions map, comes back unchanged here.
    const std::pair<const char *, const char *> machines[] = {
        {"Szög-belövő", "szög-belövő"},       {"Targoncavezetői", "targoncavezetői"},
        {"Darukezelő", "darukezelő"},         {"Darukezelői", "Darukezelői"},
        {"Mg-i és erdészeti gépkezelői", "mg-i és erdészeti gépkezelői"}, {"Előzetes munkaköri", "Előzetes munkaköri"}};
    for (const auto &[from, to] : machines)
        EXPECT_EQ(machine::KindOfBaseline(QString::fromUtf8(from)), QString::fromUtf8(to));
    // A kind without reasons gives an empty list, for which the opinion window hides its reason
    // box.
    EXPECT_TRUE(opinion::ReasonsOfKind("Külföldi munkavállalás").isEmpty());
    // The trailing space belongs to the item, so the comparison fails if the list is trimmed.
    EXPECT_EQ(opinion::ReasonsOfKind("előzetes").at(2), "Külföldi kiutazás előtt ");
}

// The chosen verdict is an index into the three labels, or -1 when the verdict is not one of the
// type's own. A student opinion therefore underlines "nem javasolt" as 2 but nothing for
// "alkalmas".
TEST(OpinionRules, CertificateTextsByTypeKindAndVerdict)
{
    struct Case {
        const char *tipus, *fajta, *alkalmas;
        const char *title, *nameLine, *firstLabel;
        int chosen;
        const char *restriction, *validity;
    } cases[] = {
        {"munkaköri", "előzetes", "alkalmas", "Elsőfokú előzetes munkaköri orvosi alkalmassági vélemény",
         "Kis Pál munkavállaló ", "ALKALMAS", 0, "Nevezett munkaköri alkalmasságát érintő korlátozás:",
         "A vizsgálat érvényessége:"},
        {"szakmai", "időszakos", "ideiglenesen nem alkalmas", "Időszakos szakmai orvosi alkalmassági vélemény",
         "Kis Pál ügyfél ", "ALKALMAS", 1, "Nevezett szakmai alkalmasságát érintő korlátozás:",
         "ideiglenesen nem alkalmas minősítés esetén a legközelebbi vizsgálat:"},
        {"szakmai", "szakmai alkalmassági", "nem alkalmas", "Szakmai alkalmassági  orvosi vélemény", "Kis Pál ügyfél ",
         "ALKALMAS", 2, "Nevezett szakmai alkalmasságát érintő korlátozás:", "A vizsgálat érvényessége:"},
        {"szakmai", "", "alkalmas", "Orvosi alkalmassági vélemény", "Kis Pál ügyfél ", "ALKALMAS", 0,
         "Nevezett szakmai alkalmasságát érintő korlátozás:", "A vizsgálat érvényessége:"},
        {"tanulói", "előzetes", "nem javasolt", "Pályaválasztási tanácsadás célú orvosi alkalmassági vélemény",
         "Kis Pál tanuló/hallgató ", "JAVASOLT", 2, "Nevezett  alkalmasságát érintő korlátozás:", "A vizsgálat érvényessége:"},
        {"tanulói", "előzetes", "alkalmas", "Pályaválasztási tanácsadás célú orvosi alkalmassági vélemény",
         "Kis Pál tanuló/hallgató ", "JAVASOLT", -1, "Nevezett  alkalmasságát érintő korlátozás:",
         "A vizsgálat érvényessége:"},
        // An unknown type: no title or name, the occupational labels, nothing underlined.
        {"egyéb", "előzetes", "alkalmas", "", "", "ALKALMAS", -1, "Nevezett egyéb alkalmasságát érintő korlátozás:",
         "A vizsgálat érvényessége:"},
    };
    for (const Case &c : cases) {
        // Names the type, kind and verdict in the message of whichever check below fails.
        SCOPED_TRACE(std::string(c.tipus) + "/" + c.fajta + "/" + c.alkalmas);
        // The values go in by position: grade, kind, type, verdict, name and three jobs. The
        // second job is empty on purpose; the job line must close the gap and read "Kőműves, Ács".
        const opinion::CertificateTexts t = opinion::Certificate(
            {"Elsőfokú", QString::fromUtf8(c.fajta), QString::fromUtf8(c.tipus), QString::fromUtf8(c.alkalmas), "Kis Pál",
             "Kőműves", "", "Ács"});
        EXPECT_EQ(t.title, QString::fromUtf8(c.title));
        EXPECT_EQ(t.nameLine, QString::fromUtf8(c.nameLine));
        EXPECT_EQ(t.verdictLabels[0], QString::fromUtf8(c.firstLabel));
        EXPECT_EQ(t.chosenVerdict, c.chosen);
        EXPECT_EQ(t.restrictionCaption, QString::fromUtf8(c.restriction));
        EXPECT_EQ(t.validityCaption, QString::fromUtf8(c.validity));
        // The shift depends on the verdict's wording alone, because the caption for "ideiglenesen"
        // is the longer one and the date has to stand further along.
        EXPECT_EQ(t.validityShifted, QString::fromUtf8(c.alkalmas).contains("ideiglenesen"));
        // An unknown type has no title, and its job line is left out of the check.
        if (*c.title)
            EXPECT_EQ(t.jobLine, "Kőműves, Ács munkakörben/szakmában");
    }
    // The comma goes in front of a later job whether or not one stands before it, so with the
    // first job empty the line starts with ", ".
    EXPECT_EQ(opinion::Certificate({"", "", "munkaköri", "", "", "", "Ács", ""}).jobLine, ", Ács munkakörben/szakmában");
}

namespace {

// The windows are driven as a user would drive them: the baseline comes from a queued answer to
// the pick list, and values from choices in the boxes. Values set directly on a field stand for
// changes that are not the user's own choice in a box.
class Opinions : public test::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        setSigningDoctor();
    }
    // Each verdict's mark lies under its own word, clear of the next verdict.
    static void expectMarksUnderTheirVerdicts(const FitnessCertificate &c)
    {
        // The certificate must have been printed before, since the print is what places the marks
        // for the current row. The loop pairs marks and labels by index.
        for (size_t i = 0; i < c.VerdictLines.size(); ++i) {
            const report::Text &label = *c.VerdictLabels[i];
            const report::Line &mark = *c.VerdictLines[i];
            EXPECT_GT(mark.width, 0) << i;
            // The small allowance takes up rounding in the measured text width.
            EXPECT_LE(mark.width, label.textWidth(label.text) + 0.01) << label.text.toStdString();
            // The last verdict has no neighbour on its right to keep clear of.
            if (i + 1 < c.VerdictLabels.size()) {
                EXPECT_LT(mark.x + mark.width, c.VerdictLabels[i + 1]->x) << label.text.toStdString();
            }
        }
    }
    static void choose(ui::DBSuggestComboBox *c, const QString &text) { test::choose(c, text); }
    static void type(ui::DBSuggestComboBox *c, const QString &text)
    {
        test::type(c, text);
    }
    // The editor is looked up by the field it edits, so the tests do not depend on the names of
    // the boxes.
    ui::DBSuggestComboBox *combo(RecordWindow &w, const char *field) { return w.editorAs<ui::DBSuggestComboBox>(field); }
    // A new row of the window, left with Esc: without the question while
    // nothing is typed, with it after the user's choice of a verdict.
    void escOnANewRow(RecordWindow &w)
    {
        addBaseline("2024-03-04", "G-1", "Targoncavezetői");
        db::Query &d = w.dataset();
        // Both passes use the same baseline. That works because Esc saves nothing; after a saved
        // opinion the second insert would be refused as a duplicate.
        for (bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "a choice made" : "nothing typed");
            dialogs.shown.clear();
            // The insert opens the pick list at once, so its answer has to be queued first.
            answerPick("2024-03-04");
            w.DoInsert();
            ASSERT_EQ(d.state(), db::DatasetState::Insert);
            // The program has already changed the row here, so the missing question in the first
            // pass shows that its own values do not count as typed.
            EXPECT_FALSE(d.fieldByName("datum_ervenyes").isNull()) << "the validity is filled in";
            if (typed)
                choose(combo(w, "alkalmas"), "nem alkalmas");
            // The list is assigned and not added to, so the answer the first pass leaves unused
            // does not pile up for the second.
            dialogs.answers = {ui::Answer::Yes};
            QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
            // The question must appear exactly when a choice was made: in the second pass and not
            // in the first.
            EXPECT_EQ(dialogs.sawText("A beírt adatok nincsenek rögzítve! Elvetjük azokat?"), typed);
            EXPECT_FALSE(d.isEditing());
            // This Esc only drops the new row; the window itself stays open.
            EXPECT_TRUE(w.isVisible());
        }
    }
};

TEST_F(Opinions, AnOpinionTakesItsBaselinesKindReasonsAndTheValidityOfTheAgeAtIssue)
{
    // The two examinations fall on the last day at age 39 and on the 40th birthday. The second
    // kind also has no reasons, so each pass of the loop checks a different length of validity and
    // the other state of the reason box.
    addBaseline("2020-05-05", "N-1", "Időszakos munkaköri");
    addBaseline("2020-05-06", "N-2", "Kiemelt higiénés");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    EXPECT_EQ(w.windowTitle(), "Munkaköri/Szakmai alkalmassági orvosi vélemény");
    db::Query &d = w.dataset();

    // No pick: nothing, and nothing said.
    answerPick();
    // Without a choice in the pick list there is no baseline to build on, so the insert ends
    // before the dataset leaves browsing.
    w.DoInsert();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(dialogs.shown.size(), 1u) << "only the pick list";

    // Born 1980-05-06: 39 on the first examination's day, 40 on the second's (46 today).
    struct Case {
        const char *date, *kind, *valid;
        bool reasons;
    } cases[] = {{"2020-05-05", "időszakos", "2023-05-05", true}, {"2020-05-06", "Kiemelt higiénés", "2022-05-06", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        answerPick(c.date);
        w.DoInsert();
        ASSERT_EQ(d.state(), db::DatasetState::Insert);
        EXPECT_EQ(d.fieldByName("fajta").asString(), QString::fromUtf8(c.kind));
        // isVisibleTo asks whether the box would show with its window, so the result does not
        // depend on the window itself being on the screen.
        EXPECT_EQ(combo(w, "vizsgalatoka")->isVisibleTo(&w), c.reasons);
        EXPECT_EQ(w.focusWidget(), w.DBEditKeltHely->edit);
        w.DoPost();
        EXPECT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
        // The date of issue is the day of the examination and not today, which is why the age of
        // that day decides: 39 gives three years up to 2023-05-05, and 40 gives two up to
        // 2022-05-06.
        EXPECT_EQ(row("dolgozo_orvalk", "fokozat || '/' || tipus || '/' || alkalmas || '/' || datum_kelt || '/' ||"
                                        " datum_ervenyes || '/' || naploszam || '/' || kelthely || '/' || alairas_nev"),
                  QStringLiteral("Elsőfokú/munkaköri/alkalmas/%1/%2/%3/Szeged/Dr. Orvos Olga")
                      .arg(c.date, c.valid, c.reasons ? "N-1" : "N-2"));
    }
    // The window still stands on the second opinion, whose kind offers no reasons.
    EXPECT_EQ(combo(w, "vizsgalatoka")->count(), 0);
    ASSERT_TRUE(d.locate("naploszam", "N-1"));
    EXPECT_EQ(combo(w, "vizsgalatoka")->itemText(1), "munkáltató kérése") << "moving to a row shows its kind's reasons";

    // The same baseline again, in another letter case: refused, nothing added.
    database.exec("UPDATE dolgozo_alap SET naploszam = 'n-1' WHERE naploszam = 'N-1'");
    answerPick("2020-05-05");
    // The log number is compared without regard to letter case, and already here, so the user
    // learns of the duplicate before filling in anything.
    w.DoInsert();
    EXPECT_FALSE(d.isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_orvalk"), "2");

    // The answer is no, so only the wording of the question is checked and the rows stay.
    dialogs.answers = {ui::Answer::No};
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
}

// The check made at the insert is not enough when two workstations work on one baseline, so it has
// to run again at the save.
TEST_F(Opinions, AnOpinionAnotherWorkstationSavedOnTheSameBaselineMeanwhileRefusesTheSave)
{
    const int baseline = addBaseline("2020-05-05", "N-1", "Időszakos munkaköri");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    db::Query &d = w.dataset();
    answerPick("2020-05-05");
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    // The other workstation's row arrives after the insert has passed its check. Its log number is
    // in lower case, so the check at the save must ignore letter case as well.
    addRow("dolgozo_orvalk", "2020-05-05", ", dolgozo_orvalk_akod, naploszam",
           QStringLiteral(", %1, 'n-1'").arg(baseline));
    // Clears the pick list from the record, so that the refusal is the only message left to
    // compare.
    dialogs.shown.clear();
    w.DoPost();
    EXPECT_EQ(dialogs.messages(), QStringList{"Ilyen naplószámmal már létezik vizsgálat!"});
    EXPECT_TRUE(d.isEditing()) << "the row can still be cancelled";
    // The one row is the other workstation's; the refused save added nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_orvalk"), "1");
}

// Follows one opinion through changes made by the user, by the program and by the "+" buttons.
// What a step does to the validity depends on who changes the value and on whether the row is
// already being edited, so the order of the steps matters.
TEST_F(Opinions, VerdictKindDateAndButtonsMoveTheValidityAndTheReason)
{
    addBaseline("2020-05-05", "N-1", "Előzetes munkaköri");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    db::Query &d = w.dataset();
    answerPick("2020-05-05");
    w.DoInsert();
    combo(w, "vizsgalatoka")->setCurrentIndex(0);
    type(combo(w, "vizsgalatoka"), "Munkába lépés");
    w.DoPost();
    ASSERT_FALSE(d.isEditing());
    // Reads the field anew at each call, so it shows the value after the step just taken.
    auto valid = [&] { return d.fieldByName("datum_ervenyes").asDate(); };

    // A user's kind change empties the reason and offers the new kind's reasons.
    choose(combo(w, "fajta"), "időszakos");
    EXPECT_TRUE(d.fieldByName("vizsgalatoka").isNull());
    // The two entries are those of "időszakos"; the list of the former kind must not stay behind.
    EXPECT_EQ(combo(w, "vizsgalatoka")->count(), 2);
    choose(combo(w, "fajta"), "egyéb");
    EXPECT_FALSE(combo(w, "vizsgalatoka")->isVisibleTo(&w));

    // Another verdict empties the validity; "+1" sets it all the same, saved at once.
    choose(combo(w, "alkalmas"), "nem alkalmas");
    EXPECT_FALSE(valid().isValid());
    w.DoPost();
    // The button counts from the date of issue, 2020-05-05 plus one year, and needs no fitting
    // verdict. The row was only being browsed, so the click also saves it.
    w.SpeedButtonPlus1->click();
    EXPECT_FALSE(d.isEditing());
    // The filled m_userid shows that the save made by the button is stamped like any other change.
    EXPECT_EQ(row("dolgozo_orvalk", "datum_ervenyes || '/' || fajta || '/' || (m_userid IS NOT NULL)"),
              "2021-05-05/egyéb/true");

    // A new date of issue leaves a set validity alone; an empty one is computed.
    w.DoEdit();
    // The verdict is set on the field and not chosen in the box, and the validity the button gave
    // stays.
    d.fieldByName("alkalmas").setAsString("alkalmas");
    d.fieldByName("datum_kelt").setAsDate(QDate(2020, 6, 1));
    EXPECT_EQ(valid(), QDate(2021, 5, 5));
    // Emptying the validity is what lets the next change of the date of issue compute it again:
    // 2020-06-02 plus two years at the age of 40.
    d.fieldByName("datum_ervenyes").clear();
    d.fieldByName("datum_kelt").setAsDate(QDate(2020, 6, 2));
    EXPECT_EQ(valid(), QDate(2022, 6, 2)) << "40 on the new date";
    // The button arrives at the date already there, so what this step tests is that a row in
    // editing is not saved by it.
    w.SpeedButtonPlus2->click();
    EXPECT_TRUE(d.isEditing()) << "an edited row stays edited";
    EXPECT_EQ(valid(), QDate(2022, 6, 2));
    w.DoPost();

    // A student opinion: the student verdicts, and "javasolt" has no validity.
    choose(combo(w, "tipus"), "tanulói");
    // The type decides which verdicts are offered, so the list must have changed before "javasolt"
    // can be chosen.
    EXPECT_EQ(combo(w, "alkalmas")->itemText(0), "javasolt");
    choose(combo(w, "alkalmas"), "javasolt");
    EXPECT_FALSE(valid().isValid());
    w.DoPost();
    EXPECT_EQ(row("dolgozo_orvalk", "coalesce(datum_ervenyes::text, '<null>') || '/' || tipus"), "<null>/tanulói");
}

// Esc in the employee's job list moves the focus to the opinion list; the
// next Esc closes the window.
TEST_F(Opinions, EscInTheJobListGoesToTheListThenCloses)
{
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '7111', 'Kőműves')")
                      .arg(employee));
    // The job was added by SQL; leaving the employee and coming back makes the list read it.
    locate("Béla");
    locate("Aladár");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    w.DBGridFeor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.DBGridFeor);
    QTest::keyClick(w.DBGridFeor, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid);
    EXPECT_TRUE(w.isVisible());
    // The key goes to whatever has the focus, which after the first Esc is the opinion list. From
    // there it closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Goes through the job slots, the signing doctor and the workplace box. On a row that is only
// browsed, each button changes its fields and saves at once, so the checks can read the table
// without a post.
TEST_F(Opinions, JobsSigningDoctorAndTheWorkplaceBox)
{
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES"
                                 " (%1, '7111', 'Kőműves'), (%1, '2211', 'Általános orvos')")
                      .arg(employee));
    locate("Béla");
    locate("Aladár");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    db::Query &d = w.dataset();
    // The buttons below copy from this list, so the test stops here if the two jobs have not
    // arrived.
    ASSERT_EQ(w.DBGridFeor->dataset()->recordCount(), 2);
    w.jobCopyButtons[0]->click();   // nothing on an empty list
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(d.recordCount(), 0);

    addBaseline("2024-01-02", "N-5", "Előzetes munkaköri");
    answerPick("2024-01-02");
    w.DoInsert();
    w.DoPost();
    // Enter in the job list fills the first slot and saves the browsing row at once.
    ASSERT_TRUE(w.DBGridFeor->dataset()->locate("feor", "7111"));
    // The signal stands for pressing Enter on the selected job, which fills the first slot.
    emit w.DBGridFeor->enterPressed();
    w.DBGridFeor->dataset()->locate("feor", "2211");
    // The third button fills the third slot and passes over the second, so the row must show an
    // empty middle part: 7111/Kőműves//Általános orvos.
    w.jobCopyButtons[2]->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(row("dolgozo_orvalk", "feorszam || '/' || feorszoveg || '/' || coalesce(feorszam1, '') || '/' || feorszoveg2"),
              "7111/Kőműves//Általános orvos");
    w.jobClearButtons[0]->click();
    // nullif makes an empty text and NULL count alike, so the check holds whichever of them the
    // clear button stores.
    EXPECT_EQ(row("dolgozo_orvalk", "coalesce(nullif(feorszam, ''), '<none>')"), "<none>");

    // The signing doctor's refresh saves a browsing row at once, stamped.
    database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Új Ödön' WHERE felhasznalo = 'admin'");
    // The button takes the doctor from the user data in memory, so the changed name has to be
    // loaded before the click.
    ReopenCurrentUser();
    w.SpeedButtonAlairas->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(w.LabelAlairas->text(), "Dr. Új Ödön");
    EXPECT_EQ(row("dolgozo_orvalk", "alairas_nev || '/' || (m_userid IS NOT NULL)"), "Dr. Új Ödön/true");
    EXPECT_TRUE(w.editor("munkahely")->isVisibleTo(&w));

    // An employee without jobs copies empty texts; in patient mode the box is hidden.
    w.close();
    // The mode is set while the window is closed, because it has to be in force when the window is
    // shown again.
    programState().PaciensMod = true;
    locate("Béla");
    const int alap = addBaseline("2024-02-02", "B-1", "Előzetes munkaköri", secondEmployee);
    // The row starts with a job number and title, so that a copy from the empty list is seen to
    // overwrite them.
    database.exec(QStringLiteral("INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod,"
                                 " dolgozo_orvalk_akod, datum_kelt, feorszam, feorszoveg) VALUES (%1, %2, %3, %4,"
                                 " '2024-02-02', '9', 'Régi')")
                      .arg(partner).arg(site).arg(secondEmployee).arg(alap));
    openSheet<TFormDolgozo_OrvAlk>();
    EXPECT_FALSE(w.editor("munkahely")->isVisibleTo(&w));
    w.jobCopyButtons[0]->click();
    EXPECT_EQ(row("dolgozo_orvalk", "coalesce(feorszam, '') || '/' || coalesce(feorszoveg, '')"), "/");
}

// The certificate belongs to the window and is used for print after print. Each print must
// therefore set all its labels and marks, also those it leaves empty, or parts of the previous row
// would show.
TEST_F(Opinions, TheCertificateSetsEveryLabelOnEveryPrint)
{
    addBaseline("2024-03-04", "N-9", "Előzetes munkaköri");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    db::Query &d = w.dataset();
    answerPick("2024-03-04");
    w.DoInsert();
    d.fieldByName("alkalmas").setAsString("ideiglenesen nem alkalmas");
    d.fieldByName("munkahely").setAsBoolean(true);
    d.fieldByName("feorszoveg").setAsString("Kőműves");
    w.DoPost();

    const QStringList first = printed([&] { w.DoPrint(); }).join("\n").split("\n");
    // Finds a text that is a line of its own as well as one that is only part of a line.
    auto has = [](const QStringList &lines, const QString &t) { return lines.contains(t) || lines.join("\n").contains(t); };
    EXPECT_TRUE(has(first, "Elsőfokú előzetes munkaköri orvosi alkalmassági vélemény"));
    EXPECT_TRUE(has(first, "Aladár munkavállaló"));
    EXPECT_TRUE(has(first, "Kőműves munkakörben/szakmában"));
    EXPECT_TRUE(has(first, "ideiglenesen nem alkalmas minősítés esetén a legközelebbi vizsgálat:"));
    EXPECT_TRUE(has(first, "Munkahelye és címe:"));
    EXPECT_TRUE(has(first, "Kalap Kft."));
    EXPECT_TRUE(has(first, "Kilencjegyű azonosító: 123456789"));
    EXPECT_TRUE(has(first, "Szeged, 2024. 03. 04."));
    EXPECT_FALSE(has(first, "55555")) << "no stamp number without its switch";
    // This refers to the window's own certificate and is no copy, so the checks further down see
    // the state after the latest print.
    const FitnessCertificate &c = w.Certificate;
    EXPECT_EQ(c.VerdictLines[1]->visible, true);
    EXPECT_EQ(c.VerdictLines[0]->visible || c.VerdictLines[2]->visible, false);
    // This verdict has the longer caption, so the date stands at its shifted place; the prints
    // below must bring it back.
    EXPECT_EQ(c.Validity->x, FitnessCertificate::ValidityShiftedX);

    // A student row first, then an unknown type: nothing of the earlier print stays.
    database.exec("UPDATE zenka_user SET pecsetszam_van = true WHERE felhasznalo = 'admin'");
    // The switch for printing the stamp number is part of the user's data, which the program has
    // to read again before the next print.
    ReopenCurrentUser();
    // The order matters: the student print comes first and leaves "NEM JAVASOLT" and its mark
    // behind, which the unknown type then has to replace and hide.
    for (const char *tipus : {"tanulói", "más"}) {
        SCOPED_TRACE(tipus);
        w.DoEdit();
        d.fieldByName("tipus").setAsString(QString::fromUtf8(tipus));
        // "nem javasolt" is a verdict of the student type only, so under the unknown type it
        // matches none and nothing is underlined.
        d.fieldByName("alkalmas").setAsString("nem javasolt");
        d.fieldByName("munkahely").setAsBoolean(false);
        w.DoPost();
        const QStringList lines = printed([&] { w.DoPrint(); });
        EXPECT_FALSE(has(lines, "Munkahelye és címe:"));
        EXPECT_TRUE(has(lines, "55555"));
        EXPECT_FALSE(has(lines, "minősítés esetén"));
        EXPECT_EQ(c.Validity->x, FitnessCertificate::ValidityX);
        const bool student = QString::fromUtf8(tipus) == "tanulói";
        EXPECT_EQ(c.VerdictLabels[2]->text, student ? "NEM JAVASOLT" : "NEM ALKALMAS");
        EXPECT_EQ(c.VerdictLines[2]->visible, student);
        EXPECT_FALSE(c.VerdictLines[1]->visible);
        // Only a known type has a title, so the unknown one must empty the title of the print
        // before.
        EXPECT_EQ(c.Title->text.isEmpty(), !student);
    }
}

// The validity the program fills into a new opinion, and the baseline picked
// for it as it is made, are not typed: Esc drops the row without the
// question; a choice of the user's is asked about.
TEST_F(Opinions, EscOnANewOpinionWithNothingTypedAsksNothing)
{
    escOnANewRow(openSheet<TFormDolgozo_OrvAlk>());
}

// Runs the same steps in the machine window, where the filled-in validity follows its own rule but
// must count as the program's value in the same way.
TEST_F(Opinions, EscOnANewMachineCertificateWithNothingTypedAsksNothing)
{
    escOnANewRow(openSheet<TFormDolgozo_EgyebAlk>());
}

// Differs from the opinions in three ways: the validity does not depend on age or verdict, the
// licence texts keep their trailing tab, and the certificate gives the date of the next
// examination.
TEST_F(Opinions, MachineCertificatesKeepTheirKindTabsAndNextExamination)
{
    addBaseline("2024-03-04", "G-1", "Targoncavezetői");
    addBaseline("2024-03-05", "G-2", "Darukezelői");
    TFormDolgozo_EgyebAlk &w = openSheet<TFormDolgozo_EgyebAlk>();
    EXPECT_EQ(w.windowTitle(), "Gépkezelő alkalmasság");
    db::Query &d = w.dataset();
    w.SpeedButtonPlus3->click();   // nothing on an empty list
    EXPECT_FALSE(d.isEditing());

    answerPick("2024-03-04");
    w.DoInsert();
    EXPECT_EQ(d.fieldByName("fajta").asString(), "targoncavezetői");
    // One year from the examination. The employee is 43 on that day, so the rule of the opinions
    // would have given two.
    EXPECT_EQ(d.fieldByName("datum_ervenyes").asDate(), QDate(2025, 3, 4));
    // The tab at the end is part of the licence item and must reach the database; a trim on the
    // way would change the stored text.
    choose(combo(w, "engedely1"), "Vezetőüléses targoncák\t");
    choose(combo(w, "alkalmas"), "nem alkalmas");
    EXPECT_EQ(d.fieldByName("datum_ervenyes").asDate(), QDate(2025, 3, 4)) << "the verdict moves nothing";
    w.SpeedButtonPlus3->click();
    EXPECT_EQ(d.state(), db::DatasetState::Insert) << "an edited row only changes the field";
    // The years count from the date of issue and not from the validity already there: 2024-03-04
    // plus three is 2027, not 2028.
    EXPECT_EQ(d.fieldByName("datum_ervenyes").asDate(), QDate(2027, 3, 4));
    w.DoPost();
    EXPECT_EQ(row("dolgozo_egyebalk", "engedely1"), "Vezetőüléses targoncák\t");

    // The row has been saved and is only browsed now, so the same kind of button saves by itself.
    // Again it counts from 2024, which gives 2026.
    w.SpeedButtonPlus2->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(row("dolgozo_egyebalk", "datum_ervenyes::text"), "2026-03-04") << "a saved row is saved at once";

    answerPick("2024-03-05");
    w.DoInsert();
    EXPECT_EQ(d.fieldByName("fajta").asString(), "Darukezelői");
    d.fieldByName("alkalmas").setAsString("ideiglenesen nem alkalmas");
    w.DoPost();
    const QStringList lines = printed([&] { w.DoPrint(); });
    EXPECT_TRUE(lines.join("\n").contains("Alkalmassági vélemény / igazolás"));
    EXPECT_TRUE(lines.join("\n").contains("A legközelebbi vizsgálat időpontja:"));
    // The first two marks stand for fit and unfit; a temporary verdict is neither, so both stay
    // hidden.
    EXPECT_FALSE(w.Certificate.VerdictLines[0]->visible || w.Certificate.VerdictLines[1]->visible);
    // Back on the first certificate the second mark has to appear, although the print just before
    // had hidden it.
    ASSERT_TRUE(d.locate("naploszam", "G-1"));
    printed([&] { w.DoPrint(); });
    EXPECT_TRUE(w.Certificate.VerdictLines[1]->visible) << "nem alkalmas";
}

// The longest licences of each column wrap within their own column, side by
// side, and the mark under "ALKALMAS" spans that word only.
TEST_F(Opinions, TheMachineCertificatesLongestLicencesWrapInTheirColumns)
{
    addBaseline("2024-03-04", "G-1", "Darukezelői");
    TFormDolgozo_EgyebAlk &w = openSheet<TFormDolgozo_EgyebAlk>();
    db::Query &d = w.dataset();
    answerPick("2024-03-04");
    w.DoInsert();
    const QStringList licences = {"Járműves emelőszerkezetek, berendezések\t", "Személyemelők és szerelőállványok\t",
                                  "Szivattyúk és folyadékszállító gépek\t", "Energiaátalakító-berendezések\t",
                                  "Törő, őrlő, osztályozó gépek\t"};
    // The fields are numbered from 1 and the list from 0, so licence i goes into engedely(i + 1).
    for (int i = 0; i < 5; ++i)
        d.fieldByName(QStringLiteral("engedely%1").arg(i + 1)).setAsString(licences[i]);
    d.fieldByName("alkalmas").setAsString("alkalmas");
    w.DoPost();
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.pageTexts().join("|").toStdString();
    // Overlaps are looked for on the whole page but judged by one word of each licence, so a
    // failure tells which licence runs into another text.
    const QStringList overlaps = test::OverlappingTexts(doc);
    for (const char *word : {"berendezések", "Személyemelők", "folyadékszállító", "Energiaátalakító", "osztályozó"})
        EXPECT_EQ(overlaps.filter(QString::fromUtf8(word)).join('\n').toStdString(), "") << word;
    const QStringList lines = doc.pageLines(0);
    // The licences may wrap, so each is looked for across the printed lines instead of within a
    // single one.
    for (const QString &l : licences)
        EXPECT_TRUE(test::printedWhole(lines, l)) << l.toStdString() << " in " << lines.join('|').toStdString();
    EXPECT_TRUE(w.Certificate.VerdictLines[0]->visible);
    expectMarksUnderTheirVerdicts(w.Certificate);
}

// Three jobs of 150 characters: the job line takes the lines it needs on the
// certificate's own page and what stands below it moves down; a later print
// of a short job stands as laid out again.
TEST_F(Opinions, ThreeLongestJobsPrintWholeOnTheCertificatesPage)
{
    addBaseline("2024-03-04", "N-9", "Előzetes munkaköri");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    db::Query &d = w.dataset();
    answerPick("2024-03-04");
    w.DoInsert();
    const QString job = QStringLiteral("Targoncavezető és raktári anyagmozgató gépkezelő, éjszakai műszakban, hűtőházi "
                                       "környezetben, emelőgépek kezelésével és karbantartásával járó munkakörben dolgozik")
                            .left(150);
    // left() gives back a shorter text when there are fewer characters, so this makes sure that
    // the job really has the full length.
    ASSERT_EQ(job.size(), 150);
    for (const char *f : {"feorszoveg", "feorszoveg1", "feorszoveg2"})
        d.fieldByName(f).setAsString(job);
    w.DoPost();
    // The place of the verdicts is taken before the print, as the measure for both prints that
    // follow.
    const double verdictY = w.Certificate.VerdictLabels[0]->y;
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.pageTexts().join("|").toStdString();
    EXPECT_EQ(test::OverlappingTexts(doc).join('\n').toStdString(), "");
    // All three jobs must be there in full, joined by commas and followed by the closing words,
    // over as many lines as they take.
    EXPECT_TRUE(test::printedWhole(doc.pageLines(0), QStringList{job, job, job}.join(", ") + " munkakörben/szakmában"));
    // The verdicts printed below the job's lines; the layout itself is not changed.
    const auto printedVerdictTop = [&](const report::Document &printed) {
        // Looks for the first text drawn with the wording of the first verdict and gives its upper
        // edge. A missing verdict gives -1, which fails both the comparison for lower down and the
        // one for equality.
        for (const report::DrawOp &op : printed.pages[0].ops)
            if (op.kind == report::DrawOp::Kind::Text && op.text == w.Certificate.VerdictLabels[0]->text)
                return op.rect.top();
        return -1.0;
    };
    // The verdict is drawn lower on the page while the label keeps its own position. If the move
    // were written into the label, the next print would start from the moved place.
    EXPECT_GT(printedVerdictTop(doc), verdictY);
    EXPECT_EQ(w.Certificate.VerdictLabels[0]->y, verdictY);

    w.DoEdit();
    // Emptying the second and third job leaves one short title, which fits without moving anything
    // below it.
    for (const char *f : {"feorszoveg1", "feorszoveg2"})
        d.fieldByName(f).setAsString(QString());
    d.fieldByName("feorszoveg").setAsString("Kőműves");
    w.DoPost();
    EXPECT_EQ(printedVerdictTop(printedDocument([&] { w.DoPrint(); })), verdictY);
}

// The temporary verdict is the middle one, so its mark has a neighbour on the right that it could
// run into.
TEST_F(Opinions, TheOpinionsVerdictMarksStayUnderTheirOwnVerdicts)
{
    addBaseline("2024-03-04", "N-9", "Előzetes munkaköri");
    TFormDolgozo_OrvAlk &w = openSheet<TFormDolgozo_OrvAlk>();
    answerPick("2024-03-04");
    w.DoInsert();
    w.dataset().fieldByName("alkalmas").setAsString("ideiglenesen nem alkalmas");
    w.DoPost();
    // The document is not needed; the print is made for its effect on the marks of the window's
    // certificate, which the next line measures.
    printedDocument([&] { w.DoPrint(); });
    expectMarksUnderTheirVerdicts(w.Certificate);
}

} // namespace
