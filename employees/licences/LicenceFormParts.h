#pragma once
// What the printed forms of the driver and firearm windows share: the
// practice owner's header with the signing doctor's nine-digit identifier,
// captioned values, the employee's texts, and the signature block.
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Dataset;
}

namespace licenceform {

extern const report::Font Plain, Bold, Small, Title;
constexpr double Left = 20;
constexpr double Right = 190;

// The owner's name, address and telephone and "Kilencjegyű azonosító: " with
// the user's identifier, from y on (about 20 mm).
struct Header {
    report::Text *name, *address, *phone, *antsz;
    void fill();
};
Header addHeader(report::Band &band, double y);

// A caption at (x, y) and its value (bold) at valueX; gives the value.
report::Text &addCaptioned(report::Band &band, double x, double y, const QString &caption, double valueX,
                           double width = 60);

// The signature block from y on: a line, the signer, the stamp number
// (while the user's pecsetszam_van) and the role under it.
struct Signature {
    report::Text *signer, *stamp;
    // `stampJoined`: the stamp number follows the signer on its line.
    void fill(const QString &signer, bool stampJoined = false);
};
Signature addSignature(report::Band &band, double x, double y, const QString &role);

// A text column of the current employee (dates as DateToText); "" without one.
QString EmployeeText(const char *column);
// The employee's isz, telepules and cim joined by ", ".
QString EmployeeAddress();
// A text column of a row (dates as DateToText).
QString RowText(db::Dataset &row, const char *column);

} // namespace licenceform

} // namespace zenka
