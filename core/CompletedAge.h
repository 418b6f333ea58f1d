#pragma once
// An employee's age for the validity rules of the fitness documents: the
// whole years completed at a reference date, by comparing the calendar
// dates (the birthday itself completes a year; one born on 29 February
// completes it on 1 March in a common year).
#include <QDate>
#include <optional>

namespace zenka {

// The completed years at `at`; none without a valid birth date or reference
// date (then no validity date is computed).
std::optional<int> CompletedAge(const QDate &birth, const QDate &at);

} // namespace zenka
