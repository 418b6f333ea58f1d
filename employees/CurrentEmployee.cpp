#include "employees/CurrentEmployee.h"

#include "employees/TFormDolgozok.h"

#include <stdexcept>

namespace zenka {

namespace {
TFormDolgozok &registerWindow()
{
    if (!FormDolgozok)
        throw std::logic_error("The employee register has not been made.");
    return *FormDolgozok;
}
} // namespace

db::Query &CurrentEmployee() { return registerWindow().ZQueryDolgozo; }

db::Query &CurrentEmployeeJobs() { return registerWindow().ZQueryDolgozo_Feor; }

bool HasCurrentEmployee()
{
    return FormDolgozok && FormDolgozok->ZQueryDolgozo.active() && !FormDolgozok->ZQueryDolgozo.isEmpty();
}

int CurrentEmployeeKod()
{
    if (!HasCurrentEmployee())
        return 0;
    return FormDolgozok->ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger();
}

} // namespace zenka
