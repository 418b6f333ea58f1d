#include "platform/ui/UiErrors.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace zenka::ui {

void reportError(const std::exception &e)
{
    if (dynamic_cast<const db::Abort *>(&e))
        return;
    showMessage(db::errorText(e));
}

} // namespace zenka::ui
