#include "journals/daybooks/JournalStore.h"

#include "core/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/CopyData.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QThread>

namespace zenka {

namespace {

// A session lock named by the journal table and the user, held from before
// the transaction begins (so the waiting build's snapshot sees the other's
// commit) until after it has ended. Another workstation's build is waited for
// `waitMs` at most; then the build is refused with a message instead of
// freezing the window on the lock.
class UserJournalLock {
public:
    UserJournalLock(db::Connection &c, const QString &table, int userKod, int waitMs)
        : c_(c), params_{table, userKod}
    {
        QElapsedTimer waited;
        waited.start();
        while (!taken()) {
            if (waited.elapsed() >= waitMs)
                throw db::DbError(QStringLiteral("A felhasználó naplóját éppen egy másik munkaállomás állítja össze, "
                                                 "próbálja újra néhány perc múlva!"));
            QThread::msleep(100);
        }
    }
    ~UserJournalLock()
    {
        try {
            if (c_.isOpen() && !c_.transactionLost())
                c_.exec(QStringLiteral("select pg_advisory_unlock($1::regclass::oid::integer, $2)"), params_);
        } catch (const std::exception &) {
            // A lost connection has released the lock with its session.
        }
    }
    UserJournalLock(const UserJournalLock &) = delete;
    UserJournalLock &operator=(const UserJournalLock &) = delete;

private:
    bool taken()
    {
        const db::ResultPtr r =
            c_.exec(QStringLiteral("select pg_try_advisory_lock($1::regclass::oid::integer, $2)"), params_);
        return PQntuples(r.get()) == 1 && *PQgetvalue(r.get(), 0, 0) == 't';
    }

    db::Connection &c_;
    std::vector<QVariant> params_;
};

QByteArray copyRows(const JournalTable &t, int userKod, const AuditStamp &stamp, const std::vector<JournalRow> &rows)
{
    db::CopyData data;
    data.reserve(qsizetype(rows.size()) * (160 + 3 * t.countColumns.size()));
    for (const JournalRow &r : rows) {
        data.add(userKod).add(r.day).add(r.code).add(r.number).add(r.name).add(r.birth);
        const bool total = r.kind != JournalRow::Kind::Event;
        for (int c = 0; c < t.countColumns.size(); ++c) {
            const int v = c < int(r.counts.size()) ? r.counts[size_t(c)] : 0;
            if (v == 0 && !total)
                data.addNull();
            else
                data.add(v);
        }
        for (int c = 0; c < t.textColumns.size(); ++c)
            data.add(c < int(r.texts.size()) ? r.texts[size_t(c)] : QString());
        // Made and last changed now: both stamps of TDM::AuditColumns.
        for (int twice = 0; twice < 2; ++twice)
            data.add(stamp.user).add(stamp.date).add(stamp.time);
        data.endRow();
    }
    return data.bytes();
}

} // namespace

QStringList JournalListSql(const JournalTable &t)
{
    const QString key = t.table + QStringLiteral("_kod");
    return {QStringLiteral("select *"), QStringLiteral("from ") + t.table,
            QStringLiteral("where ") + t.userColumn + QStringLiteral(" = :ukod"),
            QStringLiteral("order by (vallalatikod = 'Mindösszesen:'), datum_nap, (vallalatikod = 'Összesen:'), "
                           "sorszam, ") + key};
}

int ReplaceJournal(db::Connection &connection, const JournalTable &table, int userKod, const AuditStamp &stamp,
                   const std::function<std::vector<JournalRow>()> &build, int waitMs,
                   const JournalProgress &progress)
{
    UserJournalLock lock(connection, table.table, userKod, waitMs);
    db::Transaction guard(connection);
    // A year's journal sorts and joins tens of thousands of wide rows: the
    // server does it in memory, not in temporary files, for this
    // transaction only.
    connection.exec(QStringLiteral("set local work_mem = '64MB'"));
    const std::vector<JournalRow> rows = build();
    progress.written(0, 3);
    connection.exec(QStringLiteral("delete from %1 where %2 = $1").arg(table.table, table.userColumn), {userKod});
    QStringList columns{table.userColumn,    QStringLiteral("datum_nap"),  QStringLiteral("vallalatikod"),
                        QStringLiteral("sorszam"), QStringLiteral("dolgozo_nev"), QStringLiteral("dolgozo_datum_szul")};
    columns << table.countColumns << table.textColumns << TDM::AuditColumns();
    progress.written(1, 3);
    const QByteArray data = copyRows(table, userKod, stamp, rows);
    progress.written(2, 3);
    db::copyIn(connection, QStringLiteral("copy %1 (%2) from stdin").arg(table.table, columns.join(QStringLiteral(", "))),
               data);
    guard.commit();
    progress.written(3, 3);
    return int(rows.size());
}

} // namespace zenka
