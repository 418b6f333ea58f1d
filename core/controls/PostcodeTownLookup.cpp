#include "core/controls/PostcodeTownLookup.h"

#include "core/TDM.h"
#include "platform/db/Query.h"
#include "platform/ui/UiErrors.h"

#include <QScopeGuard>
#include <functional>
#include <memory>
#include <utility>

namespace zenka {

namespace {
// Writes what `find` gives for the changed field into `target`, unless the
// pair is filling already; a failed lookup is reported and changes nothing.
auto fill(db::Dataset *dataset, const QString &target, std::function<QString(const QString &)> find,
          std::shared_ptr<bool> filling)
{
    return [=](db::Field &changed) {
        if (*filling || changed.isNull() || !hasDM())
            return;
        ui::guarded([&] {
            const QString found = find(changed.asString());
            if (found.isEmpty())
                return;
            *filling = true;
            const auto done = qScopeGuard([&] { *filling = false; });
            dataset->fieldByName(target).setAsString(found);
        });
    };
}

bool isPostcodeOfTown(const QString &postcode, const QString &town)
{
    db::Query q(&DM().ZConnection);
    q.sql = {QStringLiteral("select count(*) as n from fixdata_helyseg where isz = :isz and telepules = :telepules")};
    q.readOnly = true;
    q.setParam(QStringLiteral("isz"), postcode);
    q.setParam(QStringLiteral("telepules"), town);
    q.open();
    return q.fieldByName(QStringLiteral("n")).asInteger() > 0;
}
} // namespace

QString PostcodeForTown(const QString &town, const QString &postcode)
{
    QString first;
    DM().GetPostcodeByTown(town, first);
    if (first.isEmpty() || first == postcode)
        return {};
    const QString typed = postcode.trimmed();
    return !typed.isEmpty() && isPostcodeOfTown(typed, town) ? QString() : first;
}

void WatchPostcodeAndTown(db::Dataset &d, const QString &postcodeField, const QString &townField)
{
    auto filling = std::make_shared<bool>(false);
    d.fieldByName(postcodeField).onChange = fill(
        &d, townField,
        [](const QString &postcode) {
            QString town;
            DM().GetTownByPostcode(postcode, town);
            return town;
        },
        filling);
    d.fieldByName(townField).onChange = fill(
        &d, postcodeField,
        [dataset = &d, postcodeField](const QString &town) {
            return PostcodeForTown(town, dataset->fieldByName(postcodeField).asString());
        },
        filling);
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
