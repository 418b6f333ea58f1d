/*
 * Gathers the printed owner header from the shared owner query and the logged-in user's texts. The
 * query is opened only when closed, so a row already open prints as it stands.
 */
#include "employees/OwnerHeader.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employers/WorkingSite.h"

namespace zenka {

QString PrintedText(db::Dataset &d, const QString &column)
{
    if (!d.active() || d.isEmpty())
        return {};
    const db::Field *f = d.findField(column);
    if (!f)
        return {};
    return f->dataType() == db::FieldType::Date ? DateToText(f->asDate()) : f->asString();
}

QString AddressText(db::Dataset &d, const QString &isz, const QString &telepules, const QString &cim)
{
    // The separators are fixed: without a row the three empty parts still give ", , ".
    return PrintedText(d, isz) + QStringLiteral(", ") + PrintedText(d, telepules) + QStringLiteral(", ") + PrintedText(d, cim);
}

OwnerHeaderTexts OwnerHeader()
{
    db::Query &owner = DM().ZQueryTulajdonos;
    if (!owner.active())
        owner.open();
    return {PrintedText(owner, QStringLiteral("nev")), AddressText(owner), PrintedText(owner, QStringLiteral("telefon")),
            QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"))};
}

} // namespace zenka
