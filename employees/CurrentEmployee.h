#pragma once
// The program's current employee: the selected row of the employee
// register's dataset (TFormDolgozok::ZQueryDolgozo) and that employee's jobs.
// Every per-employee window reads the employee through these functions when
// it is shown and when it inserts, and binds its header labels and report
// fields to the two datasets; it never moves, edits or reopens them. The
// register is scoped to the user's working partner and site (and, in jump
// mode, to one employee), so the current employee is always one the user is
// working on. Never look an employee up by name in the data module's
// registry: its dolgozo dataset is not scoped.
//
//     if (!HasCurrentEmployee()) return;
//     const int dkod = CurrentEmployeeKod();
//     header->bind(&CurrentEmployee(), "nev");
//     jobs->setDataset(&CurrentEmployeeJobs());
#include "platform/db/Query.h"

namespace zenka {

// The register's dataset, positioned on the current employee. It exists once
// the register has been made; it is open while the register is shown.
// Throws std::logic_error when the register has not been made.
db::Query &CurrentEmployee();
// The current employee's jobs (dolgozo_feor rows, ordered by code).
db::Query &CurrentEmployeeJobs();
// Whether there is a current employee: the register is made, its list open
// and not empty.
bool HasCurrentEmployee();
// dolgozo_kod of the current employee; 0 when there is none.
int CurrentEmployeeKod();

} // namespace zenka
