// Writes that cannot be done are errors, and a failed call leaves the dataset as it was.
#include "platform/db/Transaction.h"
#include "platform/db/ValueCuts.h"
#include "platform/system/ProgramLog.h"
#include "tests/platform_db/DatasetFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zenka;
using namespace zenka::db;

namespace {

// Checks the write path of a dataset against a live server: a test opens a query, edits, posts or
// deletes through it, and then compares two sides, the fields and state the dataset still shows
// and the rows the server really holds. The helpers here serve that second comparison and turn a
// refusal into a plain string, so that one EXPECT_EQ can tell a wrong error from no error.
class DatasetWriteTest : public test::DatasetFixture {
protected:
    // Each person as "name/town", in key order.
    QString people() { return serverValue("select string_agg(nev || '/' || coalesce(varos, ''), ',' order by szemely_kod) from szemely"); }
    // Gives the state code of the DbError that f throws, "DbError" when the error carries no code,
    // and "no error" when f returns. Exceptions of other types pass through and fail the test.
    static QString sqlState(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DbError &e) {
            return e.sqlState.isEmpty() ? QStringLiteral("DbError") : e.sqlState;
        }
        return QStringLiteral("no error");
    }
    // What people() gives while the table is untouched; tests compare against it to show that
    // nothing was written.
    const QString everyone = QStringLiteral("Ödön/Győr,ágnes/Pécs,Őrs/,Béla/Eger");
};

} // namespace

TEST_F(DatasetWriteTest, WhereAllFindsNumericAndMicrosecondTimestampRowsByTheServersOwnText)
{
    // The values are picked to break a comparison by display text: 1.10 has a trailing zero that
    // the display drops, and the timestamp has microseconds that a coarser format would lose.
    // Either loss would make a WHERE clause built from such text match no row.
    db.exec("CREATE TABLE meres (nev varchar(20), ertek numeric(6,2), mikor timestamp default now());"
            "INSERT INTO meres (nev, ertek, mikor) VALUES ('vércukor', 1.10, '2024-05-06 07:08:09.123456'),"
            " ('koleszterin', 5.10, now())");
    auto q = query({"select * from meres", "order by nev desc"});
    q->updateMode = Query::UpdateMode::WhereAll;
    q->open();
    Field &value = q->fieldByName("ertek");
    EXPECT_EQ(value.dataType(), FieldType::Decimal);
    EXPECT_EQ(value.asDecimal().toString(), "1.10");
    // The display text has a decimal comma and no trailing zero, while the decimal value above
    // keeps "1.10".
    EXPECT_EQ(value.asString(), "1,1");

    q->edit();
    q->fieldByName("nev").setValue("glükóz");
    q->post();
    EXPECT_EQ(serverValue("select nev || '/' || ertek || '/' || mikor from meres where ertek = 1.1"),
              "glükóz/1.10/2024-05-06 07:08:09.123456");
    // Again, now named by the server's answer to the first write.
    q->edit();
    // The reference taken before the first post is used again here, so it must still stand for the
    // current row's field. The text is typed with a decimal comma and reaches the server as 2.35.
    value.setValue("2,35");
    q->post();
    EXPECT_EQ(serverValue("select ertek from meres where nev = 'glükóz'"), "2.35");
    // The second row got its timestamp from now(), so its fraction differs from run to run and
    // must still be matched exactly.
    q->next();
    q->edit();
    q->fieldByName("nev").setValue("HDL");
    q->post();
    q->remove();
    q->first();
    // Both deletes have to find their rows, the renamed and the rewritten one alike; a miss would
    // leave the count below above zero.
    q->remove();
    EXPECT_EQ(serverValue("select count(*) from meres"), "0");
}

TEST_F(DatasetWriteTest, APostWhoseValuesReachNoColumnOfTheTableIsRefused)
{
    db.exec("CREATE VIEW szemely_nezet AS SELECT * FROM szemely");
    // The two ways in which a typed value has no column to go to: the field comes from a view
    // while another table is named for the update, or it is an expression, as upper(nev) is, with
    // no table named.
    const struct {
        const char *label;
        QStringList sql;
        const char *table;   // the update table named, or ""
        const char *field;
    } cases[] = {
        {"a view, with the table named", {"select * from szemely_nezet order by szemely_kod"}, "szemely", "varos"},
        {"a computed column", {"select szemely_kod, upper(nev) as nagynev from szemely order by szemely_kod"}, "", "nagynev"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        auto q = query(c.sql);
        q->updateTable = c.table;
        q->open();
        q->edit();
        q->fieldByName(c.field).setValue("Sopron");
        // The refusal must be an error: an update with no column left to set could otherwise pass
        // for a successful save.
        EXPECT_EQ(sqlState([&] { q->post(); }), "ZN003");
        EXPECT_EQ(q->state(), DatasetState::Edit);
        EXPECT_EQ(q->fieldByName(c.field).asString(), "Sopron");
        // The refused row is still being edited, so the edit is ended before the query goes out of
        // scope.
        q->cancel();
    }
    EXPECT_EQ(people(), everyone);

    // A new row through the view: neither a row of typed values lost nor an empty one.
    auto q = query({"select * from szemely_nezet"});
    q->updateTable = "szemely";
    q->open();
    q->append();
    EXPECT_EQ(sqlState([&] { q->post(); }), "ZN003") << "nothing typed: no INSERT ... DEFAULT VALUES";
    // The refused empty post left the dataset in Insert, so the name goes into the same new row
    // and no second append is needed.
    q->fieldByName("nev").setValue("Zoé");
    try {
        q->post();
        FAIL() << "a post through the view must be refused";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "A mentendő adatok egyike sem tartozik a(z) szemely táblához, a mentés nem hajtható végre!");
    }
    EXPECT_EQ(q->state(), DatasetState::Insert);
    // Still the four original people, so neither the empty post nor the one with a name has
    // inserted a row.
    EXPECT_EQ(serverValue("select count(*) from szemely"), "4");
}

TEST_F(DatasetWriteTest, AWriteThatTouchesNoRowIsRefused)
{
    // A BEFORE row trigger that returns NULL makes the server skip the row without raising an
    // error. The statement succeeds with zero rows affected, so only the row count can show that
    // nothing was written.
    db.exec("CREATE FUNCTION kihagy() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;"
            "CREATE TABLE zarolt (kod serial primary key, nev varchar(10));"
            "INSERT INTO zarolt (nev) VALUES ('a'), ('b');"
            "CREATE TRIGGER kihagy BEFORE UPDATE OR DELETE ON zarolt FOR EACH ROW EXECUTE FUNCTION kihagy()");
    auto locked = query({"select * from zarolt order by kod"});
    locked->open();
    locked->edit();
    locked->fieldByName("nev").setValue("c");
    EXPECT_EQ(sqlState([&] { locked->post(); }), "ZN001") << "a trigger skipped the update";
    EXPECT_EQ(locked->state(), DatasetState::Edit);
    locked->cancel();
    EXPECT_EQ(sqlState([&] { locked->remove(); }), "ZN001") << "a trigger skipped the delete";
    // The row stays in the dataset because it is still on the server; dropping it would show a
    // delete that did not happen.
    EXPECT_EQ(locked->recordCount(), 2);

    auto q = query({"select * from szemely order by szemely_kod"});
    q->open();
    // Deletes the row the dataset stands on, after it was read. The update then also touches zero
    // rows, but here the row is gone, which is told apart by ZN007, where the skipped writes above
    // give ZN001.
    db.exec("DELETE FROM szemely WHERE nev = 'Ödön'");   // another workstation
    q->edit();
    q->fieldByName("varos").setValue("Pápa");
    EXPECT_EQ(sqlState([&] { q->post(); }), "ZN007") << "deleted elsewhere: to be read again";
    EXPECT_EQ(q->fieldByName("varos").asString(), "Pápa");
}

TEST_F(DatasetWriteTest, AnUsedUpSequenceFailsTheKeysTakingNotTheTypedRow)
{
    // The sequence has handed out 4, so the next value it is asked for would be 5, and the server
    // raises an error.
    db.exec("ALTER SEQUENCE szemely_szemely_kod_seq MAXVALUE 4");   // four rows have used it up
    auto q = query({"select * from szemely order by szemely_kod"});
    q->open();
    q->locate("nev", "ágnes");
    q->append();
    q->fieldByName("nev").setValue("Ede");
    // Both ways of taking a key are tried on the same unsaved row: first the explicit request,
    // then the post. The second pass also shows that the first failure left the row fit for
    // another try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 0)
            EXPECT_THROW(q->takeNewKey(), DbError) << "the key asked for before the post";
        else
            EXPECT_THROW(q->post(), DbError) << "the key the insert takes";
        EXPECT_EQ(q->state(), DatasetState::Insert);
        EXPECT_TRUE(q->fieldByName("szemely_kod").isNull()) << "no key is left behind";
        EXPECT_EQ(q->fieldByName("nev").asString(), "Ede") << "the typed values stay";
    }
    EXPECT_EQ(serverValue("select count(*) from szemely"), "4");
    // Cancelling drops the new row, so the count returns from five to four. The edit of ágnes that
    // follows needs no new key and must work although the sequence is still used up.
    q->cancel();
    EXPECT_EQ(q->recordCount(), 4);
    ASSERT_TRUE(q->locate("nev", "ágnes"));
    q->edit();
    q->fieldByName("varos").setValue("Tata");
    q->post();
    EXPECT_EQ(serverValue("select varos from szemely where nev = 'ágnes'"), "Tata");
}

// A handler or the server fails inside a call: rows, current row, state and
// typed values are as before the call, and so is the server; once the handler
// is gone the same call succeeds.
TEST_F(DatasetWriteTest, AFailedCallLeavesTheDatasetAsItWas)
{
    using Step = std::function<void(Query &)>;
    const Step none = [](Query &) {};
    const Step typeTown = [](Query &q) {
        q.edit();
        q.fieldByName("varos").setValue("Tata");
    };
    // The new row has no town, so the cases that start from it expect an empty town for the
    // current row.
    const Step newRow = [](Query &q) {
        q.append();
        q.fieldByName("nev").setValue("Zoé");
    };
    // Each case names the event whose handler will throw, through a pointer to member, and the
    // call that fires it. State, rows and town describe the dataset after the failure: an unsaved
    // new row counts, so newRow gives 5 where the table has 4. A null serverAfter skips the last
    // check, as inserting, editing or cancelling alone writes nothing to the server.
    const struct {
        const char *label;
        Step before;
        DatasetEvent Dataset::*event;
        Step call;
        DatasetState state;
        int rows;
        const char *town;       // shown for the current row
        const char *serverAfter;   // the people once the call succeeded
    } cases[] = {
        {"new record handler", none, &Dataset::onNewRecord, [](Query &q) { q.insert(); }, DatasetState::Browse, 4,
         "Pécs", nullptr},
        {"after insert", none, &Dataset::afterInsert, [](Query &q) { q.append(); }, DatasetState::Browse, 4, "Pécs",
         nullptr},
        {"after edit", none, &Dataset::afterEdit, [](Query &q) { q.edit(); }, DatasetState::Browse, 4, "Pécs", nullptr},
        {"before post", typeTown, &Dataset::beforePost, [](Query &q) { q.post(); }, DatasetState::Edit, 4, "Tata",
         "Ödön/Győr,ágnes/Tata,Őrs/,Béla/Eger"},
        {"after post of a change", typeTown, &Dataset::afterPost, [](Query &q) { q.post(); }, DatasetState::Edit, 4,
         "Tata", "Ödön/Győr,ágnes/Tata,Őrs/,Béla/Eger"},
        {"after post of a new row", newRow, &Dataset::afterPost, [](Query &q) { q.post(); }, DatasetState::Insert, 5,
         "", "Ödön/Győr,ágnes/Pécs,Őrs/,Béla/Eger,Zoé/"},
        {"after delete", none, &Dataset::afterDelete, [](Query &q) { q.remove(); }, DatasetState::Browse, 4, "Pécs",
         "Ödön/Győr,Őrs/,Béla/Eger"},
        {"after cancel", newRow, &Dataset::afterCancel, [](Query &q) { q.cancel(); }, DatasetState::Insert, 5, "",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Puts the table back whatever the previous case did on success: removes Zoé, undoes Tata,
        // and inserts ágnes again under her old key 2 if she was deleted. When she is still there,
        // ON CONFLICT DO NOTHING skips the insert.
        db.exec("DELETE FROM szemely WHERE nev = 'Zoé'; UPDATE szemely SET varos = 'Pécs' WHERE nev = 'ágnes';"
                "INSERT INTO szemely (szemely_kod, nev, varos) VALUES (2, 'ágnes', 'Pécs') ON CONFLICT DO NOTHING");
        auto q = query({"select * from szemely order by szemely_kod"});
        q->open();
        q->locate("nev", "ágnes");
        c.before(*q);
        // The handler is tied to this object's life, so deleting the object takes the handler off
        // the event without touching the query.
        auto failing = std::make_unique<QObject>();
        ((*q).*c.event).add(
            [](Dataset &d) {
                // The same handler serves events that fire with no row being edited, such as after
                // a delete, so it sets the field only while the dataset is editing.
                if (Field *f = d.findField("megj"); f && d.isEditing())
                    f->setValue("félkész");   // a change the failure must take back
                throw DbError("a kezelő hibája");
            },
            failing.get());
        // Taken after the preparing step, so for a new row it is that row's own number which the
        // failed call must keep.
        const int row = q->recNo();
        EXPECT_THROW(c.call(*q), DbError);
        EXPECT_EQ(q->state(), c.state);
        EXPECT_EQ(q->recordCount(), c.rows);
        EXPECT_EQ(q->recNo(), row);
        EXPECT_EQ(q->fieldByName("varos").asString(), QString::fromUtf8(c.town));
        EXPECT_TRUE(q->fieldByName("megj").isNull());
        // The after-post and after-delete handlers throw when the statement has already run, so
        // the write has to be rolled back with them, and no transaction may stay open on the
        // connection.
        EXPECT_EQ(people(), everyone) << "nothing written";
        EXPECT_FALSE(conn->inTransaction());

        // Removes the failing handler; the same call on the same dataset must now go through,
        // which proves that the restored state is usable and does not merely look right.
        failing.reset();
        c.call(*q);
        if (c.serverAfter)
            EXPECT_EQ(people(), QString::fromUtf8(c.serverAfter));
    }
}

TEST_F(DatasetWriteTest, ARolledBackTransactionPutsThePostedRowsBack)
{
    auto q = query({"select * from szemely order by szemely_kod"});
    q->open();
    q->locate("nev", "ágnes");
    q->edit();
    q->fieldByName("varos").setValue("Tata");
    {
        // The guard leaves its scope without a commit, which rolls the transaction back. Inside it
        // the post looks finished and the state is Browse; only the rollback turns the dataset
        // back.
        Transaction guard(*conn);
        q->post();
        EXPECT_EQ(q->state(), DatasetState::Browse);
    }
    EXPECT_EQ(q->state(), DatasetState::Edit) << "back in editing with the typed values";
    EXPECT_EQ(q->fieldByName("varos").asString(), "Tata");
    // The old value must return too, since the next post compares it with the server. The server
    // has Pécs again after the rollback, so an old value of Tata would get the retry refused.
    EXPECT_EQ(q->fieldByName("varos").oldValue().toString(), "Pécs");
    q->post();
    EXPECT_EQ(serverValue("select varos from szemely where nev = 'ágnes'"), "Tata");

    // A new row saved and an old one deleted in one transaction that fails.
    q->append();
    q->fieldByName("nev").setValue("Zoé");
    {
        // Counted through: four people and Zoé make five, and removing the first row leaves four.
        // The rollback has to undo both steps, bringing Ödön back and making Zoé an unsaved row
        // again.
        Transaction guard(*conn);
        q->post();
        q->first();
        q->remove();
        EXPECT_EQ(q->recordCount(), 4);
    }
    EXPECT_EQ(q->recordCount(), 5) << "the deleted row is back";
    // At the rollback the current row was another one, as first() and remove() had moved away from
    // Zoé. The dataset returns to her row, because that is where the unsaved values are.
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_EQ(q->fieldByName("nev").asString(), "Zoé");
    EXPECT_EQ(serverValue("select count(*) from szemely"), "4");
    q->post();
    q->first();
    EXPECT_EQ(q->fieldByName("nev").asString(), "Ödön");
    EXPECT_EQ(serverValue("select count(*) from szemely"), "5");
}

TEST_F(DatasetWriteTest, ASerializationFailureAtCommitPutsThePostedRowBackIntoEditing)
{
    // Two doctors on call; each workstation lets its own doctor off while
    // the other is still on call.
    db.exec("CREATE TABLE ugyelet (orvos varchar(10) primary key, ugyeletes boolean);"
            "INSERT INTO ugyelet VALUES ('A', true), ('B', true)");
    // A second connection is needed because the two transactions must be open at the same time.
    auto other = db.connect();
    auto q = query({"select * from ugyelet order by orvos"});
    q->open();
    q->edit();
    q->fieldByName("ugyeletes").setValue(false);
    Transaction guard(*conn);
    // This read makes the conflict. Each side counts both doctors and then changes a different
    // row, so no row lock collides, and only serializable isolation notices that the two results
    // fit no order of running one after the other.
    conn->exec(QStringLiteral("select count(*) from ugyelet where ugyeletes"));
    q->post();
    {
        Transaction theirs(*other);
        other->exec(QStringLiteral("select count(*) from ugyelet where ugyeletes"));
        other->exec(QStringLiteral("update ugyelet set ugyeletes = false where orvos = 'B'"));
        theirs.commit();
    }
    // The other side has committed first, so the server refuses ours at the commit, long after
    // post() returned without an error. The dataset must therefore hold on to what it needs for
    // undoing a post until the transaction ends.
    EXPECT_EQ(sqlState([&] { guard.commit(); }), "40001");
    EXPECT_EQ(q->state(), DatasetState::Edit);
    EXPECT_FALSE(q->fieldByName("ugyeletes").asBoolean());
    EXPECT_EQ(serverValue("select ugyeletes from ugyelet where orvos = 'A'"), "t");
}

TEST_F(DatasetWriteTest, AnUpdateComparesTheOldValuesOfTheColumnsItSetsSoAnotherWorkstationsChangeIsNotLost)
{
    // Every post stamps m_userid; some cases have a before-post rule that
    // sets megj (to a text of its own, or to the value the row already has).
    db.exec("ALTER TABLE szemely ADD COLUMN m_userid varchar(20)");
    // A marker known by its address, not by its text: the cases hold this same pointer, and the
    // handler compares pointers.
    const char *keepsValue = "";
    // In the case "another column" we read Győr and 40, the other workstation sets kor to 41, and
    // our update of varos still finds Győr, so both changes survive as Ödön/Pápa/41/. Where-all
    // mode gives the same result here. In "the same column" the server already has Tata where we
    // read Győr, so the post is refused and Tata stays.
    const struct {
        const char *label;
        const char *person;
        const char *elsewhere;
        Query::UpdateMode mode;
        const char *field;      // what we change
        const char *rule;       // what the rule sets megj to (nullptr: no rule; keepsValue: its own value)
        const char *stored;     // nev/varos/kor/megj afterwards
        bool refused;
    } cases[] = {
        {"the same column", "Ödön", "UPDATE szemely SET varos = 'Tata' WHERE nev = 'Ödön'", Query::UpdateMode::WhereKey, "varos",
         nullptr, "Ödön/Tata/40/", true},
        {"the same column, empty before", "Őrs", "UPDATE szemely SET varos = 'Tata' WHERE nev = 'Őrs'",
         Query::UpdateMode::WhereKey, "varos", nullptr, "Őrs/Tata/20/", true},
        {"another column", "Ödön", "UPDATE szemely SET kor = 41 WHERE nev = 'Ödön'", Query::UpdateMode::WhereKey, "varos",
         nullptr, "Ödön/Pápa/41/", false},
        {"another column, where-all mode", "Ödön", "UPDATE szemely SET kor = 41 WHERE nev = 'Ödön'",
         Query::UpdateMode::WhereAll, "varos", nullptr, "Ödön/Pápa/41/", false},
        {"the same column, where-all mode", "Ödön", "UPDATE szemely SET varos = 'Tata' WHERE nev = 'Ödön'",
         Query::UpdateMode::WhereAll, "varos", nullptr, "Ödön/Tata/40/", true},
        {"the audit stamp our post writes", "Ödön", "UPDATE szemely SET m_userid = 'másik gép' WHERE nev = 'Ödön'",
         Query::UpdateMode::WhereKey, "varos", nullptr, "Ödön/Pápa/40/", false},
        {"the column a before-post rule sets", "Ödön", "UPDATE szemely SET megj = 'másik gép' WHERE nev = 'Ödön'",
         Query::UpdateMode::WhereKey, "varos", "szabály", "Ödön/Győr/40/másik gép", true},
        {"a rule that sets the value the row has", "Ödön", "UPDATE szemely SET megj = 'másik gép' WHERE nev = 'Ödön'",
         Query::UpdateMode::WhereKey, "varos", keepsValue, "Ödön/Pápa/40/másik gép", false},
    };
    const QString row = QStringLiteral("select nev || '/' || coalesce(varos, '') || '/' || coalesce(kor::text, '') || '/' || "
                                       "coalesce(megj, '') from szemely where nev = '%1'");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        auto q = query({"select * from szemely order by szemely_kod"});
        q->updateMode = c.mode;
        // The rule runs inside post(), so the columns to compare are known only after it. Setting
        // megj to szabály makes it a changed column, and the other workstation's text there
        // refuses the post. Setting it to the value it already has is no change, so megj is
        // neither compared nor written and másik gép survives.
        q->beforePost.add([&c, keepsValue](Dataset &d) {
            d.fieldByName("m_userid").setValue("pecsét");
            // Has to come before the test for null, because the marker is a non-null pointer and
            // would otherwise be written to megj as a text.
            if (c.rule == keepsValue)
                d.fieldByName("megj").setValue(d.fieldByName("megj").value());
            else if (c.rule)
                d.fieldByName("megj").setValue(QString::fromUtf8(c.rule));
        });
        q->open();
        ASSERT_TRUE(q->locate("nev", QString::fromUtf8(c.person)));
        // Runs after the rows were read and before the edit, so the dataset's old values are out
        // of date without its knowing.
        db.exec(QString::fromUtf8(c.elsewhere));
        q->edit();
        q->fieldByName(c.field).setValue("Pápa");
        if (c.refused) {
            try {
                q->post();
                // Records the failure but lets the case go on, so the reset at the end of the loop
                // still runs for the next case.
                ADD_FAILURE() << "saved over the other workstation's change";
            } catch (const DbError &e) {
                EXPECT_EQ(e.sqlState, "ZN004");
                EXPECT_EQ(e.message(), "Az adatot időközben egy másik munkaállomás módosította, ezért nem rögzíthető! "
                                       "Az adatok újra beolvasásra kerülnek.");
                EXPECT_TRUE(isChangedElsewhere(e));
            }
            EXPECT_EQ(q->state(), DatasetState::Edit) << "the dataset layer keeps the typed row";
        } else {
            q->post();
        }
        EXPECT_EQ(serverValue(row.arg(QString::fromUtf8(c.person))), QString::fromUtf8(c.stored));
        // Restores the columns that the row query shows for the two people the cases use; the next
        // case opens a fresh query and reads these values.
        db.exec("UPDATE szemely SET varos = 'Győr', kor = 40, megj = NULL WHERE nev = 'Ödön';"
                "UPDATE szemely SET varos = NULL WHERE nev = 'Őrs'");
    }
}

TEST_F(DatasetWriteTest, OldValuesOfTypesWithoutEqualityAreComparedAsText)
{
    // The server has no = operator for json, xml and point, so a plain comparison of the old value
    // would be an error there. The json literal has two spaces after the colon on purpose: json
    // keeps its input text, so an old value that was reformatted on the way would no longer match.
    const struct {
        const char *column;
        const char *type;
        const char *stored;   // a literal of the type
        QVariant typed;       // what we set
        const char *after;    // the column's text afterwards
    } cases[] = {
        {"json", "json", "'{\"x\":  1}'", QStringLiteral("{\"y\": 2}"), "{\"y\": 2}"},
        {"xml", "xml", "'<a>1</a>'", QStringLiteral("<b>2</b>"), "<b>2</b>"},
        {"point", "point", "'(1,2)'", QStringLiteral("(3,4)"), "(3,4)"},
        {"bytea", "bytea", "'\\x0102'", QByteArray("\x03\x04", 2), "\\x0304"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // Two equal rows, one for each half of the case: the first is to be saved, the second
        // refused. The table is made anew because the column's type changes with each case.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS lap; CREATE TABLE lap (kod serial primary key, nev varchar(20), ertek %1);"
                               "INSERT INTO lap (nev, ertek) VALUES ('a', %2), ('b', %2)")
                    .arg(QString::fromLatin1(c.type), QString::fromLatin1(c.stored)));
        auto q = query({"select * from lap order by kod"});
        q->open();
        // Only another column changed elsewhere: ours is stored.
        db.exec("UPDATE lap SET nev = 'A' WHERE kod = 1");
        q->edit();
        q->fieldByName("ertek").setValue(c.typed);
        EXPECT_NO_THROW(q->post());
        EXPECT_EQ(serverValue("select ertek::text from lap where kod = 1"), QString::fromUtf8(c.after));
        // The column itself changed elsewhere: ours is refused.
        q->next();
        // The new value is null, so this also shows that a column emptied elsewhere counts as
        // changed.
        db.exec(QStringLiteral("UPDATE lap SET ertek = NULL WHERE kod = 2"));
        q->edit();
        q->fieldByName("ertek").setValue(c.typed);
        EXPECT_EQ(sqlState([&] { q->post(); }), "ZN004");
        EXPECT_EQ(serverValue("select coalesce(ertek::text, 'null') from lap where kod = 2"), "null");
    }
}

TEST_F(DatasetWriteTest, TheComparedOldValueIsWhatTheLastWriteStoredAlsoWhenATriggerChangedIt)
{
    // A trigger that rewrites the column, and a numeric column compared by
    // the server's own text.
    db.exec("CREATE TABLE lelet (kod serial primary key, nev varchar(20), ertek numeric(6,2),"
            " mikor timestamp default '2024-05-06 07:08:09.123456');"
            "INSERT INTO lelet (nev, ertek) VALUES ('vércukor', 1.10);"
            "CREATE FUNCTION nagybetu() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN NEW.nev := upper(NEW.nev); RETURN NEW; END $$;"
            "CREATE TRIGGER nagybetu BEFORE UPDATE ON lelet FOR EACH ROW EXECUTE FUNCTION nagybetu()");
    auto q = query({"select * from lelet"});
    q->open();
    // The first pass types glükóz and the server stores GLÜKÓZ. The second post compares the old
    // name, so it succeeds only if the dataset took over GLÜKÓZ from the first write; comparing
    // with glükóz would look like another workstation's change.
    for (const char *name : {"glükóz", "cukor"}) {
        q->edit();
        q->fieldByName("nev").setValue(name);
        q->fieldByName("ertek").setValue("2,35");
        q->post();
    }
    EXPECT_EQ(serverValue("select nev || '/' || ertek || '/' || mikor from lelet"), "CUKOR/2.35/2024-05-06 07:08:09.123456");

    // Skipped by a trigger: the plain refusal; gone meanwhile: its own.
    db.exec("CREATE FUNCTION kihagy() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;"
            "CREATE TRIGGER kihagy BEFORE UPDATE ON lelet FOR EACH ROW EXECUTE FUNCTION kihagy()");
    q->edit();
    q->fieldByName("nev").setValue("só");
    EXPECT_EQ(sqlState([&] { q->post(); }), "ZN001");
    q->cancel();
    // The skipping trigger is set for updates only, so this delete takes effect.
    db.exec("DELETE FROM lelet");
    q->edit();
    q->fieldByName("nev").setValue("só");
    EXPECT_EQ(sqlState([&] { q->post(); }), "ZN007");

    // Without a key an update names the row by the columns it changes: a
    // column only the other workstation changed refuses nothing, the same
    // column does.
    db.exec("CREATE TABLE rendelo (nev varchar(20), varos varchar(20)); INSERT INTO rendelo VALUES ('Rendelő', 'Győr')");
    auto keyless = query({"select * from rendelo"});
    keyless->open();
    db.exec("UPDATE rendelo SET varos = 'Tata'");
    keyless->edit();
    keyless->fieldByName("nev").setValue("Új rendelő");
    keyless->post();
    EXPECT_EQ(serverValue("select nev || '/' || varos from rendelo"), "Új rendelő/Tata");
    // The dataset holds Új rendelő as the old name from its own last post. The server no longer
    // has it, so the update matches no row and the other name stays.
    db.exec("UPDATE rendelo SET nev = 'Másik rendelő'");
    keyless->edit();
    keyless->fieldByName("nev").setValue("Harmadik");
    EXPECT_EQ(sqlState([&] { keyless->post(); }), "ZN004");
    EXPECT_EQ(serverValue("select nev || '/' || varos from rendelo"), "Másik rendelő/Tata");
}

TEST_F(DatasetWriteTest, ATextIsCutAtTheWidthItsColumnHasNowNotAtTheOneReadWithTheRows)
{
    auto q = query({"select * from szemely", "order by szemely_kod"});
    q->open();
    Field &name = q->fieldByName("nev");
    ASSERT_EQ(name.size(), 10);
    // Widened by another workstation between our read and our typing: the
    // longer text is stored whole.
    db.exec("ALTER TABLE szemely ALTER COLUMN nev TYPE varchar(30)");
    const QString longer = QStringLiteral("Kovácsné Szabó Ilona");
    q->edit();
    name.setValue(longer);
    // Setting the value brought the field's width up to date, from the 10 read at open to 30. The
    // name has 20 characters, so the old width would have cut it in half.
    EXPECT_EQ(name.size(), 30);
    q->post();
    EXPECT_EQ(serverValue("select nev from szemely where szemely_kod = 1"), longer);

    // Longer than the column is now: cut at its width, never unseen: the
    // watch of the code acting for the user gets it, the log names the
    // column and the lengths (not the text).
    QTemporaryDir dir;
    // Sends the log to a directory of this test's own, so that the lines counted below come from
    // here.
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
    q->edit();
    {
        ValueCutWatch outer;
        {
            ValueCutWatch cuts;
            // The name of 20 characters and the addition of 17 make 37, so 7 are lost and
            // "Kovácsné Szabó Ilona és Kovács" remains. Lengths are counted in characters, not
            // bytes, as varchar(30) counts them; the accented letters take two bytes each in
            // UTF-8.
            name.setValue(longer + QStringLiteral(" és Kovács Ferenc"));
            ASSERT_EQ(cuts.cuts().size(), 1u);
            EXPECT_EQ(cuts.cuts()[0].column, "szemely.nev");
            EXPECT_EQ(cuts.cuts()[0].width, 30);
            EXPECT_EQ(cuts.cuts()[0].length, 37);
            EXPECT_EQ(cuts.message(), "A(z) „nev” mezőbe legfeljebb 30 karakter fér, a(z) 37 karakteres szöveg vége nem került bele!");
        }
        name.setValue(longer);
        EXPECT_EQ(outer.cuts().size(), 1u) << "a fitting value is no cut; an outer watch sees the inner's cuts";
    }
    // No watch is alive here, yet the cut still happens and is still logged. With the cut made
    // under the inner watch, that gives the two log lines expected below.
    name.setValue(longer + QStringLiteral(" és Kovács Ferenc"));
    EXPECT_EQ(name.asString(), (longer + QStringLiteral(" és Kovács Ferenc")).left(30));
    q->cancel();
    QFile log(system::ProgramLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count("szemely.nev: 37 karakteres szöveg a mező 30 karakteres szélességére vágva"), 2) << logged.toStdString();
    EXPECT_FALSE(logged.contains("Kovács")) << "no stored text in the log";
    // Done while the temporary directory still exists, as it is removed when the test ends.
    system::ProgramLog::setPath({});

    // Widened again between two inserts of the same prepared statement: the
    // insert is prepared afresh, and the longer name is stored whole.
    q->append();
    name.setValue(QStringLiteral("Első"));
    q->post();
    // The statement was prepared while the column held 30 characters. The next name has 37, so it
    // would lose its end if the earlier width were still used.
    db.exec("ALTER TABLE szemely ALTER COLUMN nev TYPE varchar(50)");
    const QString longest = longer + QStringLiteral(" és Kovács Ferenc");
    q->append();
    name.setValue(longest);
    q->post();
    // Matches whole names, so a shortened one would not be found and the count would be 1.
    EXPECT_EQ(serverValue("select count(*) from szemely where nev in ('Első', '" + longest + "')"), "2");
}
