// The service contract: its row made at the first opening, the recount, the
// emblem, Esc while editing, delete, the placeholders and the printed text,
// the place lookup, the address rows and the page a save shows.
#include "core/controls/PlaceOfIssueEdit.h"
#include "employers/contract/ContractPlaceholders.h"
#include "employers/contract/TFormEgyeb_Szerzodes.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employers/EmployerWindows.h"
#include "platform/files/RtfDocument.h"
#include "platform/report/Document.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "tests/employers/TextsFixture.h"
#include "tests/support/TypeText.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextBlock>

using namespace zenka;

namespace {

// Fills placeholders in bare text documents first, then drives the contract window against a test
// database. The Contract fixture sets up the schema, an owner, one partner with its site, a user
// and a copy of the template texts; each test then opens the window and works it through its
// buttons, keys and dataset. Results are mostly read back with SQL through column(), so the checks
// see what was stored and not only what the window holds. Message boxes are scripted and recorded
// in dialogs, which is cleared before a step whose boxes are to be counted.
TEST(ContractPlaceholders, TokensValuesAndFormats)
{
    // Three outcomes matter here: a value, an empty value for a known field, and nullopt for an
    // unknown one. The names are compared in capitals and without spaces, so "~ Partner . NEV ~"
    // matches only if the filler trims and upper-cases both halves before it asks.
    auto lookup = [](const QString &ds, const QString &col) -> std::optional<QString> {
        if (ds == "PARTNER" && col == "NEV")
            return QStringLiteral("Kovács ~és~ {Társa} \\ őű");
        // A null QString inside the optional still counts as a known field: the token vanishes
        // instead of turning into the error mark.
        if (ds == "PARTNER" && col == "FAX")
            return QString();
        if (ds == "PARTNER" && col == "CIM")
            return QStringLiteral("~partner.nev~");
        return std::nullopt;
    };
    // The error mark covers an unknown dataset, an unknown column and a token without a dot. A
    // lone tilde is ordinary text, and two tokens that touch, as in "~partner.nev~~partner.fax~",
    // are still read as two.
    struct Case {
        const char *text;
        const char *filled;
    } cases[] = {
        {"Név: ~ Partner . NEV ~.", "Név: Kovács ~és~ {Társa} \\ őű."},
        {"~partner.fax~|", "|"},
        {"~tulajdonos.nev~ ~partner.nincs~ ~partnernev~", "{HIBÁS MEZŐ} {HIBÁS MEZŐ} {HIBÁS MEZŐ}"},
        {"~partner.cim~ marad", "~partner.nev~ marad"},   // a value is never scanned again
        {"egy ~ magában", "egy ~ magában"},
        {"~partner.nev~~partner.fax~!", "Kovács ~és~ {Társa} \\ őű!"},
        // An empty value goes with its separator.
        {"a díjat ~partner.fax~, ~partner.fax~ fizeti meg", "a díjat fizeti meg"},
        {"a díjat ~partner.fax~, átutalással fizeti meg", "a díjat átutalással fizeti meg"},
        {"a díjat havonta, ~partner.fax~ fizeti meg", "a díjat havonta fizeti meg"},
        {"Kelt: ~partner.fax~, 2026. 12. 16.", "Kelt: 2026. 12. 16."},
        {"(~partner.fax~)", "()"},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        doc.setPlainText(QString::fromUtf8(c.text));
        FillContractPlaceholders(doc, lookup);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.filled)) << c.text;
    }

    // A token split across format runs takes its first character's format.
    QTextDocument doc;
    QTextCursor cur(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cur.insertText("A ");
    cur.insertText("~part", bold);
    cur.insertText("ner.nev~ vége");
    FillContractPlaceholders(doc, lookup);
    EXPECT_EQ(doc.toPlainText(), "A Kovács ~és~ {Társa} \\ őű vége");
    // Goes over the runs of the first block: a run must be bold exactly when it holds the
    // filled-in name, so the leading "A " has to stay plain.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        EXPECT_EQ(f.charFormat().fontWeight() == QFont::Bold, f.text().contains("Kovács")) << f.text().toStdString();
    }
}

class Contract : public test::TextsFixture {
protected:
    // The base fixture and the schema come first, because the rows added below need their tables;
    // the site is looked up from the partner just made.
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().ProgramDir = programDir;
        AppSettings().LimitNum = 50;
        addOwner();
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        addUser(partner, site, "Szeged");
        // The tests work on a copy of the templates, so one that removes a part leaves the source
        // folder untouched.
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Minta"), programDir + "minta");
    }
    // The window is destroyed first, while what the base fixture set up for it still stands.
    void TearDown() override
    {
        window.reset();
        TextsFixture::TearDown();
    }
    // Makes the window once and shows that same object again on later calls, so references a test
    // took earlier stay valid across close() and open().
    TFormEgyeb_Szerzodes &open()
    {
        if (!window)
            window = std::make_unique<TFormEgyeb_Szerzodes>();
        window->show();
        return *window;
    }
    int contracts() { return scalar("SELECT count(*) FROM egyeb_szerzodes").toInt(); }
    // A small picture in the shared picture folder.
    bool writePicture(const QString &name)
    {
        // QImage::save does not create folders, so the picture folder has to exist beforehand.
        QDir().mkpath(programDir + "PICTURE");
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        // The format is named outright, so the letter case of the extension plays no part in the
        // writing.
        return img.save(programDir + "PICTURE/" + name, "BMP");
    }
    QString column(const QString &c)
    {
        // Takes any SQL expression, not just a column name. There is no WHERE, so the answer means
        // something only while the table holds a single contract. A null in any part of a || chain
        // makes the whole chain null and gives "<null>"; callers that expect nulls put their own
        // coalesce inside.
        return scalar("SELECT coalesce(" + c + "::text, '<null>') FROM egyeb_szerzodes");
    }
    void addEmployee(int p, int s, const char *cls, const char *status)
    {
        // The status brings its own quotes, so a nullptr becomes a real SQL null and not the text
        // 'null'.
        database.exec(QStringLiteral("INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly, statusz) VALUES"
                                     " ('Teszt Elek', %1, %2, '%3', %4)")
                          .arg(p)
                          .arg(s)
                          .arg(QString::fromLatin1(cls))
                          .arg(status ? "'" + QString::fromUtf8(status) + "'" : QStringLiteral("null")));
    }

    int partner = 0;
    int site = 0;
    std::unique_ptr<TFormEgyeb_Szerzodes> window;
};

TEST_F(Contract, FirstOpeningSavesAContractAndDeletingLeavesTheWindowEmpty)
{
    TFormEgyeb_Szerzodes &w = open();
    // A failure prints the boxes that came up, which usually tell why no row was saved.
    ASSERT_EQ(contracts(), 1) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(column("egyeb_szerzodes_pkod").toInt(), partner);
    EXPECT_EQ(column("kelthely"), "Szeged");
    EXPECT_EQ(column("datum_kelt"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(column("letszam"), "0");   // no employee table yet: nobody to count
    EXPECT_EQ(column("c_userid"), "admin");
    EXPECT_FALSE(w.SpeedButtonInsert->isVisible());
    EXPECT_FALSE(w.DBGrid->isVisible());
    w.close();
    open();
    EXPECT_EQ(contracts(), 1);   // the partner's one row is kept

    // The answer is queued before the call, because the delete asks its question while DoDelete
    // runs.
    dialogs.answers = {ui::Answer::Yes};
    w.DoDelete();
    EXPECT_EQ(contracts(), 0);
    EXPECT_TRUE(w.dataset().isEmpty());
    w.editorPages()->setCurrentIndex(2);   // no contract: the pages stay on the first
    EXPECT_EQ(w.editorPages()->currentIndex(), 0);
    // With its row deleted the partner is back where it started, so the next showing makes a
    // contract again.
    w.close();
    open();
    EXPECT_EQ(contracts(), 1);
}

TEST_F(Contract, RecountCountsTheWorkingSitesEmployeesByClass)
{
    const int second = addSite(partner, "Kalap Kft. telep");
    const int other = addPartner("Más Bt.");
    struct {
        int p, s;
        const char *cls;
        const char *status;
    } rows[] = {
        {partner, second, "A", "Munkában"}, {partner, second, "A", nullptr},          // no status: working
        {partner, second, "B", "Ideiglenesen távol"}, {partner, second, "C", "Kilépett"},
        {partner, second, "D", "Munkában"}, {partner, site, "A", "Munkában"},        // the other site
        {other, siteOf(other), "B", "Munkában"},
    };
    for (const auto &r : rows)
        addEmployee(r.p, r.s, r.cls, r.status);
    // Moves the user to the second site before the window opens, since the first opening already
    // counts and stores the staff.
    database.exec(QStringLiteral("UPDATE zenka_user SET telephely_kod = %1").arg(second));
    TFormEgyeb_Szerzodes &w = open();
    // Class A has two, one working and one without a status; B has one who is away for a time and
    // still counts; C has only one who left, so 0; D has one. That makes 2+1+0+1=4. The A at the
    // first site and the B of the other partner stay out.
    EXPECT_EQ(column("letszam_a || '/' || letszam_b || '/' || letszem_c || '/' || letszam_d || '=' || letszam"),
              "2/1/0/1=4");
    addEmployee(partner, second, "C", "Munkában");
    // The new C employee takes that class from 0 to 1 and the total from 4 to 5, in the same row.
    w.recountButton->click();
    EXPECT_EQ(column("letszem_c || '=' || letszam"), "1=5");
    EXPECT_EQ(contracts(), 1);
}

// The recount and the emblem store the contract through its save path: its
// checks run, and a refused save keeps the row typed, with nothing stored.
TEST_F(Contract, RecountAndEmblemStoreThroughTheSavePath)
{
    ASSERT_TRUE(writePicture("Logo.bmp"));
    TFormEgyeb_Szerzodes &w = open();
    bool refuse = true;
    int checks = 0;
    // The check holds refuse by reference, so the test can let saves through later without
    // registering another one.
    w.routines().saveChecks.add([&] {
        ++checks;
        if (refuse)
            ui::showMessage("Nem menthető!");
        return !refuse;
    });
    // Added after the opening has stored its count: the row still says 0 for class A while a
    // recount finds 1, so the two can be told apart below.
    addEmployee(partner, site, "A", "Munkában");
    w.DoEdit();
    test::typeText(w.editor("birosag"), "Szegedi");
    dialogs.shown.clear();
    w.recountButton->click();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{"Nem menthető!"});
    EXPECT_TRUE(w.dataset().isEditing()) << "the typed row stays";
    EXPECT_EQ(column("coalesce(birosag, '-') || '/' || letszam_a"), "-/0") << "nothing stored";
    w.FileListBoxPicture->setCurrentRow(0);
    // Lets the refused click run to its end before the next button is pressed.
    QCoreApplication::processEvents();
    w.SpeedButtonPictureInsert->click();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(column("coalesce(emblema, '-')"), "-");

    refuse = false;
    QCoreApplication::processEvents();   // the refusals' action is over
    // Only the recount is pressed now, yet the emblem is stored too: the refused attempt left it
    // in the row being edited, and this save takes the court, the count and the emblem together.
    w.recountButton->click();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(column("birosag || '/' || letszam_a || '/' || emblema"), "Szegedi/1/Logo.bmp")
        << "stored with what was typed";
}

TEST_F(Contract, EscOnTypedValuesAsksBeforeDroppingThemAndPrintWaits)
{
    TFormEgyeb_Szerzodes &w = open();
    // Read before the edit, to prove later that dropping the typed text leaves the database as it
    // was.
    const QString stored = column("birosag");
    w.DoEdit();
    QWidget *court = w.editor("birosag");
    ASSERT_NE(court, nullptr);
    court->setFocus();
    test::typeText(court, "Szegedi Járásbíróság");
    // The question about dropping values depends on this state, so the test goes no further
    // without it.
    ASSERT_TRUE(w.dataset().holdsTyped());

    // Nem keeps the typed values and the window.
    dialogs.shown.clear();
    dialogs.answers.push_back(ui::Answer::No);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("birosag").asString(), "Szegedi Járásbíróság");
    dialogs.shown.clear();
    // F5 asks for the print, which is refused with a message while the row is being edited.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    EXPECT_EQ(dialogs.modalCount, 0);   // no preview

    // Igen drops them; the window stays open.
    dialogs.shown.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(column("birosag"), stored);

    // An edit with nothing typed: the editing box, then the edit is dropped.
    w.DoEdit();
    dialogs.shown.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    EXPECT_FALSE(w.dataset().isEditing());

    // A saved value stays; Esc then closes the window.
    w.DoEdit();
    w.dataset().fieldByName("birosag").setAsString("Szegedi Járásbíróság");
    // The post ends the edit, so the Esc below finds nothing to ask about and closes the window.
    w.DoPost();
    EXPECT_EQ(column("birosag"), "Szegedi Járásbíróság");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Contract, EmblemFromThePictureFolderAndBackToNone)
{
    ASSERT_TRUE(writePicture("Logo.BMP"));
    TFormEgyeb_Szerzodes &w = open();
    ASSERT_EQ(w.FileListBoxPicture->count(), 1);   // "*.bmp" whatever the letter case
    w.FileListBoxPicture->setCurrentRow(0);
    w.SpeedButtonPictureInsert->click();
    EXPECT_EQ(column("emblema"), "Logo.BMP") << "named relative to the shared picture folder";
    EXPECT_FALSE(w.ImageHelyszin->pixmap().isNull());
    // The report has to be prepared successfully before its pages are asked for.
    ASSERT_TRUE(w.prepareReport());
    EXPECT_FALSE(w.composite().prepare().pages[0].ops.empty());
    w.SpeedButtonPictureDelete->click();
    // Removing the emblem stores an empty text; a null would have come back as "<null>".
    EXPECT_EQ(column("emblema"), "");
    EXPECT_TRUE(w.ImageHelyszin->pixmap().isNull());

    // What older runs and other workstations stored is found where the file
    // is; the message only when it is nowhere.
    const struct {
        QString stored;
        bool found;
    } cases[] = {
        {"Logo.BMP", true},
        {programDir + "PICTURE/Logo.BMP", true},              // a path every workstation reaches
        {"/masik/gep/ZenkaNet/Picture/logo.bmp", true},        // another workstation's folder
        {"C:\\ZenkaNet\\Picture\\Logo.bmp", true},
        {"/masik/gep/ZenkaNet/Picture/nincs.bmp", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // This goes round the window, which learns of the new value only by being closed and
        // opened again.
        database.exec("UPDATE egyeb_szerzodes SET emblema = '" + c.stored + "'");
        w.close();
        // Cleared after the close, so that only the boxes of the opening are compared.
        dialogs.shown.clear();
        open();
        EXPECT_EQ(dialogs.texts(), c.found ? QStringList{} : QStringList{"Az embléma képe nem található:\n" + c.stored});
        EXPECT_EQ(w.ImageHelyszin->pixmap().isNull(), !c.found);
    }
}

TEST_F(Contract, PrintedTextHasThePartiesAndFilledPartsAndTheFormulaOnlyWhenAsked)
{
    TFormEgyeb_Szerzodes &w = open();
    w.DoEdit();
    w.dataset().fieldByName("ft_a").setAsInteger(1500);
    w.dataset().fieldByName("birosag").setAsString("Szegedi Járásbíróság");
    w.dataset().fieldByName("keplet").setAsBoolean(false);
    w.DoPost();
    ASSERT_TRUE(w.prepareReport());
    report::Document doc = w.composite().prepare();
    // A sentence may wrap over lines or pages, so the texts are joined and their white space
    // reduced to single spaces before phrases are searched.
    const QString all = doc.pageTexts().join(' ').simplified();   // lines joined
    EXPECT_TRUE(all.contains("FOGLALKOZÁS-EGÉSZSÉGÜGYI SZERZŐDÉS"));
    EXPECT_TRUE(all.contains("Kalap Kft."));
    EXPECT_TRUE(all.contains("6720, Szeged, Kárász utca 5."));
    EXPECT_TRUE(all.contains("1111, Budapest, Fő utca 1."));
    EXPECT_TRUE(all.contains("Megbízott szolgáltató"));
    EXPECT_TRUE(all.contains("megbízza a Megbízottat, hogy a Kalap Kft. (székhely: 6720 Szeged, Kárász utca 5."))
        << all.toStdString();
    EXPECT_TRUE(all.contains("A kategória 1500 Ft"));
    EXPECT_TRUE(all.contains("kikötik a(z) Szegedi Járásbíróság"));
    // A remaining tilde would mean an unfilled token, and the error mark a field the lookup does
    // not know.
    EXPECT_FALSE(all.contains("~"));
    EXPECT_FALSE(all.contains("{HIBÁS MEZŐ}"));
    // Counts image operations over all pages. It holds doc by reference, so after the second
    // prepare it counts the new document.
    auto pictures = [&doc] {
        int n = 0;
        for (const auto &page : doc.pages)
            for (const auto &op : page.ops)
                n += op.kind == report::DrawOp::Kind::Image;
        return n;
    };
    // No emblem is chosen in this test, so the formula is the only picture that can turn up.
    EXPECT_EQ(pictures(), 0);
    w.DoEdit();
    w.dataset().fieldByName("keplet").setAsBoolean(true);
    w.DoPost();
    ASSERT_TRUE(w.prepareReport());
    doc = w.composite().prepare();
    EXPECT_EQ(pictures(), 1);
}

TEST_F(Contract, MissingTextPartStopsEditingAndPrinting)
{
    // Removed before the window opens; both the editing button and the print have to notice the
    // gap themselves.
    QFile::remove(programDir + "minta/szerzodes1_2.rtf");
    TFormEgyeb_Szerzodes &w = open();
    w.editPartTwoButton->click();
    EXPECT_TRUE(dialogs.sawText("Hiányzik a szerzodes1_2.rtf állomány! A művelet megszakad!"));
    dialogs.shown.clear();
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(dialogs.sawText("Hiányzik a szerzodes1_2.rtf állomány! A művelet megszakad!"));
    EXPECT_EQ(dialogs.modalCount, 0);

    // Part I opens in the template-text editor, which the window table gives.
    registerEmployerWindows();
    // The employers' windows must be registered before the creation table is read, and this object
    // has to live until the click below has used them.
    StartupWindows windows;
    windows.create(windowCreationTable());
    w.editPartOneButton->click();
    // The refused attempts above left the count at 0, so this one is the editor.
    EXPECT_EQ(dialogs.modalCount, 1);
}

} // namespace

TEST_F(Contract, PlaceLookupAddressRowsSaveFocusAndAMissingEmblemTold)
{
    TFormEgyeb_Szerzodes &w = open();
    // "Kelt helye:" looks the town up as the other place edits do.
    PlaceOfIssueEdit *place = w.DBEditKeltHely;
    w.editorPages()->setCurrentIndex(0);
    place->edit->setFocus();
    place->edit->clear();
    // Typed in lower case, while the town found and the value stored carry the capital.
    test::typeText(place->edit, "pécs");
    ASSERT_TRUE(place->towns->isVisible());
    EXPECT_EQ(place->ZQueryHelyseg.fieldByName("telepules").asString(), "Pécs");
    QTest::keyClick(place->edit, Qt::Key_Return);
    EXPECT_EQ(w.dataset().fieldByName("kelthely").asString(), "Pécs");

    // Both "Címe:" rows show postcode, town and street.
    for (const char *box : {"GroupBoxCeg", "GroupBoxFesz"}) {
        auto *group = w.findChild<QWidget *>(box);
        ASSERT_TRUE(group) << box;
        QStringList address;
        for (const char *f : {"isz", "telepules", "cim"})
            address << group->findChild<ui::DBInfoLabel *>(QStringLiteral("DBInfoLabel_") + f)->text();
        // Both groups hold labels of the same names, so each search starts from its own group and
        // not from the window.
        EXPECT_EQ(address.join(' '), QString(box) == "GroupBoxCeg" ? "6720 Szeged Kárász utca 5."
                                                                   : "1111 Budapest Fő utca 1.");
    }

    // A save from another page shows the first page.
    w.editorPages()->setCurrentIndex(1);
    w.editor("birosag")->setFocus();
    // F2 saves the edit that picking the town began, so the place reaches the database as well.
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(column("kelthely"), "Pécs");
    EXPECT_EQ(w.editorPages()->currentIndex(), 0);

    // An emblem whose file is gone is told once at the showing and once at a print.
    database.exec("UPDATE egyeb_szerzodes SET emblema = '/nincs/ilyen/logo.bmp'");
    w.close();
    dialogs.shown.clear();
    open();
    EXPECT_EQ(dialogs.texts(), QStringList{"Az embléma képe nem található:\n/nincs/ilyen/logo.bmp"});
    dialogs.shown.clear();
    // A lost emblem is reported but does not stop the report, which is still prepared.
    ASSERT_TRUE(w.prepareReport());
    EXPECT_EQ(dialogs.texts(), QStringList{"Az embléma képe nem található:\n/nincs/ilyen/logo.bmp"});
}
