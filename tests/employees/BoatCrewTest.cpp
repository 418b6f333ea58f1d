// The boat-crew sheets with their declarations, the employability opinions
// and the work-accident declarations on the project's schema: the new rows,
// the declarations under their sheet, the delete of a sheet with its
// declarations, every editor on its own column, the printouts' texts.
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/TFormSelectData.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/DetailList.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/EmployeeWindows.h"
#include "employees/accident/TFormMunkabaleset.h"
#include "employees/boatcrew/BoatCrewRegulationWindows.h"
#include "employees/boatcrew/DeclarationItems.h"
#include "employees/boatcrew/TFormDolgozo_Hajos.h"
#include "employees/employability/RestrictionItems.h"
#include "employees/employability/TFormDolgozo_Foglalkoz.h"
#include "platform/report/Document.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <set>

using namespace zenka;

namespace {

// The order matters to the first test, which numbers the baselines by position: index 2 becomes
// the examination of 2024-02-03 with the journal number H-3.
const char *kBoatKinds[] = {"Belvízi hajós", "Kedvtelési célú vízíjármű", "Kishajó vezetői", "Sporthajó"};

// Adds to the sheet fixture a doctor with known signature data and the steps that most tests here
// share: saving a sheet, saving a declaration, and counting the boxes of a printed document.
class BoatCrew : public test::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // The stamp number is filled in but its flag is off. The printouts can then be told apart
        // by whether they follow the flag or print 55555 regardless.
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Olga', kelthely_van = true, kelthely = 'Szeged',"
                      " alairas_antsz = '123456789', pecsetszam_van = false, alairas_pecsetszam = '55555'"
                      " WHERE felhasznalo = 'admin'");
        // The program works from the user it has loaded, so the row is read again after the
        // UPDATE; the tests that change the user later do the same.
        ReopenCurrentUser();
    }
    // A sheet on a new baseline of the first boat-crew kind, saved; gives its key.
    int newSheet(TFormDolgozo_Hajos &w, const QString &date, const QString &naploszam)
    {
        // The baseline has to exist before the insert, because DoInsert opens the pick that lists
        // it; the date then serves to choose it there.
        addBaseline(date, naploszam, "Belvízi hajós");
        answerPick(date);
        w.DoInsert();
        // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be used
        // in a function that gives back the key.
        EXPECT_EQ(w.dataset().state(), db::DatasetState::Insert);
        w.DoPost();
        EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
        // Read after the save, while the new row is still the current one.
        return w.dataset().fieldByName("dolgozo_hajos_kod").asInteger();
    }
    // Works under the sheet that is current in the window. A fatal failure here ends this helper
    // but not the test that called it.
    void newDeclaration(TFormDolgozo_Hajos &w, const QString &witness)
    {
        DetailList &ny = w.declarations();
        ny.routines().DoInsert();
        ASSERT_EQ(ny.dataset().state(), db::DatasetState::Insert);
        ny.dataset().fieldByName("tanunev").setAsString(witness);
        ny.routines().DoPost();
        EXPECT_FALSE(ny.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    }
    // The witness name serves as the mark of a declaration, so the list tells which declarations
    // are shown and in what order.
    static QStringList witnesses(db::Dataset &d)
    {
        QStringList out;
        d.forEachRow([&] { out << d.fieldByName("tanunev").asString(); });
        return out;
    }
    static int crossedBoxes(const report::Document &doc)
    {
        int n = 0;
        // The comparison counts as 1 for a rectangle with a cross in it and as 0 for every other
        // drawing step.
        for (const report::Page &p : doc.pages)
            for (const report::DrawOp &op : p.ops)
                n += op.kind == report::DrawOp::Kind::Rect && op.cross;
        return n;
    }
    // Counts rectangles whether crossed or not, so any other framed rectangle in the document
    // would raise the number too.
    static int boxes(const report::Document &doc)
    {
        int n = 0;
        for (const report::Page &p : doc.pages)
            for (const report::DrawOp &op : p.ops)
                n += op.kind == report::DrawOp::Kind::Rect;
        return n;
    }
};

// Types into every data-aware editor under `root` that is bound to `d` by its
// default object name ("<kind>_<column>") and checks that exactly its own
// column changed.
void expectEachEditorWritesItsColumn(QWidget &root, db::Dataset &d, int expectedAtLeast)
{
    // The second group is the column. Just one underscore belongs to the separator, so
    // "DBCheckBox__3_hallas" gives "_3_hallas" with its leading underscore kept.
    static const QRegularExpression name(QStringLiteral("^DB(Edit|Memo|CheckBox|SuggestComboBox)_(.+)$"));
    ASSERT_FALSE(d.isEmpty());
    if (!d.isEditing())
        d.edit();
    int checked = 0;
    QSet<QString> seen;
    for (QWidget *w : root.findChildren<QWidget *>()) {
        const QRegularExpressionMatch m = name.match(w->objectName());
        // Skips widgets with other names and editors whose column this dataset does not have, such
        // as those of another list in the same window.
        if (!m.hasMatch() || !d.findField(m.captured(2)))
            continue;
        const QString column = m.captured(2);
        SCOPED_TRACE(column.toStdString());
        EXPECT_FALSE(seen.contains(column)) << "two editors on one column";
        seen.insert(column);
        // The values of all fields, not just the one expected to change: that is how an editor
        // bound to the wrong column, or one that writes to two, is found.
        std::vector<QVariant> before;
        for (int i = 0; i < d.fieldCount(); ++i)
            before.push_back(d.fieldAt(i).value());
        // Two characters, x0 to x9, which fit short columns too and differ from the value typed by
        // the editor before.
        const QString typed = QStringLiteral("x%1").arg(checked % 10);
        if (auto *c = qobject_cast<ui::DBCheckBox *>(w)) {
            c->click();
        } else if (auto *s = qobject_cast<ui::DBSuggestComboBox *>(w)) {
            // QLineEdit sends textEdited for the user's typing but not for setText, so the signal
            // is sent by hand to make the editor treat the text as typed. The plain edit below
            // needs the same; for a memo setPlainText itself sends textChanged.
            s->lineEdit()->setText(typed);
            emit s->lineEdit()->textEdited(typed);
        } else if (auto *e = qobject_cast<ui::DBEdit *>(w)) {
            e->setText(typed);
            emit e->textEdited(typed);
        } else if (auto *memo = qobject_cast<ui::DBMemo *>(w)) {
            memo->setPlainText(typed + QStringLiteral(" memo"));
        } else {
            // An object with a matching name but of another class is not counted as checked, so it
            // lowers the total tested at the end.
            continue;
        }
        QStringList changed;
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.fieldAt(i).value() != before[i])
                changed << d.fieldAt(i).fieldName();
        // Equal lists mean that this column changed and no other did. An editor that writes
        // nothing gives an empty list and fails as well.
        EXPECT_EQ(changed, QStringList{column});
        ++checked;
    }
    // Guards the test against passing on nothing: editors renamed or left out would otherwise just
    // not be found.
    EXPECT_GE(checked, expectedAtLeast);
    // Nothing is stored; the row served as scratch space.
    d.cancel();
}

TEST_F(BoatCrew, ANewSheetTakesItsDefaultsAndABoatCrewBaseline)
{
    TFormDolgozo_Hajos &w = openSheet<TFormDolgozo_Hajos>();
    EXPECT_EQ(w.windowTitle(), "Hajós egészségügyi törzslap, nyomtatványok");
    // Without such an examination the pick does not open: a message names the kinds needed; nothing is added.
    addBaseline("2024-01-01", "A-1", "Előzetes munkaköri");
    // The handler waits for a pick that must not come, which picksShown proves. It is still queued
    // afterwards and is cleared below, or it would answer the next pick in place of the handler
    // meant for it.
    answerPick();
    w.DoInsert();
    EXPECT_EQ(picksShown, 0);
    EXPECT_FALSE(w.dataset().isEditing());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "A dolgozónak nincs „Belvízi hajós”, „Kedvtelési célú vízíjármű”, „Kishajó vezetői”"
                                     " vagy „Sporthajó” fajtájú alapstátusza (vizsgálata)! Először azt kell rögzíteni.");
    dialogs.modalHandlers.clear();

    // Each of the four kinds is offered; the chosen one's date and journal number are taken.
    for (int i = 0; i < 4; ++i)
        addBaseline(QStringLiteral("2024-02-0%1").arg(i + 1), QStringLiteral("H-%1").arg(i + 1), kBoatKinds[i]);
    int offered = 0;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto *pick = dynamic_cast<TFormSelectData *>(&d);
        // -1 marks a dialog of another kind. The expected 4 leaves out the fifth baseline, A-1,
        // whose kind is not one of the four.
        offered = pick ? pick->settings().ListSource->recordCount() : -1;
        // The list shows the journal number the duplicate refusal names.
        const db::Field *journal = pick ? pick->settings().ListSource->findField("naploszam") : nullptr;
        EXPECT_TRUE(journal && journal->visible);
        EXPECT_TRUE(pick && pick->settings().ListSource->locate("datum_kelt", QDate(2024, 2, 3)));
        pick->Pick();
        return pick->result();
    });
    w.DoInsert();
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(offered, 4);
    EXPECT_EQ(w.focusWidget(), w.DBEditKeltHely->edit);
    w.DoPost();
    // The defaults are compared as one string. In SQL a null in a || chain makes the whole result
    // null, so a missing default fails the test. The coalesce at the end works the other way: it
    // gives 'üres' when all the columns in it are null, and otherwise the first value that should
    // not be there.
    EXPECT_EQ(row("dolgozo_hajos",
                  "datum_kelt || '/' || naploszam || '/[' || tipusa || ']/' || fajta || '/' || alkalmas_fedelzet || '/' ||"
                  " alkalmas_gep || '/' || alkalmas_seged || '/' || allampolgarsag || '/' || ful_jkar || ful_bkar ||"
                  " ful_keszulek || latas_eszkoz || '/' || ful_eredmenykar || '/' || s_fej || s_egyeb || '/' ||"
                  " latas_kov_jtav || latas_kov_bszin || '/' || latas_jobb || latas_ball || '/' || latas_szinlatas || '/' ||"
                  " kelthely || '/' || alairas_nev || '/' || coalesce(datum_ervenyes::text, alkalmas_kedvteles,"
                  " belviz_tengeri, intezkedes, oltas, felulvizsgalat, teheremeles, 'üres')"),
              "2024-02-03/H-3/[személyszállító ]/előzetes/alkalmas/alkalmas/alkalmas/Magyar/nemnemnemnem/megfelelő/"
              "normálisnormális/megfelelőmegfelelő/teljesteljes/normális/Szeged/Dr. Orvos Olga/üres");
    // The trailing space belongs to the value: the list entry and the stored text must match to
    // the character for the combo to show it.
    EXPECT_EQ(w.editorAs<ui::DBSuggestComboBox>("tipusa")->currentText(), "személyszállító ");

    // The same examination again, in another letter case: refused.
    database.exec("UPDATE dolgozo_alap SET naploszam = 'h-3' WHERE naploszam = 'H-3'");
    answerPick("2024-02-03");
    w.DoInsert();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_hajos"), "1");

    // The hearing note toggles; the window's job copy leaves the sheet in editing.
    EXPECT_TRUE(w.LabelHallasMegjegyzes->isHidden());
    w.SpeedButtonHallas->click();
    EXPECT_FALSE(w.LabelHallasMegjegyzes->isHidden());
    w.SpeedButtonHallas->click();
    EXPECT_TRUE(w.LabelHallasMegjegyzes->isHidden());
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '8341', 'Matróz')")
                      .arg(employee));
    // The job was added by SQL. Going to another employee and back, then opening the sheet again,
    // lets the windows pick it up before the copy button is used.
    locate("Béla");
    locate("Aladár");
    w.hide();
    openSheet<TFormDolgozo_Hajos>();
    // The sheet was being browsed, so the button itself starts the edit and leaves it open; the
    // save below is what stores the code and the job.
    w.jobCopyButtons[0]->click();
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("feorszoveg").asString(), "Matróz");
    w.DoPost();
    EXPECT_EQ(row("dolgozo_hajos", "feorszam || ' ' || feorszoveg"), "8341 Matróz");
}

TEST_F(BoatCrew, EveryEditorOfTheSheetAndTheOpinionWritesItsOwnColumn)
{
    // The three cases differ in window, dataset and the part of the window searched, so each is
    // given by functions that run when its turn comes. For the declarations the search starts at
    // their own list's widget, which keeps the sheet's editors out.
    struct Case {
        const char *table;
        std::function<RecordWindow &()> open;
        std::function<db::Dataset &(RecordWindow &)> dataset;
        std::function<QWidget &(RecordWindow &)> root;
        int atLeast;
    } cases[] = {
        {"dolgozo_hajos", [&]() -> RecordWindow & { return openSheet<TFormDolgozo_Hajos>(); },
         [](RecordWindow &w) -> db::Dataset & { return w.dataset(); }, [](RecordWindow &w) -> QWidget & { return w; }, 100},
        {"dolgozo_hajos_ny", [&]() -> RecordWindow & { return openSheet<TFormDolgozo_Hajos>(); },
         [](RecordWindow &w) -> db::Dataset & { return static_cast<TFormDolgozo_Hajos &>(w).ZQueryDolgozo_Hajos_Ny(); },
         [](RecordWindow &w) -> QWidget & { return *static_cast<TFormDolgozo_Hajos &>(w).declarations().widget(); }, 49},
        {"dolgozo_foglalkoz", [&]() -> RecordWindow & { return openSheet<TFormDolgozo_Foglalkoz>(); },
         [](RecordWindow &w) -> db::Dataset & { return w.dataset(); }, [](RecordWindow &w) -> QWidget & { return w; }, 98},
    };
    const int alap = addBaseline("2024-03-01", "M-1", "Belvízi hajós");
    // The rows are written by SQL, which leaves most columns at the schema's values and avoids the
    // picks. The sheet's key is needed for the declaration inserted next.
    const int sheetKod = scalar(QStringLiteral("INSERT INTO dolgozo_hajos (dolgozo_hajos_pkod, dolgozo_hajos_tkod, dolgozo_hajos_dkod,"
                                               " dolgozo_hajos_akod, datum_kelt) VALUES (%1, %2, %3, %4, '2024-03-01')"
                                               " RETURNING dolgozo_hajos_kod")
                                    .arg(partner)
                                    .arg(site)
                                    .arg(employee)
                                    .arg(alap))
                             .toInt();
    // Each arg() fills the lowest marker left in every place it occurs, so %1, %2, %3 and %5 go
    // into both statements with one call each, while %4, the sheet, is in the first alone.
    database.exec(QStringLiteral("INSERT INTO dolgozo_hajos_ny (dolgozo_hajos_ny_pkod, dolgozo_hajos_ny_tkod, dolgozo_hajos_ny_dkod,"
                                 " dolgozo_hajos_ny_hkod, dolgozo_hajos_ny_akod, datum_kelt) VALUES (%1, %2, %3, %4, %5, '2024-03-02');"
                                 "INSERT INTO dolgozo_foglalkoz (dolgozo_foglalkoz_pkod, dolgozo_foglalkoz_tkod,"
                                 " dolgozo_foglalkoz_dkod, dolgozo_foglalkoz_akod, datum_kelt) VALUES (%1, %2, %3, %5, '2024-03-01')")
                      .arg(partner)
                      .arg(site)
                      .arg(employee)
                      .arg(sheetKod)
                      .arg(alap));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        RecordWindow &w = c.open();
        db::Dataset &d = c.dataset(w);
        expectEachEditorWritesItsColumn(c.root(w), d, c.atLeast);
        w.hide();
        // Destroys the window before the next case opens its own; the references w and d must not
        // be used after this.
        sheet.reset();
    }
}

// Declarations hang on the current sheet in three ways tested here: new ones get its key, the list
// shows its own, and its delete takes them along in one transaction. The four witnesses end up as
// first and fourth under the first sheet, second and third under the second.
TEST_F(BoatCrew, DeclarationsFollowTheirSheetAndGoWithItAllOrNothing)
{
    TFormDolgozo_Hajos &w = openSheet<TFormDolgozo_Hajos>();
    DetailList &ny = w.declarations();
    // No sheet yet: no declaration.
    ny.routines().DoInsert();
    EXPECT_FALSE(ny.dataset().isEditing());
    EXPECT_TRUE(dialogs.sawText("Nyilatkozatott csak adott vizsgálathoz lehet felvenni!"));

    const int first = newSheet(w, "2024-01-10", "H-1");
    newDeclaration(w, "Első tanú");
    // The new declaration takes the sheet's key and also the sheet's baseline key, the user's
    // place and today's date; its question flag starts as false, not null.
    EXPECT_EQ(row("dolgozo_hajos_ny", "dolgozo_hajos_ny_hkod || '/' || (dolgozo_hajos_ny_akod = " +
                                          QString::number(scalar("SELECT dolgozo_hajos_akod FROM dolgozo_hajos").toInt()) +
                                          ") || '/' || kelthely || '/' || (datum_kelt = current_date) || '/' || _17_serv"),
              QStringLiteral("%1/true/Szeged/true/false").arg(first));
    const int second = newSheet(w, "2024-02-10", "H-2");
    EXPECT_TRUE(witnesses(ny.dataset()).isEmpty()) << "the new sheet has none yet";
    newDeclaration(w, "Második tanú");
    newDeclaration(w, "Harmadik tanú");

    // Moving between the sheets: the list and a new declaration follow.
    ASSERT_TRUE(w.dataset().locate("dolgozo_hajos_kod", first));
    EXPECT_EQ(witnesses(ny.dataset()), QStringList{"Első tanú"});
    newDeclaration(w, "Negyedik tanú");
    EXPECT_EQ(row("dolgozo_hajos_ny", "dolgozo_hajos_ny_hkod"), QString::number(first));

    // Not while the sheet is being edited; the print stays off while a declaration is typed.
    dialogs.shown.clear();
    // With the sheet open for editing a new declaration is refused. After the cancel the same call
    // works, and the print button then goes off until the declaration is cancelled too.
    w.DoEdit();
    ny.routines().DoInsert();
    EXPECT_FALSE(ny.dataset().isEditing());
    EXPECT_TRUE(dialogs.sawText("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
    w.DoCancel();
    ny.routines().DoInsert();
    EXPECT_FALSE(w.SpeedButtonPrint->isEnabled());
    ny.routines().DoCancel();
    EXPECT_TRUE(w.SpeedButtonPrint->isEnabled());

    // A refused declaration delete tells the user.
    database.exec("CREATE FUNCTION nem_torolheto() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN IF OLD.tanunev = 'Negyedik tanú' THEN RAISE EXCEPTION 'tiltott'; END IF; RETURN OLD; END $$;"
                  "CREATE TRIGGER ny_torles BEFORE DELETE ON dolgozo_hajos_ny FOR EACH ROW EXECUTE FUNCTION nem_torolheto()");
    ASSERT_TRUE(ny.dataset().locate("tanunev", "Negyedik tanú"));
    ny.routines().DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_hajos_ny"), "4");

    // The first sheet's delete is refused by its declaration: sheet and declarations stay.
    dialogs.shown.clear();
    // The first sheet is still the current one. It has a declaration that can be deleted and one
    // that cannot, so the two left afterwards prove that whatever had been deleted before the
    // refusal was rolled back.
    w.DoDelete();
    // The first dialog is the question before the delete and the last one the refusal, hence front
    // and back.
    EXPECT_EQ(dialogs.shown.front().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_hajos_ny WHERE dolgozo_hajos_ny_hkod = " + QString::number(first)), "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_hajos"), "2");

    // The second sheet goes with exactly its own declarations.
    ASSERT_TRUE(w.dataset().locate("dolgozo_hajos_kod", second));
    w.DoDelete();
    EXPECT_EQ(scalar("SELECT string_agg(tanunev, ',' ORDER BY tanunev) FROM dolgozo_hajos_ny"), "Első tanú,Negyedik tanú");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo_hajos"), "1");
    // The first sheet is the only one left and so the current one; the list has moved on to its
    // two declarations.
    EXPECT_EQ(witnesses(ny.dataset()).size(), 2);
}

TEST_F(BoatCrew, ThePrintoutsOfASheet)
{
    // The postcode is emptied while town and street are filled, to show that the sheet then prints
    // no part of the address.
    database.exec(QStringLiteral("UPDATE dolgozo SET neme = 'férfi', isz = '', telepules = 'Szeged', cim = 'Fő utca 1.',"
                                 " utlevel = 'AB123456', hajo_szkonyvsz = 'SZK-9' WHERE dolgozo_kod = %1")
                      .arg(employee));
    // The employee was changed by SQL, so the list is read again and the employee located before
    // the sheet window opens and takes the data over.
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormDolgozo_Hajos &w = openSheet<TFormDolgozo_Hajos>();
    const int kod = newSheet(w, "2024-01-10", "H-1");
    database.exec(QStringLiteral("UPDATE dolgozo_alap SET sziv = 'szabályos', magassag = '180', pulzus = '72' "));
    // A distinct text goes into the skin column because it must be missing from the print;
    // 'normális' there could not be told from the other items. The job has a name but an empty
    // code, which must suppress its line.
    database.exec(QStringLiteral("UPDATE dolgozo_hajos SET s_bor = 'BŐRLELET', s_viszer = 'rendellenes', s_hasureg = 'HAS',"
                                 " feorszam = '', feorszoveg = 'Matróz', egyeb_nev1 = 'EKG', egyeb_eredmeny1 = 'negatív'"
                                 " WHERE dolgozo_hajos_kod = %1")
                      .arg(kod));
    w.RefreshAndLocate(false);

    const QString sheet = printedDocument([&] { w.DoPrintSheet(); }).pageTexts().join("\n");
    // These texts mix sources: the heart rhythm comes from the baseline, the veins from the sheet,
    // the book number from the employee. The line break in them separates a label from its value.
    for (const char *text : {"HAJÓS EGÉSZSÉGÜGYI TÖRZSLAP", "Szívritmus:\nszabályos", "Viszerek:\nrendellenes",
                             " Hasüreg és zsigerek:\nHAS", "EKG: negatív", "Hajó típusa:\nszemélyszállító ", "SZK-9",
                             "Mellkasröntgen vizsgálat időpontja (év/hó/nap) "})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(sheet.contains("BŐRLELET")) << "the skin is not printed";
    EXPECT_FALSE(sheet.contains("Fő utca")) << "no address without a postcode";
    EXPECT_FALSE(sheet.contains("Matróz")) << "no job line without a FEOR code";
    EXPECT_FALSE(sheet.contains("55555")) << "the stamp number follows the user's flag";
    // The 25 status items less the skin and the two changed ones, and the colour vision.
    EXPECT_EQ(sheet.count("normális"), 23) << "each status item once";

    const QString certificate = printedDocument([&] { w.DoPrintCertificate(); }).pageTexts().join("\n");
    // The same user with the same flag switched off: the sheet above left the number out, the
    // certificate prints it.
    EXPECT_TRUE(certificate.contains("55555")) << "the certificate always has the stamp number";
    EXPECT_TRUE(certificate.contains("AB123456"));

    // The baseline gone to another kind: nothing prints.
    database.exec("UPDATE dolgozo_alap SET vizsgalatfajta = 'Előzetes munkaköri'");
    dialogs.shown.clear();
    EXPECT_EQ(printedDocument([&] { w.DoPrintSheet(); }).pageCount(), 0);
    EXPECT_TRUE(dialogs.sawText("Az adott naplószámhoz nem található az alapstátusz!"));
}

TEST_F(BoatCrew, TheDeclarationPrintsItsBoxesAndDataOnlyAsTicked)
{
    TFormDolgozo_Hajos &w = openSheet<TFormDolgozo_Hajos>();
    newSheet(w, "2024-01-10", "H-1");
    const auto print = [&] { return printedDocument([&] { w.DoPrintDeclaration(); }); };

    // No declaration: the blank question form, with or without the boxes.
    report::Document blank = print();
    ASSERT_EQ(blank.pageCount(), 2);
    QString text = blank.pageTexts().join("\n");
    EXPECT_TRUE(text.contains("A MUNKAVÁLLALÓ NYILATKOZATA AZ EGÉSZSÉGI ÁLLAPOTÁRÓL"));
    // Index 45 is the 46th question, the last of the 46 boxes counted below, so the form is
    // printed to its end.
    EXPECT_TRUE(text.contains(boatcrew::DeclarationItems()[45].caption));
    EXPECT_TRUE(text.contains("Ezennel  igazolom,  hogy  a  fenti  nyilatkozat"));
    EXPECT_FALSE(text.contains("Aladár"));
    EXPECT_EQ(boxes(blank), 0);

    newDeclaration(w, "Tanú Tivadar");
    DetailList &ny = w.declarations();
    // newDeclaration saved the row with no question ticked, so it is edited again here. The two
    // ticks are the two crossed boxes expected below, one of them on the last question.
    ny.dataset().edit();
    ny.dataset().fieldByName("_3_hallas").setAsBoolean(true);
    ny.dataset().fieldByName("_46_szedgyogy").setAsBoolean(true);
    ny.dataset().fieldByName("gyogyszer").setAsString("Aspirin");
    ny.routines().DoPost();

    // Each check box rules its own group: personal brings the name and the medicines; answers
    // brings the boxes, the witness and the date. With both off a stored declaration prints as
    // empty as the blank form.
    struct Case {
        bool personal, answers;
        int boxes, crossed;
        bool name, medicines, witness, date;
    } cases[] = {
        {false, false, 0, 0, false, false, false, false},
        {true, false, 0, 0, true, true, false, false},
        {false, true, 46, 2, false, false, true, true},
        {true, true, 46, 2, true, true, true, true},
    };
    const QString today = DateToText(QDate::currentDate());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.personal) + "/" + std::to_string(c.answers));
        // Both boxes are set in every round, so no case depends on what the one before it left.
        w.CheckBoxDolgozo->setChecked(c.personal);
        w.CheckBoxKerdesek->setChecked(c.answers);
        const report::Document doc = print();
        text = doc.pageTexts().join("\n");
        EXPECT_EQ(boxes(doc), c.boxes);
        EXPECT_EQ(crossedBoxes(doc), c.crossed);
        EXPECT_EQ(text.contains("Aladár"), c.name);
        EXPECT_EQ(text.contains("Aspirin"), c.medicines);
        EXPECT_EQ(text.contains("Tanú Tivadar"), c.witness);
        // Place and date stand together twice on the form when the answers are printed, so a count
        // is needed where contains would accept one.
        EXPECT_EQ(text.count("Szeged, " + today), c.date ? 2 : 0);
    }
}

TEST_F(BoatCrew, TheEmployabilityOpinionAndItsClientCopy)
{
    TFormDolgozo_Foglalkoz &w = openSheet<TFormDolgozo_Foglalkoz>();
    EXPECT_EQ(w.windowTitle(), "Szakvélemény a foglalkoztathatóságról");
    db::Query &d = w.dataset();
    // Without an examination of its kind the pick does not open: the message names it.
    addBaseline("2024-01-01", "F-0", "Belvízi hajós");
    answerPick();
    w.DoInsert();
    EXPECT_EQ(picksShown, 0);
    EXPECT_FALSE(d.isEditing());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "A dolgozónak nincs „Foglalkoztathatóság” fajtájú alapstátusza (vizsgálata)! Először azt kell rögzíteni.");
    // The pick did not open, so its handler is still waiting and would otherwise answer the next
    // one without choosing the examination meant there.
    dialogs.modalHandlers.clear();

    addBaseline("2024-04-01", "F-1", "Foglalkoztathatóság");
    answerPick("2024-04-01");
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    w.DoPost();
    ASSERT_FALSE(d.isEditing());
    // One value stands for eight flags: the OR is false only when all of them are false. A flag
    // left null would make it null, and the whole string with it.
    EXPECT_EQ(row("dolgozo_foglalkoz",
                  "naploszam || '/' || datum_kelt || '/' || (csokken or nemcsokken or foglalkozhat or idegfoglkozhat or"
                  " nemfoglalkozhat or egfoglalkozhat or _1_1_ki or _7_3_ko)"),
              "F-1/2024-04-01/false");

    // F9 does nothing here.
    const int page = w.editorPages()->currentIndex();
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(w.editorPages()->currentIndex(), page);

    // The client copy: "Nincsen" under both headings, then the ticked items in item order.
    const auto clientCopy = [&] { return printedDocument([&] { w.DoPrintClientCopy(); }).pageTexts().join("\n"); };
    QString copy = clientCopy();
    EXPECT_TRUE(copy.contains("Foglalkoztatási korlátozások:\nNincsen")) << copy.toStdString();
    EXPECT_TRUE(copy.contains("Foglalkoztatási kizárások:\nNincsen"));
    // The columns ending in _ko belong under the restrictions and those in _ki under the
    // exclusions. 7.3 is set ahead of 1.2, yet 1.2 has to print first, as the order is that of the
    // items.
    database.exec("UPDATE dolgozo_foglalkoz SET _7_3_ko = true, _1_2_ko = true, _5_1_ki = true");
    w.RefreshAndLocate(false);
    copy = clientCopy();
    const auto &items = employability::RestrictionItems();
    // Takes the text from the program's own item table, so the test follows a change of wording
    // there. An unknown code gives an empty text.
    const auto caption = [&](const char *code) {
        for (const auto &i : items)
            if (i.code == QLatin1String(code))
                return i.caption;
        return QString();
    };
    EXPECT_TRUE(copy.contains("Foglalkoztatási korlátozások:\n" + caption("1_2") + "\n" + caption("7_3")))
        << copy.toStdString();
    EXPECT_TRUE(copy.contains("Foglalkoztatási kizárások:\n" + caption("5_1")));
    EXPECT_EQ(copy.count("Nincsen"), 0) << "both lists made anew";

    // The detailed opinion: the misspelt 7.2, each box on its own column.
    const report::Document detailed = printedDocument([&] { w.DoPrintOpinion(); });
    EXPECT_EQ(detailed.pageCount(), 2);
    EXPECT_TRUE(detailed.pageTexts().join("\n").contains("7.2. Túlmunkát, nyújtott műszakot igénylő munkahelyen munkát nem végezht"));
    // The three columns ticked above and no more: a box bound to the wrong column would be crossed
    // as an extra or be missing.
    EXPECT_EQ(crossedBoxes(detailed), 3);

    // The job copy saves a browsing row at once and leaves an edited one in editing;
    // a refused write says so.
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '4111', 'Irodai')")
                      .arg(employee));
    locate("Béla");
    locate("Aladár");
    w.hide();
    TFormDolgozo_Foglalkoz &v = openSheet<TFormDolgozo_Foglalkoz>();
    // This row is being browsed, and unlike the boat-crew sheet the window stores the copied job
    // at once without staying in editing. In the edited row below the button changes the row and
    // leaves the saving to the user.
    v.jobCopyButtons[0]->click();
    EXPECT_FALSE(v.dataset().isEditing());
    EXPECT_EQ(row("dolgozo_foglalkoz", "feorszoveg"), "Irodai");
    v.DoEdit();
    v.jobClearButtons[0]->click();
    EXPECT_TRUE(v.dataset().isEditing());
    v.DoCancel();
    // Adding the constraint checks the existing row, which passes with the old name. The user is
    // then given the one name it forbids, so the signature button's write is refused by the
    // server.
    database.exec("ALTER TABLE dolgozo_foglalkoz ADD CONSTRAINT nincs_orvos CHECK (alairas_nev <> 'Dr. Tiltott')");
    database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Tiltott' WHERE felhasznalo = 'admin'");
    ReopenCurrentUser();
    dialogs.shown.clear();
    v.SpeedButtonAlairas->click();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("A mentés nem sikerült!")) << dialogs.shown.back().text.toStdString();
    // The refused name is not stored; the row keeps the signature it was saved with.
    EXPECT_EQ(row("dolgozo_foglalkoz", "alairas_nev"), "Dr. Orvos Olga");
}

// Typing into the empty window: the first letter starts the new row, whose
// baseline pick opens before the letter is taken; the letter goes to the pick
// with the ones typed after it, none is left behind in the field.
TEST_F(BoatCrew, TypingIntoTheEmptyEmployabilityWindowKeepsTheLettersTogether)
{
    // The place must differ from the word typed below. With Szeged as the user's place, typed
    // letters left in the field could not be told from the program's own value.
    database.exec("UPDATE zenka_user SET kelthely = 'Pécs' WHERE felhasznalo = 'admin'");
    ReopenCurrentUser();
    TFormDolgozo_Foglalkoz &w = openSheet<TFormDolgozo_Foglalkoz>();
    db::Query &d = w.dataset();
    ASSERT_TRUE(d.isEmpty());
    addBaseline("2024-04-01", "F-1", "Foglalkoztathatóság");
    QString searched;
    // The handler plays the user while the pick is open: it types on, then chooses. It runs inside
    // the key press further down, so all of it is over when that call returns.
    dialogs.modalHandlers.push_back([&](QDialog &dialog) {
        auto *pick = dynamic_cast<TFormSelectData *>(&dialog);
        if (!pick)
            return int(QDialog::Rejected);
        // The handler stands in for the dialog's own loop, so the pick is shown here and later
        // hidden by hand; keys need a visible window to go to.
        pick->show();
        QCoreApplication::processEvents();   // the pick runs: the first letter arrives
        QTest::keyClicks(pick->EditFind, "zeged");   // typed on while it is open
        searched = pick->EditFind->text();
        // The search text matches no examination date, so the row is located directly before it is
        // chosen.
        EXPECT_TRUE(pick->settings().ListSource->locate("datum_kelt", QDate(2024, 4, 1)));
        pick->Pick();
        pick->hide();
        return pick->result();
    });
    QLineEdit *place = w.DBEditKeltHely->edit;
    place->setFocus();
    QTest::keyClick(place, 'S');
    // The S pressed in the place field and the "zeged" typed into the open pick, joined in order
    // and with nothing lost or doubled.
    EXPECT_EQ(searched, "Szeged");
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    EXPECT_EQ(d.fieldByName("kelthely").asString(), "Pécs") << "the program's value, no letter of the typed word";
    EXPECT_EQ(d.fieldByName("naploszam").asString(), "F-1");
}

TEST_F(BoatCrew, TheAccidentLetter)
{
    database.exec(QStringLiteral("UPDATE dolgozo SET isz = '', telepules = 'Szeged', cim = 'Fő utca 1.' WHERE dolgozo_kod = %1")
                      .arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormMunkabaleset &w = openSheet<TFormMunkabaleset>();
    db::Query &d = w.dataset();
    w.DoInsert();
    ASSERT_EQ(d.state(), db::DatasetState::Insert) << "no baseline needed";
    // A date editor may pass the focus to a line edit inside it, so the editor and its inner
    // widgets are both accepted.
    EXPECT_TRUE(w.focusWidget() == w.DBDateEditBaleset || w.DBDateEditBaleset->isAncestorOf(w.focusWidget()));
    d.fieldByName("datum_baleset").setAsDate(QDate(2024, 5, 6));
    // Hour and minute are texts and print as typed: 7 and 5 give "7.5", without a leading zero.
    d.fieldByName("baleset_ora").setAsString("7");
    d.fieldByName("baleset_perc").setAsString("5");
    d.fieldByName("reszvetel").setAsString("részt kívánok venni");
    d.fieldByName("mbsorszam").setAsString("12");
    w.DoPost();
    ASSERT_FALSE(d.isEditing());
    EXPECT_EQ(row("egyeb_baleset", "sulyossag || '/' || kelthely || '/' || alairas_nev || '/' || (datum_kelt = current_date)"),
              "nem súlyos/Szeged/Dr. Orvos Olga/true");

    // Signed by whoever is logged in now, with the stamp number by the user's flag.
    database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Másik Márta', pecsetszam_van = true WHERE felhasznalo = 'admin'");
    ReopenCurrentUser();
    const QString letter = printedDocument([&] { w.DoPrint(); }).pageTexts().join("\n");
    EXPECT_TRUE(w.AccidentSentence().endsWith(
        "hogy  a 2024. 05. 06., 7.5 órakor a működési területén bekövetkezett munkaképtelenséggel"
        " járó nem súlyos munkabaleset  kivizsgálásában  az  1993.  évi  XCIII.  törvény  64. §  (4)"
        "  bekezdését  figyelembe  véve  részt kívánok venni"))
        << w.AccidentSentence().toStdString();
    // simplified() turns line breaks and runs of blanks into single spaces, so the check does not
    // depend on where the letter wraps its lines.
    EXPECT_TRUE(letter.simplified().contains("7.5 órakor")) << letter.toStdString();
    EXPECT_TRUE(letter.contains("Lakcím:\nSzeged, Fő utca 1.")) << "the address without its postcode, no comma before the town";
    EXPECT_TRUE(letter.contains("12sorszámú munkabaleset"));
    EXPECT_TRUE(letter.contains("Dr. Másik Márta"));
    EXPECT_FALSE(letter.contains("Dr. Orvos Olga"));
    EXPECT_TRUE(letter.contains("55555"));
}

// Two memos of ten lines each and a birth place as long as its column: the
// memos' lines all print above "Üdvözlettel:", the signature following the
// last of them on its sheet, and the birth date keeps its line whole.
TEST_F(BoatCrew, TheAccidentLettersSignatureFollowsItsMemosLastLines)
{
    // The text has 64 characters, and left(60) cuts it to the length of its column, so the longest
    // place that can be stored is printed.
    const QString place = QStringLiteral("Hódmezővásárhely-Kishomok, Kertváros és Szőlőskert településrész");
    database.exec(QStringLiteral("UPDATE dolgozo SET szuletes_hely = '%1', datum_szuletes = '1980-05-06' WHERE dolgozo_kod = %2")
                      .arg(place.left(60))
                      .arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormMunkabaleset &w = openSheet<TFormMunkabaleset>();
    db::Query &d = w.dataset();
    w.DoInsert();
    QStringList description, findings;
    // The running number makes every line unique, so a line found in the print is that very line
    // and its place can be compared with the greeting's.
    for (int i = 1; i <= 10; ++i) {
        description << QStringLiteral("A baleset leírásának %1. sora: a létráról lelépve megcsúszott.").arg(i);
        findings << QStringLiteral("A kivizsgálás %1. sora: a munkavédelmi oktatást megkapta.").arg(i);
    }
    d.fieldByName("datum_baleset").setAsDate(QDate(2024, 5, 6));
    d.fieldByName("mbleiras").setAsString(description.join('\n'));
    d.fieldByName("mbeszrevetel").setAsString(findings.join('\n'));
    w.DoPost();
    ASSERT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();

    // Set up before printing, so that the warnings raised while the report is made can be handed
    // to the legibility check after it.
    const test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.DoPrint(); });
    test::expectLegible(doc, told);
    const QStringList all = doc.allLines();
    const qsizetype greeting = all.indexOf(QStringLiteral("Üdvözlettel:"));
    ASSERT_GE(greeting, 0) << all.join('|').toStdString();
    for (const QString &line : description + findings) {
        const qsizetype at = all.indexOf(line);
        // indexOf gives -1 for a missing line. That would pass the comparison with the greeting
        // below, so presence is required first.
        ASSERT_GE(at, 0) << line.toStdString();
        EXPECT_LT(at, greeting) << line.toStdString();
    }
    // The place and date, the greeting and the signature stand together.
    std::set<int> signedPages;
    // A set keeps a page number once however many of the five texts stand on it, so its size is
    // the number of pages the closing block is spread over.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const QString &t : {QStringLiteral("Kelt:"), QStringLiteral("Üdvözlettel:"), QStringLiteral("P.H."),
                                 QStringLiteral("Dr. Orvos Olga"), QStringLiteral("Foglalkozás-egészségügyi orvos")})
            if (doc.pageLines(p).contains(t))
                signedPages.insert(p);
    EXPECT_EQ(signedPages.size(), 1u) << all.join('|').toStdString();
    bool dateWhole = false;
    // The date is looked for with non-breaking spaces in place of its two blanks. They are what
    // keeps it on one line beside the long birth place.
    for (const QString &line : all)
        dateWhole = dateWhole || line.contains(QString(QStringLiteral("1980. 05. 06.")).replace(' ', QChar::Nbsp));
    EXPECT_TRUE(dateWhole) << all.join('|').toStdString();
    EXPECT_TRUE(test::printedWhole(doc.pageLines(0), place.left(60))) << doc.pageLines(0).join('|').toStdString();
}

TEST_F(BoatCrew, TheirTextWindowsOpenThroughTheTable)
{
    registerEmployeeWindows();
    // The registration gives the program the classes and the table maps names to windows; both
    // have to be there before findProgramWindow can look one up by its class name.
    makeWindowTable();
    const std::pair<const char *, const char *> expected[] = {
        {"TFormHelp19", "21/2002. (XI. 8.) GKM-ESzCsM együttes rendelet"},
        {"TFormHelp12", "Megjegyzés"},
        {"TFormHelp21", "Munkavédelmi törvény változása"}};
    for (const auto &[className, caption] : expected) {
        auto *w = qobject_cast<FixedTextWindow *>(findProgramWindow(QString::fromLatin1(className)));
        // The cast gives null both when the name is not found and when it leads to a window of
        // another kind.
        ASSERT_NE(w, nullptr) << className;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption));
        EXPECT_FALSE(w->shownText().isEmpty());
    }
    // The regulation button of the sheet opens its window modally.
    TFormDolgozo_Hajos &h = openSheet<TFormDolgozo_Hajos>();
    // The fixture's count runs on through the test, so the click is measured as a difference:
    // exactly one more modal window.
    const int before = dialogs.modalCount;
    h.SpeedButtonRendelet->click();
    EXPECT_EQ(dialogs.modalCount, before + 1);
}

} // namespace
