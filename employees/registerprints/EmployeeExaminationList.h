#pragma once
// "Elvégzett vizsgálatok listázása" of one employee: the owner header, the
// employee block, one line per collected examination (CollectExaminations.h),
// the date of the query and the signature block.
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"

namespace zenka {

// The column heads "Vizsgálat időpontja", "Vizsgálat fajtája", "Minősítése",
// "Érvényessége" and one line per row of `examinations` ("-" for no validity).
void AddExaminationLines(report::Report &r, db::MemTable &examinations);

class EmployeeExaminationList {
public:
    // `employee` stands on the employee (the register's current row).
    explicit EmployeeExaminationList(db::Dataset &employee);
    EmployeeExaminationList(const EmployeeExaminationList &) = delete;
    EmployeeExaminationList &operator=(const EmployeeExaminationList &) = delete;

    db::MemTable MemoryTableVizsgalatok;
    report::Report ExaminationList;
    report::CompositeReport Printout;
};

} // namespace zenka
