#pragma once
// The journal number of a baseline examination: the examination day's eight
// digits, "/" and the day's running number ("20240305/12"). The practice's
// counter is the owner row's `naploszam` (the last number given out) with its
// day `naplodatum`.
//
// While a new examination is edited it shows a provisional number formed from
// the owner row as this workstation holds it, with kJournalNumberAtSave under
// it. The number it keeps is taken
// only when it is saved: inside the save's transaction the owner row is read
// afresh and locked, the day's next number formed and written back, so two
// workstations saving on one day never get the same number, and a cancelled
// or refused save takes none.
#include <QDate>
#include <QString>
#include <QVariant>

namespace zenka::db {
class Connection;
}

namespace zenka {

// What the window says under the provisional number until the new examination is saved.
inline const QString kJournalNumberAtSave = QStringLiteral("Ideiglenes szám: a naplószám mentéskor kerül kiadásra.");

struct JournalCounter {
    QVariant number;   // owner row's naploszam (null: never given out)
    QDate day;         // owner row's naplodatum
};

// The running number that follows the counter on `today`: 1 on a new day or
// with an empty counter, else the counter plus one.
int NextRunningNumber(const JournalCounter &counter, const QDate &today);

// "yyyymmdd/n".
QString FormatJournalNumber(const QDate &day, int runningNumber);

// Inside the caller's open transaction: reads the owner row with a lock,
// takes the next number of `today`, writes the counter back and gives the
// journal number. Throws db::DbError when there is no owner row.
QString TakeJournalNumber(db::Connection &connection, const QDate &today);

} // namespace zenka
