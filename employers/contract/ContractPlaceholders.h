#pragma once
// Fills the field placeholders of a contract text on its document model. A
// placeholder is the text from a "~" to the next "~": with every blank
// removed, the part before its first "." names a dataset, the part after it
// a column, both without regard to letter case (~ Partner . NEV ~). It is
// replaced by the column's text in the dataset's current row (empty for an
// empty column) or by "{HIBÁS MEZŐ}" when there is no such dataset or
// column; the value takes the format of the placeholder's first character.
// The scan goes on after the inserted value, so a value that holds "~" is
// never read as a placeholder. A "~" without a closing one stays as it is.
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace zenka {

inline const QString kBadField = QStringLiteral("{HIBÁS MEZŐ}");

// The value of a column of a dataset (names upper-cased); nullopt: no such
// dataset or column.
using PlaceholderLookup = std::function<std::optional<QString>(const QString &dataset, const QString &column)>;

// Returns the number of placeholders replaced.
int FillContractPlaceholders(QTextDocument &doc, const PlaceholderLookup &lookup);

} // namespace zenka
