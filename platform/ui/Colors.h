#pragma once
// Colours of the settings record and the form definitions are written
// $00BBGGRR (blue in the high byte); these helpers turn them into QColor and
// paint backgrounds the way the windows expect.
#include <QColor>

class QWidget;

namespace zenka::ui {

// $00BBGGRR as a colour (red and blue swapped into place).
QColor colorFromBgr(int bgr);
// The colour back as $00BBGGRR.
int bgrFromColor(const QColor &color);

// Fills a panel or window with the colour (its own background only; the
// edits on it keep theirs).
void setPanelColor(QWidget *widget, const QColor &color);
// The background of an edit, list or grid.
void setEditColor(QWidget *widget, const QColor &color);
// The current background of an edit (what setEditColor set, or the scheme's).
QColor editColor(const QWidget *widget);

// The edit background of the desktop scheme (the "window colour").
QColor systemWindowColor();

// The five colours a window applies from the settings record when shown.
struct WindowColors {
    QColor form;
    QColor panel;
    QColor grid;
    QColor gridTitle;
    QColor navigator;
};

} // namespace zenka::ui
