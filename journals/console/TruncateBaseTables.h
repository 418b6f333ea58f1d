#pragma once
// Emptying the practice's base tables: the owner, the calendar, the version
// list, the journals, and the user and partner tables with every table that
// refers to them (CASCADE). Identity sequences restart.
#include "platform/db/Query.h"

#include <QStringList>

namespace zenka {

// The truncation arguments, in the order they run.
const QStringList &TruncateBaseTables();

// "truncate table " + argument on the query's connection. The argument is
// one of the program's own texts above, never user input.
void TruncateTable(db::Query &query, const QString &argument);

// Runs every truncation of TruncateBaseTables in order, in one transaction:
// when the server refuses one, every table stays as it was and the error
// (DbError) is passed on.
void TruncateAllBaseTables(db::Query &query);

} // namespace zenka
