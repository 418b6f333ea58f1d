#include "employers/EmployerWindows.h"

#include "core/startup/WindowTable.h"
#include "employers/TFormFixdata_BioMinta.h"
#include "employers/TFormFixdata_Eve.h"
#include "employers/TFormFixdata_Vegyianyagok.h"
#include "employers/partners/TFormPartner.h"

namespace zenka {

void registerEmployerWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormFixdata_BioMinta", []() -> QWidget * { return new TFormFixdata_BioMinta; });
    registerWindowFactory("TFormFixdata_Vegyianyagok", []() -> QWidget * {
        return FormFixdata_Vegyianyagok = new TFormFixdata_Vegyianyagok;
    });
    registerWindowFactory("TFormPartner", []() -> QWidget * { return new TFormPartner; });
    registerWindowFactory("TFormFixdata_Eve", []() -> QWidget * { return FormFixdata_Eve = new TFormFixdata_Eve; });
}

} // namespace zenka
