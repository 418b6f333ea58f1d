#include "employees/FormValue.h"

namespace zenka {

double LinesHeight(const report::Text &t, int lines)
{
    // Lines are set a line's spacing apart, which is the line's height and
    // its font's leading (a few per cent of it): the leading allowed here
    // keeps `lines` and not one more.
    return lines > 0 ? t.lineHeight() * (1 + (lines - 1) * 1.08) : 0.0;
}

report::Text &AddFormValue(report::Band &band, double x, double y, double width, const report::Font &font,
                           const QString &caption, int lines)
{
    report::Text &t = band.addLabel(x, y, {}, font);
    t.width = width;
    t.wordWrap = true;
    t.height = LinesHeight(t, lines);
    t.caption = caption;
    return t;
}

} // namespace zenka
