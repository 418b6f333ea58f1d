#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

using namespace zenka;
using namespace zenka::ui;
using zenka::db::DatasetState;

namespace {
const QColor kFilled = colorFromBgr(0x00BFC197);

// A person dated 2026. 12. 16., an edit bound to the date and a plain edit
// below it to leave it for.
struct DatedPerson {
    DatedPerson()
    {
        uitest::definePeople(t);
        uitest::addPerson(t, "Ödön", 40, QDate(2026, 12, 16));
        t.first();
        e = new DBDateEdit(&t, "datum", &box);
        auto *other = new QLineEdit(&box);
        other->move(0, 40);
        uitest::showActive(box);
    }
    ScriptedDialogs dialogs;
    db::MemTable t;
    QWidget box;   // goes before the table it shows
    DBDateEdit *e = nullptr;
};
}

TEST(DateEditTest, TypingStoresWholeDatesOnlyAndKeepsAnImpossibleOneAsTyped)
{
    ScriptedDialogs dialogs;
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Ödön", 40, QDate(2008, 3, 5));
    t.first();

    QWidget box;
    auto *e = new DBDateEdit(&t, "datum", &box);
    auto *other = new DBDateEdit(&box);
    other->move(0, 40);
    uitest::showActive(box);
    EXPECT_EQ(e->text(), "2008. 03. 05.");

    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_TRUE(t.fieldByName("datum").isNull()) << "removing every digit stores null";
    e->setCursorPosition(0);
    uitest::typeText(e, "2024");
    EXPECT_TRUE(t.fieldByName("datum").isNull()) << "a partial date is not stored";
    uitest::typeText(e, "0229");
    EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2024, 2, 29));

    // Days that do not exist: said as soon as they are typed, kept as typed,
    // nothing stored, and every save of the row refused with the message.
    for (const char *typed : {"20230229", "20260230", "19991341"}) {
        SCOPED_TRACE(typed);
        dialogs.shown.clear();
        e->setFocus();
        e->setCursorPosition(0);
        uitest::typeText(e, typed);
        const QString shown = e->text();
        const QString message = QStringLiteral("A(z) %1 nem létező dátum!").arg(shown);
        EXPECT_EQ(dialogs.texts(), QStringList{message});
        EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2024, 2, 29)) << "nothing stored";
        other->setFocus();
        EXPECT_EQ(e->text(), shown) << "the typed text stays";
        EXPECT_EQ(dialogs.shown.size(), 1u) << "leaving the edit says it no second time";
        EXPECT_THROW(t.post(), db::Abort);
        EXPECT_EQ(t.state(), DatasetState::Edit);
        EXPECT_EQ(e->text(), shown);
        EXPECT_EQ(dialogs.texts(), (QStringList{message, message})) << "the refused save says why";
    }
    e->setFocus();
    e->setCursorPosition(0);
    uitest::typeText(e, "19991231");
    EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(1999, 12, 31));
    t.post();
    EXPECT_EQ(t.state(), DatasetState::Browse);

    // Unbound, it is a plain nullable date edit.
    other->setDate(QDate(2020, 1, 2));
    EXPECT_EQ(other->date(), QDate(2020, 1, 2));
    other->setDate({});
    EXPECT_TRUE(other->isEmpty());
}

// The date as staff type it over the one shown: from the start (Home) or
// over all of it (Ctrl+A), with the dots and blanks it is shown with or
// without them, and with one-digit months and days. A date is stored when it
// is typed to its end or the edit is left, never one on the way (the month
// typed over the old day); one left incomplete is refused with its message,
// stays as typed, and so does every save of the row.
TEST(DateEditTest, TypedKeystrokesAgainstTheStoredDate)
{
    DatedPerson person;
    ScriptedDialogs &dialogs = person.dialogs;
    db::MemTable &t = person.t;
    DBDateEdit *e = person.e;

    const QDate shown(2026, 12, 16), meant(2025, 11, 5), may7(1975, 5, 7);
    struct Case {
        bool all;               // Ctrl+A first, else Home
        const char *typed;
        QDate whileTyping;      // stored before the edit is left
        QDate afterLeaving;
        const char *text;       // what the edit shows at the end
        bool incomplete = false;   // refused on leaving and at the save
    } cases[] = {
        {false, "2025.11.05", meant, meant, "2025. 11. 05."},
        {false, "2025. 11. 05.", meant, meant, "2025. 11. 05."},
        {false, "20251105", meant, meant, "2025. 11. 05."},
        {true, "2025.11.05", meant, meant, "2025. 11. 05."},
        {true, "2025. 11. 05.", meant, meant, "2025. 11. 05."},
        {true, "20251105", meant, meant, "2025. 11. 05."},
        {false, "2026.02", shown, QDate(2026, 2, 16), "2026. 02. 16."},   // the month alone, stored when left
        {false, "20.", shown, shown, "2026. 12. 16."},                     // no dot among the year's digits
        // One-digit groups: a dot or blank closes the group, leaving closes the last.
        {true, "1975.5.7", shown, may7, "1975. 05. 07."},
        {false, "1975.5.7", shown, may7, "1975. 05. 07."},                // the old day's 6 does not stay
        {true, "1975.5.7.", may7, may7, "1975. 05. 07."},
        {true, "1975 5 7", shown, may7, "1975. 05. 07."},
        {false, "1980.5.17", QDate(1980, 5, 17), QDate(1980, 5, 17), "1980. 05. 17."},
        {true, "2025.1.05", QDate(2025, 1, 5), QDate(2025, 1, 5), "2025. 01. 05."},
        // Incomplete: the message, the typed text stays, nothing stored.
        {true, "2025.11", shown, shown, "2025. 11. __.", true},
        {true, "20.", shown, shown, "20__. __. __.", true},
        {true, "1975.5", shown, shown, "1975. 05. __.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.all ? "Ctrl+A " : "Home ") + c.typed);
        dialogs.shown.clear();
        t.edit();
        t.fieldByName("datum").setValue(shown);
        t.post();
        e->setFocus();
        if (c.all)
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(e, Qt::Key_Home);
        uitest::typeText(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(t.fieldByName("datum").asDate(), c.whileTyping);
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), e);
        EXPECT_EQ(t.fieldByName("datum").asDate(), c.afterLeaving);
        EXPECT_EQ(e->displayText(), QString::fromUtf8(c.text));
        if (!c.incomplete) {
            EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
            t.post();
            continue;
        }
        const QString message = QStringLiteral("A(z) %1 nem teljes dátum!").arg(QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.texts(), QStringList{message});
        QCoreApplication::processEvents();   // a later save, not the one that left the edit
        EXPECT_THROW(t.post(), db::Abort);
        EXPECT_EQ(dialogs.texts(), (QStringList{message, message})) << "the refused save says why";
        EXPECT_EQ(t.state(), DatasetState::Edit);
        EXPECT_EQ(t.fieldByName("datum").asDate(), shown) << "nothing stored";
        EXPECT_EQ(e->displayText(), QString::fromUtf8(c.text));
        t.cancel();
        EXPECT_EQ(e->displayText(), "2026. 12. 16.") << "Esc gives the stored date back";
    }

    // A save while a whole date is still being typed saves that date; one
    // whose last group is begun is closed as leaving would.
    dialogs.shown.clear();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Home);
    uitest::typeText(e, "2024.03");
    t.post();
    EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2024, 3, 16));
    EXPECT_EQ(t.state(), DatasetState::Browse);
    QTest::keyClick(e, Qt::Key_Home);
    uitest::typeText(e, "2024.3.9");
    t.post();
    EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2024, 3, 9));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
}

// A pasted date is read as the keys would read it; Shift+Insert and Ctrl+V
// alike, into an empty edit or over a selected date.
TEST(DateEditTest, APastedDateIsReadAsTyped)
{
    DatedPerson person;
    ScriptedDialogs &dialogs = person.dialogs;
    db::MemTable &t = person.t;
    DBDateEdit *e = person.e;

    struct Case {
        const char *pasted;
        bool overDate;          // Ctrl+A over 2026. 12. 16., else into the emptied edit
        QDate stored;           // once the edit is left
        const char *text;
    } cases[] = {
        {"1975.5.7", true, {1975, 5, 7}, "1975. 05. 07."},
        {"1975.5.7", false, {1975, 5, 7}, "1975. 05. 07."},
        {" 1975. 05. 07. ", true, {1975, 5, 7}, "1975. 05. 07."},
        {"19800517", false, {1980, 5, 17}, "1980. 05. 17."},
        {"1980.5.17\n", true, {1980, 5, 17}, "1980. 05. 17."},
        {"1975.5", true, {2026, 12, 16}, "1975. 05. __."},   // incomplete: said, not stored
    };
    for (const Case &c : cases) {
        for (const bool shiftInsert : {false, true}) {
            SCOPED_TRACE(std::string(c.pasted) + (shiftInsert ? " Shift+Insert" : " Ctrl+V"));
            dialogs.shown.clear();
            t.edit();
            t.fieldByName("datum").setValue(c.overDate ? QVariant(QDate(2026, 12, 16)) : QVariant());
            t.post();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            e->setFocus();
            QTest::keyClick(e, Qt::Key_End);
            if (c.overDate)
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            if (shiftInsert)
                QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
            else
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(e->displayText(), QString::fromUtf8(c.text));
            EXPECT_EQ(t.fieldByName("datum").asDate(), c.stored);
            const bool incomplete = e->holdsIncompleteDate();
            EXPECT_EQ(dialogs.shown.size(), incomplete ? 1u : 0u) << dialogs.texts().join('|').toStdString();
            if (t.isEditing())
                incomplete ? t.cancel() : t.post();
        }
    }
}

// Unbound (the journals' period), an incomplete date is said when the edit
// is left and kept for the user to finish; a one-digit day is closed.
// A new row's date filled in by the program, with the edit focused before it
// (the record windows' insert) or after it: what the user types next is the
// date, typed over the shown one from the year on.
TEST(DateEditTest, ADateFilledInByTheProgramIsTypedOverFromItsStart)
{
    for (bool focusedFirst : {true, false}) {
        SCOPED_TRACE(focusedFirst ? "focused, then the row filled" : "the row filled, then focused");
        DatedPerson person;
        db::MemTable &t = person.t;
        DBDateEdit *e = person.e;
        if (focusedFirst) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_End);
        }
        t.append();
        t.fieldByName("datum").setValue(QDate(2026, 12, 17));
        if (!focusedFirst)
            e->setFocus();
        ASSERT_TRUE(e->hasFocus());
        EXPECT_EQ(e->displayText(), "2026. 12. 17.");
        uitest::typeText(e, "2022.03.14.");
        EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2022, 3, 14));
        EXPECT_EQ(e->displayText(), "2022. 03. 14.");
        EXPECT_TRUE(person.dialogs.shown.empty()) << person.dialogs.texts().join('|').toStdString();
    }
}

TEST(DateEditTest, UnboundEditSaysAnIncompleteDateAndKeepsIt)
{
    ScriptedDialogs dialogs;
    QWidget box;
    auto *e = new DBDateEdit(&box);
    auto *other = new QLineEdit(&box);
    other->move(0, 40);
    uitest::showActive(box);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Home);
    uitest::typeText(e, "2026.3");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{"A(z) 2026. 03. __. nem teljes dátum!"});
    EXPECT_EQ(e->displayText(), "2026. 03. __.");
    EXPECT_FALSE(e->date().isValid());
    e->setFocus();
    uitest::typeText(e, "1");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->date(), QDate(2026, 3, 1));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST(DateEditTest, ColourFollowsWhetherTheFieldHoldsADate)
{
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Ödön", 40, QDate(2008, 3, 5));
    uitest::addPerson(t, "Béla", 30);
    t.first();
    DBDateEdit e(&t, "datum");
    e.useStandardHandlers();
    EXPECT_EQ(editColor(&e), kFilled);
    t.next();
    EXPECT_EQ(editColor(&e), systemWindowColor()) << "moving to a row without a date";
    t.close();
    t.open();
    t.last();
    UpdateDateEditColor(e);
    EXPECT_EQ(editColor(&e), systemWindowColor());
}

class DateEditDeleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("CREATE TABLE esemeny (esemeny_kod serial primary key, nev varchar(20), datum date);"
                "INSERT INTO esemeny (nev, datum) VALUES ('első', '2020-05-06'), ('második', '2021-01-02');");
        conn = db.connect();
        q = std::make_unique<db::Query>(conn.get());
        q->sql = {"select * from esemeny order by esemeny_kod"};
        q->open();
    }
    QString stored(int kod)
    {
        auto other = db.connect();
        db::ResultPtr r = other->exec(QStringLiteral("select coalesce(datum::text, 'NULL') from esemeny where esemeny_kod = $1"),
                                      {kod});
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }

    test::TestDatabase db;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Query> q;
    ScriptedDialogs dialogs;
};

// Delete clears the date as a typed change: the row goes into editing with
// the field empty and is saved (or not) by its save path, on an existing row
// as on a new one; nothing is written by the key itself.
TEST_F(DateEditDeleteTest, DeleteClearsTheFieldAsATypedChangeAndSavesNothing)
{
    DBDateEdit e(q.get(), "datum");
    e.useStandardHandlers();
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(q->state(), DatasetState::Edit);
    EXPECT_TRUE(q->fieldByName("datum").isNull());
    EXPECT_TRUE(q->holdsTyped()) << "the save path and the close see a typed change";
    EXPECT_EQ(stored(1), "2020-05-06") << "nothing saved by the key";
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(editColor(&e), systemWindowColor());
    q->post();
    EXPECT_EQ(stored(1), "NULL");

    q->insert();
    q->fieldByName("nev").setValue("új");
    q->fieldByName("datum").setValue(QDate(2022, 2, 2));
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_TRUE(q->fieldByName("datum").isNull());
    q->cancel();

    // Other keys and a read-only edit change nothing.
    q->last();
    QTest::keyClick(&e, Qt::Key_Home);
    EXPECT_EQ(q->state(), DatasetState::Browse);
    e.setDataReadOnly(true);
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(q->fieldByName("datum").asDate(), QDate(2021, 1, 2));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
}

// The window's editing guard is asked before the field is cleared; refused,
// the row and the edit stay as they were, and it is asked once.
TEST_F(DateEditDeleteTest, TheEditingGuardIsAskedFirst)
{
    int asked = 0;
    bool allow = false;
    q->editGuard = [&] {
        ++asked;
        return allow;
    };
    DBDateEdit e(q.get(), "datum");
    e.useStandardHandlers();
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(q->fieldByName("datum").asDate(), QDate(2020, 5, 6));
    EXPECT_EQ(e.text(), "2020. 05. 06.");
    allow = true;
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(q->fieldByName("datum").isNull());
    q->cancel();
}
