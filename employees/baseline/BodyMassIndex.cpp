/*
 * Works out a body-mass index from the height and weight as typed, or gives the message that says
 * why it cannot. The checks run from form to content: empty, decimal point, not a number, zero or
 * below, out of range. The first one that fails decides the result, and the division is reached
 * only with both values in range.
 */
#include "employees/baseline/BodyMassIndex.h"

#include "platform/db/Decimal.h"

namespace zenka {

namespace {

// The whole part of a decimal, towards zero.
qlonglong truncated(const db::Decimal &v)
{
    // Corrects the converted value by one if it was rounded away from zero: were 22.6 to come back
    // as 23, 23 > 22.6 brings it down to 22. Negative values are corrected upwards the same way.
    qlonglong whole = v.toLongLong();
    if (!v.isNegative() && db::Decimal(whole) > v)
        --whole;
    else if (v.isNegative() && db::Decimal(whole) < v)
        ++whole;
    return whole;
}

} // namespace

BodyMassIndexResult BodyMassIndex(const QString &height, const QString &weight)
{
    const QString h = height.trimmed();
    const QString w = weight.trimmed();
    if (h.isEmpty() || w.isEmpty())
        return {};
    // Tested before parsing, because "1.75" is a valid number and would otherwise be reported as
    // an unreal height instead of one given in metres.
    if (h.contains(QLatin1Char('.')))
        return {BodyMassIndexResult::NotCentimetres, {},
                QStringLiteral("Az alapstátuszban szereplő magasság (") + height +
                    QStringLiteral(") nem cm-ben van megadva!")};
    const std::optional<db::Decimal> cm = db::Decimal::parse(h);
    if (!cm)
        return {BodyMassIndexResult::NotANumber, {},
                QStringLiteral("A magasság (") + height + QStringLiteral(") nem szám, a BMI nem számítható ki!")};
    const std::optional<db::Decimal> kg = db::Decimal::parse(w);
    if (!kg)
        return {BodyMassIndexResult::NotANumber, {},
                QStringLiteral("A testsúly (") + weight + QStringLiteral(") nem szám, a BMI nem számítható ki!")};
    // Zero must be ruled out before the division, and it gets its own message rather than the
    // range one.
    const auto notPositive = [](const db::Decimal &v) { return v.isZero() || v.isNegative(); };
    if (notPositive(*cm))
        return {BodyMassIndexResult::NotPositive, {},
                QStringLiteral("A magasság (") + height +
                    QStringLiteral(") nem lehet nulla vagy negatív, a BMI nem számítható ki!")};
    if (notPositive(*kg))
        return {BodyMassIndexResult::NotPositive, {},
                QStringLiteral("A testsúly (") + weight +
                    QStringLiteral(") nem lehet nulla vagy negatív, a BMI nem számítható ki!")};
    // Past a human body's measures the value is a slip of the keys.
    if (*cm < db::Decimal(30) || *cm > db::Decimal(250))
        return {BodyMassIndexResult::NotReal, {},
                QStringLiteral("A magasság (") + height + QStringLiteral(") nem valós érték, a BMI nem számítható ki!")};
    if (*kg < db::Decimal(1) || *kg > db::Decimal(400))
        return {BodyMassIndexResult::NotReal, {},
                QStringLiteral("A testsúly (") + weight + QStringLiteral(") nem valós érték, a BMI nem számítható ki!")};
    // kg / (cm / 100)² = kg * 10000 / cm²
    qlonglong index = 0;
    try {
        // Multiplying first keeps the height in centimetres: 65 kg and 170 cm give 650000 / 28900
        // = 22.49, stored as "22".
        index = truncated((*kg * db::Decimal(10000)).divided(*cm * *cm, 12));
    } catch (const std::exception &) {
        index = 0;   // too many digits for any real body: not an index
    }
    // A whole part of 0 becomes "Hiba!": 1 kg at 250 cm is 10000 / 62500 = 0.16. The kind is still
    // Index, so the caller stores that text.
    return {BodyMassIndexResult::Index, index > 0 ? QString::number(index) : QStringLiteral("Hiba!"), {}};
}

} // namespace zenka
