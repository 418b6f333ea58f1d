#pragma once
// The value rules of the laboratory requests, apart from the window: the
// deviation of a measured value from its reference limits, and the rows of
// requested test names on the request sheet.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zenka::lab {

// The deviation text of `measured` from the limits `lower` and `upper`, all in
// the system's number format (a decimal comma): below the lower limit "-" and
// the difference, above the upper one "+" and the difference (the upper limit
// wins when both hold), otherwise "rendben"; the difference in the displayed
// decimal form ("+0,2"), cut at the column's 10 characters. Nothing when one
// of the three is empty or not a number.
std::optional<QString> Deviation(const QString &measured, const QString &lower, const QString &upper);

// The deviation column's width.
constexpr int kDeviationWidth = 10;

// The rows of the request sheet's three test columns: with blood tests a row
// "Vér:" (first column only), then the names three to a row in list order,
// the last row filled as far as names remain (a full last row is followed by
// an empty row); with urine tests an empty row when blood rows precede, a
// row "Vizelet:" and the urine names the same way. Each row has three cells.
std::vector<QStringList> RequestRows(const QStringList &blood, const QStringList &urine);

} // namespace zenka::lab
