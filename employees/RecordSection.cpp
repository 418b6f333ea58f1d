/*
 * Builds a titled report over a read-only query of one table. The layout runs once, in the
 * constructor, while `rows` is still closed; Load then fetches an employee's records and must come
 * before printing.
 */
#include "employees/RecordSection.h"

#include "core/TDM.h"
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

RecordSection::RecordSection(const QString &table, const QString &title, const Layout &layout)
{
    rows.setObjectName(QStringLiteral("ZQueryPrint_") + table);
    rows.setConnection(&DM().ZConnection);
    rows.readOnly = true;
    rows.sql = EmployeeRecordDecl::RowSql(table);

    report.name = QStringLiteral("QuickRep_") + table;
    report.title = title;
    report.dataset = &rows;
    const double width = report.bandWidth();
    report::Band &titleBand = report.addBand(report::BandKind::Title, 10);
    report::Text &caption = titleBand.addLabel(0, 1, title, report::Font(QStringLiteral("Tahoma"), 12, true));
    caption.width = width;
    caption.align = Qt::AlignHCenter;

    report::Band &record = report.addBand(report::BandKind::Detail, 6);
    layout(record, rows, width);
    // Added after the layout has set the band's height.
    record.height += 2;   // a gap between the records
}

void RecordSection::Load(int dkod)
{
    // Closed first so that open runs the query with the new `dkod`.
    rows.close();
    rows.setParam(QStringLiteral("dkod"), dkod);
    rows.open();
}

} // namespace zenka
