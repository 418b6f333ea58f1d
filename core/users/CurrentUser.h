#pragma once
// The logged-in user's row in the data module's ZQueryUser, as the user
// windows read and refresh it.
#include <QString>
#include <QVariant>

namespace zenka {

// Opens ZQueryUser when needed and positions it on the row whose login name
// equals CurrentUser regardless of letter case; false when there is none.
bool LocateCurrentUser();
// A column of the logged-in user's row (ZQueryUser opened when needed),
// read without moving the list's current row: a window showing the list
// keeps its row. Null when there is no such row or column.
QVariant CurrentUserValue(const QString &column);
// A Boolean column of the logged-in user's row; false when there is none.
bool CurrentUserFlag(const QString &column);
// A text column of the logged-in user's row; empty when there is none.
QString CurrentUserText(const QString &column);
// The logged-in user's working partner and site: every window reads them
// here (0 when none is chosen or there is no user's row).
int WorkingPartner();
int WorkingSite();
// A right of the logged-in user: a superuser has every right, anyone else
// the rights column's value; false without the user's row.
bool CurrentUserHasRight(const QString &column);
// The refusal of a command the logged-in user has no right to.
inline const QString kNoRightText = QStringLiteral("Az adatok szerkesztéséhez nincs jogosultsága!");
// Closes and reopens ZQueryUser and positions it on the logged-in user again,
// so that the rest of the program sees what a window saved.
void ReopenCurrentUser();
// Stores the logged-in user's working partner and site: the user's row is
// read again and written by its key in one transaction (WriteSharedRow), and
// the list stands on it afterwards. A refusal is told and logged and leaves
// the list out of editing. Gives whether the keys were stored.
bool SetCurrentUserWorkingKeys(int partnerKod, int siteKod);

} // namespace zenka
