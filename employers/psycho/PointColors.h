#pragma once
// The background of a row of a points grid by the point's depth (1 to 4).
#include <QColor>

namespace zenka {
namespace ui {
class DBGrid;
}

QColor PointDepthColor(ui::DBGrid *grid, int row);

} // namespace zenka
