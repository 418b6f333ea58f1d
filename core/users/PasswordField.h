#pragma once
// The password column of zenka_user (jelszo) in a row being saved: a newly
// typed password is stored as its hash, an untouched one keeps what is stored.
#include "platform/db/Dataset.h"

class QWidget;

namespace zenka {

// Whether the row's password differs from the one it had before this edit.
bool PasswordChanged(const db::Dataset &user);
// Replaces a newly typed password by its hash; a stored hash (or an
// untouched value) stays as it is. Throws when hashing fails.
void HashTypedPassword(db::Dataset &user);
// The password edit selects its whole text when it takes the focus, so that
// what is typed replaces the stored value instead of adding to it.
void SelectWholeOnFocus(QWidget *passwordEdit);

} // namespace zenka
