#include "platform/report/TextLine.h"

#include <algorithm>
#include <cmath>

namespace zenka::report {

double tabStopDistance(const QFontMetricsF &fm) { return std::max(1.0, 8 * fm.horizontalAdvance(QLatin1Char(' '))); }

double lineAdvance(const QFontMetricsF &fm, QStringView line)
{
    if (!line.contains(QLatin1Char('\t')))
        return fm.horizontalAdvance(line.toString());
    return forEachRun(fm, line, [](double, const QString &) {});
}

QStringList textLines(const QString &text)
{
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(from, i - from);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    lines << text.mid(from);
    return lines;
}

} // namespace zenka::report
