/*
 * Places six captions and values in two columns of three lines, 5 mm apart, on a report band.
 */
#include "employees/EmployeeLines.h"

#include "employees/FormTexts.h"
#include "employees/FormValue.h"

namespace zenka {

void AddEmployeeLines(report::Band &band, double y, double width)
{
    const report::Font plain(QStringLiteral("Tahoma"), 9);
    const report::Font bold(QStringLiteral("Tahoma"), 9, true);
    // With a width of 180 the right captions start at 90 and their values at 118, each 60 wide.
    const double half = width / 2;
    struct Line {
        const char *caption, *column;
        double x, y;
    };
    const Line lines[] = {
        {"Dolgozó neve:", "nev", 0, 0},          {"Születési neve:", "leanykorinev", 0, 5},
        {"Anyja neve:", "anyn", 0, 10},          {"Születés helye:", "szuletes_hely", half, 0},
        {"Születés ideje:", "datum_szuletes", half, 5}, {"TAJ szám:", "taj", half, 10},
    };
    for (const Line &l : lines) {
        const QString caption = QString::fromUtf8(l.caption);
        band.addLabel(l.x, y + l.y, caption, plain);
        // The employee is read when the value is printed, not when the band is built. The captured
        // pointer is to a string literal, so it outlives the array.
        AddFormValue(band, l.x + 28, y + l.y, half - 30, bold, caption).value = [c = l.column] { return EmployeeText(c); };
    }
}

} // namespace zenka
