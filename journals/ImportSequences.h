#pragma once
// How the loads move a key sequence after writing explicit keys: to a given
// value, or past the table's highest key.
#include "platform/db/Connection.h"

#include <QString>

namespace zenka {

// The sequence's next value becomes `value` (at least 1). The name is
// checked by the catalogue and reaches the server only as a bound value; an
// unknown sequence throws DbError.
void RestartSequence(db::Connection &conn, const QString &sequence, qint64 value);

// The key column's sequence is set past the table's highest key; an empty
// table starts again at 1. The patients' pseudo partner and site key
// (999999999) is not counted, so that new employers keep ordinary keys.
void RestartSequenceAfterMax(db::Connection &conn, const QString &table, const QString &keyColumn);

// The same for every serial column of the table.
void RestartSequencesAfterMax(db::Connection &conn, const QString &table);

} // namespace zenka
