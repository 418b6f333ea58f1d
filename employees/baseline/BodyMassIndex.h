#pragma once
// The body-mass index of a baseline examination from its height (cm) and
// weight (kg) texts: weight / (height in metres)², in exact decimals, its
// whole part (truncated) as text, or "Hiba!" when that whole part is 0. A
// height or weight of 0 or below, a height outside 30-250 cm or a weight
// outside 1-400 kg is no body's: it gets its message and no index.
#include <QString>

namespace zenka {

struct BodyMassIndexResult {
    enum Kind {
        Nothing,         // height or weight empty: nothing to work out
        NotCentimetres,  // the height holds a point: the message, no new index
        NotANumber,      // height or weight is not a number: the message
        NotPositive,     // height or weight is 0 or below: the message
        NotReal,         // height or weight outside a human body's range: the message
        Index,           // `text` is the index to store
    };
    Kind kind = Nothing;
    QString text;       // the index ("22", "Hiba!")
    QString message;    // what the user is told (NotCentimetres, NotANumber, NotPositive, NotReal)
};

BodyMassIndexResult BodyMassIndex(const QString &height, const QString &weight);

} // namespace zenka
