/*
 * Connects window names to functions that create the employers subsystem's windows, so that other
 * code can open a window by name without including its class. One template supplies the creating
 * functions, and registerEmployerWindows() passes their addresses to the window table. No window
 * is constructed during registration.
 */
#include "employers/EmployerWindows.h"

#include "core/startup/WindowTable.h"
#include "employers/codes/TFormFixdata_BioMinta.h"
#include "employers/codes/TFormFixdata_Eve.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "employers/bio/TFormBioKockazat.h"
#include "employers/contract/TFormEgyeb_Szerzodes.h"
#include "employers/survey/TFormKockazat_Zenka.h"
#include "employers/psycho/TFormHelp8.h"
#include "employers/psycho/TFormKockazat_PszMinta.h"
#include "employers/psycho/TFormKockazat_PszVizsgalat.h"
#include "employers/texts/TFormEgyeb_Kerdoiv.h"
#include "employers/texts/TFormWords.h"
#include "employers/codes/TFormExpozicioKodok.h"
#include "employers/codes/TFormFeor.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "employers/codes/TFormFixdata_Beutalas.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "employers/codes/TFormTeaor.h"
#include "employers/codes/TFormUtcanevek.h"
#include "employers/codes/TForm_Web_Feor.h"
#include "employers/mail/TFormEmail.h"
#include "employers/texts/TFormHelp15.h"
#include "employers/partners/TFormPartner.h"

namespace zenka {

namespace {
// Each instantiation is an ordinary function with the same signature whatever W is, which lets the
// different classes share one kind of table entry. W must be derived from QWidget and
// constructible without arguments, and its full definition must be visible here; that is why the
// window headers are included above.
template <class W>
QWidget *make()
{
    // Created without a parent, so whoever calls the factory has to parent the window or delete
    // it.
    return new W;
}
} // namespace

// Call this before any of these windows is requested by name.
void registerEmployerWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormFixdata_BioMinta", &make<TFormFixdata_BioMinta>);
    // The class name is written twice, but the compiler checks just the template argument. A slip
    // in the quoted key still compiles and registers the window under the wrong name.
    registerWindowFactory("TFormFixdata_Vegyianyagok", &make<TFormFixdata_Vegyianyagok>);
    registerWindowFactory("TFormPartner", &make<TFormPartner>);
    registerWindowFactory("TFormFixdata_Eve", &make<TFormFixdata_Eve>);
    registerWindowFactory("TFormEgyeb_Kerdoiv", &make<TFormEgyeb_Kerdoiv>);
    registerWindowFactory("TFormEgyeb_Szerzodes", &make<TFormEgyeb_Szerzodes>);
    registerWindowFactory("TFormKockazat_Zenka", &make<TFormKockazat_Zenka>);
    registerWindowFactory("TFormBioKockazat", &make<TFormBioKockazat>);
    registerWindowFactory("TFormWords", &make<TFormWords>);
    // The code tables and their pickers, the e-mail composer and the reference windows.
    registerWindowFactory("TFormUtcanevek", &make<TFormUtcanevek>);
    registerWindowFactory("TFormTeaor", &make<TFormTeaor>);
    registerWindowFactory("TFormExpozicioKodok", &make<TFormExpozicioKodok>);
    registerWindowFactory("TFormFixdata_BNO", &make<TFormFixdata_BNO>);
    registerWindowFactory("TFormFeor", &make<TFormFeor>);
    registerWindowFactory("TFormFixdata_Rendelok", &make<TFormFixdata_Rendelok>);
    registerWindowFactory("TFormFixdata_Beutalas", &make<TFormFixdata_Beutalas>);
    registerWindowFactory("TForm_Web_Feor", &make<TForm_Web_Feor>);
    registerWindowFactory("TFormHelp15", &make<TFormHelp15>);
    registerWindowFactory("TFormEmail", &make<TFormEmail>);
    registerWindowFactory("TFormKockazat_PszMinta", &make<TFormKockazat_PszMinta>);
    registerWindowFactory("TFormKockazat_PszVizsgalat", &make<TFormKockazat_PszVizsgalat>);
    registerWindowFactory("TFormHelp8", &make<TFormHelp8>);
}

} // namespace zenka
