#pragma once
// The postcode and the town of an address fill each other: when the postcode
// column changes, the town of that postcode is written into the town column
// (GetTownByPostcode), and the other way round (GetPostcodeByTown), when the
// settlement table knows it; an unknown value leaves the other column as it
// was. The two writes do not trigger each other.
#include <QString>

class QObject;

namespace zenka {

namespace db {
class Dataset;
}

// Links the two columns of `dataset` from its next open on (the handlers
// belong to `owner`).
void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField,
                         QObject *owner);

} // namespace zenka
