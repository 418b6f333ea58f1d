#pragma once
// Errors of the dataset layer: a server or client error with the server's
// diagnostic fields, and the silent abort that handlers raise on purpose.
#include <QString>
#include <stdexcept>
#include <string>

namespace zenka::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &sqlState = {});

    QString message() const { return message_; }
    QString sqlState;    // five-character SQLSTATE, empty for client-side errors
    QString primary;     // the server's primary message
    QString detail;
    QString hint;
    QString schema;      // diagnostic fields of the violated object
    QString table;
    QString column;
    QString constraint;

    bool isForeignKeyViolation() const { return sqlState == QLatin1String("23503"); }

private:
    QString message_;
};

// The SQLSTATE of an update refused because another workstation changed one
// of the row's compared columns since it was read, and its message.
inline constexpr char kChangedElsewhere[] = "ZN004";
inline constexpr char kChangedElsewhereText[] =
    "Az adatot időközben egy másik munkaállomás módosította, ezért nem rögzíthető! Az adatok újra beolvasásra kerülnek.";
// The same for an update of a row that another workstation deleted
// meanwhile (its key is no longer in the table).
inline constexpr char kDeletedElsewhere[] = "ZN007";
inline constexpr char kDeletedElsewhereText[] =
    "A sort időközben egy másik munkaállomás törölte, ezért nem rögzíthető! Az adatok újra beolvasásra kerülnek.";
// Either refusal: what the list shows is no longer stored, so it is read again.
bool isChangedElsewhere(const std::exception &e);

// Raised by a before-event handler to cancel the operation without a message.
// The routines recognise it by its type (never by its text: the server's
// "current transaction is aborted" is an error) and only log it; its text,
// which the program's log shows the staff, is Hungarian.
class Abort : public std::runtime_error {
public:
    Abort() : std::runtime_error("A művelet megszakítva, nem hiba.") {}
    explicit Abort(const char *why) : std::runtime_error(std::string("A művelet megszakítva: ") + why) {}
};

[[noreturn]] inline void abortOperation() { throw Abort(); }

// The text of any error, as the error boxes show it.
QString errorText(const std::exception &e);

// The error as the program's log keeps it: what failed (SQLSTATE, table,
// constraint, column) and the server's primary message, without the row
// values the server puts into its DETAIL lines (names, TAJ numbers, health
// data) or quotes from the refused input.
QString logText(const std::exception &e);

} // namespace zenka::db
