#pragma once
// The rule of the name edits (partners, employees, biological assessments):
// when the user leaves the edit, the name loses its outer blanks and each word
// starts with a capital.
#include <QString>

class QLineEdit;

namespace zenka {

namespace ui {
class DBEdit;
}

// While the edit's dataset is being edited or inserted and its field holds a
// text: trims blanks and control characters from both ends and stores the
// text through CapitalizeWords ("  szabó  ilona " → "Szabó  Ilona"). In any
// other state nothing happens.
void NormalizeNameEdit(ui::DBEdit &edit);

// Runs NormalizeNameEdit each time the user finishes with the edit (leaves it
// or presses Enter), not while typing.
void NormalizeNameOnExit(ui::DBEdit &edit);

// The find edits' rule while typing: the first letter typed becomes a capital
// and every blank stays where the user typed it ("szabó ödön" stays two
// words). Returns the text to compare with: CapitalizeFirst of the edit's text.
QString CapitalizeFindEdit(QLineEdit &edit);

} // namespace zenka
