#pragma once
// The main window's commands: each action with its caption and hint, the
// window it opens, the checks it makes first, and the function keys of the
// tool pages.
#include <QString>
#include <span>

namespace zenka {

struct MainCommand {
    const char *action;       // "ActionPartner"
    const char *caption;      // the action's caption
    const char *hint;         // its hint ("" for none)
    const char *window;       // class name of the window it opens; nullptr: none
    bool needsWorkingPartner; // the user's partner_kod must not be 0
    bool needsPartners;       // ZQueryPartner of the data module must not be empty
};

// Every action of the main window.
std::span<const MainCommand> mainCommands();
// The command of an action; nullptr for an unknown name.
const MainCommand *findMainCommand(const QString &action);

// The name of an action's icon in the program's icon theme; empty for an
// unknown name.
QString commandIconName(const QString &action);

// The action that F1..F6 (fkey 1..6) runs on a tool page (0..5); nullptr when
// the key has none there.
const char *functionKeyAction(int page, int fkey);

// Captions of the tool pages.
inline constexpr int kToolPageCount = 6;
const char *toolPageCaption(int page);

// The messages of the two checks.
inline const QString kNoWorkingPartnerText = QStringLiteral("Nincsen beállítva a bejelentkezett felhasználóhoz Partner/Telephely páros!");
inline const QString kNoPartnersText = QStringLiteral("Előbb fel kell venni a partner adatait!");

} // namespace zenka
