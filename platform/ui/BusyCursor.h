#pragma once
// The hourglass while the database works: installed on a connection, it puts
// the wait cursor over the program before each statement and takes it away
// after. It only ever takes away the cursors it put up itself, so a routine's
// own cursor stays, also when a statement fails.
#include <functional>

namespace zenka::db {
class Connection;
}

namespace zenka::ui {

class BusyCursor {
public:
    // Installs itself as the connection's busy hook (replacing any other).
    explicit BusyCursor(db::Connection &connection);
    // Removes the hook and takes away a cursor it still holds.
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Wait cursors put up and not yet taken away.
    int depth() const { return depth_; }

private:
    void busy(bool on);

    db::Connection &connection_;
    int depth_ = 0;
};

} // namespace zenka::ui
