#pragma once
// Moving an employee to another partner and site with his records: every
// table of the database that has the three link columns <table>_dkod,
// <table>_pkod and <table>_tkod (found in the catalogue, so tables added
// later join the move by themselves) gets the target keys on the employee's
// rows, and so does the employee row, all in one transaction: a refusal in
// the middle leaves every row where it was.
#include <QString>
#include <QStringList>
#include <functional>

namespace zenka {

namespace db {
class Connection;
}

// The per-employee tables that carry the employee's partner and site, by name;
// not the site's own psychosocial examinations, which only name an employee.
QStringList EmployeeKeyedTables(db::Connection &connection);
// The employee's rows in those tables.
int CountEmployeeRows(db::Connection &connection, const QStringList &tables, int dolgozoKod);

struct EmployeeMoveProgress {
    int total = 0;   // the rows to re-key
    int done = 0;
};

// Re-keys the employee's rows of `tables`, then runs `moveEmployeeRow` (the
// register writes the employee row itself, with its stamps), in one
// transaction. `progress` is told after each table. Throws on a refusal,
// after the rollback.
void MoveEmployee(db::Connection &connection, const QStringList &tables, int dolgozoKod, int partnerKod, int siteKod,
                  const std::function<void()> &moveEmployeeRow,
                  const std::function<void(const EmployeeMoveProgress &)> &progress = {});

} // namespace zenka
