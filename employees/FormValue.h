#pragma once
// A value of a printed form beside its caption: it wraps within its own
// width, so it never runs into what stands beside it. On a form page a value
// longer than its `lines` wraps in place, what stands below it moving down
// into the page's free room (and the grown values set smaller, down to 7 pt,
// where the page has none); `caption` names it should even that not hold it.
// A free text that may go on to a later sheet is a memo (`Text::memo`). In a
// flowing band the band grows.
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
// most `most` (lines past them wrap in place as any form value's do);
// returns how much taller than `least` lines it now stands, for what a form
// moves itself to move down by.
double GrowInPlace(report::Text &t, int least, int most);

report::Text &AddFormValue(report::Band &band, double x, double y, double width, const report::Font &font,
                           const QString &caption = {}, int lines = 1);

} // namespace zenka
