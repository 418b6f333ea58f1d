// The main window's quick employee search: by name and by TAJ number, the
// group scope of the list, the jump into the register on one employee with
// the working keys restored afterwards, and the list read again after the
// employees and patients commands.
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/mainwindow/TFormFomenu.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "tests/employees/EmployeeFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zenka;

namespace {

// Each test writes rows by SQL, has the panel read them with reload(), then types or double-clicks
// and checks which row the panel's query was left on. The panel stands alone here, so the test
// supplies what it reaches outside itself, such as the labels and openRegister. Only the last test
// goes through the main window's own panel.
class QuickSearch : public test::EmployeeFixture {
protected:
    // Reads whatever row the query stands on, so the same helper serves after a search and inside
    // forEachRow, which moves the row for it.
    QString current() { return panel.ZQueryDolgozo.fieldByName("nev").asString(); }
    QuickSearchPanel panel;
};

TEST_F(QuickSearch, FindsByNameOrTajAcrossPartners)
{
    addEmployee("Kovács Péter", other, siteOf(other), ", taj", ", '111-222-333'");
    addEmployee("Kovács Anna", partner, secondSite, ", taj", ", '123-456-788'");
    addEmployee("Szabó Éva", partner, site, ", statusz, taj", ", 'Kilépett', '123-999-000'");
    panel.reload();
    EXPECT_TRUE(panel.DBGridFind->isHidden());
    // Typed key by key, as a user would. Both Kovács rows match, and Anna is the one expected
    // because she comes first by name, though she was added second.
    QTest::keyClicks(panel.EditFind, "kov");
    EXPECT_EQ(panel.EditFind->text(), "Kov");
    EXPECT_FALSE(panel.DBGridFind->isHidden());
    EXPECT_EQ(current(), "Kovács Anna");
    panel.EditFind->setText("kovács P");
    EXPECT_EQ(current(), "Kovács Péter");
    panel.EditFind->clear();
    EXPECT_TRUE(panel.DBGridFind->isHidden());

    panel.byTajButton->click();
    EXPECT_FALSE(panel.EditFind->inputMask().isEmpty());
    // The mask puts in the dash, so the digits stand for 123-9. Anna's 123-456-788 shares the
    // first three digits and drops out at the fourth, which leaves Éva's 123-999-000.
    QTest::keyClicks(panel.EditFind, "1239");
    EXPECT_EQ(current(), "Szabó Éva");
    EXPECT_FALSE(panel.DBGridFind->isHidden());
    // recNo() counts from 1 and the table model's rows from 0.
    const int row = panel.ZQueryDolgozo.recNo() - 1;
    EXPECT_EQ(panel.DBGridFind->tableModel().rowColor(row), ui::colorFromBgr(0x003D97F1)) << "an exited employee";
    panel.byNameButton->click();
    EXPECT_TRUE(panel.EditFind->inputMask().isEmpty());
}

TEST_F(QuickSearch, ALoginOtherThanAdminReachesItsGroupsPartnersOnly)
{
    database.exec(QStringLiteral("UPDATE partner SET group_name = 'Orvosok' WHERE partner_kod = %1;"
                                 "UPDATE partner SET group_name = 'Mások' WHERE partner_kod = %2;"
                                 "UPDATE zenka_user SET felhasznalo = 'kovacs', superuser = false")
                      .arg(partner)
                      .arg(other));
    AppSettings().CurrentUser = "kovacs";
    // The user query keeps the row it has read. Closing it after each change to zenka_user makes
    // the next use read the new login and rights.
    dm->ZQueryUser.close();
    addEmployee("Saját Sári", partner, secondSite);
    addEmployee("Idegen Ida", other, siteOf(other));
    auto names = [this] {
        QStringList n;
        panel.ZQueryDolgozo.forEachRow([&] { n << current(); });
        return n;
    };
    panel.reload();
    EXPECT_EQ(names(), QStringList{"Saját Sári"});

    // The patients, whatever group stamped their pseudo-partner, for the
    // users with the patients right.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name)"
                  " VALUES (999999999, 'Páciensek', '-', '-', '-', 'Mások');"
                  "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (999999999, 999999999, 'Páciensek')");
    addEmployee("Páciens Pál", 999999999, 999999999);
    // Only the right changes between the two passes. Pál's partner is stamped 'Mások', like Ida's,
    // so his appearing in the second pass cannot come from the group.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        database.exec(QStringLiteral("UPDATE zenka_user SET u_paciens = %1").arg(right ? "true" : "false"));
        dm->ZQueryUser.close();
        panel.reload();
        EXPECT_EQ(names(), right ? QStringList({"Páciens Pál", "Saját Sári"}) : QStringList{"Saját Sári"});
    }
    database.exec("UPDATE zenka_user SET felhasznalo = 'admin', superuser = true");
    AppSettings().CurrentUser = "admin";
    dm->ZQueryUser.close();
    panel.reload();
    EXPECT_EQ(names(), QStringList({"Idegen Ida", "Páciens Pál", "Saját Sári"}));
}

TEST_F(QuickSearch, JumpShowsTheOneEmployeeAtHisSiteAndRestoresTheWorkingKeys)
{
    addEmployee("Idegen Ida", other, siteOf(other));
    addEmployee("Másik Ida", other, siteOf(other));
    QLabel partnerPanel, sitePanel;
    panel.partnerPanel = &partnerPanel;
    panel.sitePanel = &sitePanel;
    QStringList seen;
    QString keysDuring, partnerDuring;
    bool jumpDuring = false;
    // Runs inside the double click, while the jump is in force. The values are copied here because
    // the keys, the labels and JumpMode are back to normal once the call returns.
    panel.openRegister = [&] {
        seen = (open(), listed());
        keysDuring = userKeys();
        partnerDuring = partnerPanel.text();
        jumpDuring = programState().JumpMode;
        window->close();
    };
    // Switched on beforehand so that the check below proves the jump turns it off. Unlike the
    // working keys, it is not put back afterwards.
    programState().PaciensMod = true;
    panel.reload();
    panel.EditFind->setText("Idegen");
    panel.DBGridFindDblClick();
    EXPECT_EQ(seen, QStringList{"Idegen Ida"});
    EXPECT_EQ(keysDuring, QString::number(other) + "/" + QString::number(siteOf(other)));
    EXPECT_EQ(partnerDuring, "Más Bt.");
    EXPECT_TRUE(jumpDuring);
    EXPECT_FALSE(programState().PaciensMod);
    EXPECT_FALSE(programState().JumpMode);
    EXPECT_EQ(userKeys(), QString::number(partner) + "/" + QString::number(site));
    EXPECT_EQ(partnerPanel.text(), "Kalap Kft.");
    EXPECT_EQ(sitePanel.text(), "Kalap Kft. központ");
}

TEST_F(QuickSearch, EmployeesAddedThroughTheCommandsAreFoundAtOnce)
{
    // The main window comes from the window table, as the register does.
    registerWindowFactory("TFormFomenu", []() -> QWidget * { return new TFormFomenu; });
    ASSERT_TRUE(programWindow<TFormFomenu>());
    TFormFomenu &main = *programWindow<TFormFomenu>();
    main.TimerServerDown.stop();
    TFormDolgozok &w = open();
    w.close();
    // The list is read before either person exists. The test never calls reload() again, so
    // finding the new names proves that the command did it.
    main.quickSearch->reload();
    for (const char *command : {"ActionDolgozo", "ActionPaciensek"}) {
        SCOPED_TRACE(command);
        main.setCommandEnabled(command, true);
        const QString name = command == QLatin1String("ActionDolgozo") ? "Új Elek" : "Új Páciens";
        // Takes the place of the user in the register's modal run: adds one person, saves and
        // closes. The name is captured by value, and the empty queue checked afterwards shows that
        // the command really opened the dialog.
        dialogs.modalHandlers.push_back([&, name](QDialog &d) {
            d.show();
            w.DoInsert();
            w.ZQueryDolgozo.fieldByName("nev").setAsString(name);
            w.ZQueryDolgozo.fieldByName("feosztaly").setAsString("A");
            w.DoPost();
            d.close();
            return int(QDialog::Accepted);
        });
        main.runCommand(command);
        EXPECT_TRUE(dialogs.modalHandlers.empty());
        EXPECT_TRUE(main.quickSearch->ZQueryDolgozo.locate("nev", name)) << dialogs.texts().join("|").toStdString();
    }
}

} // namespace
