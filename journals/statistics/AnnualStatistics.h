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

// How far a computation is, each as (done, total): `employers` the
// employers whose records have been read, `employees` the reads of the
// records of the employees of the employers being read (from 0 again for
// each group of employers).
struct StatisticsProgress {
    std::function<void(int done, int total)> employers;
    std::function<void(int done, int total)> employees;
};

// The computed cells by column name (every cell but the seven staff cells
// and `_2_2_me_3_1`). Employers without a staff-size category count in no
// cell of theirs; their names go to `withoutCategory` (by key order) when
// given. Throws the server's error when a statement fails. The records are
// read for a group of employers at a time, `progress` hears them.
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
