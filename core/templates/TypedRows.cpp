#include "core/templates/TypedRows.h"

#include "core/templates/RecordSave.h"
#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

bool ChangeCurrentRow(db::Dataset &d, const std::function<void()> &change, bool insertsIntoEmptyList)
{
    if (!d.active())
        return false;
    const bool inserts = d.isEmpty() && !d.isEditing();
    if (inserts && !insertsIntoEmptyList)
        return false;
    const bool starts = !d.isEditing();
    return ui::guarded([&] {
        // The guard of the window that edits the row, as for typing.
        if (starts && !d.mayStartEdit())
            db::abortOperation();
        if (inserts)
            d.insert();
        else if (starts)
            d.edit();
        try {
            change();
        } catch (...) {
            if (starts && d.isEditing())
                d.cancel();
            throw;
        }
        d.noteTyped();
    });
}

bool SaveChangedRow(db::Query &d)
{
    if (!d.active() || !d.isEditing())
        return true;
    if (!d.saveRoutine)
        return PostInTransaction(d);
    ui::guarded([&d] { d.saveRoutine(); });
    return !d.isEditing();
}

bool MayDropTypedRows(bool typed) { return !typed || ui::askYes(kDiscardTypedQuestion, kUserWarningTitle); }

bool MayDropTypedRows(std::initializer_list<const db::Dataset *> datasets)
{
    bool typed = false;
    for (const db::Dataset *d : datasets)
        typed = typed || (d && d->holdsTyped());
    return MayDropTypedRows(typed);
}

} // namespace zenka
