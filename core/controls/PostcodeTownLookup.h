#pragma once
// The postcode and town pair of an address: a postcode typed fills the town
// the postcode table names unless the town there is one of the postcode's
// already, a town typed fills its postcode unless the postcode there is one
// of the town's already (4025 stays beside Debrecen, never becomes its first
// postcode 4000). Nothing changes when the lookup
// finds nothing; while one fills the other, the other's rule stands aside, so
// they never call each other.
#include "platform/db/Dataset.h"

class QLineEdit;
class QObject;

namespace zenka {

// The postcode to write beside `town`: empty (nothing to change) when the
// table has no postcode for the town or `postcode` is one of its postcodes;
// otherwise the town's first postcode. Every postcode lookup by town of the
// program asks this.
QString PostcodeForTown(const QString &town, const QString &postcode);

// The town to write beside `postcode`: empty (nothing to change) when the
// table has no town for the postcode or `town` is one of its towns (a
// postcode may serve several settlements: "Vajszló" stays beside 7838,
// never becomes its first town); otherwise the postcode's first town.
QString TownForPostcode(const QString &postcode, const QString &town);

// Writes TownForPostcode into the town field of the row being edited (the
// partner register's lookup as the postcode is typed), as the change handler does.
void FillTownForPostcode(db::Dataset &dataset, const QString &postcodeField = QStringLiteral("isz"),
                         const QString &townField = QStringLiteral("telepules"));

// The town edit of the pair: entered while it shows the town the postcode
// filled in, its whole text is selected, so what is typed replaces the town.
void SelectFilledTownOnEntry(QLineEdit *townEdit, db::Dataset &dataset,
                             const QString &townField = QStringLiteral("telepules"));

// Sets the change handlers of the two fields of the open dataset (call it
// from an afterOpen handler, or use LinkPostcodeAndTown).
void WatchPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField = QStringLiteral("isz"),
                          const QString &townField = QStringLiteral("telepules"));

// The same from each open of `dataset` on (the handler belongs to `owner`).
void LinkPostcodeAndTown(db::Dataset &dataset, const QString &postcodeField, const QString &townField,
                         QObject *owner);

// While it lives, the pair's rules of an open dataset stand aside: values
// written meanwhile (an address taken over as it was given) are kept as they
// are. The rules are back when it goes.
class PostcodeTownAsGiven {
public:
    explicit PostcodeTownAsGiven(db::Dataset &dataset, const QString &postcodeField = QStringLiteral("isz"),
                                 const QString &townField = QStringLiteral("telepules"));
    ~PostcodeTownAsGiven();
    PostcodeTownAsGiven(const PostcodeTownAsGiven &) = delete;
    PostcodeTownAsGiven &operator=(const PostcodeTownAsGiven &) = delete;

private:
    db::Field *postcode_;
    db::Field *town_;
    decltype(db::Field::onChange) postcodeRule_;
    decltype(db::Field::onChange) townRule_;
};

} // namespace zenka
