/*
 * Lets the user choose a street in the street window, run as a dialog, and writes the choice into
 * the caller's row.
 */
#include "employers/codes/PickStreet.h"

#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/TypedRows.h"
#include "employers/codes/TFormUtcanevek.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

bool PickStreet(db::Dataset &target, const QString &field)
{
    auto *streets = programWindow<TFormUtcanevek>();
    if (!streets || !target.active())
        return false;
    // Select mode must be set before the dialog runs; Cancelled and SelectedText are read only
    // after it closes.
    setSelectMode(streets, true);
    ui::Dialogs::current().exec(*streets);
    if (streets->Cancelled)
        return false;
    const QString street = streets->SelectedText;
    return ChangeCurrentRow(target, [&] { target.fieldByName(field).setAsString(street); });
}

} // namespace zenka
