#pragma once
// One line of a user's journal (the traffic or the vaccination journal) as
// the build makes it in memory, the period a build covers and the audit
// stamp its rows get.
#include <QDate>
#include <QString>
#include <vector>

namespace zenka {

struct JournalRow {
    enum class Kind { Event, DayTotal, GrandTotal };
    Kind kind = Kind::Event;
    QDate day;                    // datum_nap
    QString code;                 // vallalatikod
    int number = 0;               // sorszam
    QString name;                 // dolgozo_nev (null when no employee row matched)
    QDate birth;                  // dolgozo_datum_szul
    std::vector<int> counts;      // the counting columns; 0 is an empty cell on an event row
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
