#pragma once
// One written line as the report layer lays it out, measured and painted
// alike on every device: a TAB moves to the next tab stop of the line's font
// (every eight blanks' width from the line's start), never to the
// device's own stops, and a text breaks into lines at a line feed, a CR LF
// and a lone CR.
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cmath>

namespace zenka::report {

// The distance between tab stops (report units) in the font of `fm`.
double tabStopDistance(const QFontMetricsF &fm);

// The advance (report units) of one line, its TABs moving to their stops.
double lineAdvance(const QFontMetricsF &fm, QStringView line);

// The stop a TAB at `x` (report units from the line's start) moves to.
inline double nextTabStop(double x, double stop) { return (std::floor(x / stop + 1e-9) + 1) * stop; }

// Calls `run(x, text)` for each run of the line between its TABs, `x` the
// run's start (report units) from the line's start; returns the line's advance.
template <class F>
double forEachRun(const QFontMetricsF &fm, QStringView line, F &&run)
{
    const double stop = tabStopDistance(fm);
    double x = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
        const QString part = line.mid(from, tab < 0 ? line.size() - from : tab - from).toString();
        if (!part.isEmpty()) {
            run(x, part);
            x += fm.horizontalAdvance(part);
        }
        if (tab < 0)
            return x;
        x = nextTabStop(x, stop);
        from = tab + 1;
    }
}

// The lines of a text: split at LF, CR LF and a lone CR.
QStringList textLines(const QString &text);

} // namespace zenka::report
