/*
 * Scans SQL by character position without building a syntax tree. literalEnd is the shared step:
 * the other functions call it at each position they stop at and jump to the end it returns, so
 * words inside strings and comments are never taken for keywords. What remains is read word by
 * word, with a depth counter that tells the outermost level of a query, or the end of a script's
 * statement, from what is nested inside.
 */
#include "platform/db/SqlScan.h"

#include <QStringList>

namespace zenka::db {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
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
            // A backslash takes the next character with it, so the quote in E'a\'b' does not close
            // the string. The step may pass the end of the text, which is why n is returned below
            // and not j.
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
    // "$$" gives 2 and "$fn$" gives 4; "$1" gives 0, because a tag cannot start with a digit, so
    // positional parameters are not taken for quotes.
    return j < n && sql[j] == QLatin1Char('$') ? j - i + 1 : 0;
}
} // namespace

int literalEnd(const QString &sql, int i)
{
    const int n = int(sql.size());
    const QChar c = sql[i];
    // An E or $ right after an identifier character belongs to that identifier: the dollars in
    // a$b$c open no quote.
    const bool afterIdent = i > 0 && isIdentChar(sql[i - 1]);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return quotedEnd(sql, i, c, false);
    if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !afterIdent && i + 1 < n && sql[i + 1] == QLatin1Char('\''))
        return quotedEnd(sql, i + 1, QLatin1Char('\''), true);
    if (c == QLatin1Char('$') && !afterIdent) {
        if (const int tagLength = dollarTag(sql, i)) {
            // The closing tag must equal the opening one, letter case included, so a $$ inside
            // $fn$...$fn$ stays part of the text.
            const int close = sql.indexOf(QStringView(sql).mid(i, tagLength), i + tagLength);
            return close < 0 ? n : close + tagLength;
        }
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        const int j = sql.indexOf(QLatin1Char('\n'), i);
        // The newline is left outside the comment, so the words on either side of it stay apart.
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const int j = sql.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return -1;
}

QString withoutTrailingOrderBy(const QString &sql)
{
    static const QStringList kAfterOrder{QStringLiteral("limit"), QStringLiteral("offset"), QStringLiteral("fetch"),
                                         QStringLiteral("for")};
    const int n = int(sql.size());
    int depth = 0, order = -1;
    QString previous;   // the outermost level's last word
    for (int i = 0; i < n;) {
        if (const int end = literalEnd(sql, i); end >= 0) {
            i = end;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            // An ORDER BY in a subquery or in OVER (...) stands at depth 1 or more and is passed
            // over.
            depth += c == QLatin1Char('(') ? 1 : -1;
            ++i;
            continue;
        }
        // A word after a colon is a parameter or a cast's type, so :limit does not count as LIMIT.
        const bool param = i > 0 && sql[i - 1] == QLatin1Char(':');
        if (!isNameStart(c) || (i > 0 && isIdentChar(sql[i - 1]))) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && isIdentChar(sql[j]))
            ++j;
        if (depth == 0 && !param) {
            const QString word = sql.mid(i, j - i).toLower();
            // The scan stands on "by" here, so the cut position is found by searching back for
            // "order". A later outermost ORDER BY replaces an earlier one.
            if (word == QLatin1String("by") && previous == QLatin1String("order"))
                order = int(sql.lastIndexOf(QLatin1String("order"), i, Qt::CaseInsensitive));
            else if (order >= 0 && kAfterOrder.contains(word))
                return sql;
            previous = word;
        }
        i = j;
    }
    return order < 0 ? sql : sql.left(order).trimmed();
}

QString transactionControlStatement(const QString &script)
{
    const int n = int(script.size());
    QStringList words;   // the current statement's first two words, lower case
    QString last;        // and its last word so far
    int start = -1;      // where the current statement's first word starts
    int atomic = 0;      // depth of BEGIN ATOMIC ... END (and CASE ... END inside it)
    const auto controls = [&words] {
        const QString first = words.value(0), second = words.value(1);
        if (first == QLatin1String("begin") || first == QLatin1String("commit") || first == QLatin1String("end")
            || first == QLatin1String("abort"))
            return true;
        if (first == QLatin1String("rollback"))
            return second != QLatin1String("to");
        return (first == QLatin1String("start") || first == QLatin1String("prepare"))
               && second == QLatin1String("transaction");
    };
    for (int i = 0; i <= n;) {
        // The pass at i == n judges a last statement that has no semicolon. Semicolons inside
        // BEGIN ATOMIC do not end the statement.
        if (i == n || (script[i] == QLatin1Char(';') && atomic == 0)) {
            if (!words.isEmpty() && controls())
                return script.mid(start, i - start).trimmed();
            words.clear();
            last.clear();
            start = -1;
            ++i;
            continue;
        }
        if (const int end = literalEnd(script, i); end >= 0) {
            i = end;
            continue;
        }
        const QChar c = script[i];
        if (!isNameStart(c) || (i > 0 && isIdentChar(script[i - 1]))) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && isIdentChar(script[j]))
            ++j;
        const QString word = script.mid(i, j - i).toLower();
        if (start < 0)
            start = i;
        // At least two words must already stand before ATOMIC, as in CREATE FUNCTION ... BEGIN
        // ATOMIC. From there the depth is 1, a CASE makes it 2, its END 1 and the body's END 0, so
        // the next semicolon ends the statement.
        if (word == QLatin1String("atomic") && last == QLatin1String("begin") && words.size() > 1)
            ++atomic;
        else if (atomic > 0 && word == QLatin1String("case"))
            ++atomic;
        else if (atomic > 0 && word == QLatin1String("end"))
            --atomic;
        if (words.size() < 2)
            words << word;
        last = word;
        i = j;
    }
    return {};
}

} // namespace zenka::db
