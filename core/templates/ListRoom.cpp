/*
 * Compares each shown list's size hint with its present width and keeps the largest gap.
 */
#include "core/templates/ListRoom.h"

#include <QComboBox>
#include <algorithm>

namespace zenka {

int ListShortfall(const QWidget &panel)
{
    int most = 0;
    for (const QComboBox *c : panel.findChildren<QComboBox *>()) {
        // isVisibleTo also works while the panel itself is still hidden.
        if (!c->isVisibleTo(&panel) || c->count() == 0)
            continue;
        const int wanted = c->sizeHint().width();
        if (c->maximumWidth() < wanted)
            continue;
        // A hint of 180 at width 150 gives 30.
        most = std::max(most, wanted - c->width());
    }
    return most;
}

} // namespace zenka
