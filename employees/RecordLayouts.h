#pragma once
// The printed layouts of the employee's clinical records, one record at a
// time: the lines each record window prints for a row, shared by the window's
// own printout and by the printouts that gather the employee's records (the
// baseline examination's sections, the register's health record sheet).
// Each function lays out `rows`' current row on `band` from `y` (mm) over
// `width`, grows the band to hold it and gives the y under it.
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zenka {

namespace db {
class Dataset;
}

// The printed text of a field of the current row (dates in the short form);
// empty while the dataset is closed or empty.
QString PrintedText(db::Dataset &rows, const QString &field);

// A caption with the row's field beside it, wrapped in its place (what
// stands below moves down).
double PrintLine(report::Band &band, db::Dataset &rows, const QString &caption, const QString &field, double y,
                 double width, double captionWidth = 35);
// A caption with the row's field under it as wrapped text that grows.
double PrintMemoLine(report::Band &band, db::Dataset &rows, const QString &caption, const QString &field, double y,
                     double width);

// Boolean columns as crosses with their captions, `columns` to a line.
struct CrossItem {
    QString field;
    QString caption;
};
double PrintCrosses(report::Band &band, db::Dataset &rows, const std::vector<CrossItem> &items, double y,
                    double width, int columns = 3);

// "Gyógyszer:" and "Dátum:" of a medicine (dolgozo_gyogyszer).
double PrintMedicineLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// "BNO:", "Műtét, betegség:", "Dátum:", "Megjegyzés:" (dolgozo_mutet).
double PrintOperationLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// "Allergia:", "Dátum:", "Megjegyzés:" (dolgozo_allergia).
double PrintAllergyLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// "Dátum:", "Megjegyzés:" with the complaint (dolgozo_panasz).
double PrintComplaintLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// The oxygen saturation, the date, the "Normál"/"Kóros" table of the six
// measures as framed cells, the remark (dolgozo_spirometria).
double PrintSpirometryLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// The audiometry frequencies, "125 Hz" to "8000 Hz" (columns b1..b8, j1..j8).
const QStringList &AudiometryFrequencies();
// The whispered speech, the date, the thresholds of both ears by frequency
// as framed cells, the remark (dolgozo_audio).
double PrintAudiometryLines(report::Band &band, db::Dataset &rows, double width, double y = 1);
// The family and personal history (dolgozo_csalad): "1. Családi anamnézis: "
// with the cross table of father, mother and sibling, "2. Személyi
// anamnézis: " with the habits and the items a) to g), the blood group when
// asked for, the present complaints and "3. Egyéb:". The declaration's parts
// (the two explanatory lines above the table and the virus carrier crosses)
// print unless `declarationParts` is false, as on the record sheet.
double PrintFamilyHistory(report::Band &band, db::Dataset &rows, double width, double y = 1,
                          bool withBloodGroup = false, bool declarationParts = true);
// The care record's four groups of crosses (dolgozo_ellatas), the care
// group's "Egyéb:" text under its crosses.
double PrintCareGroups(report::Band &band, db::Dataset &rows, double width, double y);
// A vaccination record (dolgozo_oltas) on `record`: "Dátum:", the heads
// "Vakcina neve" and "Gyári száma", then one child band per vaccine kind
// that prints only when the record's own flag of the kind is set (the other
// vaccine named by its `egyebtipus`, "Egyéb" without one).
void PrintVaccinationLines(report::Band &record, db::Dataset &rows, double width);

} // namespace zenka
