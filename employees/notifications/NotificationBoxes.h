#pragma once
// What the character boxes of the notification and the investigation sheet
// hold. Each function gives one character per box, a blank for a box left
// empty. Dates are boxed from their year, month and day; the tax number from
// its digits (the TAJ number: employees/TajBoxes.h), so a value stored with or without
// hyphens fills the same boxes.
#include <QDate>
#include <QString>
#include <vector>

namespace zenka::bejelentes {

// Characters `from`..`from + count - 1` (1-based) of `text`, blanks past its end.
QString Characters(const QString &text, int from, int count);
// The code of a coded item ("1 - elfogadva"): its first `width` characters
// (two for the region and the county).
QString Code(const QString &item, int width = 1);
// `text` with leading zeros up to `width` characters; an empty text gives
// `width` zeros.
QString ZeroPadded(const QString &text, int width);
// The frequency of items 4 and 5 in two boxes: a single character gets a
// leading zero, an empty value leaves both boxes empty.
QString Frequency(const QString &text);
// A date in 8 boxes: year, month, day; an invalid date leaves them empty.
QString DateBoxes(const QDate &date);
// A measurement time in 6 boxes: year and month; empty for an invalid date.
QString YearMonthBoxes(const QDate &date);
// The tax number's digits in its three groups of 8, 1 and 2 boxes.
struct TaxNumber {
    QString base, vatCode, county;
};
TaxNumber TaxNumberBoxes(const QString &adoszam);
// The tax identifier ("Adóazonosító jel") in its 10 boxes, one for each
// character its column holds: its characters without separators, so
// "81234 56789" and "8123456789" fill the same boxes.
inline constexpr int TaxIdentifierBoxCount = 10;
QString TaxIdentifierBoxes(const QString &adoazonosito);
// The branch code ("Szakágazati kód") of a KSH number: digits 9 to 12, as
// the number's second group, stored with or without its dashes.
QString BranchCode(const QString &ksh);
// "Neme:": "2" for a sex beginning with "N", "1" for any other recorded
// sex, an empty box when none is recorded.
QString SexBox(const QString &neme);
// The number (1 to 5) of the measure ticked at item 7 from the stored item
// ("3 - Bírságolás (és összege)" gives 3); 0 when none matches.
int MeasureNumber(const QString &intezkedes);

// One biological parameter row of the notification.
struct BioParameter {
    QString parameter, ertek, me;
};
// A parameter column ("Vérben", "Vizeletben") holds four lines: the first
// four rows in the order given, and how many more the form could not hold.
struct ParameterColumn {
    std::vector<BioParameter> lines;
    int left = 0;
};
inline constexpr int ParameterLines = 4;
ParameterColumn Column(const std::vector<BioParameter> &rows);

} // namespace zenka::bejelentes
