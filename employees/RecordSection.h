#pragma once
// A printed section of the employee's records of one table: the section's
// title, then one block per record of the employee, oldest first, laid out
// by the section's own function (see RecordLayouts.h). Without records the
// title prints alone. The records are reopened by Load at each print.
//
//     RecordSection medicines("dolgozo_gyogyszer", "Felírt gyógyszerek",
//                             [](report::Band &b, db::Dataset &rows, double w) { PrintMedicineLines(b, rows, w); });
//     medicines.Load(CurrentEmployeeKod());
//     composite.add(medicines.report);
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <functional>

namespace zenka {

class RecordSection {
public:
    using Layout = std::function<void(report::Band &record, db::Dataset &rows, double width)>;

    RecordSection(const QString &table, const QString &title, const Layout &layout);
    RecordSection(const RecordSection &) = delete;
    RecordSection &operator=(const RecordSection &) = delete;

    db::Query rows;          // the employee's records of the table
    report::Report report;

    // Reopens the records of the employee `dkod`.
    void Load(int dkod);
};

} // namespace zenka
