#pragma once
// What the user typed into a row: the one way a window's code changes the
// row the user stands on, the save of such a change through the row's own
// save path, and the question before typed values are dropped.
#include "platform/db/Query.h"

#include <functional>
#include <initializer_list>

namespace zenka {

// Where a change goes: the current row; a new row when the open list is
// empty (a pick into an empty list); always a new row at the end (a pick
// that adds a line).
enum class NewRow { Never, WhenEmpty, Always };

// A window's code changing the current row for what the user did (a pick, a
// button, a choice in a list): the row's edit guard is asked first, as the
// first keystroke asks it (another list of the window holds a typed row,
// editing is not allowed: the guard says why or refuses silently); then the
// row is put into editing (or a new row started, as `newRow` says), `change`
// sets its values, and the row counts as typed. It is left unposted: the
// window's save path stores it. False, with nothing changed: no open row,
// the guard refused, or the change failed (its error shown; an edit begun
// here is dropped again).
bool ChangeCurrentRow(db::Dataset &dataset, const std::function<void()> &change, NewRow newRow = NewRow::Never);

// The same for values the program fills in itself (a default validity
// worked out from the row): the row does not count as typed for them, so
// Esc and closing behave as with nothing typed. A row the user typed into
// stays typed; a field the user types over afterwards is the user's.
bool FillCurrentRow(db::Dataset &dataset, const std::function<void()> &change);

// A change that the window stores at once (a key that clears a list): the
// row's save path (the window's save routine: its checks, its transaction,
// its message), or, for a dataset without one, the post in a transaction
// (a table in memory posts at once). Gives whether the row was stored; a
// refused row stays in editing.
bool SaveChangedRow(db::Dataset &dataset);

// Before typed values are dropped (Esc, closing a window): when one of the
// datasets holds a row with typed values, asks "A beírt adatok nincsenek
// rögzítve! Elvetjük azokat?". True when nothing is typed or the user
// answered Igen; Nem gives false and the caller keeps the row.
bool MayDropTypedRows(std::initializer_list<const db::Dataset *> datasets);
// The same question for a window that tells itself whether it holds typed values.
bool MayDropTypedValues(bool typed);

} // namespace zenka
