/*
 * Tells the user about text that did not fit, by a tip or a message box.
 */
#include "platform/ui/WidthLimit.h"

#include "platform/db/ValueCuts.h"
#include "platform/ui/Dialogs.h"

#include <QToolTip>
#include <QWidget>

namespace zenka::ui {

void showWidthLimit(QWidget *edit, int width)
{
    if (!edit)
        return;
    // Point (0, height) is the edit's lower left corner, so the tip opens beneath it.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                       QStringLiteral("A mező legfeljebb %1 karaktert fogad el, a többi nem került bele!").arg(width), edit);
}

void tellValueCuts(const db::ValueCutWatch &watch)
{
    if (!watch.empty())
        showMessage(watch.message());
}

} // namespace zenka::ui
