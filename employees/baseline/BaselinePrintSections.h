#pragma once
// What the baseline examination's printout can add after its record sheet:
// the employee's other records, section by section. The print panel lists
// the sections in one order, the printout prints them in another.
#include <QString>
#include <vector>

namespace zenka {

enum class BaselineSection {
    Medicines,      // dolgozo_gyogyszer
    Operations,     // dolgozo_mutet
    Allergies,      // dolgozo_allergia
    Spirometry,     // dolgozo_spirometria
    Audiometry,     // dolgozo_audio
    Complaints,     // dolgozo_panasz
    Laboratory,     // dolgozo_labor with its blood and urine lines
    Care,           // dolgozo_ellatas
    FamilyHistory,  // dolgozo_csalad
    Vaccinations,   // dolgozo_oltas
};

struct BaselineSectionInfo {
    BaselineSection section;
    QString boxName;   // the print panel's check box
    QString caption;   // its caption
    QString table;     // the employee's records
    QString title;     // the printed section's title
};

// The sections in the print panel's order.
const std::vector<BaselineSectionInfo> &BaselinePanelSections();
const BaselineSectionInfo &BaselineSectionOf(BaselineSection section);
// The order the printout prints the ticked sections in.
const std::vector<BaselineSection> &BaselineCompositeOrder();

} // namespace zenka
