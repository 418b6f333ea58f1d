#include "core/templates/RecordSave.h"

#include "core/templates/TemplateTexts.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

QString FirstEmptyRequiredField(const db::Dataset &d)
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        const db::Field &f = d.fieldAt(i);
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

bool PostInTransaction(db::Query &d)
{
    try {
        db::runInTransaction(d.connection(), [&d] { d.post(); });
        return true;
    } catch (const std::exception &e) {
        ui::reportSaveFailure(e, d.objectName(), d);
        return false;
    }
}

} // namespace zenka
