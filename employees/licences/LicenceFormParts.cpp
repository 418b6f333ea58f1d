#include "employees/licences/LicenceFormParts.h"

#include "core/users/CurrentUser.h"
#include "employees/FormValue.h"

namespace zenka::licenceform {

const report::Font Plain(QStringLiteral("Tahoma"), 9);
const report::Font Bold(QStringLiteral("Tahoma"), 9, true);
const report::Font Small(QStringLiteral("Tahoma"), 7);
const report::Font Title(QStringLiteral("Tahoma"), 12, true);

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
    const OwnerTexts t = CurrentOwnerTexts();
    name->text = t.name;
    address->text = t.address;
    phone->text = t.phone;
    antsz->text = t.antsz;
}

Header addCopyHeader(report::Band &band, double y, const QString &heading)
{
    report::Text &h = band.addLabel(120, y, heading, Small);
    h.width = Right - 120;
    h.align = Qt::AlignRight;
    return addHeader(band, y);
}

report::Text &addCentred(report::Band &band, double y, const QString &text, const report::Font &font)
{
    report::Text &t = band.addLabel(Left, y, text, font);
    t.width = Right - Left;
    t.align = Qt::AlignHCenter;
    return t;
}

report::Text &addCaptioned(report::Band &band, double x, double y, const QString &caption, double valueX, double width)
{
    band.addLabel(x, y, caption, Plain);
    return AddFormValue(band, valueX, y, width, Bold, caption);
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
    // Joined with a blank between the name and the number (none without one).
    signer->text = stampJoined && !number.isEmpty() ? name + QLatin1Char(' ') + number : name;
    stamp->text = stampJoined ? QString() : number;
}

} // namespace zenka::licenceform
