/*
 * Applies capital letters to names at two moments: on the dataset field once an edit is finished,
 * and on the visible text of a find edit during typing.
 */
#include "core/controls/NameEdit.h"

#include "core/TextRoutines.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/UiErrors.h"

#include <QLineEdit>
#include <QSignalBlocker>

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
    // An unchanged name is not written, so leaving a tidy edit does not touch the row.
    if (name != text)
        ui::guarded([&] { field->setAsString(name); });
}

void NormalizeNameOnExit(ui::DBEdit &edit)
{
    QObject::connect(&edit, &ui::DBEdit::editingFinished, &edit, [e = &edit] { NormalizeNameEdit(*e); });
}

QString CapitalizeFindEdit(QLineEdit &edit)
{
    QString text = edit.text();
    const QString compared = CapitalizeFirst(text);
    if (compared.isEmpty())
        return compared;
    // The trimmed text starts at the first character that is not a blank.
    const qsizetype first = text.indexOf(TrimBlanks(text));
    // For "  szabó" first is 2, so only that letter is replaced and the two blanks stay.
    if (text[first] != compared[0]) {
        text[first] = compared[0];
        const int cursor = edit.cursorPosition();
        // setText would emit textChanged and run the edit's handlers again in the middle of this
        // one. It also moves the cursor to the end, hence the saved position.
        const QSignalBlocker block(&edit);
        edit.setText(text);
        edit.setCursorPosition(cursor);
    }
    return compared;
}

} // namespace zenka
