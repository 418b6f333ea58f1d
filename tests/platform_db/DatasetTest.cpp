/*
 * Drives Query on the fixture's table, and MemTable in memory, through the Dataset interface they
 * share. A typical test opens a query, moves to a row, edits or inserts, then posts or cancels. It
 * then compares two views: the dataset's own buffer through fieldByName and the saved data through
 * serverValue. In key order the rows are Ödön, ágnes, Őrs and Béla, so row numbers match keys 1 to
 * 4 and the first new key is 5. A refused post leaves the dataset in its editing state until a
 * later post or a cancel ends it.
 */
#include "platform/db/MemTable.h"
#include "platform/db/Transaction.h"
#include "tests/platform_db/DatasetFixture.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::db;

namespace {
class DatasetTest : public test::DatasetFixture {};
} // namespace

TEST_F(DatasetTest, NavigatesWithDatasetBofEofRules)
{
    auto q = query({"select *", "from szemely", "where kor > :min", "order by szemely_kod"});
    // The highest age is 40, so no row passes and the result is empty.
    q->setParam("min", 100);
    q->open();
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->bof());
    EXPECT_TRUE(q->eof()) << "eof right after opening an empty result";
    EXPECT_EQ(q->recNo(), 0);
    q->insert();
    EXPECT_TRUE(q->eof()) << "insert leaves eof as it was";
    q->cancel();
    q->close();

    // Béla's age is null and a comparison with null is not true, so 3 of the 4 rows come back.
    q->setParam("min", 0);
    q->open();
    ASSERT_EQ(q->recordCount(), 3);
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    int seen = 0;
    while (!q->eof()) {
        ++seen;
        q->next();
    }
    EXPECT_EQ(seen, 3);
    // The step past the end sets eof but leaves the cursor on row 3. That is why prior then lands
    // on row 2, ágnes, and not on the last row again.
    EXPECT_EQ(q->recNo(), 3);
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->fieldByName("NEV").asString(), "ágnes") << "field names ignore case";
    q->first();
    EXPECT_TRUE(q->bof());
    // last sets eof at once although its row can still be read; a loop that tests eof first would
    // not visit that row.
    q->last();
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->fieldByName("nev").asString(), "Őrs");
    // The two lookups differ on an unknown name: findField returns null for callers that can go on
    // without the field, fieldByName throws.
    EXPECT_EQ(q->findField("nincs"), nullptr);
    EXPECT_THROW(q->fieldByName("nincs"), DbError);
}

TEST_F(DatasetTest, LocatesExactIgnoringCaseAndByPrefixWithHungarianLetters)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    q->open();
    // Ignoring case has to cover Ö, Á and Ő, not just the plain letters. A prefix search on its
    // own still respects case: "Őr" finds row 3, "ő" finds nothing.
    struct Case {
        QString value;
        int options;
        int expectRecNo;  // 0: not found
    } cases[] = {
        {"Ödön", LocateExact, 1},
        {"ödön", LocateExact, 0},
        {"ÖDÖN", LocateCaseInsensitive, 1},
        {"ÁGNES", LocateCaseInsensitive, 2},
        {"őrs", LocateCaseInsensitive, 3},
        {"Őr", LocatePartialKey, 3},
        {"ő", LocatePartialKey, 0},
        {"Bé", LocatePartialKey, 4},
    };
    for (const Case &c : cases) {
        // Each search starts from the first row, so a hit cannot be left over from the case
        // before.
        q->first();
        const bool found = q->locate("nev", c.value, c.options);
        EXPECT_EQ(found, c.expectRecNo != 0) << c.value.toStdString();
        if (found)
            EXPECT_EQ(q->recNo(), c.expectRecNo) << c.value.toStdString();
    }
    // Several key fields are separated by semicolons and their values follow in the same order;
    // both have to match, as in row 1.
    EXPECT_TRUE(q->locate("varos;kor", QVariantList{"Győr", 40}));
    EXPECT_TRUE(q->locate("varos", QVariant()));
    EXPECT_EQ(q->fieldByName("nev").asString(), "Őrs") << "a null value matches a null key";
    // lookup returns the third argument's field from the row where the first one has the given
    // value.
    EXPECT_EQ(q->lookup("nev", "Béla", "varos").toString(), "Eger");
}

TEST_F(DatasetTest, NewRowTakesItsKeyFromTheInsert)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    q->open();
    q->locate("nev", "ágnes");
    // The cursor is on row 2, so the new row takes number 2 and ágnes moves to 3.
    q->insert();
    EXPECT_EQ(q->recNo(), 2) << "insert goes before the current row";
    EXPECT_TRUE(q->fieldByName("szemely_kod").isNull()) << "no key before the post unless asked for";
    q->fieldByName("nev").setValue("Kovács-Nagy Éva");  // 15 characters, column holds 10
    // The width counts characters and not bytes: á takes two bytes in UTF-8, so a cut at 10 bytes
    // would also lose the final g.
    EXPECT_EQ(q->fieldByName("nev").asString(), "Kovács-Nag") << "text is cut to the column's width";
    q->fieldByName("szuletes").setAsDate(QDate(2008, 3, 5));
    q->post();
    EXPECT_EQ(q->state(), DatasetState::Browse);
    // The server would refuse 15 characters in a varchar(10), so the post works because the text
    // was cut when it was set.
    EXPECT_EQ(serverValue("select nev || '/' || szuletes from szemely where szemely_kod = 5"), "Kovács-Nag/2008-03-05");
    EXPECT_EQ(q->fieldByName("szemely_kod").asInteger(), 5) << "the key the insert gave back";
    EXPECT_EQ(q->recordCount(), 5);

    // Nothing typed: the row is the table's defaults and its new key.
    db.exec("CREATE TABLE jegy (jegy_kod serial primary key, megj text default 'üres')");
    auto j = query({"select * from jegy"});
    j->open();
    j->append();
    // No field was set, so the insert has no values to send; the key and the default text have to
    // be read back from the server.
    j->post();
    EXPECT_EQ(j->fieldByName("jegy_kod").asInteger(), 1);
    EXPECT_EQ(j->fieldByName("megj").asString(), "üres");
}

TEST_F(DatasetTest, NewRowKeyAskedForBeforeThePostIsTheOneSaved)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    q->open();
    q->append();
    // Takes the key before the row is saved, for callers that need it while the row is still being
    // typed.
    q->takeNewKey();
    const int key = q->fieldByName("szemely_kod").asInteger();
    EXPECT_EQ(key, 5) << "the serial's next value";
    q->takeNewKey();
    EXPECT_EQ(q->fieldByName("szemely_kod").asInteger(), key) << "a key once taken stays";
    q->fieldByName("nev").setValue("Ede");
    q->post();
    // The row is saved under the key already shown, so the insert must send it instead of letting
    // the serial draw another.
    EXPECT_EQ(serverValue("select nev from szemely where szemely_kod = 5"), "Ede");
    EXPECT_EQ(q->fieldByName("szemely_kod").asInteger(), key);
    q->takeNewKey();
    EXPECT_EQ(q->fieldByName("szemely_kod").asInteger(), key) << "outside an insert nothing happens";

    // A refused insert leaves no key behind in the typed row: the next
    // successful post gets the key the server gives it then.
    q->append();
    q->fieldByName("varos").setValue("Vác");
    EXPECT_THROW(q->post(), db::DbError) << "the name is required by the table";
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_TRUE(q->fieldByName("szemely_kod").isNull());
    q->fieldByName("nev").setValue("Zoé");
    q->post();
    // PostgreSQL does not give a sequence value back after a failed insert, so the new key is no
    // fixed number here and is compared with the one the server holds.
    EXPECT_EQ(q->fieldByName("szemely_kod").asInteger(),
              serverValue("select szemely_kod from szemely where nev = 'Zoé'").toInt());
}

TEST_F(DatasetTest, UpdateWritesOnlyChangedColumnsByKey)
{
    auto a = query({"select *", "from szemely", "order by szemely_kod"});
    auto b = query({"select *", "from szemely", "order by szemely_kod"});
    // Both queries read row 1 as Győr and 40 before either of them writes, like two workstations
    // on the same record.
    a->open();
    b->open();
    a->edit();
    a->fieldByName("varos").setValue("Sopron");
    a->post();
    b->edit();
    b->fieldByName("kor").setValue(41);
    b->post();  // b's buffer still holds Győr, but must not write it back
    // Writing back the whole buffer would give Győr/41 and lose the other user's town.
    EXPECT_EQ(serverValue("select varos || '/' || kor from szemely where szemely_kod = 1"), "Sopron/41");
    EXPECT_EQ(serverValue("select count(*) from szemely where varos = 'Sopron'"), "1") << "only the keyed row changes";
}

TEST_F(DatasetTest, UpdateAndDeleteByAllColumnsAreNullSafeAndRefuseStaleRows)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    // In this mode a row is named by the old values of all its columns instead of its key, so a
    // change made by somebody else in between is noticed.
    q->updateMode = Query::UpdateMode::WhereAll;
    q->open();
    q->locate("nev", "Őrs");  // varos is null
    // The old town is null, and in SQL "varos = NULL" matches nothing; the condition has to treat
    // two nulls as equal or this post would find no row.
    q->edit();
    q->fieldByName("varos").setValue("Szeged");
    q->post();
    EXPECT_EQ(serverValue("select varos from szemely where nev = 'Őrs'"), "Szeged");

    // Another workstation changes the column meanwhile: its old value no longer names the row.
    db.exec("UPDATE szemely SET varos = 'Eger-Felnémet' WHERE nev = 'Béla'");
    q->locate("nev", "Béla");
    q->edit();
    q->fieldByName("varos").setValue("Vác");
    // The query still holds Eger as the old town, so the update matches no row, and that counts as
    // an error and not as a silent success.
    EXPECT_THROW(q->post(), DbError);
    EXPECT_EQ(q->state(), DatasetState::Edit) << "a failed post keeps the state";
    EXPECT_EQ(q->fieldByName("varos").asString(), "Vác") << "and the typed values";
    q->cancel();
    // The cancel restores the value that was read, not the one now on the server; a refresh would
    // be needed for that.
    EXPECT_EQ(q->fieldByName("varos").asString(), "Eger");

    // Two identical rows: a delete by all columns would touch both and is refused.
    db.exec("CREATE TABLE dup (a integer, b varchar(5)); INSERT INTO dup VALUES (1, NULL), (1, NULL);");
    auto d = query({"select *", "from dup"});
    d->updateMode = Query::UpdateMode::WhereAll;
    d->open();
    // Both rows match (1, NULL), so the statement would affect 2 rows where 1 is allowed. Neither
    // the server nor the buffer may lose a row.
    EXPECT_THROW(d->remove(), DbError);
    EXPECT_EQ(serverValue("select count(*) from dup"), "2");
    EXPECT_EQ(d->recordCount(), 2);
}

TEST_F(DatasetTest, FailedPostKeepsInsertStateAndValues)
{
    auto q = query({"select *", "from szemely"});
    q->open();
    q->insert();
    q->fieldByName("varos").setValue("Tata");
    EXPECT_THROW(q->post(), DbError);  // nev is required by the server
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_EQ(q->fieldByName("varos").asString(), "Tata");
    // A field is required when its column is NOT NULL and has no default. The key is NOT NULL as
    // well, but its serial default fills it.
    EXPECT_TRUE(q->fieldByName("nev").required);
    EXPECT_FALSE(q->fieldByName("szemely_kod").required) << "the serial key has a default";
    // The same new row is completed and posted again; the town typed before the refusal does not
    // have to be entered twice.
    q->fieldByName("nev").setValue("Teréz");
    q->post();
    EXPECT_EQ(serverValue("select count(*) from szemely where nev = 'Teréz'"), "1");
}

TEST_F(DatasetTest, ACancelledOrRolledBackNewRowGivesTheCursorBackToTheRowItStartedFrom)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    q->open();
    const auto current = [&] { return q->fieldByName("nev").asString(); };
    // The starting method is held as a member pointer, so append and insert run through the same
    // steps from the first, middle and last rows.
    struct Case {
        const char *from;
        void (Dataset::*start)();
    };
    for (const Case &c : {Case{"Ödön", &Dataset::append}, Case{"ágnes", &Dataset::append}, Case{"Őrs", &Dataset::insert},
                          Case{"Béla", &Dataset::append}}) {
        ASSERT_TRUE(q->locate("nev", QString::fromUtf8(c.from)));
        (q.get()->*c.start)();
        q->fieldByName("nev").setValue("Új");
        q->cancel();
        // append puts the new row at the end, far from where the user stood, so the cancel needs
        // the remembered starting row and not just the neighbouring one.
        EXPECT_EQ(current(), QString::fromUtf8(c.from));
        EXPECT_EQ(q->recordCount(), 4);
    }

    // A refused post, then the cancel: still the row it started from.
    q->locate("nev", "ágnes");
    q->append();
    q->fieldByName("varos").setValue("Tata");
    // The refused post must not replace the remembered row, or the cancel after it would end
    // somewhere else.
    EXPECT_THROW(q->post(), DbError);
    q->cancel();
    EXPECT_EQ(current(), "ágnes");

    // A new row still open when its transaction is rolled back goes, and the cursor with it.
    q->locate("nev", "Ödön");
    {
        // The guard ends without a commit while the row is still being typed. The rollback has to
        // end the insert in the dataset too, although nobody calls cancel.
        Transaction guard(*conn);
        q->append();
    }
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(current(), "Ödön");
    EXPECT_EQ(q->recordCount(), 4);

    // On an empty list the cancel leaves it empty.
    auto none = query({"select * from szemely where false"});
    none->open();
    none->append();
    none->cancel();
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(none->eof());
}

TEST_F(DatasetTest, EventsRunInOrderAndBeforeEventsCanAbort)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    QStringList log;
    // Makes a handler that writes its event's name, so the log shows the order across all the
    // events.
    auto logger = [&log](const char *name) { return [&log, name](Dataset &) { log << name; }; };
    q->afterOpen.add(logger("afterOpen"));
    q->beforeInsert.add(logger("beforeInsert"));
    q->onNewRecord.add(logger("onNewRecord"));
    q->afterInsert.add(logger("afterInsert"));
    q->beforePost.add(logger("beforePost"));
    q->afterPost.add(logger("afterPost"));
    q->beforeCancel.add(logger("beforeCancel"));
    q->afterCancel.add(logger("afterCancel"));
    q->beforeEdit.add(logger("beforeEdit"));
    q->afterEdit.add(logger("afterEdit"));
    q->beforeDelete.add(logger("beforeDelete"));
    q->afterDelete.add(logger("afterDelete"));
    q->afterScroll.add(logger("afterScroll"));
    q->open();
    q->insert();
    q->fieldByName("nev").setValue("Zoltán");
    q->post();
    q->edit();
    q->cancel();
    // The posted row is still the current one, so this deletes Zoltán, and the count on the server
    // is 0 again.
    q->remove();
    // Inserting and deleting change the current row and end with afterScroll; posting, editing and
    // cancelling an edit stay on the row and log none.
    EXPECT_EQ(log, (QStringList{"afterOpen", "afterScroll", "beforeInsert", "onNewRecord", "afterInsert", "afterScroll",
                                "beforePost", "afterPost", "beforeEdit", "afterEdit", "beforeCancel", "afterCancel",
                                "beforeDelete", "afterDelete", "afterScroll"}));
    EXPECT_EQ(serverValue("select count(*) from szemely where nev = 'Zoltán'"), "0");

    // Added after the logger, so the handlers run as before and this one then stops the post
    // before anything is written.
    q->beforePost.add([](Dataset &) { abortOperation(); });
    q->edit();
    q->fieldByName("kor").setValue(1);
    try {
        q->post();
        FAIL();
    } catch (const Abort &e) {
        // Its text reaches the program's log, which the staff read.
        EXPECT_EQ(QString::fromUtf8(e.what()), "A művelet megszakítva, nem hiba.");
    }
    EXPECT_EQ(q->state(), DatasetState::Edit);
    q->beforeDelete.add([](Dataset &) { abortOperation(); });
    // The aborted post left the dataset in Edit, so the edit is ended before the delete is tried.
    q->cancel();
    EXPECT_THROW(q->remove(), Abort);
    EXPECT_EQ(q->recordCount(), 4);
}

TEST_F(DatasetTest, AHandlerThatFailsOrEndsTheStepLeavesNoFalseSuccess)
{
    // A failing after-open rule: the dataset is closed again, not half open.
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    // The owner works as a switch: destroying it takes the failing rule off the query, which can
    // then be opened again.
    auto failing = std::make_unique<QObject>();
    q->afterOpen.add([](Dataset &) { throw DbError("a szabály hibája"); }, failing.get());
    EXPECT_THROW(q->open(), DbError);
    EXPECT_FALSE(q->active());
    EXPECT_EQ(q->recordCount(), 0);
    failing.reset();
    q->open();
    EXPECT_EQ(q->recordCount(), 4);

    // A before-post rule that cancels the edit itself: the post is the silent
    // abort (the callers count nothing as saved), the rule's choice stands.
    auto ender = std::make_unique<QObject>();
    q->beforePost.add([](Dataset &d) { d.cancel(); }, ender.get());
    q->edit();
    q->fieldByName("varos").setValue("Zirc");
    // The handler's cancel has already brought the dataset back to Browse, so there is nothing
    // left to save. A plain return would look like a successful post to the caller.
    EXPECT_THROW(q->post(), Abort);
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(serverValue("select count(*) from szemely where varos = 'Zirc'"), "0");
    ender.reset();
    q->edit();
    q->fieldByName("varos").setValue("Zirc");
    q->post();
    EXPECT_EQ(serverValue("select count(*) from szemely where varos = 'Zirc'"), "1");
}

TEST_F(DatasetTest, FieldChangeEventsFollowCodeAssignmentsAndCanBeDetached)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    q->open();
    int changes = 0;
    // The reference is used again after a close and a reopen, so the field objects have to outlive
    // the rows; the last check compares their addresses.
    Field &varos = q->fieldByName("varos");
    // The handler reaches the row through the field's dataset and fills another field, as a window
    // does when one value follows from another.
    varos.onChange = [&](Field &f) {
        ++changes;
        f.dataset().fieldByName("megj").setValue("város: " + f.asString());
    };
    q->edit();
    varos.setValue("Tihany");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(q->fieldByName("megj").asString(), "város: Tihany");
    auto saved = std::move(varos.onChange);
    // A moved-from handler is in an unspecified state, so it is set to null explicitly before the
    // assignment that must stay silent.
    varos.onChange = nullptr;
    varos.setValue("Tapolca");
    EXPECT_EQ(changes, 1);
    varos.onChange = saved;
    varos.setValue("Keszthely");
    EXPECT_EQ(changes, 2);
    q->close();  // closing while editing discards the edits
    EXPECT_EQ(serverValue("select varos from szemely where szemely_kod = 1"), "Győr");
    q->open();
    EXPECT_EQ(&q->fieldByName("varos"), &varos) << "fields survive a reopen with their handlers";
}

TEST_F(DatasetTest, CalculatedFieldsAndRefreshKeepingThePosition)
{
    auto q = query({"select *", "from szemely", "order by szemely_kod"});
    // The field is not in the select list; it is added before the open, and its value comes from
    // the handler below.
    q->addCalculatedField("leiras", FieldType::String, 80);
    q->onCalcFields.add([](Dataset &d) {
        d.fieldByName("leiras").setValue(d.fieldByName("nev").asString() + " (" + d.fieldByName("varos").asString() + ")");
    });
    q->open();
    // Rows count from 0 here, so 1 is ágnes. Her text is ready although the cursor is still on the
    // first row.
    EXPECT_EQ(q->valueAt(1, q->fieldByName("leiras").index()).toString(), "ágnes (Pécs)");
    q->locate("nev", "Őrs");
    // Deleting Ödön moves Őrs from row 3 to row 2. A refresh that kept the row number would land
    // on Béla, so the key has to be used.
    db.exec("UPDATE szemely SET varos = 'Vác' WHERE nev = 'Őrs'; DELETE FROM szemely WHERE nev = 'Ödön'");
    q->refresh();
    EXPECT_EQ(q->fieldByName("nev").asString(), "Őrs") << "refresh stays on the same key";
    EXPECT_EQ(q->fieldByName("leiras").asString(), "Őrs (Vác)");
    q->edit();
    q->fieldByName("varos").setValue("Eger");
    // The calculated text follows the typed town at once, before any post.
    EXPECT_EQ(q->fieldByName("leiras").asString(), "Őrs (Eger)");
    q->cancel();
}

TEST(MemTable, BuffersRowsWithTheSameInterface)
{
    MemTable t;
    t.addField("kod", FieldType::Integer);
    t.addField("nev", FieldType::String, 5);
    t.open();
    EXPECT_TRUE(t.eof());
    for (int i = 1; i <= 3; ++i) {
        t.append();
        t.fieldByName("kod").setValue(i);
        t.fieldByName("nev").setValue(QStringLiteral("név-%1-hosszú").arg(i));
        t.post();
    }
    EXPECT_EQ(t.recordCount(), 3);
    t.first();
    // The field holds 5 characters, so "név-1-hosszú" is cut to "név-1", just as a query cuts to
    // its column's width.
    EXPECT_EQ(t.fieldByName("nev").asString(), "név-1");
    EXPECT_TRUE(t.locate("kod", 2));
    t.remove();
    EXPECT_EQ(t.recordCount(), 2);
    // After the delete the row behind the removed one becomes current, so the cursor moves from 2
    // to 3.
    EXPECT_EQ(t.fieldByName("kod").asInteger(), 3);
    t.emptyTable();
    EXPECT_TRUE(t.isEmpty());
}

TEST_F(DatasetTest, RepeatedTextsReadAsEachRowHoldsThemAndANewReadingGivesTheNewOnes)
{
    // Enough rows that the towns repeat many times over; empty and null
    // notes side by side.
    db.exec("INSERT INTO szemely (nev, varos, megj) SELECT 'n' || i, (ARRAY['Győr','Pécs','Eger'])[1 + i % 3], "
            " CASE i % 3 WHEN 0 THEN '' WHEN 1 THEN NULL ELSE 'jegyzet ' || i % 7 END FROM generate_series(1, 3000) i");
    // Town and note go together in the 3000 new rows: number 1 gives Pécs with a null note, 2
    // gives Eger with "jegyzet 2", 3 gives Győr with an empty note. Reading them in key order
    // makes neighbours differ in both columns.
    auto q = query({"select szemely_kod, varos, megj", "from szemely", "order by szemely_kod"});
    // Goes through all rows and joins them into one text. A null note is written as <null>, since
    // asString alone could not tell it from an empty one.
    auto readAll = [&] {
        QStringList texts;
        for (q->first(); !q->eof(); q->next()) {
            const QVariant megj = q->fieldByName("megj").value();
            texts << q->fieldByName("varos").asString() + "|" + (megj.isNull() ? "<null>" : megj.toString());
        }
        return texts.join(',');
    };
    // The server builds the same text in the same key order. A null town becomes empty on both
    // sides, while a null note keeps its mark.
    const QString server = QStringLiteral("SELECT string_agg(coalesce(varos, '') || '|' || coalesce(megj, '<null>'), ',' "
                                          "ORDER BY szemely_kod) FROM szemely");
    q->open();
    EXPECT_EQ(readAll(), serverValue(server));

    // Győr turns into Gyula, and empty and null notes change places, so a text or a null flag kept
    // from the first reading would show up in the comparison.
    db.exec("UPDATE szemely SET varos = CASE WHEN varos = 'Győr' THEN 'Gyula' ELSE varos END, "
            " megj = CASE WHEN megj = '' THEN NULL WHEN megj IS NULL THEN '' ELSE megj END");
    q->refresh();
    EXPECT_EQ(readAll(), serverValue(server)) << "the texts of the new reading, not the old";
}
