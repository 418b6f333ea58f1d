/*
 * Describes the optional sections of the printout in one table and keeps their printing order in a
 * second list, joined to the first by the BaselineSection value. A new section needs an entry in
 * both, plus its enum value.
 */
#include "employees/baseline/BaselinePrintSections.h"

#include <stdexcept>

namespace zenka {

namespace {
QString u(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

const std::vector<BaselineSectionInfo> &BaselinePanelSections()
{
    using S = BaselineSection;
    static const std::vector<BaselineSectionInfo> sections = {
        {S::Medicines, u("CheckBoxGyogyszer"), u("Felírt gyógyszerek"), u("dolgozo_gyogyszer"), u("Felírt gyógyszerek")},
        {S::Operations, u("CheckBoxMutet"), u("Műtétek, betegségek"), u("dolgozo_mutet"), u("Műtétek, betegségek")},
        {S::Allergies, u("CheckBoxAllergia"), u("Ismert allergiák"), u("dolgozo_allergia"), u("Ismert allergiák")},
        {S::Spirometry, u("CheckBoxSpirometria"), u("Spirometriai vizsgálatok"), u("dolgozo_spirometria"), u("Spirometria")},
        {S::Audiometry, u("CheckBoxAudio"), u("Audiometriai  vizsgálatok"), u("dolgozo_audio"), u("Audiometria")},
        {S::Complaints, u("CheckBoxPanasz"), u("Panaszok"), u("dolgozo_panasz"), u("Panaszok")},
        {S::Laboratory, u("CheckBoxLabor"), u("Labor eredmények"), u("dolgozo_labor"), u("Laboradatok")},
        {S::Care, u("CheckBoxEllatas"), u("Ellátás"), u("dolgozo_ellatas"), u("Ellátás")},
        {S::FamilyHistory, u("CheckBoxCsalad"), u("Családi anamnézis"), u("dolgozo_csalad"), u("Családi anamnézis")},
        {S::Vaccinations, u("CheckBoxOltas"), u("Kapott oltások"), u("dolgozo_oltas"), u("Kapott oltások")},
    };
    return sections;
}

// Searches by the enum value, not by position, so the panel's order can change freely. A value
// without a table entry throws std::out_of_range instead of returning a wrong section.
const BaselineSectionInfo &BaselineSectionOf(BaselineSection section)
{
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        if (s.section == section)
            return s;
    throw std::out_of_range("unknown baseline section");
}

// BaselinePrintout::Prepare walks this list and tests each entry against the ticked set, so a
// section left out here would not print even when ticked. Laboratory, for example, stands seventh
// on the panel but prints ninth.
const std::vector<BaselineSection> &BaselineCompositeOrder()
{
    using S = BaselineSection;
    static const std::vector<BaselineSection> order = {S::Medicines,  S::Operations, S::Allergies,     S::Spirometry,
                                                       S::Audiometry, S::Complaints, S::FamilyHistory, S::Care,
                                                       S::Laboratory, S::Vaccinations};
    return order;
}

} // namespace zenka
