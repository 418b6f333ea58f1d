#pragma once
// The program's log: a text file in the user's data folder. Errors that a
// routine keeps from the user on purpose (a refused save rolled back, a
// failed upgrade script) are written here, so that none is lost silently.
#include <QString>

namespace zenka::system {

class ProgramLog {
public:
    // Appends one line: time stamp, where it happened and what.
    static void write(const QString &where, const QString &what);
    // The log file's path (the user's data folder unless set).
    static QString path();
    // Moves the log elsewhere (tests, a second program); empty restores the default.
    static void setPath(const QString &path);
};

} // namespace zenka::system
