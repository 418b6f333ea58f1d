/*
 * Exercises the data-bound plain edit, masked edit, memo and check box in both directions. Moving,
 * cancelling or closing the dataset must change what the widget shows, while simulated keys and
 * clicks must put the dataset into edit state and reach the field at once, before any post. Merely
 * showing a row must write nothing, so several tests check the dataset's state next to the text.
 * All but the width test run on the fixture's in-memory table; that one needs a real database,
 * because its column is widened behind an open query.
 */
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::ui;
using zenka::db::DatasetState;

namespace {

// Widgets made inside a test body are destroyed before the fixture's table, so none of them
// outlives the dataset it is bound to.
class EditControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::definePeople(t);
        uitest::addPerson(t, "Ödön", 40);
        uitest::addPerson(t, "Béla", 30);
        // The tests count their next() and prior() steps from Ödön, so the table has to stand on
        // the first row again after the rows are added.
        t.first();
    }
    db::MemTable t;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(EditControlsTest, EditFollowsTheRowAndTypingEditsTheField)
{
    DBEdit e(&t, "nev");
    EXPECT_EQ(e.text(), "Ödön");
    t.next();
    EXPECT_EQ(e.text(), "Béla") << "the edit follows the current row";

    QTest::keyClick(&e, Qt::Key_End);
    uitest::typeText(&e, "né");
    EXPECT_EQ(t.state(), DatasetState::Edit) << "the first keystroke puts the dataset into edit state";
    EXPECT_EQ(t.fieldByName("nev").asString(), "Bélané") << "typed text is in the field at once";
    // The caret goes into the middle, after "Bé", because a caret thrown to the end would go
    // unnoticed while typing there. The x gives "Béxlané" and the caret must stand at 3, right
    // behind it.
    e.setCursorPosition(2);
    uitest::typeText(&e, "x");
    EXPECT_EQ(t.fieldByName("nev").asString(), "Béxlané");
    EXPECT_EQ(e.cursorPosition(), 3) << "writing does not move the caret";

    e.selectAll();
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_TRUE(t.fieldByName("nev").isNull()) << "an emptied edit stores null";
    t.cancel();
    EXPECT_EQ(e.text(), "Béla") << "cancel shows the stored value again";
}

// A text longer than the edit is shown from its beginning when a row is shown;
// while the user types, the caret stays where it is.
TEST_F(EditControlsTest, ALongTextShowsFromItsBeginning)
{
    t.append();
    t.fieldByName("nev").setValue(QStringLiteral("Nincs kóros eltérés"));
    t.post();
    // The edit is bound on another row, so the long text arrives through last(), the path on which
    // the caret has to be put back to 0.
    t.first();
    DBEdit e(&t, "nev");
    e.setFixedWidth(60);
    e.show();
    t.last();
    EXPECT_EQ(e.text(), "Nincs kóros eltérés");
    EXPECT_EQ(e.cursorPosition(), 0) << "the beginning is in view";
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_End);
    uitest::typeText(&e, "!");
    EXPECT_EQ(e.cursorPosition(), e.text().size());
}

TEST_F(EditControlsTest, EditIsReadOnlyWithoutAnOpenDatasetAndLimitedToTheColumnWidth)
{
    DBEdit e(&t, "nev");
    EXPECT_FALSE(e.isReadOnly());
    // The limit of 20 is the width of the nev column, taken over from the field when the edit is
    // bound.
    EXPECT_EQ(e.maxLength(), 20);
    t.close();
    EXPECT_TRUE(e.isReadOnly());
    EXPECT_EQ(e.text(), "");
    // Without any dataset the edit must survive typing as well: the key has no field to go to and
    // must not reach through the null pointer.
    DBEdit missing(nullptr, "nev");
    uitest::typeText(&missing, "x");
    EXPECT_TRUE(missing.isReadOnly());
}

TEST(EditWidthTest, TypingPastTheWidthAsksTheServerAndWhatStillDoesNotFitIsRefusedWithATip)
{
    test::TestDatabase database;
    database.exec("CREATE TABLE nevsor (kod serial primary key, nev varchar(20)); INSERT INTO nevsor (nev) VALUES ('Ödön')");
    auto conn = database.connect();
    db::Query q(conn.get());
    q.sql = {"select * from nevsor"};
    q.open();
    // The box owns both widgets and is declared after the query, so they are destroyed before the
    // query and the connection they work on.
    QWidget box;
    auto *e = new DBEdit(&q, "nev", &box);
    auto *memo = new DBMemo(&q, "nev", &box);
    memo->move(0, 40);
    uitest::showActive(box);
    e->setFocus();
    // The edit took over the limit of 20 while the query was opened, so the ALTER that follows
    // leaves it with an outdated width.
    QTest::keyClick(e, Qt::Key_End);
    // Another workstation widens the column while this one types.
    database.exec("ALTER TABLE nevsor ALTER COLUMN nev TYPE varchar(30)");
    const QString typed = QStringLiteral(" Kovácsné Szabó Ilo");   // 23 characters in all
    // The 4 characters of "Ödön" and these 19 make 23. The key that would be the 21st character
    // runs into the old limit; the edit then learns the new width of 30 and the typing goes on
    // without losing a character.
    uitest::typeText(e, typed);
    EXPECT_EQ(q.fieldByName("nev").asString(), "Ödön" + typed) << "the widened column takes the whole text";
    EXPECT_EQ(e->maxLength(), 30);
    EXPECT_EQ(e->cursorPosition(), e->text().size()) << "the caret stays where the user types";
    EXPECT_TRUE(QToolTip::text().isEmpty());

    // Past the column's width as it is now: refused, and the edit says so.
    uitest::typeText(e, "na Ferencné");
    EXPECT_EQ(q.fieldByName("nev").asString().size(), 30);
    EXPECT_TRUE(QToolTip::text().contains("legfeljebb 30 karaktert")) << QToolTip::text().toStdString();
    QToolTip::hideText();
    QTest::qWait(50);

    // The memo the same way.
    database.exec("ALTER TABLE nevsor ALTER COLUMN nev TYPE varchar(35)");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // The memo starts from the 30 characters the edit left in the shared field. Five of the ten
    // y's fit into the widened 35, which is why the text must end in five of them.
    uitest::typeText(memo, "yyyyyyyyyy");
    EXPECT_EQ(q.fieldByName("nev").asString().size(), 35);
    EXPECT_TRUE(q.fieldByName("nev").asString().endsWith("yyyyy"));
    EXPECT_TRUE(QToolTip::text().contains("legfeljebb 35 karaktert")) << QToolTip::text().toStdString();
    q.post();
    // Read back through a separate statement, so it proves that the posted row on the server has
    // the full length, not just the field in memory.
    EXPECT_EQ(database.scalar("select length(nev) from nevsor"), "35");
}

TEST_F(EditControlsTest, NumberEditsStoreNumbersAndRevertUnfinishedText)
{
    QWidget box;
    auto *e = new DBEdit(&t, "kor", &box);
    auto *other = new DBEdit(&t, "nev", &box);
    e->move(0, 0);
    other->move(0, 40);
    // Focus changes reach the widgets only in an active window, and the revert at the end of this
    // test depends on the edit losing the focus.
    uitest::showActive(box);
    e->setFocus();
    // Selecting everything makes the typed text replace the shown number; otherwise the digits
    // would be added to it.
    e->selectAll();
    uitest::typeText(e, "5x7");
    EXPECT_EQ(t.fieldByName("kor").value(), QVariant(57)) << "letters are not accepted in a number field";
    e->selectAll();
    // A lone minus has to be accepted as the beginning of a negative number, so the edit shows "-"
    // while the field still holds 57. The two differ until the focus leaves the edit.
    uitest::typeText(e, "-");
    EXPECT_EQ(t.fieldByName("kor").value(), QVariant(57)) << "an unfinished number is not stored";
    other->setFocus();
    EXPECT_EQ(e->text(), "57") << "leaving the edit shows the field's value again";
}

// A masked edit keeps the field null until something is typed, and stores the
// mask's literals only when the mask says so.
TEST_F(EditControlsTest, MaskedEditStoresNullUntilTypedAndTheLiteralsByTheMask)
{
    // The middle part of a mask decides about the literals: 1 or no such part stores them, 0
    // leaves them out. With "3012" under the first mask, 30 fills the brackets and 12 the next two
    // places; each place left open is stored as a blank, giving "(30)12 -  -  ".
    struct Case {
        const char *mask;
        const char *typed;
        QVariant stored;
    } cases[] = {
        {"(99)999-99-99", "", QVariant()},
        {"(99)999-99-99", "301234567", QVariant("(30)123-45-67")},
        {"(99)999-99-99", "3012", QVariant("(30)12 -  -  ")},
        {"999\\-999\\-999;1;_", "123456789", QVariant("123-456-789")},
        {"999\\-999\\-999;0;_", "123456789", QVariant("123456789")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.typed);
        t.first();
        t.edit();
        // Each case starts from a null field on the same row, so nothing stored by the case before
        // it can show through the new mask.
        t.fieldByName("telefon").clear();
        t.post();
        DBMaskEdit e(QString::fromLatin1(c.mask));
        e.bind(&t, "telefon");
        EXPECT_TRUE(t.fieldByName("telefon").isNull());
        EXPECT_EQ(t.state(), DatasetState::Browse) << "showing the mask does not edit the row";
        e.setCursorPosition(0);
        uitest::typeText(&e, QString::fromLatin1(c.typed));
        EXPECT_EQ(t.fieldByName("telefon").value(), c.stored);
        // The case with nothing typed never leaves the browse state, so there is no edit to post.
        if (t.isEditing())
            t.post();
        // The stored value shows again in a fresh edit.
        DBMaskEdit again(QString::fromLatin1(c.mask));
        again.bind(&t, "telefon");
        // The comparison goes through storedValue because the displayed text has the mask's
        // literals even where the field does not: 123456789 is shown as 123-456-789 and must turn
        // back into 123456789.
        EXPECT_EQ(EditMask::parse(QString::fromLatin1(c.mask)).storedValue(again.displayText()), c.stored);
    }
}

TEST_F(EditControlsTest, MaskedEditClearedByTheUserStoresNull)
{
    DBMaskEdit e(QStringLiteral("(99)999-99-99"));
    e.bind(&t, "telefon");
    uitest::typeText(&e, "30");
    EXPECT_FALSE(t.fieldByName("telefon").isNull());
    // One Backspace for each typed digit: the first removes the 0, the second the 3.
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_TRUE(t.fieldByName("telefon").isNull()) << "only the literals left: null, not \"()--\"";
}

TEST_F(EditControlsTest, ALayoutTooNarrowForItsRowLeavesAMaskedEditItsWholeMask)
{
    QWidget w;
    auto *row = new QHBoxLayout(&w);
    auto *masked = new DBMaskEdit(QStringLiteral("99999999-9999-999-99"), &w);
    auto *plain = new DBEdit(&w);
    row->addWidget(masked);
    row->addWidget(plain);
    // 60 pixels are far too few for both edits, so the layout falls back on the minimum sizes they
    // ask for, and only the masked one may insist on its full text.
    w.resize(60, 30);
    w.show();
    QApplication::processEvents();
    // The text area (frame and margins aside) holds the filled mask.
    const int filled = masked->fontMetrics().horizontalAdvance(QStringLiteral("00000000-0000-000-00"));
    // The 8 pixels are a lower bound for frame and margins. Without them an edit exactly as wide
    // as the text would pass although it cuts the last digit.
    EXPECT_GE(masked->width(), filled + 8);
    EXPECT_LT(plain->minimumSizeHint().width(), filled) << "an edit without a mask keeps its own minimum";
}

TEST_F(EditControlsTest, AStoredValueTheMaskCannotShowIsShownAndKeptAsStored)
{
    t.first();
    t.edit();
    // The slash stands where the mask has no place for it, so pressing this value into the mask
    // would change it. The second row gets a fitting value, so that one edit has to switch between
    // both ways of showing.
    t.fieldByName("telefon").setValue("72/500-350");
    t.post();
    t.next();
    t.edit();
    t.fieldByName("telefon").setValue("(62)123-45-67");
    t.post();
    t.first();
    QWidget box;
    auto *e = new DBMaskEdit(QStringLiteral("(99)999-99-99"), &box);
    e->bind(&t, "telefon");
    auto *other = new DBEdit(&t, "nev", &box);
    other->move(0, 40);
    uitest::showActive(box);

    EXPECT_EQ(e->text(), "72/500-350");
    // Taking and losing the focus without a key in between is the moment when an edit could write
    // its text back; the stored value must come through unchanged.
    e->setFocus();
    other->setFocus();
    EXPECT_EQ(t.state(), DatasetState::Browse) << "showing and leaving it writes nothing";
    EXPECT_EQ(t.fieldByName("telefon").asString(), "72/500-350");

    t.next();
    EXPECT_EQ(e->text(), "(62)123-45-67") << "a fitting value has its mask";
    // Going back has to drop the mask again that the fitting row brought in.
    t.prior();
    EXPECT_EQ(e->text(), "72/500-350");

    // Edited by the user, it is stored as typed.
    e->setFocus();
    e->end(false);
    uitest::typeText(e, "1");
    EXPECT_EQ(t.fieldByName("telefon").asString(), "72/500-3501");
    EXPECT_EQ(e->text(), "72/500-3501");
    t.post();
    EXPECT_EQ(t.fieldByName("telefon").asString(), "72/500-3501");
}

TEST_F(EditControlsTest, MemoWritesEveryChange)
{
    DBMemo m(&t, "megj");
    uitest::typeText(&m, "első");
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(t.fieldByName("megj").asString(), "első");
    t.post();
    // The memo leaves the row and comes back, so the text must be read from the posted row and not
    // just be left over in the widget.
    t.next();
    EXPECT_EQ(m.toPlainText(), "");
    t.prior();
    EXPECT_EQ(m.toPlainText(), "első");
}

TEST_F(EditControlsTest, MemoOnATextColumnTakesAsManyCharactersAsItHolds)
{
    DBMemo m(&t, "telefon");
    uitest::typeText(&m, "06-30-123-4567");
    m.moveCursor(QTextCursor::Start);
    // The first text has 14 characters and the column takes one more. Of "+36 " only the plus
    // fits; the rest is refused at the caret, and the end of the existing text is not pushed out
    // to make room.
    uitest::typeText(&m, "+36 ");
    EXPECT_EQ(m.toPlainText(), "+06-30-123-4567") << "what did not fit is left out where it was typed";
    EXPECT_EQ(t.fieldByName("telefon").asString(), m.toPlainText());
    EXPECT_EQ(m.textCursor().position(), 1);
}

// A null Boolean shows an unticked box, and nothing is written until the user clicks.
TEST_F(EditControlsTest, CheckBoxToleratesNullAndWritesOnClick)
{
    DBCheckBox b(QStringLiteral("Aktív"));
    b.bind(&t, "aktiv");
    EXPECT_TRUE(t.fieldByName("aktiv").isNull());
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(t.state(), DatasetState::Browse);
    b.click();
    EXPECT_EQ(t.fieldByName("aktiv").value(), QVariant(true));
    b.click();
    EXPECT_EQ(t.fieldByName("aktiv").value(), QVariant(false));
    t.post();

    DBCheckBox text(QStringLiteral("Jelölt"));
    // The first value is stored for a ticked box, the second for an unticked one; a value matching
    // neither, such as "valami" below, shows as unticked.
    text.setValues("Igen", "Nem");
    text.bind(&t, "jelolt");
    text.click();
    EXPECT_EQ(t.fieldByName("jelolt").asString(), "Igen") << "a text column stores the checked value";
    t.fieldByName("jelolt").setValue("igen");
    EXPECT_TRUE(text.isChecked()) << "the checked value compares without letter case";
    t.fieldByName("jelolt").setValue("valami");
    EXPECT_FALSE(text.isChecked());

    t.close();
    // The box was unticked by the second click, so without the refusal this click would leave a
    // tick that no field stands behind.
    b.click();
    EXPECT_FALSE(b.isChecked()) << "a closed dataset cannot be changed";
}
