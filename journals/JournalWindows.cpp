#include "journals/JournalWindows.h"

#include "core/startup/WindowTable.h"
#include "journals/TFormAdmin_Teszt.h"

namespace zenka {

void registerJournalWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormAdmin_Teszt", []() -> QWidget * { return new TFormAdmin_Teszt; });
}

} // namespace zenka
