#pragma once
// The program's version text and program folder.
#include <QString>

namespace zenka {

// " - v" and the file version without its first two parts: 0.0.1.56 gives " - v1.56".
// Empty when there is no version.
QString GetVersionText(const QString &fileVersion = QStringLiteral(ZENKA_VERSION));
// The version as the database and the download server compare it: the text
// without its first four characters, trimmed (1.56).
QString versionForComparison(const QString &versionText);

// The folder of the program file, ending with a separator.
QString programDirectory();
// Lets tests lay the program folder out elsewhere; empty restores the real one.
void overrideProgramDirectory(const QString &dir);

} // namespace zenka
