#pragma once
// The 27 commands a login enables by the user's rights, each with its rights
// column (empty: every logged-in user), written out here so that the tests
// do not take them from the program's own table.
#include <utility>

namespace zenka::test {

inline constexpr std::pair<const char *, const char *> kCommandRightPairs[] = {
    {"ActionTulajdonos", "u_tulajdonos"},   {"ActionPartner", "u_partner"},
    {"ActionDolgozo", "u_dolgozo"},         {"ActionKockazat", "u_kockazat"},
    {"ActionSzerzodes", "u_egyeb"},         {"ActionEUNyilatkozat", "u_egyeb"},
    {"ActionLetszam", "u_egyeb"},           {"ActionVegyi", "u_vegyi"},
    {"ActionOptions", ""},                  {"ActionEVEAlap", "u_egyeniv"},
    {"ActionBIOMinta", "u_kockazat"},       {"ActionBiologia", "u_kockazat"},
    {"ActionPaciensek", "u_paciens"},       {"ActionFelhasznalo", ""},
    {"ActionStatisztika", "u_statisztika"}, {"ActionRendelok", "u_rendelok"},
    {"ActionNaplo", "u_statisztika"},       {"ActionOltas", "u_statisztika"},
    {"ActionUtca", "u_utcanev"},            {"ActionPszMinta", "u_kockazat"},
    {"ActionPszVizsg", "u_kockazat"},       {"ActionNaptar", "u_naptar"},
    {"ActionAdmin_SingleImport", "u_import"}, {"ActionUsers", "u_user"},
    {"ActionAdmin_Backup", "u_backup"},     {"ActionAdmin_Teszt", "u_teszt"},
    {"ActionAdmin_Convert", "u_zenkaimport"},
};
static_assert(std::size(kCommandRightPairs) == 27);

} // namespace zenka::test
