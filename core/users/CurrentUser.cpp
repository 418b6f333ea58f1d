#include "core/users/CurrentUser.h"

#include "core/AppSettings.h"
#include "core/TDM.h"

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

void ReopenCurrentUser()
{
    if (!hasDM())
        return;
    DM().ZQueryUser.close();
    LocateCurrentUser();
}

void SetCurrentUserWorkingKeys(int partnerKod, int siteKod)
{
    if (!LocateCurrentUser())
        return;
    db::Query &user = DM().ZQueryUser;
    user.edit();
    user.fieldByName(QStringLiteral("partner_kod")).setAsInteger(partnerKod);
    user.fieldByName(QStringLiteral("telephely_kod")).setAsInteger(siteKod);
    user.post();
    ReopenCurrentUser();
}

} // namespace zenka
