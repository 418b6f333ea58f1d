#pragma once
// The two steps of a save that windows outside the record templates share
// with them: the required-field check and the post in a transaction.
#include "platform/db/Query.h"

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

} // namespace zenka
