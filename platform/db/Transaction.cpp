#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"

#include <QThread>

namespace zenka::db {

Transaction::Transaction(Connection &connection) : c_(connection), level_(connection.transactionDepth())
{
    c_.beginLevel();
}

Transaction::~Transaction()
{
    if (!done_)
        rollback();
}

void Transaction::commit()
{
    if (done_)
        throw DbError(QStringLiteral("A tranzakció már lezárult!"));
    if (c_.transactionDepth() != level_ + 1)
        throw DbError(QStringLiteral("Egy belső tranzakció még nyitva van!"));
    done_ = true;
    c_.releaseLevel();
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    // Inner steps still open go with this one.
    while (c_.transactionDepth() > level_)
        c_.rollbackLevel();
}

void runInTransaction(Connection *c, const std::function<void()> &work)
{
    if (!c) {
        work();
        return;
    }
    Transaction guard(*c);
    work();
    guard.commit();
}

void runSaveInTransaction(Connection *c, const std::function<void()> &work)
{
    const bool outermost = c && !c->inTransaction();
    for (int attempt = 0;; ++attempt) {
        try {
            runInTransaction(c, work);
            return;
        } catch (const DbError &e) {
            if (!outermost || e.sqlState != QLatin1String("40001") || attempt + 1 >= kSaveAttempts)
                throw;
        }
        // A refusal that holds while an older serializable transaction of the
        // server stays open (anywhere on the server: the server then judges on
        // summarised information) is not cured by an immediate repeat; a short,
        // growing pause lets that transaction end first.
        QThread::msleep(static_cast<unsigned long>(kFirstSavePauseMs) << (2 * attempt));
    }
}

} // namespace zenka::db
