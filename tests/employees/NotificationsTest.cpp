// The occupational-disease notifications on the project's schema: the new
// row with its identifier, the exposure pick and the job copy left in
// editing, the region list that leaves the place of issue alone, the
// parameters under their notification and the delete of both in one
// transaction, and the character boxes of the two printed forms.
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/DetailList.h"
#include "core/users/CurrentUser.h"
#include "employees/EmployeeWindows.h"
#include "employees/notifications/TFormDolgozo_Exp.h"
#include "employers/codes/TFormExpozicioKodok.h"
#include "platform/report/Document.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/SheetFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// The helpers work through the window's own commands instead of SQL, so a row made here carries
// the defaults the window fills in and passes the same checks as a user's row.
class Notifications : public test::SheetFixture {
protected:
    void SetUp() override
    {
        // This override takes the place of the base SetUp, so without the call nothing the base
        // fixture prepares would be there for the signing doctor or the tests.
        SheetFixture::SetUp();
        setSigningDoctor();
    }
    // Saves a row with nothing but the window's defaults and returns its key, read after the post.
    // The function returns a value, so it can only use EXPECT: a failed save is reported with the
    // dialogs shown, and the test goes on.
    int newNotification(TFormDolgozo_Exp &w)
    {
        w.DoInsert();
        EXPECT_EQ(w.dataset().state(), db::DatasetState::Insert);
        w.DoPost();
        EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
        return w.dataset().fieldByName("dolgozo_exp_kod").asInteger();
    }
    // The parameter goes under the notification the window stands on, so a saved one must be
    // selected first; without it the insert is refused. A failing ASSERT leaves only this helper,
    // not the calling test.
    void newParameter(TFormDolgozo_Exp &w, const QString &name, bool urine = false)
    {
        DetailList &bio = w.parameters();
        bio.routines().DoInsert();
        ASSERT_EQ(bio.dataset().state(), db::DatasetState::Insert);
        bio.dataset().fieldByName("parameter").setAsString(name);
        bio.dataset().fieldByName("ertek").setAsString("1,5");
        bio.dataset().fieldByName("me").setAsString("mg/l");
        bio.dataset().fieldByName("vervizelet").setAsBoolean(urine);
        bio.routines().DoPost();
        EXPECT_FALSE(bio.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    }
    // The texts of the character boxes of a page, in drawing order.
    static QStringList boxTexts(const report::Document &doc, int page)
    {
        QStringList out;
        // Trimming turns a group of blank boxes into an empty string instead of dropping it, so
        // the groups behind it keep their positions in the expected lists.
        for (const report::DrawOp &op : doc.pages.at(size_t(page)).ops)
            if (op.kind == report::DrawOp::Kind::CharBoxes)
                out << op.text.trimmed();
        return out;
    }
    // Counts the crossed rectangles of a page, which is how a ticked answer is drawn. Pages count
    // from 0, and at() throws for a page the document does not have.
    static int crossed(const report::Document &doc, int page)
    {
        int n = 0;
        for (const report::DrawOp &op : doc.pages.at(size_t(page)).ops)
            n += op.kind == report::DrawOp::Kind::Rect && op.cross;
        return n;
    }
    // Writes the fields in the order given and saves at once, so the caller gets the row back out
    // of editing. The values are variants, which lets dates and booleans go in without being
    // turned into text.
    void set(TFormDolgozo_Exp &w, const std::vector<std::pair<QString, QVariant>> &values)
    {
        db::Query &d = w.dataset();
        // A row that is already being edited or inserted is continued as it is.
        if (!d.isEditing())
            d.edit();
        for (const auto &[field, value] : values)
            d.fieldByName(field).setValue(value);
        w.DoPost();
        ASSERT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    }
};

// The steps build on one row and each starts from a saved state. This matters because the pick and
// the job copy are judged by whether they bring the dataset into editing and leave it there.
TEST_F(Notifications, ANewNotificationItsIdentifierThePickAndTheJobCopy)
{
    registerEmployeeWindows();
    makeWindowTable();
    TFormDolgozo_Exp &w = openSheet<TFormDolgozo_Exp>();
    EXPECT_EQ(w.LabelPecsetszam->text(), "55555");
    w.DoInsert();
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(picksShown, 0) << "no baseline pick";
    EXPECT_EQ(w.focusWidget(), w.editor("datum_kelt"));
    w.DoPost();
    // The identifier holds the last two digits of the year, 2024 giving "24"; taking them from
    // today's date keeps the test valid in later years.
    const QString year = QString::number(QDate::currentDate().year()).right(2);
    // Joining with || gives NULL as soon as one part is NULL, so the comparison also proves that
    // the defaults are filled. The coalesce yields "üres" only when serial, region and diagnosis
    // are all NULL.
    EXPECT_EQ(row("dolgozo_exp", "bejazon_ev || '/' || (datum_kelt = current_date) || '/' ||"
                                 " (datum_bejelentes = current_date) || '/' || kelthely || '/' || _4_elozetes ||"
                                 " '/' || coalesce(bejazon_sorszam, regio, diagnozis, 'üres')"),
              year + "/true/true/Szeged/false/üres");

    // Enter in the region list keeps the place of issue.
    w.DoEdit();
    auto *regio = qobject_cast<ui::DBSuggestComboBox *>(w.editor("regio"));
    // The next lines use the pointer, so a failed cast has to end the test here.
    ASSERT_NE(regio, nullptr);
    regio->setFocus();
    regio->lineEdit()->setText("05 - Dél-alföldi régió");
    // QLineEdit sends textEdited only for a user's typing and not for setText, so the signal is
    // sent by hand to make the list react as it does to the keyboard.
    emit regio->lineEdit()->textEdited("05 - Dél-alföldi régió");
    QTest::keyClick(regio->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.dataset().fieldByName("kelthely").asString(), "Szeged");
    EXPECT_EQ(w.dataset().fieldByName("regio").asString(), "05 - Dél-alföldi régió");
    w.DoPost();

    // The exposure picker writes into this row and leaves it in editing.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        // The handler answers in place of the user while the dialog is open. EXPECT does not stop
        // it, so the pointer is tested again before the pick is written.
        auto *picker = dynamic_cast<TFormExpozicioKodok *>(&d);
        EXPECT_TRUE(picker && picker->Target.dataset() == &w.dataset());
        if (picker)
            picker->Target.write({{"diagnozis", "[503] "}});
        // The dialog counts as accepted, as if the user had confirmed the pick.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(w.SpeedButtonExpozicio->toolTip(), "Expozicíó kiválasztása");
    // The dialog is modal, so the whole pick happens within this click; that is why the handler is
    // queued beforehand.
    w.SpeedButtonExpozicio->click();
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("diagnozis").asString(), "[503] ");
    w.DoPost();

    // Without jobs the copy writes empty values; with one, its code and title; the row stays in editing.
    w.dataset().edit();
    // An old text is stored first, because a copy of empty values could not be told from a copy
    // that did nothing on an empty field.
    w.dataset().fieldByName("feorszoveg").setAsString("régi");
    w.DoPost();
    w.jobCopyButtons[0]->click();
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("feorszoveg").asString(), "");
    w.DoPost();
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '7214', 'Lakatos')")
                      .arg(employee));
    // The job was inserted by SQL, past the open datasets. Going to another employee and back
    // makes the program read the job list again.
    w.hide();
    locate("Béla");
    locate("Aladár");
    // The result is not needed: w is used on, so this relies on the window being hidden and shown
    // again, not destroyed and made anew.
    openSheet<TFormDolgozo_Exp>();
    w.jobCopyButtons[0]->click();
    EXPECT_TRUE(w.dataset().isEditing());
    w.DoPost();
    // The diagnosis with its trailing space is still the one the picker wrote, so the copy touched
    // only the job fields.
    EXPECT_EQ(row("dolgozo_exp", "feor || ' ' || feorszoveg || ' ' || diagnozis"), "7214 Lakatos [503] ");
}

// Covers both directions of the link: a parameter needs a saved notification to belong to, and a
// delete takes the parameters along or, when the notification cannot go, leaves them all.
TEST_F(Notifications, ParametersFollowTheirNotificationAndGoWithItAllOrNothing)
{
    TFormDolgozo_Exp &w = openSheet<TFormDolgozo_Exp>();
    DetailList &bio = w.parameters();
    // No notification exists yet, so there is no key to file the parameter under; the insert is
    // refused before the dataset starts editing.
    bio.routines().DoInsert();
    EXPECT_FALSE(bio.dataset().isEditing());
    EXPECT_EQ(dialogs.messages(), QStringList{"Biológiai paramétereket csak adott bejelentéshez lehet felvenni!"})
        << "a plain box";

    const int first = newNotification(w);
    // This row only shows that a new parameter starts as a blood one. It is cancelled so that it
    // does not enter the counts further down.
    bio.routines().DoInsert();
    EXPECT_FALSE(bio.dataset().fieldByName("vervizelet").asBoolean());
    bio.routines().DoCancel();
    newParameter(w, "Ólom");
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid) << "a saved parameter hands the focus to the notifications";
    newParameter(w, "Hippursav", true);
    // The parameter carries two keys, the notification's and the employee's.
    EXPECT_EQ(row("dolgozo_exp_bio", "dolgozo_exp_bio_ekod || '/' || dolgozo_exp_bio_dkod || '/' || vervizelet"),
              QStringLiteral("%1/%2/true").arg(first).arg(employee));
    // The urine row is drawn in the urine colour, the blood row is not.
    ui::DatasetTableModel &m = bio.grid()->tableModel();
    // The rows are found by name, so their order in the grid does not matter. Comparing two
    // booleans checks both directions: the urine row must have the colour and the others must not.
    for (int r = 0; r < m.rowCount(); ++r) {
        const bool urine = m.value(r, "parameter").toString() == "Hippursav";
        EXPECT_EQ(m.data(m.index(r, 0), Qt::BackgroundRole).value<QColor>() == TFormDolgozo_Exp::UrineColor(), urine) << r;
    }
    EXPECT_EQ(TFormDolgozo_Exp::UrineColor(), QColor(0xF1, 0x97, 0x3D));

    // Benzol goes under the second notification. Back on the first one the list must show two
    // rows, which proves that it follows the selected notification.
    const int second = newNotification(w);
    newParameter(w, "Benzol");
    ASSERT_TRUE(w.dataset().locate("dolgozo_exp_kod", first));
    EXPECT_EQ(bio.dataset().recordCount(), 2);

    // The notification refuses its own delete after its parameters went: they are back.
    database.exec("CREATE FUNCTION vedett() RETURNS trigger LANGUAGE plpgsql AS"
                  " $$ BEGIN IF OLD.diagnozis = 'védett' THEN RAISE EXCEPTION 'tiltott'; END IF; RETURN OLD; END $$;");
    // The trigger guards only the notification table, so deleting the parameters succeeds and the
    // exception comes afterwards. Only a rollback of the shared transaction can then bring them
    // back.
    database.exec("CREATE TRIGGER exp_torles BEFORE DELETE ON dolgozo_exp FOR EACH ROW EXECUTE FUNCTION vedett()");
    database.exec(QStringLiteral("UPDATE dolgozo_exp SET diagnozis = 'védett' WHERE dolgozo_exp_kod = %1").arg(first));
    // The diagnosis was changed by SQL, so the window has to read its rows again. The row is
    // located afresh before the delete, which acts on the selected one.
    w.RefreshAndLocate(false);
    ASSERT_TRUE(w.dataset().locate("dolgozo_exp_kod", first));
    // With the list emptied, the first dialog shown is the question and the last one the refusal.
    dialogs.shown.clear();
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.front().text, "Végrehajtható a törlés?\nMinden a Bejelentéshez kapcsolodó adat törlésre kerül!");
    EXPECT_EQ(dialogs.shown.back().text, "A törlés nem hajtható végre!");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM dolgozo_exp_bio WHERE dolgozo_exp_bio_ekod = %1").arg(first)), "2");

    // With the diagnosis NULL the trigger's comparison is not true, so the exception is not raised
    // and the delete can go through.
    database.exec("UPDATE dolgozo_exp SET diagnozis = NULL");
    w.RefreshAndLocate(false);
    ASSERT_TRUE(w.dataset().locate("dolgozo_exp_kod", first));
    w.DoDelete();
    // The query reads the whole table: Ólom and Hippursav went with their notification, and Benzol
    // of the other one stays.
    EXPECT_EQ(scalar("SELECT string_agg(parameter, ',') FROM dolgozo_exp_bio"), "Benzol");
    // A count of 1 together with the second key shows that the selected row was deleted and not
    // its neighbour.
    EXPECT_EQ(scalar("SELECT count(*) || '/' || max(dolgozo_exp_kod) FROM dolgozo_exp"), QStringLiteral("1/%1").arg(second));
}

TEST_F(Notifications, TheFormsBoxTheirValues)
{
    // The employer's identifiers and the employee's data are stored by SQL, so the main window is
    // refreshed before the sheet opens on them.
    database.exec(QStringLiteral("UPDATE partner SET adoszam = '12345678-2-06', adoazonosito = '8123456789',"
                                 " ksh = '12345678-8411-113-06' WHERE partner_kod = %1").arg(partner));
    database.exec(QStringLiteral("UPDATE dolgozo SET neme = 'Nő', isz = '6720', telepules = 'Szeged', cim = 'Fő u. 1.'"
                                 " WHERE dolgozo_kod = %1").arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    TFormDolgozo_Exp &w = openSheet<TFormDolgozo_Exp>();
    newNotification(w);
    set(w, {{"regio", "05 - Dél-alföldi régió"}, {"megye", "06 - Csongrád"}, {"bejazon_sorszam", "7"},
            {"bejelento", "2 - Foglalkozás-egészségügyi szakellátó hely orvosa"}, {"ido", "5"}, {"csatoltdoksi", ""},
            {"_1_expozicio", "Igen"}, {"_1_expozicio_ev", "2019"}, {"_1_megbetegedes", "Nem"},
            {"_1_megbetegedes_ev", "2000"}, {"_2_meresido1", QDate(2024, 3, 9)}, {"_7_intezkedes", "3 - Bírságolás (és összege)"},
            {"_7_birsag", "50000 Ft"}, {"_4_elozetes", true}, {"_4_elozetesgyakori", "6"}, {"_3_evedelem2", true}});
    for (const char *p : {"Ólom", "Kadmium"})
        newParameter(w, QString::fromUtf8(p));
    newParameter(w, "Hippursav", true);

    const report::Document notification = printedDocument([&] { w.DoPrintNotification(); });
    ASSERT_EQ(notification.pageCount(), 2);
    const QString year = QString::number(QDate::currentDate().year()).right(2);
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // The list is in drawing order. Serial "7" becomes "007", the reporter gives its code "2", the
    // tax number fills three groups, "8411" is cut from the KSH number, and sex "Nő" prints as 2.
    EXPECT_EQ(boxTexts(notification, 0),
              (QStringList{"05", "06", "55555", year, "007", "2", "", "", "", "12345678", "2", "06", "8123456789", "8411",
                           "19800506", "2", "123456788", "6720"}));
    // On the second page the time "5" becomes "05", number boxes without a value print zeros,
    // others stay blank, and the last group is today's date in eight digits.
    EXPECT_EQ(boxTexts(notification, 1), (QStringList{"", "05", "00", "", "000", "000", "00", today}));
    QString text = notification.pageTexts().join("\n");
    EXPECT_TRUE(text.contains("Kalap Kft.")) << text.toStdString();
    // Two blood parameters and one urine parameter make three names and three units; one printed
    // twice or in both columns would raise the counts.
    EXPECT_EQ(text.count("Ólom") + text.count("Kadmium") + text.count("Hippursav"), 3);
    EXPECT_EQ(text.count("mg/l"), 3);

    const report::Document sheet = printedDocument([&] { w.DoPrintInvestigationSheet(); });
    ASSERT_EQ(sheet.pageCount(), 2);
    // The exposure is answered "Igen", so its year 2019 prints. The earlier illness is answered
    // "Nem", so its boxes stay blank although the year 2000 is stored. The measurement date
    // 2024-03-09 prints as year and month, 202403.
    EXPECT_EQ(boxTexts(sheet, 0), (QStringList{"55555", year, "007", "123456788", "2019", "", "202403", "", "", ""}));
    EXPECT_EQ(crossed(sheet, 0), 2) << "\"Nem\" at the earlier illness and one personal-protection cause";
    // The stored frequency "6" fills its two boxes as "06".
    EXPECT_EQ(boxTexts(sheet, 1), (QStringList{"06", ""}));
    EXPECT_EQ(crossed(sheet, 1), 4) << "4 Igen, 5 Nem, 6 Nem and the fine";
    EXPECT_TRUE(sheet.pageTexts().join("\n").contains("50000 Ft"));

    // Five blood parameters: the first four print, and the form says so.
    for (const char *p : {"Higany", "Arzén", "Króm"})
        newParameter(w, QString::fromUtf8(p));
    // Hippursav is a urine parameter and takes none of the four blood lines. Of the five blood
    // ones Króm is the last, so the form names one more.
    text = printedDocument([&] { w.DoPrintNotification(); }).pageTexts().join("\n");
    EXPECT_TRUE(text.contains("Higany") && text.contains("Arzén"));
    EXPECT_FALSE(text.contains("Króm"));
    EXPECT_TRUE(text.contains("(további 1 paraméter nem fér a nyomtatványra)"));

    // A colleague's reprint: the identifier and the reporter are the ones
    // stored when the notification was made.
    const QString reporter = database.scalar("SELECT nev FROM zenka_user WHERE felhasznalo = 'admin'");
    database.exec("UPDATE zenka_user SET alairas_pecsetszam = '99999', nev = 'Dr. Másik Mária'");
    // The program keeps the signed-in user's data in memory. Without reading it again the old name
    // could print merely because the change was not yet noticed, and the test would prove nothing.
    ReopenCurrentUser();
    const report::Document reprint = printedDocument([&] { w.DoPrintNotification(); });
    // The stamp number is the third group of the notification and the first of the investigation
    // sheet. value() gives an empty string when the group is missing, so the comparison fails
    // instead of reading past the end.
    EXPECT_EQ(boxTexts(reprint, 0).value(2), "55555");
    text = reprint.pageTexts().join("\n");
    EXPECT_EQ(text.count(reporter), 2) << "the reporting doctor and the signature";
    EXPECT_FALSE(text.contains("Dr. Másik Mária"));
    EXPECT_EQ(boxTexts(printedDocument([&] { w.DoPrintInvestigationSheet(); }), 0).value(0), "55555");
}

} // namespace

// The window is the same object at both showings, so the page and the scroll position of the last
// use would stay unless the showing resets them.
TEST_F(Notifications, ANewShowingOpensOnTheFirstPageWithTheSheetAtItsTop)
{
    TFormDolgozo_Exp &w = openSheet<TFormDolgozo_Exp>();
    newNotification(w);
    ui::PageControl *pages = w.editorPages();
    pages->setCurrentIndex(3);
    auto *sheet = w.findChild<QScrollArea *>("TabSheetVizsgalatScroll");
    ASSERT_TRUE(sheet);
    // At its least height the sheet is taller than its view. With room for all of it the scroll
    // bar would have no range, and position 0 would prove nothing.
    w.resize(w.width(), w.minimumHeight());
    // The new size has to reach the layout before the scroll bar's maximum is read.
    QApplication::processEvents();
    sheet->verticalScrollBar()->setValue(sheet->verticalScrollBar()->maximum());
    w.hide();
    openSheet<TFormDolgozo_Exp>();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(sheet->verticalScrollBar()->value(), 0);
}

// A notification the selective import or the migration copied stores no
// reporter: it prints (and the window shows) the user who made it, else,
// when its maker is no user, the one who prints it; a stored reporter is
// kept whatever the maker.
TEST_F(Notifications, ANotificationWithoutAStoredReporterPrintsItsMakerElseThePrintingUser)
{
    // The SELECT adds one user per group, so the count below makes sure that there is exactly one
    // colleague before the rows refer to him.
    database.exec("INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, alairas_pecsetszam)"
                  " SELECT user_group_kod, 'kollega', 'x', 'Dr. Kolléga Kornél', group_name, false, '77777'"
                  " FROM zenka_user_group");
    ASSERT_EQ(database.scalar("SELECT count(*) FROM zenka_user WHERE felhasznalo = 'kollega'"), "1");
    // Without town and address the form has nothing to put around their comma, which the check on
    // lone separators below needs.
    database.exec(QStringLiteral("UPDATE dolgozo SET telepules = NULL, cim = NULL WHERE dolgozo_kod = %1").arg(employee));
    window->RefreshAndLocate(false);
    locate("Aladár");
    // Three cases: a maker written in another letter case than the user's name, a maker who is no
    // user, and a stored reporter that must win over the maker. Each row has its own date, by
    // which the loop finds it.
    addRow("dolgozo_exp", "2024-03-01", ", c_userid", ", 'KOLLEGA'");
    addRow("dolgozo_exp", "2024-03-02", ", c_userid", ", 'senki'");
    addRow("dolgozo_exp", "2024-03-03", ", c_userid, bejelento_pecsetszam, bejelento_nev",
           ", 'kollega', '33333', 'Dr. Régi Rozália'");
    TFormDolgozo_Exp &w = openSheet<TFormDolgozo_Exp>();
    const QString printer = database.scalar("SELECT nev FROM zenka_user WHERE felhasznalo = 'admin'");
    const struct {
        const char *date, *stamp;
        QString name;
    } cases[] = {{"2024-03-01", "77777", "Dr. Kolléga Kornél"}, {"2024-03-02", "55555", printer},
                 {"2024-03-03", "33333", "Dr. Régi Rozália"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(w.dataset().locate("datum_kelt", QDate::fromString(c.date, Qt::ISODate))) << c.date;
        EXPECT_EQ(w.LabelPecsetszam->text(), c.stamp) << c.date;
        const report::Document doc = printedDocument([&] { w.DoPrintNotification(); });
        ASSERT_EQ(doc.pageCount(), 2) << c.date;
        EXPECT_EQ(boxTexts(doc, 0).value(2), c.stamp) << c.date;
        EXPECT_EQ(doc.pageTexts().join("\n").count(c.name), 2) << c.date << ": the reporting doctor and the signature";
        // contains() on a list compares whole entries, so this objects only to a line that
        // consists of the comma alone, not to commas within a text.
        EXPECT_FALSE(doc.pageLines(0).contains(", ") || doc.pageLines(0).contains(","))
            << "no town and no address: no lone separator";
        EXPECT_EQ(boxTexts(printedDocument([&] { w.DoPrintInvestigationSheet(); }), 0).value(0), c.stamp) << c.date;
    }
}

// A database made before the reporter was stored: the upgrade script adds
// the columns and gives each notification the user who made it; it can run
// again.
TEST_F(Notifications, TheUpgradeGivesEarlierNotificationsTheirMakerAsReporter)
{
    // Dropping the two columns brings the table back to its earlier shape, and the rows are added
    // in that state, so the script meets data that never had a reporter.
    database.exec("ALTER TABLE dolgozo_exp DROP COLUMN bejelento_pecsetszam, DROP COLUMN bejelento_nev");
    addRow("dolgozo_exp", "2024-03-01", ", c_userid", ", 'ADMIN'");
    addRow("dolgozo_exp", "2024-03-02", ", c_userid", ", 'senki'");
    // The script is read from the source tree, so the test runs the very file that upgrades a
    // database.
    QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate/dolgozo_exp_bejelento.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(script.readAll());
    // The second run must neither fail on the columns that now exist nor change the result.
    for (int run = 0; run < 2; ++run)
        database.exec(sql);
    // NULL shows as "-". The first row finds its user although its maker is written "ADMIN"; the
    // second has a maker who is no user and keeps both columns empty.
    EXPECT_EQ(database.scalar("SELECT string_agg(coalesce(bejelento_pecsetszam, '-') || ' ' || coalesce(bejelento_nev, '-'),"
                              " ',' ORDER BY datum_kelt) FROM dolgozo_exp"),
              "55555 " + database.scalar("SELECT nev FROM zenka_user WHERE felhasznalo = 'admin'") + ",- -");
}
