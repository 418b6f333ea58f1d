/*
 * Turns a vaccination row into the texts and the date that other parts of the program show or
 * store. RowKinds() is the one function here that touches a dataset: it copies the current row
 * into a KindRow, and the remaining rules work on that copy alone. The index in VaccineKinds() is
 * the shared key, since a KindRow and the booking order both rely on it. Some rules go by the tick
 * and others by the product text or the date, so the same row can give different selections.
 */
#include "employees/vaccinations/VaccinationRules.h"

#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka::oltas {

// An entry's position is its kind's index throughout this code. RowKinds() fills element i from
// entry i, and bookingOrder names hepatitis A as 2 and hepatitis B as 3, so reordering entries
// here requires the same change there.
const std::array<VaccineKind, KindCount> &VaccineKinds()
{
    static const std::array<VaccineKind, KindCount> kinds = {{
        {QStringLiteral("Kullancs encephalitis"), "b_kullancs", "s_kullancs", "r_kullancs", "d_kullancs",
         {QStringLiteral("ENCEPUR ADULTS szuszpenziós injekció előretöltött fecskendőben"),
          QStringLiteral("FSME-IMMUN felnőtteknek szuszpenziós injekció")}},
        {QStringLiteral("Hastífusz"), "b_hastifusz", "s_hastifusz", "r_hastifusz", "d_hastifusz",
         {QStringLiteral("TYPHERIX oldat injekcióhoz előretöltött fecskendőben"),
          QStringLiteral("TYPHIM Vi vakcina fecskendőben")}},
        {QStringLiteral("Hepatitis A"), "b_hepatitisa", "s_hepatitisa", "r_hepatitis_a", "d_hepatitisa",
         {QStringLiteral("VAQTA vakcina felnőtteknek"), QStringLiteral("VAQTA Junior vakcina"),
          QStringLiteral("HAVRIX 1440 vakcina fecskendőben")}},
        {QStringLiteral("Hepatitis B"), "b_hepatitisb", "s_hepatitisb", "r_hepatitis_b", "d_hepatitisb",
         {QStringLiteral("ENGERIX-B"), QStringLiteral("HBVAXPRO 10 ug/ml szuszpenziós injekció"),
          QStringLiteral("Komb: TWINRIX Felnőtt szuszpenziós inj. előretöltött fecsk.")}},
        {QStringLiteral("Diftéria"), "b_difteria", "s_difteria", "r_difteria", "d_difteria",
         {QStringLiteral("Diphtheria-pertussis-poliomyelitis-tetanus vaccina")}},
        {QStringLiteral("Meningococcus"), "b_mening", "s_mening", "r_mening", "d_mening",
         {QStringLiteral("MENCEVAX ACWY por és oldószer oldatos injekcióhoz"), QStringLiteral("MENJUGATE"),
          QStringLiteral("NEISVAC-C szuszpenziós injekció")}},
        {QStringLiteral("Tetanusz"), "b_tetanusz", "s_tetanusz", "r_tetanusz", "d_tetanusz",
         {QStringLiteral("TETANOL PUR vakcina fecskendőben")}},
        {QStringLiteral("Veszettség"), "b_veszettseg", "s_veszettseg", "r_veszettseg", "d_veszettseg",
         {QStringLiteral("RABIVAC"), QStringLiteral("RABIPUR")}},
        {QStringLiteral("Influenza"), "b_influenza", "s_influenza", "r_influenza", "d_influenza",
         {QStringLiteral("FLUVAL P szuszpenziós injekció"),
          QStringLiteral("VAXIGRIP szuszpenziós injekció előretöltött fecskendőben"),
          QStringLiteral("FLUVAL AB szuszpenziós injekció"),
          QStringLiteral("FLUARIX szuszpenziós injekció előretöltött fecskendőben"),
          QStringLiteral("IDFLU 9 ug/törzs szuszpenziós injekcióhoz"),
          QStringLiteral("INFLUVAC szuszpenziós injekció előretöltött fecskendőben")}},
        {QStringLiteral("Egyéb"), "b_egyeb", "s_egyeb", "r_egyeb", "d_egyeb",
         {QStringLiteral("PNEUMO 23 injekciós oldat előretöltött fecskendőben"),
          QStringLiteral("PREVENAR szuszp .injekció adszorbeált Pneumococcus szacharid")}},
    }};
    return kinds;
}

const QStringList &OtherTypes()
{
    static const QStringList types = {
        QStringLiteral("Tüdőgyulladás"), QStringLiteral("Pneumococcus"), QStringLiteral("Kombinált oltások"),
        QStringLiteral("Diphtheria-poliomyelitis-tetanus"), QStringLiteral("Egyéb"),
    };
    return types;
}

// Repeats the last item of OtherTypes(); rename both together, or a new row would hold a type that
// the list does not offer.
QString DefaultOtherType()
{
    return QStringLiteral("Egyéb");
}

namespace {
// The editor's indexes in the order of the booking and the consent form:
// hepatitis B (3) comes before hepatitis A (2).
constexpr std::array<int, KindCount> bookingOrder = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9};

// Selects by tick and does not look at the product text, so a ticked kind with no product still
// adds an empty string. With "VAQTA vakcina felnőtteknek" ticked under hepatitis A and "ENGERIX-B"
// under hepatitis B, the result starts with "ENGERIX-B", because index 3 is visited before index
// 2.
QStringList tickedProducts(const KindRow &row)
{
    QStringList products;
    for (int i : bookingOrder)
        if (row[i].ticked)
            products << row[i].product;
    return products;
}
} // namespace

KindRow RowKinds(db::Dataset &row)
{
    KindRow values;
    // A closed or empty dataset has no row to read, so the default values go back: unticked, no
    // product, invalid date. The other rules accept such a row and give empty results, or today
    // for the booking date.
    if (!row.active() || row.isEmpty())
        return values;
    for (int i = 0; i < KindCount; ++i) {
        const VaccineKind &k = VaccineKinds()[i];
        values[i].ticked = row.fieldByName(QString::fromLatin1(k.tick)).asBoolean();
        values[i].product = row.fieldByName(QString::fromLatin1(k.product)).asString();
        values[i].validUntil = row.fieldByName(QString::fromLatin1(k.validUntil)).asDate();
    }
    return values;
}

// Ticks play no part here. Trimming serves the test alone and the product is added as stored:
// "ENGERIX-B", a blank one and "RABIPUR" give "ENGERIX-B - RABIPUR".
QString VaccineText(const KindRow &row)
{
    QStringList products;
    for (const KindValues &k : row)
        if (!k.product.trimmed().isEmpty())
            products << k.product;
    return products.join(QStringLiteral(" - "));
}

QString BookingText(const KindRow &row)
{
    return tickedProducts(row).join(QStringLiteral(", "));
}

// With today at 10 March 2024 and valid-until dates of 10 March 2024, 1 September 2024 and 1
// January 2026, the result is 1 September 2024: a date equal to today does not count as later.
QDate BookingDate(const KindRow &row, const QDate &today)
{
    QDate earliest;
    for (const KindValues &k : row)
        if (k.validUntil.isValid() && k.validUntil > today && (!earliest.isValid() || k.validUntil < earliest))
            earliest = k.validUntil;
    // This must come before the std::min below, because an invalid QDate sorts before valid ones
    // and would be returned as the result.
    if (!earliest.isValid())
        return today;
    // If the earliest later date is two years away, the booking falls exactly one year from today.
    return std::min(earliest, today.addYears(1));
}

// Shares its selection with BookingText(), so the form and the diary note name the same products
// in the same order.
QStringList ConsentLines(const KindRow &row)
{
    return tickedProducts(row);
}

} // namespace zenka::oltas
