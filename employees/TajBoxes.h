#pragma once
// A TAJ number in the nine character boxes of a printed form, by its digits:
// "123-456-788" and "123456788" (as the workbook import stores it) fill the
// same boxes; a missing digit leaves its box blank, and digits past the ninth
// are kept for the boxes to continue.
#include <QString>

namespace zenka {

QString TajBoxes(const QString &taj);

} // namespace zenka
