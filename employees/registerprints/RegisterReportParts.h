#pragma once
// The bands the register's prints share: the list title, the working
// partner and site header, the practice owner's header, the employee block,
// the signature block and the footer line naming the program. Texts are read
// when the band prints, so every preparation shows the rows as they are then;
// patient mode (read at print time) leaves out the employer header and the
// entry date and names the person "Páciens".
#include "platform/report/Report.h"

#include <functional>

namespace zenka {

namespace db {
class Dataset;
}

namespace registerprints {

inline const report::Font kText("Arial", 10);
inline const report::Font kBold("Arial", 10, true);
inline const report::Font kTitle("Arial", 16, true);
inline const report::Font kSmall("Arial", 8);

bool PatientMode();
// "Dolgozó neve:" or, in patient mode, "Páciens neve:".
QString NameCaption();
// "Dolgozók listázása" or "Páciensek listázása".
QString ListTitle();

// The title band: the title centred, the subtitle (when given) under it.
void AddTitle(report::Report &r, std::function<QString()> title, const QString &subtitle = {});
// "Partner:", "Partner címe:", "Telephely:", "Telephely címe:" from the two
// rows, left out in patient mode: on a band of their own (`band`, which
// they fill) or as a title band of the report.
void AddWorkingPlaceLines(report::Band &band, db::Dataset &partner, db::Dataset &site, double width);
void AddWorkingPlaceHeader(report::Report &r, db::Dataset &partner, db::Dataset &site);
// The owner's name, address, "Kilencjegyű azonosító: " with the signing
// doctor's identifier and "Telefonszám:".
void AddOwnerHeader(report::Report &r);

// Which lines the employee block prints besides the common ones.
struct EmployeeBlockLines {
    bool euCard = false;        // "EU-s azonosító:"
    bool licenceAndArmy = false;   // "Vez. eng. szám.:", "Katonai szolgálat:"
};
// The employee's personal lines from `employee`'s current row, placed from
// `y` in `band` (the band grows to hold them).
void AddEmployeeBlock(report::Band &band, double y, db::Dataset &employee, EmployeeBlockLines extra);

// "P.H.", the signing doctor's name and the two lines under it.
void AddSignatureBlock(report::Report &r);
// A page footer naming the program (and "Lekérdezés időpontja:" with
// today's date when asked).
void AddProgramFooter(report::Report &r, bool withDate);

} // namespace registerprints
} // namespace zenka
