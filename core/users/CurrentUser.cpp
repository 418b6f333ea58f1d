/*
 * Finds the row of ZQueryUser whose felhasznalo matches CurrentUser and reads or writes its
 * columns. The readers go through CurrentUserValue, which looks rows up by number and leaves the
 * cursor alone, while LocateCurrentUser and the functions calling it do move the cursor. Without a
 * data module a read gives an empty value, which the helpers turn into false, 0 or an empty text.
 */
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

QVariant CurrentUserValue(const QString &column)
{
    if (!hasDM())
        return {};
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    const db::Field *name = user.findField(QStringLiteral("felhasznalo"));
    db::Field *wanted = user.findField(column);
    if (!name || !wanted)
        return {};
    const QString login = AppSettings().CurrentUser;
    // The current row first: it is the user's row unless a window moved it.
    const int current = user.recNo() - 1;
    auto isLogin = [&](int row) {
        return user.valueAt(row, name->index()).toString().compare(login, Qt::CaseInsensitive) == 0;
    };
    if (current >= 0 && isLogin(current))
        return wanted->value();
    for (int row = 0; row < user.recordCount(); ++row)
        if (row != current && isLogin(row))
            return user.valueAt(row, wanted->index());
    return {};
}

bool CurrentUserFlag(const QString &column)
{
    const QVariant v = CurrentUserValue(column);
    return v.isValid() && !v.isNull() && v.toBool();
}

QString CurrentUserText(const QString &column)
{
    const QVariant v = CurrentUserValue(column);
    return v.isNull() ? QString() : v.toString();
}

int WorkingPartner() { return CurrentUserValue(QStringLiteral("partner_kod")).toInt(); }

int WorkingSite() { return CurrentUserValue(QStringLiteral("telephely_kod")).toInt(); }

bool CurrentUserHasRight(const QString &column)
{
    return CurrentUserFlag(QStringLiteral("superuser")) || CurrentUserFlag(column);
}

void ReopenCurrentUser()
{
    if (!hasDM())
        return;
    // Closing loses the cursor position; LocateCurrentUser then both reopens the query and finds
    // the user again.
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
    // Runs after a refused write too, so the cursor is put back on the user's row whatever the
    // outcome.
    LocateCurrentUser();
    return written;
}

} // namespace zenka
