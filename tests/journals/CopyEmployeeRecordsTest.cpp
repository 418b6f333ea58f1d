// The copy of one employee's records from the older edition, on the real
// schema and an old folder written by the fixture builder: every record with
// the right links, the log lines, refused rows going back alone with their
// lower rows, an employee copied into another site, and the unit rolled back
// when a map or an old table is missing.
#include "journals/migration/CopyEmployeeRecords.h"
#include "journals/migration/CopyStopped.h"
#include "platform/system/ProgramLog.h"
#include "tests/support/OldEditionFolder.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QFile>

using namespace zenka;

namespace {

// Runs the employee copy end to end against real files and tables. A test queues old rows in
// `old`, and copy() writes them out as a folder, opens that folder and runs CopyEmployeeRecords
// over the data module's own connection. Results are read back with count() and scalar() from the
// new tables, from the run's own lines in `log`, and from the program's log file through
// programLog(). SetUp has to come first: it writes the import maps and creates the old partner and
// site and the new employee that the keys 10, 20 and 30 refer to.
class CopyEmployeeRecordsTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        oldDir = dir.path() + "/regi";
        QString error;
        ASSERT_TRUE(test::writeImportMaps(programDir, &error)) << error.toStdString();
        // The program log goes into the test's own folder, so programLog() reads only what this
        // test caused.
        system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
        old.addPartnerWithSite(10, 20, "Régi Kft.");
        // The new side gets the same partner and site keys as the old one, which is why same(10,
        // 20, 30) fits most tests.
        newEmployee(10, 20, 30);
    }
    void TearDown() override
    {
        // The path is static state that outlives the fixture; without this reset a later test
        // could still log into this test's folder.
        system::ProgramLog::setPath({});
        ProgramWindowsFixture::TearDown();
    }

    // The new rows of a partner, site and employee with these keys.
    void newEmployee(int partner, int site, int employee)
    {
        // Each arg() fills every occurrence of the lowest marker left, so the partner key lands in
        // all the %1 places. The partner and site are inserted only if their keys are absent, so
        // several employees can share them; the employee is inserted unconditionally, so each call
        // needs a new employee key.
        database.exec(QStringLiteral("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) SELECT %1, 'Új %1',"
                                     " '6720', 'Szeged', 'Fő tér' WHERE NOT EXISTS (SELECT 1 FROM partner WHERE partner_kod=%1);"
                                     "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) SELECT %2, %1, 'Üzem'"
                                     " WHERE NOT EXISTS (SELECT 1 FROM telephely WHERE telephely_kod=%2);"
                                     "INSERT INTO dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev) VALUES (%3, %1, %2, 'Új Dolgozó')")
                          .arg(partner)
                          .arg(site)
                          .arg(employee));
    }

    // Writes the old folder afresh on every call, so rows added to `old` between two calls are
    // seen by the second. The checks are EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    UnitCounts copy(const EmployeeRecordKeys &keys)
    {
        QString error;
        EXPECT_TRUE(old.write(oldDir, &error)) << error.toStdString();
        OldDatabase folder;
        EXPECT_TRUE(folder.connect(oldDir));
        CopyRun run(folder, dm->ZConnection);
        run.caption = [this](const QString &c) { captions << c; };
        run.log = [this](const QString &l) { log << l; };
        return CopyEmployeeRecords(run, keys);
    }
    // The order is new partner, new site, old employee, new employee, old partner, old site; here
    // both sides have equal keys. The copy into another site below shows them apart: {11, 21, 30,
    // 40, 10, 20}.
    static EmployeeRecordKeys same(int partner, int site, int employee)
    {
        return {partner, site, employee, employee, partner, site};
    }

    // `table` is pasted after FROM, so it may also be a join with aliases. The count comes back as
    // text, hence the comparisons with "1" and "2".
    QString count(const QString &table, const QString &where = "true")
    {
        return scalar("SELECT count(*) FROM " + table + " WHERE " + where);
    }
    // Gives an empty string if the log file can't be opened, so a check for a missing entry fails
    // instead of crashing.
    QString programLog()
    {
        QFile f(system::ProgramLog::path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    test::OldEditionFolder old;
    QString oldDir;
    QStringList captions;
    // Like `captions`, this is never cleared between copy() calls, so a second run in one test
    // appends to the first one's lines.
    QStringList log;
};

} // namespace

TEST_F(CopyEmployeeRecordsTest, AnEmployeeArrivesWholeWithHisLinks)
{
    int key = 1000;
    old.addEmployeeRecords(10, 20, 30, key);
    old.addEmployeeRecords(10, 20, 31, key);   // a colleague at the same site stays behind
    const UnitCounts counts = copy(same(10, 20, 30));
    // The sum of the table of rows below: nine tables with two rows from the two baselines (18),
    // sixteen with one, and two risk points. Lower rows count like any other, and a row of
    // employee 31 would raise the total.
    EXPECT_EQ(counts.copied, 36);
    EXPECT_EQ(counts.refused, 0);

    const std::pair<const char *, int> rows[] = {
        {"dolgozo_feor", 1},      {"dolgozo_alap", 2},          {"dolgozo_orvalk", 2},      {"dolgozo_oltas", 2},
        {"dolgozo_oltas_ny", 2},  {"dolgozo_foglalkoz", 2},     {"dolgozo_gepalk", 2},      {"dolgozo_hajos", 2},
        {"dolgozo_hajos_ny", 2},  {"dolgozo_lofalk", 2},        {"dolgozo_allergia", 1},    {"dolgozo_audio", 1},
        {"dolgozo_csalad", 1},    {"dolgozo_ellatas", 1},       {"dolgozo_exp", 1},         {"dolgozo_exp_bio", 1},
        {"dolgozo_gyogyszer", 1}, {"dolgozo_labor", 1},         {"dolgozo_labor_ver", 1},   {"dolgozo_labor_vizelet", 1},
        {"dolgozo_mutet", 1},     {"dolgozo_panasz", 1},        {"dolgozo_spirometria", 1}, {"egyeb_nyilatkozat", 1},
        {"kockazat_pszelemzes", 1}, {"kockazat_pszelemzespont", 2},
    };
    for (const auto &[table, n] : rows)
        EXPECT_EQ(count(table), QString::number(n)) << table;

    // Each opinion hangs on its own baseline (the old dates tell them apart);
    // the statements get both their parent's and the baseline's new key.
    EXPECT_EQ(scalar("SELECT string_agg(a.naploszam || ':' || o.datum_ervenyes, ',' ORDER BY a.datum_kelt)"
                     " FROM dolgozo_orvalk o JOIN dolgozo_alap a ON a.dolgozo_alap_kod = o.dolgozo_orvalk_akod"
                     " WHERE o.datum_ervenyes = (a.datum_kelt + interval '1 year')::date"),
              "1001/2011:2012-03-14,1010/2012:2013-03-14");
    EXPECT_EQ(count("dolgozo_oltas_ny n JOIN dolgozo_oltas o ON o.dolgozo_oltas_kod = n.dolgozo_oltas_ny_okod",
                    "o.dolgozo_oltas_akod = n.dolgozo_oltas_ny_akod AND n.datum_kelt = o.datum_kelt"),
              "2");
    EXPECT_EQ(count("dolgozo_hajos_ny n JOIN dolgozo_hajos h ON h.dolgozo_hajos_kod = n.dolgozo_hajos_ny_hkod",
                    "h.dolgozo_hajos_akod = n.dolgozo_hajos_ny_akod"),
              "2");
    EXPECT_EQ(count("dolgozo_exp_bio b JOIN dolgozo_exp e ON e.dolgozo_exp_kod = b.dolgozo_exp_bio_ekod",
                    "b.parameter = 'Pb' AND e.diagnozis = 'Zajártalom'"),
              "1");
    EXPECT_EQ(scalar("SELECT v.mert FROM dolgozo_labor_ver v JOIN dolgozo_labor l ON l.dolgozo_labor_kod = v.dolgozo_labor_ver_lkod"),
              "141.5");
    EXPECT_EQ(count("dolgozo_labor_vizelet v JOIN dolgozo_labor l ON l.dolgozo_labor_kod = v.dolgozo_labor_vizelet_lkod"), "1");
    EXPECT_EQ(count("kockazat_pszelemzespont p JOIN kockazat_pszelemzes e"
                    " ON e.kockazat_pszelemzes_kod = p.kockazat_pszelemzespont_tkod",
                    "e.kockazat_pszelemzes_dkod = 30 AND e.nev = 'Stressz felmérés'"),
              "2");
    // Every row carries the employee, partner and site keys it was stamped with.
    EXPECT_EQ(count("dolgozo_oltas_ny", "dolgozo_oltas_ny_dkod = 30 AND dolgozo_oltas_ny_pkod = 10"
                                        " AND dolgozo_oltas_ny_tkod = 20"),
              "2");
    EXPECT_EQ(scalar("SELECT datum_kelt FROM dolgozo_audio"), "2011-03-14") << "a date arrives as a date";
    // The datasets that stamp their saves carry the migrating user; the others the map's values.
    EXPECT_EQ(count("dolgozo_alap", "c_userid = 'tesztelek'"), "2");
    EXPECT_EQ(count("kockazat_pszelemzespont", "c_userid = 'tesztelek'"), "2");
    EXPECT_EQ(count("dolgozo_allergia", "c_userid IS NULL"), "1");

    // One line per run of a step: 14 first-level steps, 8 steps under each of the two baselines
    // (16), and 4 under the exposure, laboratory and psychosocial records.
    EXPECT_EQ(log.size(), 34);
    EXPECT_EQ(log.value(0), " Doglozók Feor másolása - Rendben (1 sor)");
    EXPECT_EQ(log.value(1), " Orvosi alkalmassági vizsgálat másolása - Rendben (1 sor)");
    EXPECT_EQ(log.value(2), " Oltási nyilatkozat másolása - Rendben (1 sor)");
    EXPECT_EQ(log.value(3), " Oltási adatok másolása - Rendben (1 sor)");
    EXPECT_TRUE(log.contains(" Doglozó Alapstátuszainak másolása - Rendben (2 sor)"));
    EXPECT_TRUE(log.contains(" Dolgozó Ellátási adatok másolása - Rendben (1 sor)"));
    EXPECT_TRUE(log.contains(" Dolgozó Gyógyszer adatok másolása - Rendben (1 sor)"));
    EXPECT_TRUE(log.contains(" Doglozó Elxpoziciós adatok másolása - Rendben (1 sor)"));
    EXPECT_EQ(log.last(), " Dolgozó Pszichoszociális felmérő  másolása - Rendben (1 sor)");
    EXPECT_TRUE(captions.contains("Dolgozó Gyógyszer adatok másolása"));
    EXPECT_TRUE(captions.contains("Dolgozó Spirometirai viszgálatok másolása"));

    // The data module's datasets are closed again, their statements as before.
    db::Query *alap = qobject_cast<db::Query *>(dm->registry.find("ZQueryDolgozo_Alap"));
    EXPECT_FALSE(alap->active());
    EXPECT_EQ(alap->sql, (QStringList{"select *", "from dolgozo_alap"}));
}

TEST_F(CopyEmployeeRecordsTest, FirstLevelStepsWithoutRowsLogNothingLowerStepsLogWithNone)
{
    // With no old records the log stays empty, which the exact list below relies on, since the
    // second run appends to it.
    EXPECT_EQ(copy(same(10, 20, 30)).copied, 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();

    old.add("dolgozoalap", {{"alap_kod", 5}, {"alap_pkod", 10}, {"alap_tkod", 20}, {"alap_dkod", 30},
                            {"alap_vizsgfajta", "Előzetes"}});
    copy(same(10, 20, 30));
    // The vaccination and ship statements are not in the list: they hang on vaccination and ship
    // rows, and with none of those their steps never run.
    EXPECT_EQ(log, (QStringList{" Orvosi alkalmassági vizsgálat másolása - Rendben (0 sor)",
                                " Oltási adatok másolása - Rendben (0 sor)",
                                " Dolgozó Foglalkoztathatóság másolása - Rendben (0 sor)",
                                " Gépjármű alkalmassági vizsgálat másolása - Rendben (0 sor)",
                                " Hajós alkalmassági vizsgálat másolása - Rendben (0 sor)",
                                " Lőfegyver alkalmassági vizsgálat másolása - Rendben (0 sor)",
                                " Doglozó Alapstátuszainak másolása - Rendben (1 sor)"}));
}

TEST_F(CopyEmployeeRecordsTest, ARefusedBaselineGoesBackWithItsOpinionsAndTheNextIsCopied)
{
    // The first baseline has no kind, which the table requires.
    old.add("dolgozoalap", {{"alap_kod", 5}, {"alap_pkod", 10}, {"alap_tkod", 20}, {"alap_dkod", 30}});
    // The second baseline must arrive after the first was refused. In PostgreSQL a failed
    // statement blocks its transaction until a rollback, so this row also shows that the refusal
    // was undone without giving up the whole unit.
    old.add("dolgozoalap", {{"alap_kod", 6}, {"alap_pkod", 10}, {"alap_tkod", 20}, {"alap_dkod", 30},
                            {"alap_vizsgfajta", "Időszakos"}});
    // Each opinion carries its old baseline's key as its verdict, so the "6" read back below
    // proves whose opinion survived.
    for (int baseline : {5, 6})
        old.add("dolgozoorvalk", {{"doa_kod", baseline + 10}, {"doa_pkod", 10}, {"doa_tkod", 20}, {"doa_dkod", 30},
                                  {"doa_akod", baseline}, {"doa_alkalmas", QString::number(baseline)}});
    // A pair the installation got wrong is left out, and said once per run.
    QFile map(programDir + "Import/dolgozo_alap.imp");
    ASSERT_TRUE(map.open(QIODevice::Append));
    // The table's column is vizsgalatfajta; the underscore makes this name unknown. It also keeps
    // the two log checks apart, as the server's refusal does not contain the underscored form.
    map.write("alap_vizsgfajta - vizsgalat_fajta\r\n");
    map.close();
    const UnitCounts counts = copy(same(10, 20, 30));
    // Baseline 6 and its opinion are copied. Only baseline 5 is counted as refused; its opinion is
    // in neither number, because it was never tried.
    EXPECT_EQ(counts.copied, 2);
    EXPECT_EQ(counts.refused, 1);
    EXPECT_EQ(programLog().count("vizsgalat_fajta"), 1) << programLog().toStdString();
    EXPECT_EQ(count("dolgozo_alap"), "1");
    EXPECT_EQ(scalar("SELECT dolgozo_orvalk.alkalmas FROM dolgozo_orvalk JOIN dolgozo_alap ON dolgozo_alap_kod = dolgozo_orvalk_akod"),
              "6");
    EXPECT_EQ(log.count(" Orvosi alkalmassági vizsgálat másolása - Rendben (1 sor)"), 1)
        << "the refused row's lower steps do not run";
    // With a refusal the closing line gives both counts in place of "Rendben".
    EXPECT_EQ(log.last(), " Doglozó Alapstátuszainak másolása - 1 sor átmásolva, 1 sor elutasítva");
    // The log names the refused row, the server's reason on the line under it.
    const QStringList refusals = log.filter("nem került át!");
    // The refusal is a single log entry holding a line break, so the filter finds one entry and
    // the split gives two lines.
    ASSERT_EQ(refusals.size(), 1) << log.join('|').toStdString();
    const QStringList lines = refusals[0].split('\n');
    ASSERT_EQ(lines.size(), 2) << refusals[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith("Dolgozó Alapstátuszainak másolása: a(z) ") && lines[0].endsWith(" 1. sora nem került át!"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("vizsgalatfajta")) << lines[1].toStdString();
    EXPECT_TRUE(programLog().contains("Dolgozó Alapstátuszainak másolása")) << programLog().toStdString();
    EXPECT_TRUE(programLog().contains("vizsgalatfajta")) << "the server's reason is logged";
}

TEST_F(CopyEmployeeRecordsTest, AnEmployeeCopiedIntoAnotherSiteKeepsHisRecords)
{
    int key = 1000;
    old.addEmployeeRecords(10, 20, 30, key, 1);
    newEmployee(11, 21, 40);
    const EmployeeRecordKeys keys{11, 21, 30, 40, 10, 20};
    // The last argument asks for one baseline instead of two, which takes one row from each of the
    // nine tables that had two: 36 - 9 = 27.
    EXPECT_EQ(copy(keys).copied, 27);
    // Employee 30 also exists on the new side, made in SetUp, so rows stamped with the old key
    // could be inserted without an error; only these filters on the new keys would show it.
    EXPECT_EQ(count("dolgozo_orvalk", "dolgozo_orvalk_pkod = 11 AND dolgozo_orvalk_tkod = 21 AND dolgozo_orvalk_dkod = 40"),
              "1");
    EXPECT_EQ(count("dolgozo_labor_ver", "dolgozo_labor_ver_pkod = 11 AND dolgozo_labor_ver_dkod = 40"), "1");
    EXPECT_EQ(count("dolgozo_feor", "dolgozo_feor_dkod = 40"), "1");
}

TEST_F(CopyEmployeeRecordsTest, AMissingMapOrOldTableStopsAndRollsTheUnitBack)
{
    int key = 1000;
    old.addEmployeeRecords(10, 20, 30, key, 1);
    struct Case {
        QString file;   // removed before the copy
        QString named;  // in the message
    } cases[] = {
        {programDir + "Import/dolgozo_panasz.imp", "dolgozo_panasz.imp"},
        {oldDir + "/dolgozospiro.DB", "dolgozospiro.DB"},
    };
    for (const Case &c : cases) {
        // Written anew for each case and before the removal. copy() is not used here, because it
        // would write the removed table back.
        ASSERT_TRUE(old.write(oldDir));
        ASSERT_TRUE(QFile::remove(c.file)) << c.file.toStdString();
        OldDatabase folder;
        ASSERT_TRUE(folder.connect(oldDir));
        CopyRun run(folder, dm->ZConnection);
        try {
            CopyEmployeeRecords(run, same(10, 20, 30));
            // Not fatal, so the checks on the rollback and the other case still run.
            ADD_FAILURE() << "the copy went on without " << c.named.toStdString();
        } catch (const CopyStopped &e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
        // In a whole copy these are the first two tables to log, so rows left behind by a stopped
        // unit would show up here.
        EXPECT_EQ(count("dolgozo_feor"), "0") << "the unit in progress is rolled back";
        EXPECT_EQ(count("dolgozo_orvalk"), "0");
        // Both cases share the connection and the datasets, so an open transaction or an active
        // query would carry over into the next one.
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        EXPECT_FALSE(dm->registry.find("ZQueryDolgozo_Feor")->active());
        // Puts back the map the first case removed; otherwise the second would stop on the map and
        // not on the old table.
        ASSERT_TRUE(test::writeImportMaps(programDir));
    }
}
