// The own profile with its place-of-issue edit, and the signatories' select
// mode, on the real schema.
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/users/TFormAlairas.h"
#include "core/users/TFormMainUser.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QLineEdit>
#include <QToolButton>

using namespace zenka;

namespace {

// Edits the logged-in user's profile in its window and checks the result in the database. Typing
// into a field puts the window's query into editing; F2 writes the row, while Esc drops the
// changes or closes the window, depending on where the focus is. The place-of-issue edit adds a
// town list that writes into the same row. The last test leaves the profile aside and shows the
// signatories' window twice in select mode.
class TFormMainUserTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", false);
        addUser("masik", true);
        made = std::make_unique<TFormMainUser>();
        win = made.get();
        showWindow(*win);
    }
    void TearDown() override
    {
        // The window owns queries on the database that the base class looks after, so it goes
        // before the base is torn down.
        made.reset();
        UserWindowsFixture::TearDown();
    }
    db::Query &profile() { return win->ZQueryMainUser; }
    std::unique_ptr<TFormMainUser> made;
    TFormMainUser *win = nullptr;
};

TEST_F(TFormMainUserTest, ShowsOnlyTheLoggedInRowAndItsSavedSignatureIsSeenAtOnce)
{
    // Two users were added, and only the logged-in one may appear.
    ASSERT_EQ(profile().recordCount(), 1);
    EXPECT_EQ(profile().fieldByName("felhasznalo").asString(), "tesztelek");
    // Login name and group are shown, not edited.
    EXPECT_EQ(win->findChild<QLineEdit *>("DBInfoLabelUser"), nullptr);

    // Opened before the save, so the row is read while it still has the old signature. The check
    // on it further down then proves that the save also renewed this copy.
    DM().ZQueryUser.open();
    auto *signature = win->findChild<QLineEdit *>("DBEditAlairas");
    ASSERT_TRUE(signature);
    signature->setFocus();
    test::typeText(signature, "Dr. Teszt");
    key(signature, Qt::Key_F2);
    EXPECT_FALSE(profile().isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(userValue("tesztelek", "alairas_nev"), "Dr. Teszt");
    // The data module's row, which new certificates read, has it already.
    EXPECT_EQ(DM().ZQueryUser.fieldByName("felhasznalo").asString(), "tesztelek");
    EXPECT_EQ(DM().ZQueryUser.fieldByName("alairas_nev").asString(), "Dr. Teszt");
    // The stored password was left alone.
    EXPECT_EQ(userValue("tesztelek", "jelszo"), "-");
}

TEST_F(TFormMainUserTest, EscElsewhereDropsTheChangesAndEscInTheNameEditCloses)
{
    auto *signature = win->findChild<QLineEdit *>("DBEditAlairas");
    signature->setFocus();
    test::typeText(signature, "Elvetett");
    ASSERT_TRUE(profile().isEditing());
    key(signature, Qt::Key_Escape);
    EXPECT_FALSE(profile().isEditing());
    EXPECT_TRUE(win->isVisible());
    // The first Esc only cancels and moves the focus to the name edit; it takes a second one,
    // pressed there, to close the window.
    EXPECT_EQ(QApplication::focusWidget(), win->DBEditNev);
    EXPECT_EQ(userValue("tesztelek", "alairas_nev"), "<null>");
    key(win->DBEditNev, Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
}

TEST_F(TFormMainUserTest, ThePlaceEditFindsTheFirstTownByItsBeginningAndEnterTakesIt)
{
    PlaceOfIssueEdit *place = win->KeltHely;
    // Works out the expected town directly from the table. Several rows can share a beginning, so
    // the order by name and then by isz decides which one is first. LIKE distinguishes capitals,
    // which is why the cases carry a capitalised prefix next to the typed text.
    auto first = [&](const char *prefix) {
        return scalar(QStringLiteral("select telepules from fixdata_helyseg where telepules like '%1%'"
                                     " order by telepules, isz limit 1")
                          .arg(QString::fromUtf8(prefix)));
    };
    // The text is compared after CapitalizeFirst: a small first letter finds the town too.
    const struct {
        const char *typed;
        const char *prefix;
    } cases[] = {{"pécs", "Pécs"}, {"Gyöng", "Gyöng"}, {"gyöng", "Gyöng"}, {"sze", "Sze"}};
    place->openTowns();
    place->edit->setFocus();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        place->edit->clear();
        // Goes back to the first row before each case. Otherwise "gyöng" would start on the row
        // that "Gyöng" had just found and would pass without any search.
        place->ZQueryHelyseg.first();
        test::typeText(place->edit, QString::fromUtf8(c.typed));
        ASSERT_TRUE(place->towns->isVisible());
        EXPECT_EQ(place->ZQueryHelyseg.fieldByName("telepules").asString(), first(c.prefix));
    }
    place->edit->clear();
    test::typeText(place->edit, "gyöng");
    const QString expected = first("Gyöng");

    key(place->edit, Qt::Key_Return);
    EXPECT_FALSE(place->towns->isVisible());
    // Return closes the list and puts the town into the edited row, but the focus stays and
    // nothing is stored until F2 below.
    EXPECT_EQ(profile().fieldByName("kelthely").asString(), expected);
    EXPECT_EQ(QApplication::focusWidget(), place->edit);
    key(place->edit, Qt::Key_F2);
    EXPECT_EQ(userValue("tesztelek", "kelthely"), expected);
}

TEST_F(TFormMainUserTest, TheSignatoryPickerResetsItsResultAtEachShowing)
{
    // With a single row the picker stands on it, so the choice needs no moving in the list.
    database.exec("INSERT INTO alairas (nev, beosztas) VALUES ('Dr. Kiss Ilona', '12345')");
    TFormAlairas signatories;
    signatories.SelectMode = true;
    showWindow(signatories);
    EXPECT_FALSE(signatories.PanelAlap->isVisible());
    EXPECT_TRUE(signatories.PanelSelect->isVisible());
    signatories.SpeedButtonSelected->click();
    EXPECT_FALSE(signatories.Cancelled);
    EXPECT_EQ(signatories.SelectedNev, "Dr. Kiss Ilona");
    EXPECT_EQ(signatories.SelectedBeosztas, "12345");

    // The same object is shown again with the earlier pick still in it. The result has to start as
    // cancelled and empty, or closing without a choice would hand back the previous name.
    showWindow(signatories);
    EXPECT_TRUE(signatories.Cancelled);
    EXPECT_TRUE(signatories.SelectedNev.isEmpty());
    // Without the signatory right the editors stay folded.
    signatories.SpeedButtonUpRoll->click();
    EXPECT_FALSE(signatories.PanelAlap->isVisible());
    signatories.SpeedButtonSelectClose->click();
    EXPECT_TRUE(signatories.Cancelled);
    EXPECT_TRUE(signatories.SelectedBeosztas.isEmpty());
}

} // namespace
