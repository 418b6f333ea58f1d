#pragma once
// The TAJ look-up of TDM::TajTakenAtPartner for a list of numbers at once
// (a workbook's rows), in one statement (core/DataRoutines.cpp).
#include <QStringList>
#include <QVariant>
#include <vector>

namespace zenka {

namespace db {
class Connection;
}

struct TajMatches {
    std::vector<bool> taken;                 // an employee of the partner has it
    std::vector<std::vector<int>> earlier;   // the earlier positions that, written, would have it
};

// For each of `tajs`, to be written in their order as they stand: whether an
// employee of `partner` has it, and which earlier ones of the list would
// have it once written. An empty TAJ is never taken and takes none.
TajMatches TajsAtPartner(db::Connection &connection, const QStringList &tajs, const QVariant &partner);

} // namespace zenka
