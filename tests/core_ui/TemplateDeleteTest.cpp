// The delete routine: question, transaction, refusals and the silent abort.
#include "tests/core_ui/TemplateFixture.h"

#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {
// Adds nothing to the shared fixture. The tests delete through the list's key, the button or
// DoDelete, and compare what the user was shown with what is left in the tables. The loops reuse
// one database, so each round has to restore its rows and drop its window before the next.
class TemplateDeleteTest : public TemplateFixture {};
} // namespace

TEST_F(TemplateDeleteTest, DeleteAsksAndFollowsTheAnswerAndTheServer)
{
    // Abort stops the delete through db::abortOperation, which must stay silent. SwallowError
    // hides a failed statement, so the trouble only shows when the delete itself reaches the
    // server.
    enum Handler { None, Abort, SwallowError };
    const struct {
        const char *label;
        ui::Answer answer;
        bool referenced;   // a row of another table refers to it
        Handler handler;   // the window's before-delete handler
        bool deleted;
        const char *message;   // shown after the question, or ""
    } cases[] = {
        {"confirmed", ui::Answer::Yes, false, None, true, ""},
        {"answered No", ui::Answer::No, false, None, false, ""},
        {"refused by the server", ui::Answer::Yes, true, None, false, "A törlés nem hajtható végre!"},
        {"aborted by the window", ui::Answer::Yes, false, Abort, false, ""},
        // The server's "current transaction is aborted" is an error, not the silent abort.
        {"a swallowed error aborted the transaction", ui::Answer::Yes, false, SwallowError, false,
         "A törlés nem hajtható végre!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the reference left by an earlier case, which would make the server refuse the
        // delete in this one too.
        database.exec("DELETE FROM minta_hivatkozas");
        if (c.referenced)
            database.exec("INSERT INTO minta_hivatkozas (tetel_kod) VALUES (2)");
        TFormMinta &w = open();
        if (c.handler == Abort)
            w.dataset().beforeDelete.add([](db::Dataset &) { db::abortOperation(); }, &w);
        if (c.handler == SwallowError)
            w.dataset().beforeDelete.add(
                [this](db::Dataset &) {
                    // The handler runs inside the delete's transaction. After a failed statement
                    // PostgreSQL rejects the following ones until a rollback, so the delete fails
                    // although this error was caught.
                    try {
                        dm->ZConnection.exec(QStringLiteral("select 1/0"));
                    } catch (const db::DbError &) {
                    }
                },
                &w);
        int afterDeletes = 0;
        w.routines().afterDelete.add([&] { ++afterDeletes; });
        // The log grows over the cases, so only the part written after this point is searched;
        // otherwise the line from the aborted case would be found again in the next one.
        const QString logBefore = logText();
        w.dataset().locate("tetel_kod", 2);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        const int before = count();
        key(w.DBGrid, Qt::Key_Delete);

        // Stops the test before shown[0] is read from an empty list.
        ASSERT_GE(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "question");
        EXPECT_EQ(dialogs.shown[0].text, "Végrehajtható a törlés?");
        EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
        if (*c.message) {
            ASSERT_EQ(dialogs.shown.size(), 2u);
            EXPECT_EQ(dialogs.shown[1].kind, "message");
            EXPECT_EQ(dialogs.shown[1].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(dialogs.shown.size(), 1u);
        }
        EXPECT_EQ(count(), c.deleted ? before - 1 : before);
        EXPECT_EQ(afterDeletes, c.deleted ? 1 : 0) << "the window's step follows only a delete that happened";
        // The window's own list is checked besides the table: it starts with three rows and must
        // lose one only when the delete took place.
        EXPECT_EQ(w.dataset().recordCount(), c.deleted ? 2 : 3);
        // Holds for each outcome: a refusal or an abort must also end the transaction it began.
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        EXPECT_EQ(logText().mid(logBefore.size()).contains("Megszakított törlés: ZQueryMinta"), c.handler == Abort)
            << "the silent abort is logged";
        if (!c.deleted)
            EXPECT_EQ(w.dataset().fieldByName("tetel_kod").asInteger(), 2) << "a failed delete does not reload";
        // Puts the row back for the next case. Where the delete did not happen the row still
        // exists, and the conflict clause turns the insert into nothing.
        database.exec("INSERT INTO minta_tetel (tetel_kod, nev, kategoria) VALUES (2, 'Béka', 'különleges')"
                      " ON CONFLICT DO NOTHING");
        // The window goes while afterDeletes, which its handler holds by reference, still exists.
        // The reference w must not be used after this.
        window.reset();
    }
}

TEST_F(TemplateDeleteTest, DeletingFromAnEmptyListAsksNothing)
{
    // Emptied before the window opens, so the list is loaded without rows. The button and the key
    // are both tried, and neither may bring up the question.
    database.exec("DELETE FROM minta_tetel");
    TFormMinta &w = open();
    w.SpeedButtonDelete->click();
    key(w.DBGrid, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TemplateDeleteTest, ARegisterCanWordItsOwnRefusal)
{
    database.exec("INSERT INTO minta_hivatkozas (tetel_kod) VALUES (1)");
    TFormMinta &w = open();
    QString table;
    // Returning true takes over the refusal, so the usual message is not shown. The handler
    // receives a std::exception, hence the cast to reach the table name; with another kind of
    // error the name would stay empty.
    w.routines().deleteRefused.add([&](const std::exception &e) {
        if (auto *d = dynamic_cast<const db::DbError *>(&e))
            table = d->table;
        return true;
    });
    w.DoDelete();
    EXPECT_EQ(table, "minta_hivatkozas") << "the referencing table from the error's diagnostic fields";
    EXPECT_EQ(dialogs.shown.size(), 1u) << "only the question";
}

TEST_F(TemplateDeleteTest, OwnedRowsGoWithTheirRowOrStayWithARefusedOne)
{
    // The references have no cascade, so the server refuses to delete an item while a part or a
    // note still points to it. The owned rows therefore have to go first.
    database.exec("CREATE TABLE minta_resz (resz_kod serial primary key, tetel_kod integer references minta_tetel);"
                  "CREATE TABLE minta_megjegyzes (megjegyzes_kod serial primary key,"
                  " tetel_kod integer references minta_tetel);");
    // Before each delete the four counts are 1/2/1/3. Success leaves 0/0/0/1, the last being the
    // part of item 1. A refusal must give back the starting counts, also with the older options,
    // so the owned rows and their item are undone together.
    const struct {
        const char *label;
        RoutineOptions options;
        bool referenced;   // another table's row refers to the item: the server refuses
        const char *left;  // item / its parts / notes / every part
    } cases[] = {
        {"deleted with its rows", RoutineOptions::full(), false, "0/0/0/1"},
        {"refused after its rows went", RoutineOptions::full(), true, "1/2/1/3"},
        {"refused by a set that deletes without a transaction", RoutineOptions::older(), true, "1/2/1/3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        database.exec("DELETE FROM minta_hivatkozas; DELETE FROM minta_resz; DELETE FROM minta_megjegyzes;"
                      "INSERT INTO minta_resz (tetel_kod) VALUES (2), (2), (1);"
                      "INSERT INTO minta_megjegyzes (tetel_kod) VALUES (2)");
        // This table is not registered as owned, so its row stays and blocks the item after the
        // parts and notes have already been deleted.
        if (c.referenced)
            database.exec("INSERT INTO minta_hivatkozas (tetel_kod) VALUES (2)");
        TFormMinta &w = open(c.options);
        w.routines().addOwnedRows({"minta_resz", "tetel_kod"});
        w.routines().addOwnedRows({"minta_megjegyzes", "tetel_kod"});
        ASSERT_TRUE(w.dataset().locate("tetel_kod", 2));
        dialogs.answers = {ui::Answer::Yes};
        w.DoDelete();

        const QString left = value("select (select count(*) from minta_tetel where tetel_kod = 2) || '/' ||"
                                   " (select count(*) from minta_resz where tetel_kod = 2) || '/' ||"
                                   " (select count(*) from minta_megjegyzes) || '/' || (select count(*) from minta_resz)");
        EXPECT_EQ(left, c.left) << "another row's parts are never touched";
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        database.exec("INSERT INTO minta_tetel (tetel_kod, nev, kategoria) VALUES (2, 'Béka', 'különleges')"
                      " ON CONFLICT DO NOTHING");
        window.reset();
    }

    // A delete of the row outside any transaction (no caller does it) is
    // refused before a child row goes.
    TFormMinta &w = open(RoutineOptions::full());
    w.routines().addOwnedRows({"minta_resz", "tetel_kod"});
    ASSERT_TRUE(w.dataset().locate("tetel_kod", 2));
    // Calls the dataset directly, past the delete routine that would begin a transaction. Item 2
    // and its two parts are still there from the last refused case; had the parts gone first,
    // nothing could bring them back, so the count must still be 2.
    EXPECT_THROW(w.dataset().remove(), db::DbError);
    EXPECT_EQ(value("select count(*) from minta_resz where tetel_kod = 2"), "2");
    EXPECT_EQ(value("select count(*) from minta_tetel where tetel_kod = 2"), "1");
}
