#pragma once
// "Rendelő kiválasztása" of the per-employee windows that send the employee
// to a surgery: the surgeries register opens in select mode; a surgery picked
// there is written into the row's rendelo_nev, rendelo_isz,
// rendelo_telepules and rendelo_cim (the row is put into editing and left
// so, for the user to save). Without a pick nothing changes.
namespace zenka {

namespace db {
class Query;
}

// True when a surgery was written into `row`.
bool PickSurgeryInto(db::Query &row);

} // namespace zenka
