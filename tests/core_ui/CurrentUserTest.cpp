// The logged-in user's row as every window reads it: its rights and working
// partner come from that row wherever the shared user list stands, and
// reading them never moves the list.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "tests/core_ui/UserWindowsFixture.h"

using namespace zenka;

namespace {

class CurrentUserTest : public test::UserWindowsFixture {};

} // namespace

TEST_F(CurrentUserTest, ReadsTheLoggedInUsersRowWithoutMovingTheSharedList)
{
    addUser("admin", true, "orvosok");
    addUser("tesztelek", false, "orvosok", "-", {"u_kockazat"});
    const int partner = addPartner("Munka Kft.", "orvosok");
    const int site = addSite(partner, "Telep");
    database.exec(QStringLiteral("UPDATE zenka_user SET partner_kod = %1, telephely_kod = %2 WHERE felhasznalo = 'tesztelek'")
                      .arg(partner)
                      .arg(site));
    db::Query &users = dm->ZQueryUser;
    users.open();
    // A window showing the user list stands on another user.
    ASSERT_TRUE(users.locate("felhasznalo", "admin"));
    const int shown = users.recNo();

    EXPECT_EQ(WorkingPartner(), partner);
    EXPECT_EQ(WorkingSite(), site);
    EXPECT_TRUE(CurrentUserHasRight("u_kockazat"));
    EXPECT_FALSE(CurrentUserHasRight("u_partner")) << "the other row's superuser flag is not the user's";
    EXPECT_FALSE(CurrentUserFlag("superuser"));
    EXPECT_EQ(CurrentUserText("nev"), "N. tesztelek");
    EXPECT_EQ(users.recNo(), shown);
    EXPECT_EQ(users.fieldByName("felhasznalo").asString(), "admin");

    // Without the user's row nothing is read from another one.
    AppSettings().CurrentUser = "senki";
    EXPECT_EQ(WorkingPartner(), 0);
    EXPECT_FALSE(CurrentUserHasRight("u_kockazat"));
    EXPECT_TRUE(CurrentUserValue("partner_kod").isNull());
}
