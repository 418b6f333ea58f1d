#pragma once
// The guard of an explicit transaction:
//
//     db::Transaction guard(connection);
//     ... statements, posts ...
//     guard.commit();
//
// The outermost guard on a connection begins a serializable transaction and
// commits it; a guard inside another sets a savepoint and releases it. A
// guard left without commit (an error) rolls its step back: the whole
// transaction, or to its savepoint. Datasets posted inside a step that is
// rolled back return to the state they had before (Connection::onRollback).
//
// A transaction whose connection was reopened meanwhile is dead: its later
// statements and its commit throw DbError instead of autocommitting on the
// new session; rolling it back does not throw.
#include "platform/db/Connection.h"

#include <functional>

namespace zenka::db {

class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Commits the step (COMMIT, or RELEASE of the savepoint). On failure the
    // step is rolled back and DbError thrown. Inner guards must be done.
    void commit();
    // Rolls the step back now; never throws for a lost connection.
    void rollback();
    bool active() const { return !done_; }

private:
    Connection &c_;
    int level_;
    bool done_ = false;
};

// Runs a piece of work in a transaction step on the connection: commits when
// it succeeds, rolls back and passes the error on when it fails. Without a
// connection the work runs as it is (each statement commits at once).
void runInTransaction(Connection *connection, const std::function<void()> &work);

// As runInTransaction, for a save: when the server refuses the transaction
// with a serialization failure (another session's simultaneous write, or the
// server's own overcaution while an older serializable transaction is still
// open somewhere on it), the work runs again in a fresh transaction, after a
// short pause that grows from try to try (kFirstSavePauseMs, four times longer
// each time); only the failure of the last of kSaveAttempts tries reaches the
// caller. Inside an already open transaction the failure has ended that
// transaction too, so nothing is run again there. The work must bear running
// more than once (a dataset's post does: a rolled-back post puts its row back
// into editing).
inline constexpr int kSaveAttempts = 5;   // pauses of 50, 200, 800 and 3200 ms: some 4 s at most
inline constexpr int kFirstSavePauseMs = 50;
void runSaveInTransaction(Connection *connection, const std::function<void()> &work);

} // namespace zenka::db
