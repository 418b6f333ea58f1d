#include "app/ProgramWindows.h"

#include "core/mainwindow/CoreWindows.h"
#include "employers/EmployerWindows.h"

namespace zenka {

void registerProgramWindows()
{
    // Each subsystem adds its line here.
    registerCoreWindows();
    registerEmployerWindows();
}

} // namespace zenka
