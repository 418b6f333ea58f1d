/*
 * Builds the texts of the printed forms from database rows. Both the employee and the owner texts
 * end in RowText, which turns a missing row or column into an empty string, so a form can ask
 * without checking first.
 */
#include "employees/FormTexts.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/CurrentEmployee.h"
#include "core/users/CurrentUser.h"

#include <QDate>
#include <QStringList>

namespace zenka {

QString RowText(db::Dataset &row, const QString &column)
{
    if (!row.active() || row.isEmpty())
        return {};
    const db::Field *f = row.findField(column);
    if (!f)
        return {};
    return f->dataType() == db::FieldType::Date ? DateToText(f->asDate()) : f->asString();
}

QString RowText(db::Dataset &row, const char *column)
{
    return RowText(row, QString::fromLatin1(column));
}

QString AddressText(db::Dataset &d, const QString &isz, const QString &telepules, const QString &cim)
{
    return JoinedParts({RowText(d, isz), RowText(d, telepules), RowText(d, cim)});
}

QString EmployeeText(const char *column)
{
    // Tested first so that CurrentEmployee() is not called when there is none.
    if (!HasCurrentEmployee())
        return {};
    return RowText(CurrentEmployee(), column);
}

QString EmployeeAddress()
{
    return HasCurrentEmployee() ? AddressText(CurrentEmployee()) : QString();
}

OwnerTexts CurrentOwnerTexts()
{
    TDM &dm = DM();
    // Opened on first need; a query already open is read as it stands, without a refresh.
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    // Filled by position: name, address, phone, antsz. All four are strings, so a swapped pair
    // would still compile.
    return {RowText(owner, "nev"),
            AddressText(owner),
            RowText(owner, "telefon"),
            QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"))};
}

QString OwnerCaption() { return QStringLiteral("Foglalkozás-egészségügyi szolgálat:"); }

} // namespace zenka
