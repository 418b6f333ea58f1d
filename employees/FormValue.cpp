#include "employees/FormValue.h"

#include <algorithm>

namespace zenka {

double LinesHeight(const report::Text &t, int lines)
{
    // Lines are set a line's spacing apart, which is the line's height and
    // its font's leading (a few per cent of it): the leading allowed here
    // keeps `lines` and not one more.
    return lines > 0 ? t.lineHeight() * (1 + (lines - 1) * 1.08) : 0.0;
}

int WrappedLineCount(const report::Text &t)
{
    report::Text probe;
    probe.font = t.font;
    probe.width = t.width;
    probe.wordWrap = true;
    probe.stretch = true;
    probe.text = t.currentText();
    if (probe.text.isEmpty())
        return 0;
    std::vector<report::DrawOp> ops;
    const double contentHeight = probe.layoutIn(ops, report::TextRoom{}).bottom;
    const double spacing = probe.lineHeight() * 1.08;   // as LinesHeight allows
    return 1 + std::max(0, int((contentHeight - probe.lineHeight()) / spacing + 0.5));
}

double GrowInPlace(report::Text &t, int least, int most)
{
    const int lines = std::clamp(WrappedLineCount(t), least, most);
    t.height = LinesHeight(t, lines);
    return t.height - LinesHeight(t, least);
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
