#pragma once
// The logged-in user's row in the data module's ZQueryUser, as the user
// windows read and refresh it.
#include <QString>

namespace zenka {

// Opens ZQueryUser when needed and positions it on the row whose login name
// equals CurrentUser regardless of letter case; false when there is none.
bool LocateCurrentUser();
// A Boolean column of the logged-in user's row; false when there is none.
bool CurrentUserFlag(const QString &column);
// Closes and reopens ZQueryUser and positions it on the logged-in user again,
// so that the rest of the program sees what a window saved.
void ReopenCurrentUser();
// Stores the logged-in user's working partner and site (posted at once,
// without an explicit transaction) and reads the user's row again.
void SetCurrentUserWorkingKeys(int partnerKod, int siteKod);

} // namespace zenka
