#pragma once
// The program's log: a text file in the user's data folder. Errors that a
// routine keeps from the user on purpose (a refused save rolled back, a
// failed upgrade script) are written here, so that none is lost silently, and
// so are the errors shown to the user. It keeps two files at most: the one
// written and the one before, each at most maxSize() bytes and a line. Every
// copy of the program the user runs writes the same file: each line names the
// workstation and the process that wrote it, and lines written at once by two
// processes stay whole.
#include <QString>

namespace zenka::system {

class ProgramLog {
public:
    // Appends one line: time stamp, host name, program[process id], where it
    // happened and what, separated by tabs.
    static void write(const QString &where, const QString &what);
    // The log file's path (the user's data folder unless set).
    static QString path();
    // Moves the log elsewhere (tests, a second program); empty restores the default.
    static void setPath(const QString &path);
    // The size at which the log is rotated: the file becomes path() + ".1"
    // (replacing the one before) and a new file starts. 0 restores the default (1 MiB).
    static void setMaxSize(qint64 bytes);
    static qint64 maxSize();
};

} // namespace zenka::system
