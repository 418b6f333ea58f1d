#include "core/controls/PostcodeTownLookup.h"

#include "core/TDM.h"

#include <QScopeGuard>
#include <memory>

namespace zenka {

void WatchPostcodeAndTown(db::Dataset &d, const QString &postcodeField, const QString &townField)
{
    auto filling = std::make_shared<bool>(false);
    auto fill = [filling, &d](const QString &target, const QString &found) {
        if (found.isEmpty())
            return;
        *filling = true;
        const auto done = qScopeGuard([filling] { *filling = false; });
        d.fieldByName(target).setAsString(found);
    };
    d.fieldByName(postcodeField).onChange = [filling, fill, townField](db::Field &f) {
        if (*filling)
            return;
        QString town;
        DM().GetTownByPostcode(f.asString(), town);
        fill(townField, town);
    };
    d.fieldByName(townField).onChange = [filling, fill, postcodeField](db::Field &f) {
        if (*filling)
            return;
        QString postcode;
        DM().GetPostcodeByTown(f.asString(), postcode);
        fill(postcodeField, postcode);
    };
}

} // namespace zenka
