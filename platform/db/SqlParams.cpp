/*
 * Rewrites :name marks as $n in one left-to-right pass and collects the values to bind. At each
 * position literalEnd is asked first, so a colon inside a string or comment is copied and not
 * taken for a parameter. BoundParams appends to three parallel vectors, whose common length is the
 * number of the newest mark.
 */
#include "platform/db/SqlParams.h"

#include "platform/db/SqlScan.h"
#include "platform/db/Values.h"

namespace zenka::db {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

ParsedSql parseNamedParams(const QString &sql)
{
    ParsedSql out;
    QString text;
    text.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    auto copyTo = [&](int end) {
        text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (const int end = literalEnd(sql, i); end >= 0) {
            copyTo(end);
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            // Both colons go at once; copying only the first would leave ":text" of a "::text"
            // cast to be read as a parameter.
            copyTo(i + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            // Names match without regard to case: "a = :id OR b = :ID" becomes "a = $1 OR b = $1",
            // with "id" alone in names.
            int idx = -1;
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0)
                    idx = k;
            if (idx < 0) {
                out.names << name;
                idx = int(out.names.size()) - 1;
            }
            text += QLatin1Char('$') + QString::number(idx + 1);
            i = j;
        } else {
            copyTo(i + 1);
        }
    }
    out.text = text.toUtf8();
    return out;
}

QString BoundParams::add(const QVariant &value, Oid type)
{
    // A null still takes a place in all three vectors, which keeps later marks in step with their
    // values.
    const bool isNull = value.isNull() || !value.isValid();
    nulls.push_back(isNull);
    values.push_back(isNull ? QByteArray() : toServerText(value));
    types.push_back(type);
    return mark();
}

QString BoundParams::addServerText(const PGresult *result, int row, int column, Oid type)
{
    const bool isNull = PQgetisnull(result, row, column);
    nulls.push_back(isNull);
    values.push_back(isNull ? QByteArray() : QByteArray(PQgetvalue(result, row, column), PQgetlength(result, row, column)));
    types.push_back(type);
    return mark();
}

} // namespace zenka::db
