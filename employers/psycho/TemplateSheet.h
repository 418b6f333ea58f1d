#pragma once
// "Felmérő adatlap": the blank survey sheet of a psychosocial template, to be
// filled in by hand: the form lines, the legal text, and one line per point
// (indented by depth, headings bold) with an empty severity column.
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Dataset;
}

// Lays the sheet out on `r`; `templates` stands on the template, `points`
// holds its points in outline order.
void BuildTemplateSheet(report::Report &r, db::Dataset &templates, db::Dataset &points);

} // namespace zenka
