#include "employees/labs/LabRequestReport.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/FormValue.h"
#include "employees/labs/LabRules.h"

#include <algorithm>

namespace zenka {

namespace {
const QString kFamily = QStringLiteral("Tahoma");
constexpr double kLeft = 20, kRight = 190, kValueX = 65;
// The signature block stands here when the lines above leave room for it.
constexpr double kSignedTop = 242;
// The paper's printable foot.
constexpr double kFoot = 287;
constexpr double kSmallest = 7;

} // namespace

LabRequestReport::LabRequestReport()
{
    Form.name = QStringLiteral("QuickRepLaborBeutalo");
    // A continuation is headed by the title the form prints; the preview
    // keeps the window's name.
    Form.title = QStringLiteral("ORVOSI BEUTALÓ");
    Printout.title = QStringLiteral("Laborba utalás");
    page_ = &Form.addPageBand();
    layOut(Values{}, size_);
    Printout.add(Form);
}

double LabRequestReport::layOut(const Values &v, double size)
{
    report::Band &b = *page_;
    b.clearItems();
    const report::Font plain(kFamily, size), bold(kFamily, size, true);
    const double scale = size / 10;
    const double gap = 1.8 * scale;   // between two rows of values

    // A value wrapped within its width, as tall as its lines; returns its bottom.
    auto value = [&](double x, double y, double width, const report::Font &font, const QString &caption,
                     const QString &text) -> report::Text & {
        report::Text &t = AddFormValue(b, x, y, width, font, caption);
        t.text = text;
        GrowInPlace(t, 1, 1000);
        return t;
    };
    auto bottom = [](const report::Text &t) { return t.y + t.height; };

    double y = 12;
    y = bottom(value(kLeft, y, kRight - kLeft, bold, OwnerCaption(), v.ownerName));
    y = bottom(value(kLeft, y, kRight - kLeft, plain, QStringLiteral("A szolgálat címe:"), v.ownerAddress));
    const double antsz = bottom(value(kLeft, y, 88, plain, QStringLiteral("ANTSZ kód:"), v.antsz));
    const double identifier =
        bottom(value(110, y, kRight - 110, plain, QStringLiteral("Kilencjegyű azonosító:"), v.identifier));
    y = std::max(antsz, identifier);
    const report::Text &journalLabel = b.addLabel(kLeft, y, QStringLiteral("Naplószám:"), plain);
    const double journalX = kLeft + journalLabel.textWidth(journalLabel.text) + 2;
    y = bottom(value(journalX, y, kRight - journalX, bold, QStringLiteral("Naplószám:"), v.journal));
    b.addHLine(kLeft, y + gap, kRight - kLeft);

    report::Text &title = b.addLabel(kLeft, y + 9 * scale, QStringLiteral("ORVOSI BEUTALÓ"), report::Font(kFamily, 16 * scale, true));
    title.width = kRight - kLeft;
    title.align = Qt::AlignHCenter;
    y = title.y + 16 * scale;

    auto captioned = [&](const QString &caption, const QString &text) {
        b.addLabel(kLeft, y, caption, plain);
        y = bottom(value(kValueX, y, kRight - kValueX, bold, caption, text)) + gap;
    };
    captioned(QStringLiteral("Vizsgált személy:"), v.name);
    captioned(QStringLiteral("Születési neve:"), v.birthName);
    captioned(QStringLiteral("Anyja neve:"), v.mother);
    captioned(QStringLiteral("Születés helye:"), v.birthPlace);
    captioned(QStringLiteral("Születés ideje:"), v.birthDate);
    captioned(QStringLiteral("TAJ szám:"), v.taj);
    captioned(QStringLiteral("Vizsgálat oka:"), v.reason);
    captioned(QStringLiteral("Szakrendelés:"), QStringLiteral("Labor"));
    captioned(QStringLiteral("A vizsgálatot fizeti:"), v.payer);
    captioned(QStringLiteral("Célintézmény:"), v.target);

    b.addLabel(kLeft, y + 2 * gap, QStringLiteral("Tisztelt Laboratórium!"), bold);
    y += 2 * gap + 8 * scale;
    y = bottom(value(kLeft, y, kRight - kLeft, plain, {},
                     QStringLiteral("Kérem nevezett személy alant közölt értékeinek vizsgálatát és az eredmények közlését!")));
    y += 4 * scale;

    // The tests, three to a row; a name longer than its column wraps there
    // and its row takes its lines.
    const double column = (kRight - kLeft) / 3;
    report::Text lineOf;
    lineOf.font = plain;
    for (const QStringList &row : v.tests) {
        double rowBottom = y + LinesHeight(lineOf, 1);
        for (int c = 0; c < 3; ++c) {
            if (row.at(c).isEmpty())
                continue;
            const bool heading = c == 0 && (row.at(0) == QStringLiteral("Vér:") || row.at(0) == QStringLiteral("Vizelet:"));
            rowBottom = std::max(rowBottom, bottom(value(kLeft + c * column, y, column - 2, heading ? bold : plain,
                                                         QStringLiteral("Kért vizsgálatok:"), row.at(c))));
        }
        y = rowBottom + 0.6 * scale;
    }

    // The place and date, the stamp and the signing doctor: at their place
    // when the lines above leave room, else right below the last test.
    const double top = std::max(y + 4 * scale, kSignedTop);
    const size_t firstSigned = b.items().size();
    b.addLabel(kLeft, top, QStringLiteral("Kelt:"), plain);
    const double kelt = bottom(value(kLeft + 12, top, 100, plain, QStringLiteral("Kelt:"), v.kelt));
    const double stampMark = std::max(kelt + 2, top + 14 * scale);
    b.addLabel(kLeft + 10, stampMark, QStringLiteral("P.H."), plain);
    const double rule = stampMark + 2;
    b.addHLine(125, rule, 60);
    report::Text &signer = value(125, rule + 1, 60, bold, QStringLiteral("véleményező orvos"), v.signer);
    signer.align = Qt::AlignHCenter;
    report::Text &stamp = value(125, bottom(signer), 60, plain, QStringLiteral("Pecsétszám:"), v.stamp);
    stamp.align = Qt::AlignHCenter;
    report::Text &role = b.addLabel(125, bottom(stamp), QStringLiteral("véleményező orvos"), plain);
    role.width = 60;
    role.align = Qt::AlignHCenter;
    const double end = bottom(role) + LinesHeight(role, 1);
    // Pulled up towards its place when it would pass the foot.
    const double lift = std::min(std::max(0.0, end - kFoot), top - (y + gap));
    for (size_t i = firstSigned; i < b.items().size(); ++i)
        b.items()[i]->y -= lift;
    return end - lift;
}

void LabRequestReport::Fill(db::Dataset &request, const QStringList &blood, const QStringList &urine)
{
    TDM &dm = DM();
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    Values v;
    v.ownerName = RowText(owner, "nev");
    v.ownerAddress = AddressText(owner);
    v.antsz = QStringLiteral("ANTSZ kód: ") + RowText(owner, "antszengedely");
    v.identifier = QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"));
    v.journal = RowText(request, "naploszam");

    auto employee = [](const char *c) { return EmployeeText(c); };
    v.name = employee("nev");
    v.birthName = employee("leanykorinev");
    v.mother = employee("anyn");
    v.birthPlace = employee("szuletes_hely");
    v.birthDate = employee("datum_szuletes");
    v.taj = employee("taj");
    v.reason = RowText(request, "vizsgalat_oka");
    v.payer = RowText(request, "fizeti");
    v.target = JoinedParts({RowText(request, "rendelo_nev"), RowText(request, "rendelo_isz"),
                            RowText(request, "rendelo_telepules"), RowText(request, "rendelo_cim")});
    v.kelt = JoinedParts({RowText(request, "kelthely"), RowText(request, "datum_kelt")});
    v.signer = CurrentUserText(QStringLiteral("alairas_nev"));
    v.stamp = CurrentUserText(QStringLiteral("alairas_pecsetszam"));
    v.tests = lab::RequestRows(blood, urine);

    // The largest font, in half points, that holds the page.
    for (size_ = 10; size_ > kSmallest; size_ -= 0.5)
        if (layOut(v, size_) <= kFoot)
            return;
    layOut(v, size_);
}

} // namespace zenka
