/*
 * Puts values into a row through one path, changeRow: it checks the row, asks the edit guard,
 * begins an edit or a new row if none is open, and runs the caller's change. ChangeCurrentRow and
 * FillCurrentRow differ in whether the row then counts as typed. SaveChangedRow stores the result,
 * and the MayDrop functions ask before it is lost.
 */
#include "core/templates/TypedRows.h"

#include "core/templates/RecordSave.h"
#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "platform/db/ValueCuts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WidthLimit.h"

namespace zenka {

namespace {

bool changeRow(db::Dataset &d, const std::function<void()> &change, NewRow newRow, bool typed)
{
    if (!d.active())
        return false;
    const bool starts = !d.isEditing();
    const bool empty = d.isEmpty() && starts;
    // A row already being edited or inserted takes the change itself, even with NewRow::Always.
    const bool adds = starts && (newRow == NewRow::Always || (empty && newRow == NewRow::WhenEmpty));
    if (empty && !adds)
        return false;
    // A value past its column's width is cut and told, not dropped unseen.
    db::ValueCutWatch cuts;
    const bool changed = ui::guarded([&] {
        // The guard of the window that edits the row, as for typing.
        if (starts && !d.mayStartEdit())
            db::abortOperation();
        if (adds)
            d.append();
        else if (starts)
            d.edit();
        try {
            change();
        } catch (...) {
            // Only an edit begun here is cancelled; one that was already open stays open.
            if (starts && d.isEditing())
                d.cancel();
            throw;
        }
        if (typed)
            d.noteTyped();
    });
    ui::tellValueCuts(cuts);
    return changed;
}

} // namespace

bool ChangeCurrentRow(db::Dataset &d, const std::function<void()> &change, NewRow newRow)
{
    return changeRow(d, change, newRow, true);
}

bool FillCurrentRow(db::Dataset &d, const std::function<void()> &change) { return changeRow(d, change, NewRow::Never, false); }

bool SaveChangedRow(db::Dataset &d)
{
    if (!d.active() || !d.isEditing())
        return true;
    if (d.saveRoutine) {
        // Copied: the routine may be replaced while it runs.
        const std::function<void()> save = d.saveRoutine;
        ui::guarded(save);
    } else if (auto *query = qobject_cast<db::Query *>(&d)) {
        return PostInTransaction(*query);
    } else {
        ui::guarded([&d] { d.post(); });
    }
    // A save routine returns nothing, so a row still in editing is the sign of refusal.
    return !d.isEditing();
}

bool MayDropTypedValues(bool typed) { return !typed || ui::askYes(kDiscardTypedQuestion, kUserWarningTitle); }

bool MayDropTypedRows(std::initializer_list<const db::Dataset *> datasets)
{
    // One question covers all the datasets given, and null entries are skipped.
    bool typed = false;
    for (const db::Dataset *d : datasets)
        typed = typed || (d && d->holdsTyped());
    return MayDropTypedValues(typed);
}

} // namespace zenka
