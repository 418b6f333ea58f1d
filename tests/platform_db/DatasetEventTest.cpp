/*
 * Checks the handler lists of a dataset's events on a table in memory, so no server is needed.
 * Handlers may be tied to a QObject, and they leave the list when that owner is destroyed or is
 * named in remove. The tests start a run by opening the table or by going to its first row, then
 * compare the log or the counters that the handlers wrote.
 */
#include "platform/db/MemTable.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using namespace zenka::db;

namespace {
std::unique_ptr<MemTable> table()
{
    auto t = std::make_unique<MemTable>();
    t->addField("kod", FieldType::Integer);
    return t;
}
} // namespace

TEST(DatasetEvent, HandlersRunInTheirOrderAndGoWithTheirOwners)
{
    auto t = table();
    QStringList log;
    // Makes a handler that writes its name into the log. It refers to the log itself, which is
    // declared after the table but is not touched by the table's destruction unless a handler runs
    // then.
    auto note = [&log](const char *what) { return [&log, what](Dataset &) { log << what; }; };
    auto window = std::make_unique<QObject>();
    QObject controller;
    t->afterOpen.add(note("ablak"), window.get());
    t->afterOpen.addLast(note("utolsó"), &controller);
    t->afterOpen.add(note("adatmodul"));
    t->afterOpen.addFirst(note("első"), &controller);
    t->afterOpen.add(note("ablak 2"), window.get());
    // "ablak 2" is added last but runs before "utolsó", because addLast keeps its place at the end
    // against later plain adds.
    t->open();
    EXPECT_EQ(log, (QStringList{"első", "ablak", "adatmodul", "ablak 2", "utolsó"}));

    window.reset();
    log.clear();
    // The table is still open, and closing it first lets the next open fire the event again.
    t->close();
    t->open();
    EXPECT_EQ(log, (QStringList{"első", "adatmodul", "utolsó"})) << "the window's two handlers went with it";

    t->afterOpen.remove(&controller);
    log.clear();
    t->close();
    t->open();
    EXPECT_EQ(log, QStringList{"adatmodul"});
    EXPECT_FALSE(t->afterOpen.empty());
    EXPECT_TRUE(t->beforeOpen.empty());
}

TEST(DatasetEvent, HandlersAddedOrRemovedWhileItRunsDoNotBreakTheRun)
{
    auto t = table();
    t->open();
    QObject first, second;
    int late = 0, removed = 0;
    bool once = true;
    t->afterScroll.add(
        [&](Dataset &d) {
            // Just the first run changes the list; otherwise each run would add one more counting
            // handler.
            if (once) {
                once = false;
                d.afterScroll.add([&late](Dataset &) { ++late; });
                d.afterScroll.remove(&second);
            }
        },
        &first);
    t->afterScroll.add([&removed](Dataset &) { ++removed; }, &second);
    t->first();
    EXPECT_EQ(removed, 0) << "removed before its turn";
    EXPECT_EQ(late, 0) << "added during the run: runs from the next time";
    t->first();
    EXPECT_EQ(late, 1);

    t->afterScroll.add([](Dataset &) { throw DbError("hiba"); }, &first);
    t->afterScroll.add([&late](Dataset &) { ++late; });
    EXPECT_THROW(t->first(), DbError);
    // The counter stood at 1. The handler added during the first run comes before the throwing one
    // and makes it 2; the new one behind the throw is never reached.
    EXPECT_EQ(late, 2) << "a throw stops the handlers after it";
}

// A window bound to a dataset of the data module, which outlives it.
TEST(DatasetEvent, AWindowOnASharedDatasetLeavesNothingBehind)
{
    auto shared = table();
    struct Window : QObject {
        int calls = 0;
    };
    int total = 0;
    for (int showing = 0; showing < 3; ++showing) {
        auto w = std::make_unique<Window>();
        Window *self = w.get();
        // Opening fires these three events once each, on an empty table too, so a window counts 3
        // calls and three windows make 9.
        for (DatasetEvent *e : {&shared->beforeOpen, &shared->afterOpen, &shared->afterScroll})
            e->add([self, &total](Dataset &) { ++self->calls, ++total; }, self);
        shared->open();
        EXPECT_EQ(self->calls, 3);
        shared->close();
    }
    shared->open();
    EXPECT_EQ(total, 9) << "no handler of a destroyed window ran";
    EXPECT_TRUE(shared->beforeOpen.empty());
}
