#pragma once
// The printed layouts of one baseline examination (dolgozo_alap), shared by
// its record sheet "ALAPSTÁTUSZ" and the register's health record sheet:
// the findings with the measurements and the eye block, and the risk
// factors as crosses under their group captions. Like RecordLayouts.h, each
// lays out `exam`'s current row on `band` from `y` over `width`, grows the
// band and gives the y under it.
#include "employees/RecordLayouts.h"

#include <QStringList>
#include <vector>

namespace zenka {

// "Szervezet": the nineteen findings with their captions, "Vérnyomás:",
// "Pulzus:", "Magasság:", "Testsúly:" with their units (an empty value
// prints neither value nor unit) and "BMI:"; the eye block "Látás (szem)"
// as framed cells with "Színlátás:", "Vizsg. tábla:" and its "Egyéb:"; and
// "Egyéb:" with the examination's own remark.
double PrintBaselineFindings(report::Band &band, db::Dataset &exam, double width, double y);
// Its three parts, for a printout that breaks between them: the findings
// with the measurements; the eye block, its headings and rows, to be kept on
// one page; the two "Egyéb:" remarks.
double PrintBaselineOrgans(report::Band &band, db::Dataset &exam, double width, double y);
double PrintBaselineEyes(report::Band &band, db::Dataset &exam, double width, double y);
double PrintBaselineRemarks(report::Band &band, db::Dataset &exam, double width, double y);

// A risk factor of the printout: its column and printed caption (a caption
// with a line break prints in two lines), and the text columns printed after
// it, the filled ones joined by ", ".
struct RiskPrintItem {
    QString field;
    QString caption;
    QStringList textFields;
};
struct RiskPrintGroup {
    QString caption;
    std::vector<RiskPrintItem> items;
};
// Every yes/no risk column under the seven group captions in printed order:
// the window's captions, written out in full where the window shortens
// them; "Egyéb:" with `p_egyebszov`, "Növényvédőszerek:" with
// `k_novenyv_szov`, each biological group with its three agent names; of
// the epidemiology group only `be_jarvany` and `be_baleset`.
const std::vector<RiskPrintGroup> &RiskPrintGroups();
// The groups' captions and their items as crosses, two to a line; an item
// with texts or a two-line caption takes a line of its own.
double PrintRiskFactors(report::Band &band, db::Dataset &exam, const std::vector<RiskPrintGroup> &groups,
                        double width, double y);

} // namespace zenka
