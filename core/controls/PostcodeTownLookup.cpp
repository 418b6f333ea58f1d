/*
 * Keeps a postcode field and a town field in step through their onChange handlers, which look up
 * the other value and write it only when the present one does not already fit. Both handlers share
 * one flag, so a value written by one does not start the other. A town filled from a postcode is
 * also noted in a property of the dataset. SelectFilledTownOnEntry compares that note with the
 * edit's text to tell a filled town from a typed one.
 */
#include "core/controls/PostcodeTownLookup.h"

#include "core/TDM.h"
#include "platform/db/Query.h"
#include "platform/ui/UiErrors.h"

#include <QEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace zenka {

namespace {

// The dataset property that holds the town the postcode last filled into `townField`.
QByteArray filledTownProperty(const QString &townField) { return "zenkaFilledTown_" + townField.toLatin1(); }

void noteFilledTown(db::Dataset &dataset, const QString &townField, const QString &town)
{
    dataset.setProperty(filledTownProperty(townField), town);
}

// Writes what `find` gives for the changed field into `target`, unless the
// pair is filling already; a failed lookup is reported and changes nothing.
auto fill(db::Dataset *dataset, const QString &target, std::function<QString(const QString &)> find,
          std::shared_ptr<bool> filling, bool filledTown)
{
    // The handler holds its own copy of the shared pointer, so the flag lives as long as either
    // handler does. A cleared field looks nothing up and leaves its partner as it is.
    return [=](db::Field &changed) {
        if (*filling || changed.isNull() || !hasDM())
            return;
        ui::guarded([&] {
            const QString found = find(changed.asString());
            if (found.isEmpty())
                return;
            *filling = true;
            // Lowers the flag even when the write throws; left raised, it would silence both rules
            // for good.
            const auto done = qScopeGuard([&] { *filling = false; });
            dataset->fieldByName(target).setAsString(found);
            // Noted only after the write has succeeded, and only in the direction from postcode to
            // town.
            if (filledTown)
                noteFilledTown(*dataset, target, found);
        });
    };
}

// Runs `entered` whenever the watched widget gets the focus.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QObject *parent, std::function<void()> entered) : QObject(parent), entered_(std::move(entered)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            entered_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> entered_;
};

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

// The lookup's first value to write over `current`: empty when there is
// none, when it stands there already, or when `current` belongs to the
// other field of the pair (`own`).
QString firstUnlessOwn(const QString &first, const QString &current, const std::function<bool(const QString &)> &own)
{
    // The plain comparisons come first, so the query behind `own` runs only when a different value
    // would be replaced. For Debrecen with 4025 typed, first is 4000, but 4025 is the town's own,
    // so the result is empty.
    if (first.isEmpty() || first == current)
        return {};
    const QString typed = current.trimmed();
    return !typed.isEmpty() && own(typed) ? QString() : first;
}

} // namespace

// Needs the data module to exist: the change handlers test hasDM beforehand, other callers must
// see to it themselves.
QString TownForPostcode(const QString &postcode, const QString &town)
{
    QString first;
    DM().GetTownByPostcode(postcode, first);
    return firstUnlessOwn(first, town, [&](const QString &typed) { return isPostcodeOfTown(postcode.trimmed(), typed); });
}

// Runs outside the handlers' guard, so an error in the lookup or the write reaches the caller.
void FillTownForPostcode(db::Dataset &d, const QString &postcodeField, const QString &townField)
{
    const QString town = TownForPostcode(d.fieldByName(postcodeField).asString(), d.fieldByName(townField).asString());
    if (town.isEmpty())
        return;
    d.fieldByName(townField).setAsString(town);
    noteFilledTown(d, townField, town);
}

// The filter and the connection belong to the edit and go with it. The filter keeps a plain
// pointer to the dataset, which must therefore live as long as the edit can get the focus.
void SelectFilledTownOnEntry(QLineEdit *townEdit, db::Dataset &dataset, const QString &townField)
{
    if (!townEdit)
        return;
    auto *filter = new FocusInFilter(townEdit, [townEdit, d = &dataset, townField] {
        const QVariant filled = d->property(filledTownProperty(townField));
        // A town typed over the filled one leaves the note in place, but the text then differs and
        // is not selected.
        if (!d->isEditing() || !filled.isValid() || filled.toString().isEmpty() || townEdit->text() != filled.toString())
            return;
        // After the press that gave the focus has placed the caret.
        QTimer::singleShot(0, townEdit, [townEdit] { townEdit->selectAll(); });
    });
    townEdit->installEventFilter(filter);
    // The mark goes with the edit it was made in.
    QObject::connect(&dataset, &db::Dataset::stateChanged, townEdit, [d = &dataset, townField] {
        if (!d->isEditing())
            d->setProperty(filledTownProperty(townField), QVariant());
    });
}

QString PostcodeForTown(const QString &town, const QString &postcode)
{
    QString first;
    DM().GetPostcodeByTown(town, first);
    return firstUnlessOwn(first, postcode, [&](const QString &typed) { return isPostcodeOfTown(typed, town); });
}

// Replaces whatever change handlers the two fields had. Each lookup reads the partner field at the
// moment of the change, not when the handler is set.
void WatchPostcodeAndTown(db::Dataset &d, const QString &postcodeField, const QString &townField)
{
    auto filling = std::make_shared<bool>(false);
    d.fieldByName(postcodeField).onChange = fill(
        &d, townField,
        [dataset = &d, townField](const QString &postcode) {
            return TownForPostcode(postcode, dataset->fieldByName(townField).asString());
        },
        filling, true);
    d.fieldByName(townField).onChange = fill(
        &d, postcodeField,
        [dataset = &d, postcodeField](const QString &town) {
            return PostcodeForTown(town, dataset->fieldByName(postcodeField).asString());
        },
        filling, false);
}

void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField, QObject *owner)
{
    // A dataset that is already open gets its handlers only at its next open.
    dataset.afterOpen.add([=](db::Dataset &d) { WatchPostcodeAndTown(d, postcodeField, townField); }, owner);
}

// A missing field is skipped. Objects may be nested: the inner one saves and restores empty
// handlers, and the outer one brings the rules back.
PostcodeTownAsGiven::PostcodeTownAsGiven(db::Dataset &dataset, const QString &postcodeField, const QString &townField)
    : postcode_(dataset.findField(postcodeField)), town_(dataset.findField(townField))
{
    if (postcode_)
        postcodeRule_ = std::exchange(postcode_->onChange, {});
    if (town_)
        townRule_ = std::exchange(town_->onChange, {});
}

// The field objects must still exist here, and a handler set in the meantime is overwritten.
PostcodeTownAsGiven::~PostcodeTownAsGiven()
{
    if (postcode_)
        postcode_->onChange = std::move(postcodeRule_);
    if (town_)
        town_->onChange = std::move(townRule_);
}

} // namespace zenka
