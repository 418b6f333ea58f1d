#pragma once
// The audit stamps: the columns in which a save records who made a row and
// when (c_...) and who changed it last and when (m_...). Every save writes
// them anew, so an update does not compare their old values: another
// workstation's stamp is no reason to refuse a save.
#include <QString>
#include <QStringList>

namespace zenka::db {

const QStringList &auditStampColumns();
bool isAuditStamp(const QString &column);

} // namespace zenka::db
