/*
 * Describes a window for an employee's allergies, each with a name, a date and a remark, by
 * filling an EmployeeRecordDecl for the base class; the constructor then adds the printed lines.
 */
#include "employees/sheets/TFormDolgozo_Allergia.h"

#include "employees/RecordLayouts.h"

namespace zenka {

namespace {
EmployeeRecordDecl allergyDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_allergia"), QStringLiteral("ZQueryDolgozo_Allergia"));
    s.name = QStringLiteral("FormDolgozo_Allergia");
    s.caption = QStringLiteral("Ismert allergiák");
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Allergia")}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Allergia"), 300}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {edit("nev", "Allergia:").minWidth(300), dateEdit("datum_kelt", "Dátum:"),
                 memo("megjegyzes", "Megjegyzés:", 4).span(2)};
    s.firstEditor = QStringLiteral("nev");
    s.printTitle = QStringLiteral("Ismert allergiák");
    return s;
}
} // namespace

TFormDolgozo_Allergia::TFormDolgozo_Allergia(QWidget *parent) : EmployeeRecordWindow(allergyDecl(), parent)
{
    // The base class is constructed before this body runs, so the band and the print rows it
    // supplies can be used here.
    PrintAllergyLines(detailBand(), printRows(), RecordPage.bandWidth());
}

} // namespace zenka
