// The employer and patient import from the other program's dBase tables, on
// the real schema with the committed fixtures: whose partners are listed,
// the name checks, the copies with their head offices, what a refused copy
// says, the patient's target site and the shared lists after closing.
#include "journals/imports/TFormAdminImport_Visual.h"
#include "core/controls/TFormDirectoryDialog.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Drives the import window by clicks against a live database and dBase files, then checks the
// written rows by SQL and the boxes shown. The fixture seeds partners of two groups, ties the user
// to the second site of one of them and only then creates the window, so its lists start from that
// state. A typical test opens the folder, puts a dBase table on a row by name, clicks a copy
// button and compares. The list of shown boxes lasts through a whole test, so a step that counts
// its own boxes clears it first. The splitting of an address memo is tested alone, without window
// or database.
const QString kFixtures = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/dbase/dbase3");

class DbaseImportTest : public test::ProgramWindowsFixture {
protected:
    // The base class comes first because the inserts need its database. The window comes last
    // because it reads its partner and target site from the rows written here.
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        test::useWindowTestSettings();
        // Has a fixed key and the same group as two of the partners below, yet the first test
        // expects it to be absent from the window's list.
        database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name)"
                      " VALUES (999999999, 'Páciensek', '-', '-', '-', 'Próba')");
        budapest = addPartner("Kovács Kft. Budapest", "Próba");
        bt = addPartner("kovács bt", "Próba");
        other = addPartner("Őszi Árpád Kft. Győr", "Másik");
        // The working site is not the head office: a second site of the partner.
        database.exec(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev) VALUES (%1, 'Raktár')").arg(budapest));
        // The storage site was inserted after the head office, so max() finds it while
        // headOffice() takes min(). The two differ for this partner, and a test can tell which one
        // the window uses. With no WHERE, the update reaches whatever users the base class made.
        database.exec(QStringLiteral("UPDATE zenka_user SET partner_kod=%1, telephely_kod=(SELECT max(telephely_kod)"
                                     " FROM telephely WHERE telephely_pkod=%1)")
                          .arg(budapest));
        // Drops the user row read before the update, so the window cannot start from the old
        // partner and site.
        dm->ZQueryUser.close();
        window = std::make_unique<TFormAdminImport_Visual>();
        window->show();
        ASSERT_TRUE(dialogs.shown.empty());
    }
    void TearDown() override
    {
        // The window's queries run on the data module, so the window has to go before the base
        // class takes that down.
        window.reset();
        ProgramWindowsFixture::TearDown();
    }

    // Makes a partner with one site and returns its key. The key is read back by name, so a name
    // may be used once per test, and an apostrophe in it would break the SQL text.
    int addPartner(const QString &name, const QString &group)
    {
        database.exec(QStringLiteral("INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('%1', '1000',"
                                     " 'Budapest', 'Fő utca 1.', '%2')")
                          .arg(name, group));
        const int key = scalar(QStringLiteral("SELECT partner_kod FROM partner WHERE nev='%1'").arg(name)).toInt();
        database.exec(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev) VALUES (%1, 'Székhely')").arg(key));
        return key;
    }
    // Takes the site with the lowest key as the head office. This holds because addPartner()
    // inserts that site before a test adds another.
    int headOffice(int partner)
    {
        return scalar(QStringLiteral("SELECT min(telephely_kod) FROM telephely WHERE telephely_pkod=%1").arg(partner)).toInt();
    }
    // The assertion sits in a helper, so a failure ends the helper and marks the test failed, but
    // the test's own next lines still run.
    void openFixtures(const QString &folder = kFixtures) { ASSERT_TRUE(window->OpenFolder(folder)); }
    // Leaves the table standing on the named row, which the copy buttons and recNo() then use. The
    // employer and the patient table both have this name field.
    void pick(db::Dataset &table, const QString &name)
    {
        ASSERT_TRUE(table.locate(QStringLiteral("CNÉV"), name)) << name.toStdString();
    }
    // Keeps the order of the window's query, so the result also tests sorting. The first test
    // reads the current partner after this call, so the walk must not leave the cursor elsewhere.
    QStringList listedPartners()
    {
        QStringList names;
        window->ZQueryPartner.forEachRow([&] { names << window->ZQueryPartner.fieldByName("nev").asString(); });
        return names;
    }
    QString count(const QString &where)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM partner WHERE ") + where);
    }
    // Gives an empty text when no box was shown, so a failure message can print it without reading
    // the end of an empty list.
    QString lastMessage() { return dialogs.shown.empty() ? QString() : dialogs.shown.back().text; }

    int budapest = 0, bt = 0, other = 0;
    std::unique_ptr<TFormAdminImport_Visual> window;
};

} // namespace

TEST_F(DbaseImportTest, TheListsShowTheUsersScopeAndOneTargetSiteFromTheStart)
{
    EXPECT_EQ(window->windowTitle(), "Külső praxisprogram adatok Importálása");
    // In Hungarian order, letter case second: "bt" before "Kft.".
    EXPECT_EQ(listedPartners(), QStringList({"kovács bt", "Kovács Kft. Budapest"}));
    // The working partner is current and its head office is both the listed
    // site and the target of a patient.
    EXPECT_EQ(window->ZQueryPartner.fieldByName("partner_kod").asInteger(), budapest);
    // The user's own site is the storage site with the higher key, so this fails if the window
    // takes the site from the user instead of the partner's head office.
    EXPECT_EQ(window->ZQueryDolgozo.paramByName("tkod").value.toInt(), headOffice(budapest));
    openFixtures();
    pick(window->TablePaciens, "Nagy Éva");
    window->copyPatientButton->click();
    EXPECT_TRUE(dialogs.shown.empty()) << lastMessage().toStdString();
    // In SQL one null makes a whole concatenation null. The leaving date is expected to be null,
    // so it is turned into a dash to keep the other fields comparable.
    EXPECT_EQ(scalar("SELECT dolgozo_pkod || '/' || dolgozo_tkod || '/' || isz || '/' || telepules || '/' || cim"
                     " || '/' || datum_szuletes || '/' || taj || '/' || coalesce(datum_kilepdat::text, '-')"
                     " FROM dolgozo WHERE nev='Nagy Éva'"),
              QStringLiteral("%1/%2/1111/Budapest/Bartók Béla út 10./1980-05-17/123456788/-").arg(budapest).arg(headOffice(budapest)));
    ASSERT_EQ(window->ZQueryDolgozo.recordCount(), 1);   // listed at once
}

// The order of the cases matters. "Kovács Kft. Budapest" begins with "Kovács Kft" and with
// "Kovács" too, so the partner is renamed after the first case. Only then does the second case
// depend on "kovács bt" alone, which differs in the case of its first letter.
TEST_F(DbaseImportTest, OneEmployerIsCopiedUnlessAnyPartnersNameBeginsWithItsNameInTheSameCase)
{
    openFixtures();
    const struct {
        const char *dbase;
        bool copied;
        const char *thenRename;
    } cases[] = {
        {"Kovács Kft", false, "Budapesti Kovács Kft."},   // "Kovács Kft. Budapest" begins with it
        {"Kovács", true, nullptr},                         // "kovács bt" differs in case
        {"Őszi Árpád Kft", false, nullptr},                // a partner of another group counts too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dbase);
        dialogs.shown.clear();
        pick(window->TablePartner, QString::fromUtf8(c.dbase));
        window->SpeedButtonDeleteAllField->click();
        // The seeded partners have longer names, so an exact match counts nothing but the copy
        // itself.
        EXPECT_EQ(count(QStringLiteral("nev='%1'").arg(QString::fromUtf8(c.dbase))), c.copied ? "1" : "0");
        EXPECT_EQ(dialogs.shown.empty(), c.copied) << lastMessage().toStdString();
        // This rename goes past the window, whose list was read with the old name. The next case
        // gets through only if the name check sees the present rows.
        if (c.thenRename)
            database.exec(QStringLiteral("UPDATE partner SET nev='%1' WHERE partner_kod=%2")
                              .arg(QString::fromUtf8(c.thenRename))
                              .arg(budapest));
    }
    // For an employer without contract data both the flag and the start date stay null, not false
    // or a made-up day. "Kovács Kft" in the whole copy below shows the other case, with true and
    // 2020-01-15.
    EXPECT_EQ(scalar("SELECT isz || '/' || telepules || '/' || cim || '/' || coalesce(szerzodeses::text, 'null') || '/'"
                     " || coalesce(datum_szkezdete::text, 'null') || '/' || vezeto || '/' || group_name FROM partner WHERE nev='Kovács'"),
              "6720/Szeged/Tisza Lajos krt. 2./null/null/Szabó Éva/Próba");
    // The head office made by the copy takes over the employer's own name and address.
    EXPECT_EQ(scalar("SELECT t.nev || '/' || t.isz || '/' || t.telepules || '/' || t.cim FROM telephely t"
                     " JOIN partner p ON p.partner_kod=t.telephely_pkod WHERE p.nev='Kovács'"),
              "Kovács/6720/Szeged/Tisza Lajos krt. 2.");
    // The copied employer is listed and current.
    EXPECT_EQ(window->ZQueryPartner.fieldByName("nev").asString(), "Kovács");
}

// The three employers fail at different stages: a missing postcode, a date that cannot be read,
// and a rule of the server on the site. In the last one the partner is refused because of its
// site, so finding no partner row shows that both belong to one transaction.
TEST_F(DbaseImportTest, ARefusedSingleCopySaysWhyAndWritesNothing)
{
    QTemporaryDir bad;
    // The test alters bytes of a table, so it works on a temporary copy and leaves the committed
    // fixtures as they are.
    test::copyFolder(kFixtures, bad.path());
    {   // a contract start that is no date
        QFile f(bad.filePath("Partner.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The new text has eight characters like the old one, because dBase records have fixed
        // widths and a shift would spoil the fields behind it. Month 13 and day 99 make it no
        // date. The block ends before the folder is opened, which closes the file and writes it
        // out.
        bytes.replace("20200115", "20201399");
        f.seek(0);
        f.write(bytes);
    }
    openFixtures(bad.path());
    // Under its seeded name this partner would stop "Kovács Kft" at the name check, before the bad
    // date is reached.
    database.exec(QStringLiteral("UPDATE partner SET nev='Budapesti Kovács' WHERE partner_kod=%1").arg(budapest));
    // A site the server refuses undoes its employer too.
    database.exec("ALTER TABLE telephely ADD CONSTRAINT nem_gyor CHECK (telepules <> 'Győr')");
    const struct {
        const char *dbase;
        QString text;
    } cases[] = {
        {"Hiányos Bt", "A(z) Hiányos Bt partner nem került át!\nA(z) Irányítószám nem maradhat üresen!"},
        {"Kovács Kft", "A(z) Kovács Kft partner nem került át!\nHibás dátum a(z) DSZERZŐDÉS mezőben: 20201399"},
        {"Őszi Árpád Kft", "A(z) Őszi Árpád Kft partner nem került át!\nA mentés nem sikerült!\n"},
    };
    // The seeded Győr partner begins with "Őszi Árpád Kft", so it must go for the copy to get as
    // far as the server's constraint. Its site refers to it and is deleted first.
    database.exec("DELETE FROM telephely WHERE telephely_pkod=" + QString::number(other));
    database.exec("DELETE FROM partner WHERE partner_kod=" + QString::number(other));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dbase);
        dialogs.shown.clear();
        pick(window->TablePartner, QString::fromUtf8(c.dbase));
        window->SpeedButtonDeleteAllField->click();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // Only the beginning is compared, since the server's own wording follows in the third
        // case.
        EXPECT_TRUE(lastMessage().startsWith(c.text)) << lastMessage().toStdString();
        EXPECT_EQ(count(QStringLiteral("nev='%1'").arg(QString::fromUtf8(c.dbase))), "0");
    }
    // This is still the message of the last case: the constraint's name shows that the server's
    // reason is passed on to the user.
    EXPECT_TRUE(lastMessage().contains("nem_gyor")) << lastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM telephely WHERE telepules='Győr'"), "0");
    // A refused copy must not leave a half-entered row in the partner query, where a later move or
    // post could act on it.
    EXPECT_FALSE(window->ZQueryPartner.isEditing());
}

// The whole copy makes no name check: "Kovács Kft" is copied although a seeded partner begins with
// it, and the second round adds the same three again. A refused row is reported and does not stop
// the others.
TEST_F(DbaseImportTest, EveryEmployerTwiceGivesEachItsOwnHeadOfficeAndReportsTheRefused)
{
    openFixtures();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        dialogs.shown.clear();
        window->SpeedButtonDeleteField->click();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(lastMessage(), "Másolási folyamat befejeződött!\nÁtmásolt partnerek: 3\nVisszautasított sorok: 1\n\n"
                                 "Hiányos Bt: A(z) Irányítószám nem maradhat üresen!");
    }
    for (const char *name : {"Kovács Kft", "Kovács", "Őszi Árpád Kft"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(count(QStringLiteral("nev='%1'").arg(QString::fromUtf8(name))), "2");
        // Adds up the sites of both partners with this name: two rounds with one head office each
        // give 2, while two sites per copy would give 4.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM telephely t JOIN partner p ON p.partner_kod=t.telephely_pkod"
                                        " WHERE p.nev='%1' GROUP BY p.nev")
                             .arg(QString::fromUtf8(name))),
                  "2");
    }
    // DISTINCT folds the two copies into one entry when their contract data agree. A difference
    // would show as a second entry after a comma.
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT coalesce(szerzodeses::text, 'null') || ' ' || datum_szkezdete || ' '"
                     " || coalesce(datum_szvege::text, '-'), ',') FROM partner WHERE nev='Kovács Kft'"),
              "true 2020-01-15 2025-12-31");
    EXPECT_EQ(count("nev='Hiányos Bt'"), "0");
}

TEST_F(DbaseImportTest, PatientsGoToTheChosenEmployersHeadOfficeOnceByNameAndRefusalsSayWhy)
{
    openFixtures();
    // An employer chosen in the list: a click shows its head office.
    ASSERT_TRUE(window->ZQueryPartner.locate("partner_kod", bt));
    // Moving the dataset does not stand for the user's choice here; the click does, and it brings
    // the site's employees along. Later steps that only locate a partner call
    // RefreshTargetEmployees() themselves.
    QTest::mouseClick(window->DBGridSour->viewport(), Qt::LeftButton, {},
                      window->DBGridSour->visualRect(window->DBGridSour->currentIndex()).center());
    EXPECT_EQ(window->ZQueryDolgozo.paramByName("tkod").value.toInt(), headOffice(bt));
    database.exec(QStringLiteral("INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev) VALUES (%1, %2, 'Kiss Ödönke')")
                      .arg(bt)
                      .arg(headOffice(bt)));
    // The employee was inserted past the window, so its list is read again before the name check
    // is tried.
    window->RefreshTargetEmployees();

    pick(window->TablePaciens, "Kiss Ödön");   // "Kiss Ödönke" begins with it
    window->copyPatientButton->click();
    EXPECT_EQ(lastMessage(), "Ilyen nevű dolgozó már szerepel a listában, a(z) Kiss Ödön nem került át!");
    pick(window->TablePaciens, "Űrhajós Győző");   // no address memo
    dialogs.shown.clear();
    window->copyPatientButton->click();
    EXPECT_TRUE(dialogs.shown.empty()) << lastMessage().toStdString();
    // A patient without an address memo gets a null postcode, not an empty text, so the expected
    // value is the site's key followed by a dash.
    EXPECT_EQ(scalar("SELECT dolgozo_tkod || coalesce(isz, '-') FROM dolgozo WHERE nev='Űrhajós Győző'"),
              QString::number(headOffice(bt)) + "-");
    // "Kiss Ödönke" from the insert above and the patient just copied; the refused "Kiss Ödön" is
    // not among them.
    EXPECT_EQ(window->ZQueryDolgozo.recordCount(), 2);

    // An employer without a site is no target.
    database.exec("INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('Telephely nélküli Kft', '1000',"
                  " 'Budapest', 'Út 2.', 'Próba')");
    // The list does not know a partner added by SQL until it is read again, and locate() would
    // fail.
    window->ZQueryPartner.close();
    window->ZQueryPartner.open();
    ASSERT_TRUE(window->ZQueryPartner.locate("nev", "Telephely nélküli Kft"));
    window->RefreshTargetEmployees();
    pick(window->TablePaciens, "Nagy Éva");
    window->copyPatientButton->click();
    EXPECT_EQ(lastMessage(), "A(z) Nagy Éva páciens nem került át!\nA kiválasztott partnernek nincs telephelye!");
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo WHERE nev='Nagy Éva'"), "0");
}

// Texts longer than their column are copied cut, and the cut cells are
// listed where the copy reports its refused rows.
TEST_F(DbaseImportTest, CutCellsAreListedWithTheCopysReport)
{
    openFixtures();
    // Twelve characters repeated and cut at 97 end on the "H" of a ninth "Hosszú", and the town's
    // 76 end inside a fifth name. Neither ends on a space, so trimming cannot change the lengths
    // the report gives. The accented letters make these counts of characters, not bytes.
    const QString street = QString("Hosszú utca ").repeated(9).left(97);
    const QString town = QString("Szentgyörgyvölgy ").repeated(5).left(76);
    // Changes the row the table stands on, so pick() has to come first.
    auto setMemo = [](db::Dataset &table, const QString &field, const QString &memo) {
        table.edit();
        table.fieldByName(field).setValue(memo);
        table.post();
    };
    pick(window->TablePartner, "Kovács Kft");
    // The report names a cut cell by its row number, which is noted before the whole copy runs
    // through the table.
    const int row = window->TablePartner.recNo();
    setMemo(window->TablePartner, "MCÍM", "H-1234\r\nBudapest\r\n" + street);
    dialogs.shown.clear();
    window->SpeedButtonDeleteField->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The count stays at three copied, because a cut cell does not refuse its row. Start and end
    // are compared apart, as the refused row's reason stands between them.
    EXPECT_TRUE(lastMessage().startsWith("Másolási folyamat befejeződött!\nÁtmásolt partnerek: 3\nVisszautasított sorok: 1"));
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("\n\nLevágott értékek:\n%1. sor, cim: 97 karakterből 80 karakterre vágva")
                                           .arg(row)))
        << lastMessage().toStdString();
    EXPECT_EQ(scalar("SELECT cim FROM partner WHERE nev='Kovács Kft'"), street.left(80));

    // One patient: nothing is said of a whole copy, the cut town is told.
    ASSERT_TRUE(window->ZQueryPartner.locate("partner_kod", bt));
    // The single copy needs a target with a site, so the partner is chosen anew after the whole
    // copy and its employees are read.
    window->RefreshTargetEmployees();
    pick(window->TablePaciens, "Nagy Éva");
    setMemo(window->TablePaciens, "MLAKCÍM", "H-1111\r\n" + town + "\r\nBartók Béla út 10.");
    dialogs.shown.clear();
    window->copyPatientButton->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("A(z) Nagy Éva páciens átkerült.\n\nLevágott értékek:\n%1. sor, telepules: 76 "
                                         "karakterből 60 karakterre vágva")
                              .arg(window->TablePaciens.recNo())});
    EXPECT_EQ(scalar("SELECT telepules FROM dolgozo WHERE nev='Nagy Éva'"), town.left(60));
    // An uncut patient copied next gives no box, so the list of cut cells must start empty with
    // each copy.
    pick(window->TablePaciens, "Kiss Ödön");
    dialogs.shown.clear();
    window->copyPatientButton->click();
    EXPECT_TRUE(dialogs.shown.empty()) << lastMessage().toStdString();
}

TEST_F(DbaseImportTest, AFolderWithoutTheTablesWarnsAndTheListsStayEmpty)
{
    QTemporaryDir empty;
    test::copyFolder(kFixtures, empty.path());
    // The employer table is still there. One missing table is enough to leave both closed, so no
    // half of an import can run.
    QFile::remove(empty.filePath("Paciens.dbf"));
    // Has to be in place before the click, because the dialog runs inside it and the test gets
    // control back only when the dialog ends. The cast to a reference throws if another dialog
    // opens.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &form = dynamic_cast<TFormDirectoryDialog &>(d);
        form.setDirectory(empty.path());
        form.SpeedButtonOk->click();
        return form.result();
    });
    window->folderButton->click();
    ASSERT_EQ(dialogs.messages().size(), 0);
    EXPECT_EQ(dialogs.shown.back().kind, "warning");
    EXPECT_EQ(dialogs.shown.back().text, "Nem lehet a külső adattáblához csatlakozni!");
    EXPECT_EQ(dialogs.shown.back().title, "Figyelmeztetés a felhasználónak");
    // The warning stays in the list, so the next click is checked by an unchanged count.
    const size_t shown = dialogs.shown.size();
    EXPECT_FALSE(window->TablePartner.active());
    EXPECT_FALSE(window->TablePaciens.active());
    window->SpeedButtonDeleteField->click();   // nothing to copy: no box, no row
    EXPECT_EQ(dialogs.shown.size(), shown);

    // The next click opens where the last one chose, not at the program's folder.
    QString reopened;
    // Reads the folder the dialog starts with and then cancels, so nothing is opened a second
    // time.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        reopened = dynamic_cast<TFormDirectoryDialog &>(d).directory();
        return int(QDialog::Rejected);
    });
    window->folderButton->click();
    // The temporary folder can lie behind a symbolic link, so the resolved path is compared.
    EXPECT_EQ(reopened, QDir(empty.path()).canonicalPath());
}

TEST_F(DbaseImportTest, ClosingRereadsTheSharedPartnerAndSiteOnTheWorkingPair)
{
    TDM &d = DM();
    // Both shared queries are opened before the import and hold the old rows. Finding a copied
    // partner afterwards therefore proves a new read.
    d.ZQueryPartner.open();
    d.ZQueryTelephely.setParam("parampkod", budapest);
    d.ZQueryTelephely.open();
    openFixtures();
    window->SpeedButtonDeleteField->click();
    // Hiding is enough to set off the work done on closing, and the window object lives on, so its
    // own query can still be examined.
    window->hide();
    EXPECT_TRUE(d.ZQueryPartner.locate("nev", "Őszi Árpád Kft"));   // the shared list knows the copies
    EXPECT_TRUE(d.ZQueryTelephely.active());
    // The working partner has two sites, the head office and the storage site. A copied employer
    // has one, so the number also shows whose sites are listed.
    EXPECT_EQ(d.ZQueryTelephely.recordCount(), 2);
    EXPECT_FALSE(window->ZQueryPartner.active());
}

TEST(DbaseImportAddress, MemoLinesGivePostcodeFromTheThirdCharacterTownAndAddress)
{
    // The result has three entries even for an empty memo. "H-1234" loses its first two characters
    // and gives "1234"; "12" has nothing beyond them and gives an empty postcode. An empty line
    // keeps its place, so "X" stays the address and does not move up to the town.
    const struct {
        const char *memo;
        QStringList lines;
    } cases[] = {
        {"H-1234\r\nBudapest\r\nFő utca 1.", {"1234", "Budapest", "Fő utca 1."}},
        {"H-6720\nSzeged", {"6720", "Szeged", ""}},
        {"", {"", "", ""}},
        {"12\r\n\r\nX", {"", "", "X"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFormAdminImport_Visual::AddressLines(QString::fromUtf8(c.memo)), c.lines) << c.memo;
}
