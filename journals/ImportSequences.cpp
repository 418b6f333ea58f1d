/*
 * Moves key sequences over the caller's connection. One function looks the sequence up and sets an
 * exact value; the other two pass the table to the db helpers with the two reserved keys left out.
 */
#include "journals/ImportSequences.h"

#include "core/AppSettings.h"
#include "platform/db/Sequences.h"

namespace zenka {

void RestartSequence(db::Connection &conn, const QString &sequence, qint64 value)
{
    const db::ResultPtr known =
        conn.exec(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                 " WHERE c.relkind = 'S' AND n.nspname = 'public' AND c.relname = $1"),
                  {QVariant(sequence)});
    if (PQntuples(known.get()) == 0)
        throw db::DbError(QStringLiteral("Ismeretlen szekvencia: %1").arg(sequence));
    // The false marks the value as not yet used, so 5 makes the next key 5, not 6; 0 or -3 is
    // raised to 1.
    conn.exec(QStringLiteral("SELECT setval(('public.' || quote_ident($1))::regclass, $2, false)"),
              {QVariant(sequence), QVariant(qMax<qint64>(value, 1))});
}

void RestartSequenceAfterMax(db::Connection &conn, const QString &table, const QString &keyColumn)
{
    db::restartSequenceAfterMax(conn, table, keyColumn, {PaciensPartnerKod, PaciensTelephelyKod});
}

void RestartSequencesAfterMax(db::Connection &conn, const QString &table)
{
    db::restartSequencesAfterMax(conn, table, {PaciensPartnerKod, PaciensTelephelyKod});
}

} // namespace zenka
