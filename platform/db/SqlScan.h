#pragma once
// Reading SQL text as the server reads it: quoted literals and identifiers,
// E'...' strings, dollar-quoted strings and comments are not code.
#include <QString>

namespace zenka::db {

// The end (one past it) of the literal, quoted identifier or comment that
// starts at `i`; -1 when none starts there. Unterminated: the text's end.
int literalEnd(const QString &sql, int i);

// The statement without an ORDER BY that ends it at the outermost level
// (one followed by LIMIT, OFFSET, FETCH or FOR stays): the same rows,
// in no particular order, for counting them.
QString withoutTrailingOrderBy(const QString &sql);

// The first statement of a script that ends or opens a transaction itself
// (BEGIN, START TRANSACTION, COMMIT, END, ROLLBACK, ABORT, PREPARE
// TRANSACTION; "ROLLBACK TO" a savepoint of the script's own is not one),
// as it stands in the script; empty when none does. The body of a function
// (quoted, or BEGIN ATOMIC ... END) is not read as statements.
QString transactionControlStatement(const QString &script);

} // namespace zenka::db
