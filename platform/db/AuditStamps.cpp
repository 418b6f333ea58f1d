/*
 * Keeps the six stamp column names in one static list, built on the first call, and checks names
 * against it regardless of letter case.
 */
#include "platform/db/AuditStamps.h"

namespace zenka::db {

const QStringList &auditStampColumns()
{
    static const QStringList columns{QStringLiteral("c_userid"), QStringLiteral("c_date"), QStringLiteral("c_time"),
                                     QStringLiteral("m_userid"), QStringLiteral("m_date"), QStringLiteral("m_time")};
    return columns;
}

bool isAuditStamp(const QString &column) { return auditStampColumns().contains(column, Qt::CaseInsensitive); }

} // namespace zenka::db
