/*
 * Takes the stamp number and the name together from a single source, trying the next source only
 * when the one before it gives nothing. The notification row is only read, so a fallback result is
 * not written back to it.
 */
#include "employees/notifications/NotificationReporter.h"

#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "employees/FormTexts.h"
#include "platform/db/Query.h"

namespace zenka {

NotificationReporter ReporterOf(db::Dataset &notification)
{
    NotificationReporter stored{RowText(notification, "bejelento_pecsetszam"), RowText(notification, "bejelento_nev")};
    // One filled field is enough: a stored name with a blank stamp number is returned as it
    // stands.
    if (!stored.stampNumber.trimmed().isEmpty() || !stored.name.trimmed().isEmpty())
        return stored;
    const QString maker = RowText(notification, "c_userid");
    if (!maker.isEmpty() && hasDM()) {
        db::Query q(&DM().ZConnection);
        // lower() on both sides lets a maker stored as "Anna" match the login "anna".
        q.sql = {QStringLiteral("select alairas_pecsetszam, nev"), QStringLiteral("from zenka_user"),
                 QStringLiteral("where lower(felhasznalo) = lower(:login)")};
        q.setParam(QStringLiteral("login"), maker);
        q.open();
        if (!q.isEmpty())
            return {q.fieldByName(QStringLiteral("alairas_pecsetszam")).asString(), q.fieldByName(QStringLiteral("nev")).asString()};
    }
    return {CurrentUserText(QStringLiteral("alairas_pecsetszam")), CurrentUserText(QStringLiteral("nev"))};
}

} // namespace zenka
