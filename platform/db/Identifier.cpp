/*
 * Doubles inner quotes before adding the outer pair, which must stay single.
 */
#include "platform/db/Identifier.h"

namespace zenka::db {

QString quoteIdentifier(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace zenka::db
