#pragma once
// The logged-in user's row as the employer windows read it: the working
// partner and site (0 when none is chosen) and other columns of the row.
#include <QString>

namespace zenka {

int WorkingPartner();
int WorkingSite();
// A text column of the logged-in user's row; empty when there is none.
QString CurrentUserText(const QString &column);

} // namespace zenka
