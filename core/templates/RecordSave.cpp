/*
 * Writes and deletes a dataset's current row inside a transaction and turns a thrown
 * std::exception into a false result that is logged or told, so callers test a bool instead of
 * catching. The required-field check stands apart: none of the write functions runs it. PostNow
 * works in two stages, setting values and then posting, and PostInTransaction uses the second
 * stage alone.
 */
#include "core/templates/RecordSave.h"

#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValueCuts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WidthLimit.h"

namespace zenka {

QString FirstEmptyRequiredField(const db::Dataset &d)
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        const db::Field &f = d.fieldAt(i);
        // The text is tested without trimming, and with two empty fields the one with the lower
        // index is named.
        if (f.required && f.asString().isEmpty())
            return f.displayLabel();
    }
    return {};
}

bool CheckRequiredFields(const db::Dataset &d)
{
    const QString label = FirstEmptyRequiredField(d);
    if (label.isEmpty())
        return true;
    ui::showWarning(RequiredFieldText(label), kUserWarningTitle);
    return false;
}

bool WriteInTransaction(db::Connection *connection, const QString &where, const std::function<void()> &write,
                        const std::vector<db::Dataset *> &readAgain)
{
    try {
        db::runSaveInTransaction(connection, write);
        return true;
    } catch (const std::exception &e) {
        // `readAgain` is used only on failure; after a successful write, refreshing those lists is
        // left to the caller.
        ui::reportSaveFailure(e, where, readAgain);
        return false;
    }
}

bool PostInTransaction(db::Query &d) { return PostNow(d); }

bool DeleteNow(db::Query &d)
{
    try {
        db::runInTransaction(d.connection(), [&d] { d.remove(); });
        return true;
    } catch (const std::exception &e) {
        // An abort has to be told apart first, because the general branch below also shows the
        // refusal message.
        if (dynamic_cast<const db::Abort *>(&e)) {
            ui::logKeptError(QStringLiteral("Megszakított törlés: ") + d.objectName(), e);
            return false;
        }
        ui::logKeptError(QStringLiteral("Törlés: ") + d.objectName(), e);
        ui::showMessage(kDeleteRefused);
        return false;
    }
}

bool PostNow(db::Query &d, const std::function<void()> &set, const QString &where)
{
    const QString name = where.isEmpty() ? d.objectName() : where;
    if (set) {
        // The values are set outside the transaction: a refused post keeps them typed.
        const bool browsing = !d.isEditing();
        // Made before edit() and set() so that it is in place while they run.
        db::ValueCutWatch cuts;
        try {
            if (browsing)
                d.edit();
            set();
            ui::tellValueCuts(cuts);
        } catch (const std::exception &e) {
            // Nothing reached the server; an edit begun here is dropped again.
            if (browsing && d.isEditing())
                ui::guarded([&d] { d.cancel(); });
            // Returning here keeps a half-filled row from being posted. A row that was already in
            // editing is not cancelled, so earlier input stays.
            ui::reportSaveFailure(e, name);
            return false;
        }
    }
    try {
        db::runSaveInTransaction(d.connection(), [&d] { d.post(); });
        return true;
    } catch (const std::exception &e) {
        // A row another workstation changed meanwhile is read again.
        ui::reportSaveFailure(e, name, d);
        return false;
    }
}

} // namespace zenka
