#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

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

    // Days that do not exist: said when the edit is left, kept as typed, and
    // the row is not saved with the old date meanwhile.
    for (const char *typed : {"20230229", "20260230", "19991341"}) {
        SCOPED_TRACE(typed);
        dialogs.shown.clear();
        e->setFocus();
        e->setCursorPosition(0);
        uitest::typeText(e, typed);
        const QString shown = e->text();
        other->setFocus();
        EXPECT_EQ(e->text(), shown) << "the typed text stays";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("A(z) %1 nem létező dátum!").arg(shown));
        EXPECT_THROW(t.post(), db::Abort);
        EXPECT_EQ(t.state(), DatasetState::Edit);
        EXPECT_EQ(e->text(), shown);
        EXPECT_EQ(dialogs.shown.size(), 1u) << "told once";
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
