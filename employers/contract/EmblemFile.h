#pragma once
// Where a contract's emblem picture is kept. Every workstation reaches the
// program's shared picture folder (Picture under the program folder), so a
// picture of that folder is stored by its name relative to it; any other
// path is stored as chosen. An older absolute path (another workstation's
// copy of the folder) that reaches nothing is looked for by its file name in
// the picture folder.
#include <QString>

namespace zenka {

// The program's picture folder.
QString EmblemPictureFolder();

// What to store for a chosen picture file: its path relative to the picture
// folder when it lies inside it, else the path as it is.
QString EmblemStoredName(const QString &chosenFile);

// The file a stored value names on this workstation; empty for an empty
// value. When no file is there, the path where it was looked for.
QString EmblemFilePath(const QString &stored);

} // namespace zenka
