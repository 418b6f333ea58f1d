#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace zenka;
using namespace zenka::ui;
using zenka::db::DatasetState;

namespace {
const QColor kFilled = colorFromBgr(0x00BFC197);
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
// without them. A date is stored when it is typed to its end or the edit is
// left, never one on the way (the month typed over the old day).
TEST(DateEditTest, TypedKeystrokesAgainstTheStoredDate)
{
    ScriptedDialogs dialogs;
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Ödön", 40, QDate(2026, 12, 16));
    t.first();
    QWidget box;
    auto *e = new DBDateEdit(&t, "datum", &box);
    auto *other = new QLineEdit(&box);
    other->move(0, 40);
    uitest::showActive(box);

    const QDate shown(2026, 12, 16), meant(2025, 11, 5);
    struct Case {
        bool all;               // Ctrl+A first, else Home
        const char *typed;
        QDate whileTyping;      // stored before the edit is left
        QDate afterLeaving;
        const char *text;       // what the edit shows at the end
    } cases[] = {
        {false, "2025.11.05", meant, meant, "2025. 11. 05."},
        {false, "2025. 11. 05.", meant, meant, "2025. 11. 05."},
        {false, "20251105", meant, meant, "2025. 11. 05."},
        {true, "2025.11.05", meant, meant, "2025. 11. 05."},
        {true, "2025. 11. 05.", meant, meant, "2025. 11. 05."},
        {true, "20251105", meant, meant, "2025. 11. 05."},
        {false, "2026.02", shown, QDate(2026, 2, 16), "2026. 02. 16."},   // the month alone, stored when left
        {true, "2025.11", shown, shown, "2026. 12. 16."},                  // incomplete: the field's date again
        {false, "20.", shown, shown, "2026. 12. 16."},                     // no dot among the year's digits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.all ? "Ctrl+A " : "Home ") + c.typed);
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
        other->setFocus();
        EXPECT_EQ(t.fieldByName("datum").asDate(), c.afterLeaving);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
        t.post();
    }

    // A save while a whole date is still being typed saves that date.
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Home);
    uitest::typeText(e, "2024.03");
    t.post();
    EXPECT_EQ(t.fieldByName("datum").asDate(), QDate(2024, 3, 16));
    EXPECT_EQ(t.state(), DatasetState::Browse);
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
        db.exec("CREATE TABLE esemeny (esemeny_kod serial primary key, nev varchar(20), datum date,"
                " check (nev <> 'zárolt' or datum is not null));"
                "INSERT INTO esemeny (nev, datum) VALUES ('első', '2020-05-06'), ('zárolt', '2021-01-02');");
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

// Delete on an existing row clears the date and saves it at once; on a new
// row it only clears the field.
TEST_F(DateEditDeleteTest, DeleteOnAnExistingRowSavesAtOnceAndOnANewRowOnlyClears)
{
    DBDateEdit e(q.get(), "datum");
    e.useStandardHandlers();
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(stored(1), "NULL") << "saved at once";
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(editColor(&e), systemWindowColor());

    q->insert();
    q->fieldByName("nev").setValue("új");
    q->fieldByName("datum").setValue(QDate(2022, 2, 2));
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(q->state(), DatasetState::Insert) << "a new row is only cleared";
    EXPECT_TRUE(q->fieldByName("datum").isNull());
    {
        auto other = db.connect();
        db::ResultPtr r = other->exec(QStringLiteral("select count(*) from esemeny"));
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "2") << "nothing was saved";
    }
    q->cancel();

    // Other keys do nothing to the field.
    q->first();
    q->next();
    QTest::keyClick(&e, Qt::Key_Home);
    EXPECT_EQ(q->state(), DatasetState::Browse);
}

TEST_F(DateEditDeleteTest, ARefusedSaveIsRolledBackAndReportedAndTheRowStaysEdited)
{
    q->last();   // 'zárolt' must keep its date
    DBDateEdit e(q.get(), "datum");
    e.useStandardHandlers();
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(stored(2), "2021-01-02");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("A mentés nem sikerült!\n")) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(q->state(), DatasetState::Edit);
    EXPECT_TRUE(q->fieldByName("datum").isNull()) << "the edit shows the empty field";
    EXPECT_FALSE(conn->inTransaction()) << "the transaction was rolled back";
    q->cancel();
    conn->exec("update esemeny set nev = 'x' where esemeny_kod = 1");   // the connection still works
}
