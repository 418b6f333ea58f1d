/*
 * Answers questions about the main window's commands from constant tables. The action name is the
 * key that links them: functionKeyAction() turns a tool page and a key into such a name, and
 * findMainCommand() and commandIconName() turn the name into its command and its icon. Nothing
 * here opens a window or makes the checks; the rows only carry the class name and the two flags to
 * the caller. The names are plain strings repeated in kCommands, kCommandIcons and kFunctionKeys,
 * so a renamed action must be changed wherever it stands, and the compiler will not notice a slip.
 */
#include "core/mainwindow/MainCommands.h"

#include <iterator>
#include <utility>

namespace zenka {

namespace {

// action, caption, hint, window, working partner, partners
const MainCommand kCommands[] = {
    {"ActionTulajdonos", "Tulajdonos", "Tulajdonos adatai", "TFormTulajdonos", false, false},
    {"ActionPartner", "Partnerek", "Partnerek adatai (F1)", "TFormPartner", false, false},
    {"ActionCsere", "Csere", "Partner és Telephely kiválasztása", "TFormCsere", false, false},
    {"ActionClose", "Kilépés", "Kilépés", nullptr, false, false},
    {"ActionDolgozo", "Dolgozók adatai", "Dolgozók adatai (F2)", "TFormDolgozok", true, true},
    {"ActionKockazat", "Kockázatelemzés", "Foglalkozás-egészségügyi felmérés (F1)", "TFormKockazat_Zenka", true, false},
    {"ActionSzerzodes", "Foglalkozás-egészségügyi szerződés", "Foglalkozás-egészségügyi szerződés (F1)",
     "TFormEgyeb_Szerzodes", true, true},
    {"ActionEUNyilatkozat", "Egészségügyi nyilatkozat (járványügyi)", "Egészségügyi nyilatkozat (járványügyi) (F2)",
     "TFormEgyeb_Nyilatkozat", true, true},
    {"ActionLetszam", "Jelentés az OMMF-nek", "Jelentés az OMMF-nek (F3)", "TFormHelp10", false, false},
    {"ActionVegyi", "Vegyi anyagok", "Vegyi anyagok (F2)", "TFormFixdata_Vegyianyagok", false, false},
    {"ActionAbout", "Névjegy", "", "TFormAbout", false, false},
    {"ActionOptions", "Beállítások", "Beállítások", "TFormOptions", false, false},
    {"ActionEVEAlap", "Egyéni védőeszközök", "Egyéni védőeszközök (F3)", "TFormFixdata_Eve", false, false},
    {"ActionBIOMinta", "Biológiai kockázat minta", "Biológiai megbetegedések mintái (F3)", "TFormFixdata_BioMinta",
     false, false},
    {"ActionUpdate", "Frissítés letöltése", "", nullptr, false, false},
    {"ActionBiologia", "Biológiai kockázat", "Biológiai kockázat elemzés (F2)", "TFormBioKockazat", true, true},
    {"ActionHelp", "A program leírása", "", "TFormHelpWin", false, false},
    {"ActionPaciensek", "Páciensek adatai", "Páciensek adatai (F4)", "TFormDolgozok", false, false},
    {"ActionFelhasznalo", "Felhasználó", "Felhasználó adatai", "TFormMainUser", false, false},
    {"ActionStatisztika", "Statisztika", "Statisztika (F1)", "TFormNaplo_Statisztika", true, true},
    {"ActionRendelok", "Rendelők felvétele", "Rendelők felvétele (F4)", "TFormFixdata_Rendelok", false, false},
    {"ActionNaplo", "Forgalmi napló", "Forgalmi napló (F2)", "TFormNaplo_Forgalmi", true, true},
    {"ActionOltas", "Oltási napló", "Oltási napló (F3)", "TFormNaplo_Oltas", true, true},
    {"ActionUtca", "  Utcanév  ", "Utcanév adatok felvétele (F1)  ", "TFormUtcanevek", false, false},
    {"ActionPszMinta", "Psz. Minta", "Pszichoszociális minta készítése (F4)", "TFormKockazat_PszMinta", false, false},
    {"ActionPszVizsg", "Psz. vizsg", "Pszichoszociális vizsgálat készítése (F5)", "TFormKockazat_PszVizsgalat", true,
     false},
    {"ActionNaptar", "Naptár", "Naptár (F1)", "TFormNaptar", false, false},
    {"ActionAdmin_SingleImport", "Egyszerű importálás", "", "TFormAdminImport", false, false},
    {"ActionUsers", "Felhasználók karbantartása", "", "TFormUser", false, false},
    {"ActionConnect", "  Belépés  ", "Belépés másik felhasználóval", "TFormConnect", false, false},
    {"ActionBNO", "BNO kódok", "BNO kódok (F5)", "TFormFixdata_BNO", false, false},
    {"ActionAdmin_Backup", "Biztonsági mentés", "Biztonsági mentés", "TFormBackup", false, false},
    {"ActionAdmin_Teszt", "Teszt labor", "", "TFormAdmin_Teszt", false, false},
    {"ActionAdmin_Convert", "ZENKA-ből adatbázis importálása", "", "TFormAdmin_Convert", false, false},
    {"ActionDolgozo_Lekerdezes", "Lekérdezés", "Lekérdezések (F3)", "TFormDolgozok_Lekerdezes", true, true},
    {"ActionJogszabaly", "Jogszabályok", "Jogszabályok (F6)", "TFormJogszabaly", false, false},
    {"ActionEgyeb_Kerdoivek", "Kérdőívek", "Kérdőívek (F4)", "TFormEgyeb_Kerdoiv", false, false},
};

// The icon of each command: a standard name of the program's icon theme.
const std::pair<const char *, const char *> kCommandIcons[] = {
    {"ActionTulajdonos", "user-home"},
    {"ActionPartner", "x-office-address-book"},
    {"ActionCsere", "go-jump"},
    {"ActionClose", "application-exit"},
    {"ActionDolgozo", "system-users"},
    {"ActionKockazat", "dialog-warning"},
    {"ActionSzerzodes", "application-certificate"},
    {"ActionEUNyilatkozat", "x-office-document"},
    {"ActionLetszam", "document-send"},
    {"ActionVegyi", "applications-science"},
    {"ActionAbout", "help-about"},
    {"ActionOptions", "preferences-system"},
    {"ActionEVEAlap", "security-high"},
    {"ActionBIOMinta", "folder-templates"},
    {"ActionUpdate", "software-update-available"},
    {"ActionBiologia", "emblem-generic"},
    {"ActionHelp", "help-contents"},
    {"ActionPaciensek", "avatar-default"},
    {"ActionFelhasznalo", "user-info"},
    {"ActionStatisztika", "x-office-spreadsheet"},
    {"ActionRendelok", "emblem-favorite"},
    {"ActionNaplo", "accessories-text-editor"},
    {"ActionOltas", "task-due"},
    {"ActionUtca", "mark-location"},
    {"ActionPszMinta", "x-office-document-template"},
    {"ActionPszVizsg", "preferences-desktop-accessibility"},
    {"ActionNaptar", "x-office-calendar"},
    {"ActionAdmin_SingleImport", "document-open"},
    {"ActionUsers", "contact-new"},
    {"ActionConnect", "dialog-password"},
    {"ActionBNO", "accessories-dictionary"},
    {"ActionAdmin_Backup", "document-save"},
    {"ActionAdmin_Teszt", "utilities-terminal"},
    {"ActionAdmin_Convert", "package-x-generic"},
    {"ActionDolgozo_Lekerdezes", "system-search"},
    {"ActionJogszabaly", "emblem-documents"},
    {"ActionEgyeb_Kerdoivek", "dialog-question"},
};

// The row is the tool page and the column is the key number less one; nullptr marks a key with no
// action on that page. The rows must stay in the order of kPageCaptions. If kToolPageCount grows
// without a new row here, the added page is filled with nullptr and its keys do nothing.
const char *const kFunctionKeys[kToolPageCount][6] = {
    {"ActionPartner", "ActionDolgozo", "ActionDolgozo_Lekerdezes", "ActionPaciensek", "ActionBNO", "ActionJogszabaly"},
    {"ActionKockazat", "ActionBiologia", "ActionBIOMinta", "ActionPszMinta", "ActionPszVizsg", nullptr},
    {"ActionStatisztika", "ActionNaplo", "ActionOltas", nullptr, nullptr, nullptr},
    {"ActionSzerzodes", "ActionEUNyilatkozat", "ActionLetszam", nullptr, nullptr, nullptr},
    {"ActionNaptar", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"ActionUtca", "ActionVegyi", "ActionEVEAlap", "ActionRendelok", nullptr, nullptr},
};

// Indexed by the same page number as kFunctionKeys. A page added to kToolPageCount without a
// caption here would hold nullptr, and toolPageCaption() would hand that out instead of "".
const char *const kPageCaptions[kToolPageCount] = {"Alapadatok", "Felmérés", "Statisztika",
                                                   "Egyéb",       "Naptár",   "Fix adatok"};

} // namespace

// The span looks straight into the static table, so nothing is copied and it stays valid as long
// as the program runs. Its order is the order of the rows above.
std::span<const MainCommand> mainCommands() { return {std::begin(kCommands), std::end(kCommands)}; }

// The pointer returned leads into the static table: the caller may keep it but must not delete it.
const MainCommand *findMainCommand(const QString &action)
{
    // An exact, case-sensitive search from the top, so the first of two equal names would win.
    // QLatin1String suits the action names, which are plain ASCII; the captions hold letters such
    // as ő, which Latin-1 lacks, and need another conversion.
    for (const MainCommand &c : kCommands)
        if (action == QLatin1String(c.action))
            return &c;
    return nullptr;
}

// Searches a table of its own, so a command added to kCommands alone is found by findMainCommand()
// but gets an empty icon name here, without any error.
QString commandIconName(const QString &action)
{
    for (const auto &[name, icon] : kCommandIcons)
        if (action == QLatin1String(name))
            return QString::fromLatin1(icon);
    return {};
}

// For example page 1 with fkey 3 reads kFunctionKeys[1][2], "ActionBIOMinta", while page 4 with
// fkey 2 reads an empty place and gives nullptr.
const char *functionKeyAction(int page, int fkey)
{
    // Both numbers are signed and come from outside, so both ends are tested: fkey 0 would
    // otherwise read column -1. The 6 is the column count of kFunctionKeys and must change with
    // it.
    if (page < 0 || page >= kToolPageCount || fkey < 1 || fkey > 6)
        return nullptr;
    return kFunctionKeys[page][fkey - 1];
}

// A page out of range gives "" and not nullptr, unlike functionKeyAction(), so the result can go
// into a text without a test.
const char *toolPageCaption(int page) { return page >= 0 && page < kToolPageCount ? kPageCaptions[page] : ""; }

} // namespace zenka
