#include "platform/db/Connection.h"

#include "platform/db/CopyData.h"
#include "platform/db/SqlParams.h"
#include "platform/db/SqlScan.h"
#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace zenka::db {

namespace {

QString quoteConnValue(const QString &v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

DbError errorFromResult(const PGresult *r, PGconn *conn)
{
    auto field = [r](int code) { return QString::fromUtf8(r ? PQresultErrorField(r, code) : nullptr); };
    QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    QString full = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    if (full.isEmpty())
        full = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString state = field(PG_DIAG_SQLSTATE);
    if (state.isEmpty() && PQstatus(conn) == CONNECTION_BAD)
        state = QStringLiteral("08006");
    DbError e(full.isEmpty() ? primary : full, state);
    e.primary = primary.isEmpty() ? full : primary;
    e.detail = field(PG_DIAG_MESSAGE_DETAIL);
    e.hint = field(PG_DIAG_MESSAGE_HINT);
    e.schema = field(PG_DIAG_SCHEMA_NAME);
    e.table = field(PG_DIAG_TABLE_NAME);
    e.column = field(PG_DIAG_COLUMN_NAME);
    e.constraint = field(PG_DIAG_CONSTRAINT_NAME);
    return e;
}

// Connects like PQconnectdb, but with the server's errors in their verbose
// form, so that a refused login is known by the server's SQLSTATE (a missing
// database 3D000, a wrong password 28P01) and not by its text, which the
// server may give in any language. The wait for the server lasts
// `timeoutSeconds` per address tried (0: no limit), as libpq's own.
// Gives the connection or throws the refusal: its text in the usual form,
// `sqlState` the server's code, or 08001 when the server was never reached.
PGconn *connectReadingState(const QByteArray &info, int timeoutSeconds)
{
    PGconn *c = PQconnectStart(info.constData());
    if (!c)
        throw DbError(QStringLiteral("out of memory"), QStringLiteral("08001"));
    PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
    auto fail = [c](const QString &why) {
        QString text = why.isEmpty() ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : why;
        PQfinish(c);
        // The verbose form puts the code after the severity ("FATAL:  3D000:
        // ...") and the server's source location on a line of its own.
        static const QRegularExpression code(QStringLiteral(":  ([0-9A-Z]{5}): "));
        static const QRegularExpression location(QStringLiteral("^[^\\n:]+:  [^\\n]*\\.c:[0-9]+$\\n?"),
                                                 QRegularExpression::MultilineOption);
        QString state = QStringLiteral("08001");
        if (const QRegularExpressionMatch m = code.match(text); m.hasMatch()) {
            state = m.captured(1);
            text.replace(code, QStringLiteral(":  "));
            text.remove(location);
        }
        DbError e(text.trimmed(), state);
        throw e;
    };
    if (PQstatus(c) == CONNECTION_BAD)
        fail({});
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::seconds(timeoutSeconds);
    int socket = -1;
    Clock::time_point deadline;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK) {
        if (state == PGRES_POLLING_FAILED)
            fail({});
        // libpq opens a new socket for each address it tries: each gets its time.
        if (PQsocket(c) != socket) {
            socket = PQsocket(c);
            deadline = Clock::now() + limit;
        }
        int waitMs = -1;
        if (timeoutSeconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                fail(QStringLiteral("connection to server at \"%1\", port %2 failed: timeout expired")
                         .arg(QString::fromUtf8(PQhost(c)), QString::fromUtf8(PQport(c))));
            waitMs = int(left);
        }
        pollfd wait{};
        wait.fd = socket;
        wait.events = state == PGRES_POLLING_READING ? POLLIN : POLLOUT;
#ifdef _WIN32
        const int ready = WSAPoll(&wait, 1, waitMs);
#else
        const int ready = ::poll(&wait, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
#endif
        if (ready < 0)
            fail(QStringLiteral("could not wait for the server: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (ready == 0)
            continue;   // the deadline is checked above
        state = PQconnectPoll(c);
    }
    PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
    return c;
}

struct Busy {
    explicit Busy(const std::function<void(bool)> &h) : hook(h) { if (hook) hook(true); }
    ~Busy() { if (hook) hook(false); }
    const std::function<void(bool)> &hook;
};

} // namespace

Connection::~Connection() { close(); }

void Connection::open(const ConnectionParams &p)
{
    close();
    params_ = p;
    static const QRegularExpression digitsOnly(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (!digitsOnly.match(p.port).hasMatch())
        throw DbError(QStringLiteral("'%1' nem érvényes egész szám").arg(p.port));
    QString info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 connect_timeout=%5 client_encoding=UTF8")
                       .arg(quoteConnValue(p.host), p.port.trimmed(), quoteConnValue(p.database), quoteConnValue(p.user),
                            QString::number(connectTimeout_));
    // A half-open network connection (a cable pulled, a server gone without a
    // word) fails within seconds: TCP keepalive probes after 5 idle seconds,
    // every 2 seconds, 3 unanswered end it; data unacknowledged for 10 seconds
    // ends it too. A long statement the server is working on is not cut: the
    // server's side answers the probes meanwhile. (Local sockets ignore these.)
    info += QStringLiteral(" keepalives=1 keepalives_idle=5 keepalives_interval=2 keepalives_count=3"
                           " tcp_user_timeout=10000");
    if (!p.password.isEmpty())
        info += QStringLiteral(" password=") + quoteConnValue(p.password);
    conn_ = connectReadingState(info.toUtf8(), connectTimeout_);
    ++generation_;
    meta_.clear();
    held_.clear();
    prepared_.clear();
    forgotten_.clear();
    runInTransaction_.clear();
    preparedCount_ = 0;
    // A statement waits for a row or table that another session holds in an
    // open transaction only a few seconds (kLockWaitMs), then fails with
    // 55P03: a save never freezes the program on another workstation's
    // unfinished write.
    run("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE;"
        "SET client_encoding = 'UTF8'; SET datestyle = 'ISO, YMD'; SET lock_timeout = " +
        QByteArray::number(kLockWaitMs) + ";");
}

QString Connection::option(const char *keyword) const
{
    if (!conn_)
        return {};
    QString value;
    PQconninfoOption *options = PQconninfo(conn_);
    for (PQconninfoOption *o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, keyword) == 0 && o->val)
            value = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return value;
}

void Connection::reopen(int connectTimeoutSeconds)
{
    const int usual = connectTimeout_;
    connectTimeout_ = connectTimeoutSeconds;
    try {
        open(params_);
    } catch (...) {
        connectTimeout_ = usual;
        throw;
    }
    connectTimeout_ = usual;
}

void Connection::close()
{
    if (conn_) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    meta_.clear();
    held_.clear();
    prepared_.clear();
    forgotten_.clear();
}

static DbError notOpen() { return DbError(QStringLiteral("Nincs kapcsolat az adatbázissal!"), QStringLiteral("08003")); }

void Connection::ensureOpen() const
{
    if (!conn_)
        throw notOpen();
}

static DbError lostTransaction()
{
    return DbError(QStringLiteral("Megszakadt a kapcsolat az adatbázissal, a megkezdett tranzakció elveszett!"),
                   QStringLiteral("08007"));
}

static DbError endedTransaction()
{
    return DbError(QStringLiteral("Egy utasítás lezárta a program tranzakcióját, ezért annak további lépései nem hajthatók "
                                  "végre; a már lefutott módosítások nem vonhatók vissza!"),
                   QStringLiteral("ZN005"));
}

// libpq keeps the session's state from the server's every answer, also to
// statements sent through the handle: a transaction the guards started that
// is idle there has ended behind their back.
static bool idleOnServer(PGconn *conn)
{
    return conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE;
}

static void logDisagreement(const DbError &e)
{
    system::ProgramLog::write(QStringLiteral("Adatbázis-kapcsolat"),
                              QStringLiteral("A szerver tranzakciós állapota eltért a programétól: ") + e.message());
}

void Connection::ensureUsable() const
{
    ensureOpen();
    // The statement would autocommit on the new session, outside the
    // transaction that the caller believes it is in.
    if (transactionLost())
        throw lostTransaction();
    if (!inTransaction())
        return;
    // Checked before anything is sent: a statement of guards whose
    // transaction the server ended meanwhile never runs (it would commit).
    if (!transactionEnded_ && levels_.front().sent && idleOnServer(conn_)) {
        const_cast<Connection *>(this)->transactionEnded_ = true;   // the check only records what is so
        logDisagreement(endedTransaction());
    }
    if (transactionEnded_)
        throw endedTransaction();
}

ResultPtr Connection::run(const QByteArray &sql, bool agreeAfter)
{
    ensureOpen();
    if (statementHook)
        statementHook(sql, {});
    Busy busy(busyHook);
    // One simple query: the held steps, then the statement (its result is the last).
    const QByteArray text = held_.empty() ? sql : takeHeldBatch() + sql;
    ResultPtr r;
    try {
        r = check(PQexec(conn_, text.constData()));
    } catch (const DbError &) {
        if (agreeAfter)
            agreeWithServer(true);
        throw;
    }
    if (agreeAfter)
        agreeWithServer(false);
    return r;
}

void Connection::agreeWithServer(bool failed)
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS && status != PQTRANS_INERROR)
        return;
    const bool serverIn = status != PQTRANS_IDLE;
    const bool guardsIn = !levels_.empty() && levels_.front().sent && !transactionEnded_ && !transactionLost();
    if (serverIn == guardsIn)
        return;
    DbError e = endedTransaction();
    if (serverIn) {
        // A transaction no guard holds (a BEGIN typed or in a script): ended
        // here, so that the next statements commit as the program expects.
        PQclear(PQexec(conn_, "ROLLBACK"));
        e = DbError(QStringLiteral("Az utasítás tranzakciót nyitott meg, amelyet a program nem kezel, ezért az "
                                   "visszavonásra került!"),
                    QStringLiteral("ZN005"));
    } else {
        // The guards' transaction is gone on the server: its later steps fail,
        // its guards roll back without a word to the server.
        transactionEnded_ = true;
    }
    logDisagreement(e);
    if (!failed)
        throw e;
}

QByteArray Connection::takeHeldBatch()
{
    QByteArray batch;
    for (const QByteArray &step : takeHeld())
        batch += step + "; ";
    return batch;
}

std::vector<QByteArray> Connection::takeHeld()
{
    for (Level &level : levels_)
        level.sent = true;
    return std::exchange(held_, {});
}

void Connection::sendHeldSteps()
{
    // Also with nothing held: a caller about to talk to the handle learns
    // of a transaction ended on the server before it sends anything.
    ensureUsable();
    if (held_.empty())
        return;
    Busy busy(busyHook);
    check(PQexec(conn_, takeHeldBatch().constData()));
}

// ------------------------------------------------------------ transactions

void Connection::onRollback(std::function<void()> undo)
{
    if (!levels_.empty() && undo)
        levels_.back().undo.push_back(std::move(undo));
}

static QByteArray savepointName(size_t level) { return "zenka_sp" + QByteArray::number(qulonglong(level)); }

void Connection::beginLevel()
{
    // Held back until a statement runs in the step.
    if (levels_.empty()) {
        ensureOpen();
        held_.push_back("BEGIN ISOLATION LEVEL SERIALIZABLE");
        txGeneration_ = generation_;
        transactionEnded_ = false;
        runInTransaction_.clear();
    } else {
        ensureUsable();
        held_.push_back("SAVEPOINT " + savepointName(levels_.size()));
    }
    levels_.emplace_back();
}

void Connection::releaseLevel()
{
    if (levels_.size() == 1 && levels_.front().sent && !transactionEnded_ && !transactionLost() && idleOnServer(conn_)) {
        transactionEnded_ = true;   // ended on the server: no COMMIT is sent for it
        logDisagreement(endedTransaction());
    }
    if (transactionLost() || transactionEnded_) {
        const DbError e = transactionEnded_ ? endedTransaction() : lostTransaction();
        rollbackLevel();
        throw e;
    }
    // A step whose opening was never sent had no statement in it: its
    // opening is the last held step (the inner ones went the same way).
    const bool sent = levels_.back().sent;
    if (levels_.size() == 1) {
        // The commit ends the savepoints whose release is still held.
        held_.clear();
        if (!sent) {
            levels_.pop_back();
            return;
        }
        ResultPtr r;
        try {
            r = run("COMMIT", false);
        } catch (...) {
            rollbackLevel(false);   // a failed commit ends the transaction on the server
            throw;
        }
        // COMMIT of a transaction that an error aborted answers ROLLBACK.
        if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
            rollbackLevel(false);
            throw DbError(QStringLiteral("A tranzakciót egy korábbi hiba miatt a szerver visszavonta, a módosítások "
                                         "nem kerültek mentésre!"),
                          QStringLiteral("25P02"));
        }
        levels_.pop_back();
        dropForgottenNames();
        return;
    }
    if (sent)
        held_.push_back("RELEASE SAVEPOINT " + savepointName(levels_.size() - 1));
    else
        held_.pop_back();
    Level done = std::move(levels_.back());
    levels_.pop_back();
    auto &parent = levels_.back().undo;
    parent.insert(parent.end(), std::make_move_iterator(done.undo.begin()), std::make_move_iterator(done.undo.end()));
}

void Connection::rollbackLevel(bool tellServer)
{
    if (levels_.empty())
        return;
    const size_t level = levels_.size() - 1;
    // A lost or ended transaction has nothing left on the server to roll back.
    const bool lost = txGeneration_ != generation_ || transactionEnded_;
    // A rollback also gives back the locks: a table may change again.
    runInTransaction_.clear();
    Level done = std::move(levels_.back());
    levels_.pop_back();
    if (!done.sent) {
        // Nothing of the step reached the server: its opening is dropped.
        if (!held_.empty())
            held_.pop_back();
    } else {
        // What is still held (inner releases) belongs to the step rolled back.
        held_.clear();
        if (tellServer && !lost && conn_ && PQstatus(conn_) == CONNECTION_OK) {
            try {
                if (level == 0)
                    run("ROLLBACK");
                else
                    run("ROLLBACK TO SAVEPOINT " + savepointName(level) + "; RELEASE SAVEPOINT " + savepointName(level));
            } catch (const DbError &) {
                // The connection failed meanwhile; the server discards the transaction.
            }
        }
    }
    runUndo(done);
}

void Connection::runUndo(Level &level)
{
    for (auto it = level.undo.rbegin(); it != level.undo.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception &e) {
            // Putting one buffer back must not stop the others; the failure is logged.
            system::ProgramLog::write(QStringLiteral("Adatbázis-kapcsolat"),
                                      QStringLiteral("Egy lista visszaállítása a visszagörgetés után nem sikerült: ") +
                                          logText(e));
        } catch (...) {
            system::ProgramLog::write(QStringLiteral("Adatbázis-kapcsolat"),
                                      QStringLiteral("Egy lista visszaállítása a visszagörgetés után nem sikerült."));
        }
    }
}

ResultPtr Connection::check(PGresult *r)
{
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return ResultPtr(r, PQclear);
    DbError e = errorFromResult(r, conn_);
    if (r)
        PQclear(r);
    throw e;
}

ResultPtr Connection::exec(const QString &sql, const std::vector<QVariant> &params)
{
    BoundParams bound;
    for (const QVariant &v : params)
        bound.add(v);
    return exec(sql.toUtf8(), bound.values, bound.nulls);
}

ResultPtr Connection::exec(const QByteArray &sql, const std::vector<QByteArray> &params, const std::vector<bool> &nulls,
                           const std::vector<Oid> *types, Reuse reuse)
{
    ensureUsable();
    std::vector<const char *> ptrs(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        ptrs[i] = nulls[i] ? nullptr : params[i].constData();
    if (statementHook) {
        std::vector<QByteArray> values(params.size());
        for (size_t i = 0; i < params.size(); ++i)
            if (!nulls[i])
                values[i] = params[i].isNull() ? QByteArray("") : params[i];
        statementHook(sql, values);
    }
    Busy busy(busyHook);
    const int n = int(params.size());
    const Oid *t = types && types->size() == params.size() ? types->data() : nullptr;
    ResultPtr r;
    try {
        r = reuse == Reuse::Often ? execNamed(sql, n, t, ptrs.data()) : send(sql, n, t, ptrs.data());
    } catch (const DbError &) {
        agreeWithServer(true);
        throw;
    }
    agreeWithServer(false);
    dropForgottenNames();
    return r;
}

ResultPtr Connection::send(const QByteArray &sql, int count, const Oid *types, const char *const *values,
                           const QByteArray &name, Prepare prepare, const QByteArray &key)
{
    if (!held_.empty() || prepare != Prepare::No)
        return runPipelined(sql, count, types, values, name, prepare, key);
    if (!name.isEmpty())
        return check(PQexecPrepared(conn_, name.constData(), count, values, nullptr, nullptr, 0));
    return check(PQexecParams(conn_, sql.constData(), count, types, values, nullptr, nullptr, 0));
}

static bool nameRefused(const DbError &e)
{
    // 0A000: "cached plan must not change result type"; 26000: no such name.
    return e.sqlState == QLatin1String("0A000") || e.sqlState == QLatin1String("26000");
}

ResultPtr Connection::execNamed(const QByteArray &sql, int count, const Oid *types, const char *const *values)
{
    QByteArray key = sql;
    if (types)
        key.append('\0').append(reinterpret_cast<const char *>(types), qsizetype(sizeof(Oid)) * count);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        // Prepared and run in one pipeline: nothing stale about it.
        ResultPtr r = send(sql, count, types, values, newPreparedName(), Prepare::Fresh, key);
        if (inTransaction())
            runInTransaction_.insert(prepared_.value(key).name);
        return r;
    }
    ++it->uses;
    const QByteArray name = it->name;
    // Another session may have changed the statement's table since it was
    // prepared; in a transaction that has already run it, the table is locked.
    const bool ownStep = inTransaction() && !runInTransaction_.contains(name);
    try {
        ResultPtr r;
        if (ownStep) {
            Transaction step(*this);
            r = send(sql, count, types, values, name);
            step.commit();
        } else {
            r = send(sql, count, types, values, name);
        }
        if (inTransaction())
            runInTransaction_.insert(name);
        return r;
    } catch (const DbError &e) {
        // Outside a transaction the refused run left nothing behind; inside
        // one its own step has been rolled back. A run in a transaction that
        // had run it before is not refused for a changed table.
        if (!nameRefused(e) || (inTransaction() && !ownStep))
            throw;
        prepared_.remove(key);
        const bool stillThere = e.sqlState == QLatin1String("0A000");
        // A table's columns changed: its facts are read again when next asked
        // (and the answer to this run carries the columns' widths now).
        if (stillThere)
            meta_.clear();
        ResultPtr r = send(sql, count, types, values, name, stillThere ? Prepare::Replace : Prepare::Fresh, key);
        if (inTransaction())
            runInTransaction_.insert(name);
        return r;
    }
}

QByteArray Connection::newPreparedName()
{
    if (prepared_.size() >= kMostPrepared) {
        // The least used statement makes room (the oldest name of those:
        // names are numbered in order, "zenka_st9" before "zenka_st10").
        const auto older = [](const QByteArray &a, const QByteArray &b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        };
        auto least = prepared_.begin();
        for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
            if (it->uses < least->uses || (it->uses == least->uses && older(it->name, least->name)))
                least = it;
        forgotten_.push_back(least->name);
        prepared_.erase(least);
    }
    return "zenka_st" + QByteArray::number(++preparedCount_);
}

void Connection::dropForgottenNames()
{
    // Outside a transaction a DEALLOCATE of a name gone already (DISCARD
    // ALL) fails on its own and harms nothing.
    if (forgotten_.empty() || inTransaction() || !conn_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    for (const QByteArray &name : std::exchange(forgotten_, {}))
        PQclear(PQexec(conn_, ("DEALLOCATE " + name).constData()));
}

ResultPtr Connection::runPipelined(const QByteArray &sql, int count, const Oid *types, const char *const *values,
                                   const QByteArray &name, Prepare preparation, const QByteArray &key)
{
    std::vector<QByteArray> steps = takeHeld();
    // A name whose statement the server keeps but no longer runs is dropped first.
    if (preparation == Prepare::Replace)
        steps.push_back("DEALLOCATE " + name);
    const bool prepare = preparation != Prepare::No;
    if (PQenterPipelineMode(conn_) != 1)
        throw errorFromResult(nullptr, conn_);
    bool queued = true;
    for (const QByteArray &step : steps)
        queued = queued && PQsendQueryParams(conn_, step.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    if (prepare)
        queued = queued && PQsendPrepare(conn_, name.constData(), sql.constData(), count, types) == 1;
    if (!name.isEmpty())
        queued = queued && PQsendQueryPrepared(conn_, name.constData(), count, values, nullptr, nullptr, 0) == 1;
    else
        queued = queued && PQsendQueryParams(conn_, sql.constData(), count, types, values, nullptr, nullptr, 0) == 1;
    std::optional<DbError> error;
    if (!queued)
        error = errorFromResult(nullptr, conn_);
    // The sync closes the pipeline; after an error the server skips the
    // rest up to it (their results say aborted), and the first error is the
    // one reported.
    if (PQpipelineSync(conn_) == 1) {
        const int statements = int(steps.size()) + (prepare ? 1 : 0) + 1;
        int at = 0;   // which statement the next result belongs to
        ResultPtr answer;
        bool preparedNow = false;
        while (at <= statements) {
            PGresult *r = PQgetResult(conn_);
            if (!r) {
                // The end of one statement's results; a broken connection
                // gives no more.
                if (++at > statements || PQstatus(conn_) == CONNECTION_BAD)
                    break;
                continue;
            }
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
            if (!ok && st != PGRES_PIPELINE_ABORTED && !error)
                error = errorFromResult(r, conn_);
            if (prepare && at == int(steps.size()) && st == PGRES_COMMAND_OK)
                preparedNow = true;
            if (ok && at == statements - 1)
                answer = ResultPtr(r, PQclear);
            else
                PQclear(r);
        }
        if (preparedNow)
            prepared_.insert(key, Prepared{name, 1});
        if (PQexitPipelineMode(conn_) != 1 && !error)
            error = errorFromResult(nullptr, conn_);
        if (!error && answer)
            return answer;
        if (!error)
            error = errorFromResult(nullptr, conn_);
    } else {
        if (!error)
            error = errorFromResult(nullptr, conn_);
        PQexitPipelineMode(conn_);
    }
    throw *error;
}

void Connection::execScript(const QString &script)
{
    ensureUsable();
    // The guards' transaction is the script's: a script that ends it or
    // opens one of its own would leave them believing otherwise.
    if (inTransaction()) {
        const QString control = transactionControlStatement(script);
        if (!control.isEmpty())
            throw DbError(QStringLiteral("A szkript maga kezeli a tranzakciót (%1), ezért nem futtatható a program "
                                         "tranzakciójában!")
                              .arg(control.left(60)),
                          QStringLiteral("ZN006"));
    }
    run(script.toUtf8());
}

void copyIn(Connection &connection, const QString &statement, const QByteArray &rows)
{
    // The checks every statement has: an open connection, no lost transaction.
    if (!connection.isOpen())
        throw notOpen();
    if (connection.transactionLost())
        throw lostTransaction();
    connection.sendHeldSteps();
    PGconn *conn = connection.handle();
    Busy busy(connection.busyHook);
    PGresult *start = PQexec(conn, statement.toUtf8().constData());
    if (!start || PQresultStatus(start) != PGRES_COPY_IN) {
        const bool failed = !start || (PQresultStatus(start) != PGRES_COMMAND_OK &&
                                       PQresultStatus(start) != PGRES_TUPLES_OK);
        DbError e = failed ? errorFromResult(start, conn)
                           : DbError(QStringLiteral("Nem COPY ... FROM STDIN utasítás: ") + statement);
        if (start)
            PQclear(start);
        throw e;
    }
    PQclear(start);
    // Sent in pieces so that libpq's buffer stays small; a failed send ends
    // the copy with an error so that the server gives its result.
    constexpr qsizetype kChunk = 1 << 20;
    const char *failure = nullptr;
    for (qsizetype at = 0; at < rows.size() && !failure; at += kChunk) {
        const int n = int(std::min(kChunk, rows.size() - at));
        if (PQputCopyData(conn, rows.constData() + at, n) != 1)
            failure = "send failed";
    }
    if (PQputCopyEnd(conn, failure) != 1)
        throw errorFromResult(nullptr, conn);
    // Every result is read, so the connection is ready for the next
    // statement; the first error is the one reported.
    std::optional<DbError> error;
    while (PGresult *r = PQgetResult(conn)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !error)
            error = errorFromResult(r, conn);
        PQclear(r);
    }
    if (error)
        throw *error;
}

int Connection::serverVersion() const { return conn_ ? PQserverVersion(conn_) : 0; }

std::shared_ptr<const TableMeta> Connection::tableMeta(Oid table)
{
    if (table == InvalidOid)
        return nullptr;
    if (auto it = meta_.constFind(table); it != meta_.constEnd())
        return it.value();
    static const QString sql = QStringLiteral(
        "SELECT c.relname, a.attnum, a.attname, a.attnotnull, a.atthasdef, "
        "  coalesce(pg_get_serial_sequence(quote_ident(n.nspname) || '.' || quote_ident(c.relname), a.attname), ''), "
        "  coalesce(a.attnum = ANY (i.indkey), false) "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
        "WHERE c.oid = $1 ORDER BY a.attnum");
    ResultPtr r = exec(sql, {QVariant(qlonglong(table))});
    auto m = std::make_shared<TableMeta>();
    m->oid = table;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        m->name = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const int attnum = std::atoi(PQgetvalue(r.get(), i, 1));
        if (int(m->columns.size()) < attnum)
            m->columns.resize(attnum);
        ColumnMeta &c = m->columns[attnum - 1];
        c.name = QString::fromUtf8(PQgetvalue(r.get(), i, 2));
        c.notNull = PQgetvalue(r.get(), i, 3)[0] == 't';
        c.hasDefault = PQgetvalue(r.get(), i, 4)[0] == 't';
        c.sequence = QString::fromUtf8(PQgetvalue(r.get(), i, 5));
        c.isKey = PQgetvalue(r.get(), i, 6)[0] == 't';
        if (c.isKey)
            m->keyColumns << c.name;
    }
    meta_.insert(table, m);
    return m;
}

std::shared_ptr<const TableMeta> Connection::tableMeta(const QString &name)
{
    ResultPtr r = exec(QStringLiteral("SELECT coalesce(to_regclass($1)::oid, 0)"), {QVariant(name)});
    const Oid oid = Oid(std::strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10));
    return oid ? tableMeta(oid) : nullptr;
}

} // namespace zenka::db
