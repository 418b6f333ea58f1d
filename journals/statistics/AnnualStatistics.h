#pragma once
// The annual statistics computation: from the records of a period to the
// report's counting cells. It only reads (a few set-based statements over
// the employers whose service contract overlaps the period, their
// employees, baseline examinations, opinions, vaccinations and care
// records) and counts in memory; writing the cells into the report is the
// window's save.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace zenka {

namespace db {
class Connection;
}

struct StatisticsRequest {
    QDate from;                  // datum_kezdes
    QDate to;                    // datum_befejezes, both days included
    bool filterPartner = false;  // count only partnerKod
    int partnerKod = 0;
};

// How far a computation is, each as (done, total): `statements` the
// statements of the run whose rows have been counted, `rows` the rows of
// the statement being read counted so far (full when it has been counted,
// from 0 again once the main progress has stepped).
// Both follow what has been read; neither costs a statement of its own.
struct StatisticsProgress {
    std::function<void(int done, int total)> statements;
    std::function<void(int done, int total)> rows;
};

// The computed cells by column name (every cell but the seven staff cells
// and `_2_2_me_3_1`). An employer without a valid headcount category
// ("Létszám kategória") counts in none of the 1.8 headcount rows, and its
// employees' examinations of the period count nowhere; its still-valid
// earlier examinations, 1.9, 1.10 and its care events still count. The
// names of such employers that had something left out (employees in work
// or an examination in the period) go to `withoutCategory` (by key order)
// when given. Throws the server's error when a statement fails. Each kind
// of record is read by one statement for every employer; `progress` hears
// the statements and their rows counted.
QHash<QString, int> ComputeAnnualStatistics(db::Connection &connection, const StatisticsRequest &request,
                                            QStringList *withoutCategory = nullptr,
                                            const StatisticsProgress &progress = {});

// The section (1 = A ... 21 = U) of a TEÁOR code's division (its first two
// characters); 0 when the division is in no section or there is no code.
int TeaorSection(const QString &teaor);

// How a verdict of the driver and the firearm opinions counts.
enum class Verdict { None, Fit, Unfit };
Verdict DriverVerdict(const QString &alkalmas);
Verdict FirearmVerdict(const QString &alkalmas);

} // namespace zenka
