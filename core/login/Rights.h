#pragma once
// The commands that a login enables by the user's rights: a superuser gets
// all of them, anyone else each command whose rights column is true (or that
// is always enabled).
#include "platform/db/Dataset.h"

#include <QString>
#include <span>

namespace zenka {

struct CommandRight {
    const char *action;   // the main window's action ("ActionPartner")
    const char *column;   // the rights column of zenka_user; nullptr: always enabled
    const char *alternative = nullptr;   // a second column that allows it as well
};

// The commands in the order the login enables them; while nobody is logged
// in every one of them is disabled (the login, help, about and exit are not
// among them).
std::span<const CommandRight> loginCommandRights();

// Whether the user row (the current row of a dataset on zenka_user) may use
// the command; false for a command the table does not hold.
bool commandAllowed(const db::Dataset &user, const QString &action);

} // namespace zenka
