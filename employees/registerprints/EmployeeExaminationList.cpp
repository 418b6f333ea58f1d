/*
 * Lays out the printed list of one employee's examinations and owns the in-memory table it prints
 * from. The constructor defines the table's columns and builds the bands from top to bottom, but
 * loads no rows: CollectExaminations has to fill the table before printing. The texts are read
 * from the table and the employee's dataset through references.
 */
#include "employees/registerprints/EmployeeExaminationList.h"

#include "core/TextRoutines.h"
#include "employees/registerprints/CollectExaminations.h"
#include "employees/registerprints/RegisterPrintTexts.h"
#include "employees/registerprints/RegisterReportParts.h"

namespace zenka {

using namespace report;
using namespace registerprints;

void AddExaminationLines(Report &r, db::MemTable &rows)
{
    // Left edges shared by heads and lines. The widths below leave a gap of 2 before the next
    // column: 35 + 58 = 93, and the third column starts at 95.
    const double xs[] = {0, 35, 95, 160};
    Band &heads = r.addBand(BandKind::ColumnHeader, 7);
    const char *const captions[] = {"Vizsgálat időpontja", "Vizsgálat fajtája", "Minősítése", "Érvényessége"};
    for (int i = 0; i < 4; ++i)
        heads.addLabel(xs[i], 0, QString::fromUtf8(captions[i]), kBold);
    heads.addHLine(0, 6, r.bandWidth());
    Band &line = r.addBand(BandKind::Detail, 6);
    // The function keeps a reference to `rows` and runs for the current row at print time, so the
    // table must live as long as the report.
    line.addText(xs[0], 0, 33, [&rows] { return DateToText(rows.fieldByName(QStringLiteral("datum_kelt")).asDate()); },
                 kText);
    line.addField(xs[1], 0, 58, rows, QStringLiteral("fajta"), kText).wordWrap = true;
    line.addField(xs[2], 0, 63, rows, QStringLiteral("minosites"), kText).wordWrap = true;
    line.addText(xs[3], 0, 30,
                 [&rows] { return ValidityText(rows.fieldByName(QStringLiteral("datum_ervenyes")).asDate()); }, kText);
}

EmployeeExaminationList::EmployeeExaminationList(db::Dataset &employee)
{
    DefineExaminationFields(MemoryTableVizsgalatok);
    Report &r = ExaminationList;
    r.name = QStringLiteral("QuickRep2");
    // The report points at a member of the same object.
    r.dataset = &MemoryTableVizsgalatok;
    AddOwnerHeader(r);
    AddTitle(r, [] { return QStringLiteral("Elvégzett vizsgálatok listázása"); });
    Band &person = r.addBand(BandKind::Title, 66);
    AddEmployeeBlock(person, 0, employee, {});
    AddExaminationLines(r, MemoryTableVizsgalatok);
    AddSignatureBlock(r);
    AddProgramFooter(r, true);
    Printout.add(r);
}

} // namespace zenka
