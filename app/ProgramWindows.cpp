#include "app/ProgramWindows.h"

#include "core/mainwindow/CoreWindows.h"
#include "employees/EmployeeWindows.h"
#include "employers/EmployerWindows.h"
#include "journals/JournalWindows.h"

namespace zenka {

void registerProgramWindows()
{
    // Each subsystem adds its line here.
    registerCoreWindows();
    registerEmployerWindows();
    registerEmployeeWindows();
    registerJournalWindows();
}

} // namespace zenka
