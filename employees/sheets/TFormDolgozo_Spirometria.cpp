/*
 * Describes the spirometry list and sets up its print. The measures are held in one table, from
 * which spirometryDecl() generates two parallel groups of editors, normal and abnormal, so that
 * both offer the same measures in the same order. The constructor builds the base window from the
 * declaration and leaves the printed layout to PrintSpirometryLines().
 */
#include "employees/sheets/TFormDolgozo_Spirometria.h"

#include "employees/RecordLayouts.h"

namespace zenka {

namespace {
// The measures: column stem and screen caption.
struct Measure {
    const char *stem;
    const char *screen;
};
// A new measure needs a line here and two columns in the table, the stem with _n and with _k.
const Measure kMeasures[] = {{"fvc", "FVC"}, {"fev", "FEV1"}, {"fevs", "FEV1%"},
                             {"pef", "PEF"}, {"szam", "25/75"}, {"fet", "FET"}};

EmployeeRecordDecl spirometryDecl()
{
    using namespace editors;
    EmployeeRecordDecl s =
        EmployeeRecordDecl::For(QStringLiteral("dolgozo_spirometria"), QStringLiteral("ZQueryDolgozo_Spirometria"));
    s.name = QStringLiteral("FormDolgozo_Spirometria");
    s.caption = QStringLiteral("Spirometriai vizsgálatok");
    s.fields = {{QStringLiteral("oxigen"), QStringLiteral("Oxigén saturáció")}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    s.required = {QStringLiteral("dolgozo_spirometria_pkod"), QStringLiteral("dolgozo_spirometria_tkod"),
                  QStringLiteral("dolgozo_spirometria_dkod")};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {edit("oxigen", "Oxigén saturáció:"), dateEdit("datum_kelt", "Dátum:"),
                 memo("megjegyzes", "Megjegyzés:", 3).span(2)};
    EditorGroupDecl normal{QStringLiteral("GroupBoxNormal"), QStringLiteral("Normál"), {}, 6};
    EditorGroupDecl abnormal{QStringLiteral("GroupBoxKoros"), QStringLiteral("Kóros"), {}, 6};
    for (const Measure &m : kMeasures) {
        const QString caption = QString::fromUtf8(m.screen) + QLatin1Char(':');
        // The column name is the stem plus a suffix: "fev" gives fev_n here and fev_k in the other
        // group, both captioned "FEV1:".
        normal.editors.push_back(edit(QString::fromLatin1(m.stem) + QStringLiteral("_n"), caption).minWidth(50));
        abnormal.editors.push_back(edit(QString::fromLatin1(m.stem) + QStringLiteral("_k"), caption).minWidth(50));
    }
    // The groups are copied into the declaration, so this has to follow the loop; copied earlier
    // they would arrive without editors.
    s.editorGroups = {normal, abnormal};
    s.firstEditor = QStringLiteral("oxigen");
    s.printTitle = QStringLiteral("Spirometria");
    return s;
}
} // namespace

TFormDolgozo_Spirometria::TFormDolgozo_Spirometria(QWidget *parent) : EmployeeRecordWindow(spirometryDecl(), parent)
{
    PrintSpirometryLines(detailBand(), printRows(), RecordPage.bandWidth());
}

} // namespace zenka
