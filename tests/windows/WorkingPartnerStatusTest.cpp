// Renaming the user's working partner or site in the partner register shows
// at once in the main window's status panels.
#include "app/ProgramWindows.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employers/partners/TFormPartner.h"
#include "platform/ui/PageControl.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace zenka;

namespace {

// Runs the main window and the partner register on a database with one partner and two sites, and
// compares the texts of the two status panels before and after a change. SetUp fills the tables,
// reopens the queries and then creates the windows, so each test starts with a user whose partner
// and site are set. One test edits through the register's own routines and keys, the other changes
// the user's row by SQL and calls ShowWorkingPartner again.
class WorkingPartnerStatusTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        // The site inserts select from partner, so its single row gives one site each. The user
        // gets the highest telephely_kod, which is that of Raktár, inserted last; its name differs
        // from the partner's, so a panel showing the wrong one of the two would fail the test.
        database.exec(QStringLiteral(
            "INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('Régi Kft.', '6720', 'Szeged',"
            " 'Fő tér 1.', 'Próba');"
            "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) SELECT partner_kod, 'Régi Kft.', '6720',"
            " 'Szeged', 'Fő tér 1.' FROM partner;"
            "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) SELECT partner_kod, 'Raktár', '6720',"
            " 'Szeged', 'Fő tér 2.' FROM partner;"
            "UPDATE zenka_user SET partner_kod = (SELECT partner_kod FROM partner),"
            " telephely_kod = (SELECT max(telephely_kod) FROM telephely);"));
        registerProgramWindows();
        // Closed and opened again so that the query reads the codes the UPDATE has just written.
        dm->ZQueryUser.close();
        dm->ZQueryUser.open();
        dm->ZQueryPartner.open();
        dm->ZQueryTelephely.open();
        // The program's window table; it makes the main window at once.
        windows = std::make_unique<StartupWindows>();
        windows->create(windowCreationTable());
    }
    void TearDown() override
    {
        windows.reset();   // the windows go before the data module
        ProgramWindowsFixture::TearDown();
    }

    // Reset in TearDown because a member's destructor runs only after TearDown has returned.
    std::unique_ptr<StartupWindows> windows;
};

} // namespace

TEST_F(WorkingPartnerStatusTest, RenamingTheWorkingPartnerOrSiteShowsInTheStatusPanels)
{
    auto *mainWindow = qobject_cast<TFormFomenu *>(windows->mainWindow());
    ASSERT_TRUE(mainWindow);
    TFormFomenu &main = *mainWindow;
    main.TimerServerDown.stop();
    main.ShowWorkingPartner();
    EXPECT_EQ(main.PanelPartner->text(), "Partner: Régi Kft.");
    EXPECT_EQ(main.PanelTelephely->text(), "Telephely: Raktár");

    auto *w = programWindow<TFormPartner>();
    ASSERT_TRUE(w);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->ZQueryPartner().locate("nev", "Régi Kft."));
    w->partners().routines().runEdit();
    w->ZQueryPartner().fieldByName("nev").setAsString("Új Név Kft.");
    // F2 must end the edit, which the next line checks; if it fails, the dialog texts tell why.
    // ShowWorkingPartner is not called again, so the new name has to reach the panel through the
    // save itself.
    QTest::keyClick(w->DBGrid, Qt::Key_F2);
    ASSERT_FALSE(w->ZQueryPartner().isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(main.PanelPartner->text(), "Partner: Új Név Kft.");

    w->PageControl->setCurrentWidget(w->sitesPage);
    ASSERT_TRUE(w->ZQueryTelephely().locate("nev", "Raktár"));
    w->sites().routines().runEdit();
    w->ZQueryTelephely().fieldByName("nev").setAsString("Új raktár");
    // Here the key goes to the name's editor, not to a grid as for the partner.
    QTest::keyClick(w->sites().editor("nev"), Qt::Key_F2);
    ASSERT_FALSE(w->ZQueryTelephely().isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(main.PanelTelephely->text(), "Telephely: Új raktár");
    w->hide();
}

// A user without a working partner (a login as another user): the panels no
// longer name the previous user's partner and site.
TEST_F(WorkingPartnerStatusTest, AUserWithoutAWorkingPartnerLeavesThePanelsEmpty)
{
    auto *main = qobject_cast<TFormFomenu *>(windows->mainWindow());
    ASSERT_TRUE(main);
    main->TimerServerDown.stop();
    main->ShowWorkingPartner();
    // Proves the panels were filled, so that the empty texts below mean they were cleared.
    ASSERT_EQ(main->PanelPartner->text(), "Partner: Régi Kft.");
    database.exec(QStringLiteral("UPDATE zenka_user SET partner_kod = 0, telephely_kod = 0"));
    dm->ZQueryUser.close();
    dm->ZQueryUser.open();
    // Drops earlier dialogs, so the count of 1 below covers the second call alone.
    dialogs.shown.clear();
    main->ShowWorkingPartner();
    EXPECT_EQ(main->PanelPartner->text(), "Partner: ");
    EXPECT_EQ(main->PanelTelephely->text(), "Telephely: ");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the warning that none is set";
}
