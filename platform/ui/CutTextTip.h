#pragma once
// A label that draws its text cut shows the whole text as its tip while the
// mouse rests on it (a tip set by the window wins).
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace zenka::ui {

// Handles a tool-tip event of a widget whose own tip is empty: shows `text`
// when `cut`, hides any tip otherwise. Returns whether the event was handled.
inline bool showCutTextTip(QWidget *widget, QEvent *event, bool cut, const QString &text)
{
    if (event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty())
        return false;
    if (cut)
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget);
    else
        QToolTip::hideText();
    return true;
}

} // namespace zenka::ui
