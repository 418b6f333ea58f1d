/*
 * Reads single columns of the logged-in user's row; a missing data module, user or column becomes
 * 0 or empty text.
 */
#include "employers/WorkingSite.h"

#include "core/TDM.h"
#include "core/users/CurrentUser.h"

namespace zenka {

namespace {
const db::Field *userField(const QString &column)
{
    // The order matters: without a data module, the lookup and the query are not touched.
    if (!hasDM() || !LocateCurrentUser())
        return nullptr;
    return DM().ZQueryUser.findField(column);
}
} // namespace

int WorkingPartner()
{
    const db::Field *f = userField(QStringLiteral("partner_kod"));
    return f ? f->asInteger() : 0;
}

int WorkingSite()
{
    const db::Field *f = userField(QStringLiteral("telephely_kod"));
    return f ? f->asInteger() : 0;
}

QString CurrentUserText(const QString &column)
{
    const db::Field *f = userField(column);
    return f ? f->asString() : QString();
}

} // namespace zenka
