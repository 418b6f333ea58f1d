#pragma once
// Named parameters (:name) in SQL text, turned into positional ones ($1, ...).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>
#include <vector>

namespace zenka::db {

struct ParsedSql {
    QByteArray text;      // the SQL with $n in place of each :name, UTF-8
    QStringList names;    // the distinct parameter names in order of first use ($1 = names[0])
};

// Finds :name parameters, skipping "::" casts, quoted literals and
// identifiers, E'...' strings with their backslash escapes, dollar-quoted
// strings ($$...$$, $tag$...$tag$) and comments. The same name used twice
// becomes the same $n.
ParsedSql parseNamedParams(const QString &sql);

// Values bound to $1, $2, ... as the server takes them: text or null, and a
// type (0: the server infers it).
struct BoundParams {
    std::vector<QByteArray> values;
    std::vector<bool> nulls;
    std::vector<Oid> types;
    // Adds a value; returns its mark ("$3").
    QString add(const QVariant &value, Oid type = 0);
    // Adds a value in the server's own text, as a result gave it.
    QString addServerText(const PGresult *result, int row, int column, Oid type);
    QString mark() const { return QLatin1Char('$') + QString::number(values.size()); }
};

} // namespace zenka::db
