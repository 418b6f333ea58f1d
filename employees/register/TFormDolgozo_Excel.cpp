/*
 * Supplies the window names, title and grid columns for the employee import, and leaves all
 * behaviour to the partner import window it derives from.
 */
#include "employees/register/TFormDolgozo_Excel.h"


namespace zenka {

namespace {
// Each column is a buffer field, its heading and its width. The field names must match those
// ReadEmployeeWorkbook fills; _sor is shown only and is not among the columns copied into the
// employee.
ImportSelectionDecl employeeSelection()
{
    return {QStringLiteral("FormDolgozo_Excel"), QStringLiteral("FormDolgozo_Excel"),
            QStringLiteral("Dolgozók Excel táblából importálása"),
            {{QStringLiteral("_sor"), QStringLiteral("Sor"), 40},
             {QStringLiteral("_nev"), QStringLiteral("Név"), 150},
             {QStringLiteral("_szuletesinev"), QStringLiteral("Születési név"), 130},
             {QStringLiteral("_anyja"), QStringLiteral("Anyja neve"), 130},
             {QStringLiteral("_szul_hely"), QStringLiteral("Születési hely"), 100},
             {QStringLiteral("_szul_ido"), QStringLiteral("Születési idő"), 90},
             {QStringLiteral("_isz"), QStringLiteral("Isz."), 45},
             {QStringLiteral("_telepules"), QStringLiteral("Település"), 120},
             {QStringLiteral("_cim"), QStringLiteral("Cím"), 160},
             {QStringLiteral("_telefon"), QStringLiteral("Telefon"), 100},
             {QStringLiteral("_taj"), QStringLiteral("TAJ szám"), 90},
             {QStringLiteral("_adoszam"), QStringLiteral("Adóazonosító"), 100}}};
}
} // namespace

TFormDolgozo_Excel::TFormDolgozo_Excel(QWidget *parent) : TFormPartner_Excel(employeeSelection(), parent)
{
}

} // namespace zenka
