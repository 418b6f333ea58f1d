#pragma once
// The face the data-exchange windows share: a modal window in white whose
// client area is one framed column, centred on the screen when it is shown.
class QDialog;
class QVBoxLayout;
class QWidget;

namespace zenka {

// Makes the window modal and white and gives it the framed column (the
// frame is the column's parent widget).
QVBoxLayout *boxedColumn(QDialog *window);
// Moves the window to the middle of the primary screen.
void centreOnScreen(QWidget *window);

} // namespace zenka
