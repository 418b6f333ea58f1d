#pragma once
// Runs a piece of work in an explicit transaction on the connection: commits
// when it succeeds, rolls back and passes the error on when it fails. Without
// a connection the work runs as it is (each statement commits at once).
#include "platform/db/Connection.h"

#include <functional>

namespace zenka::db {

void runInTransaction(Connection *connection, const std::function<void()> &work);

} // namespace zenka::db
