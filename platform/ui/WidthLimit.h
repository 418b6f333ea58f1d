#pragma once
// The word a text edit gives when it refuses characters past its column's
// width: a tip under the edit, so that nothing is cut unseen.
class QWidget;

namespace zenka::ui {

void showWidthLimit(QWidget *edit, int width);

} // namespace zenka::ui
