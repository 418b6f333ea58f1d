/*
 * Fills an audit stamp from the settings record's current user and the system clock.
 */
#include "core/AuditStamp.h"

#include "core/AppSettings.h"

#include <QTime>

namespace zenka {

AuditStamp AuditStamp::now()
{
    // The hour has no leading zero: 9:05:07, not 09:05:07.
    return {AppSettings().CurrentUser, QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("H:mm:ss"))};
}

} // namespace zenka
