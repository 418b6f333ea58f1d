#pragma once
// Sequences after loads that wrote explicit key values: each serial column's
// sequence is set so that its next value is past the column's largest value
// (1 for an empty table), so new rows never collide with loaded keys.
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

namespace zenka::db {

// Sets the sequence behind `column` of `table` past the column's largest
// value. Keys in `leftOut` (a reserved row's key far above the others) are
// not counted. Does nothing for a column without a serial sequence. Throws
// DbError for a table or column the catalogue does not know.
void restartSequenceAfterMax(Connection &conn, const QString &table, const QString &column,
                             const QList<qint64> &leftOut = {});

// The same for every serial column of the table; returns how many sequences
// were set.
int restartSequencesAfterMax(Connection &conn, const QString &table, const QList<qint64> &leftOut = {});

// Sets the sequence behind `column` so that its next value is `next` (>= 1).
void restartSequence(Connection &conn, const QString &table, const QString &column, qint64 next);

} // namespace zenka::db
