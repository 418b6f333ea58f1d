#pragma once
// The results of one laboratory request as a printout: page 1 "Laboradatok"
// with the employee's lines and the blood table, a second page with the
// urine table only when the request has urine lines. Load() takes the
// request's key, so any printout that lists a request's results (the
// baseline examination's sheet) can read and print them the same way.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QStringList>

namespace zenka {

class LabResultsReport {
public:
    LabResultsReport();
    LabResultsReport(const LabResultsReport &) = delete;
    LabResultsReport &operator=(const LabResultsReport &) = delete;

    // The request's lines, by name: blood and urine.
    db::Query BloodRows, UrineRows;
    report::Report Blood, Urine;
    report::CompositeReport Printout;

    // Reads the lines of the request `lkod` (the urine page is printed only
    // when it has some).
    void Load(int lkod);
    void Close();
    // The test names of a line list, in its order.
    static QStringList Names(db::Query &rows);

    // The result table of `rows` on `report`: the heading, the column titles
    // and one row per line ("Megnevezés", "Rövidítés", "Mértékegység",
    // "Referencia érték", "Mért (labor) adat", "Eltérés").
    static void AddResultTable(report::Report &report, report::Band &title, double y, const QString &heading,
                               db::Query &rows);
    // Its parts: the heading and column titles at `y` on `band` (gives the y
    // under them), and one line of `rows` on a detail band.
    static double AddResultHeading(report::Band &band, double y, double width, const QString &heading);
    static void AddResultLine(report::Band &detail, db::Query &rows);
    // The statement of a request's lines of `table` (:lkod), by name.
    static QStringList LinesSql(const QString &table);
};

} // namespace zenka
