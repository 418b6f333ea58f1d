/*
 * Checks the combo boxes bound to a table field, in both directions: a choice or typed text must
 * reach the field, and a changed field or row must show in the box. The fixture's one table row is
 * shared by the boxes a test makes. The kinds differ in what they store: the item's text, its
 * position plus an offset, free text, or the key of a row in a second table.
 */
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::ui;

namespace {

class ComboBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::definePeople(t);
        uitest::addPerson(t, "Ödön", 40);
        t.first();
    }
    // The boxes are locals of the tests, so they are gone before the table they are bound to.
    db::MemTable t;
    ScriptedDialogs dialogs;
    const QStringList levels{"alacsony", "közepes", "magas"};
};

} // namespace

TEST_F(ComboBoxesTest, TextComboStoresTheItemTextAndShowsNoItemForOtherText)
{
    DBComboBox c(levels);
    c.bind(&t, "megj");
    EXPECT_EQ(c.currentIndex(), -1) << "a null field selects no item";
    c.setCurrentIndex(1);
    // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the user; the
    // test sends it to have the choice stored.
    emit c.activated(1);
    EXPECT_EQ(t.fieldByName("megj").asString(), "közepes");
    t.fieldByName("megj").setValue("Közepes");
    EXPECT_EQ(c.currentIndex(), -1) << "texts compare exactly";
    t.fieldByName("megj").setValue("magas");
    EXPECT_EQ(c.currentIndex(), 2);
}

// A list with a long item may narrow in a crowded row; a short one keeps
// its own minimum.
TEST_F(ComboBoxesTest, ALongItemDoesNotSetTheListsNarrowestWidth)
{
    const QString item = QStringLiteral("zárt, fűtött raktár, eredeti csomagolás, polcon, raklapon, ömlesztve");
    DBSuggestComboBox longList({item});
    DBComboBox shortList(levels);
    longList.show();   // a list sizes itself to its items when first shown
    shortList.show();
    EXPECT_LT(longList.minimumSizeHint().width(), longList.fontMetrics().horizontalAdvance(item) / 2);
    EXPECT_GE(longList.sizeHint().width(), longList.fontMetrics().horizontalAdvance(item)) << "it asks for the whole item";
    // The qualified call goes past any override and gives Qt's own minimum to compare with.
    EXPECT_EQ(shortList.minimumSizeHint(), static_cast<QComboBox &>(shortList).QComboBox::minimumSizeHint());
}

// A narrowed list drops down its items whole, the editable one too.
TEST_F(ComboBoxesTest, TheDroppedDownListShowsItsLongestItemWhole)
{
    const QString item = QStringLiteral("4.) Súlyos, nem életveszélyes megbetegedés");
    DBSuggestComboBox suggestions({QStringLiteral("rövid"), item});
    DBComboBox choices({QStringLiteral("rövid"), item});
    // The list names the common base because the two pointers have different types.
    for (QComboBox *c : std::initializer_list<QComboBox *>{&suggestions, &choices}) {
        SCOPED_TRACE(c->metaObject()->className());
        // Narrower than the long item, so the list has to open wider than the box to show it.
        c->setFixedWidth(120);
        c->show();
        c->showPopup();
        QWidget *popup = c->view()->window();
        EXPECT_GE(c->view()->viewport()->width(), c->fontMetrics().horizontalAdvance(item));
        EXPECT_GT(popup->width(), 120);
        c->hidePopup();
    }
}

// The index combo stores the item's position plus the offset: as text in a text
// column, as a number in a number column.
TEST_F(ComboBoxesTest, IndexComboStoresPositionPlusOffset)
{
    struct Case {
        const char *field;
        int offset;
        int chosen;
        // The type counts as well as the value: "szint" must hold the text "3" for position 2 with
        // offset 1, "fokozat" the number 2 for position 1.
        QVariant stored;
    } cases[] = {
        {"szint", 1, 0, QVariant("1")},
        {"szint", 1, 2, QVariant("3")},
        {"szint", 0, 2, QVariant("2")},
        {"fokozat", 1, 1, QVariant(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " offset " + std::to_string(c.offset));
        DBIndexComboBox box(levels, c.offset);
        box.bind(&t, QString::fromLatin1(c.field));
        box.setCurrentIndex(c.chosen);
        emit box.activated(c.chosen);
        EXPECT_EQ(t.fieldByName(c.field).value(), c.stored);
        t.post();
        // A second box reads the code back by taking the offset off again: 3 with offset 1 selects
        // position 2.
        DBIndexComboBox shown(levels, c.offset);
        shown.bind(&t, QString::fromLatin1(c.field));
        EXPECT_EQ(shown.currentIndex(), c.chosen) << "the stored code selects the item again";
    }
    // The last post() ended the editing, so the row is opened again before codes are written into
    // it directly.
    t.edit();
    // With three items and offset 1 only the codes 1 to 3 have an item; "9" lies past the end, "0"
    // before the start, and "x" is no number.
    for (const char *code : {"9", "0", "x"}) {
        t.fieldByName("szint").setValue(code);
        DBIndexComboBox box(levels, 1);
        box.bind(&t, "szint");
        EXPECT_EQ(box.currentIndex(), -1) << "code " << code << " is no item";
    }
}

TEST_F(ComboBoxesTest, SuggestComboStoresWhatIsTyped)
{
    DBSuggestComboBox c(levels);
    c.bind(&t, "megj");
    // The text is the beginning of "közepes", so a box that completed while typing would store the
    // whole item.
    uitest::typeText(c.lineEdit(), "közep");
    EXPECT_EQ(t.fieldByName("megj").asString(), "közep") << "no completion: the typed text is stored";
    // The box's index is not set first: the item stored is the one whose number the signal
    // carries.
    emit c.activated(2);
    EXPECT_EQ(t.fieldByName("megj").asString(), "magas");
    c.lineEdit()->clear();
    // clear() is a change by program and does not send textEdited, so the test sends it as a
    // user's deletion would. Empty text is stored as null, not as an empty string.
    emit c.lineEdit()->textEdited(QString());
    EXPECT_TRUE(t.fieldByName("megj").isNull());
}

// A long stored text shows from its beginning when a row is shown.
TEST_F(ComboBoxesTest, SuggestComboShowsALongTextFromItsBeginning)
{
    uitest::addPerson(t, "Béla");
    t.edit();
    t.fieldByName("megj").setAsString("Előzetes munkaköri alkalmassági vizsgálat");
    t.post();
    // Back to the other row, so that last() below is a real move and the long text arrives in a
    // box already shown at 80 pixels.
    t.first();
    DBSuggestComboBox c(levels);
    c.bind(&t, "megj");
    c.setFixedWidth(80);
    c.show();
    t.last();
    EXPECT_EQ(c.currentText(), "Előzetes munkaköri alkalmassági vizsgálat");
    EXPECT_EQ(c.lineEdit()->cursorPosition(), 0);
}

TEST_F(ComboBoxesTest, SuggestComboTakesAsManyCharactersAsItsColumnHolds)
{
    DBSuggestComboBox c(levels);
    c.bind(&t, "telefon");
    // 18 characters are typed; the final "-89" must be dropped from the box as well as from the
    // field.
    uitest::typeText(c.lineEdit(), "06-30-123-45-67-89");
    EXPECT_EQ(t.fieldByName("telefon").asString(), "06-30-123-45-67") << "15 characters, as the column";
    EXPECT_EQ(c.currentText(), "06-30-123-45-67") << "what is shown is what is stored";
}

TEST_F(ComboBoxesTest, LookupComboStoresTheKeyAndShowsTheListText)
{
    db::MemTable groups;
    groups.addField("csoport_kod", db::FieldType::Integer);
    groups.addField("nev", db::FieldType::String, 20);
    groups.open();
    for (auto [kod, nev] : {std::pair{7, "Orvosok"}, std::pair{9, "Asszisztensek"}}) {
        groups.append();
        groups.fieldByName("csoport_kod").setValue(kod);
        groups.fieldByName("nev").setValue(nev);
        groups.post();
    }
    groups.first();
    // Declared after groups, so the box goes before the list it reads.
    DBLookupComboBox c;
    c.bind(&t, "fokozat");
    c.setList(&groups, "csoport_kod", "nev");
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.itemText(1), "Asszisztensek");
    EXPECT_EQ(c.currentIndex(), -1);
    c.setCurrentIndex(1);
    emit c.activated(1);
    EXPECT_EQ(t.fieldByName("fokozat").value(), QVariant(9));
    // Choosing moves the list's own cursor too: it stood on key 7 after first() and now stands on
    // 9.
    EXPECT_EQ(groups.fieldByName("csoport_kod").asInteger(), 9) << "the list stands on the chosen row";
    t.fieldByName("fokozat").setValue(7);
    EXPECT_EQ(c.currentText(), "Orvosok");
    // 8 lies between the two keys, so a search that settled for the nearest one would show up
    // here.
    t.fieldByName("fokozat").setValue(8);
    EXPECT_EQ(c.currentIndex(), -1) << "a key that is not in the list shows nothing";
}
