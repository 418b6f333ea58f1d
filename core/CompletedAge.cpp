/*
 * Counts completed years as the difference of the calendar years, less one before the birthday.
 */
#include "core/CompletedAge.h"

namespace zenka {

std::optional<int> CompletedAge(const QDate &birth, const QDate &at)
{
    if (!birth.isValid() || !at.isValid())
        return std::nullopt;
    int years = at.year() - birth.year();
    // Born 2000-05-20, the difference in 2024 is 24: on 19 May it drops to 23, on 20 May it stays.
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < birth.day()))
        --years;
    return years;
}

} // namespace zenka
