#include "core/controls/PostcodeTownLookup.h"

#include "core/TDM.h"
#include "platform/ui/UiErrors.h"

#include <QScopeGuard>
#include <memory>
#include <utility>

namespace zenka {

namespace {
using Lookup = void (TDM::*)(const QString &, QString &);

// Writes what `lookup` finds for the changed field into `target`, unless the
// pair is filling already; a failed lookup is reported and changes nothing.
auto fill(db::Dataset *dataset, const QString &target, Lookup lookup, std::shared_ptr<bool> filling)
{
    return [=](db::Field &changed) {
        if (*filling || changed.isNull() || !hasDM())
            return;
        ui::guarded([&] {
            QString found;
            (DM().*lookup)(changed.asString(), found);
            if (found.isEmpty())
                return;
            *filling = true;
            const auto done = qScopeGuard([&] { *filling = false; });
            dataset->fieldByName(target).setAsString(found);
        });
    };
}
} // namespace

void WatchPostcodeAndTown(db::Dataset &d, const QString &postcodeField, const QString &townField)
{
    auto filling = std::make_shared<bool>(false);
    d.fieldByName(postcodeField).onChange = fill(&d, townField, &TDM::GetTownByPostcode, filling);
    d.fieldByName(townField).onChange = fill(&d, postcodeField, &TDM::GetPostcodeByTown, filling);
}

void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField, QObject *owner)
{
    dataset.afterOpen.add([=](db::Dataset &d) { WatchPostcodeAndTown(d, postcodeField, townField); }, owner);
}

PostcodeTownAsGiven::PostcodeTownAsGiven(db::Dataset &dataset, const QString &postcodeField, const QString &townField)
    : postcode_(dataset.findField(postcodeField)), town_(dataset.findField(townField))
{
    if (postcode_)
        postcodeRule_ = std::exchange(postcode_->onChange, {});
    if (town_)
        townRule_ = std::exchange(town_->onChange, {});
}

PostcodeTownAsGiven::~PostcodeTownAsGiven()
{
    if (postcode_)
        postcode_->onChange = std::move(postcodeRule_);
    if (town_)
        town_->onChange = std::move(townRule_);
}

} // namespace zenka
