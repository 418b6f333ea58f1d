#include "employees/licences/LicenceFormParts.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employers/WorkingSite.h"

#include <QDate>

namespace zenka::licenceform {

const report::Font Plain(QStringLiteral("Tahoma"), 9);
const report::Font Bold(QStringLiteral("Tahoma"), 9, true);
const report::Font Small(QStringLiteral("Tahoma"), 7);
const report::Font Title(QStringLiteral("Tahoma"), 12, true);

namespace {
QString fieldText(db::Dataset &d, const char *column)
{
    if (!d.active() || d.isEmpty())
        return {};
    const db::Field *f = d.findField(QString::fromLatin1(column));
    if (!f)
        return {};
    return f->dataType() == db::FieldType::Date ? DateToText(f->asDate()) : f->asString();
}
} // namespace

Header addHeader(report::Band &band, double y)
{
    Header h{};
    h.name = &band.addLabel(Left, y, {}, Bold);
    h.name->width = 110;
    h.address = &band.addLabel(Left, y + 4.5, {}, Plain);
    h.address->width = 110;
    h.phone = &band.addLabel(Left, y + 9, {}, Plain);
    h.phone->width = 110;
    h.antsz = &band.addLabel(Left, y + 13.5, {}, Plain);
    h.antsz->width = 110;
    return h;
}

void Header::fill()
{
    TDM &dm = DM();
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    name->text = fieldText(owner, "nev");
    address->text = QStringList{fieldText(owner, "isz"), fieldText(owner, "telepules"), fieldText(owner, "cim")}.join(
        QStringLiteral(", "));
    phone->text = fieldText(owner, "telefon");
    antsz->text = QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"));
}

report::Text &addCaptioned(report::Band &band, double x, double y, const QString &caption, double valueX, double width)
{
    band.addLabel(x, y, caption, Plain);
    report::Text &v = band.addLabel(valueX, y, {}, Bold);
    v.width = width;
    return v;
}

Signature addSignature(report::Band &band, double x, double y, const QString &role)
{
    Signature s{};
    band.addHLine(x, y, 60);
    s.signer = &band.addLabel(x, y + 1, {}, Bold);
    s.signer->width = 60;
    s.signer->align = Qt::AlignHCenter;
    s.stamp = &band.addLabel(x, y + 5, {}, Plain);
    s.stamp->width = 60;
    s.stamp->align = Qt::AlignHCenter;
    report::Text &r = band.addLabel(x, y + 9, role, Plain);
    r.width = 60;
    r.align = Qt::AlignHCenter;
    return s;
}

void Signature::fill(const QString &name, bool stampJoined)
{
    const bool stamped = CurrentUserFlag(QStringLiteral("pecsetszam_van"));
    const QString number = stamped ? CurrentUserText(QStringLiteral("alairas_pecsetszam")) : QString();
    signer->text = stampJoined ? name + number : name;
    stamp->text = stampJoined ? QString() : number;
}

QString EmployeeText(const char *column)
{
    if (!HasCurrentEmployee())
        return {};
    return fieldText(CurrentEmployee(), column);
}

QString EmployeeAddress()
{
    return QStringList{EmployeeText("isz"), EmployeeText("telepules"), EmployeeText("cim")}.join(QStringLiteral(", "));
}

QString RowText(db::Dataset &row, const char *column) { return fieldText(row, column); }

} // namespace zenka::licenceform
