// The full migration window, made from the program's window table and shown
// as the wizard's last page shows it, on the real schema and an old folder
// written by the fixture builder: the rows, links, sequences and log of every
// table, the employees left out, the options' code tables emptied and
// refilled together, and where a run stops when a map or old table is missing.
#include "app/ProgramWindows.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/TFormAdmin_Convert_All.h"
#include "platform/system/ProgramLog.h"
#include "tests/journals/WizardWindowsFixture.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zenka;

namespace {

// Tests fill the in-memory folder `old`, and migrate() writes it out, shows the window and hands
// it back after the run. What arrived is then read with scalar() and count() from the database,
// what was logged with logOf() and topLines() from the window, and what was asked or told with
// messages(). Nothing resets the database between two runs of one test, so a test that loops over
// cases must allow for the rows of the round before.
class FullMigrationTest : public test::WizardWindowsFixture {
protected:
    // Puts one recognisable row into each code table an option can replace, so that a test can
    // tell a table left alone from one emptied and refilled. The template's point takes its link
    // from the template just inserted, so that statement has to come after it.
    void SetUp() override
    {
        WizardWindowsFixture::SetUp();
        ImportOptions().OldDataFolder = oldDir;
        // The tables built into a new database, which the options replace.
        database.exec("INSERT INTO fixdata_utcanevek (nev) VALUES ('Beépített utca');"
                      "INSERT INTO fixdata_vegyianyag (nev) VALUES ('Aceton');"
                      "INSERT INTO fixdata_rendelok (nev) VALUES ('Beépített rendelő');"
                      "INSERT INTO kockazat_pszminta (nev) VALUES ('Beépített minta');"
                      "INSERT INTO kockazat_pszmintapont (kockazat_pszmintapont_tkod, szoveg)"
                      " SELECT kockazat_pszminta_kod, 'Beépített pont' FROM kockazat_pszminta");
    }

    // Writes the old folder, shows the window as the wizard does and waits
    // for its run.
    TFormAdmin_Convert_All *migrate(bool writeFolder = true)
    {
        // With false the folder stays as the test left it. Writing here would bring back an old
        // table the test has just deleted, since write() makes the table files even when no row
        // was added to them.
        if (writeFolder) {
            QString error;
            EXPECT_TRUE(old.write(oldDir, &error)) << error.toStdString();
        }
        // Some tests run several migrations in a row, so the dialogs of the earlier run are
        // dropped to let messages() speak for this run alone.
        dialogs.shown.clear();
        auto *w = qobject_cast<TFormAdmin_Convert_All *>(findProgramWindow("TFormAdmin_Convert_All"));
        // The ASSERT macros leave with a plain return and cannot stand in a function that returns
        // a value. The failure is therefore recorded here, null is passed on, and the calling test
        // stops at its own ASSERT_NE.
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->show();
        // qWaitFor keeps the event loop turning, which the timer needs in order to fire. A stopped
        // timer is taken as the end of the run, so a window that never starts the timer comes back
        // at once instead of after the ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->startTimer->isActive(); }, 10000));
        return w;
    }
    // Leading blanks are kept, because they are what tells a sub-step from a top-level step. An
    // entry of several lines gives as many list items.
    QStringList logOf(TFormAdmin_Convert_All *w) { return w->MemoLog->toPlainText().split('\n'); }
    // The log's lines of the top-level steps (the employee records' lines and
    // the survey sub-steps begin with a blank).
    QStringList topLines(TFormAdmin_Convert_All *w) { return logOf(w).filter(QRegularExpression("^\\S")); }
    // nextval uses up the value it returns: a second call for the same sequence gives a number one
    // higher, so a check has to ask once and compare that answer.
    QString next(const QString &sequence) { return scalar("SELECT nextval('" + sequence + "')"); }
    QStringList messages()
    {
        QStringList out;
        for (const auto &s : dialogs.shown)
            out << s.text;
        return out;
    }
    void close(TFormAdmin_Convert_All *w)
    {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "Esc closes the window after the run";
    }

};

} // namespace

// Partner 10 owns sites 1 and 2, partner 11 owns site 7, and site 3 names a partner 99 that does
// not exist. Of four sites three arrive and one is skipped. Employees 30 and 31 have both parents,
// 32 hangs on the skipped site and 33 on a missing partner, so two arrive and two are left out.
// The log counts and the closing message below rest on these numbers.
TEST_F(FullMigrationTest, AWholeFolderArrivesWithItsLinksSequencesAndLog)
{
    // The two owner rows overlap only in the name: the first gives the town and the second the
    // postcode. The merged row must therefore show the second name, 6000, and still Szeged, as a
    // field left empty in the later row must not wipe the earlier value.
    old.add("tulaj", {{"TULAJ_NEV", "Első Rendelő"}, {"TULAJ_TELEPULES", "Szeged"}});
    old.add("tulaj", {{"TULAJ_NEV", "Második Rendelő Kft."}, {"TULAJ_ISZ", "6000"}});
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.add("ptelep", {{"PTELEP_PKOD", 10}, {"PTELEP_KOD", 2}, {"PTELEP_NEV", "Raktár"}});
    old.addPartnerWithSite(11, 7, "Másik Bt.");
    old.add("ptelep", {{"PTELEP_PKOD", 99}, {"PTELEP_KOD", 3}, {"PTELEP_NEV", "Gazdátlan"}});
    old.addEmployee(10, 1, 30, "Kiss Anna", "111111111");
    int key = 1000;
    old.addEmployeeRecords(10, 1, 30, key, 1);
    old.addEmployee(11, 7, 31, "Nagy Béla", "222222222");
    old.addEmployee(99, 3, 32, "Gazdátlan Géza", "333333333");   // his site was not saved
    old.addEmployee(98, 2, 33, "Árva Ödön", "444444444");        // his site is there, his partner not
    // Records for an employee who will be refused: if they were copied anyway, they would have no
    // owner in the new tables.
    old.addEmployeeRecords(98, 2, 33, key, 1);
    // Survey 500 gets items of three kinds and an assessment, while survey 501 gets none. This
    // shows both that children find the right parent and that a childless survey passes quietly.
    old.add("felmero", {{"felmero_kod", 500}, {"felmero_pkod", 10}, {"felmero_tkod", 1}, {"felmero_technologia", "Hegesztés"}});
    old.add("felmero", {{"felmero_kod", 501}, {"felmero_pkod", 11}, {"felmero_tkod", 7}, {"felmero_technologia", "Irodai munka"}});
    for (int i = 0; i < 2; ++i)
        old.add("felmeroeve", {{"eve_kod", 510 + i}, {"eve_fkod", 500}, {"eve_megnevezes", QString("Kesztyű %1").arg(i)}});
    old.add("felmeropszicho", {{"psz_kod", 520}, {"psz_fkod", 500}, {"psz_megnevezes", "Monotónia"}});
    old.add("felmerovegyi", {{"fv_kod", 530}, {"fv_fkod", 500}, {"fv_megnevezes", "Toluol"}});
    // The assessment names its survey by the old key 500. The new survey may have another key, so
    // the checks below find it by its technology text and follow the joins from there.
    old.add("biologiai", {{"bio_kod", 600}, {"bio_pkod", 10}, {"bio_tkod", 1}, {"bio_felm_kod", 500},
                          {"bio_technologia", "Hegesztés"}});
    for (int i = 0; i < 2; ++i)
        old.add("biologiai_kockazat", {{"bm_kod", 610 + i}, {"bm_bkod", 600}, {"bm_megnevezes", QString("Ágens %1").arg(i)}});
    old.add("szerzodes", {{"szerzodes_kod", 5}, {"szerzodes_pkod", 10}, {"szerzodes_datum", QDate(2012, 1, 2)}});
    old.add("naptar", {{"naptar_kod", 1}, {"naptar_pkod", 10}, {"naptar_datum", QDate(2013, 4, 5)}, {"naptar_targy", "Szemle"}});
    old.add("naptar", {{"naptar_kod", 2}, {"naptar_pkod", 0}, {"naptar_datum", QDate(2013, 4, 6)}, {"naptar_targy", "Saját"}});
    // The old code tables hold rows although no option is switched on. With empty ones, the later
    // check that the built-in rows are untouched could not tell a skipped copy from a copy of
    // nothing.
    old.add("utcanevek", {{"utca_kod", 1}, {"utca_nev", "Régi utca"}});
    old.add("vegyianyag", {{"vegyianyag_kod", 1}, {"vegyianyag_nev", "Benzol"}});
    old.add("rendelok", {{"rendelo_kod", 1}, {"rendelo_nev", "Régi rendelő"}});
    // The user's own diary entry already holds key 1.
    database.exec("INSERT INTO naptar (naptar_kod, naptar_userkod, datum_kelt, targy)"
                  " SELECT 1, user_kod, '2013-01-01', 'Meglévő' FROM zenka_user");
    // The login's name is looked up without regard to case.
    AppSettings().CurrentUser = "TesztElek";

    TFormAdmin_Convert_All *w = migrate();
    ASSERT_NE(w, nullptr);

    // string_agg puts all owner rows into one string, so this also proves there is exactly one: a
    // second row would add a comma and its own values.
    EXPECT_EQ(scalar("SELECT string_agg(nev || '/' || coalesce(isz, '') || '/' || coalesce(telepules, ''), ',') FROM tulajdonos"),
              "Második Rendelő Kft./6000/Szeged")
        << "one owner row, the second old row's values over the first's";
    // Partner, site and employee keys are taken over unchanged, so they are compared directly with
    // the old numbers.
    EXPECT_EQ(scalar("SELECT string_agg(partner_kod || ':' || group_name, ',' ORDER BY partner_kod) FROM partner"),
              "10:Próba,11:Próba");
    EXPECT_EQ(scalar("SELECT string_agg(telephely_kod || ':' || telephely_pkod, ',' ORDER BY telephely_kod) FROM telephely"),
              "1:10,2:10,7:11");
    EXPECT_EQ(scalar("SELECT string_agg(dolgozo_kod::text, ',' ORDER BY dolgozo_kod) FROM dolgozo"), "30,31");
    // The record must point to a baseline that belongs to the same employee. Checking the record's
    // own employee key alone would miss a link to somebody else's baseline.
    EXPECT_EQ(count("dolgozo_orvalk o JOIN dolgozo_alap a ON a.dolgozo_alap_kod = o.dolgozo_orvalk_akod",
                    "o.dolgozo_orvalk_dkod = 30 AND a.dolgozo_alap_dkod = 30"),
              "1");
    // Employees 30 and 33 were given records by the same call, so a count of 2 would mean that the
    // left-out employee's came along.
    EXPECT_EQ(count("dolgozo_labor_ver"), "1") << "no record of a left-out employee is copied";
    EXPECT_EQ(count("kockazat_pszelemzespont"), "2");

    // Surveys with their items and assessments, each hanging on its new parent.
    EXPECT_EQ(count("kockazat_felmero"), "2");
    // Both items must join to the survey of partner 10 and site 1. An item hung on the other
    // survey, "Irodai munka", would fall out of the join and lower the count.
    EXPECT_EQ(count("kockazat_felmeroeve e JOIN kockazat_felmero f ON f.kockazat_felmero_kod = e.kockazat_felmeroeve_tkod",
                    "f.technologia = 'Hegesztés' AND f.kockazat_felmero_pkod = 10 AND f.kockazat_felmero_tkod = 1"),
              "2");
    EXPECT_EQ(count("kockazat_felmeropszicho p JOIN kockazat_felmero f ON f.kockazat_felmero_kod = p.kockazat_felmeropszicho_tkod",
                    "f.technologia = 'Hegesztés'"),
              "1");
    EXPECT_EQ(count("kockazat_felmerovegyi v JOIN kockazat_felmero f ON f.kockazat_felmero_kod = v.kockazat_felmerovegyi_tkod",
                    "v.nev = 'Toluol' AND f.technologia = 'Hegesztés'"),
              "1");
    // Follows two links, point to assessment and assessment to survey. The old points were added
    // without a partner or site, so the 10 and 1 expected on the new ones have to come from their
    // parent.
    EXPECT_EQ(count("biokockazat_pont p JOIN biokockazat b ON b.biokockazat_kod = p.biokockazat_pont_bkod"
                    " JOIN kockazat_felmero f ON f.kockazat_felmero_kod = b.biokockazat_felm_kod",
                    "f.technologia = 'Hegesztés' AND p.biokockazat_pont_pkod = 10 AND p.biokockazat_pont_tkod = 1"
                    " AND b.biokockazat_pkod = 10 AND b.biokockazat_tkod = 1"),
              "2");
    EXPECT_EQ(scalar("SELECT egyeb_szerzodes_pkod || ':' || datum_kelt FROM egyeb_szerzodes"), "10:2012-01-02");

    // Every old diary entry is the user's; key 0 stands for no partner.
    EXPECT_EQ(scalar("SELECT string_agg(targy || ':' || coalesce(partner_pkod::text, '-'), ',' ORDER BY datum_kelt)"
                     " FROM naptar n JOIN zenka_user u ON u.user_kod = n.naptar_userkod WHERE u.felhasznalo = 'tesztelek'"),
              "Meglévő:-,Szemle:10,Saját:-");

    // Options off: no code table and no template is touched.
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',') FROM fixdata_utcanevek"), "Beépített utca");
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',') FROM fixdata_vegyianyag"), "Aceton");
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',') FROM fixdata_rendelok"), "Beépített rendelő");
    EXPECT_EQ(count("kockazat_pszminta m JOIN kockazat_pszmintapont p ON p.kockazat_pszmintapont_tkod = m.kockazat_pszminta_kod",
                    "m.nev = 'Beépített minta'"),
              "1");

    // Sequences go on past the largest key: site keys 1, 2 and 7 go on at 8.
    EXPECT_EQ(next("telephely_telephely_kod_seq"), "8");
    // The sequence follows the rows that arrived: partners end at 11 and go on at 12. Employees go
    // on at 32, because the old keys 32 and 33 belonged to people who were left out.
    EXPECT_EQ(next("partner_partner_kod_seq"), "12");
    EXPECT_EQ(next("dolgozo_dolgozo_kod_seq"), "32");
    // No old row was added for this table, and its first key must still be 1.
    EXPECT_EQ(next("partner_kapcsolat_partner_kapcsolat_kod_seq"), "1");
    // The keys in these tables are not fixed by the test, so the next value is only required to
    // lie above the largest one in use. An equal value would already collide at the next insert.
    for (const char *t : {"dolgozo_alap", "dolgozo_orvalk", "kockazat_felmero", "kockazat_felmeroeve", "biokockazat_pont",
                          "egyeb_szerzodes", "naptar"})
        EXPECT_GT(next(QString(t) + "_" + t + "_kod_seq").toInt(),
                  scalar(QString("SELECT max(%1_kod) FROM %1").arg(t)).toInt())
            << t;

    // The whole list is compared, so a missing, extra or misplaced step fails, as would a line for
    // a code table whose option is off. The owner step counts the two rows read, although they end
    // up as one.
    EXPECT_EQ(topLines(w), (QStringList{"Csatlakozás az adatbázishoz - Rendben",
                                        "Tulajdonos adatainak másolása - Rendben (2 sor)",
                                        "Partnerek másolása - Rendben (2 sor)",
                                        "Telephelyek másolása - Rendben (3 sor, 1 sor kihagyva)",
                                        "Dolgozók másolása - Rendben (2 sor, 2 sor kihagyva)",
                                        "Felmérők másolása - Rendben (2 sor)",
                                        "Szerződések másolása - Rendben (1 sor)",
                                        "Naptár másolása - Rendben (2 sor)"}));
    const QStringList log = logOf(w);
    EXPECT_TRUE(log.contains(" Felmérők Egyénivédőeszközök másolása - Rendben (2 sor)"));
    EXPECT_TRUE(log.contains(" Biológiai kockázatpontok másolása - Rendben (2 sor)"));
    // Two surveys are copied but one has chemicals, so the line appears once. The leading blank
    // belongs to the text, since the list is matched item by item.
    EXPECT_EQ(log.count(" Felmérők Vegyianyagok másolása - Rendben (1 sor)"), 1)
        << "a survey without chemicals writes no line of its own";
    EXPECT_EQ(log.count(" Doglozó Labor adatok másolása - Rendben (1 sor)"), 1);

    // The number is that of employees 32 and 33. The skipped site 3 is told in the log and brings
    // no dialog of its own.
    EXPECT_EQ(messages(), QStringList{"Kihagyott Dolgozók száma: 2"});
    EXPECT_TRUE(w->SpeedButtonOk->isVisible());
    w->SpeedButtonOk->click();
    EXPECT_FALSE(w->isVisible());
}

// Old texts longer than their new column arrive cut, and each cut cell is
// named in the run's log, where the refused rows are named.
TEST_F(FullMigrationTest, CutCellsAreNamedInTheLogWithTheRefusedRows)
{
    // One repeat is 39 characters long, so three give 117, and left() brings that down to 92,
    // twelve more than the new column holds.
    const QString name = QString("Dél-alföldi Fémfeldolgozó és Gépgyártó ").repeated(3).left(92);
    old.add("partner", {{"PARTNER_KOD", 10},
                        {"PARTNER_NEV", name},
                        {"PARTNER_ISZ", "6720"},
                        {"PARTNER_TELEPULES", "Szeged"},
                        {"PARTNER_CIM", "Kárász u. 1."},
                        {"PARTNER_TELEFON", "+36 62 123 456 / 789"}});
    TFormAdmin_Convert_All *w = migrate();
    ASSERT_NE(w, nullptr);
    // The first fifteen characters of the phone number end with the blank before the slash. The
    // expected text keeps that blank, so the cut is by length without trimming.
    EXPECT_EQ(scalar("SELECT nev || '|' || telefon FROM partner"), name.left(80) + "|+36 62 123 456 ");
    const QStringList cuts = logOf(w).filter("karakterre vágva");
    // Two cells are too long, the name and the phone, and the fields that fit must not be
    // reported. The check is an ASSERT because the next lines index into the list.
    ASSERT_EQ(cuts.size(), 2) << logOf(w).join('\n').toStdString();
    // A cut line opens with its step and closes with row, column and both lengths. The part
    // between is left out of the checks.
    EXPECT_TRUE(cuts[0].startsWith("Partnerek másolása: a(z) ")) << cuts[0].toStdString();
    EXPECT_TRUE(cuts[0].endsWith(" 1. sor, nev: 92 karakterből 80 karakterre vágva")) << cuts[0].toStdString();
    EXPECT_TRUE(cuts[1].endsWith(" 1. sor, telefon: 20 karakterből 15 karakterre vágva")) << cuts[1].toStdString();
}

// The cases share one database and their order matters: the first expects "Beépített utca" to be
// still there, and the second empties that table.
TEST_F(FullMigrationTest, EachOptionEmptiesAndRefillsOnlyItsOwnTable)
{
    old.add("rendelok", {{"rendelo_kod", 4}, {"rendelo_nev", "Régi rendelő"}});
    old.add("rendelok", {{"rendelo_kod", 9}, {"rendelo_nev", "Régi szakrendelő"}});
    // No case switches chemicals on. The old "Benzol" is there so that "Aceton" surviving the
    // first run means the table was really left alone.
    old.add("vegyianyag", {{"vegyianyag_kod", 1}, {"vegyianyag_nev", "Benzol"}});
    old.add("pszmintatorzs", {{"pszminta_kod", 3}, {"pszminta_nev", "Régi minta"}});
    for (int i = 0; i < 2; ++i)
        old.add("pszmintapont", {{"pszmpont_kod", 20 + i}, {"pszmpont_mkod", 3}, {"pszmpont_szoveg", QString("%1. pont").arg(i + 1)}});
    // The old street table is empty.

    struct Case {
        // A pointer to the option's member lets one loop body switch on whichever flag the case
        // names.
        bool ImportDBType::*option;
        QString check;     // what the tables hold after the run
        QString expected;
        QStringList lines; // in this order in the log
    } cases[] = {
        {&ImportDBType::CopySurgeries,
         "SELECT (SELECT string_agg(nev, ',' ORDER BY nev) FROM fixdata_rendelok) || '|' ||"
         " (SELECT string_agg(nev, ',') FROM fixdata_vegyianyag) || '|' || (SELECT string_agg(nev, ',') FROM fixdata_utcanevek)",
         "Régi rendelő,Régi szakrendelő|Aceton|Beépített utca",
         {"Rendelők törlése - Rendben", "Rendelők másolása - Rendben (2 sor)"}},
        {&ImportDBType::CopyStreets,
         "SELECT coalesce((SELECT string_agg(nev, ',') FROM fixdata_utcanevek), 'üres') || '|' ||"
         " nextval('fixdata_utcanevek_fixdata_utcanevek_kod_seq')",
         "üres|1",
         {"Utcanevek törlése - Rendben", "Utcanevek másolása - Rendben (0 sor)"}},
        {&ImportDBType::CopyPsychoTemplates,
         "SELECT string_agg(m.nev || ':' || p.szoveg, ',' ORDER BY p.szoveg) FROM kockazat_pszminta m"
         " JOIN kockazat_pszmintapont p ON p.kockazat_pszmintapont_tkod = m.kockazat_pszminta_kod",
         "Régi minta:1. pont,Régi minta:2. pont",
         {"Pszichoszociális jegyzőkönyv minták törlése - Rendben",
          "Pszichoszociális Jegyzőkönyv minta törzs másolása - Rendben (1 sor)",
          "Jegyzőkönyv minta pont másolása - Rendben (2 sor)"}},
    };
    for (const Case &c : cases) {
        // The options outlive a run, so a flag set by the previous case would still be on and its
        // table would be replaced again.
        ImportOptions().CopyStreets = ImportOptions().CopyChemicals = ImportOptions().CopySurgeries =
            ImportOptions().CopyPsychoTemplates = false;
        ImportOptions().*c.option = true;
        TFormAdmin_Convert_All *w = migrate();
        ASSERT_NE(w, nullptr);
        // For the emptied street table, coalesce turns the null of string_agg into "üres", as null
        // would swallow the whole joined text. The expected key 1 shows that emptying also
        // restarts the numbering, although the built-in street had already drawn a key.
        EXPECT_EQ(scalar(c.check), c.expected);
        const QStringList log = logOf(w);
        // Starting at -1 makes one comparison do two jobs. A missing line gives -1, which is not
        // greater than -1, and a line found at 4 after one at 5 fails too. The emptying therefore
        // has to be logged before the copying.
        qsizetype at = -1;
        for (const QString &line : c.lines) {
            const qsizetype found = log.indexOf(line);
            EXPECT_GT(found, at) << line.toStdString() << "\n" << log.join('\n').toStdString();
            at = found;
        }
        EXPECT_TRUE(w->SpeedButtonOk->isVisible()) << "the run goes on to its end";
        EXPECT_TRUE(messages().isEmpty()) << "nobody was left out: " << messages().join('|').toStdString();
        close(w);
    }
}

// The key 999999999 is taken on both sides. The old partner and site rows must give way to those
// already here, while the old patient still finds them as his parents.
TEST_F(FullMigrationTest, ThePatientsPseudoPartnerMadeHereTakesTheOldPatients)
{
    // "Páciensek" was opened once before the migration.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (999999999, 'Páciensek', '-', '-', '-');"
                  "INSERT INTO telephely (telephely_kod, telephely_pkod, nev, isz, telepules, cim)"
                  " VALUES (999999999, 999999999, 'Páciensek', '-', '-', '-')");
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.addPartnerWithSite(999999999, 999999999, "Régi páciensek");
    old.addEmployee(10, 1, 30, "Kiss Anna", "111111111");
    old.addEmployee(999999999, 999999999, 31, "Páciens Pál", "222222222");

    TFormAdmin_Convert_All *w = migrate();
    ASSERT_NE(w, nullptr);
    // The name tells which row won: "Páciensek" is the one made here, "Régi páciensek" the old
    // one.
    EXPECT_EQ(scalar("SELECT string_agg(partner_kod || ':' || nev, ',' ORDER BY partner_kod) FROM partner"),
              "10:Régi Kft.,999999999:Páciensek");
    EXPECT_EQ(scalar("SELECT string_agg(telephely_kod || ':' || telephely_pkod, ',' ORDER BY telephely_kod) FROM telephely"),
              "1:10,999999999:999999999");
    // Employee 31 arrives although his old partner and site rows were skipped, since what counts
    // is that the keys exist in the new tables.
    EXPECT_EQ(scalar("SELECT string_agg(dolgozo_kod || ':' || dolgozo_pkod || '/' || dolgozo_tkod, ',' ORDER BY dolgozo_kod)"
                     " FROM dolgozo"),
              "30:10/1,31:999999999/999999999");
    const QStringList log = topLines(w);
    EXPECT_TRUE(log.contains("Partnerek másolása - Rendben (1 sor, 1 sor kihagyva)")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("Dolgozók másolása - Rendben (2 sor)")) << log.join('\n').toStdString();
    EXPECT_FALSE(w->MemoLog->toPlainText().contains("nem került át")) << "no row is refused";
    // The largest partner key is 999999999, yet the next one is 11. The pseudo-partner has to be
    // left out when the sequence is set, or the next employer would get 1000000000.
    EXPECT_EQ(next("partner_partner_kod_seq"), "11") << "new employers keep ordinary keys";
    close(w);
}

// The first case stops at the partners, after the owner step was committed. The second stops much
// later, at the chemicals, when the partner is committed as well. Together they show that finished
// steps stay and the unfinished one leaves nothing behind.
TEST_F(FullMigrationTest, AMissingMapOrOldTableStopsTheRunWhereItStands)
{
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    old.add("tulaj", {{"TULAJ_NEV", "Régi Rendelő"}});
    struct Case {
        QString removed;      // the file taken away
        bool ImportDBType::*option;
        QString stoppedAt;    // in the last log line
        int partners;         // committed before the stop
    } cases[] = {
        {programDir + "Import/partner.imp", nullptr, "3. lépés, Partnerek másolása", 0},
        {oldDir + "/vegyianyag.DB", &ImportDBType::CopyChemicals, "13. lépés, Vegyianyagok másolása", 1},
    };
    for (const Case &c : cases) {
        // The previous round's committed rows must go, or they would be counted as this round's.
        // CASCADE also empties the tables that refer to these two, without which the statement
        // would be refused.
        database.exec("TRUNCATE partner, tulajdonos CASCADE");
        ASSERT_TRUE(old.write(oldDir));
        // Brings back the map removed in the round before, so that exactly one file is missing in
        // each round. The removal has to come after both writes.
        ASSERT_TRUE(test::writeImportMaps(programDir));
        ASSERT_TRUE(QFile::remove(c.removed)) << c.removed.toStdString();
        // A null member pointer stands for "no option" and must not be applied to the object.
        if (c.option)
            ImportOptions().*c.option = true;
        TFormAdmin_Convert_All *w = migrate(false);
        ASSERT_NE(w, nullptr);
        // The stop is the log's last entry: its lead line and the reason under it.
        const QString log = w->MemoLog->toPlainText();
        // Takes the log from the stop entry to its very end. Comparing this tail with the dialog
        // below proves that both carry the same text and that nothing was logged after the stop.
        const QString last = log.mid(log.lastIndexOf(QStringLiteral("A másolás megállt")));
        EXPECT_TRUE(last.startsWith(QStringLiteral("A másolás megállt (") + c.stoppedAt + QStringLiteral("):\n")))
            << "the lead, then the reason on its own line: " << last.toStdString();
        EXPECT_TRUE(last.contains(c.removed.section('/', -1))) << "the log names the missing file: " << last.toStdString();
        EXPECT_EQ(messages(), QStringList{last});
        EXPECT_FALSE(w->SpeedButtonOk->isVisible());
        EXPECT_EQ(count("partner"), QString::number(c.partners));
        EXPECT_EQ(scalar("SELECT nev FROM tulajdonos"), "Régi Rendelő") << "the committed steps stay";
        // The option empties the table before refilling it, so the built-in row is still here only
        // if the emptying was undone too.
        EXPECT_EQ(scalar("SELECT string_agg(nev, ',') FROM fixdata_vegyianyag"), "Aceton")
            << "the unit in progress is rolled back";
        // The row that came back keeps its key, so the sequence must stand beyond it: with
        // "Aceton" at key 1, the next value has to be 2 or more.
        EXPECT_GT(next("fixdata_vegyianyag_vegyianyag_kod_seq").toInt(),
                  scalar("SELECT max(vegyianyag_kod) FROM fixdata_vegyianyag").toInt());
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        close(w);
    }
}

TEST_F(FullMigrationTest, AMapThatLeavesARequiredColumnUnpairedIsNamedBeforeTheRun)
{
    old.addPartnerWithSite(10, 1, "Régi Kft.");
    // The shipped baseline map: keys and links only.
    const QString map = programDir + "Import/dolgozo_alap.imp";
    // QFile::copy does not overwrite, so the fixture's complete map has to be removed before the
    // shipped one can take its place.
    ASSERT_TRUE(QFile::remove(map));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Import/dolgozo_alap.imp"), map));
    // No has to come first. The database is kept between the rounds, and after a Yes the partner
    // would already be there, so the count of 0 could not hold.
    for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::No ? "stopped" : "gone on");
        // The question comes up while migrate() is running, so its answer has to be waiting
        // beforehand.
        dialogs.answers = {answer};
        TFormAdmin_Convert_All *w = migrate();
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(dialogs.shown.empty());
        const QString question = dialogs.shown.front().text;
        EXPECT_TRUE(question.contains("dolgozo_alap.imp (dolgozo_alap): vizsgalatfajta")) << question.toStdString();
        EXPECT_FALSE(question.contains("partner.imp")) << "a complete map is not named: " << question.toStdString();
        EXPECT_EQ(count("partner"), answer == ui::Answer::No ? "0" : "1");
        // The button is offered after either answer, unlike after a stop inside a step, where it
        // stays hidden.
        EXPECT_TRUE(w->SpeedButtonOk->isVisible());
        close(w);
    }
}

TEST_F(FullMigrationTest, AnUnreachableFolderRunsNoStep)
{
    ImportOptions().OldDataFolder = dir.path() + "/nincs";
    // An owner row of its own makes a wrongly started owner step visible, since that step writes
    // into this table.
    database.exec("INSERT INTO tulajdonos (nev) VALUES ('Saját Rendelő')");
    TFormAdmin_Convert_All *w = migrate(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages(), QStringList{"Nem lehet a külső adattáblához csatlakozni!"});
    EXPECT_TRUE(ImportOptions().OldDataConnectFailed);
    EXPECT_TRUE(w->SpeedButtonOk->isVisible());
    // migrate() returns as soon as the timer is idle, which may be at once here. The pause gives a
    // late start the time to show itself, otherwise the checks below could pass too early.
    QTest::qWait(1200);
    // "Rendben" closes the line of every finished step, the connection included, so its absence
    // means that none was completed.
    EXPECT_FALSE(w->MemoLog->toPlainText().contains("Rendben"));
    EXPECT_EQ(scalar("SELECT string_agg(nev, ',') FROM tulajdonos"), "Saját Rendelő");
    w->SpeedButtonOk->click();
    EXPECT_FALSE(w->isVisible());
}
