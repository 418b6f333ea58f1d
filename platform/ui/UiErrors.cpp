#include "platform/ui/UiErrors.h"

#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"

namespace zenka::ui {

void reportError(const std::exception &e)
{
    if (dynamic_cast<const db::Abort *>(&e)) {
        // Cancelled on purpose: nothing to show, but written down.
        system::ProgramLog::write(QStringLiteral("Megszakítva"), db::errorText(e));
        return;
    }
    showMessage(db::errorText(e));
}

} // namespace zenka::ui
