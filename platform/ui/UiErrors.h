#pragma once
// The error box of the class library: what reaches a control or a button
// handler unhandled is shown as a plain message, except the silent abort that
// handlers raise on purpose (it goes to the program's log). Qt handlers must
// not let exceptions escape.
#include <QString>
#include <vector>
#include <exception>
#include <utility>

namespace zenka::db {
class Dataset;
}

namespace zenka::ui {

// Shows the error's text in a plain box; a db::Abort shows nothing and is logged.
// An error the server raised reads "A művelet nem sikerült!" with the server's
// message on a second line.
void reportError(const std::exception &e);

// A step that failed, told the one way: the error goes to the program's log
// under `where`; the user reads the Hungarian `lead` with the server's
// message on a second line. The deliberate abort (db::Abort) is only logged.
void reportFailure(const QString &lead, const std::exception &e, const QString &where);

// A save that failed: reportFailure with "A mentés nem sikerült!" (a
// constraint, a lost connection, a serialization failure; the deliberate
// abort only logged). `where` names the dataset for the log.
void reportSaveFailure(const std::exception &e, const QString &where);
// The same for a save of `dataset`, which also handles the update refused
// because another workstation changed the row meanwhile: that one shows its
// own message alone, and the edit is dropped and the rows read again (the
// dataset stands on the same row), so the user sees what is stored now.
void reportSaveFailure(const std::exception &e, const QString &where, db::Dataset &dataset);
// The same for a save of several lists together (none given: the caller
// reads its rows again after a row changed elsewhere).
void reportSaveFailure(const std::exception &e, const QString &where, const std::vector<db::Dataset *> &datasets);

// Writes an error to the program's log, without row values (db::logText).
// Errors kept from the user on purpose go there, and so do those shown.
void logKeptError(const QString &where, const std::exception &e);

// The server's own message of an error (its primary text), else its text;
// a wait for a row another workstation holds (55P03) and a simultaneous
// write (40001, 40P01) are said in Hungarian instead.
QString serverMessage(const std::exception &e);

// Runs f; an exception is reported and gives false.
template <class F>
bool guarded(F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception &e) {
        reportError(e);
        return false;
    }
}

} // namespace zenka::ui
