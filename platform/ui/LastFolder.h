#pragma once
// The folder the user chose last in the program's file and folder dialogs,
// program-wide while the program runs: the next dialog opens there.
#include <QString>

namespace zenka::ui {

// Empty until the first choice.
QString &programLastFolder();
// Where a file dialog opens: the folder chosen last, else the user's
// documents folder (the home folder when there is none).
QString fileDialogFolder();
// Remembers the folder of a chosen file.
void rememberFileFolder(const QString &file);

} // namespace zenka::ui
