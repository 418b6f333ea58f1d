#include "platform/ui/BusyCursor.h"

#include "platform/db/Connection.h"

#include <QCursor>
#include <QGuiApplication>

namespace zenka::ui {

BusyCursor::BusyCursor(db::Connection &connection) : connection_(connection)
{
    connection_.busyHook = [this](bool on) { busy(on); };
}

BusyCursor::~BusyCursor()
{
    connection_.busyHook = nullptr;
    while (depth_ > 0)
        busy(false);
}

void BusyCursor::busy(bool on)
{
    if (on) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++depth_;
    } else if (depth_ > 0) {
        // A "done" without its "busy" (the hook was installed between the two)
        // must not take away another routine's cursor.
        --depth_;
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace zenka::ui
