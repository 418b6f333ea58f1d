// Emptying the base tables on the schema the program creates: the CASCADE
// reach, restarted sequences, and all or nothing when the server refuses.
#include "journals/console/TruncateBaseTables.h"
#include "platform/db/DbError.h"
#include "tests/core/DataModuleFixture.h"

using namespace zenka;

namespace {

// SetUp puts rows into tables both named in the list and reached through CASCADE, so that a count
// of 0 afterwards means something. The tests compare counts taken through rowsOf() around one call
// of TruncateAllBaseTables.
class TruncateBaseTablesTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        database.exec("insert into partner (nev, isz, telepules, cim) values ('Kft', '1111', 'Budapest', 'Fő u. 1')");
        // Keys are taken from the parent row by a select and not written as constants, so the
        // partner has to be inserted before its site, and the group before its user.
        database.exec("insert into telephely (telephely_pkod, nev) select partner_kod, 'Üzem' from partner");
        database.exec("insert into naptar default values");
        database.exec("insert into naplo_statisztika (naplo_statisztika_userkod) values (1)");
        database.exec("insert into zenka_user_group (group_name) values ('admin')");
        database.exec("insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser) "
                      "select user_group_kod, 'admin', 'x', 'Admin', 'admin', true from zenka_user_group");
    }

    // Every table whose foreign keys point at the user or the partner table.
    QStringList referringTables()
    {
        // The list comes from the server's catalog, so a table that gains such a foreign key later
        // is covered without a change here. It holds direct references only; distinct is needed
        // because one table may have several.
        auto c = database.connect();
        auto r = c->exec(QStringLiteral(
            "select distinct conrelid::regclass::text from pg_constraint "
            "where contype = 'f' and confrelid in ('zenka_user'::regclass, 'partner'::regclass)"));
        QStringList names;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        return names;
    }

    QString rowsOf(const QString &table) { return scalar("select count(*) from " + table); }
};

} // namespace

TEST_F(TruncateBaseTablesTest, EmptiesTheListAndEveryReferringTableAndRestartsSequences)
{
    ASSERT_NE(rowsOf("zenka_user"), "0");
    const QStringList referring = referringTables();
    // Guards the loop over the referring tables below, which would pass without checking anything
    // if the list were empty.
    ASSERT_TRUE(referring.contains("telephely"));

    // The eight arguments in their order, as the console's rules list them.
    const QStringList arguments{"tulajdonos RESTART IDENTITY",        "naptar RESTART IDENTITY",
                                "verzio RESTART IDENTITY",            "naplo_forgalmi RESTART IDENTITY",
                                "naplo_oltas RESTART IDENTITY",       "naplo_statisztika RESTART IDENTITY",
                                "zenka_user RESTART IDENTITY CASCADE", "partner RESTART IDENTITY CASCADE"};
    EXPECT_EQ(TruncateBaseTables(), arguments);

    db::Query q(&dm->ZConnection);
    TruncateAllBaseTables(q);

    for (const char *table : {"tulajdonos", "naptar", "verzio", "naplo_forgalmi", "naplo_oltas", "naplo_statisztika",
                              "zenka_user", "partner"})
        EXPECT_EQ(rowsOf(table), "0") << table;
    for (const QString &t : referring)
        EXPECT_EQ(rowsOf(t), "0") << t.toStdString();
    // SetUp had already used up a partner key, so the new row gets 1 only if the sequence was
    // restarted along with the emptying.
    database.exec("insert into partner (nev, isz, telepules, cim) values ('Új', '1111', 'Budapest', 'Fő u. 2')");
    EXPECT_EQ(scalar("select partner_kod from partner"), "1");
    EXPECT_FALSE(dm->ZConnection.inTransaction());
}

TEST_F(TruncateBaseTablesTest, ARefusalHalfWayLeavesEveryTableAsItWas)
{
    const QString users = rowsOf("zenka_user"), partners = rowsOf("partner"), owners = rowsOf("tulajdonos");
    // The server refuses to empty the version list (after the owner was emptied).
    database.exec("create function refuse() returns trigger language plpgsql as "
                  "$$ begin raise exception 'nem'; end $$");
    // TRUNCATE fires statement triggers, so the refusal comes even if verzio is empty. The table
    // is third in the list, after tulajdonos and naptar, so work already done has to be undone.
    database.exec("create trigger no_truncate before truncate on verzio execute function refuse()");

    db::Query q(&dm->ZConnection);
    EXPECT_THROW(TruncateAllBaseTables(q), db::DbError);

    // Fixes the starting count at 1, as the comparison of before and after would also hold for a
    // table that was empty all along.
    EXPECT_EQ(users, "1");
    EXPECT_EQ(rowsOf("zenka_user"), users);
    EXPECT_EQ(rowsOf("partner"), partners);
    EXPECT_EQ(rowsOf("tulajdonos"), owners);
    EXPECT_EQ(rowsOf("naptar"), "1");
    // Sites are not in the list and could be lost only through the CASCADE from partner, the last
    // entry.
    EXPECT_EQ(rowsOf("telephely"), "1");
    EXPECT_FALSE(dm->ZConnection.inTransaction());
}

// TRUNCATE on a missing table is an error in PostgreSQL, so the name must be dropped from the work
// beforehand. naptar stands before the missing table in the list, zenka_user and partner after it,
// and all must still be emptied.
TEST_F(TruncateBaseTablesTest, ATableTheDatabaseDoesNotHaveYetIsLeftOut)
{
    database.exec("drop table naplo_statisztika");
    db::Query q(&dm->ZConnection);
    TruncateAllBaseTables(q);
    EXPECT_EQ(rowsOf("zenka_user"), "0");
    EXPECT_EQ(rowsOf("naptar"), "0");
    EXPECT_EQ(rowsOf("partner"), "0");
}
