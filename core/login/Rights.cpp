/*
 * Holds the table that ties the main window's commands to the rights columns of a user's row, and
 * answers from it whether a user may run a command. The login takes the list from
 * loginCommandRights() and asks commandAllowed() about each entry, so a new row here is enough to
 * bring a command under the login's control.
 */
#include "core/login/Rights.h"

#include <iterator>

namespace zenka {

namespace {
const CommandRight kRights[] = {
    {"ActionOptions", nullptr},
    {"ActionFelhasznalo", nullptr},
    {"ActionTulajdonos", "u_tulajdonos"},
    {"ActionPartner", "u_partner"},
    {"ActionDolgozo", "u_dolgozo"},
    {"ActionPaciensek", "u_paciens"},
    {"ActionAdmin_SingleImport", "u_import"},
    {"ActionUsers", "u_user"},
    {"ActionAdmin_Backup", "u_backup"},
    {"ActionAdmin_Teszt", "u_teszt"},
    {"ActionAdmin_Convert", "u_zenkaimport"},
    {"ActionKockazat", "u_kockazat"},
    {"ActionBiologia", "u_kockazat"},
    {"ActionBIOMinta", "u_kockazat"},
    {"ActionPszVizsg", "u_kockazat"},
    {"ActionPszMinta", "u_kockazat"},
    {"ActionStatisztika", "u_statisztika"},
    {"ActionNaplo", "u_statisztika"},
    {"ActionOltas", "u_statisztika"},
    {"ActionSzerzodes", "u_egyeb"},
    {"ActionEUNyilatkozat", "u_egyeb"},
    {"ActionLetszam", "u_egyeb"},
    {"ActionNaptar", "u_naptar"},
    {"ActionRendelok", "u_rendelok"},
    {"ActionUtca", "u_utcanev"},
    {"ActionVegyi", "u_vegyi"},
    {"ActionEVEAlap", "u_egyeniv"},
    // Every logged-in user's, none before the login.
    {"ActionCsere", nullptr},
    {"ActionBNO", nullptr},
    {"ActionJogszabaly", nullptr},
    {"ActionDolgozo_Lekerdezes", nullptr},
    {"ActionEgyeb_Kerdoivek", nullptr},
    {"ActionUpdate", nullptr},
    // It lists every partner and moves partners and employees: an import.
    {"MenuImportVisual", "u_import", "u_zenkaimport"},
};

bool flag(const db::Dataset &user, const char *column)
{
    // A column missing from the dataset counts as a right not given.
    const db::Field *f = user.findField(QString::fromLatin1(column));
    return f && f->asBoolean();
}
} // namespace

std::span<const CommandRight> loginCommandRights() { return {std::begin(kRights), std::end(kRights)}; }

bool commandAllowed(const db::Dataset &user, const QString &action)
{
    for (const CommandRight &r : kRights) {
        if (action != QLatin1String(r.action))
            continue;
        // A null column has to be settled here, before r.column reaches flag().
        if (!r.column || flag(user, "superuser"))
            return true;
        // With only u_zenkaimport true, "MenuImportVisual" fails on u_import and is allowed by its
        // alternative.
        return flag(user, r.column) || (r.alternative && flag(user, r.alternative));
    }
    // A superuser gets false here too, since the flag is read only for listed actions.
    return false;
}

} // namespace zenka
