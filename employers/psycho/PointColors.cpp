/*
 * Looks up a points row's background from its melyseg value; a depth outside 1 to 4 yields an
 * invalid QColor.
 */
#include "employers/psycho/PointColors.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"

namespace zenka {

QColor PointDepthColor(ui::DBGrid *grid, int row)
{
    static const int kDepthColors[] = {0x003D97F1, 0x0076C8F3, 0x00A8D9F7, 0x00C5E8F9};
    const int depth = grid->tableModel().value(row, QStringLiteral("melyseg")).toInt();
    if (depth < 1 || depth > 4)
        return {};
    // Depth 1 takes entry 0.
    return ui::colorFromBgr(kDepthColors[depth - 1]);
}

} // namespace zenka
