/*
 * Describes the complaints list and sets up its print. complaintsDecl() returns the declaration
 * the base window is built from, and the constructor body then gives the window's detail band,
 * rows and band width to PrintComplaintLines(), which does the layout.
 */
#include "employees/sheets/TFormDolgozo_Panasz.h"

#include "employees/RecordLayouts.h"

namespace zenka {

namespace {
EmployeeRecordDecl complaintsDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_panasz"), QStringLiteral("ZQueryDolgozo_Panasz"));
    s.name = QStringLiteral("FormDolgozo_Panasz");
    s.caption = QStringLiteral("Panaszok");
    s.fields = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}, {QStringLiteral("panasz"), QStringLiteral("Panaszok leírása")}};
    s.required = {QStringLiteral("dolgozo_panasz_pkod"), QStringLiteral("dolgozo_panasz_tkod"),
                  QStringLiteral("dolgozo_panasz_dkod")};
    // The list shows the date: with every column hidden it would be a list of blank rows.
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {dateEdit("datum_kelt", "Dátum:"), memo("panasz", "Panaszok leírása:", 6)};
    // A single editor column puts the date above the complaint text instead of beside it.
    s.editorColumns = 1;
    s.firstEditor = QStringLiteral("datum_kelt");
    s.printTitle = QStringLiteral("Panaszok");
    return s;
}
} // namespace

TFormDolgozo_Panasz::TFormDolgozo_Panasz(QWidget *parent) : EmployeeRecordWindow(complaintsDecl(), parent)
{
    // Has to stay in the constructor body: the band and the rows belong to the base, which is
    // complete by then.
    PrintComplaintLines(detailBand(), printRows(), RecordPage.bandWidth());
}

} // namespace zenka
