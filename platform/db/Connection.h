#pragma once
// The program's one database connection over libpq: serializable isolation,
// UTF8, every statement outside an explicit transaction committed at once.
// Explicit transactions nest through db::Transaction guards (Transaction.h).
//
// A transaction step's opening (BEGIN, SAVEPOINT) and a savepoint's release
// are held back and sent with the next statement, in one libpq pipeline (or
// in front of the next script): a row posted in a savepoint step of its own
// costs one round trip, as a bare statement does. A step in which no
// statement ran sends nothing; COMMIT ends the savepoints still unreleased.
//
// After every statement the connection compares the server's transaction
// state with its guards: a statement that opened a transaction no guard
// holds (a typed BEGIN) is rolled back, one that ended the guards'
// transaction (a COMMIT in a script) leaves the guards dead; either is an
// error (ZN005) and a line in the program's log.
#include "platform/db/DbError.h"
#include "platform/db/Values.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace zenka::db {

struct ConnectionParams {
    QString host;
    QString port;      // text as the settings hold it; must be a whole number
    QString database;
    QString user;
    QString password;
};

// A result set; shared so that a dataset's buffer can keep it alive.
using ResultPtr = std::shared_ptr<PGresult>;

// What the catalogue says of one column of a table.
struct ColumnMeta {
    QString name;
    bool notNull = false;
    bool hasDefault = false;
    bool isKey = false;     // part of the primary key
    QString sequence;       // the serial sequence behind the default, if any
};

struct TableMeta {
    Oid oid = 0;
    QString name;
    std::vector<ColumnMeta> columns;  // by attribute number - 1 (dropped columns empty)
    QStringList keyColumns;
    const ColumnMeta *column(int attnum) const
    {
        return attnum >= 1 && attnum <= int(columns.size()) ? &columns[attnum - 1] : nullptr;
    }
};

class Connection {
public:
    // How long a statement waits for a row or table another session holds
    // in an open transaction before it fails (SQLSTATE 55P03).
    static constexpr int kLockWaitMs = 5000;

    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens with the given values; throws DbError (also for an empty or
    // non-numeric port, before the server is asked). Every open starts a new
    // generation: a transaction begun before it is dead (see Transaction).
    void open(const ConnectionParams &params);
    void reopen() { open(params_); }
    // Opens again with the last values, giving up on an address that has not
    // answered within `connectTimeoutSeconds` (libpq waits 2 at least).
    void reopen(int connectTimeoutSeconds);
    void close();
    bool isOpen() const { return conn_ != nullptr; }
    const ConnectionParams &params() const { return params_; }
    quint64 generation() const { return generation_; }
    // The value libpq uses for a connection option ("keepalives_idle") on
    // the open connection; empty when closed or not set.
    QString option(const char *keyword) const;

    // Explicit transactions are opened with a Transaction guard only.
    bool inTransaction() const { return !levels_.empty(); }
    int transactionDepth() const { return int(levels_.size()); }
    // True while a transaction begun before the last (re)open is still
    // held by its guards: its statements fail until the guards roll it back.
    bool transactionLost() const { return !levels_.empty() && txGeneration_ != generation_; }
    // Work that puts an in-memory change back if the innermost open
    // transaction step is rolled back (a dataset's posted row). Kept by the
    // enclosing step when the inner one is released; dropped at the commit.
    // Outside a transaction it is dropped at once.
    void onRollback(std::function<void()> undo);

    // How often a statement's text is sent: a text sent again and again (an
    // insert of one table and column set) is prepared once on the session
    // and executed by name after that. A name the server no longer accepts
    // (another session changed the table: 0A000; the name dropped by
    // DEALLOCATE or DISCARD: 26000) is prepared afresh and run once more,
    // without a word; inside a transaction the first run of a name in it
    // has a savepoint of its own for that. At most kMostPrepared names are
    // kept; past them the least used one is dropped on the server too.
    enum class Reuse { Once, Often };
    static constexpr int kMostPrepared = 256;
    // The names this session holds prepared on the server by this class.
    int preparedCount() const { return int(prepared_.size()); }

    // One statement with bound parameters ($1, $2, ...), text results.
    ResultPtr exec(const QString &sql, const std::vector<QVariant> &params = {});
    ResultPtr exec(const QByteArray &sql, const std::vector<QByteArray> &params, const std::vector<bool> &nulls,
                   const std::vector<Oid> *types = nullptr, Reuse reuse = Reuse::Once);
    // A script of several statements run as one batch (no parameters).
    // Inside a transaction a script that ends or opens one itself (COMMIT,
    // BEGIN, ...) is refused before it is sent (ZN006).
    void execScript(const QString &script);
    // Sends the transaction steps still held back; for a caller that talks
    // to handle() itself inside a transaction. Every statement of this class
    // does it on its own.
    void sendHeldSteps();
    // The server's version number (for example 150018).
    int serverVersion() const;

    // Catalogue facts of a table, cached for the connection's life.
    std::shared_ptr<const TableMeta> tableMeta(Oid table);
    std::shared_ptr<const TableMeta> tableMeta(const QString &name);

    // Called with true before and false after each statement (hourglass cursor).
    std::function<void(bool)> busyHook;
    // Called with each statement's text and bound values (a null value as a
    // null QByteArray) before it is sent; the benchmarks record what a window runs.
    std::function<void(const QByteArray &sql, const std::vector<QByteArray> &params)> statementHook;

    PGconn *handle() const { return conn_; }

private:
    friend class Transaction;
    struct Level {
        std::vector<std::function<void()>> undo;
        bool sent = false;      // its BEGIN or SAVEPOINT has reached the server
    };
    struct Prepared {
        QByteArray name;
        quint64 uses = 0;
    };
    // How a statement goes with its preparation in one pipeline.
    enum class Prepare { No, Fresh, Replace };   // Replace: DEALLOCATE the name first
    ResultPtr check(PGresult *r);
    void ensureOpen() const;
    // ensureOpen, and no statement of a lost or ended transaction.
    void ensureUsable() const;
    // A simple query; with `agreeAfter` the transaction states are compared after it.
    ResultPtr run(const QByteArray &sql, bool agreeAfter = true);
    // Compares the server's transaction state with the guards after a
    // statement (`failed`: it gave an error, which the caller throws) and
    // mends a difference as far as it can; throws ZN005 for it otherwise.
    void agreeWithServer(bool failed);
    // One statement by text, or by the name of its prepared form.
    ResultPtr send(const QByteArray &sql, int count, const Oid *types, const char *const *values,
                   const QByteArray &name = {}, Prepare prepare = Prepare::No, const QByteArray &key = {});
    ResultPtr execNamed(const QByteArray &sql, int count, const Oid *types, const char *const *values);
    // Gives the name for a statement not prepared yet, making room for it.
    QByteArray newPreparedName();
    // Drops the names forgotten by the cache on the server (outside a transaction only).
    void dropForgottenNames();
    // The held-back steps, taken to be sent now.
    std::vector<QByteArray> takeHeld();
    // The same joined into one simple query's text ("step; step; ").
    QByteArray takeHeldBatch();
    // The held-back steps, the preparation of the statement as `name` (when
    // `prepare`) and the statement (by `name` when it has one) in one
    // pipeline; the statement's result. `key` is its entry in prepared_.
    ResultPtr runPipelined(const QByteArray &sql, int count, const Oid *types, const char *const *values,
                           const QByteArray &name, Prepare prepare, const QByteArray &key);
    // Transaction steps, for Transaction only.
    void beginLevel();
    void releaseLevel();
    void rollbackLevel(bool tellServer = true);
    void runUndo(Level &level);

    PGconn *conn_ = nullptr;
    ConnectionParams params_;
    int connectTimeout_ = 10;   // seconds, for each address of the host
    quint64 generation_ = 0;
    quint64 txGeneration_ = 0;      // the generation the open transaction began in
    std::vector<Level> levels_;     // [0]: the transaction, then one per savepoint
    std::vector<QByteArray> held_;  // step statements not sent yet, in order
    // The server ended the transaction the guards hold (a script's COMMIT).
    bool transactionEnded_ = false;
    QHash<QByteArray, Prepared> prepared_;    // text and types -> name on the server
    quint64 preparedCount_ = 0;     // names given on this session
    std::vector<QByteArray> forgotten_;     // names dropped from prepared_, still on the server
    // Names run in the open transaction since its last rollback: their
    // table is locked by it, so no other session changes it meanwhile.
    QSet<QByteArray> runInTransaction_;
    QHash<Oid, std::shared_ptr<const TableMeta>> meta_;
};

} // namespace zenka::db
