#include "employees/FormTexts.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/CurrentEmployee.h"
#include "employers/WorkingSite.h"

#include <QDate>
#include <QStringList>

namespace zenka {

QString RowText(db::Dataset &row, const char *column)
{
    if (!row.active() || row.isEmpty())
        return {};
    const db::Field *f = row.findField(QString::fromLatin1(column));
    if (!f)
        return {};
    return f->dataType() == db::FieldType::Date ? DateToText(f->asDate()) : f->asString();
}

QString EmployeeText(const char *column)
{
    if (!HasCurrentEmployee())
        return {};
    return RowText(CurrentEmployee(), column);
}

QString EmployeeAddress()
{
    return QStringList{EmployeeText("isz"), EmployeeText("telepules"), EmployeeText("cim")}.join(QStringLiteral(", "));
}

OwnerTexts CurrentOwnerTexts()
{
    TDM &dm = DM();
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    return {RowText(owner, "nev"),
            QStringList{RowText(owner, "isz"), RowText(owner, "telepules"), RowText(owner, "cim")}.join(QStringLiteral(", ")),
            RowText(owner, "telefon"),
            QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"))};
}

} // namespace zenka
