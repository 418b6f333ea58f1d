#pragma once
// "Rendelő kiválasztása" of the per-employee windows that send the employee
// to a surgery: the surgeries register opens in select mode; a surgery picked
// there is written into the row's rendelo_nev, rendelo_isz,
// rendelo_telepules and rendelo_cim (the row is put into editing and left
// so, for the user to save). Without a pick nothing changes.
#include <QString>
#include <optional>

namespace zenka {

namespace db {
class Query;
}

// A surgery's columns as the register holds them.
struct PickedSurgery {
    QString nev, isz, telepules, cim, intezmenykod;
};

// Opens the surgeries register in select mode; the surgery picked there, or
// nothing when the user closed it without a pick or the row is gone.
std::optional<PickedSurgery> PickSurgery();

// True when a surgery was written into `row`.
bool PickSurgeryInto(db::Query &row);

} // namespace zenka
