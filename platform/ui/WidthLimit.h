#pragma once
// The word the program gives when a text does not fit its column: a tip
// under the edit that refuses characters past the width, and a message
// naming the values that code acting for the user cut, so that nothing is
// cut unseen.
class QWidget;

namespace zenka::db {
class ValueCutWatch;
}

namespace zenka::ui {

void showWidthLimit(QWidget *edit, int width);

// Shows the watch's cuts in a message (nothing when none was cut).
void tellValueCuts(const db::ValueCutWatch &watch);

} // namespace zenka::ui
