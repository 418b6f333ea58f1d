/*
 * Pads short TAJ digits on the right: "12345" gets four blanks.
 */
#include "employees/TajBoxes.h"

#include "core/TextRoutines.h"

namespace zenka {

QString TajBoxes(const QString &taj)
{
    return TajDigits(taj).leftJustified(9, QLatin1Char(' '));
}

} // namespace zenka
