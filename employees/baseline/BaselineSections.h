#pragma once
// The printed sections of the baseline examination's printout but the
// laboratory (LabSection): each over the employee's records of its table,
// with the section's title and the record layout its record window prints.
#include "employees/RecordSection.h"
#include "employees/baseline/BaselinePrintSections.h"

#include <memory>

namespace zenka {

// The section of `section`; nullptr for the laboratory.
std::unique_ptr<RecordSection> MakeBaselineSection(BaselineSection section);

} // namespace zenka
