/*
 * Helpers that fill a journal row's audit stamp from the local clock and its partner code from two
 * keys: 12 and 3 give "12/3".
 */
#include "journals/daybooks/JournalRow.h"

#include "core/AppSettings.h"

#include <QTime>

namespace zenka {

AuditStamp AuditStamp::now(const QString &user)
{
    return {user, QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("H:mm:ss"))};
}

QString JournalPartnerCode(int partnerKod, int siteKod, bool patientsDash)
{
    if (patientsDash && partnerKod == PaciensPartnerKod)
        return QStringLiteral("-");
    return QString::number(partnerKod) + QLatin1Char('/') + QString::number(siteKod);
}

} // namespace zenka
