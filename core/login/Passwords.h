#pragma once
// Passwords of zenka_user: stored as Argon2id hashes in libsodium's string
// form ("$argon2id$..."), which holds its own salt and cost settings. A stored
// value in any other form is an unconverted plain password and is compared
// as it is (the login replaces it by its hash afterwards).
#include <QString>

namespace zenka {

// The Argon2id hash of the password (interactive cost limits); empty only
// when the hashing itself fails (out of memory).
QString hashPassword(const QString &plain);

// Whether the stored value is a hash made by hashPassword.
bool isPasswordHash(const QString &stored);

// Whether the typed password matches the stored value: a hash is verified,
// any other value is compared directly.
bool verifyPassword(const QString &typed, const QString &stored);

} // namespace zenka
