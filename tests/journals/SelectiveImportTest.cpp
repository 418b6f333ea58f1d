// The selective import window, reached through the program's window table,
// on the real schema of a database in use and an old folder written by the
// fixture builder: both sides filled by the folder choice, a partner with its
// sites, a site and an employee with his records copied under new keys, the
// duplicate refusals, and the copies that have nothing to copy or nowhere to
// go, or that the server or a missing map stops.
#include "journals/migration/TFormAdmin_Convert_Dolgozo.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "tests/journals/WizardWindowsFixture.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

class SelectiveImportTest : public test::WizardWindowsFixture {
protected:
    void SetUp() override
    {
        WizardWindowsFixture::SetUp();
        w = programWindow<TFormAdmin_Convert_Dolgozo>();
        ASSERT_NE(w, nullptr);
        w->show();
    }

    // Writes the old folder and chooses it.
    void openOld()
    {
        writeOld();
        ASSERT_TRUE(w->OpenFolder(oldDir));
    }
    // A partner of the login's group with one site, through their sequences.
    void newPartner(const QString &name, const QString &site = "Központ", const QString &group = "Próba")
    {
        database.exec(QString("INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('%1', '6720',"
                              " 'Szeged', 'Fő tér 1.', '%3');"
                              "INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, '%2' FROM partner"
                              " WHERE nev='%1'")
                          .arg(name, site, group));
    }
    QString partnerKey(const QString &name) { return scalar("SELECT partner_kod FROM partner WHERE nev='" + name + "'"); }
    static void pick(db::Dataset &d, const QString &field, const QVariant &value)
    {
        ASSERT_TRUE(d.locate(field, value)) << field.toStdString() << "=" << value.toString().toStdString();
    }
    // Chooses the new partner and site as a click in their lists does.
    void target(const QString &partner, const QString &site = "Központ")
    {
        pick(w->ZQueryPartner, "nev", partner);
        w->RefreshNewPartnerSide();
        pick(w->ZQueryTelephely, "nev", site);
        w->RefreshNewEmployees();
    }
    QString panel() const { return w->statusLabel->text(); }

    TFormAdmin_Convert_Dolgozo *w = nullptr;
};

const QString kEmpty = "A tábla üres! A másolás nem hajtható végre!";

} // namespace

TEST_F(SelectiveImportTest, TheFolderFillsBothSidesAndTheOldListsFollowTheirRows)
{
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.add("ptelep", {{"PTELEP_PKOD", 10}, {"PTELEP_KOD", 2}, {"PTELEP_NEV", "Raktár"}});
    old.addPartnerWithSite(11, 7, "Másik Bt.");
    old.addEmployee(10, 1, 30, "Kiss Anna", "111111111");
    old.addEmployee(10, 2, 31, "Nagy Béla", "222222222");
    old.add("ptelep", {{"PTELEP_PKOD", 11}, {"PTELEP_KOD", 1}, {"PTELEP_NEV", "Másik telephely"}});
    old.addEmployee(11, 1, 32, "Más Cecília", "333333333");   // other partner, same site key
    newPartner("Próba Kft.");
    newPartner("Idegen Kft.", "Üzem", "Másik csoport");
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name)"
                  " VALUES (999999999, 'Páciensek', '-', '-', '-', 'Próba')");
    writeOld();
    chooseInFolderDialog(oldDir);
    w->folderButton->click();
    EXPECT_EQ(w->PanelPath->text(), QDir::toNativeSeparators(oldDir));
    EXPECT_EQ(panel(), "Csatlakozás az adatbázishoz - Rendben");
    EXPECT_FALSE(ImportOptions().OldDataConnectFailed);

    // The old side: the partner's sites, the site's employees.
    EXPECT_EQ(w->TableZENKAPartner.recordCount(), 2);
    pick(w->TableZENKAPartner, "PARTNER_KOD", 10);
    EXPECT_EQ(w->TableZENKATelephely.recordCount(), 2);
    pick(w->TableZENKATelephely, "PTELEP_KOD", 1);
    ASSERT_EQ(w->TableZENKADolgozo.recordCount(), 1);
    EXPECT_EQ(w->TableZENKADolgozo.fieldByName("DOLGOZO_NEV").asString(), "Kiss Anna");
    pick(w->TableZENKAPartner, "PARTNER_KOD", 11);
    EXPECT_EQ(w->TableZENKATelephely.recordCount(), 2);
    pick(w->TableZENKATelephely, "PTELEP_KOD", 1);
    ASSERT_EQ(w->TableZENKADolgozo.recordCount(), 1);
    EXPECT_EQ(w->TableZENKADolgozo.fieldByName("DOLGOZO_NEV").asString(), "Más Cecília");

    // The new side: the login's group only, without the patients.
    QStringList partners;
    w->ZQueryPartner.forEachRow([&] { partners << w->ZQueryPartner.fieldByName("nev").asString(); });
    EXPECT_EQ(partners, QStringList{"Próba Kft."});
    EXPECT_EQ(w->ZQueryTelephely.recordCount(), 1);

    // The folder button opens again where the last choice was.
    QString reopened;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        reopened = dynamic_cast<TFormDirectoryDialog &>(d).directory();
        return int(QDialog::Rejected);
    });
    w->folderButton->click();
    EXPECT_EQ(reopened, QDir(oldDir).canonicalPath());
    EXPECT_EQ(w->PanelPath->text(), QDir::toNativeSeparators(oldDir)) << "closing the dialog changes nothing";

    // A folder without one of the three tables counts as unreachable.
    QFile::remove(oldDir + "/Dolgozo.DB");
    dialogs.shown.clear();
    EXPECT_FALSE(w->OpenFolder(oldDir));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Nem lehet a külső adattáblához csatlakozni!");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    EXPECT_TRUE(ImportOptions().OldDataConnectFailed);
    EXPECT_FALSE(w->TableZENKAPartner.active());
}

TEST_F(SelectiveImportTest, APartnerArrivesWithAllItsSitesUnderNewKeys)
{
    // The database in use already holds the old keys 10 and 1.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name)"
                  " VALUES (10, 'ÁRVÍZTŰRŐ KFT.', '1000', 'Budapest', 'Fő út 1.', 'Másik csoport');"
                  "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (1, 10, 'Meglévő');"
                  "SELECT setval('partner_partner_kod_seq', 10); SELECT setval('telephely_telephely_kod_seq', 50)");
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.add("ptelep", {{"PTELEP_PKOD", 10}, {"PTELEP_KOD", 2}, {"PTELEP_NEV", "Raktár"}});
    old.addPartnerWithSite(11, 7, "Árvíztűrő Kft.");
    openOld();

    pick(w->TableZENKAPartner, "PARTNER_KOD", 10);
    w->SpeedButtonPartnerCopyAll->click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(panel(), "A másolás befejeződött: 3 sor átmásolva.");
    const QString key = partnerKey("Régi Kft.");
    ASSERT_NE(key, "");
    EXPECT_NE(key, "10");
    EXPECT_EQ(scalar("SELECT group_name FROM partner WHERE partner_kod=" + key), "Próba");
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',' ORDER BY nev) FROM telephely WHERE telephely_pkod=" + key),
              "Raktár,Régi Kft. telephely");
    EXPECT_EQ(count("telephely", "telephely_kod IN (1, 2) AND telephely_pkod=" + key), "0") << "no old site key";
    EXPECT_EQ(scalar("SELECT nev FROM telephely WHERE telephely_kod=1"), "Meglévő");
    EXPECT_EQ(count("telephely", "telephely_pkod=10"), "1") << "nothing went to the old key's partner";
    // The new list shows it at once (the login's group).
    EXPECT_TRUE(w->ZQueryPartner.locate("nev", "Régi Kft."));

    // A name that is taken, letter case aside, is refused and nothing is written.
    for (int oldKey : {10, 11}) {
        dialogs.shown.clear();
        pick(w->TableZENKAPartner, "PARTNER_KOD", oldKey);
        w->SpeedButtonPartnerCopyAll->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"A Partner-Telephely már létezik! A másolás nem hajtható végre!"});
    }
    EXPECT_EQ(count("partner"), "2");
    EXPECT_EQ(count("telephely"), "3");
}

TEST_F(SelectiveImportTest, ARefusedOrStoppedCopyLeavesNothingHalfWritten)
{
    old.add("partner", {{"PARTNER_KOD", 20}, {"PARTNER_NEV", "Cím nélküli Kft."}});   // the register needs a postcode
    old.addPartnerWithSite(21, 3, "Teljes Kft.");
    openOld();

    pick(w->TableZENKAPartner, "PARTNER_KOD", 20);
    w->SpeedButtonPartnerCopyAll->click();
    // The lead names the refused row; the server's reason stands on its own line.
    const QStringList lines = panel().split('\n');
    ASSERT_GE(lines.size(), 3) << panel().toStdString();
    EXPECT_EQ(lines[0], "A másolás befejeződött: 0 sor átmásolva, 1 sor elutasítva.");
    EXPECT_TRUE(lines[1].startsWith("Partnerek másolása: a(z) ") && lines[1].endsWith(" 1. sora nem került át!"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("isz")) << "the server's message names the column: " << panel().toStdString();
    EXPECT_TRUE(panel().contains("isz")) << "the server's message names the column: " << panel().toStdString();
    EXPECT_FALSE(panel().contains("Failing row")) << "without the row the server dumps: " << panel().toStdString();
    EXPECT_EQ(count("partner"), "0");

    // Without the sites' map the partner goes back with them.
    ASSERT_TRUE(QFile::remove(programDir + "Import/partner_telep.imp"));
    pick(w->TableZENKAPartner, "PARTNER_KOD", 21);
    w->SpeedButtonPartnerCopyAll->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("partner_telep.imp")) << dialogs.messages()[0].toStdString();
    EXPECT_EQ(count("partner"), "0");
    EXPECT_EQ(count("telephely"), "0");
    EXPECT_FALSE(dm->ZConnection.inTransaction());
}

TEST_F(SelectiveImportTest, ASiteGoesUnderTheChosenPartnerOnly)
{
    old.addPartnerWithSite(10, 7, "Régi Kft.");
    openOld();
    pick(w->TableZENKATelephely, "PTELEP_KOD", 7);

    // No partner to go under: nothing is written.
    w->SpeedButtonTelephelyCopy->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Nincs kiválasztott partner! A másolás nem hajtható végre!"});
    EXPECT_EQ(count("telephely"), "0");

    newPartner("Próba Kft.");
    newPartner("Másik Kft.");
    w->RefreshNewPartnerSide();
    target("Másik Kft.");
    dialogs.shown.clear();
    w->SpeedButtonTelephelyCopy->click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(panel(), "A másolás befejeződött: 1 sor átmásolva.");
    EXPECT_EQ(scalar("SELECT telephely_pkod FROM telephely WHERE nev='Régi Kft. telephely'"), partnerKey("Másik Kft."));
    EXPECT_NE(scalar("SELECT telephely_kod FROM telephely WHERE nev='Régi Kft. telephely'"), "7");
    EXPECT_EQ(w->ZQueryTelephely.recordCount(), 2) << "the chosen partner's sites are read again";
}

TEST_F(SelectiveImportTest, AnEmployeeArrivesWithHisRecordsInASiteOfOtherKeys)
{
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.addEmployee(10, 1, 30, "Kiss Anna", "123-456-789");
    old.addEmployee(10, 1, 31, "Nagy Béla", "");
    int key = 1000;
    old.addEmployeeRecords(10, 1, 30, key, 1);
    old.addEmployeeRecords(10, 1, 31, key, 1);
    newPartner("Próba Kft.");
    newPartner("Másik Kft.");
    // An employee of the database in use already holds the old key 30.
    database.exec("INSERT INTO dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev, taj) SELECT 30, telephely_pkod,"
                  " telephely_kod, 'Meglévő Márta', '' FROM telephely WHERE nev='Központ' LIMIT 1;"
                  "SELECT setval('dolgozo_dolgozo_kod_seq', 30)");
    openOld();
    pick(w->TableZENKADolgozo, "DOLGOZO_KOD", 30);

    target("Próba Kft.");
    w->copyEmployeeButton->click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(panel(), "A másolás befejeződött: 28 sor átmásolva.") << "the employee and his 27 records";
    const QString employee = scalar("SELECT dolgozo_kod FROM dolgozo WHERE nev='Kiss Anna'");
    EXPECT_NE(employee, "30");
    EXPECT_EQ(scalar("SELECT dolgozo_pkod || '/' || dolgozo_tkod FROM dolgozo WHERE dolgozo_kod=" + employee),
              scalar("SELECT telephely_pkod || '/' || telephely_kod FROM telephely t JOIN partner p ON"
                     " p.partner_kod=t.telephely_pkod WHERE p.nev='Próba Kft.'"));
    EXPECT_EQ(count("dolgozo_alap", "dolgozo_alap_dkod=" + employee), "1");
    EXPECT_EQ(count("dolgozo_orvalk o JOIN dolgozo_alap a ON a.dolgozo_alap_kod=o.dolgozo_orvalk_akod",
                    "o.dolgozo_orvalk_dkod=" + employee + " AND o.dolgozo_orvalk_tkod=a.dolgozo_alap_tkod"),
              "1");
    EXPECT_EQ(count("dolgozo_feor", "dolgozo_feor_dkod=30"), "0") << "nothing went to the old key's employee";
    EXPECT_EQ(w->ZQueryDolgozo.recordCount(), 2) << "the site's employees are read again";

    // The TAJ number is compared by its digits across the target partner's
    // sites, and an empty one matches nobody.
    database.exec("INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, 'Fiók' FROM partner"
                  " WHERE nev='Próba Kft.'");
    w->RefreshNewPartnerSide();
    struct Case {
        int oldEmployee;
        const char *partner;
        const char *site;
        const char *held;   // the TAJ of the target partner's Kiss Anna
        bool refused;
    } cases[] = {
        {30, "Próba Kft.", "Központ", "123456789 ", true},   // the old "123-456-789" written otherwise
        {30, "Próba Kft.", "Fiók", "123-456-789", true},     // at another site of the same partner
        {30, "Másik Kft.", "Központ", "123456789", false},   // held only by another partner's employee
        {31, "Próba Kft.", "Fiók", "123456789", false},      // an empty TAJ, as Meglévő Márta's
        {30, "Próba Kft.", "Központ", "123-456-780", false}, // another number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.partner) + "/" + c.site + "/" + c.held);
        database.exec(QStringLiteral("UPDATE dolgozo SET taj='%1' WHERE nev='Kiss Anna' AND dolgozo_pkod="
                                     "(SELECT partner_kod FROM partner WHERE nev='Próba Kft.')")
                          .arg(c.held));
        dialogs.shown.clear();
        const QString before = count("dolgozo");
        const QString records = count("dolgozo_alap");
        target(c.partner, c.site);
        pick(w->TableZENKADolgozo, "DOLGOZO_KOD", c.oldEmployee);
        w->copyEmployeeButton->click();
        EXPECT_EQ(dialogs.messages(),
                  c.refused ? QStringList{"A Dolgozó már létezik! A másolás nem hajtható végre!"} : QStringList{});
        EXPECT_EQ(count("dolgozo").toInt(), before.toInt() + (c.refused ? 0 : 1));
        EXPECT_EQ(count("dolgozo_alap").toInt(), records.toInt() + (c.refused ? 0 : 1)) << "with his records";
    }
    EXPECT_GT(scalar("SELECT nextval('dolgozo_dolgozo_kod_seq')").toInt(), scalar("SELECT max(dolgozo_kod) FROM dolgozo").toInt());
}

TEST_F(SelectiveImportTest, ACopyWithNothingToCopyOrNowhereToGoWritesNothing)
{
    // Before a folder was chosen.
    for (QToolButton *b : {w->SpeedButtonPartnerCopyAll, w->SpeedButtonTelephelyCopy, w->copyEmployeeButton}) {
        dialogs.shown.clear();
        b->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Előbb ki kell választani az adatbázist tartalmazó könyvtárat!"})
            << b->objectName().toStdString();
    }
    // An old partner without sites and employees, and no new partner at all.
    old.add("partner", {{"PARTNER_KOD", 10}, {"PARTNER_NEV", "Üres Kft."}});
    openOld();
    struct Case {
        QToolButton *button;
        QString message;
    } cases[] = {
        {w->SpeedButtonTelephelyCopy, kEmpty},
        {w->copyEmployeeButton, kEmpty},
    };
    for (const Case &c : cases) {
        dialogs.shown.clear();
        c.button->click();
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.button->objectName().toStdString();
    }
    old.addPartnerWithSite(11, 1, "Régi Kft.");
    old.addEmployee(11, 1, 30, "Kiss Anna", "111");
    openOld();
    pick(w->TableZENKAPartner, "PARTNER_KOD", 11);
    dialogs.shown.clear();
    w->copyEmployeeButton->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Nincs kiválasztott telephely! A másolás nem hajtható végre!"});
    EXPECT_EQ(count("partner"), "0");
    EXPECT_EQ(count("dolgozo"), "0");
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}
