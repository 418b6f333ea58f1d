#pragma once
// The two steps of a save that windows outside the record templates share
// with them: the required-field check and the post in a transaction.
#include "platform/db/Query.h"

#include <functional>
#include <vector>

namespace zenka {

// The display label of the first required field whose text is empty; empty
// when every required field is filled.
QString FirstEmptyRequiredField(const db::Dataset &dataset);

// At the first required field whose text is empty, shows "A(z) <label> nem
// maradhat üresen!" and gives false.
bool CheckRequiredFields(const db::Dataset &dataset);

// Posts in an explicit transaction on the dataset's connection; a failure is
// rolled back, the row stays in editing and the user is told (the deliberate
// abort is only logged); a row another workstation changed meanwhile is read
// again instead. Gives whether the row was saved.
bool PostInTransaction(db::Query &dataset);

// The one write of a window outside its save routine (a button that writes
// a value, a row added from a picker): `set` puts its values on the current
// row (a browsed row is put into editing first; an appended one stays as it
// is), then the row is posted at once, in a transaction. A refusal rolls
// back whatever the post wrote, keeps the row in editing with the values
// set, logs under `where` (default: the dataset's name) and tells the user
// "A mentés nem sikerült!" with the server's message (the deliberate abort
// only logged). Gives whether the row was written.
bool PostNow(db::Query &dataset, const std::function<void()> &set = {}, const QString &where = {});

// Several writes that belong together, in one transaction on `connection`:
// a failure rolls all of them back (rows posted in it return to editing with
// their values) and is reported as PostNow reports it; a row another
// workstation changed meanwhile is told with its own message, and the lists
// in `readAgain` drop their edits and are read again. Gives whether it was
// written.
bool WriteInTransaction(db::Connection *connection, const QString &where, const std::function<void()> &write,
                        const std::vector<db::Dataset *> &readAgain = {});

// Deletes the current row now, in a transaction (a button of a list without
// a delete routine of its own): a refusal keeps the row, is logged and told
// as the delete routine tells it ("A törlés nem hajtható végre!"; the
// deliberate abort only logged). Gives whether the row was deleted.
bool DeleteNow(db::Query &dataset);

} // namespace zenka
