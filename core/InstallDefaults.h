#pragma once
// Defaults that belong to the installation rather than to the code, such as the
// initial database and administrator passwords: section "Defaults" of the file
// defaults.ini in the program folder.
#include <QString>

namespace zenka {

// The value of `key` ("DatabasePassword", "AdminPassword", ...); empty when the
// file or the key is missing.
QString installDefault(const QString &key);

} // namespace zenka
