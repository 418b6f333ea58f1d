#include "platform/db/Transaction.h"

namespace zenka::db {

void runInTransaction(Connection *c, const std::function<void()> &work)
{
    if (!c) {
        work();
        return;
    }
    c->startTransaction();
    try {
        work();
        c->commit();
    } catch (...) {
        if (c->inTransaction())
            c->rollback();
        throw;
    }
}

} // namespace zenka::db
