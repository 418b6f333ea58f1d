// The owner record on the real schema: the keyless row updated by the
// columns it changes (never two rows), the postcode and town filling each other, F2 and Esc.
#include "core/owner/TFormTulajdonos.h"
#include "platform/ui/DBEdit.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QLineEdit>
#include <QToolButton>

using namespace zenka;

namespace {

// Drives the owner window through its edits, keys and save button on a test database, then checks
// the outcome both in the window's dataset and by SQL on tulajdonos. SetUp stores the user and the
// owner row before it shows the window, so the row is there to be loaded. The tests type through
// typeInto and save with F2. The window is destroyed before the base fixture's TearDown runs.
class TFormTulajdonosTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", true);
        // m_userid is left out and starts as null, so the save test can see it being stamped.
        database.exec("INSERT INTO tulajdonos (nev, naploszam, naplodatum, verzio) VALUES ('-', 7, current_date, '1')");
        made = std::make_unique<TFormTulajdonos>();
        win = made.get();
        showWindow(*win);
    }
    void TearDown() override
    {
        made.reset();
        UserWindowsFixture::TearDown();
    }
    QLineEdit *edit(const char *name) { return win->findChild<QLineEdit *>(name); }
    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *e = edit(name);
        e->setFocus();
        // The first letter typed replaces selected text; without the selection the new text would
        // join the old one.
        e->selectAll();
        test::typeText(e, text);
    }
    std::unique_ptr<TFormTulajdonos> made;
    TFormTulajdonos *win = nullptr;
};

TEST_F(TFormTulajdonosTest, SavingUpdatesTheOneRowAndTheSharedOwnerDataset)
{
    EXPECT_FALSE(win->SpeedButtonPost->isEnabled());
    key(win->DBEditNev, Qt::Key_F2);   // nothing changed: nothing happens
    EXPECT_TRUE(dialogs.shown.empty());

    typeInto("DBEditNev", "Üzemorvos Kft.");
    EXPECT_TRUE(win->SpeedButtonPost->isEnabled());
    key(win->DBEditNev, Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(win->SpeedButtonPost->isEnabled());
    EXPECT_EQ(scalar("select count(*) from tulajdonos"), "1");
    // Just nev was typed, so 7 and 1 are still the inserted values, while m_userid shows that the
    // save stamped the user as well.
    EXPECT_EQ(scalar("select nev || '/' || naploszam || '/' || verzio || '/' || m_userid from tulajdonos"),
              "Üzemorvos Kft./7/1/tesztelek");
    EXPECT_EQ(DM().ZQueryTulajdonos.fieldByName("nev").asString(), "Üzemorvos Kft.");
}

TEST_F(TFormTulajdonosTest, TwoEqualRowsAreNeverBothChanged)
{
    // An exact copy of the fixture's row: without a key no condition on the columns can tell the
    // two apart, so the save has to be refused as a whole.
    database.exec("INSERT INTO tulajdonos (nev, naploszam, naplodatum, verzio) VALUES ('-', 7, current_date, '1')");
    win->hide();
    showWindow(*win);
    typeInto("DBEditNev", "Kettő");
    key(win->DBEditNev, Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().join("|").startsWith("A mentés nem sikerült!"));
    EXPECT_EQ(scalar("select count(*) from tulajdonos where nev = '-'"), "2");
    EXPECT_TRUE(win->ZQueryTulajdonos.isEditing());
}

TEST_F(TFormTulajdonosTest, PostcodeAndTownFillEachOtherOnceAndUnknownValuesChangeNothing)
{
    const QString town = scalar("select telepules from fixdata_helyseg where isz = '3200'");
    typeInto("DBEditIsz", "3200");
    EXPECT_EQ(edit("DBEditTelepules")->text(), town);
    EXPECT_EQ(edit("DBEditIsz")->text(), "3200");   // not rewritten from the town again

    typeInto("DBEditTelepules", "Nincsilyen");
    EXPECT_EQ(edit("DBEditIsz")->text(), "3200");
    typeInto("DBEditTelepules", "Gyulaháza");
    EXPECT_EQ(edit("DBEditIsz")->text(), "4545");

    // The town typed again keeps a postcode of its own.
    for (const char *postcode : {"4025", "6720"}) {
        typeInto("DBEditIsz", postcode);
        const QString town = edit("DBEditTelepules")->text();
        typeInto("DBEditTelepules", town);
        EXPECT_EQ(edit("DBEditIsz")->text(), postcode) << town.toStdString();
    }
    EXPECT_EQ(win->ZQueryTulajdonos.fieldByName("isz").asString(), "6720");

    // A postcode of several settlements keeps the town typed before it.
    typeInto("DBEditTelepules", "Vajszló");
    typeInto("DBEditIsz", "7838");
    EXPECT_EQ(edit("DBEditTelepules")->text(), "Vajszló");
    // The town the postcode filled is typed over when its edit is entered.
    typeInto("DBEditIsz", "6720");
    ASSERT_EQ(edit("DBEditTelepules")->text(), "Szeged");
    QLineEdit *townEdit = edit("DBEditTelepules");
    // The click lands near the right end of the edit, as a user's would. Typing gives exactly
    // "Szentes" only if entering the edit selected "Szeged"; otherwise the two names would run
    // together.
    QTest::mouseClick(townEdit, Qt::LeftButton, {}, QPoint(townEdit->width() - 4, townEdit->height() / 2));
    QCoreApplication::processEvents();
    test::typeText(townEdit, "Szentes");
    EXPECT_EQ(win->ZQueryTulajdonos.fieldByName("telepules").asString(), "Szentes");
}

TEST_F(TFormTulajdonosTest, MasksTakeTheirDigitsAndEscDropsTheChanges)
{
    // The mask has room for nine digits, 36 123 45 67, so the tenth one typed, 8, is dropped. The
    // eleven digits of the next edit all fit, as 12345678, 1 and 23.
    typeInto("DBEditTelefon", "3612345678");
    typeInto("DBEditAdoszam", "12345678123");
    EXPECT_EQ(win->ZQueryTulajdonos.fieldByName("telefon").asString(), "(36)123-45-67");
    EXPECT_EQ(win->ZQueryTulajdonos.fieldByName("adoszam").asString(), "12345678-1-23");
    key(edit("DBEditAdoszam"), Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    // The typed values lived in the dataset alone, so after Esc the stored phone number is still
    // null.
    EXPECT_EQ(scalar("select coalesce(telefon, 'üres') from tulajdonos"), "üres");
}

} // namespace
