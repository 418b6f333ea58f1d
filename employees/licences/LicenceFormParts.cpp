/*
 * Adds the shared pieces of the licence forms to a report band and later writes the current values
 * into them. The add functions run while a form is built and return pointers or references to the
 * texts they placed; Header::fill and Signature::fill write through those pointers at print time,
 * so the band's texts must outlive them.
 */
#include "employees/licences/LicenceFormParts.h"

#include "core/users/CurrentUser.h"
#include "employees/FormValue.h"

namespace zenka::licenceform {

// These are initialised at program start in this unit, so a form that uses them must not itself be
// a static object of another unit.
const report::Font Plain(QStringLiteral("Tahoma"), 9);
const report::Font Bold(QStringLiteral("Tahoma"), 9, true);
const report::Font Small(QStringLiteral("Tahoma"), 7);
const report::Font Title(QStringLiteral("Tahoma"), 12, true);

Header addHeader(report::Band &band, double y)
{
    // Each line within its width, a longer rest continued under the owner's caption.
    Header h{};
    h.name = &AddFormValue(band, Left, y, 110, Bold, OwnerCaption());
    h.address = &AddFormValue(band, Left, y + 4.5, 110, Plain, OwnerCaption());
    h.phone = &AddFormValue(band, Left, y + 9, 110, Plain, OwnerCaption());
    h.antsz = &AddFormValue(band, Left, y + 13.5, 110, Plain, OwnerCaption());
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
    // The heading starts at 120 and is aligned to the right margin, on the same height as the
    // owner's name.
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
    s.signer = &AddFormValue(band, x, y + 1, 60, Bold, role);
    s.signer->align = Qt::AlignHCenter;
    s.stamp = &AddFormValue(band, x, y + 5, 60, Plain, role);
    s.stamp->align = Qt::AlignHCenter;
    report::Text &r = band.addLabel(x, y + 9, role, Plain);
    r.width = 60;
    r.align = Qt::AlignHCenter;
    return s;
}

void Signature::fill(const QString &name, bool stampJoined)
{
    // Without the flag the number stays empty, and both layouts then print the name alone.
    const bool stamped = CurrentUserFlag(QStringLiteral("pecsetszam_van"));
    const QString number = stamped ? CurrentUserText(QStringLiteral("alairas_pecsetszam")) : QString();
    // Joined with a blank between the name and the number (none without one).
    signer->text = stampJoined && !number.isEmpty() ? name + QLatin1Char(' ') + number : name;
    // Emptied when joined, so the number isn't printed twice and none remains from an earlier
    // fill.
    stamp->text = stampJoined ? QString() : number;
}

} // namespace zenka::licenceform
