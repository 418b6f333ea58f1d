// The partner register: whose partners it lists, the save of a partner with
// its head office, the refusals on the site page, headcounts, the closing of
// a site, the delete of a partner with its sites and contacts.
#include "employers/codes/TFormTeaor.h"
#include "employers/codes/TFormUtcanevek.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employers/EmployerWindows.h"
#include "employers/partners/PartnerData.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include <QPushButton>
#include "tests/employers/PartnerRegisterFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Exercises the partner window with its site and contact pages against the test database. A test
// seeds partners, sites and employees through the fixture, opens the window, acts through editors,
// keys and buttons, and then compares the datasets, the recorded dialogs and the stored rows. The
// recurring themes are that a partner and its head office are saved together, that sites and
// contacts follow the current partner, and that a pending change is saved, kept or refused by
// fixed rules. Rows seeded before open() are in the first reading; later SQL changes need a
// refresh.
class PartnerRegisterTest : public PartnerRegisterFixture {
protected:
    // Walks the whole partner dataset and returns the names in list order, so comparing the result
    // checks the order as well as the content.
    QStringList listed(TFormPartner &w)
    {
        QStringList names;
        w.ZQueryPartner().forEachRow([&] { names << w.ZQueryPartner().fieldByName("nev").asString(); });
        return names;
    }
    // Changes just the user name in the settings. The list follows when the window is next opened
    // or reopened.
    void login(const QString &user)
    {
        AppSettings().CurrentUser = user;
    }
};

TEST_F(PartnerRegisterTest, ListsThePartnersOfTheLoginsGroupInJumpModeOnlyTheOneAndHidesEndedContractsWhenAsked)
{
    const int own = addPartner("Alfa Kft.");
    addPartner("Béta Bt.", "csop1", /*ended*/ true);
    const int other = addPartner("Gamma Zrt.", "csop2");
    // This partner belongs to csop1, yet it is expected in no list below, not even when the admin
    // jumps straight to its key.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name) VALUES"
                  " (999999999, 'Páciensek', '-', '-', '-', 'csop1')");
    // The admin sees both groups, the other logins their own. Hiding applies to ended contracts,
    // so Béta Bt. drops out, and jumping narrows the list to one key without lifting the group
    // limit: tesztelek jumping to Gamma Zrt. gets an empty list.
    const struct {
        const char *user;
        bool jump;
        int jumpTo;
        bool hideLeft;
        QStringList expected;
    } cases[] = {
        {"admin", false, 0, false, {"Alfa Kft.", "Béta Bt.", "Gamma Zrt."}},
        {"admin", false, 0, true, {"Alfa Kft.", "Gamma Zrt."}},
        {"admin", true, other, false, {"Gamma Zrt."}},
        {"admin", true, 999999999, false, {}},
        {"tesztelek", false, 0, false, {"Alfa Kft.", "Béta Bt."}},
        {"tesztelek", false, 0, true, {"Alfa Kft."}},
        {"tesztelek", true, own, false, {"Alfa Kft."}},
        {"tesztelek", true, other, false, {}},   // another group's partner stays out in jump mode too
        {"masik", false, 0, false, {"Gamma Zrt."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.jump ? " jump" : "") + (c.hideLeft ? " hide" : ""));
        // The option is set on each user row, so it holds for whichever login the case uses. The
        // refresh after it is needed because ZQueryUser has already read the old value.
        database.exec(QStringLiteral("UPDATE zenka_user SET partner_kilepett=%1").arg(c.hideLeft ? "true" : "false"));
        dm->ZQueryUser.refresh();
        login(c.user);
        // Login and jump settings must be in place before the window is opened or reopened, since
        // that is when the list is read.
        programState().JumpMode = c.jump;
        programState().JumpPartnerKod = c.jumpTo;
        // The first round opens the window and later ones reopen it. The cast is there because
        // both branches of the conditional must be void.
        window ? reopen() : (void)open();
        EXPECT_EQ(listed(*window), c.expected);
    }
}

TEST_F(PartnerRegisterTest, ARequiredFieldStopsTheSaveInFieldOrderAndNothingIsSaved)
{
    // The third case lacks both postcode and town and expects the postcode's message: the checks
    // stop at the first empty field.
    const struct {
        const char *isz;
        const char *telepules;
        const char *cim;
        const char *label;
    } cases[] = {{"9021", "", "Ág u. 2.", "Település"},
                 {"", "Győr", "Ág u. 2.", "Irányítószám"},
                 {"", "", "Ág u. 2.", "Irányítószám"},
                 {"9021", "Győr", "", "Cím"}};
    TFormPartner &w = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        w.partners().routines().runInsert();
        // The values are set on the fields and not typed. The second case depends on it: the town
        // Győr set this way leaves the postcode empty.
        db::Query &p = w.ZQueryPartner();
        p.fieldByName("nev").setAsString("Delta Kft.");
        p.fieldByName("isz").setAsString(QString::fromUtf8(c.isz));
        p.fieldByName("telepules").setAsString(QString::fromUtf8(c.telepules));
        p.fieldByName("cim").setAsString(QString::fromUtf8(c.cim));
        dialogs.shown.clear();
        key(w.DBGrid, Qt::Key_F2);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("A(z) %1 nem maradhat üresen!").arg(QString::fromUtf8(c.label)));
        // A refused save leaves the new row open, so the user can complete it.
        EXPECT_EQ(p.state(), db::DatasetState::Insert);
        EXPECT_EQ(count("partner"), 0);
        // Drops the refused row; the next round has to start its insert from browsing.
        p.cancel();
    }
}

TEST_F(PartnerRegisterTest, ThePartnersSaveWritesItsHeadOfficeWhichTheSitePageRefuses)
{
    TFormPartner &w = open();
    QTest::mouseClick(w.SpeedButtonInsert, Qt::LeftButton);
    db::Query &p = w.ZQueryPartner();
    ASSERT_EQ(p.state(), db::DatasetState::Insert);
    // A new partner starts as contracted, with today as the start of the contract.
    EXPECT_TRUE(p.fieldByName("szerzodeses").asBoolean());
    EXPECT_EQ(p.fieldByName("datum_szkezdete").asDate(), QDate::currentDate());
    type(w.partners().editor("nev"), "Epszilon Kft.");
    type(w.partners().editor("isz"), "9021");   // the town follows the postcode
    EXPECT_EQ(p.fieldByName("telepules").asString(), "Győr");
    type(w.partners().editor("cim"), "Kossuth u. 3.");
    type(w.partners().editor("telefon"), "961234567");
    QTest::mouseClick(w.SpeedButtonPost, Qt::LeftButton);
    ASSERT_EQ(p.state(), db::DatasetState::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(value("select group_name from partner"), "csop1");
    EXPECT_EQ(value("select count(*) from telephely"), "1");
    // Joining with || gives null if a part is null, so this one comparison also proves that each
    // column was filled. The typed 961234567 arrives as (96)123-45-67, and the closing true shows
    // that the site belongs to the new partner.
    EXPECT_EQ(value("select nev||'/'||isz||'/'||telepules||'/'||cim||'/'||telefon||'/'||(telephely_pkod=(select partner_kod from partner))"
                    " from telephely"),
              "Epszilon Kft./9021/Győr/Kossuth u. 3./(96)123-45-67/true");
    EXPECT_EQ(w.ZQueryTelephely().recordCount(), 1);

    // The site page refuses the head office; a second site can be edited.
    database.exec("UPDATE telephely SET nev='Átírt név'");
    w.SpeedButton_RefreshClick();
    dialogs.shown.clear();
    w.PageControl->setCurrentWidget(w.sitesPage);
    // A single typed letter is enough for the refusal, and the dataset must not be left in
    // editing.
    type(w.sites().editor("nev"), "x");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "A székhely csak a Partnernál módosítható!");
    EXPECT_FALSE(w.ZQueryTelephely().isEditing());
    dialogs.shown.clear();
    QTest::mouseClick(w.SpeedButtonTelephely_Delete, Qt::LeftButton);
    EXPECT_TRUE(dialogs.sawText("A székhely csak a Partnernál törölhető!"));
    EXPECT_EQ(count("telephely"), 1);

    QTest::mouseClick(w.SpeedButtonTelephely_Insert, Qt::LeftButton);
    type(w.sites().editor("nev"), "Raktár");
    key(w.sites().editor("nev"), Qt::Key_F2);
    EXPECT_EQ(count("telephely"), 2);
    // The page has to stand on the new site, because the head office would refuse the typing that
    // follows.
    ASSERT_TRUE(w.ZQueryTelephely().locate("nev", "Raktár"));
    dialogs.shown.clear();
    key(w.sites().editor("nev"), Qt::Key_End);   // the shown text starts at its beginning
    type(w.sites().editor("nev"), " 2");
    EXPECT_TRUE(dialogs.shown.empty());
    key(w.sites().editor("nev"), Qt::Key_F2);
    // The highest key is the site added last, the lowest the head office; the queries below use
    // the same order.
    EXPECT_EQ(value("select nev from telephely order by telephely_kod desc limit 1"), "Raktár 2");

    // Editing the partner rewrites the first site, whatever its name became.
    w.PageControl->setCurrentIndex(0);
    w.partners().routines().runEdit();
    p.fieldByName("cim").setAsString("Új u. 9.");
    key(w.DBGrid, Qt::Key_F2);
    // Just the address was changed, yet the name comes back too: the save writes the partner's
    // data over the first site. The second site keeps its own.
    EXPECT_EQ(value("select nev||'/'||cim from telephely order by telephely_kod limit 1"), "Epszilon Kft./Új u. 9.");
    EXPECT_EQ(value("select nev from telephely order by telephely_kod desc limit 1"), "Raktár 2");
}

TEST_F(PartnerRegisterTest, ARefusedHeadOfficeLeavesNoPartnerAndKeepsWhatWasTyped)
{
    // The constraint makes the write of the head office fail in the database while the partner
    // itself is acceptable. It tests that the partner is not left behind alone when the second
    // part of the save fails.
    database.exec("ALTER TABLE telephely ADD CONSTRAINT telephely_nev_check CHECK (nev <> 'Tiltott Kft.')");
    TFormPartner &w = open();
    QTest::mouseClick(w.SpeedButtonInsert, Qt::LeftButton);
    type(w.partners().editor("nev"), "Tiltott Kft.");
    type(w.partners().editor("isz"), "9021");
    type(w.partners().editor("cim"), "Fő tér 1.");
    QTest::mouseClick(w.SpeedButtonPost, Qt::LeftButton);
    EXPECT_EQ(count("partner"), 0);
    EXPECT_EQ(count("telephely"), 0);
    ASSERT_FALSE(dialogs.shown.empty());
    // Just the beginning is compared, because more text follows the line break.
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("A mentés nem sikerült!\n"));
    // The routines' return to the list keeps the typed row for another try.
    EXPECT_EQ(w.ZQueryPartner().state(), db::DatasetState::Insert);
    EXPECT_EQ(qobject_cast<QLineEdit *>(w.partners().editor("nev"))->text(), "Tiltott Kft.");
    // Correcting the name is enough for the second try; postcode, town and address are still in
    // the row that was kept.
    w.ZQueryPartner().fieldByName("nev").setAsString("Engedett Kft.");
    QTest::mouseClick(w.SpeedButtonPost, Qt::LeftButton);
    EXPECT_EQ(value("select p.nev||'/'||t.nev from partner p join telephely t on t.telephely_pkod=p.partner_kod"),
              "Engedett Kft./Engedett Kft.");
}

TEST_F(PartnerRegisterTest, HeadcountsCountWorkingEmployeesByClassAndTheCategoryIsStoredByPosition)
{
    const int partner = addPartner("Zéta Kft.");
    // addPartner has already made one site, the head office, so this query returns a single key.
    const int site = value("select telephely_kod from telephely").toInt();
    const int other = addSite(partner, "Műhely");
    // A3 has left and must not count as working. U1 has no class, so it belongs in the headcount
    // but in none of the class figures. C1 works at the other site and shows up in the partner's
    // figures alone.
    addEmployee(partner, site, "A1", "A", "Dolgozik");
    addEmployee(partner, site, "A2", "A", "Dolgozik");
    addEmployee(partner, site, "A3", "A", "Kilépett");
    addEmployee(partner, site, "B1", "B", "Dolgozik");
    addEmployee(partner, site, "B2", "B", "<null>");   // without a status: working
    addEmployee(partner, site, "U1", "<null>", "Dolgozik");
    addEmployee(partner, other, "C1", "C", "Dolgozik");
    TFormPartner &w = open();
    QTest::mouseClick(w.headcountButton, Qt::LeftButton);
    ASSERT_TRUE(w.PanelLetszam->isVisible());
    auto figures = [](std::initializer_list<QLabel *> labels) {
        QStringList l;
        for (QLabel *x : labels)
            l << x->text();
        return l.join(' ');
    };
    // At the head office A1, A2, B1, B2 and U1 work, which gives 5. The classes give 2 2 0 0,
    // their sum is 4 because U1 has no class, and the last figure is A3, who left.
    EXPECT_EQ(figures({w.siteHeadcount, w.PanelA, w.PanelB, w.PanelC, w.PanelD, w.PanelO, w.PanelK}),
              "Telephely létszám: 5 2 2 0 0 4 1");
    // The same count over both sites adds C1: 6 working, class C at 1, and the classes together 5.
    EXPECT_EQ(figures({w.partnerHeadcount, w.PanelAO, w.PanelBO, w.PanelCO, w.PanelDO, w.PanelOO, w.PanelKO}),
              "Összes létszám: 6 2 2 1 0 5 1");

    // "9 - ..." is stored as its position.
    w.ComboBoxLetszamKat->setCurrentIndex(6);
    // In Qt, setCurrentIndex does not emit activated, which stands for a choice made by the user,
    // so the test emits it itself.
    emit w.ComboBoxLetszamKat->activated(6);
    key(w.DBGrid, Qt::Key_F2);
    EXPECT_EQ(value("select letszamkategoria from partner"), "6");
    // Clears the box first, so that the 6 found after reopening must have come from the table.
    w.ComboBoxLetszamKat->setCurrentIndex(-1);
    reopen();
    EXPECT_EQ(w.ComboBoxLetszamKat->currentIndex(), 6);
}

// The panel is sized for its figures after each count: moved between
// partners of 0, 56 and 1234 employees, every figure shows whole.
TEST_F(PartnerRegisterTest, TheHeadcountPanelShowsEveryFigureWholeAtAnyCount)
{
    for (const auto &[name, count] : {std::pair{"Első Kft.", 0}, std::pair{"Második Kft.", 56}, std::pair{"Harmadik Kft.", 1234}}) {
        const int partner = addPartner(QString::fromUtf8(name));
        // One employee is made for each number of the series, at the partner's one site. For the
        // count 0 the series from 1 to 0 is empty, so no row is inserted.
        database.exec(QStringLiteral("INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, feosztaly, statusz)"
                                     " SELECT %1, telephely_kod, 'Dolgozó ' || n, 'A', 'Dolgozik' FROM telephely,"
                                     " generate_series(1, %2) AS n WHERE telephely_pkod = %1")
                          .arg(partner)
                          .arg(count));
    }
    TFormPartner &w = open();
    QTest::mouseClick(w.headcountButton, Qt::LeftButton);
    ASSERT_TRUE(w.PanelLetszam->isVisible());
    // Goes up to the widest figures and back down, so the panel is measured both when it has to
    // grow and when the numbers shrink again.
    for (const char *name : {"Első Kft.", "Második Kft.", "Harmadik Kft.", "Második Kft.", "Első Kft."}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.ZQueryPartner().locate("nev", QString::fromUtf8(name)));
        // Lets the pending layout and repaint work run before the labels are measured.
        QApplication::processEvents();
        QStringList cut;
        // A label counts as cut when its text, measured in its own font, is wider than the room
        // inside it. The texts are collected so that a failure names them.
        for (QLabel *l : w.PanelLetszam->findChildren<QLabel *>())
            if (l->contentsRect().width() < l->fontMetrics().horizontalAdvance(l->text()))
                cut << l->text();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
        EXPECT_TRUE(w.rect().contains(w.PanelLetszam->geometry())) << "the panel stays within the window";
    }
    // The walk ended on the partner without employees, so the figure must have come back to 0 and
    // not kept an earlier count.
    EXPECT_EQ(w.partnerHeadcount->text(), "Összes létszám: 0");
}

TEST_F(PartnerRegisterTest, ClosingASiteMarksItsEmployeesLeftInTheSitesSave)
{
    const int partner = addPartner("Éta Kft.");
    const int second = addSite(partner, "Telep 2");
    // The head office was made with the partner, before the second site, so it has the lower key.
    const int office = value("select min(telephely_kod) from telephely").toInt();
    addEmployee(partner, second, "Régen kilépett", "A", "Kilépett");
    // There is no condition, because the table holds a single employee at this point. The line has
    // to stay before the next two employees are added, or they would get the old exit date too.
    database.exec("UPDATE dolgozo SET datum_kilepdat='2020-05-05'");
    addEmployee(partner, second, "Dolgozó", "B", "Dolgozik");
    addEmployee(partner, office, "Székhelyen", "B", "Dolgozik");
    TFormPartner &w = open();
    QTest::mouseClick(w.headcountButton, Qt::LeftButton);
    w.PageControl->setCurrentWidget(w.sitesPage);
    ASSERT_TRUE(w.ZQueryTelephely().locate("telephely_kod", second));
    // Dolgozó at the second site and Székhelyen at the head office; the one who left earlier is
    // not counted.
    EXPECT_EQ(w.partnerHeadcount->text(), "Összes létszám: 2");
    // The one click both ticks the box and saves the site; no F2 follows, and the dataset must
    // already be out of editing.
    QTest::mouseClick(w.siteClosedCheck, Qt::LeftButton);
    EXPECT_FALSE(w.ZQueryTelephely().isEditing()) << dialogs.texts().join('|').toStdString();
    // The shown headcount follows the closure at once.
    EXPECT_EQ(w.partnerHeadcount->text(), "Összes létszám: 1");
    // The one who had already left and the one marked just now.
    EXPECT_EQ(w.PanelKO->text(), "2");
    EXPECT_EQ(w.siteHeadcount->text(), "Telephely létszám: 0");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The one who left before keeps his own exit date and stamps; the other
    // leaves today, stamped by the logged-in user.
    EXPECT_EQ(value(QStringLiteral("select string_agg(nev||':'||statusz||':'||datum_kilepdat||':'||"
                                   "coalesce(m_userid, '-')||':'||coalesce(m_date::text, '-'), ',' order by nev)"
                                   " from dolgozo where dolgozo_tkod=%1").arg(second)),
              QStringLiteral("Dolgozó:Kilépett:%1:%2:%1,Régen kilépett:Kilépett:2020-05-05:-:-")
                  .arg(today, AppSettings().CurrentUser));
    EXPECT_FALSE(value("select m_time from dolgozo where nev='Dolgozó'").isEmpty());
    // The employee at the head office keeps his status: the closure reaches no further than the
    // site that was closed.
    EXPECT_EQ(value(QStringLiteral("select statusz from dolgozo where dolgozo_tkod=%1").arg(office)), "Dolgozik");
    EXPECT_EQ(value(QStringLiteral("select megszunt::text||datum_megszunt from telephely where telephely_kod=%1").arg(second)),
              "true" + today);

    // Ticking it again while a closing date is set changes no employee.
    database.exec(QStringLiteral("UPDATE dolgozo SET statusz='Visszavett' WHERE dolgozo_tkod=%1").arg(second));
    w.SpeedButton_RefreshClick();
    QTest::mouseClick(w.siteClosedCheck, Qt::LeftButton);   // off
    QTest::mouseClick(w.siteClosedCheck, Qt::LeftButton);   // on again
    // Saves the site after the box was clicked off and on. Both employees must still have the
    // status set by SQL.
    key(w.siteGrid, Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from dolgozo where statusz='Visszavett'")), "2");
}

TEST_F(PartnerRegisterTest, APartnerGoesWithItsSitesAndContactsOrNotAtAll)
{
    const int kept = addPartner("Marad Kft.");
    const int keptSite = addSite(kept, "Üzem");
    // This employee is what blocks the delete of the first partner; the second partner has a site
    // and a contact but no employees.
    addEmployee(kept, keptSite, "Dolgozó", "A", "Dolgozik");
    database.exec(QStringLiteral("INSERT INTO partner_kapcsolat (partner_kapcsolat_pkod, nev) VALUES (%1, 'Kapcsolat')").arg(kept));
    const int gone = addPartner("Megy Kft.");
    addSite(gone, "Raktár");
    database.exec(QStringLiteral("INSERT INTO partner_kapcsolat (partner_kapcsolat_pkod, nev) VALUES (%1, 'Kapcsolat')").arg(gone));

    TFormPartner &w = open();
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", kept));
    key(w.DBGrid, Qt::Key_Delete);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text,
              "Tartoznak még adatok a Partnerhez!\n\nA dolgozo táblában vannak adatok!");
    // Head office and Üzem are both still there, and so are both contacts below: a refused delete
    // must not have removed some of the partner's rows on its way.
    EXPECT_EQ(value(QStringLiteral("select count(*) from telephely where telephely_pkod=%1").arg(kept)), "2");
    EXPECT_EQ(count("partner_kapcsolat"), 2);
    EXPECT_EQ(count("partner"), 2);
    // The window must still show the sites too, in agreement with the table.
    EXPECT_EQ(w.ZQueryTelephely().recordCount(), 2);

    // A site with employees is refused from the site page, naming the table.
    w.PageControl->setCurrentWidget(w.sitesPage);
    ASSERT_TRUE(w.ZQueryTelephely().locate("telephely_kod", keptSite));
    dialogs.shown.clear();
    QTest::mouseClick(w.SpeedButtonTelephely_Delete, Qt::LeftButton);
    // Just the last dialog is compared. The wording names the site here, where the refusal above
    // named the partner.
    EXPECT_EQ(dialogs.shown.back().text, "Tartoznak még adatok a Telephelyhez!\n\nA dolgozo táblában vannak adatok!");

    w.PageControl->setCurrentIndex(0);
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", gone));
    QTest::mouseClick(w.SpeedButtonDelete, Qt::LeftButton);
    // The head office and Raktár went with the partner, and so did its contact.
    EXPECT_EQ(value(QStringLiteral("select count(*) from telephely where telephely_pkod=%1").arg(gone)), "0");
    EXPECT_EQ(value(QStringLiteral("select count(*) from partner_kapcsolat where partner_kapcsolat_pkod=%1").arg(gone)), "0");
    EXPECT_EQ(count("partner"), 1);
    EXPECT_EQ(w.ZQueryPartner().recordCount(), 1);
}

// The town typed again keeps a postcode of its own; only an empty postcode or
// another town's gets the town's first one. The same on the partner, site and
// contact pages.
TEST_F(PartnerRegisterTest, ATownTypedAgainKeepsItsOwnPostcode)
{
    addPartner("Alfa Kft.");
    TFormPartner &w = open();
    // The first two towns keep the postcode typed, as it is one of their own. Debrecen with no
    // postcode gets 4000, and Szeged typed beside 9021, a postcode of Győr, gets 6700.
    struct Case {
        const char *postcode, *town, *stays;
    } cases[] = {
        {"4025", "Debrecen", "4025"},
        {"6720", "Szeged", "6720"},
        {"", "Debrecen", "4000"},
        {"9021", "Szeged", "6700"},
    };
    const struct {
        RecordList *list;
        QWidget *page;
    } lists[] = {{&w.partners(), w.partnerPage}, {&w.sites(), w.sitesPage}, {&w.contacts(), w.printPage}};
    for (const auto &l : lists) {
        // The page is brought to the front first, because editors on a hidden page could not take
        // the focus and the keys.
        w.PageControl->setCurrentWidget(l.page);
        db::Query &d = l.list->dataset();
        for (const Case &c : cases) {
            SCOPED_TRACE(l.list->dataset().objectName().toStdString() + " " + c.postcode + " " + c.town);
            l.list->routines().runInsert();
            ASSERT_TRUE(d.isEditing()) << dialogs.texts().join('|').toStdString();
            // Both editors are emptied by hand, so each case starts from blanks whatever the new
            // row or the filling brought in.
            for (const char *field : {"isz", "telepules"}) {
                auto *e = qobject_cast<QLineEdit *>(l.list->editor(field));
                ASSERT_TRUE(e);
                e->setFocus();
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
            }
            type(l.list->editor("isz"), QString::fromUtf8(c.postcode));
            auto *town = qobject_cast<QLineEdit *>(l.list->editor("telepules"));
            town->setFocus();
            // A postcode may already have filled in a town, as 9021 brings Győr. Selecting it
            // makes the typed town replace it and not run on after it.
            town->selectAll();
            type(town, QString::fromUtf8(c.town));
            EXPECT_EQ(d.fieldByName("isz").asString(), QString::fromUtf8(c.stays));
            EXPECT_EQ(d.fieldByName("telepules").asString(), QString::fromUtf8(c.town));
            // The rows are never saved; cancelling frees the list for the next insert.
            d.cancel();
        }
    }
}

// A postcode of several settlements keeps the town typed before it
// ("Vajszló" stays beside 7838, never its first town "Besence"); a town the
// postcode filled in is selected when entered, so what is typed replaces it.
TEST_F(PartnerRegisterTest, APostcodeKeepsATownOfItsOwnAndAFilledTownIsTypedOver)
{
    addPartner("Alfa Kft.");
    TFormPartner &w = open();
    const struct {
        RecordList *list;
        QWidget *page;
    } lists[] = {{&w.partners(), w.partnerPage}, {&w.sites(), w.sitesPage}, {&w.contacts(), w.printPage}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.list->dataset().objectName().toStdString());
        w.PageControl->setCurrentWidget(l.page);
        db::Query &d = l.list->dataset();
        auto *postcode = qobject_cast<QLineEdit *>(l.list->editor("isz"));
        auto *town = qobject_cast<QLineEdit *>(l.list->editor("telepules"));
        ASSERT_TRUE(postcode && town);
        // Empties the editor with a key press before typing, so that calling it with an empty text
        // clears the field as a user would.
        const auto retype = [](QLineEdit *e, const QString &text) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            type(e, text);
        };
        l.list->routines().runInsert();
        ASSERT_TRUE(d.isEditing()) << dialogs.texts().join('|').toStdString();
        // The postcode is cleared before the town is typed, so that Vajszló is entered with no old
        // postcode beside it.
        retype(postcode, "");
        retype(town, "Vajszló");
        retype(postcode, "7838");
        EXPECT_EQ(d.fieldByName("telepules").asString(), "Vajszló");
        retype(postcode, "6720");
        EXPECT_EQ(d.fieldByName("telepules").asString(), "Szeged") << "not a town of 6720: replaced";

        // Entered by a click at the end of the filled town, typing replaces it.
        QTest::mouseClick(town, Qt::LeftButton, {}, QPoint(town->width() - 4, town->height() / 2));
        // Gives events queued by the click their turn before the typing starts, so a selection
        // made that way is already in place.
        QCoreApplication::processEvents();
        type(town, "Szentes");
        EXPECT_EQ(d.fieldByName("telepules").asString(), "Szentes");
        // A town the user typed is the user's: entered again, it is not selected.
        postcode->setFocus();
        QTest::mouseClick(town, Qt::LeftButton, {}, QPoint(town->width() - 4, town->height() / 2));
        QCoreApplication::processEvents();
        type(town, "i");
        // Szentes and the added i. Had the town been selected again, just the i would be left.
        EXPECT_EQ(d.fieldByName("telepules").asString(), "Szentesi");
        d.cancel();
    }
}

// A site or contact typed, then the partner list entered (a click, Tab):
// the row is saved through its save path; a refused one is said once and
// kept, and the partner list stays where it was.
TEST_F(PartnerRegisterTest, EnteringThePartnerListSavesAHalfEditedSiteOrContact)
{
    const int partner = addPartner("Théta Kft.");
    // The head office cannot be edited on the site page, so the partner needs a second site to
    // type into.
    addSite(partner, "Második");
    addPartner("Ióta Kft.");
    database.exec(QStringLiteral("INSERT INTO partner_kapcsolat (partner_kapcsolat_pkod, nev) VALUES (%1, 'Kiss Anna')")
                      .arg(partner));
    TFormPartner &w = open();
    db::Query &p = w.ZQueryPartner();
    auto clickOtherPartner = [&] {
        // recNo counts from 1 and the grid's rows from 0. With the list on record 1, which is row
        // 0, the click goes to row 1; otherwise it goes to row 0, so it never hits the current
        // partner.
        const int other = p.recNo() == 1 ? 1 : 0;
        QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {},
                          w.DBGrid->visualRect(w.DBGrid->model()->index(other, 0)).center());
    };
    const struct {
        const char *name;
        QWidget *page;
        RecordList &list;
        const char *table;
        std::function<void()> enter;
    } cases[] = {
        {"a site, a click", w.sitesPage, w.sites(), "telephely", clickOtherPartner},
        {"a contact, Tab", w.printPage, w.contacts(), "partner_kapcsolat",
         [&] { w.DBGrid->setFocus(Qt::TabFocusReason); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The click of the first case may have moved the list to the other partner, so each round
        // goes back to the one with the details.
        ASSERT_TRUE(p.locate("partner_kod", partner));
        w.PageControl->setCurrentWidget(c.page);
        db::Query &d = c.list.dataset();
        // The last row is the second site, or the one contact; the first site would refuse the
        // typing.
        d.last();
        QWidget *name = c.list.editor("nev");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_End);
        type(name, " módosítva");
        ASSERT_TRUE(d.isEditing());
        dialogs.shown.clear();
        c.enter();
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
        EXPECT_FALSE(d.isEditing());
        // Only %1 is replaced by arg; the two percent signs reach the database as they stand and
        // match like one. The name is lowered so that letter case does not decide the result.
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where lower(nev) like '%% módosítva'").arg(c.table)), "1");
    }

    // A site its checks refuse: the message once, the site kept, the partner too.
    w.sites().routines().saveChecks.add([] {
        ui::showMessage("A telephely nem jó!");
        return false;
    });
    ASSERT_TRUE(p.locate("partner_kod", partner));
    w.PageControl->setCurrentWidget(w.sitesPage);
    w.ZQueryTelephely().last();
    QWidget *site = w.sites().editor("nev");
    site->setFocus();
    type(site, "x");
    ASSERT_TRUE(w.ZQueryTelephely().isEditing());
    dialogs.shown.clear();
    clickOtherPartner();
    // The whole list of messages is compared, so a second showing of the same refusal would fail.
    EXPECT_EQ(dialogs.texts(), QStringList{"A telephely nem jó!"});
    EXPECT_TRUE(w.ZQueryTelephely().isEditing()) << "the typed site is kept";
    // The click was on another partner, but moving there would take the unsaved site away from its
    // partner, so the list must not have moved.
    EXPECT_EQ(p.fieldByName("partner_kod").asInteger(), partner) << "on its partner";
}

} // namespace

// Esc on the site and contact pages: a typed row is cancelled and the partner
// list takes the focus; from the partner list Esc closes the window, as it
// does from the partner's own page.
TEST_F(PartnerRegisterTest, EscOnADetailPageCancelsThenClosesFromThePartnerList)
{
    const int partner = addPartner("Théta Kft.");
    addSite(partner, "Második");
    // Each round ends with the window closed by Esc, and open() shows it again for the next.
    for (const bool contacts : {false, true}) {
        SCOPED_TRACE(contacts ? "contacts" : "sites");
        TFormPartner &w = open();
        w.PageControl->setCurrentWidget(contacts ? w.printPage : w.sitesPage);
        // The site round has a typed row to cancel. The contact round has no contacts at all, so
        // it covers Esc with nothing pending.
        if (!contacts) {
            w.ZQueryTelephely().last();
            type(w.sites().editor("nev"), " módosítva");
            ASSERT_TRUE(w.ZQueryTelephely().isEditing());
            // Sent to whatever holds the focus after the typing, as a real key press would be.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(w.ZQueryTelephely().isEditing());
        } else {
            w.DBGridKapcsolat->setFocus();
            QTest::keyClick(w.DBGridKapcsolat, Qt::Key_Escape);
        }
        // The first Esc goes no further than the partner list; a second one, from there, closes
        // the window.
        EXPECT_EQ(QApplication::focusWidget(), w.DBGrid);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.DBGrid, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    // The added word never reached the table.
    EXPECT_EQ(value("select nev from telephely order by telephely_kod desc limit 1"), "Második");
}

// F2 on a notes page saves and shows the partner's first page (partner
// notes) or the site's page (site notes).
TEST_F(PartnerRegisterTest, F2OnANotesPageSavesAndShowsTheRecordsPage)
{
    addSite(addPartner("Jóta Kft."), "Második");   // (the head office is not edited on the site pages)
    TFormPartner &w = open();
    struct Case {
        QWidget *page;
        const char *memo;
        QWidget *shown;
        const char *table;
    } cases[] = {{w.partnerMorePage, "DBMemoFeljegyzes", w.partnerPage, "partner"},
                 {w.contactsPage, "DBMemo1", w.sitesPage, "telephely"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.memo);
        w.PageControl->setCurrentWidget(c.page);
        // Moves to the second site, because notes typed on the head office would be refused.
        w.ZQueryTelephely().last();
        // The memos are looked up by object name, so renaming one in the window breaks this test
        // at run time and not at compile time.
        auto *memo = w.findChild<QWidget *>(c.memo);
        ASSERT_TRUE(memo);
        memo->setFocus();
        type(memo, "Feljegyzés");
        QTest::keyClick(memo, Qt::Key_F2);
        // arg replaces numbered places such as %1 and leaves the percent signs around the word
        // alone, where they are wildcards for like.
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where feljegyzes like '%Feljegyzés%'").arg(c.table)), "1")
            << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(w.PageControl->currentWidget(), c.shown);
    }
}

// The partner list opens its find panel for a letter only.
TEST_F(PartnerRegisterTest, ALetterOpensTheFindPanelADigitOrABlankDoesNot)
{
    addPartner("Kappa Kft.");
    TFormPartner &w = open();
    w.DBGrid->setFocus();
    // These are tried before the letter, because a panel that was already open would hide a wrong
    // reaction to them.
    for (const char *typed : {"7", " "}) {
        QTest::keyClicks(w.DBGrid, typed);
        EXPECT_FALSE(w.PanelFind->isVisible()) << "„" << typed << "”";
    }
    QTest::keyClicks(w.DBGrid, "K");
    ASSERT_TRUE(w.PanelFind->isVisible());
    // The letter that opened the panel is not lost: it becomes the first character of the search.
    EXPECT_EQ(w.PanelFind->EditFind->text(), "K");
}

TEST_F(PartnerRegisterTest, TheTeaorAndStreetPicksLandInTheCurrentPartnerUnposted)
{
    // These scripts bring the tables of the two pickers, and they run before the picker windows
    // are created.
    for (const char *script : {"fixdata_teaor.sql", "fixdata_utcanevek.sql"})
        database.exec(schemaScript(QString::fromLatin1(script)));
    addPartner("Alfa Kft.");
    TFormPartner &w = open();
    // The pickers come from the window table, as in the program.
    registerEmployerWindows();
    StartupWindows windows;
    windows.create(windowCreationTable());
    TFormTeaor &teaor = *programWindow<TFormTeaor>();
    TFormUtcanevek &streets = *programWindow<TFormUtcanevek>();
    // Each picker's modal run stands in for the user's pick.
    dialogs.modalHandlers.push_back([&](QDialog &shown) {
        EXPECT_EQ(&shown, &teaor);
        // Writes through the picker's own target, which must by then point at the partner window
        // that opened it.
        EXPECT_TRUE(teaor.Target.write({{"teaor", "0111"}}));
        return 1;
    });
    dialogs.modalHandlers.push_back([&](QDialog &) {
        // The street picker hands its result back in these two members, which the partner window
        // reads after the modal run.
        streets.Cancelled = false;
        streets.SelectedText = "Kossuth Lajos utca";
        return 1;
    });
    w.SpeedButtonTEAORSelect->click();
    w.partnerStreetButton->click();
    db::Query &p = w.ZQueryPartner();
    EXPECT_TRUE(p.isEditing());
    EXPECT_EQ(p.fieldByName("teaor").asString(), "0111");
    EXPECT_EQ(p.fieldByName("cim").asString(), "Kossuth Lajos utca");
    // The table still has no teaor and the old address: both picks are waiting in the row being
    // edited.
    EXPECT_EQ(value("SELECT coalesce(teaor, '') || '|' || cim FROM partner"), "|Fő u. 1.");

    // A cancelled street pick changes nothing.
    p.cancel();
    dialogs.modalHandlers.push_back([&](QDialog &) {
        streets.Cancelled = true;
        // A text is left in place on purpose: the Cancelled flag has to decide, not whether the
        // text is empty.
        streets.SelectedText = "Petőfi utca";
        return 0;
    });
    w.partnerStreetButton->click();
    EXPECT_EQ(p.fieldByName("cim").asString(), "Fő u. 1.");
}

TEST_F(PartnerRegisterTest, ADoubleClickEditsThePartnerAndDeletesWaitForAnyPendingChange)
{
    const int partner = addPartner("Omega Kft.");
    addSite(partner, "Raktár");
    database.exec(QStringLiteral("INSERT INTO partner_kapcsolat (partner_kapcsolat_pkod, nev) VALUES (%1, 'Kapcsolat')")
                      .arg(partner));
    TFormPartner &w = open();
    db::Query &p = w.ZQueryPartner();
    ASSERT_TRUE(p.locate("partner_kod", partner));
    // The grid's row is one less than recNo, which counts from 1.
    const QRect cell = w.DBGrid->visualRect(w.DBGrid->model()->index(p.recNo() - 1, 0));
    // A user's double click: the press and release, then the second press.
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(p.state(), db::DatasetState::Edit);
    p.fieldByName("cim").setAsString("Új u. 1.");

    // With the partner's change pending, neither a site nor a contact goes.
    const struct {
        QWidget *page;
        QToolButton *remove;
    } deletes[] = {{w.sitesPage, w.SpeedButtonTelephely_Delete}, {w.printPage, w.SpeedButtonKapcsolat_Delete}};
    // Stands on Raktár, so that the refusal below comes from the pending partner and not from the
    // rule about the head office.
    w.ZQueryTelephely().last();
    for (const auto &d : deletes) {
        w.PageControl->setCurrentWidget(d.page);
        dialogs.shown.clear();
        // A question, if one were asked, would be answered with Yes and the row would go. The one
        // expected text shows that the delete stops at the warning.
        dialogs.answers = {ui::Answer::Yes};
        d.remove->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    }
    // The head office and Raktár are both still there.
    EXPECT_EQ(value(QStringLiteral("select count(*) from telephely where telephely_pkod=%1").arg(partner)), "2");
    EXPECT_EQ(count("partner_kapcsolat"), 1);
    // The refused deletes must not have saved or dropped the partner's own change either.
    EXPECT_EQ(p.state(), db::DatasetState::Edit);
}
