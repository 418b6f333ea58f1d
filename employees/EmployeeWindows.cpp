#include "employees/EmployeeWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/RegulationWindows.h"
#include "employees/TFormDolgozok.h"

namespace zenka {

void registerEmployeeWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormDolgozok", []() -> QWidget * { return new TFormDolgozok; });
    registerRegulationWindows();
}

} // namespace zenka
