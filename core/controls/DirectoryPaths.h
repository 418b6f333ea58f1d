#pragma once
// The path rules of the folder dialog, for Windows paths (drive letter,
// backslash) and for POSIX paths. A chosen folder is given back without a
// trailing separator, except a root, which keeps it (C:\, /).
#include <QString>

namespace zenka {

enum class PathStyle { Windows, Posix };

// The style of the platform the program runs on.
PathStyle nativePathStyle();

// The path in the style's form: Windows paths take backslashes, a trailing
// separator is dropped except at a root ("C:" becomes "C:\"), and an empty path
// stays empty.
QString normalizedDirectory(const QString &path, PathStyle style);

// The root of the path's drive: the path up to and including the character after
// the first colon (C:\ for C:\Adat\Mentes), \\server\share\ for a network path;
// "/" for POSIX paths.
QString rootDirectory(const QString &path, PathStyle style);

// One level up: the path cut before its last separator; a root stays where it is
// (C:\Adat\Mentes gives C:\Adat, C:\Adat gives C:\, C:\ stays; /home/x gives
// /home, /home gives /).
QString parentDirectory(const QString &path, PathStyle style);

// Whether the path is the root of its drive (C:\, \\server\share\, /).
bool isRootDirectory(const QString &path, PathStyle style);

} // namespace zenka
