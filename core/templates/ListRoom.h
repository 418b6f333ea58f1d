#pragma once
// How much narrower than their longest item the shown lists of a panel are:
// what the template's client panel widens by, where its window has room.
class QWidget;

namespace zenka {

// The most any shown drop-down list of `panel` lacks of its longest item
// (0 when every one shows its items whole). A list its window keeps narrow
// on purpose (a maximum width under its items' width) is left out.
int ListShortfall(const QWidget &panel);

} // namespace zenka
