#include "core/users/CurrentUser.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/templates/SharedRowWrite.h"

namespace zenka {

bool LocateCurrentUser()
{
    if (!hasDM())
        return false;
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    return user.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
}

bool CurrentUserFlag(const QString &column)
{
    if (!LocateCurrentUser())
        return false;
    const db::Field *f = DM().ZQueryUser.findField(column);
    return f && f->asBoolean();
}

bool CurrentUserHasRight(const QString &column)
{
    return CurrentUserFlag(QStringLiteral("superuser")) || CurrentUserFlag(column);
}

void ReopenCurrentUser()
{
    if (!hasDM())
        return;
    DM().ZQueryUser.close();
    LocateCurrentUser();
}

bool SetCurrentUserWorkingKeys(int partnerKod, int siteKod)
{
    if (!hasDM())
        return false;
    db::Query &user = DM().ZQueryUser;
    const bool written = WriteSharedRow(
        user,
        [&user] {
            return user.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
        },
        [&] {
            user.fieldByName(QStringLiteral("partner_kod")).setAsInteger(partnerKod);
            user.fieldByName(QStringLiteral("telephely_kod")).setAsInteger(siteKod);
        },
        QStringLiteral("Munkapartner"));
    LocateCurrentUser();
    return written;
}

} // namespace zenka
