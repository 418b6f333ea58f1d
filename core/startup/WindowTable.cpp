/*
 * Holds one static table of window class names in creation order, each with a factory that stays
 * empty until one is registered. registerWindowFactory finds the entry by name and stores a
 * wrapper that runs the factory, places the window and steps the splash; whoever walks
 * windowCreationTable calls that wrapper. Registration fills entries in place, so its order has no
 * effect on the creation order, but it has to come before the walk. The version check shares none
 * of this state and only forwards to the main window.
 */
#include "core/startup/WindowTable.h"

#include "core/SplashProgress.h"
#include "core/startup/StartupMainWindow.h"
#include "platform/ui/WindowPlacement.h"

#include <QString>
#include <QWidget>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace zenka {

namespace {

// The factories are registered by the subsystems (registerWindowFactory).
WindowFactoryEntry kWindows[] = {
    {"TFormFomenu", nullptr},
    {"TFormConnect", nullptr},
    {"TfrmNetScapePreview", nullptr},
    {"TFormUser_Group", nullptr},
    {"TFormUser", nullptr},
    {"TFormCsere", nullptr},
    {"TFormAbout", nullptr},
    {"TFormReadMe", nullptr},
    {"TFormServerDown", nullptr},
    {"TFormOptions", nullptr},
    {"TFormUpdate_Cancel", nullptr},
    {"TFormUpdate_Download", nullptr},
    {"TFormUpdate_Ok", nullptr},
    {"TFormUpdate_Stop", nullptr},
    {"TFormTulajdonos", nullptr},
    {"TFormPartner", nullptr},
    {"TFormPartner_Excel", nullptr},
    {"TFormDolgozok", nullptr},
    {"TFormAlairas", nullptr},
    {"TFormUtcanevek", nullptr},
    {"TFormTeaor", nullptr},
    {"TFormDolgozo_Alapstatusz", nullptr},
    {"TFormDolgozo_OrvAlk", nullptr},
    {"TFormDolgozo_GepAlk", nullptr},
    {"TFormJogsikod", nullptr},
    {"TFormMainUser", nullptr},
    {"TFormDolgozo_LofAlk", nullptr},
    {"TFormDolgozo_Hajos", nullptr},
    {"TFormDolgozo_Foglalkoz", nullptr},
    {"TFormDolgozo_Oltas", nullptr},
    {"TFormDolgozo_Exp", nullptr},
    {"TFormExpozicioKodok", nullptr},
    {"TFormDolgozok_Mutet", nullptr},
    {"TFormFixdata_BNO", nullptr},
    {"TFormFeor", nullptr},
    {"TFormDolgozo_Allergia", nullptr},
    {"TFormDolgozo_Spirometria", nullptr},
    {"TFormDolgozo_Audio", nullptr},
    {"TFormDolgozo_Gyogyszer", nullptr},
    {"TFormDolgozo_Panasz", nullptr},
    {"TFormDolgozo_Csalad", nullptr},
    {"TFormDolgozo_Ellatas", nullptr},
    {"TFormDolgozo_Labor", nullptr},
    {"TFormDolgozo_Tanfolyam", nullptr},
    {"TFormDolgozok_Lekerdezes", nullptr},
    {"TFormDolgozo_Bakteriologia", nullptr},
    {"TFormDolgozo_Excel", nullptr},
    {"TFormDolgozo_EgyebAlk", nullptr},
    {"TFormHelpWin", nullptr},
    {"TFormFixdata_Rendelok", nullptr},
    {"TFormFixdata_Vegyianyagok", nullptr},
    {"TFormFixdata_Eve", nullptr},
    {"TFormFixdata_Beutalas", nullptr},
    {"TFormFixdata_BioMinta", nullptr},
    {"TFormKockazat_Zenka", nullptr},
    {"TFormKockazat_PszMinta", nullptr},
    {"TFormKockazat_PszVizsgalat", nullptr},
    {"TFormBioKockazat", nullptr},
    {"TFormEgyeb_Nyilatkozat", nullptr},
    {"TFormEgyeb_Szerzodes", nullptr},
    {"TFormEgyeb_Kerdoiv", nullptr},
    {"TFormMunkabaleset", nullptr},
    {"TFormWords", nullptr},
    {"TFormBeutalok", nullptr},
    {"TFormNaptar", nullptr},
    {"TFormBackup", nullptr},
    {"TFormNaplo_Oltas", nullptr},
    {"TFormNaplo_Forgalmi", nullptr},
    {"TFormNaplo_Statisztika", nullptr},
    {"TFormAdmin_Teszt", nullptr},
    {"TFormAdmin_Convert", nullptr},
    {"TFormAdmin_Convert_2", nullptr},
    {"TFormAdmin_Convert_All", nullptr},
    {"TFormAdmin_Convert_Dolgozo", nullptr},
    {"TFormAdminImport", nullptr},
    {"TFormAdminImport_Visual", nullptr},
    {"TFormJogszabaly", nullptr},
    {"TForm_Web_Feor", nullptr},
    {"TFormHelp1", nullptr},
    {"TFormHelp2", nullptr},
    {"TFormHelp3", nullptr},
    {"TFormHelp4", nullptr},
    {"TFormHelp5", nullptr},
    {"TFormHelp6", nullptr},
    {"TFormHelp7", nullptr},
    {"TFormHelp8", nullptr},
    {"TFormHelp9", nullptr},
    {"TFormHelp10", nullptr},
    {"TFormHelp11", nullptr},
    {"TFormHelp12", nullptr},
    {"TFormHelp13", nullptr},
    {"TFormHelp14", nullptr},
    {"TFormHelp15", nullptr},
    {"TFormHelp16", nullptr},
    {"TFormHelp17", nullptr},
    {"TFormHelp18", nullptr},
    {"TFormHelp19", nullptr},
    {"TFormHelp20", nullptr},
    {"TFormHelp21", nullptr},
    {"TFormEmail", nullptr},
    {"TFormPostgresToExcel", nullptr},
    {"TFormExcelToPostgres", nullptr},
};

} // namespace

// The span views the static array itself, not a copy, so it stays valid for the whole run and
// shows later registrations. Its entries are const, which leaves registering and forgetting as the
// ways to change a factory.
std::span<const WindowFactoryEntry> windowCreationTable() { return {std::begin(kWindows), std::end(kWindows)}; }

void forgetWindowFactories()
{
    // Only the factories go; names and order stay, so the same classes can be registered again. A
    // span taken earlier sees the emptied entries too, and calling an empty std::function throws,
    // so test it before the call.
    for (WindowFactoryEntry &e : kWindows)
        e.create = nullptr;
}

void registerWindowFactory(const char *className, WindowFactory create)
{
    // The names are compared by their characters because equal literals from different source
    // files need not share an address.
    for (WindowFactoryEntry &e : kWindows)
        if (std::strcmp(e.className, className) == 0) {
            // The factory pointer is captured by value, so the wrapper does not depend on this
            // call's arguments. Registering a class a second time replaces its earlier wrapper.
            e.create = [create]() -> QWidget * {
                QWidget *w = create();
                // A factory may return nullptr: there is then nothing to place, but the splash
                // still takes its step, so the bar advances once for each factory that returns.
                if (w)
                    ui::keepPlacedOnScreen(*w);
                StepSplashWindowProgress();
                return w;
            };
            return;
        }
    throw std::logic_error(QStringLiteral("A(z) %1 ablak nincs a program ablaktáblájában.")
                               .arg(QString::fromLatin1(className))
                               .toStdString());
}

// True says only that the name is in the table; the entry may still have no factory.
bool windowTableHas(const char *className)
{
    for (const WindowFactoryEntry &e : kWindows)
        if (std::strcmp(e.className, className) == 0)
            return true;
    return false;
}

VersionCheck askForNewVersion(QWidget *mainWindow)
{
    // The cast gives null both for a null pointer and for a widget that is not a
    // StartupMainWindow. Either way the answer is Current, so the caller goes on as if no newer
    // version had been found.
    auto *main = dynamic_cast<StartupMainWindow *>(mainWindow);
    return main ? main->checkForNewVersion() : VersionCheck::Current;
}

} // namespace zenka
