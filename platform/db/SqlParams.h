#pragma once
// Named parameters (:name) in SQL text, turned into positional ones ($1, ...).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zenka::db {

struct ParsedSql {
    QByteArray text;      // the SQL with $n in place of each :name, UTF-8
    QStringList names;    // the distinct parameter names in order of first use ($1 = names[0])
};

// Finds :name parameters, skipping "::" casts, quoted literals and identifiers,
// and comments. The same name used twice becomes the same $n.
ParsedSql parseNamedParams(const QString &sql);

} // namespace zenka::db
