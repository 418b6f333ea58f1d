// The working partner and site chooser on the real schema: whose partners
// each login sees, the two warnings and what the choice writes.
#include "core/users/TFormCsere.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FindPanel.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QToolButton>

using namespace zenka;

namespace {

// Sets three logins against partners of two groups: bela belongs to nover, fonok is a superuser in
// orvosok, and admin is in nover but sees both. open shows the window for one login and choose
// confirms a partner, after which the tests read the user's row back.
class TFormCsereTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("admin", false, "nover");
        addUser("bela", false, "nover");
        addUser("fonok", true, "orvosok");
        // The patients pseudo-partner is in the group orvosok, so its absence from fonok's list
        // can't be explained by the group.
        database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name)"
                      " VALUES (999999999, 'Páciensek', '-', '-', '-', 'orvosok')");
        doctors = addPartner("Alfa Kft.", "orvosok");
        nurses = addPartner("Béta Bt.", "nover");
        made = std::make_unique<TFormCsere>();
        win = made.get();
    }
    void TearDown() override
    {
        // The window and its queries end here, before the fixture takes down what they work on;
        // win is dangling afterwards.
        made.reset();
        UserWindowsFixture::TearDown();
    }
    QStringList listed()
    {
        QStringList names;
        win->ZQueryPartner.forEachRow([&] { names << win->ZQueryPartner.fieldByName("nev").asString(); });
        return names;
    }
    void open(const QString &login)
    {
        // Both steps come before showing: the login name is set, and the user query is closed so
        // that it isn't left on the previous login's row.
        AppSettings().CurrentUser = login;
        DM().ZQueryUser.close();
        showWindow(*win);
    }
    void choose(int partner)
    {
        // A failed ASSERT leaves only this helper: the click is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(win->ZQueryPartner.locate("partner_kod", partner));
        win->SpeedButtonOk->click();
    }
    int doctors = 0, nurses = 0;
    std::unique_ptr<TFormCsere> made;
    TFormCsere *win = nullptr;
};

TEST_F(TFormCsereTest, AdminSeesEveryPartnerOtherLoginsTheirGroupsAndNobodyThePatients)
{
    struct Case {
        const char *login;
        QStringList partners;
    };
    const Case cases[] = {
        {"admin", {"Alfa Kft.", "Béta Bt."}},
        {"bela", {"Béta Bt."}},
        {"fonok", {"Alfa Kft."}},   // a superuser with another login name too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        open(c.login);
        EXPECT_EQ(listed(), c.partners);
        win->hide();
    }
}

TEST_F(TFormCsereTest, AContractEndOrAClosedSiteAsksWithNoAsDefaultAndNoKeepsTheOldChoice)
{
    // The contract ends in the future: having an end date is enough.
    // The shared partner list was read before the partners were added.
    DM().ZQueryPartner.close();
    // This removes the partners of SetUp, so nurses gets its key anew below. The shared list is
    // reopened without the partners added afterwards, and the last checks pass only if the choice
    // brings it up to date.
    database.exec("DELETE FROM telephely; DELETE FROM partner WHERE partner_kod <> 999999999");
    DM().ZQueryPartner.open();
    nurses = addPartner("Béta Bt.", "nover", ", datum_szvege", ", current_date + 30");
    const int site = addSite(nurses, "Zárt telep", true);
    addPartner("Alfa Kft.", "orvosok");
    open("admin");
    const QString warning = "A Partnerrel megszünt a szerződés! Folyatja a kiválasztást?";
    const QString closedSite = "A Partner telephelye megszünt! Folyatja a kiválasztást?";

    dialogs.answers = {ui::Answer::No};
    choose(nurses);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, warning);
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    EXPECT_TRUE(dialogs.shown[0].defaultNo);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(userValue("admin", "partner_kod"), "<null>");

    dialogs.shown.clear();
    // Yes to the contract and No to the closed site: still nothing is written, since the partner
    // is stored only after both questions are passed.
    dialogs.answers = {ui::Answer::Yes, ui::Answer::No};
    choose(nurses);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, closedSite);
    EXPECT_TRUE(dialogs.shown[1].defaultNo);
    EXPECT_EQ(userValue("admin", "partner_kod"), "<null>");

    dialogs.answers = {ui::Answer::Yes, ui::Answer::Yes};
    choose(nurses);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(userValue("admin", "partner_kod"), QString::number(nurses));
    EXPECT_EQ(userValue("admin", "telephely_kod"), QString::number(site));
    // The data module stands on the chosen pair.
    EXPECT_EQ(DM().ZQueryPartner.fieldByName("partner_kod").asInteger(), nurses);
    EXPECT_EQ(DM().ZQueryTelephely.fieldByName("telephely_kod").asInteger(), site);
}

// The one site added belongs to the other partner, so the stored 0 also shows that it wasn't
// picked up by mistake.
TEST_F(TFormCsereTest, APartnerWithoutSitesStoresSiteZeroWithoutAQuestion)
{
    addSite(doctors, "Központ");
    open("bela");
    choose(nurses);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(userValue("bela", "partner_kod"), QString::number(nurses));
    EXPECT_EQ(userValue("bela", "telephely_kod"), "0");
}

// Typing in the grid opens the find panel and already moves the row to Béta Bt., which has no
// site. Esc then closes the whole window, not just the panel, and the moved row isn't taken as a
// choice.
TEST_F(TFormCsereTest, EscInTheFindEditClosesTheWindowWithoutAChoice)
{
    addSite(doctors, "Központ");
    open("admin");
    test::typeText(win->DBGridPartner, "B");
    ASSERT_TRUE(win->PanelFind->isVisible());
    EXPECT_EQ(win->ZQueryPartner.fieldByName("nev").asString(), "Béta Bt.");
    EXPECT_TRUE(win->ZQueryTelephely.isEmpty());
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(userValue("admin", "partner_kod"), "<null>");
}

} // namespace
