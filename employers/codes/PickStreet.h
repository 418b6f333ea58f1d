#pragma once
// The street picker for a caller's address: opens the street table in select
// mode and, unless the user left it without a pick, writes the chosen street
// into the caller's row, left in editing and unposted for the caller's save.
#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

// True when a street was written into `field` of the current row of `target`.
bool PickStreet(db::Dataset &target, const QString &field);

} // namespace zenka
