#include "employers/EmployerWindows.h"

#include "core/startup/WindowTable.h"
#include "employers/TFormFixdata_BioMinta.h"
#include "employers/TFormFixdata_Eve.h"
#include "employers/TFormFixdata_Vegyianyagok.h"
#include "employers/contract/TFormEgyeb_Szerzodes.h"
#include "employers/psycho/TFormHelp8.h"
#include "employers/psycho/TFormKockazat_PszMinta.h"
#include "employers/psycho/TFormKockazat_PszVizsgalat.h"
#include "employers/texts/TFormEgyeb_Kerdoiv.h"
#include "employers/texts/TFormWords.h"

namespace zenka {

void registerEmployerWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormFixdata_BioMinta", []() -> QWidget * { return new TFormFixdata_BioMinta; });
    registerWindowFactory("TFormFixdata_Vegyianyagok", []() -> QWidget * {
        return FormFixdata_Vegyianyagok = new TFormFixdata_Vegyianyagok;
    });
    registerWindowFactory("TFormFixdata_Eve", []() -> QWidget * { return FormFixdata_Eve = new TFormFixdata_Eve; });
    registerWindowFactory("TFormEgyeb_Kerdoiv", []() -> QWidget * { return FormEgyeb_Kerdoiv = new TFormEgyeb_Kerdoiv; });
    registerWindowFactory("TFormEgyeb_Szerzodes",
                          []() -> QWidget * { return FormEgyeb_Szerzodes = new TFormEgyeb_Szerzodes; });
    registerWindowFactory("TFormWords", []() -> QWidget * { return FormWords = new TFormWords; });
    registerWindowFactory("TFormKockazat_PszMinta",
                          []() -> QWidget * { return FormKockazat_PszMinta = new TFormKockazat_PszMinta; });
    registerWindowFactory("TFormKockazat_PszVizsgalat",
                          []() -> QWidget * { return FormKockazat_PszVizsgalat = new TFormKockazat_PszVizsgalat; });
    registerWindowFactory("TFormHelp8", []() -> QWidget * { return FormHelp8 = new TFormHelp8; });
}

} // namespace zenka
