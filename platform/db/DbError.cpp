/*
 * Turns any exception into text for the user or for the log, and recognises refused updates by
 * SQLSTATE, finding a DbError by dynamic_cast and reading other exceptions through what() as
 * UTF-8.
 */
#include "platform/db/DbError.h"

#include <QStringList>

namespace zenka::db {

// The primary text starts as the whole message, so the error has one even when no server field is
// filled in.
DbError::DbError(const QString &message, const QString &state)
    : std::runtime_error(message.toStdString()), sqlState(state), primary(message), message_(message)
{
}

QString errorText(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

bool isChangedElsewhere(const std::exception &e)
{
    const auto *d = dynamic_cast<const DbError *>(&e);
    return d && (d->sqlState == QLatin1String(kChangedElsewhere) || d->sqlState == QLatin1String(kDeletedElsewhere));
}

QString logText(const std::exception &e)
{
    const auto *d = dynamic_cast<const DbError *>(&e);
    if (!d)
        return QString::fromUtf8(e.what());
    if (d->sqlState.isEmpty())
        return d->message();   // the program's own text
    // A data exception quotes the refused input after its colon.
    QString primary = d->primary;
    // Class 22 holds the data exceptions: invalid input syntax for type integer: "x1" is kept only
    // up to integer.
    if (d->sqlState.startsWith(QLatin1String("22"))) {
        const qsizetype quote = primary.indexOf(QLatin1String(": \""));
        if (quote >= 0)
            primary = primary.left(quote);
    }
    // Empty fields are left out; with only a table t set, the line starts SQLSTATE 23502, tábla t:
    // and the primary text follows.
    QStringList parts{QStringLiteral("SQLSTATE ") + d->sqlState};
    const std::pair<const char *, QString> fields[] = {
        {"tábla", d->table}, {"megszorítás", d->constraint}, {"oszlop", d->column}};
    for (const auto &[name, value] : fields)
        if (!value.isEmpty())
            parts << QString::fromUtf8(name) + QLatin1Char(' ') + value;
    return parts.join(QStringLiteral(", ")) + QStringLiteral(": ") + primary;
}

} // namespace zenka::db
