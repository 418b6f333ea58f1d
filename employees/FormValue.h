#pragma once
// A value of a printed form beside its caption: it wraps within its own
// width and shows the lines its place holds there, so it never runs into
// what stands beside it. On a form page the rest continues on the
// continuation page under `caption`; in a flowing band the band grows.
//
//     band.addLabel(20, 30, "Név:", plain);
//     AddFormValue(band, 45, 30, 100, bold, "Név:").value = [] { return EmployeeText("nev"); };
#include "platform/report/Report.h"

namespace zenka {

// The height (mm) of a box that shows `lines` lines of the text's font.
double LinesHeight(const report::Text &t, int lines);

// The lines the text's current value takes, wrapped within its width.
int WrappedLineCount(const report::Text &t);

// Gives `t` room for the lines its value takes, at least `least` and at
// most `most` (a rest past them continues as a form value's does); returns
// how much taller than `least` lines it now stands, for what stands below it
// to move down by.
double GrowInPlace(report::Text &t, int least, int most);

report::Text &AddFormValue(report::Band &band, double x, double y, double width, const report::Font &font,
                           const QString &caption = {}, int lines = 1);

} // namespace zenka
