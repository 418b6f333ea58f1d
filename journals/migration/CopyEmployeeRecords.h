#pragma once
// The copy of one employee's records from the older edition, after his row
// was copied into dolgozo: jobs, baseline examinations with the opinions,
// vaccinations and statements on them, clinical sheets, notifications,
// laboratory requests with their results, health declarations and
// psychosocial assessments with their points. The full migration runs it for
// every copied employee, the selective import for the one it copies.
#include "journals/migration/CopyRun.h"

#include <vector>

namespace zenka {

struct EmployeeRecordKeys {
    int partner = 0;       // the new employee row's dolgozo_pkod
    int site = 0;          // its dolgozo_tkod
    int oldEmployee = 0;   // the old row's dolgozo_kod
    int newEmployee = 0;   // the new row's dolgozo_kod
    // The old row's own partner and site keys: his old records are found by
    // them, so an employee copied into another site keeps his records. The
    // full migration's keys equal the new ones.
    int oldPartner = 0;
    int oldSite = 0;
};

// What a unit did: rows saved and refused over every step.
struct UnitCounts {
    int copied = 0;
    int refused = 0;
};

// The fourteen first-level steps with their lower steps, in their order.
const std::vector<CopyStep> &employeeRecordSteps();

// Copies the records as one unit: a transaction of its own, or a savepoint of
// the caller's when the caller holds one (so the employee row and his records
// go together); every row under its own savepoint. An error that ends the
// run (CopyStopped: a missing map or old table) rolls the unit back and is
// passed on for the caller to show.
UnitCounts CopyEmployeeRecords(CopyRun &run, const EmployeeRecordKeys &keys);

} // namespace zenka
