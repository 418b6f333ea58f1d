#pragma once
// One line of a user's journal (the traffic or the vaccination journal) as
// the build makes it in memory, the period a build covers and the audit
// stamp its rows get.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace zenka {

// The most counting columns a journal has (the traffic journal's).
inline constexpr int kJournalCountColumns = 39;

struct JournalRow {
    enum class Kind { Event, DayTotal, GrandTotal };
    Kind kind = Kind::Event;
    QDate day;                    // datum_nap
    QString code;                 // vallalatikod
    int number = 0;               // sorszam
    QString name;                 // dolgozo_nev (null when no employee row matched)
    QDate birth;                  // dolgozo_datum_szul
    std::array<int, kJournalCountColumns> counts{};   // the counting columns; 0 is an empty cell on an event row
    std::vector<QString> texts;   // the text columns after the counts (null: empty)
    int employee = 0;             // the employee the event is about; kept for merging, not stored
};

// The days a build covers, both ends inclusive; a period build ends with the
// grand total (also when it covers one day or nothing).
struct JournalPeriod {
    QDate from;
    QDate to;
    bool periodMode = false;

    static JournalPeriod day(const QDate &d) { return {d, d, false}; }
    static JournalPeriod period(const QDate &from, const QDate &to) { return {from, to, true}; }
};

// A build tells its rows' progress once per this many rows.
inline constexpr int kProgressRows = 256;

// How far a build is, for the window's bars: `rows` over the records read
// and counted (done, total), `write` over the replacement of the user's rows.
// Either may be empty.
struct JournalProgress {

    std::function<void(int done, int total)> rows;
    std::function<void(int done, int total)> write;

    void row(int done, int total) const
    {
        if (rows)
            rows(done, total);
    }
    void written(int done, int total) const
    {
        if (write)
            write(done, total);
    }
};

// Who made the rows and when (c_userid, c_date, c_time).
struct AuditStamp {
    QString user;
    QDate date;
    QString time;   // "H:mm:ss"

    static AuditStamp now(const QString &user);
};

// Partner code text of an event row: partner key "/" site key, or "-" for
// the patients' pseudo-partner when `patientsDash` (the traffic journal).
QString JournalPartnerCode(int partnerKod, int siteKod, bool patientsDash);

} // namespace zenka
