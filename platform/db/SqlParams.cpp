#include "platform/db/SqlParams.h"

#include "platform/db/Values.h"

namespace zenka::db {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
// Identifiers may hold '$' after their first character.
bool isIdentChar(QChar c) { return isNameChar(c) || c == QLatin1Char('$'); }

// The end (one past the closing quote) of a quoted text starting at `i`; a
// doubled quote stays inside, and with `backslash` a backslash escapes the
// next character. Unterminated: the end of the text.
int quotedEnd(const QString &sql, int i, QChar quote, bool backslash)
{
    const int n = int(sql.size());
    int j = i + 1;
    while (j < n) {
        if (backslash && sql[j] == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (sql[j] == quote) {
            if (j + 1 < n && sql[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

// The length of a dollar-quote tag ($$ or $tag$) starting at `i`, 0 if none.
int dollarTag(const QString &sql, int i)
{
    const int n = int(sql.size());
    int j = i + 1;
    if (j < n && isNameStart(sql[j]))
        while (j < n && isNameChar(sql[j]))
            ++j;
    return j < n && sql[j] == QLatin1Char('$') ? j - i + 1 : 0;
}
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
        const bool afterIdent = i > 0 && isIdentChar(sql[i - 1]);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            copyTo(quotedEnd(sql, i, c, false));
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !afterIdent && i + 1 < n
                   && sql[i + 1] == QLatin1Char('\'')) {
            copyTo(quotedEnd(sql, i + 1, QLatin1Char('\''), true));
        } else if (c == QLatin1Char('$') && !afterIdent && dollarTag(sql, i) > 0) {
            const int tagLength = dollarTag(sql, i);
            const int close = sql.indexOf(QStringView(sql).mid(i, tagLength), i + tagLength);
            copyTo(close < 0 ? n : close + tagLength);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int j = sql.indexOf(QLatin1Char('\n'), i);
            copyTo(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int j = sql.indexOf(QLatin1String("*/"), i + 2);
            copyTo(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            copyTo(i + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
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
