#pragma once
// The baseline printout's section "Kapott oltások": each vaccination record
// of the employee, oldest first, with its date and one row ("Vakcina neve",
// "Gyári száma") per vaccine kind that this record says was given. Each
// record prints the rows of its own flags.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace zenka {

class VaccinationSection {
public:
    VaccinationSection();
    VaccinationSection(const VaccinationSection &) = delete;
    VaccinationSection &operator=(const VaccinationSection &) = delete;

    db::Query ZQueryOltas;     // the employee's vaccination records
    report::Report QuickRepOltas;

    // Reopens the records of the employee `dkod`.
    void Load(int dkod);
};

} // namespace zenka
