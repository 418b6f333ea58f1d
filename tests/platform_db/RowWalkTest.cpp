/*
 * Checks that a walk visits every row of an open dataset while an edit is pending, without posting
 * the edit, moving the current row for good or running scroll handlers and change signals. One
 * test starts an edit, walks the rows, tries forbidden calls on the way, and then posts and
 * scrolls to show that normal behaviour returns.
 */
#include "platform/db/RowWalk.h"
#include "tests/platform_db/DatasetFixture.h"

using namespace zenka;
using namespace zenka::db;

namespace {
class RowWalkTest : public test::DatasetFixture {};
} // namespace

TEST_F(RowWalkTest, AWalkReadsEveryRowWithoutPostingScrollingOrTellingTheControls)
{
    auto q = query({"select * from szemely order by szemely_kod"});
    q->open();
    q->locate("nev", "ágnes");
    q->edit();
    q->fieldByName("varos").setValue("Tata");
    // The counters are attached after locate and edit, so they count only what the walk itself
    // causes.
    int scrolls = 0, notices = 0;
    q->beforeScroll.add([&scrolls](Dataset &) { ++scrolls; });
    q->afterScroll.add([&scrolls](Dataset &) { ++scrolls; });
    QObject::connect(q.get(), &Dataset::rowChanged, [&] { ++notices; });
    QObject::connect(q.get(), &Dataset::stateChanged, [&] { ++notices; });
    QObject::connect(q.get(), &Dataset::rowsReset, [&] { ++notices; });

    QStringList seen;
    q->forEachRow([&] {
        seen << q->fieldByName("nev").asString() + "/" + q->fieldByName("varos").asString();
        // Row 3 is not the edited row, which is row 2, so every call here that would change data
        // or state must throw.
        if (q->recNo() == 3) {
            EXPECT_THROW(q->fieldByName("varos").setValue("x"), DbError) << "only the edited row takes values";
            EXPECT_THROW(q->post(), DbError);
            EXPECT_THROW(q->append(), DbError);
            EXPECT_THROW(q->close(), DbError);
            // The inner walk ends with this block and has to put the outer one back on row 3; if
            // last() kept its effect, the fourth row would be missing from seen.
            RowWalk inner(*q);   // walks nest
            q->last();
        }
    });
    EXPECT_EQ(seen, (QStringList{"Ödön/Győr", "ágnes/Tata", "Őrs/", "Béla/Eger"})) << "the edited row as typed";
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(q->state(), DatasetState::Edit);
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->fieldByName("varos").asString(), "Tata");
    EXPECT_EQ(serverValue("select varos from szemely where nev = 'ágnes'"), "Pécs") << "the pending edit was not posted";

    q->post();
    EXPECT_EQ(serverValue("select varos from szemely where nev = 'ágnes'"), "Tata");
    EXPECT_EQ(scrolls, 0);
    q->next();
    // One step runs beforeScroll and afterScroll once each, hence 2.
    EXPECT_EQ(scrolls, 2) << "outside a walk the handlers run again";
}
