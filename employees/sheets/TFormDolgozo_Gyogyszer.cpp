/*
 * Describes the medicine list as data and builds a record window from it. medicineDecl() names the
 * table, the dataset, the grid columns and the editors. The constructor hands that declaration to
 * the base class first and then lays out the printed record, whose calls need the base to be
 * built.
 */
#include "employees/sheets/TFormDolgozo_Gyogyszer.h"

namespace zenka {

namespace {
EmployeeRecordDecl medicineDecl()
{
    using namespace editors;
    EmployeeRecordDecl s =
        EmployeeRecordDecl::For(QStringLiteral("dolgozo_gyogyszer"), QStringLiteral("ZQueryDolgozo_Gyogyszer"));
    s.name = QStringLiteral("FormDolgozo_Gyogyszer");
    s.caption = QStringLiteral("Gyógyszerek");
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Gyógyszer")}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")},
                {QStringLiteral("tipus"), QStringLiteral("Típus")}};
    // These names carry the table's name as prefix, so a change of table above has to be carried
    // through here as well.
    s.required = {QStringLiteral("dolgozo_gyogyszer_pkod"), QStringLiteral("dolgozo_gyogyszer_tkod"),
                  QStringLiteral("dolgozo_gyogyszer_dkod")};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Gyógyszer"), 260},
                     {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100},
                     {QStringLiteral("tipus"), QStringLiteral("Típus"), 160}};
    s.editors = {edit("nev", "Gyógyszer:").minWidth(260),
                 suggestCombo("tipus", "Típus:", {"szedett gyógyszer", "felírt gyógyszer"}),
                 dateEdit("datum_kelt", "Dátum:"), memo("megjegyzes", "Megjegyzés:", 3).span(2)};
    s.firstEditor = QStringLiteral("nev");
    s.printTitle = QStringLiteral("Gyógyszerek");
    return s;
}
} // namespace

TFormDolgozo_Gyogyszer::TFormDolgozo_Gyogyszer(QWidget *parent) : EmployeeRecordWindow(medicineDecl(), parent)
{
    // printField() returns the position for the next field: this one starts at 1 and the following
    // calls pass y on, so their order is the order on paper.
    double y = printField(QStringLiteral("Gyógyszer"), QStringLiteral("nev"), 1);
    y = printField(QStringLiteral("Típus:"), QStringLiteral("tipus"), y);
    y = printField(QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y);
    printMemo(QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y);
}

} // namespace zenka
