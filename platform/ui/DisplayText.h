#pragma once
// The text a grid cell or a label shows for a stored value: dates as
// "yyyy. MM. dd.", times as "H:mm:ss", decimals with a comma, Booleans as
// True/False (the same texts as Field::asString).
#include <QString>
#include <QVariant>

namespace zenka::ui {

QString displayText(const QVariant &value);

} // namespace zenka::ui
