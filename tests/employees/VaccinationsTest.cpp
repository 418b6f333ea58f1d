// The vaccination record on the project's schema: the new row on a
// vaccination baseline, the list's vaccine text, the diary booking, the
// declarations under their vaccination and the delete of both in one
// transaction, and the texts of the consent form and the questionnaire.
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/diary/TFormNaptar.h"
#include "core/help/FixedTextWindow.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/DetailList.h"
#include "employees/EmployeeWindows.h"
#include "employees/vaccinations/TFormDolgozo_Oltas.h"
#include "employees/vaccinations/VaccinationQuestions.h"
#include "employees/vaccinations/VaccinationRules.h"
#include "platform/report/Document.h"
#include "platform/ui/DBComboBox.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"

#include <QCheckBox>
#include <QToolButton>

using namespace zenka;

namespace {

// Each test starts from the employee sheet with a signing doctor set. The helpers drive the form
// through its own insert and post calls, so the rows they leave have passed the same checks and
// defaults as rows entered by a user.
class Vaccinations : public test::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        setSigningDoctor();
    }
    // A vaccination baseline (kind "Védőoltások") and a saved vaccination on it; gives its key.
    int newVaccination(TFormDolgozo_Oltas &w, const QString &date, const QString &naploszam)
    {
        addBaseline(date, naploszam, "Védőoltások");
        // The answer to the pick is set up before DoInsert, because DoInsert opens the pick and
        // does not return until it is closed.
        answerPick(date);
        w.DoInsert();
        EXPECT_EQ(w.dataset().state(), db::DatasetState::Insert);
        w.DoPost();
        // The helper returns a value, so it cannot use ASSERT macros, which need a void function.
        // A refused save is reported here with the messages shown, and the test goes on.
        EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
        return w.dataset().fieldByName("dolgozo_oltas_kod").asInteger();
    }
    // Adds a declaration to the vaccination that is current in the form, so the caller positions
    // the main dataset first. A failed ASSERT leaves this helper but not the calling test.
    void newDeclaration(TFormDolgozo_Oltas &w, const QString &illness)
    {
        DetailList &ny = w.declarations();
        ny.routines().DoInsert();
        ASSERT_EQ(ny.dataset().state(), db::DatasetState::Insert);
        ny.dataset().fieldByName("betegseg").setAsString(illness);
        ny.routines().DoPost();
        EXPECT_FALSE(ny.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    }
    static QStringList illnesses(db::Dataset &d)
    {
        QStringList out;
        d.forEachRow([&] { out << d.fieldByName("betegseg").asString(); });
        return out;
    }
    // Counts the rectangles drawn on the pages of the document and how many of them are crossed,
    // as the pair {all, crossed}. The cross flag adds 1 or 0, so 13 boxes with two ticked answers
    // give {13, 2}.
    static std::pair<int, int> boxes(const report::Document &doc)
    {
        int all = 0, crossed = 0;
        for (const report::Page &p : doc.pages)
            for (const report::DrawOp &op : p.ops)
                if (op.kind == report::DrawOp::Kind::Rect) {
                    ++all;
                    crossed += op.cross;
                }
        return {all, crossed};
    }
    // Fills the current row's vaccine columns and leaves it in edit state; saving or cancelling is
    // up to the caller. The int is an index into VaccineKinds(), where 2 is hepatitis A and 3
    // hepatitis B.
    void setKinds(TFormDolgozo_Oltas &w, const std::vector<std::tuple<int, bool, QString, QDate>> &kinds)
    {
        db::Query &d = w.dataset();
        // An edit already under way is continued, so that values set earlier and not yet saved are
        // kept.
        if (!d.isEditing())
            d.edit();
        for (const auto &[i, ticked, product, until] : kinds) {
            const oltas::VaccineKind &k = oltas::VaccineKinds()[i];
            d.fieldByName(k.tick).setAsBoolean(ticked);
            d.fieldByName(k.product).setAsString(product);
            // An invalid date means "leave the column alone", not "clear it": a date already in
            // the row stays.
            if (until.isValid())
                d.fieldByName(k.validUntil).setAsDate(until);
        }
    }
};

TEST_F(Vaccinations, ANewVaccinationHangsOnAVaccinationBaseline)
{
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    EXPECT_EQ(w.windowTitle(), "Védőoltás felvétele");
    // No vaccination examination: no pick, a message names the one needed, and nothing is added.
    addBaseline("2024-01-01", "A-1", "Előzetes munkaköri");
    // The one baseline so far is neither flagged for vaccination nor of the right kind, so
    // DoInsert stops at the message without opening a pick.
    w.DoInsert();
    EXPECT_FALSE(w.dataset().isEditing());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "A dolgozónak nincs „Védőoltások” fajtájú alapstátusza (vizsgálata)! Először azt kell rögzíteni.");

    // Flagged for vaccination, or of the kind "Védőoltások": both offered.
    database.exec("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
                  " vizsgalatfajta, oltas) SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, '2024-02-01', 'O-1',"
                  " 'Időszakos munkaköri', true FROM dolgozo_alap LIMIT 1");
    addBaseline("2024-03-01", "O-2", "Védőoltások");
    int offered = 0;
    // The handler runs while the pick is open. A count of -1 would show that some other dialog
    // came up. Locating 2024-02-01 makes the flagged examination the current line, so Pick takes
    // the one with the number O-1.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto *pick = dynamic_cast<TFormSelectData *>(&d);
        offered = pick ? pick->settings().ListSource->recordCount() : -1;
        EXPECT_TRUE(pick && pick->settings().ListSource->locate("datum_kelt", QDate(2024, 2, 1)));
        pick->Pick();
        return pick->result();
    });
    w.DoInsert();
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    // Of the three baselines two qualify: O-1 by its flag and O-2 by its kind. A-1 has neither and
    // is not offered.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(w.focusWidget(), w.editor("datum_kelt"));
    EXPECT_EQ(w.findChild<ui::DBSuggestComboBox *>("DBSuggestComboBox_egyebtipus")->currentText(), "Egyéb");
    w.DoPost();
    // Checks the defaults as stored. The date is today's, not the picked examination's 2024-02-01,
    // and the number is copied from it. In SQL a null in a concatenation makes the whole text
    // null, so "falsefalsefalse" also proves that the ticks are stored as false; 'üres' appears
    // when the three coalesced columns are all null.
    EXPECT_EQ(row("dolgozo_oltas", "(datum_kelt = current_date) || '/' || naploszam || '/' || egyebtipus || '/' ||"
                                   " b_kullancs || b_hepatitisb || b_egyeb || '/' || coalesce(s_kullancs, d_egyeb::text,"
                                   " r_hepatitis_a, 'üres')"),
              "true/O-1/Egyéb/falsefalsefalse/üres");

    // The same examination again, in another letter case: refused.
    database.exec("UPDATE dolgozo_alap SET naploszam = 'o-1' WHERE naploszam = 'O-1'");
    // The baseline now carries 'o-1' while the saved vaccination still has 'O-1', so the refusal
    // shows that the comparison ignores case.
    answerPick("2024-02-01");
    w.DoInsert();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_oltas"), "1");

    // "Vakcina": the filled products joined.
    setKinds(w, {{3, true, "ENGERIX-B", {}}});
    // Read before the save, the text already follows the product typed into the row; the same
    // check after DoPost shows that saving does not lose it.
    EXPECT_EQ(w.dataset().fieldByName("vakcina").asString(), QStringLiteral("ENGERIX-B"));
    w.DoPost();
    EXPECT_EQ(w.dataset().fieldByName("vakcina").asString(), QStringLiteral("ENGERIX-B"));
    EXPECT_EQ(row("dolgozo_oltas", "s_hepatitisb"), "ENGERIX-B");
}

TEST_F(Vaccinations, TheBookingPutsTheFollowUpIntoTheDiary)
{
    registerEmployeeWindows();
    // The booking button opens the diary by its window name, so a factory for TFormNaptar has to
    // be registered before the button is clicked.
    registerWindowFactory("TFormNaptar", []() -> QWidget * { return new TFormNaptar; });
    makeWindowTable();
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    // The defaults matter: if no diary opens, shown stays false and the test fails on that instead
    // of reading stale values.
    struct Booked {
        bool shown = false, mode = false;
        QString subject, text;
        QDate date;
    };
    // Clicks the booking button and returns what the diary was handed. The diary is modal, so its
    // handler runs inside click() and fills b before the function returns. It copies the booking
    // fields, then resets BookingMode and closes the diary as rejected.
    const auto book = [&] {
        Booked b;
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *diary = dynamic_cast<TFormNaptar *>(&d)) {
                b = {true, diary->BookingMode, diary->BookingSubject, diary->BookingText, diary->BookingDate};
                diary->BookingMode = false;
            }
            return int(QDialog::Rejected);
        });
        w.SpeedButtonNaptar->click();
        return b;
    };
    // The form works with the real date, so the expected dates are counted from the current day,
    // unlike in the rule tests, which pass a fixed one.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w.SpeedButtonNaptar->toolTip(), "Naptári előjegyzés");

    // An empty list books an empty text for today.
    Booked b = book();
    EXPECT_TRUE(b.shown && b.mode);
    EXPECT_EQ(b.subject, "Oltás felvétele");
    EXPECT_EQ(b.text, "");
    EXPECT_EQ(b.date, today);

    // The row being edited, not saved: hepatitis A and B ticked, B first; the
    // earliest future date (hastífusz, next week) though kullancs comes first.
    newVaccination(w, "2024-01-10", "O-1");
    setKinds(w, {{0, false, "FSME-IMMUN felnőtteknek szuszpenziós injekció", today.addMonths(1)},
                 {1, false, "", today.addDays(7)},
                 {2, true, "VAQTA vakcina felnőtteknek", today.addDays(-3)},
                 {3, true, "ENGERIX-B", today.addYears(2)},
                 {9, true, "", {}}});
    b = book();
    // The ticked kinds are B, A and the one at index 9, whose product is empty, hence the trailing
    // separator. The unticked FSME-IMMUN adds nothing to the text, although its date takes part in
    // the choice below.
    EXPECT_EQ(b.text, "ENGERIX-B, VAQTA vakcina felnőtteknek, ");
    // Of the four dates, A's is three days past and is passed over; in 7 days comes before in a
    // month and in two years. The date comes from an unticked kind, so the tick has no say in it.
    EXPECT_EQ(b.date, today.addDays(7));
    EXPECT_TRUE(w.dataset().isEditing()) << "the booking leaves the row as it was";
    // Dropping the unsaved values removes the nearer dates; otherwise the 7-day date would win
    // again and the cap could not be seen.
    w.dataset().cancel();
    // Saved with only a date two years ahead: the cap of a year.
    setKinds(w, {{3, true, "ENGERIX-B", today.addYears(2)}});
    w.DoPost();
    b = book();
    EXPECT_EQ(b.text, "ENGERIX-B");
    EXPECT_EQ(b.date, today.addYears(1));
}

TEST_F(Vaccinations, DeclarationsFollowTheirVaccinationAndGoWithItAllOrNothing)
{
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    DetailList &ny = w.declarations();
    // There is no vaccination yet, so the declaration has no parent to belong to and the insert is
    // refused.
    ny.routines().DoInsert();
    EXPECT_FALSE(ny.dataset().isEditing());
    EXPECT_TRUE(dialogs.sawText("Nyilatkozatott csak adott vizsgálathoz lehet felvenni!"));

    const int first = newVaccination(w, "2024-01-10", "O-1");
    newDeclaration(w, "Nátha");
    // Checks the link to the vaccination and its baseline, and the default place, date and ticks.
    // The inner SELECT has to give a single row, so this check must run before the second
    // vaccination is added.
    EXPECT_EQ(row("dolgozo_oltas_ny",
                  "dolgozo_oltas_ny_okod || '/' || (dolgozo_oltas_ny_akod = (SELECT dolgozo_oltas_akod FROM dolgozo_oltas)) ||"
                  " '/' || kelthely || '/' || (datum_kelt = current_date) || '/' || allergia || rosszullet"),
              QStringLiteral("%1/true/Szeged/true/falsefalse").arg(first));
    // Typing in an editor starts editing the declaration.
    ASSERT_TRUE(ny.dataset().active() && !ny.dataset().isEmpty());
    w.DBEditKeltHely2->edit->setText("Pécs");
    // In Qt setText does not emit textEdited, which is sent for typing by the user. The signal is
    // emitted by hand to stand in for the keystroke.
    emit w.DBEditKeltHely2->edit->textEdited("Pécs");
    EXPECT_TRUE(ny.dataset().isEditing());
    // The edit is given up so that the declaration is not half typed when the next vaccination is
    // inserted.
    ny.routines().DoCancel();

    const int second = newVaccination(w, "2024-02-10", "O-2");
    // The new vaccination is now the current row, so the list no longer shows the first one's
    // "Nátha".
    EXPECT_TRUE(illnesses(ny.dataset()).isEmpty());
    newDeclaration(w, "Influenza");
    newDeclaration(w, "Torokgyulladás");
    // Moving the main dataset is enough to bring back the first vaccination's declarations. It
    // also makes "Nátha" the current declaration, which the refused delete below relies on.
    ASSERT_TRUE(w.dataset().locate("dolgozo_oltas_kod", first));
    EXPECT_EQ(illnesses(ny.dataset()), QStringList{"Nátha"});

    // A refused declaration delete tells the user.
    database.exec("CREATE FUNCTION nem_torolheto() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN IF OLD.betegseg = 'Nátha' THEN RAISE EXCEPTION 'tiltott'; END IF; RETURN OLD; END $$;"
                  "CREATE FUNCTION vedett() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN IF OLD.megjegyzes = 'védett' THEN RAISE EXCEPTION 'tiltott'; END IF; RETURN OLD; END $$;");
    // The trigger raises an error for "Nátha" alone. The second vaccination's declarations,
    // Influenza and Torokgyulladás, can still be deleted, so a later refusal has to come from the
    // vaccination itself.
    database.exec("CREATE TRIGGER ny_torles BEFORE DELETE ON dolgozo_oltas_ny FOR EACH ROW EXECUTE FUNCTION nem_torolheto()");
    ny.routines().DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    // One declaration of the first vaccination and two of the second are still there.
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_oltas_ny"), "3");

    // The second vaccination refuses its own delete after its declarations
    // went: the declarations are back with it.
    database.exec(QStringLiteral("UPDATE dolgozo_oltas SET megjegyzes = 'védett' WHERE dolgozo_oltas_kod = %1").arg(second));
    database.exec("CREATE TRIGGER oltas_torles BEFORE DELETE ON dolgozo_oltas FOR EACH ROW EXECUTE FUNCTION vedett()");
    // The remark was changed directly in the database, so the form's rows are read again before
    // the delete.
    w.RefreshAndLocate(false);
    ASSERT_TRUE(w.dataset().locate("dolgozo_oltas_kod", second));
    // Emptying the list makes the first entry the delete question and the last one the refusal.
    dialogs.shown.clear();
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.front().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    // Both declarations survive although their own delete was allowed: the error on the
    // vaccination rolled back the whole transaction.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM dolgozo_oltas_ny WHERE dolgozo_oltas_ny_okod = %1").arg(second)), "2");

    // Allowed: the vaccination goes with exactly its declarations.
    database.exec("UPDATE dolgozo_oltas SET megjegyzes = NULL");
    // With the remark null the trigger's comparison is null, which IF does not take as true, so
    // the trigger stays in place and lets the delete through.
    w.RefreshAndLocate(false);
    ASSERT_TRUE(w.dataset().locate("dolgozo_oltas_kod", second));
    w.DoDelete();
    // The declarations of the second vaccination are gone and the first one's is untouched, so the
    // delete went by the vaccination's key.
    EXPECT_EQ(scalar("SELECT string_agg(betegseg, ',') FROM dolgozo_oltas_ny"), "Nátha");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_oltas"), "1");
}

TEST_F(Vaccinations, TheConsentFormListsTheTickedVaccines)
{
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '6720', telepules = 'Szeged', cim = 'Fő utca 1.'"
                                 " WHERE dolgozo_kod = %1").arg(employee));
    database.exec("UPDATE zenka_user SET nev = 'Dr. Oltó Olga' WHERE felhasznalo = 'admin'");
    // The doctor's name was changed in the table after login, so the current user is reopened for
    // the form to print the new name.
    ReopenCurrentUser();
    // The employee's address was also changed by SQL. The list is reread and put back on the
    // employee before the sheet opens from it.
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    newVaccination(w, "2024-01-10", "O-1");
    // Prints the consent afresh at each call, so the same check can be made before and after the
    // vaccines are ticked.
    const auto consent = [&] { return printedDocument([&] { w.DoPrintConsent(); }).pageTexts().join("\n"); };

    QString text = consent();
    for (const char *t : {"Kivonat a vonatkozó jogszabályokból ", "Kérelem és beleegyező nyilatkozat a védőoltáshoz ",
                          "Aladár", "6720, Szeged, Fő utca 1.", "123-456-788",
                          "kérem, hogy a Dr. Oltó Olga foglalkozás-egészségügyi orvos", "védőoltás(ok)ban részesítsen. "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(text.contains("Szeged, " + DateToText(QDate::currentDate())));
    EXPECT_FALSE(text.contains("ENGERIX")) << "no kind ticked: no vaccine line";

    // A product alone is not enough for the consent form: FLUVAL AB is filled in but not ticked
    // and must not be printed. Hepatitis A is given first here, yet it prints after B.
    setKinds(w, {{2, true, "VAQTA vakcina felnőtteknek", {}}, {3, true, "ENGERIX-B", {}}, {8, false, "FLUVAL AB", {}}});
    w.DoPost();
    text = consent();
    EXPECT_TRUE(text.contains("ENGERIX-B\nVAQTA vakcina felnőtteknek")) << text.toStdString();
    EXPECT_FALSE(text.contains("FLUVAL"));

    // The baseline no longer a vaccination examination: nothing prints.
    database.exec("UPDATE dolgozo_alap SET vizsgalatfajta = 'Előzetes munkaköri', oltas = false");
    dialogs.shown.clear();
    // Both signs of a vaccination examination, the kind and the flag, were taken away above, since
    // either one alone would still qualify the baseline. The print then ends in a message and a
    // document without pages.
    EXPECT_EQ(printedDocument([&] { w.DoPrintConsent(); }).pageCount(), 0);
    EXPECT_TRUE(dialogs.sawText("Az adott naplószámhoz nem található az alapstátusz!"));
}

TEST_F(Vaccinations, TheConsentFormWithEveryKindTickedPrintsEachProductWhole)
{
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    newVaccination(w, "2024-01-10", "O-1");
    // Every kind ticked, each product as long as its column takes (80 characters).
    std::vector<std::tuple<int, bool, QString, QDate>> kinds;
    QStringList products;
    for (int i = 0; i < int(oltas::VaccineKinds().size()); ++i) {
        // The number makes each product distinct and the fixed ending shows a cut. For index 0,
        // "Vakcina 00 " has 11 characters, is filled with x up to 76, and " vég" adds 4, which
        // makes 80.
        products << QStringLiteral("Vakcina %1 ").arg(i, 2, 10, QLatin1Char('0')).leftJustified(76, QLatin1Char('x')) + QStringLiteral(" vég");
        kinds.emplace_back(i, true, products.last(), QDate());
    }
    setKinds(w, kinds);
    w.DoPost();
    // A refused save would leave the products out of the database, so the test stops here and
    // shows the messages.
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    const QString text = test::printedText(printedDocument([&] { w.DoPrintConsent(); }));
    for (const QString &p : products)
        EXPECT_TRUE(text.contains(p)) << p.toStdString();
}

// The consent and the questionnaire print the longest typed texts whole: the
// person's name and address and every answer as long as its column takes.
TEST_F(Vaccinations, TheConsentAndTheQuestionnaireHoldEveryTypedTextWhole)
{
    // Fills the employee's text columns and returns what was written, keyed as "table.column". The
    // same keys name the texts that each printout is expected to contain.
    const QMap<QString, QString> person =
        test::fillWideTexts(database, "dolgozo", QStringLiteral("dolgozo_kod = %1").arg(employee));
    // The postcode is set to a real one afterwards, because the address is printed only when there
    // is a postcode.
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '6720' WHERE dolgozo_kod = %1").arg(employee));
    window->RefreshAndLocate(false);
    // The name was overwritten too, so the employee has to be looked up by the new, long name.
    locate(person.value("dolgozo.nev"));
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    newVaccination(w, "2024-01-10", "O-1");
    newDeclaration(w, "Nátha");
    DetailList &ny = w.declarations();
    QMap<QString, QString> texts = person;
    ny.dataset().edit();
    for (const char *c : {"vergyogyszer", "betegseg", "gyogyszer", "vizsgalat"}) {
        const QString column = QStringLiteral("dolgozo_oltas_ny.") + QString::fromLatin1(c);
        // The length comes from the field's own size, so the test follows the column if its width
        // changes.
        texts.insert(column, test::wideText(column, ny.dataset().fieldByName(c).size()));
        ny.dataset().fieldByName(c).setAsString(texts.value(column));
    }
    ny.routines().DoPost();
    ASSERT_FALSE(ny.dataset().isEditing());
    const QStringList address = {"dolgozo.nev", "dolgozo.telepules", "dolgozo.cim"};
    // The consent is checked for name and address alone; the declaration's answers belong to the
    // questionnaire.
    test::expectWideTextsWhole(printedDocument([&] { w.DoPrintConsent(); }), texts, address);
    // Both boxes have to be ticked, one for the personal data and one for the answers; otherwise
    // part of the expected texts would rightly be missing.
    w.CheckBoxDolgozo->setChecked(true);
    w.CheckBoxKerdesek->setChecked(true);
    test::expectWideTextsWhole(printedDocument([&] { w.DoPrintQuestionnaire(); }), texts,
                               address + QStringList{"dolgozo_oltas_ny.vergyogyszer", "dolgozo_oltas_ny.betegseg",
                                                     "dolgozo_oltas_ny.gyogyszer", "dolgozo_oltas_ny.vizsgalat"});
}

TEST_F(Vaccinations, TheQuestionnairePrintsDataAndAnswersOnlyAsTicked)
{
    // The postcode is left unset on purpose: town and street are there, and the loop below checks
    // that the address still does not print.
    database.exec(QStringLiteral("UPDATE dolgozo SET neme = 'Nő', telepules = 'Szeged', cim = 'Fő utca 1.'"
                                 " WHERE dolgozo_kod = %1").arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    newVaccination(w, "2024-01-10", "O-1");
    newDeclaration(w, "Nátha");
    DetailList &ny = w.declarations();
    ny.dataset().edit();
    // These two ticks are the two crossed boxes expected below. "Syncumar" and the illness "Nátha"
    // are the typed answers looked for in the text.
    ny.dataset().fieldByName("allergia").setAsBoolean(true);
    ny.dataset().fieldByName("szoptat").setAsBoolean(true);
    ny.dataset().fieldByName("vergyogyszer").setAsString("Syncumar");
    ny.routines().DoPost();

    // One row for each combination of the two check boxes. Personal data brings the name, the sex,
    // and the place and date; the answers bring 13 boxes, two of them crossed, and the typed
    // texts. Neither brings in the other's part.
    struct Case {
        bool personal, answers;
        int boxes, crossed;
        bool name, answerTexts, placeDate;
    } cases[] = {
        {false, false, 0, 0, false, false, false},
        {true, false, 0, 0, true, false, true},
        {false, true, 13, 2, false, true, false},
        {true, true, 13, 2, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.personal) + "/" + std::to_string(c.answers));
        w.CheckBoxDolgozo->setChecked(c.personal);
        w.CheckBoxKerdesek->setChecked(c.answers);
        const report::Document doc = printedDocument([&] { w.DoPrintQuestionnaire(); });
        const QString text = doc.pageTexts().join("\n");
        EXPECT_TRUE(text.contains("Kérdőív védőoltás beadása előtt"));
        // The title and the questions print in all four combinations, so with both boxes off the
        // result is a blank form to be filled in by hand.
        for (const oltas::Question &q : oltas::DeclarationQuestions())
            EXPECT_TRUE(text.contains(q.text.trimmed())) << q.column;
        EXPECT_EQ(boxes(doc), std::make_pair(c.boxes, c.crossed));
        EXPECT_EQ(text.contains("Aladár"), c.name);
        EXPECT_EQ(text.contains("Nő"), c.name);
        EXPECT_EQ(text.contains("Syncumar") && text.contains("Nátha"), c.answerTexts);
        EXPECT_EQ(text.contains("Szeged, " + DateToText(QDate::currentDate())), c.placeDate);
        EXPECT_FALSE(text.contains("Fő utca")) << "no address without a postcode";
    }
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '6720' WHERE dolgozo_kod = %1").arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    // Both boxes are still ticked from the last case, so the personal data prints, now with the
    // address because the postcode is there.
    EXPECT_TRUE(printedDocument([&] { w.DoPrintQuestionnaire(); }).pageTexts().join("\n").contains("6720, Szeged, Fő utca 1."));
}

TEST_F(Vaccinations, TheGuidanceWindowOpensThroughTheTable)
{
    registerEmployeeWindows();
    makeWindowTable();
    // The window is looked up by its name, so the registration and the window table have to be in
    // place first. A null result stops the test before the pointer is used.
    auto *help = qobject_cast<FixedTextWindow *>(findProgramWindow(QStringLiteral("TFormHelp20")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "MUNKAKÖRÖKHÖZ KAPCSOLÓDÓ VÉDŐOLTÁSOK");
    EXPECT_TRUE(help->shownText().contains("Javaslatok az alapimmunizálás és/vagy újraoltás szabályaira"));
    EXPECT_TRUE(help->shownText().contains("10. "));
    TFormDolgozo_Oltas &w = openSheet<TFormDolgozo_Oltas>();
    // The count is compared with its value before the click, so exactly one dialog must come from
    // the help button itself.
    const int before = dialogs.modalCount;
    w.SpeedButtonSugo->click();
    EXPECT_EQ(dialogs.modalCount, before + 1);
}

} // namespace
