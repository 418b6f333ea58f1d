/*
 * Fills the window table with the employee windows by pairing a class name, as text, with a
 * function that builds that class. The template make supplies such a function for each class named
 * here, and registerEmployeeWindows passes its address on, so registering builds none of these
 * windows; one comes into being when its function is called. The regulation windows go through
 * four register functions of their own, called between the direct entries.
 */
#include "employees/EmployeeWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/RegulationWindows.h"
#include "employees/sheets/TFormDolgozo_Allergia.h"
#include "employees/sheets/TFormDolgozo_Audio.h"
#include "employees/sheets/TFormDolgozo_Csalad.h"
#include "employees/sheets/TFormDolgozo_Ellatas.h"
#include "employees/sheets/TFormDolgozo_Gyogyszer.h"
#include "employees/sheets/TFormDolgozo_Panasz.h"
#include "employees/sheets/TFormDolgozo_Spirometria.h"
#include "employees/register/TFormDolgozok.h"
#include "employees/sheets/TFormDolgozok_Mutet.h"
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"
#include "employees/declarations/TFormEgyeb_Nyilatkozat.h"
#include "employees/labs/TFormDolgozo_Bakteriologia.h"
#include "employees/labs/TFormDolgozo_Labor.h"
#include "employees/opinions/TFormDolgozo_EgyebAlk.h"
#include "employees/opinions/TFormDolgozo_OrvAlk.h"
#include "employees/queries/TFormDolgozok_Lekerdezes.h"
#include "employees/register/TFormDolgozo_Excel.h"
#include "employees/licences/LicenceRegulationWindows.h"
#include "employees/licences/TFormDolgozo_GepAlk.h"
#include "employees/licences/TFormDolgozo_LofAlk.h"
#include "employees/licences/TFormJogsikod.h"
#include "employees/courses/TFormDolgozo_Tanfolyam.h"
#include "employees/referrals/TFormBeutalok.h"
#include "employees/accident/TFormMunkabaleset.h"
#include "employees/boatcrew/BoatCrewRegulationWindows.h"
#include "employees/boatcrew/TFormDolgozo_Hajos.h"
#include "employees/employability/TFormDolgozo_Foglalkoz.h"
#include "employees/notifications/TFormDolgozo_Exp.h"
#include "employees/vaccinations/TFormDolgozo_Oltas.h"
#include "employees/vaccinations/VaccinationRegulationWindows.h"

namespace zenka {

namespace {
// Gives every window class a plain function of one signature, QWidget *(), so that classes with
// different types fit the same registration call. T must derive from QWidget and be constructible
// without arguments, and its full header must be included above, since a forward declaration is
// enough neither for new nor for the conversion to QWidget.
template <class T>
QWidget *make()
{
    // No parent is passed, so the caller gets a raw pointer and has to see to the window's
    // lifetime.
    return new T;
}
} // namespace

// The text and the template argument are separate: the compiler checks that the class exists but
// not that the text matches it. Renaming a class therefore means changing both. For example,
// "TFormDolgozo_Allergia" goes with make<TFormDolgozo_Allergia>, and a slip in the text would
// still compile but register the window under the wrong name.
void registerEmployeeWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormDolgozok", &make<TFormDolgozok>);
    // The clinical sheets.
    registerWindowFactory("TFormDolgozok_Mutet", &make<TFormDolgozok_Mutet>);
    registerWindowFactory("TFormDolgozo_Allergia", &make<TFormDolgozo_Allergia>);
    registerWindowFactory("TFormDolgozo_Spirometria", &make<TFormDolgozo_Spirometria>);
    registerWindowFactory("TFormDolgozo_Audio", &make<TFormDolgozo_Audio>);
    registerWindowFactory("TFormDolgozo_Gyogyszer", &make<TFormDolgozo_Gyogyszer>);
    registerWindowFactory("TFormDolgozo_Panasz", &make<TFormDolgozo_Panasz>);
    registerWindowFactory("TFormDolgozo_Csalad", &make<TFormDolgozo_Csalad>);
    registerWindowFactory("TFormDolgozo_Ellatas", &make<TFormDolgozo_Ellatas>);
    // Listed with the clinical sheets, though its header comes from baseline/.
    registerWindowFactory("TFormDolgozo_Alapstatusz", &make<TFormDolgozo_Alapstatusz>);
    // The fitness opinions and certificates.
    registerWindowFactory("TFormDolgozo_OrvAlk", &make<TFormDolgozo_OrvAlk>);
    registerWindowFactory("TFormDolgozo_EgyebAlk", &make<TFormDolgozo_EgyebAlk>);
    // Declarations, stored queries and the workbook import's selection.
    registerWindowFactory("TFormEgyeb_Nyilatkozat", &make<TFormEgyeb_Nyilatkozat>);
    registerWindowFactory("TFormDolgozok_Lekerdezes", &make<TFormDolgozok_Lekerdezes>);
    registerWindowFactory("TFormDolgozo_Excel", &make<TFormDolgozo_Excel>);
    // The laboratory and bacteriology requests.
    registerWindowFactory("TFormDolgozo_Labor", &make<TFormDolgozo_Labor>);
    registerWindowFactory("TFormDolgozo_Bakteriologia", &make<TFormDolgozo_Bakteriologia>);
    // Referrals and certificates; first-aid courses.
    registerWindowFactory("TFormBeutalok", &make<TFormBeutalok>);
    registerWindowFactory("TFormDolgozo_Tanfolyam", &make<TFormDolgozo_Tanfolyam>);
    // Takes no window class from here: the names and factories are given inside the function, so a
    // new regulation window needs no line in this list.
    registerRegulationWindows();
    // The driver and firearm certificates with their picker and regulation texts.
    registerWindowFactory("TFormDolgozo_GepAlk", &make<TFormDolgozo_GepAlk>);
    registerWindowFactory("TFormJogsikod", &make<TFormJogsikod>);
    registerWindowFactory("TFormDolgozo_LofAlk", &make<TFormDolgozo_LofAlk>);
    registerLicenceRegulationWindows();
    // Boat crews, employability and work accidents.
    registerWindowFactory("TFormDolgozo_Hajos", &make<TFormDolgozo_Hajos>);
    registerWindowFactory("TFormDolgozo_Foglalkoz", &make<TFormDolgozo_Foglalkoz>);
    registerWindowFactory("TFormMunkabaleset", &make<TFormMunkabaleset>);
    registerBoatCrewRegulationWindows();
    // Vaccinations with their guidance window.
    registerWindowFactory("TFormDolgozo_Oltas", &make<TFormDolgozo_Oltas>);
    registerVaccinationRegulationWindows();
    // Stands apart from the vaccination entries above it; its header comes from notifications/.
    registerWindowFactory("TFormDolgozo_Exp", &make<TFormDolgozo_Exp>);
}

} // namespace zenka
