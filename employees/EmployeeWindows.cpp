#include "employees/EmployeeWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/RegulationWindows.h"
#include "employees/TFormDolgozok.h"
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"

namespace zenka {

void registerEmployeeWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormDolgozok", []() -> QWidget * { return new TFormDolgozok; });
    registerWindowFactory("TFormDolgozo_Alapstatusz", []() -> QWidget * { return new TFormDolgozo_Alapstatusz; });
    registerRegulationWindows();
}

} // namespace zenka
