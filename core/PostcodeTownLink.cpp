/*
 * Keeps a postcode and a town column in step through their change handlers, which look the partner
 * value up in the data module and write it to the other column. Both handlers share one flag, so a
 * write by one does not start the other.
 */
#include "core/PostcodeTownLink.h"

#include "core/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/ui/UiErrors.h"

#include <memory>

namespace zenka {

namespace {
using Lookup = void (TDM::*)(const QString &, QString &);

// Writes what `lookup` finds for the changed field into `otherField`, unless
// the link is writing already.
auto fill(db::Dataset *dataset, const QString &otherField, Lookup lookup, std::shared_ptr<bool> busy)
{
    return [=](db::Field &changed) {
        if (*busy || changed.isNull() || !hasDM())
            return;
        ui::guarded([&] {
            QString found;
            (DM().*lookup)(changed.asString(), found);
            if (found.isEmpty())
                return;
            *busy = true;
            // Clears the flag on leaving the block, even when setValue throws; otherwise the link
            // would stay silent from then on.
            struct Release {
                bool &flag;
                ~Release() { flag = false; }
            } release{*busy};
            dataset->fieldByName(otherField).setValue(found);
        });
    };
}
} // namespace

void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField, QObject *owner)
{
    auto busy = std::make_shared<bool>(false);
    // Each open assigns onChange anew, replacing a handler the field already had.
    dataset.afterOpen.add(
        [=](db::Dataset &d) {
            d.fieldByName(postcodeField).onChange = fill(&d, townField, &TDM::GetTownByPostcode, busy);
            d.fieldByName(townField).onChange = fill(&d, postcodeField, &TDM::GetPostcodeByTown, busy);
        },
        owner);
}

} // namespace zenka
