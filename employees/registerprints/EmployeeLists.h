#pragma once
// The register's lists of the working site's employees in status
// "Munkában": by name (with the newest baseline examination and the jobs),
// by FEOR code (one row per job), the holders of one FEOR code, and the
// first-aid course list; and the data sheet of one or every employee.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace zenka {

class EmployeeLists {
public:
    // `partner` and `site` stand on the working partner and site (the
    // headers read them).
    EmployeeLists(db::Connection *connection, db::Dataset &partner, db::Dataset &site);
    EmployeeLists(const EmployeeLists &) = delete;
    EmployeeLists &operator=(const EmployeeLists &) = delete;

    // The working site's working employees with their newest baseline
    // examination (`dolgozo_kod`, `nev`, `utolso_datum`, `utolso_fajta`).
    db::Query ZQueryDolgozo_List2;
    db::Query ZQueryDolgozo_Jobs;    // the jobs of List2's row
    // One row per job of those employees (`nev`, `feor`, `beosztas` and the
    // newest examination), by code.
    db::Query ZQueryDolgozo_List1;
    db::Query ZQueryDolgozo_List3;   // names of the holders of :feortxt
    db::Query ZQueryDolgozo_List4;   // the first-aid list's employees
    db::Query ZQueryDolgozo_Courses; // the course dates of List4's row
    db::Query ZQueryDolgozo_List5;   // the distinct FEOR codes
    db::Query ZQueryDolgozo_List0;   // the data sheets' rows

    report::Report DataSheet, ByName, ByFeor, FirstAid, OfFeor;
    report::CompositeReport DataSheetComposite, ByNameComposite, ByFeorComposite, FirstAidComposite,
        OfFeorComposite;

    // Opens a list for the working partner and site (and the code of List3).
    void OpenList(db::Query &list, int pkod, int tkod, const QString &feor = {});
    // The first-aid test: whether a working employee has a dated course row.
    bool AnyFirstAidCourse(int pkod, int tkod);
    // Opens the data sheets' rows, without the exited ones when asked.
    void OpenDataSheets(int pkod, int tkod, bool hideExited);
    // One sheet for the row standing in List0, or a sheet per row.
    void SetDataSheetForAll(bool all);
    // The FEOR codes of the working employees, in order.
    QStringList FeorCodes(int pkod, int tkod);
    QString chosenFeor;   // printed after "FEOR szám:" of the holders' list

private:
    void buildDataSheet(db::Dataset &partner, db::Dataset &site);
    void buildByName(db::Dataset &partner, db::Dataset &site);
    void buildByFeor(db::Dataset &partner, db::Dataset &site);
    void buildOfFeor(db::Dataset &partner, db::Dataset &site);
    void buildFirstAid(db::Dataset &partner, db::Dataset &site);
};

} // namespace zenka
