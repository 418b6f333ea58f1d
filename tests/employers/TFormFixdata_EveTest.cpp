// The protective-equipment register: the next item code of a group, deletes
// after the question, group rows in their colour, the list focus cancelling.
#include "employers/codes/TFormFixdata_Eve.h"
#include "tests/employers/HazardRegisterFixture.h"

#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Drives the protective-equipment window over a seeded table and checks the code it proposes for a
// new row, what a delete asks and removes, how rows are coloured, and when a typed row is saved.
// The window is built at the first open(), so a test can still change the table before the list is
// read. From there a test places the dataset with locate, sends keys or clicks, and compares the
// dataset state, the static CurrentEveCode and NewEveCode, the recorded dialogs and values read
// back by SQL.
class ProtectiveEquipmentTest : public HazardRegisterFixture {
protected:
    void SetUp() override
    {
        HazardRegisterFixture::SetUp();
        // Group 7 has a head and no items, and the doubled quote stores the code 9'.01., whose
        // group name needs care inside SQL. Later tests rely on these totals: eight rows, three of
        // them heads.
        database.exec("INSERT INTO fixdata_egyenivedelem (szuloszov, nev, szabvany, szulo) VALUES"
                      " ('3.', 'Szem- és arcvédelem', NULL, true),"
                      " ('3.01.', 'Védőszemüveg', 'MSZ EN 166', false),"
                      " ('3.02.', 'Arcvédő', 'MSZ EN 166', false),"
                      " ('5.', 'Kézvédelem', NULL, true),"
                      " ('5.08.', 'Vegyszerálló kesztyű', 'MSZ EN 374', false),"
                      " ('5.09.', 'Hőálló kesztyű', 'MSZ EN 407', false),"
                      " ('7.', 'Légzésvédelem', NULL, true),"
                      " ('9''.01.', 'Próba', NULL, false)");
    }
    void TearDown() override
    {
        // The window goes first, so that it is not alive while the base fixture takes down what it
        // set up.
        window.reset();
        HazardRegisterFixture::TearDown();
    }
    TFormFixdata_Eve &open()
    {
        // A second call shows the same window again, so references taken earlier stay valid.
        if (!window)
            window = std::make_unique<TFormFixdata_Eve>();
        showWindow(*window);
        return *window;
    }
    std::unique_ptr<TFormFixdata_Eve> window;
};

TEST_F(ProtectiveEquipmentTest, InsertSuggestsTheNextItemCodeOfTheCurrentGroup)
{
    // The suggestion is the highest item of the group plus one, wherever in the group the list
    // stands: 3., 3.01. and 3.02. all give 3.03., and 5.08. gives 5.10. because 5.09. is taken. A
    // group without items starts at 01.
    const struct {
        const char *current;
        const char *suggested;
    } cases[] = {
        {"3.", "3.03."},     {"3.01.", "3.03."}, {"3.02.", "3.03."}, {"7.", "7.01."},
        {"5.08.", "5.10."}, {"9'.01.", "9'.02."},   // the group reaches the query as a bound value
    };
    TFormFixdata_Eve &w = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        ASSERT_TRUE(w.dataset().locate("szuloszov", QString::fromUtf8(c.current)));
        // The warning raised at the end of the previous round is still recorded and would fail the
        // check for silence below.
        dialogs.shown.clear();
        key(w.DBGrid, Qt::Key_Insert);
        EXPECT_TRUE(dialogs.shown.empty());
        ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
        EXPECT_EQ(TFormFixdata_Eve::CurrentEveCode, QString::fromUtf8(c.current));
        EXPECT_EQ(TFormFixdata_Eve::NewEveCode, QString::fromUtf8(c.suggested));
        EXPECT_EQ(w.dataset().fieldByName("szuloszov").asString(), QString::fromUtf8(c.suggested));
        EXPECT_FALSE(w.dataset().fieldByName("szulo").asBoolean());
        // Tells a stored false from a field that was never set, which the check above could not do
        // by itself.
        EXPECT_FALSE(w.dataset().fieldByName("szulo").isNull());
        EXPECT_EQ(w.focusWidget(), w.editor("nev"));
        EXPECT_EQ(w.editor("nev")->objectName(), "DBEdit5");
        EXPECT_FALSE(w.ZQuerySzulo.active());
        // A second insert while editing only warns.
        key(w.DBGrid, Qt::Key_Insert);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
        // Returns the dataset to browsing, so the next round can locate another row and insert
        // afresh.
        w.DoCancel();
    }
    // The item number is padded to two digits but may outgrow them: 09 becomes 10, and 99 becomes
    // 100.
    EXPECT_EQ(TFormFixdata_Eve::FollowingEveCode("3.09."), "3.10.");
    EXPECT_EQ(TFormFixdata_Eve::FollowingEveCode("3.99."), "3.100.");

    // The suggestion is saved with the name typed.
    ASSERT_TRUE(w.dataset().locate("szuloszov", "3.02."));
    QTest::mouseClick(w.SpeedButtonInsert, Qt::LeftButton);
    type(w.editor("nev"), "Hegesztőpajzs");
    key(w.editor("nev"), Qt::Key_F2);
    EXPECT_FALSE(w.dataset().isEditing());
    // The condition on szulo shows that the new row was stored as an item and not as a group head.
    EXPECT_EQ(value("select nev from fixdata_egyenivedelem where szuloszov = '3.03.' and not szulo"), "Hegesztőpajzs");
    EXPECT_EQ(w.dataset().fieldByName("szuloszov").asString(), "3.03.");
}

TEST_F(ProtectiveEquipmentTest, NextCodeKeepsToItsGroupAndCountsByNumber)
{
    // Group 30 begins with the same digit as group 3, 4.100. sorts before 4.99. as text, and the
    // last row has no code. Each would mislead a search by plain text.
    database.exec("INSERT INTO fixdata_egyenivedelem (szuloszov, nev, szulo) VALUES"
                  " ('30.', 'Harmincas csoport', true), ('30.07.', 'Harmincas tétel', false),"
                  " ('4.', 'Lábvédelem', true), ('4.99.', 'Csizma', false), ('4.100.', 'Bakancs', false),"
                  " (NULL, 'Kód nélküli', false)");
    // Rows are found by name here, because one of them has no code to look for.
    const struct {
        const char *nev;
        const char *suggested;
    } cases[] = {
        {"Védőszemüveg", "3.03."},       // 3.01.: group 3 does not gather group 30
        {"Harmincas csoport", "30.08."}, // 30.
        {"Harmincas tétel", "30.08."},   // 30.07.
        {"Csizma", "4.101."},            // 4.99.: 4.100. is higher by number
        {"Lábvédelem", "4.101."},        // 4.
        {"Kód nélküli", "30.08."},       // no code: after the register's highest code
    };
    TFormFixdata_Eve &w = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nev);
        ASSERT_TRUE(w.dataset().locate("nev", QString::fromUtf8(c.nev)));
        key(w.DBGrid, Qt::Key_Insert);
        ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
        EXPECT_EQ(TFormFixdata_Eve::NewEveCode, QString::fromUtf8(c.suggested));
        EXPECT_EQ(w.dataset().fieldByName("szuloszov").asString(), QString::fromUtf8(c.suggested));
        w.DoCancel();
    }
    // Compared as text, 3.99. would win. The empty string and the bare group head in the list must
    // not disturb the result.
    EXPECT_EQ(TFormFixdata_Eve::HighestEveCode({"3.99.", "3.100.", "3.", ""}), "3.100.");
}

TEST_F(ProtectiveEquipmentTest, AnEmptyRegisterLeavesTheCodeForTheUser)
{
    // Emptied before the window opens, so the list is read with no row to take a group from.
    database.exec("DELETE FROM fixdata_egyenivedelem");
    TFormFixdata_Eve &w = open();
    // The member is static and outlives an insert. Unless the insert clears it, an old code would
    // be offered in an empty register.
    TFormFixdata_Eve::NewEveCode = "3.05.";   // left from an earlier insert
    key(w.DBGrid, Qt::Key_Insert);
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_TRUE(TFormFixdata_Eve::NewEveCode.isEmpty());
    EXPECT_TRUE(w.dataset().fieldByName("szuloszov").isNull());
}

TEST_F(ProtectiveEquipmentTest, DeleteAsksAndNoKeepsTheRow)
{
    TFormFixdata_Eve &w = open();
    ASSERT_TRUE(w.dataset().locate("szuloszov", "3."));
    // The reply is set before the key is sent, because the question is answered during the key
    // press.
    dialogs.answers = {ui::Answer::No};
    key(w.DBGrid, Qt::Key_Delete);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Végrehajtható a törlés?");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    EXPECT_EQ(count("fixdata_egyenivedelem"), 8);

    // Yes deletes the group head alone; its items stay.
    dialogs.answers = {ui::Answer::Yes};
    // Nothing is located again: after the refusal the list still stands on 3., so this click
    // deletes that row.
    QTest::mouseClick(w.SpeedButtonDelete, Qt::LeftButton);
    EXPECT_EQ(count("fixdata_egyenivedelem"), 7);
    // The pattern also matches the head 3. itself, so 2 means that 3.01. and 3.02. are left and
    // the head is gone.
    EXPECT_EQ(value("select count(*) from fixdata_egyenivedelem where szuloszov like '3.%'"), "2");
    EXPECT_EQ(w.dataset().recordCount(), 7);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_FALSE(dm->ZConnection.inTransaction());
}

TEST_F(ProtectiveEquipmentTest, GroupRowsArePaintedInTheirColour)
{
    TFormFixdata_Eve &w = open();
    ui::DatasetTableModel &m = w.DBGrid->tableModel();
    const QColor group = ui::colorFromBgr(0x003D97F1);
    int heads = 0;
    for (int row = 0; row < m.rowCount(); ++row) {
        const bool head = m.value(row, "szulo").toBool();
        heads += head;
        for (int column = 0; column < m.columnCount(); ++column) {
            const QVariant bg = m.data(m.index(row, column), Qt::BackgroundRole);
            if (head)
                EXPECT_EQ(bg.value<QColor>(), group) << row;
            else
                EXPECT_NE(bg.value<QColor>(), group) << row;
        }
    }
    // Seeing the three heads 3., 5. and 7. proves that the loop above did meet coloured rows and
    // did not pass on an empty list.
    EXPECT_EQ(heads, 3);
}

TEST_F(ProtectiveEquipmentTest, ATypedRowIsSavedByAClickOnAnotherRowAndKeptWhenTheListIsEntered)
{
    TFormFixdata_Eve &w = open();
    ASSERT_TRUE(w.dataset().locate("szuloszov", "7."));
    QTest::mouseClick(w.SpeedButtonInsert, Qt::LeftButton);
    type(w.editor("nev"), "Félálarc");
    ASSERT_TRUE(w.dataset().isEditing());
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the grid itself.
    const QRect cell = w.DBGrid->visualRect(w.DBGrid->model()->index(0, 1));
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(w.dataset().isEditing());
    // Eight seeded rows and the typed one.
    EXPECT_EQ(count("fixdata_egyenivedelem"), 9) << "saved through the save path";
    EXPECT_EQ(value("select count(*) from fixdata_egyenivedelem where nev = 'Félálarc'"), "1");

    // Tabbing into the list keeps the row typed; Esc then asks first.
    ASSERT_TRUE(w.dataset().locate("szuloszov", "5.09."));
    w.DoEdit();
    type(w.editor("nev"), "x");
    // The reason given for the focus matters: the click above saved the row, while entry by Tab
    // must leave it in editing.
    w.DBGrid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_TRUE(w.dataset().fieldByName("nev").asString().contains("x"));
    dialogs.answers = {ui::Answer::No};
    QTest::keyClick(w.DBGrid, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_TRUE(w.dataset().isEditing());
    EXPECT_TRUE(w.isVisible());
    // The typed letter lives in the dataset alone; the table still holds the old name.
    EXPECT_EQ(value("select nev from fixdata_egyenivedelem where szuloszov = '5.09.'"), "Hőálló kesztyű");
}

} // namespace
