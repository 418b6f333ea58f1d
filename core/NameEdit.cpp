/*
 * Tidies a name typed into a data-bound edit box: when editing finishes, the field's text is
 * trimmed, capitalised and written back, provided its dataset is being edited.
 */
#include "core/NameEdit.h"

#include "core/TextRoutines.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

void NormalizeNameEdit(ui::DBEdit &edit)
{
    db::Dataset *dataset = edit.link().dataset();
    db::Field *field = edit.field();
    if (!dataset || !field || !dataset->isEditing())
        return;
    const QString text = field->asString();
    if (text.isEmpty())
        return;
    const QString name = CapitalizeWords(TrimBlanks(text));
    // An already tidy name is not set again.
    if (name != text)
        ui::guarded([&] { field->setAsString(name); });
}

void NormalizeNameOnExit(ui::DBEdit &edit)
{
    QObject::connect(&edit, &ui::DBEdit::editingFinished, &edit, [e = &edit] { NormalizeNameEdit(*e); });
}

} // namespace zenka
