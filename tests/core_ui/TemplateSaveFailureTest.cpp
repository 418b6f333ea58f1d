// Saves that fail: what the user is told, what the log keeps, and the row
// that stays in editing with the values typed until it is saved again.
#include "core/templates/RecordSave.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {
// Makes saves fail on a live database and checks what is left behind: the dialogs, the new part of
// the log, the dataset's state and the stored row. The window saves through `dm->ZConnection`,
// while `database` and connections taken from it play the other workstation. Handlers added to
// beforePost run inside the save's transaction, which lets a test interfere at exactly that point.
// Besides the window's DoPost, the tests drive PostNow, WriteInTransaction and PostInTransaction,
// which have to fail in the same way. Tests that loop over cases put the rows back and drop the
// window after each one.
class TemplateSaveFailureTest : public TemplateFixture {
protected:
    // Insert, Delete, Print, Refresh, Post enabled.
    std::vector<bool> buttons() const
    {
        return {window->SpeedButtonInsert->isEnabled(), window->SpeedButtonDelete->isEnabled(),
                window->SpeedButtonPrint->isEnabled(), window->SpeedButton_Refresh->isEnabled(),
                window->SpeedButtonPost->isEnabled()};
    }
};
} // namespace

TEST_F(TemplateSaveFailureTest, AFailedSaveIsReportedOrLoggedAndTheRowCanBeSavedAgain)
{
    // The order matters. The select fixes what the save's transaction sees, then the other
    // connection commits a newer version of the row, so the save's own update of that row collides
    // with it. Were the update first, the snapshot would already contain it and nothing would
    // collide.
    const auto concurrentUpdate = [this] {
        dm->ZConnection.exec(QStringLiteral("select count(*) from minta_tetel"));   // the snapshot
        database.exec("update minta_tetel set kategoria = 'különleges' where tetel_kod = 1");
    };
    const struct {
        const char *label;
        std::function<void()> interfere;   // inside the save's transaction
        // With 1, a second try would meet no interference and succeed, so the first two cases also
        // show that such failures are not retried. With db::kSaveAttempts the conflict comes back
        // at each try until none is left.
        int times;             // at so many saves' transactions
        const char *message;   // "" for none
        const char *logged;    // "" for none
    } cases[] = {
        {"the window refuses on purpose", [] { db::abortOperation(); }, 1, "",
         "Megszakított mentés: FormMinta ZQueryMinta (minta_tetel, kulcs 1)"},
        {"a swallowed error aborted the transaction",
         [this] {
             // The error is caught here, but PostgreSQL keeps the transaction aborted and refuses
             // what follows. The save therefore fails at its own statement, with the server's
             // message about the aborted transaction and not the one about the division.
             try {
                 dm->ZConnection.exec(QStringLiteral("select 1/0"));
             } catch (const db::DbError &) {
             }
         },
         1, "A mentés nem sikerült!\ncurrent transaction is aborted, commands ignored until end of transaction block",
         "Sikertelen mentés: FormMinta ZQueryMinta (minta_tetel, kulcs 1)"},
        {"another workstation's simultaneous writes made every try of the save fail", concurrentUpdate, db::kSaveAttempts,
         "A mentés nem sikerült!\nEgy másik munkaállomás ugyanekkor ugyanezeket az adatokat módosította, ezért semmi sem "
         "került rögzítésre! Próbálja meg újra.",
         "Sikertelen mentés: FormMinta ZQueryMinta (minta_tetel, kulcs 1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TFormMinta &w = open();
        // Counts the tries still to be disturbed. The handler keeps a reference to it and stays
        // attached for the second DoPost below, which finds 0 and goes through undisturbed.
        int left = c.times;
        w.dataset().beforePost.add(
            [&](db::Dataset &) {
                if (left > 0) {
                    // Counted before the call, so that the try counts even when interfere() leaves
                    // by an exception.
                    --left;
                    c.interfere();
                }
            },
            &w);
        ASSERT_TRUE(w.dataset().locate("nev", "Alma"));
        w.DoEdit();
        auto *name = w.editorAs<ui::DBEdit>("nev");
        // With the cursor at the end the typed letters are appended: "Alma" and "fa" give
        // "Almafa".
        name->setCursorPosition(int(name->text().size()));
        type(name, "fa");
        dialogs.shown.clear();
        // The log goes on growing from case to case, so the checks look at what was added after
        // this point.
        const QString logBefore = logText();
        w.DoPost();

        if (*c.message) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
        }
        const QString logged = logText().mid(logBefore.size());
        if (*c.logged)
            EXPECT_TRUE(logged.contains(QString::fromUtf8(c.logged))) << logged.toStdString();
        else
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
        EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
        EXPECT_EQ(name->text(), "Almafa");
        EXPECT_TRUE(w.dataset().fieldByName("m_userid").isNull()) << "the stamps went with the rollback";
        // A row still in editing leaves Post as the one enabled button of the five.
        EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false, false, true}));
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        EXPECT_EQ(value("select nev from minta_tetel where tetel_kod = 1"), "Alma");

        dialogs.shown.clear();
        w.DoPost();
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
        // In SQL, joining with a null gives null, so this match also proves that the second save
        // set m_userid, which the rollback had cleared.
        EXPECT_EQ(value("select nev || '/' || m_userid from minta_tetel where tetel_kod = 1"), "Almafa/tesztelek");
        // The cases share one table. The next one needs 'Alma' to locate, an empty stamp to check
        // and the category that the third case's interference changes.
        database.exec("update minta_tetel set nev = 'Alma', kategoria = 'általános', m_userid = null where tetel_kod = 1");
        // The window goes before `left` does, since its beforePost handler refers to that
        // variable. `w` must not be used after this.
        window.reset();
    }
}

TEST_F(TemplateSaveFailureTest, ASaveThatASimultaneousWriteMadeFailIsTriedOnceMoreWithoutAWord)
{
    TFormMinta &w = open();
    int tries = 0;
    w.dataset().beforePost.add(
        [&](db::Dataset &) {
            // beforePost runs again for the second try, and the conflict is made in the first one
            // alone, so `tries` ends at 2.
            if (++tries == 1) {
                dm->ZConnection.exec(QStringLiteral("select count(*) from minta_tetel"));   // the snapshot
                database.exec("update minta_tetel set kategoria = 'különleges' where tetel_kod = 1");
            }
        },
        &w);
    ASSERT_TRUE(w.dataset().locate("nev", "Alma"));
    w.DoEdit();
    w.dataset().fieldByName("nev").setValue("Almafa");
    w.DoPost();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    // The category is the other connection's and the name is this window's. The repeated save must
    // not write back the category it had read before the conflict.
    EXPECT_EQ(value("select nev || '/' || kategoria || '/' || m_userid from minta_tetel where tetel_kod = 1"),
              "Almafa/különleges/tesztelek");
}

TEST_F(TemplateSaveFailureTest, ARowAnotherConnectionHoldsIsWaitedForAShortTimeThenNothingIsStored)
{
    TFormMinta &w = open();
    ASSERT_TRUE(w.dataset().locate("nev", "Alma"));
    // Another workstation has changed the row in a transaction it has not ended.
    auto holder = database.connect();
    // Declared after `holder`, so it is destroyed first: if an assertion ends the test early, the
    // transaction still ends before its connection goes.
    db::Transaction held(*holder);
    // The update locks the row until `held` ends, so the save below has to wait for it.
    holder->exec(QStringLiteral("update minta_tetel set kategoria = 'különleges' where tetel_kod = 1"));
    w.DoEdit();
    w.dataset().fieldByName("nev").setValue("Almafa");
    QElapsedTimer waited;
    waited.start();
    const QString logBefore = logText();
    w.DoPost();
    EXPECT_LT(waited.elapsed(), 3 * db::Connection::kLockWaitMs) << "a bounded wait";
    // The lower bound shows that the save did wait for the lock and did not give up at once. The
    // 500 ms are tolerance, as is the factor of three in the upper bound.
    EXPECT_GE(waited.elapsed(), db::Connection::kLockWaitMs - 500);
    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.shown[0].text, "A mentés nem sikerült!\nAz adatot egy másik munkaállomás éppen módosítja (a mentése "
                                     "még nem zárult le), ezért semmi sem került rögzítésre! Próbálja meg újra néhány "
                                     "másodperc múlva.");
    // 55P03 is PostgreSQL's code for a lock that could not be obtained.
    EXPECT_TRUE(logText().mid(logBefore.size()).contains("55P03"));
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit) << "what was typed stays, to be saved again";
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Almafa");
    EXPECT_FALSE(dm->ZConnection.inTransaction());

    // The other workstation ends its save: this one goes through, both changes kept.
    held.commit();
    dialogs.shown.clear();
    w.DoPost();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    // Both columns survive, so the save wrote the name without putting back the category it had
    // read before the other change.
    EXPECT_EQ(value("select nev || '/' || kategoria from minta_tetel where tetel_kod = 1"), "Almafa/különleges");
}

TEST_F(TemplateSaveFailureTest, TheLogNamesWhatFailedWithoutTheRowsValues)
{
    TFormMinta &w = open();
    ASSERT_TRUE(w.dataset().locate("nev", "Béka"));
    w.DoEdit();
    w.dataset().fieldByName("nev").setValue("TILTOTT");
    // This value is not the one refused. PostgreSQL's detail for a failed check quotes the whole
    // failing row, so a log that copied the detail would contain it.
    w.dataset().fieldByName("megjegyzes").setValue("Magas vérnyomás");
    const QString logBefore = logText();
    w.DoPost();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A mentés nem sikerült!\n"));
    const QString logged = logText().mid(logBefore.size());
    // What the log has to give: the window, the dataset, the table, the key of the row, the
    // server's error code for a failed check and the name of the constraint.
    for (const char *where : {"FormMinta", "ZQueryMinta", "minta_tetel", "kulcs 2", "23514", "minta_tetel_nev_check"})
        EXPECT_TRUE(logged.contains(QString::fromUtf8(where))) << where << " in " << logged.toStdString();
    for (const char *value : {"TILTOTT", "vérnyomás", "különleges"})
        EXPECT_FALSE(logged.contains(QString::fromUtf8(value))) << value << " in " << logged.toStdString();
}

TEST_F(TemplateSaveFailureTest, ANewRowWithoutAKeyStaysTypedAndCancelsWithoutAPhantomRow)
{
    // Keys 1 to 3 are taken, so the next one drawn from the sequence is an error.
    database.exec("ALTER SEQUENCE minta_tetel_tetel_kod_seq MAXVALUE 3");   // the three rows used it up
    TFormMinta &w = open();
    w.dataset().locate("nev", "Béka");
    // Starting the insert shows no error although no key is left: the key is drawn when the row is
    // saved.
    key(w.DBGrid, Qt::Key_Insert);
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert) << "the key is the insert's to take";
    EXPECT_TRUE(dialogs.shown.empty());
    w.dataset().fieldByName("nev").setValue("Gólya");
    w.dataset().fieldByName("kategoria").setValue("általános");
    w.DoPost();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("reached maximum value of sequence")) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert) << "the typed row stays";
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Gólya");
    EXPECT_TRUE(w.dataset().fieldByName("tetel_kod").isNull());
    EXPECT_EQ(value("select count(*) from minta_tetel"), "3");
    w.dataset().cancel();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    // The cancelled row has to go from the dataset and from the grid's model alike; a 4 in either
    // would be a row that was never stored.
    EXPECT_EQ(w.dataset().recordCount(), 3);
    EXPECT_EQ(w.DBGrid->tableModel().rowCount(), 3);
    w.DoEdit();
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit) << "the row can still be edited";
}

TEST_F(TemplateSaveFailureTest, TheWindowsHandlersRunAfterTheOpenRulesAndBeforeTheStamps)
{
    // Built by hand instead of with open(), because the handlers must be attached before show()
    // opens the dataset.
    window = std::make_unique<TFormMinta>();
    TFormMinta &w = *window;
    QString seenAtOpen, seenAtPost;
    w.dataset().afterOpen.add([&](db::Dataset &) { seenAtOpen = w.Panel_SzuresSav->Label_maxlines->text(); }, &w);
    w.dataset().beforePost.add([&](db::Dataset &d) { seenAtPost = d.fieldByName("m_userid").asString(); }, &w);
    w.show();
    EXPECT_EQ(seenAtOpen, "3") << "counted before the window's handler";
    w.DoEdit();
    // Nothing was typed, yet the post stores the stamp. The handler saw the field empty, so the
    // stamp is set after it has run.
    w.DoPost();
    EXPECT_EQ(seenAtPost, "") << "not stamped yet";
    EXPECT_EQ(value("select m_userid from minta_tetel where tetel_kod = 1"), "tesztelek");

    // The controller goes with the window; a shared dataset keeps none of its handlers.
    db::Query &shared = dm->ZQueryUser_Group;
    // The dataset belongs to `dm` and outlives the controller. A handler left behind would call
    // into a destroyed object at the next open, so the controller has to take its handlers off
    // when it goes.
    auto routines = std::make_unique<RecordRoutines>(shared, "user_group_kod", RecordControls{});
    EXPECT_FALSE(shared.beforeOpen.empty());
    routines.reset();
    EXPECT_TRUE(shared.beforeOpen.empty());
    EXPECT_TRUE(shared.afterOpen.empty());
}

TEST_F(TemplateSaveFailureTest, AWriteOutsideTheSaveFailsAsTheSaveDoes)
{
    // A value a button writes on a browsed row, and two rows written as one.
    TFormMinta &w = open();
    db::Query &d = w.dataset();
    ASSERT_TRUE(d.locate("nev", "Béka"));
    const QString logBefore = logText();
    // The row is only being browsed; PostNow runs the given write and posts it. The refusal is
    // reported by the false result and a dialog, not by an exception, and the row is left in
    // editing.
    EXPECT_FALSE(PostNow(d, [&d] { d.fieldByName("nev").setValue("TILTOTT"); }));
    EXPECT_EQ(d.state(), DatasetState::Edit) << "the value stays, to be saved again";
    EXPECT_EQ(d.fieldByName("nev").asString(), "TILTOTT");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A mentés nem sikerült!\nnew row for relation"))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(logText().mid(logBefore.size()).contains("Sikertelen mentés: ZQueryMinta"));
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    EXPECT_EQ(value("select nev from minta_tetel where tetel_kod = 2"), "Béka");
    d.fieldByName("nev").setValue("Békák");
    // Without a write to run, PostNow posts the edit still open from the refused try.
    EXPECT_TRUE(PostNow(d));
    EXPECT_EQ(value("select nev from minta_tetel where tetel_kod = 2"), "Békák");

    // The second write refused: the first one goes back too.
    db::Query other(&dm->ZConnection);
    other.sql = {"select * from minta_tetel where tetel_kod = 3"};
    other.open();
    dialogs.shown.clear();
    const bool written = WriteInTransaction(&dm->ZConnection, "kettő", [&] {
        other.edit();
        other.fieldByName("nev").setValue("Citromfa");
        other.post();
        // The check refuses this statement after other.post() has succeeded, so the rollback must
        // undo a row the dataset already took as saved and bring it back to editing.
        dm->ZConnection.exec(QStringLiteral("update minta_tetel set nev = 'TILTOTT' where tetel_kod = 1"));
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(other.state(), DatasetState::Edit) << "the posted row is back in editing with its value";
    EXPECT_EQ(other.fieldByName("nev").asString(), "Citromfa");
    // 'Békák' was saved on its own before and stays. 'Citrom' shows that the first write of the
    // pair was undone.
    EXPECT_EQ(value("select string_agg(nev, ',' order by tetel_kod) from minta_tetel"), "Alma,Békák,Citrom");
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // A row another workstation changed meanwhile: its own message alone,
    // and the lists given are read again.
    other.cancel();
    // `other` is not opened again after its cancel, so it still holds 'Citrom' as read. Its next
    // post meets 'Citrus' in the table and is refused.
    database.exec("update minta_tetel set nev = 'Citrus' where tetel_kod = 3");
    dialogs.shown.clear();
    EXPECT_FALSE(WriteInTransaction(
        &dm->ZConnection, "kettő",
        [&] {
            other.edit();
            other.fieldByName("nev").setValue("Citromfa");
            other.post();
        },
        {&other}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Az adatot időközben egy másik munkaállomás módosította, ezért nem rögzíthető! Az "
                                     "adatok újra beolvasásra kerülnek.");
    EXPECT_EQ(other.state(), DatasetState::Browse);
    EXPECT_EQ(other.fieldByName("nev").asString(), "Citrus");
}

TEST_F(TemplateSaveFailureTest, ARowAnotherWorkstationChangedMeanwhileIsReadAgainWithTheMessageAndOtherColumnsBothSurvive)
{
    const char *changedElsewhere = "Az adatot időközben egy másik munkaállomás módosította, ezért nem rögzíthető! Az "
                                   "adatok újra beolvasásra kerülnek.";
    // The table below holds this very pointer, and `gone` compares pointers, not text. A new case
    // for a deleted row has to use this variable and not a copy of the sentence.
    const char *deletedElsewhere = "A sort időközben egy másik munkaállomás törölte, ezért nem rögzíthető! Az adatok "
                                   "újra beolvasásra kerülnek.";
    const struct {
        const char *label;
        const char *elsewhere;   // the other workstation's save, stamps and all
        bool byMove;             // saved by a move to the next row instead of F2
        const char *stored;      // nev/kategoria/m_userid afterwards
        const char *refusal;     // the message, or null when saved
        // The 3 rows and the new 'Dió' make 4; with 'Alma' deleted it is 3 again. That 3 equals
        // the count before, so in that case the failing locate is what shows that the list was
        // read again.
        const char *listed;      // the rows the list counts afterwards
        const char *shown;       // the name the editor shows after the refusal
    } cases[] = {
        {"the same column, saved by F2", "update minta_tetel set nev = 'Alma B', m_userid = 'masik' where tetel_kod = 1", false,
         "Alma B/általános/masik", changedElsewhere, "4", "Alma B"},
        {"the same column, saved by a move", "update minta_tetel set nev = 'Alma B', m_userid = 'masik' where tetel_kod = 1",
         true, "Alma B/általános/masik", changedElsewhere, "4", nullptr},
        {"another column", "update minta_tetel set kategoria = 'különleges', m_userid = 'masik' where tetel_kod = 1", false,
         "Almafa/különleges/tesztelek", nullptr, "4", nullptr},
        {"the row deleted", "delete from minta_tetel where tetel_kod = 1", false, "<none>", deletedElsewhere, "3", "Béka"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TFormMinta &w = open();
        ASSERT_TRUE(w.dataset().locate("nev", "Alma"));
        // Runs after the window has read its rows and before the edit starts, so the user types on
        // an outdated row. In the first case the table already says 'Alma B' where the window read
        // 'Alma', and the save must not overwrite it.
        database.exec(QString::fromUtf8(c.elsewhere));
        database.exec("insert into minta_tetel (nev, kategoria) values ('Dió', 'általános')");   // and a new row
        w.DoEdit();
        auto *name = w.editorAs<ui::DBEdit>("nev");
        name->setCursorPosition(int(name->text().size()));
        type(name, "fa");
        dialogs.shown.clear();
        const QString logBefore = logText();
        if (c.byMove)
            ui::guarded([&] { w.dataset().next(); });
        else
            w.DoPost();

        EXPECT_EQ(value("select nev || '/' || kategoria || '/' || m_userid from minta_tetel where tetel_kod = 1"),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
        // Lets work queued during the save run before the count is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), c.listed) << "the list read again counts what is stored";
        EXPECT_EQ(w.dataset().recordCount(), QString::fromUtf8(c.listed).toInt());
        if (c.refusal) {
            ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(logText().mid(logBefore.size()).contains("FormMinta ZQueryMinta (minta_tetel, kulcs 1)"));
            // Read again: the list shows what the other workstation stored.
            const bool gone = c.refusal == deletedElsewhere;
            EXPECT_EQ(w.dataset().locate("tetel_kod", 1), !gone);
            if (!gone)
                EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Alma B");
            if (c.shown)
                EXPECT_EQ(name->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true, false}));
        } else {
            // The other workstation stamped m_userid too, and this save stamps it again. It still
            // goes through, so a changed stamp does not count as a conflict; a change to the typed
            // column does.
            EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
        }
        EXPECT_FALSE(dm->ZConnection.inTransaction());
        // Puts back the starting rows whichever case ran: the insert acts if the row was deleted,
        // the update undoes changed columns, and the delete removes the extra row.
        database.exec("insert into minta_tetel (tetel_kod, nev, kategoria) values (1, 'Alma', 'általános')"
                      " on conflict (tetel_kod) do nothing;"
                      "update minta_tetel set nev = 'Alma', kategoria = 'általános', m_userid = null where tetel_kod = 1;"
                      "delete from minta_tetel where nev = 'Dió'");
        window.reset();
    }
}

TEST_F(TemplateSaveFailureTest, ARuleThatEndsTheEditBeforeThePostIsNeverCountedAsSaved)
{
    TFormMinta &w = open();
    int afterSaves = 0;
    w.routines().afterSave.add([&] { ++afterSaves; });
    auto rule = std::make_unique<QObject>();
    // The cancel happens inside the save, before anything is written. The save must notice that no
    // edit is left and must not take the missing error for success.
    w.dataset().beforePost.add([](db::Dataset &d) { d.cancel(); }, rule.get());
    ASSERT_TRUE(w.dataset().locate("nev", "Alma"));
    const QString logBefore = logText();

    // The template's save and the save of a window outside it.
    w.DoEdit();
    w.dataset().fieldByName("nev").setValue("Almafa");
    w.DoPost();
    // Gives a queued afterSave the chance to run; without this the count could be 0 merely because
    // it had not come yet.
    QApplication::processEvents();
    EXPECT_EQ(afterSaves, 0);
    // The cancel returned the dataset to browsing and dropped the typed name, so the second save
    // needs its own edit.
    w.DoEdit();
    w.dataset().fieldByName("nev").setValue("Almafa");
    EXPECT_FALSE(PostInTransaction(w.dataset()));

    EXPECT_TRUE(dialogs.shown.empty()) << "the rule's choice is silent";
    EXPECT_EQ(value("select count(*) from minta_tetel where nev = 'Almafa'"), "0");
    // One entry for each of the two saves: no dialog appears, but the log keeps both.
    EXPECT_EQ(logText().mid(logBefore.size()).count("Megszakított mentés"), 2) << logText().toStdString();
}
