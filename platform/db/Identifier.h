#pragma once
// SQL identifiers written into statement texts.
#include <QString>

namespace zenka::db {

// An identifier in double quotes, inner quotes doubled: "naplo", "a""b". Only
// for names the catalogue knows (a name from outside is checked first).
QString quoteIdentifier(const QString &name);

} // namespace zenka::db
