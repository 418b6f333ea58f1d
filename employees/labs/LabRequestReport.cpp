/*
 * Lays out a one-page form once in the constructor and keeps pointers to the texts that change, so
 * Fill() only has to set those. The request row gives the reason, payer, target and date, the
 * current employee and the current user give the personal and signing data, and the owner query
 * gives the letterhead. The number of tests varies, so Fill() removes their items and places new
 * ones each time, in a font size chosen by the row count.
 */
#include "employees/labs/LabRequestReport.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/FormValue.h"
#include "employees/labs/LabRules.h"

#include <vector>

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 10);
const report::Font kBold(QStringLiteral("Tahoma"), 10, true);
// Captioned values start at x 65 and end at 190, so they are 125 wide; the full text width is 170.
constexpr double kLeft = 20, kRight = 190, kValueX = 65;
// These 86 mm lie between the request sentence at 136 and the date line at 242, so moving either
// of those means checking this room too.
constexpr double kTestsTop = 150, kTestsBottom = 236;

} // namespace

LabRequestReport::LabRequestReport()
{
    Form.name = QStringLiteral("QuickRepLaborBeutalo");
    // A continuation is headed by the title the form prints; the preview
    // keeps the window's name.
    Form.title = QStringLiteral("ORVOSI BEUTALÓ");
    Printout.title = QStringLiteral("Laborba utalás");
    // value() and captioned() place their items on page_, so it has to be set before the first of
    // them runs.
    page_ = &Form.addPageBand();
    report::Band &b = *page_;
    ownerName_ = &value(kLeft, 12, kRight - kLeft, true, OwnerCaption());
    ownerAddress_ = &value(kLeft, 17, kRight - kLeft, false, QStringLiteral("A szolgálat címe:"));
    antsz_ = &value(kLeft, 22, 88, false, QStringLiteral("ANTSZ kód:"));
    identifier_ = &value(110, 22, kRight - 110, false, QStringLiteral("Kilencjegyű azonosító:"));
    // This caption is a label of its own, so Fill() writes the bare number; the two codes above
    // carry their captions inside the text.
    b.addLabel(kLeft, 27, QStringLiteral("Naplószám:"), kPlain);
    journal_ = &value(kLeft + 22, 27, 60, true, QStringLiteral("Naplószám:"));
    b.addHLine(kLeft, 33, kRight - kLeft);

    report::Text &title = b.addLabel(kLeft, 42, QStringLiteral("ORVOSI BEUTALÓ"), report::Font(QStringLiteral("Tahoma"), 16, true));
    title.width = kRight - kLeft;
    title.align = Qt::AlignHCenter;

    // The rows go down by 6 each, from 58 to the target institution at 112, whose three lines have
    // to end above the greeting at 128.
    double y = 58;
    name_ = &captioned(y, QStringLiteral("Vizsgált személy:"));
    birthName_ = &captioned(y += 6, QStringLiteral("Születési neve:"));
    mother_ = &captioned(y += 6, QStringLiteral("Anyja neve:"));
    birthPlace_ = &captioned(y += 6, QStringLiteral("Születés helye:"));
    birthDate_ = &captioned(y += 6, QStringLiteral("Születés ideje:"));
    taj_ = &captioned(y += 6, QStringLiteral("TAJ szám:"));
    reason_ = &captioned(y += 6, QStringLiteral("Vizsgálat oka:"));
    // A fixed text: no pointer to it is kept, and Fill() leaves it as it is.
    captioned(y += 6, QStringLiteral("Szakrendelés:")).text = QStringLiteral("Labor");
    payer_ = &captioned(y += 6, QStringLiteral("A vizsgálatot fizeti:"));
    // The institution's name and address: the lines down to the greeting.
    target_ = &captioned(y += 6, QStringLiteral("Célintézmény:"), 3);

    b.addLabel(kLeft, 128, QStringLiteral("Tisztelt Laboratórium!"), kBold);
    report::Text &ask = b.addLabel(kLeft, 136, QStringLiteral("Kérem nevezett személy alant közölt értékeinek vizsgálatát és az "
                                                             "eredmények közlését!"), kPlain);
    ask.width = kRight - kLeft;
    ask.wordWrap = true;

    b.addLabel(kLeft, 242, QStringLiteral("Kelt:"), kPlain);
    // Room for two lines above the stamp's "P.H.".
    kelt_ = &value(kLeft + 12, 242, 100, false, QStringLiteral("Kelt:"), 2);
    b.addLabel(kLeft + 10, 256, QStringLiteral("P.H."), kPlain);
    b.addHLine(125, 258, 60);
    signer_ = &value(125, 259, 60, true, QStringLiteral("véleményező orvos"));
    signer_->align = Qt::AlignHCenter;
    stamp_ = &value(125, 264, 60, false, QStringLiteral("Pecsétszám:"));
    stamp_->align = Qt::AlignHCenter;
    report::Text &role = b.addLabel(125, 269, QStringLiteral("véleményező orvos"), kPlain);
    role.width = 60;
    role.align = Qt::AlignHCenter;

    Printout.add(Form);
}

report::Text &LabRequestReport::value(double x, double y, double width, bool bold, const QString &caption, int lines)
{
    return AddFormValue(*page_, x, y, width, bold ? kBold : kPlain, caption, lines);
}

report::Text &LabRequestReport::captioned(double y, const QString &caption, int lines)
{
    page_->addLabel(kLeft, y, caption, kPlain);
    return value(kValueX, y, kRight - kValueX, true, caption, lines);
}

void LabRequestReport::Fill(db::Dataset &request, const QStringList &blood, const QStringList &urine)
{
    TDM &dm = DM();
    // An owner query that is already open is used as it stands, without being read again, and it
    // stays open afterwards.
    if (!dm.ZQueryTulajdonos.active())
        dm.ZQueryTulajdonos.open();
    db::Query &owner = dm.ZQueryTulajdonos;
    ownerName_->text = RowText(owner, "nev");
    ownerAddress_->text = AddressText(owner);
    antsz_->text = QStringLiteral("ANTSZ kód: ") + RowText(owner, "antszengedely");
    identifier_->text = QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"));
    journal_->text = RowText(request, "naploszam");

    // The personal data comes from the current employee and not from the request row, so the
    // request passed in has to belong to that employee.
    auto employee = [](const char *c) { return EmployeeText(c); };
    name_->text = employee("nev");
    birthName_->text = employee("leanykorinev");
    mother_->text = employee("anyn");
    birthPlace_->text = employee("szuletes_hely");
    birthDate_->text = employee("datum_szuletes");
    taj_->text = employee("taj");
    reason_->text = RowText(request, "vizsgalat_oka");
    payer_->text = RowText(request, "fizeti");
    target_->text = JoinedParts({RowText(request, "rendelo_nev"), RowText(request, "rendelo_isz"),
                                 RowText(request, "rendelo_telepules"), RowText(request, "rendelo_cim")});
    kelt_->text = JoinedParts({RowText(request, "kelthely"), RowText(request, "datum_kelt")});
    signer_->text = CurrentUserText(QStringLiteral("alairas_nev"));
    stamp_->text = CurrentUserText(QStringLiteral("alairas_pecsetszam"));

    // The tests, three to a row, a line apart, in the largest font that
    // holds the rows in their room; a name longer than its column wraps
    // there, the rows below it moving down.
    for (const report::Item *item : tests_)
        page_->removeItem(*item);
    // The pointers go together with the items, or the next Fill() would try to remove the same
    // items again.
    tests_.clear();
    const std::vector<QStringList> rows = lab::RequestRows(blood, urine);
    // Serves only to measure the line height in a trial size; it is not put on the page.
    report::Text line;
    // Tries 10, 9.5, 9 and so on until the rows fit. With a step of 4.3 mm, 20 rows take 86 mm and
    // are accepted, while 21 take 90.3 mm and need a smaller size. The smallest size is taken
    // without measuring, and an empty list keeps 10.
    for (testsSize_ = 10; testsSize_ > report::Text::kSmallestFormFont; testsSize_ -= 0.5) {
        line.font = kPlain.sized(testsSize_);
        if (double(rows.size()) * LinesHeight(line, 1) * 1.08 <= kTestsBottom - kTestsTop)
            break;
    }
    // When no tried size fits, the loop lowers testsSize_ once more after its last measurement, so
    // the font is set again before the final step is computed.
    line.font = kPlain.sized(testsSize_);
    const double step = LinesHeight(line, 1) * 1.08;
    // The columns start at 20, 76.7 and 133.3; each cell is 2 mm narrower than its column, which
    // keeps neighbouring names apart.
    const double width = (kRight - kLeft) / 3;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            // Each row needs at least three entries, with empty ones for unused cells, because
            // at() accepts no index past the end.
            if (rows[r].at(c).isEmpty())
                continue;
            // Bold depends on the exact text in the first column, so the group titles coming from
            // lab::RequestRows() have to match these two strings.
            const bool heading = c == 0 && (rows[r].at(0) == QStringLiteral("Vér:") || rows[r].at(0) == QStringLiteral("Vizelet:"));
            report::Text &t = AddFormValue(*page_, kLeft + c * width, kTestsTop + double(r) * step, width - 2,
                                           (heading ? kBold : kPlain).sized(testsSize_), QStringLiteral("Kért vizsgálatok:"));
            t.text = rows[r].at(c);
            tests_.push_back(&t);
        }
}

} // namespace zenka
