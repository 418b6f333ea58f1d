#pragma once
// The rules of the vaccination record that read only values: the ten vaccine
// kinds with their columns and product lists, the type list of the "Egyéb"
// line, the list's "Vakcina" text, the diary booking's text and date, and
// the consent form's vaccine lines.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace zenka::db {
class Dataset;
}

namespace zenka::oltas {

// A vaccine kind of the editor: its caption, its four columns and the items
// of its product list (the item text is stored as it stands).
struct VaccineKind {
    QString caption;
    const char *tick;        // b_
    const char *product;     // s_
    const char *serial;      // r_ (the hepatitis kinds: r_hepatitis_a, r_hepatitis_b)
    const char *validUntil;  // d_
    QStringList products;
};
inline constexpr int KindCount = 10;
// The kinds in the editor's order: kullancs, hastífusz, hepatitis A,
// hepatitis B, diftéria, meningococcus, tetanusz, veszettség, influenza, egyéb.
const std::array<VaccineKind, KindCount> &VaccineKinds();
// The items of the "Egyéb" line's type list (`egyebtipus`).
const QStringList &OtherTypes();
// The type a new row stores in `egyebtipus`.
QString DefaultOtherType();

// One kind's values of a vaccination row.
struct KindValues {
    bool ticked = false;
    QString product;
    QDate validUntil;
};
// A row's values per kind, in the editor's order.
using KindRow = std::array<KindValues, KindCount>;

// The kinds' values of the dataset's current row (all empty without one).
KindRow RowKinds(db::Dataset &row);

// "Vakcina" of the list: the filled products in the editor's order joined
// by " - "; empty ones are left out with their separators.
QString VaccineText(const KindRow &row);
// The diary booking's note: the products of the ticked kinds in the booking
// order (hepatitis B before hepatitis A), joined by ", "; a ticked kind
// without a product gives an empty element.
QString BookingText(const KindRow &row);
// The booking date: the earliest valid-until date later than `today`, at
// most a year after `today`; `today` when no date is later. Ticks play no
// part.
QDate BookingDate(const KindRow &row, const QDate &today);
// The consent form's vaccine list: one line per ticked kind holding its
// product, in the booking order.
QStringList ConsentLines(const KindRow &row);

} // namespace zenka::oltas
