#pragma once
// Finds a file below a folder whatever the letter case of each part of its
// relative path ("sql/create.ini" finds SQL/Create.ini).
#include <QString>

namespace zenka::files {

// base + relative, with each part replaced by an existing entry that differs
// only in letter case where the exact one is missing. Parts that exist in no
// case form are kept as given.
QString resolveIgnoringCase(const QString &base, const QString &relative);

} // namespace zenka::files
