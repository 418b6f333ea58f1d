/*
 * Declares the window for an employee's first-aid course rows. courseDecl hands the query, grid
 * and editors to the base window; the constructor then adds the place-of-issue editor and the
 * printing of the selected row.
 */
#include "employees/courses/TFormDolgozo_Tanfolyam.h"

#include "core/controls/PlaceOfIssueEdit.h"
#include "employees/CurrentEmployee.h"

namespace zenka {

namespace {
EmployeeRecordDecl courseDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_tanfolyam"), QStringLiteral("ZQueryDolgozo_Tanfolyam"));
    s.name = QStringLiteral("FormDolgozo_Tanfolyam");
    s.caption = QStringLiteral("Elsősegélynyújtó tanfolyam");
    // The sort with nulls last keeps courses without a date below the dated ones.
    s.sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo_tanfolyam"),
             QStringLiteral("where (dolgozo_tanfolyam_dkod=:dkod)"), QStringLiteral("order by datum_kelt desc nulls last")};
    s.gridColumns = {{QStringLiteral("kelthely"), QStringLiteral("Kelt hely"), 200},
                     {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {edit("ido", "A végzett tanfolyam hány órás (számmal):").followedBy(QStringLiteral("óra")),
                 dateEdit("datum_kelt", "Kelt idő:").named(QStringLiteral("DBDateEditTanfolyam")),
                 memo("megjegyzes", "Megjegyzés:").span(2)};
    s.firstEditor = QStringLiteral("ido");
    s.placeOfIssueDefault = false;
    return s;
}
} // namespace

TFormDolgozo_Tanfolyam::TFormDolgozo_Tanfolyam(QWidget *parent)
    : EmployeeRecordWindow(courseDecl(), parent)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt hely:"));
    // The course dataset and the current employee are fetched when the handler runs, not when it
    // is set, so the certificate follows the selection at that moment.
    routines().setPrintHandler([this] { Certificate.Print(dataset(), CurrentEmployee(), this); });
}

} // namespace zenka
