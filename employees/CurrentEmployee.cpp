#include "employees/CurrentEmployee.h"

#include "core/startup/ProgramWindow.h"
#include "employees/register/TFormDolgozok.h"

#include <stdexcept>

namespace zenka {

namespace {
// The register, made by the window table when it is not made yet.
TFormDolgozok &registerWindow()
{
    auto *w = programWindow<TFormDolgozok>();
    if (!w)
        throw std::logic_error("The program has no employee register.");
    return *w;
}
} // namespace

db::Query &CurrentEmployee() { return registerWindow().ZQueryDolgozo; }

db::Query &CurrentEmployeeJobs() { return registerWindow().ZQueryDolgozo_Feor; }

bool HasCurrentEmployee()
{
    // Asking does not make the register: without it there is no current employee.
    const TFormDolgozok *w = madeProgramWindow<TFormDolgozok>();
    return w && w->ZQueryDolgozo.active() && !w->ZQueryDolgozo.isEmpty();
}

int CurrentEmployeeKod()
{
    if (!HasCurrentEmployee())
        return 0;
    return CurrentEmployee().fieldByName(QStringLiteral("dolgozo_kod")).asInteger();
}

} // namespace zenka
