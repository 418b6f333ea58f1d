#pragma once
// A read-only text whose lines are already broken where they should be (the
// first-start hints, the server-down advice): it never wraps them a second
// time, and its font shrinks from its own size until the widest line fits the
// text's width and every line its height, whatever fonts the workstation has.
#include <QString>

class QPlainTextEdit;

namespace zenka {

// Shows `text` in `edit` that way and keeps it fitted when the edit is resized.
void showHardWrappedText(QPlainTextEdit &edit, const QString &text);

// The room a line has in `edit`: the viewport less the document's margins.
int hardWrappedLineWidth(const QPlainTextEdit &edit);

} // namespace zenka
