// The default administrator of a new database.
#include "core/login/DefaultAdmin.h"
#include "core/login/Passwords.h"
#include "tests/core_ui/LoginFixture.h"

#include <QDate>

namespace zenka::test {
namespace {

// Runs CreateDefaultAdmin and EnsureDefaultAdmin on the fixture's fresh database and compares the
// stored rows, the dialogs shown and the number of program-end calls. A success leaves `ends` at 0
// and shows nothing; a failure shows kFailure once and calls the end callback once.
class LoginDefaultAdminTest : public LoginFixture {
protected:
    // Both queries are opened before the call, and the callback only counts, so a test can go on
    // after the program would have ended.
    bool create()
    {
        dm->ZQueryUser.open();
        dm->ZQueryUser_Group.open();
        return CreateDefaultAdmin([this] { ++ends; });
    }
    // Counts in the table itself, not in the rows ZQueryUser holds.
    int users() { return value("select count(*) from zenka_user").toInt(); }
    static inline const QString kFailure =
        QStringLiteral("Nem sikerült létrehozni az alap felhasználót! A program futása megszakad!");
};

TEST_F(LoginDefaultAdminTest, EmptyDatabaseGetsGroupAndAdministrator)
{
    ASSERT_TRUE(create());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // One null column would make the whole || chain null, so the match also proves that each
    // column is filled. A boolean joined by || reads "true".
    EXPECT_EQ(value("select group_name || '|' || c_userid || '|' || c_date || '|' || (c_time ~ '^\\d{1,2}:\\d\\d:\\d\\d$')"
                    " from zenka_user_group"),
              "admin|superuser|" + today + "|true");
    EXPECT_EQ(value("select count(*) from zenka_user_group"), "1");

    // concat_ws writes booleans as t or f and skips nulls, so a right left null would drop out and
    // break the match. The coalesce pair gives f only if neither u_user nor u_kockazat is granted.
    EXPECT_EQ(value("select concat_ws('|', u.felhasznalo, u.nev, u.group_name, u.datum, u.user_gkod = g.user_group_kod,"
                    " u.superuser, u.u_partner and u.u_dolgozo and u.u_feor and u.u_teaor and u.u_rendelok"
                    " and u.u_tulajdonos and u.u_import and u.u_zenkaimport and u.u_backup,"
                    " coalesce(u.u_user, false) or coalesce(u.u_kockazat, false), u.c_date, u.c_time is not null)"
                    " from zenka_user u join zenka_user_group g on g.user_group_kod = u.user_gkod"),
              "admin|Admin|admin|" + today + "|t|t|t|f|" + today + "|t");
    // The password comes from the AdminPassword line that SetUp wrote to defaults.ini; the column
    // holds only its hash.
    const QString stored = value("select jelszo from zenka_user");
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword("pexor", stored));
    EXPECT_EQ(dm->ZQueryUser.recordCount(), 1) << "the user list is read again";
    EXPECT_FALSE(dm->ZConnection.inTransaction());
}

TEST_F(LoginDefaultAdminTest, ExistingGroupIsReusedWhateverItsCase)
{
    // With "Admin" already there the count stays 2, and the user joins that row with its spelling
    // unchanged.
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('orvosok'), ('Admin')");
    ASSERT_TRUE(create());
    EXPECT_EQ(value("select count(*) from zenka_user_group"), "2");
    EXPECT_EQ(value("select g.group_name from zenka_user u join zenka_user_group g on g.user_group_kod = u.user_gkod"),
              "Admin");
}

TEST_F(LoginDefaultAdminTest, RefusedUserEndsTheProgram)
{
    addUser("ADMIN", "x");   // the login name is taken, whatever its case
    ASSERT_FALSE(create());
    EXPECT_EQ(dialogs.texts(), QStringList{kFailure});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(users(), 1);
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_FALSE(dm->ZQueryUser.isEditing());
    // The connection still works after the rollback.
    EXPECT_NO_THROW(dm->ZQueryUser.refresh());
}

TEST_F(LoginDefaultAdminTest, MissingGroupOrPasswordStoresNoUser)
{
    // No initial password in the installation's defaults.
    writeDefaults("[Defaults]\nDatabasePassword=x\n");
    EXPECT_FALSE(create());
    EXPECT_EQ(dialogs.texts(), QStringList{kFailure});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(users(), 0);

    // The group refused: the user would have no group key.
    writeDefaults("[Defaults]\nAdminPassword=pexor\n");
    // The old groups go first, because ADD CHECK also tests the rows already in the table and an
    // "admin" row would make it fail.
    database.exec("DELETE FROM zenka_user_group;"
                  "ALTER TABLE zenka_user_group ADD CHECK (lower(group_name) <> 'admin')");
    // Closed so that create() opens it anew and reads the emptied table.
    dm->ZQueryUser_Group.close();
    dialogs.shown.clear();
    ends = 0;
    EXPECT_FALSE(create());
    EXPECT_EQ(dialogs.texts(), QStringList{kFailure});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(users(), 0);
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_FALSE(dm->ZQueryUser_Group.isEditing());
}

TEST_F(LoginDefaultAdminTest, EnsureCreatesOnlyWithoutAnAdministrator)
{
    addUser("Admin", "x");
    EXPECT_TRUE(EnsureDefaultAdmin([this] { ++ends; }));
    EXPECT_EQ(users(), 1) << "an administrator in any letter case is enough";

    database.exec("DELETE FROM zenka_user");
    // The delete went straight to the table, so the list must be read again before the next check.
    dm->ZQueryUser.refresh();
    EXPECT_TRUE(EnsureDefaultAdmin([this] { ++ends; }));
    EXPECT_EQ(value("select felhasznalo from zenka_user"), "admin");
    EXPECT_EQ(ends, 0);
}

} // namespace
} // namespace zenka::test
