#pragma once
// The question both text editors ask before unsaved changes would be lost
// (closing, Esc, a new document, opening another file).
#include <QString>
#include <functional>

class QTextDocument;

namespace zenka {

inline const QString kUnsavedTextQuestion =
    QStringLiteral("A szöveg nem mentett változásokat tartalmaz. Kívánja menteni?");
inline const QString kSaveTitle = QStringLiteral("Mentés");

// True when the text may be dropped: it has no unsaved changes, or the user
// answers No, or answers Yes and `save` succeeds.
bool mayDropText(const QTextDocument &doc, const std::function<bool()> &save);

} // namespace zenka
