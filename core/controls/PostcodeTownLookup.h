#pragma once
// The postcode and town pair of an address: a postcode typed fills the town
// the postcode table names, a town typed fills its postcode. Nothing changes
// when the lookup finds nothing; while one fills the other, the other's rule
// stands aside, so they never call each other.
#include "platform/db/Dataset.h"

class QObject;

namespace zenka {

// Sets the change handlers of the two fields of the open dataset (call it
// from an afterOpen handler, or use LinkPostcodeAndTown).
void WatchPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField = QStringLiteral("isz"),
                          const QString &townField = QStringLiteral("telepules"));

// The same from each open of `dataset` on (the handler belongs to `owner`).
void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField,
                         QObject *owner);

} // namespace zenka
