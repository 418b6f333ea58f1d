/*
 * Declares the spirometry record window and lays out its printed page. One array of measures
 * drives both: spirometryDecl makes a normal and an abnormal editor from each entry, and the
 * constructor prints each entry as a table row with the same two columns. A measure added to the
 * array therefore appears in both places, provided that the database has its columns.
 */
#include "employees/TFormDolgozo_Spirometria.h"

namespace zenka {

namespace {
// The measures: column stem, screen caption, printed caption.
struct Measure {
    // Start of the column names: "_n" is appended for the normal value and "_k" for the abnormal
    // one, so "fvc" gives fvc_n and fvc_k.
    const char *stem;
    const char *screen;
    const char *paper;
};
// The screen and printed captions differ only for fevs, "FEV1%" against "FEV 1%".
const Measure kMeasures[] = {{"fvc", "FVC", "FVC"},   {"fev", "FEV1", "FEV1"}, {"fevs", "FEV1%", "FEV 1%"},
                             {"pef", "PEF", "PEF"},   {"szam", "25/75", "25/75"}, {"fet", "FET", "FET"}};

EmployeeRecordDecl spirometryDecl()
{
    using namespace editors;
    EmployeeRecordDecl s =
        EmployeeRecordDecl::For(QStringLiteral("dolgozo_spirometria"), QStringLiteral("ZQueryDolgozo_Spirometria"));
    s.name = QStringLiteral("FormDolgozo_Spirometria");
    s.caption = QStringLiteral("Spirometriai vizsgálatok");
    s.fields = {{QStringLiteral("oxigen"), QStringLiteral("Oxigén saturáció")}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    // The three key columns of the record, not fields the user types.
    s.required = {QStringLiteral("dolgozo_spirometria_pkod"), QStringLiteral("dolgozo_spirometria_tkod"),
                  QStringLiteral("dolgozo_spirometria_dkod")};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {edit("oxigen", "Oxigén saturáció:"), dateEdit("datum_kelt", "Dátum:"),
                 memo("megjegyzes", "Megjegyzés:", 3).span(2)};
    EditorGroupDecl normal{QStringLiteral("GroupBoxNormal"), QStringLiteral("Normál"), {}, 6};
    EditorGroupDecl abnormal{QStringLiteral("GroupBoxKoros"), QStringLiteral("Kóros"), {}, 6};
    for (const Measure &m : kMeasures) {
        const QString caption = QString::fromUtf8(m.screen) + QLatin1Char(':');
        normal.editors.push_back(edit(QString::fromLatin1(m.stem) + QStringLiteral("_n"), caption).minWidth(50));
        abnormal.editors.push_back(edit(QString::fromLatin1(m.stem) + QStringLiteral("_k"), caption).minWidth(50));
    }
    s.editorGroups = {normal, abnormal};
    s.firstEditor = QStringLiteral("oxigen");
    s.printTitle = QStringLiteral("Spirometria");
    return s;
}
} // namespace

TFormDolgozo_Spirometria::TFormDolgozo_Spirometria(QWidget *parent) : EmployeeRecordWindow(spirometryDecl(), parent)
{
    double y = printField(QStringLiteral("Oxigén saturáció:"), QStringLiteral("oxigen"), 1);
    y = printField(QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y);
    // The measures by "Normál" and "Kóros".
    report::Band &band = detailBand();
    report::Table &t = band.addTable(0, y + 1, {30, 40, 40}, report::Font(QStringLiteral("Tahoma"), 9));
    // Title row; its first cell stays empty above the measure names.
    int row = t.addRow(5);
    t.cell(row, 1).text = QStringLiteral("Normál");
    t.cell(row, 2).text = QStringLiteral("Kóros");
    for (const Measure &m : kMeasures) {
        row = t.addRow(5);
        t.cell(row, 0).text = QString::fromUtf8(m.paper);
        t.cell(row, 1).bind(printRows(), QString::fromLatin1(m.stem) + QStringLiteral("_n"));
        t.cell(row, 2).bind(printRows(), QString::fromLatin1(m.stem) + QStringLiteral("_k"));
    }
    // Gap of 1, seven rows of 5 (the titles and six measures) and a gap of 2, so 38 in all. The 7
    // does not follow the array and must change with it.
    y += 1 + 7 * 5 + 2;
    printMemo(QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y);
}

} // namespace zenka
