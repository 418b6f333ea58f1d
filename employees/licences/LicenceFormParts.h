#pragma once
// What the printed forms of the driver and firearm windows share: the
// practice owner's header with the signing doctor's nine-digit identifier,
// captioned values, the employee's texts, and the signature block.
#include "employees/FormTexts.h"
#include "platform/report/Report.h"

namespace zenka {

namespace db {
class Dataset;
}

namespace licenceform {

extern const report::Font Plain, Bold, Small, Title;
constexpr double Left = 20;
constexpr double Right = 190;

constexpr double CopyHeight = 148.5;   // a copy of a two-copy form: half of the A4 page

// The owner's header from y on (about 20 mm).
struct Header {
    report::Text *name, *address, *phone, *antsz;
    void fill();
};
Header addHeader(report::Band &band, double y);
// A copy's heading at the right ("Okmányiroda példánya") and the owner's header.
Header addCopyHeader(report::Band &band, double y, const QString &heading);
// A text across the form's width, centred.
report::Text &addCentred(report::Band &band, double y, const QString &text, const report::Font &font);

// A caption at (x, y) and its value (bold) at valueX; gives the value.
report::Text &addCaptioned(report::Band &band, double x, double y, const QString &caption, double valueX,
                           double width = 60);

// The signature block from y on: a line, the signer, the stamp number
// (while the user's pecsetszam_van) and the role under it.
struct Signature {
    report::Text *signer, *stamp;
    // `stampJoined`: the stamp number follows the signer on its line, after a blank.
    void fill(const QString &signer, bool stampJoined = false);
};
Signature addSignature(report::Band &band, double x, double y, const QString &role);

} // namespace licenceform

} // namespace zenka
