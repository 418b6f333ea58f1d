/*
 * Prints the blood and urine results of one request from two read-only queries, each the dataset
 * of its own report. The constructor sets up the statements and the layout without opening the
 * queries; Load() then runs both for a request key and decides whether the urine page is printed.
 * The static table parts work on the report, band and query they are given and share one column
 * table, so that titles and values line up.
 */
#include "employees/labs/LabResultsReport.h"

#include "employees/EmployeeLines.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/FormTexts.h"

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
} // namespace

// The table name also forms the key column: dolgozo_labor_ver gives the condition
// dolgozo_labor_ver_lkod=:lkod. A table passed here needs a key column named that way and a
// megnevezes column.
QStringList LabResultsReport::LinesSql(const QString &table)
{
    return {QStringLiteral("select *"), QStringLiteral("from ") + table,
            QStringLiteral("where (") + table + QStringLiteral("_lkod=:lkod)"), QStringLiteral("order by megnevezes")};
}

namespace {
// The table's columns: x and width (mm); the reference column holds two fields.
struct Column {
    double x, width;
    const char *title;
};
// Each column begins where the previous one ends, up to 190. AddResultLine() pairs columns and
// fields by position, so a new order has to be made in both.
const Column kColumns[] = {{0, 60, "Megnevezés"},       {60, 22, "Rövidítés"},  {82, 25, "Mértékegység"},
                           {107, 30, "Referencia érték"}, {137, 30, "Mért (labor) adat"}, {167, 23, "Eltérés"}};
} // namespace

LabResultsReport::LabResultsReport()
{
    for (db::Query *q : {&BloodRows, &UrineRows}) {
        q->setConnection(&DM().ZConnection);
        q->readOnly = true;
    }
    BloodRows.setObjectName(QStringLiteral("ZQueryPrint_Ver"));
    BloodRows.sql = LinesSql(QStringLiteral("dolgozo_labor_ver"));
    UrineRows.setObjectName(QStringLiteral("ZQueryPrint_Vizelet"));
    UrineRows.sql = LinesSql(QStringLiteral("dolgozo_labor_vizelet"));

    Blood.name = QStringLiteral("QuickRepLaborVer");
    Blood.title = QStringLiteral("Laboradatok");
    const double w = Blood.bandWidth();
    report::Band &title = Blood.addBand(report::BandKind::Title, 50);
    report::Text &caption = title.addLabel(0, 2, QStringLiteral("Laboradatok"), report::Font(QStringLiteral("Tahoma"), 14, true));
    caption.width = w;
    caption.align = Qt::AlignHCenter;
    AddEmployeeLines(title, 14, w);
    AddResultTable(Blood, title, 34, QStringLiteral("Labor adatok rögzítése (Vér)"), BloodRows);

    Urine.name = QStringLiteral("QuickRepLaborVizelet");
    Urine.title = Blood.title;
    // A heading at 2 ends at 16, which is exactly this height; on the blood page it runs from 34
    // to 48, inside the 50.
    report::Band &urineTitle = Urine.addBand(report::BandKind::Title, 16);
    AddResultTable(Urine, urineTitle, 2, QStringLiteral("Labor adatok rögzítése (Vizelet)"), UrineRows);

    Printout.add(Blood);
    Printout.add(Urine);
}

void LabResultsReport::AddResultTable(report::Report &r, report::Band &title, double y, const QString &heading,
                                      db::Query &rows)
{
    AddResultHeading(title, y, r.bandWidth(), heading);
    AddResultLine(r.addBand(report::BandKind::Detail, 5), rows);
    // The detail band repeats for the rows of this dataset, so it has to be the same query its
    // fields read.
    r.dataset = &rows;
}

double LabResultsReport::AddResultHeading(report::Band &band, double y, double width, const QString &heading)
{
    band.addLabel(0, y, heading, report::Font(QStringLiteral("Tahoma"), 11, true));
    for (const Column &c : kColumns)
        band.addLabel(c.x, y + 8, QString::fromUtf8(c.title), kBold).width = c.width;
    band.addHLine(0, y + 13, width);
    // The band grows when the heading would pass its lower edge, and it is never made smaller.
    band.height = std::max(band.height, y + 14);
    return y + 14;
}

void LabResultsReport::AddResultLine(report::Band &detail, db::Query &rows)
{
    const char *fields[] = {"megnevezes", "rovidites", "egyseg", "refalso", "mert", "elteres"};
    for (int i = 0; i < 6; ++i)
        detail.addField(kColumns[i].x, 0, i == 3 ? kColumns[i].width / 2 : kColumns[i].width, rows,
                        QString::fromLatin1(fields[i]), kPlain);
    // The two limits share the reference column: refalso stands at 107 and reffelso at 122, each
    // 15 wide.
    detail.addField(kColumns[3].x + kColumns[3].width / 2, 0, kColumns[3].width / 2, rows, QStringLiteral("reffelso"), kPlain);
}

void LabResultsReport::Load(int lkod)
{
    // Closing first makes open() run the statement with the new key instead of keeping the former
    // request's rows.
    for (db::Query *q : {&BloodRows, &UrineRows}) {
        q->close();
        q->setParam(QStringLiteral("lkod"), lkod);
        q->open();
    }
    // Set on every Load(), so the page comes back for a request with urine lines after one
    // without.
    Urine.enabled = !UrineRows.isEmpty();
}

void LabResultsReport::Close()
{
    BloodRows.close();
    UrineRows.close();
}

QStringList LabResultsReport::Names(db::Query &rows)
{
    QStringList names;
    // A closed query gives an empty list; from an open one, repeated names are kept.
    if (rows.active())
        rows.forEachRow([&] { names << rows.fieldByName(QStringLiteral("megnevezes")).asString(); });
    return names;
}

} // namespace zenka
