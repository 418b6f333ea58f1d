/*
 * Runs the data module's shared routines against a real database: audit stamps, paging, row
 * counts, town lookup, a failed connection and the dataset registry. Each test starts TDM with the
 * project's schema scripts beside its settings file, then adds its own rows. The routines take the
 * user and the page size from the global AppSettings(), so the tests set these before calling.
 * Results are mostly read back with plain SQL through scalar, which shows what reached the tables
 * and not what a dataset holds.
 */
#include "tests/core/DataModuleFixture.h"

#include <QDate>

using namespace zenka;

namespace {

class DataRoutines : public test::DataModuleFixture {
protected:
    // The order matters: the base class sets programDir and writes the settings file,
    // installSchema copies the scripts into that folder, and only then may the module start. This
    // takes the real first start, not the template copy that startWithSchema uses.
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        installSchema();
        start();
        ASSERT_TRUE(dm->ZConnection.isOpen());
    }
};

} // namespace

TEST_F(DataRoutines, StampsAuditColumnsOnInsertAndEdit)
{
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('orvosok');"
                  "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser) "
                  " VALUES (1, 'kati', 'x', 'Kiss Kati', 'orvosok', false);");
    AppSettings().CurrentUser = "kati";
    dm->ZQueryUser.open();
    // The user query must stand on kati's row; the partner saved below is expected to carry her
    // group, orvosok.
    ASSERT_TRUE(dm->ZQueryUser.locate("felhasznalo", "kati", db::LocateCaseInsensitive));

    dm->ZQueryPartner.open();
    dm->ZQueryPartner.insert();
    for (const char *f : {"nev", "isz", "telepules", "cim"})
        dm->ZQueryPartner.fieldByName(f).setValue("Kft 1");
    // Nobody calls StampAuditFields here: posting alone must fill the columns. An insert fills the
    // c_ columns and leaves m_userid null, which the query shows as a dash.
    dm->ZQueryPartner.post();
    EXPECT_EQ(scalar("select c_userid || '/' || (c_date = current_date) || '/' || group_name || '/' || "
                     "(c_time ~ '^[0-9]{1,2}:[0-9]{2}:[0-9]{2}$') || '/' || coalesce(m_userid, '-') from partner"),
              "kati/true/orvosok/true/-");

    dm->ZQueryPartner.edit();
    dm->ZQueryPartner.fieldByName("cim").setValue("Fő utca 1.");
    dm->ZQueryPartner.post();
    EXPECT_EQ(scalar("select m_userid || '/' || (m_date = current_date) || '/' || (m_time <> '') from partner"),
              "kati/true/true");

    // A new user row keeps the group chosen for it.
    dm->ZQueryUser.insert();
    dm->ZQueryUser.fieldByName("user_gkod").setValue(1);
    dm->ZQueryUser.fieldByName("felhasznalo").setValue("uj");
    dm->ZQueryUser.fieldByName("jelszo").setValue("x");
    dm->ZQueryUser.fieldByName("nev").setValue("Új Ember");
    dm->ZQueryUser.fieldByName("group_name").setValue("admin");
    dm->ZQueryUser.fieldByName("superuser").setValue(false);
    dm->ZQueryUser.post();
    EXPECT_EQ(scalar("select group_name || '/' || c_userid from zenka_user where felhasznalo = 'uj'"), "admin/kati");

    // A dataset without audit columns is left alone; other states do nothing.
    dm->ZQueryVerzio.open();
    dm->ZQueryVerzio.append();
    dm->ZQueryVerzio.fieldByName("update").setValue("x.sql");
    EXPECT_NO_THROW(dm->StampAuditFields(dm->ZQueryVerzio));
    dm->ZQueryVerzio.post();
    dm->StampAuditFields(dm->ZQueryVerzio);
}

TEST_F(DataRoutines, EverySaveStampsItsOwnUserWhoeverSavedTheRowBefore)
{
    // Two workstations keep one partner open and save it in turn, each a
    // field of its own; the stamp read with the row is no reason to skip one.
    database.exec("INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Kft 1', '1111', 'Budapest', 'Fő utca 1.')");
    // A second connection gives the other workstation its own copy of the row, which does not see
    // later saves.
    auto otherConnection = database.connect();
    db::Query here(&dm->ZConnection), there(otherConnection.get());
    for (db::Query *q : {&here, &there}) {
        q->sql = QStringList{"select * from partner"};
        // These queries are made by the test, so the stamping has to be attached by hand.
        q->beforePost.add([this](db::Dataset &d) { dm->StampAuditFields(d); });
        q->open();
    }
    // The third save is the telling one: kati's dataset last wrote kati, but the table now says
    // bela. If an unchanged value were left out of the update, the row would keep bela's name
    // beside kati's address.
    const struct {
        db::Query *dataset;
        const char *user;
        const char *column;
        const char *value;
    } saves[] = {{&here, "kati", "cim", "Fő utca 2."},   {&there, "bela", "telepules", "Budakeszi"},
                 {&here, "kati", "cim", "Fő utca 3."},   {&there, "bela", "isz", "2092"},
                 {&there, "bela", "telepules", "Törökbálint"}, {&here, "kati", "nev", "Kft 2"}};
    for (const auto &s : saves) {
        SCOPED_TRACE(std::string(s.user) + " " + s.column);
        AppSettings().CurrentUser = s.user;
        s.dataset->edit();
        s.dataset->fieldByName(s.column).setValue(QString::fromUtf8(s.value));
        s.dataset->post();
        EXPECT_EQ(scalar(QStringLiteral("select m_userid || '/' || %1 from partner").arg(s.column)),
                  QString::fromUtf8(s.user) + '/' + QString::fromUtf8(s.value));
    }
    // Each save wrote only its changed column. Kati's copy was read with Budapest in it, yet her
    // last save leaves Törökbálint in place.
    EXPECT_EQ(scalar("select concat_ws('/', nev, isz, telepules, cim) from partner"), "Kft 2/2092/Törökbálint/Fő utca 3.");
}

TEST_F(DataRoutines, SetQueryLimitRewritesTheLastPagingLine)
{
    AppSettings().LimitNum = 50;
    db::Query q(&dm->ZConnection);
    q.sql = QStringList{"select *", "from partner", "order by nev"};
    dm->SetQueryLimit(q, false, 0);
    EXPECT_EQ(q.sql.last(), "  LIMIT 50");
    // Pages count from 0 and the offset is page times LimitNum, 2 × 50 = 100. The paging line is
    // replaced, so the query stays at four lines.
    dm->SetQueryLimit(q, false, 2);
    EXPECT_EQ(q.sql.size(), 4);
    EXPECT_EQ(q.sql.last(), "  LIMIT 50 OFFSET 100");
    // Switching the limit off empties the paging line but keeps it, whatever the page.
    dm->SetQueryLimit(q, true, 2);
    EXPECT_EQ(q.sql.size(), 4);
    EXPECT_EQ(q.sql.last(), "");
    dm->SetQueryLimit(q, true, 0);
    EXPECT_EQ(q.sql.size(), 5) << "an empty paging line no longer matches: a new one is appended";
    AppSettings().LimitNum = 25;
    // The last line is empty and does not match, so a sixth is added with 3 × 25 = 75. The next
    // call finds that line and rewrites it.
    dm->SetQueryLimit(q, false, 3);
    EXPECT_EQ(q.sql.size(), 6);
    EXPECT_EQ(q.sql.last(), "  LIMIT 25 OFFSET 75");
    dm->SetQueryLimit(q, false, 1);
    EXPECT_EQ(q.sql.size(), 6);
    EXPECT_EQ(q.sql.last(), "  LIMIT 25 OFFSET 25");
    // " LIMIT" with one blank, or in lower case, is not the paging line.
    db::Query r(&dm->ZConnection);
    // Lines three and four differ from the exact form and the first line is passed over, so a
    // fifth is appended.
    r.sql = QStringList{"  LIMIT 5", "from x", " LIMIT 3", "  limit 4"};
    dm->SetQueryLimit(r, false, 0);
    EXPECT_EQ(r.sql.size(), 5) << "a paging line on the first line is not replaced";
}

TEST_F(DataRoutines, RecordCountIgnoresSelectListOrderingAndPaging)
{
    // Every even i gets Győr, so 60 of the 120 partners live there.
    database.exec("INSERT INTO partner (nev, isz, telepules, cim) SELECT 'P' || i, '9000', "
                  " CASE WHEN i % 2 = 0 THEN 'Győr' ELSE 'Pécs' END, 'u' FROM generate_series(1, 120) i");
    AppSettings().LimitNum = 50;
    db::Query q(&dm->ZConnection);
    q.sql = QStringList{"select partner_kod,", "  nev", "from partner", "where telepules = :varos", "order by nev"};
    q.setParam("varos", "Győr");
    dm->SetQueryLimit(q, false, 1);
    q.open();
    // Page 1 starts after 50 rows and so holds the last 10 of 60; the count must ignore that
    // paging and still apply the town parameter.
    EXPECT_EQ(q.recordCount(), 10);
    EXPECT_EQ(dm->GetRecordCount(q), 60);
    EXPECT_EQ(q.sql.size(), 6) << "the counted query itself is not touched";
    // The parameter's present value is used for the count, although the query is still open with
    // the earlier one.
    q.setParam("varos", "Tata");
    EXPECT_EQ(dm->GetRecordCount(q), 0);
}

TEST_F(DataRoutines, RecordCountCountsTheRowsTheListShows)
{
    // 120 partners in 2 towns, 3 sites for each of the first 10.
    database.exec("INSERT INTO partner (nev, isz, telepules, cim) SELECT 'P' || i, '9000', "
                  " CASE WHEN i % 2 = 0 THEN 'Győr' ELSE 'Pécs' END, 'u' FROM generate_series(1, 120) i;"
                  "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) SELECT partner_kod, 'T' || j,"
                  " '9000', 'Győr', 'u' FROM partner, generate_series(1, 3) j WHERE partner_kod <= 10");
    // The join gives 30 rows that distinct reduces to 10. The union joins 60 different partner
    // names with T1, T2 and T3, repeated over ten partners but kept once each: 63. In the last
    // case only the outer ordering may be cut; the same words in the window, the text and the
    // subquery must stay.
    const struct {
        const char *name;
        QStringList sql;
        int rows;
    } cases[] = {
        {"plain", {"select *", "from partner", "order by nev"}, 120},
        {"distinct", {"select distinct telepules", "from partner", "order by telepules"}, 2},
        {"distinct over a join",
         {"select distinct p.partner_kod, p.nev", "from partner p join telephely t on t.telephely_pkod = p.partner_kod",
          "order by p.nev"},
         10},
        {"group by", {"select telepules, count(*) as db", "from partner", "group by telepules", "order by telepules"}, 2},
        {"union", {"select nev", "from partner", "where telepules = 'Győr'", "union", "select nev", "from telephely",
                   "order by nev"}, 63},
        {"ordering inside a window, a text and a subquery",
         {"select nev, row_number() over (order by nev) as n", "from (select * from partner order by cim) p",
          "where cim <> 'order by x'", "order by n desc"},
         120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Query q(&dm->ZConnection);
        q.sql = c.sql;
        // With a limit of 5, a count that kept the paging line could not exceed 5 and would fail
        // in each case but the two with 2 rows.
        AppSettings().LimitNum = 5;
        dm->SetQueryLimit(q, false, 0);
        EXPECT_EQ(dm->GetRecordCount(q), c.rows);
        q.open();
        EXPECT_LE(q.recordCount(), 5) << "the list itself is paged";
    }
}

TEST_F(DataRoutines, PostcodeAndTownLookup)
{
    // Filled beforehand to show that the result is overwritten. A town that is not found empties
    // it too, so no earlier postcode remains.
    QString out = "x";
    dm->GetTownByPostcode("9021", out);
    EXPECT_EQ(out, "Győr");
    dm->GetPostcodeByTown("Hódmezővásárhely", out);
    EXPECT_EQ(out, "6800");
    dm->GetPostcodeByTown("Nincsilyen", out);
    EXPECT_EQ(out, "");
    dm->GetPostcodeByTown("győr", out);
    EXPECT_EQ(out, "") << "the comparison is exact";
}

TEST_F(DataRoutines, ConnectionFailureStopsTheModule)
{
    // The working module goes before its settings file is replaced. The port is not a number, so
    // the new one cannot connect; it reports this through ConnectFailed and a message and does not
    // throw.
    dm.reset();
    test::writeFile(programDir + "zenkanet.ini", "[Network]\nHost=127.0.0.1\nPort=54a2\nDataBase=x\nUser=y\n");
    start();
    EXPECT_FALSE(dm->ZConnection.isOpen());
    EXPECT_TRUE(AppSettings().ConnectFailed);
    EXPECT_EQ(dialogs.texts().last(), "Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!");
}

TEST_F(DataRoutines, RegistryNamesEveryDatasetWithItsTable)
{
    // The lookup ignores letter case. The registry hands out the base type, so reading sql needs
    // the cast, valid only for entries that are queries.
    db::Dataset *d = dm->registry.find("zqueryfixdata_vegyianyag");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<db::Query *>(d)->sql, (QStringList{"select *", "from fixdata_vegyianyag"}));
    // The table is named, not derived from the dataset's name.
    d = dm->registry.find("ZQueryDolgozo_Beutalok");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<db::Query *>(d)->sql, (QStringList{"select *", "from dolgozo_beutalo"}));
    ASSERT_NE(dm->registry.find("ZQueryTelephely"), nullptr);
    EXPECT_EQ(dm->ZQueryTelephely.updateMode, db::Query::UpdateMode::WhereAll);
    EXPECT_EQ(dm->ZQueryTelephely.sql,
              (QStringList{"select * ", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"}));
}
