#pragma once
// Where a journal's rows are kept, and the replacement of one user's rows:
// all or nothing, and one build of a user at a time.
#include "journals/daybooks/JournalRow.h"

#include <QStringList>
#include <functional>

namespace zenka {

namespace db {
class Connection;
}

struct JournalTable {
    QString table;            // naplo_forgalmi, naplo_oltas
    QString userColumn;       // the owning user's user_kod
    QStringList countColumns; // integer counting columns, in JournalRow::counts order
    QStringList textColumns;  // text columns, in JournalRow::texts order
};

// The user's rows (parameter :ukod) in list order: by day, a day's event rows
// by number with the day total after them, the grand total last. In the lines
// a paged list and its row count need.
QStringList JournalListSql(const JournalTable &table);

// Builds the rows and puts them in place of the user's journal in one
// transaction: the build reads inside it (one snapshot of the clinical
// tables), then the user's old rows are deleted and the new ones copied in.
// A second build of the same user (another workstation) waits until this one
// has ended, so the two never interleave; it waits `waitMs` at most, then
// throws DbError with a message saying so. Any failure leaves the journal the
// user had. Returns the number of rows written.
inline constexpr int kJournalBuildWaitMs = 5000;
int ReplaceJournal(db::Connection &connection, const JournalTable &table, int userKod, const AuditStamp &stamp,
                   const std::function<std::vector<JournalRow>()> &build, int waitMs = kJournalBuildWaitMs,
                   const JournalProgress &progress = {});

} // namespace zenka
