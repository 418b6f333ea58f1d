#include "employers/EmployerWindows.h"

#include "core/startup/WindowTable.h"

namespace zenka {

void registerEmployerWindows()
{
    // Each window of the subsystem adds its line here as it is built.
}

} // namespace zenka
