#pragma once
// The current employee's lines at the head of a per-employee printout: the
// name, birth name and mother's name at the left, the birth place and date
// and the TAJ number at the right, from y on (15 mm). Each value wraps
// within its half of the band, whose height grows with it.
#include "platform/report/Report.h"

namespace zenka {

void AddEmployeeLines(report::Band &band, double y, double width);

} // namespace zenka
