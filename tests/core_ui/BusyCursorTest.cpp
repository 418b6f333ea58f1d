// The hourglass of the connection's statements: up while each statement runs,
// taken away after it also when it fails, and never a cursor of someone else,
// not even when a record window opens and counts its list.
#include "platform/ui/BusyCursor.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QGuiApplication>
#include <algorithm>

using namespace zenka;
using namespace zenka::test;

namespace {
class BusyCursorTest : public TemplateFixture {};
} // namespace

TEST_F(BusyCursorTest, WaitCursorDuringEachStatementAndTheCallersCursorStays)
{
    ui::BusyCursor busy(dm->ZConnection);
    const auto hook = dm->ZConnection.busyHook;
    std::vector<int> during;   // the cursor while each statement ran
    dm->ZConnection.busyHook = [&](bool on) {
        hook(on);
        if (on)
            during.push_back(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1);
    };
    // A routine's own cursor, put up before the database work.
    QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));

    EXPECT_THROW(dm->ZConnection.exec("select * from nincs_ilyen_tabla"), db::DbError);
    EXPECT_EQ(busy.depth(), 0);
    open();   // opens the list and counts its rows
    EXPECT_GT(during.size(), 2u);
    EXPECT_EQ(std::count(during.begin(), during.end(), int(Qt::WaitCursor)), std::ptrdiff_t(during.size()));
    EXPECT_EQ(busy.depth(), 0);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

    // A "done" that had no "busy" before it takes nothing away.
    hook(false);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "exactly one cursor was left: the routine's own";
}
