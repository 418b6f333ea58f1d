// The chemicals register: picking in select mode, the right to leave it,
// hazard symbols, sorting by a title click, find, and the editing routines.
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "tests/employers/HazardRegisterFixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

class ChemicalsRegisterTest : public HazardRegisterFixture {
protected:
    void SetUp() override
    {
        HazardRegisterFixture::SetUp();
        database.exec("INSERT INTO fixdata_vegyianyag (vegyianyag_kod, nev, euszam, cas, veszely, r_mondat, s_mondat)"
                      " VALUES (1, 'Toluol', '203-625-9', '108-88-3', 'F, Xn, ', 'R11', 'S16'),"
                      " (2, 'Aceton', '200-662-2', '67-64-1', 'F, Xi, ', 'R11', 'S9'),"
                      " (3, 'Benzin', NULL, NULL, NULL, 'R45', NULL);"
                      "SELECT setval('fixdata_vegyianyag_vegyianyag_kod_seq', 3)");
    }
    void TearDown() override
    {
        window.reset();
        HazardRegisterFixture::TearDown();
    }
    TFormFixdata_Vegyianyagok &open(bool selectMode = false)
    {
        if (!window)
            window = std::make_unique<TFormFixdata_Vegyianyagok>();
        window->SelectMode = selectMode;
        showWindow(*window);
        return *window;
    }
    QStringList names()
    {
        QStringList l;
        db::Query &d = window->dataset();
        for (d.first(); !d.eof(); d.next())
            l << d.fieldByName("nev").asString();
        return l;
    }
    void clickTitle(int column)
    {
        QHeaderView *h = window->DBGrid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
    }
    std::unique_ptr<TFormFixdata_Vegyianyagok> window;
};

TEST_F(ChemicalsRegisterTest, PicksCopyTheCurrentChemicalAndEveryShowingStartsCancelled)
{
    TFormFixdata_Vegyianyagok &w = open(true);
    EXPECT_TRUE(w.PanelSelect->isVisible());
    EXPECT_FALSE(w.PanelAlap->isVisible());
    EXPECT_FALSE(w.DBNavPanel->isVisible());
    ASSERT_TRUE(w.dataset().locate("nev", "Aceton"));
    QTest::mouseClick(w.SpeedButtonSelected, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Cancelled);
    EXPECT_EQ(w.PickedNev, "Aceton");
    EXPECT_EQ(w.PickedEuszam, "200-662-2");
    EXPECT_EQ(w.PickedCas, "67-64-1");
    EXPECT_EQ(w.PickedVeszely, "F, Xi, ");
    EXPECT_EQ(w.PickedRMondat, "R11");
    EXPECT_EQ(w.PickedSMondat, "S9");

    // A chemical without CAS, EU number, marking and S phrase leaves those empty.
    open(true);
    EXPECT_TRUE(w.Cancelled);
    EXPECT_TRUE(w.PickedNev.isEmpty());
    ASSERT_TRUE(w.dataset().locate("nev", "Benzin"));
    w.PickChemical();
    EXPECT_FALSE(w.Cancelled);
    EXPECT_EQ(w.PickedNev, "Benzin");
    EXPECT_EQ(w.PickedRMondat, "R45");
    EXPECT_TRUE(w.PickedCas.isEmpty());
    EXPECT_TRUE(w.PickedEuszam.isEmpty());
    EXPECT_TRUE(w.PickedVeszely.isEmpty());
    EXPECT_TRUE(w.PickedSMondat.isEmpty());

    open(true);
    QTest::mouseClick(w.SpeedButtonSelectClose, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Cancelled);
    EXPECT_TRUE(w.PickedNev.isEmpty());
}

TEST_F(ChemicalsRegisterTest, SelectModeOpensTheEditorsOnlyForTheLoginWithTheRiskRight)
{
    const struct {
        const char *label;
        std::vector<std::pair<QString, bool>> users;   // login, u_kockazat
        bool allowed;
        const char *superuser = "";   // a login made a superuser
    } cases[] = {
        {"another user has the right", {{"masik", true}, {"tesztelek", false}}, false},
        {"the login has no row", {{"masik", true}}, false},
        {"the login has the right (name in another case)", {{"masik", false}, {"TESZTELEK", true}}, true},
        {"a superuser without the right", {{"masik", true}, {"tesztelek", false}}, true, "tesztelek"},
        {"another user is a superuser", {{"masik", false}, {"tesztelek", false}}, false, "masik"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        database.exec("DELETE FROM zenka_user");
        for (const auto &[login, right] : c.users)
            addUserRow(database, login, right ? QStringList{"u_kockazat"} : QStringList{},
                       right ? QStringList{} : QStringList{"u_kockazat"});
        database.exec(QStringLiteral("UPDATE zenka_user SET superuser = true WHERE felhasznalo = '%1'").arg(c.superuser));
        dm->ZQueryUser.close();
        dm->ZQueryUser.open();
        TFormFixdata_Vegyianyagok &w = open(true);
        dm->ZQueryUser.locate("felhasznalo", "masik");   // the check positions it itself
        dialogs.shown.clear();
        // The list keys do not edit the register while its editors are hidden.
        key(w.DBGrid, Qt::Key_Delete);
        key(w.DBGrid, Qt::Key_Insert);
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(count("fixdata_vegyianyag"), 3);
        EXPECT_FALSE(w.dataset().isEditing());

        QTest::mouseClick(w.SpeedButtonUpRoll, Qt::LeftButton);
        // A refused switch says why.
        EXPECT_EQ(dialogs.texts(), c.allowed ? QStringList{} : QStringList{"Az adatok szerkesztéséhez nincs jogosultsága!"});
        EXPECT_EQ(w.PanelAlap->isVisible(), c.allowed);
        EXPECT_EQ(w.DBNavPanel->isVisible(), c.allowed);
        EXPECT_EQ(w.SpeedButtonUpRoll->isVisible(), !c.allowed);
        EXPECT_EQ(w.SpeedButtonDownroll->isVisible(), c.allowed);
        EXPECT_TRUE(w.PanelSelect->isVisible());
        w.hide();
    }
    // Opened for editing, the window shows the editors and no select bar.
    TFormFixdata_Vegyianyagok &w = open(false);
    EXPECT_FALSE(w.PanelSelect->isVisible());
    EXPECT_TRUE(w.PanelAlap->isVisible());
    EXPECT_FALSE(w.SpeedButtonPrint->isVisible());
}

TEST_F(ChemicalsRegisterTest, HazardSymbolsAreAppendedWithACommaAndABlank)
{
    TFormFixdata_Vegyianyagok &w = open();
    EXPECT_EQ(TFormFixdata_Vegyianyagok::HazardSymbols().size(), 19u);
    EXPECT_FALSE(w.PanelHelp->isVisible());
    QTest::mouseClick(w.SpeedButtonHelpV, Qt::LeftButton);
    ASSERT_TRUE(w.PanelHelp->isVisible());
    ASSERT_TRUE(w.dataset().locate("nev", "Benzin"));

    auto doubleClick = [](QTableWidget *grid, const QString &text) {
        const QList<QTableWidgetItem *> items = grid->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << qPrintable(text);
        const QPoint at = grid->visualItemRect(items.first()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(w.ghsSymbolGrid, "GHS02");
    EXPECT_EQ(w.dataset().state(), db::DatasetState::Edit);
    EXPECT_EQ(w.dataset().fieldByName("veszely").asString(), "GHS02, ");
    doubleClick(w.euSymbolGrid, "Xi");
    EXPECT_EQ(w.dataset().fieldByName("veszely").asString(), "GHS02, Xi, ");
    // The name cells and the "-" place take nothing.
    doubleClick(w.euSymbolGrid, "Ártalmasak");
    doubleClick(w.ghsSymbolGrid, "-");
    EXPECT_EQ(w.dataset().fieldByName("veszely").asString(), "GHS02, Xi, ");
    // Pointing colours a takeable symbol cell.
    QTableWidgetItem *ghs09 = w.ghsSymbolGrid->findItems("GHS09", Qt::MatchExactly).first();
    emit w.ghsSymbolGrid->cellEntered(ghs09->row(), ghs09->column());
    EXPECT_EQ(ghs09->background().color(), ui::colorFromBgr(0x0068B0F2));
    emit w.ghsSymbolGrid->cellEntered(0, 1);
    EXPECT_EQ(ghs09->background().color(), ui::colorFromBgr(0x00E1FFFF));

    key(w.DBGrid, Qt::Key_F2);
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(value("select veszely from fixdata_vegyianyag where vegyianyag_kod = 3"), "GHS02, Xi, ");

    // Repeats are not checked; the marking is cut at its 100 characters.
    for (int i = 0; i < 20; ++i)
        w.AppendHazardSymbol("GHS05");
    EXPECT_EQ(w.dataset().fieldByName("veszely").asString().size(), 100);
}

TEST_F(ChemicalsRegisterTest, OnlyTheFirstTwoTitlesSortTheList)
{
    TFormFixdata_Vegyianyagok &w = open();
    ui::DatasetTableModel &m = w.DBGrid->tableModel();
    EXPECT_EQ(names(), QStringList({"Aceton", "Benzin", "Toluol"}));
    EXPECT_TRUE(m.titleBold(1));
    EXPECT_FALSE(m.titleBold(0));

    clickTitle(0);
    EXPECT_EQ(TFormFixdata_Vegyianyagok::SortColumn, 0);
    EXPECT_EQ(names(), QStringList({"Toluol", "Aceton", "Benzin"}));
    EXPECT_TRUE(m.titleBold(0));
    EXPECT_FALSE(m.titleBold(1));

    // Any other title changes neither the order nor the bold title.
    w.DBGridTitleClick(2);
    EXPECT_EQ(names(), QStringList({"Toluol", "Aceton", "Benzin"}));
    EXPECT_TRUE(m.titleBold(0));
    EXPECT_FALSE(m.titleBold(1));
    EXPECT_FALSE(m.titleBold(2));

    clickTitle(1);
    EXPECT_EQ(names(), QStringList({"Aceton", "Benzin", "Toluol"}));
    EXPECT_TRUE(m.titleBold(1));
    EXPECT_FALSE(m.titleBold(0));

    // Showing again orders by the name.
    clickTitle(0);
    w.hide();
    open();
    EXPECT_EQ(TFormFixdata_Vegyianyagok::SortColumn, 1);
    EXPECT_EQ(names(), QStringList({"Aceton", "Benzin", "Toluol"}));
    EXPECT_TRUE(m.titleBold(1));
    EXPECT_FALSE(m.titleBold(0));
}

TEST_F(ChemicalsRegisterTest, FindStandsOnTheFirstNameWithThePrefixCaseSensitively)
{
    TFormFixdata_Vegyianyagok &w = open();
    type(w.DBGrid, "B");
    ASSERT_TRUE(w.PanelFind->isVisible());
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Benzin");
    w.EditFind->setText("To");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Toluol");
    w.EditFind->setText("ac");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Toluol");
    w.EditFind->setText("Ac");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Aceton");
}

TEST_F(ChemicalsRegisterTest, InsertSaveAndDeleteAfterTheQuestion)
{
    TFormFixdata_Vegyianyagok &w = open();
    key(w.DBGrid, Qt::Key_Return);   // Enter in the list starts nothing
    EXPECT_FALSE(w.dataset().isEditing());
    key(w.DBGrid, Qt::Key_Insert);
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    QWidget *name = w.editor("nev");
    EXPECT_EQ(name->objectName(), "DBEdit5");
    EXPECT_EQ(w.focusWidget(), name);
    type(name, "Xilol");
    key(name, Qt::Key_F2);
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(count("fixdata_vegyianyag"), 4);
    EXPECT_EQ(value("select c_userid from fixdata_vegyianyag where nev = 'Xilol'"), "tesztelek");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Xilol");
    EXPECT_FALSE(dm->ZConnection.inTransaction());

    dialogs.answers = {ui::Answer::No, ui::Answer::Yes};
    key(w.DBGrid, Qt::Key_Delete);
    EXPECT_EQ(count("fixdata_vegyianyag"), 4);
    key(w.DBGrid, Qt::Key_Delete);
    EXPECT_EQ(count("fixdata_vegyianyag"), 3);
    EXPECT_EQ(value("select count(*) from fixdata_vegyianyag where nev = 'Xilol'"), "0");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto &s : dialogs.shown) {
        EXPECT_EQ(s.kind, "question");
        EXPECT_EQ(s.text, "Végrehajtható a törlés?");
        EXPECT_EQ(s.title, "Figyelmeztetés a felhasználónak");
    }
    EXPECT_EQ(w.dataset().recordCount(), 3);
}

} // namespace
