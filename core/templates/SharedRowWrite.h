#pragma once
// The program's own writes on rows that every workstation shares (the login
// flag and the password hash, the working partner and site, the owner's
// switches and placeholder, the patients' pseudo-partner). They go through
// the data module's shared lists, which may be hours old: each write reads
// its rows again inside its transaction right before it changes them, and
// posts them by their key, so another workstation's change made meanwhile is
// never a reason to refuse it. A refusal (a server error, a serialization
// failure) is rolled back, logged and shown once with "A mentés nem
// sikerült!" and the server's message, and no list is left in editing: each
// is read again, so the next write starts afresh.
#include "platform/db/Query.h"

#include <functional>
#include <initializer_list>

namespace zenka {

// Runs `write` in one transaction on the connection of the lists; `write`
// reads the rows it changes again first (Dataset::refresh, a query by key).
// A pending edit of one of the lists is dropped first (logged). Gives
// whether it was written; a refusal is reported under `where` as above.
bool WriteSharedRows(const QString &where, std::initializer_list<db::Query *> lists,
                     const std::function<void()> &write);

// One row of one list: the list is read again inside the transaction, `find`
// stands on the row (false: it is not there, nothing is written and nothing
// shown), `set` changes its values, and the row is posted. Gives whether
// the row was written.
bool WriteSharedRow(db::Query &list, const std::function<bool()> &find, const std::function<void()> &set,
                    const QString &where);

} // namespace zenka
