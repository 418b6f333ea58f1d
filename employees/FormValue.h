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

report::Text &AddFormValue(report::Band &band, double x, double y, double width, const report::Font &font,
                           const QString &caption = {}, int lines = 1);

} // namespace zenka
