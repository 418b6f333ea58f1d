/*
 * Lets an unmodified document go without a question; only a Yes runs the save callback, whose
 * result then decides.
 */
#include "employers/texts/UnsavedText.h"

#include "platform/ui/Dialogs.h"

#include <QTextDocument>

namespace zenka {

bool mayDropText(const QTextDocument &doc, const std::function<bool()> &save)
{
    if (!doc.isModified())
        return true;
    if (!ui::askYes(kUnsavedTextQuestion, kSaveTitle))
        return true;
    return save();
}

} // namespace zenka
