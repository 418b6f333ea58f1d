#include "journals/JournalWindows.h"

#include "core/startup/WindowTable.h"

namespace zenka {

void registerJournalWindows()
{
    // Each window of the subsystem adds its line here as it is built.
}

} // namespace zenka
