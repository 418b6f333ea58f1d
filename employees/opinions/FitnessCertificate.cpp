/*
 * Builds a one-page report once and refills it for each print. The constructor lays out the fixed
 * captions and keeps pointers to the empty value labels beside them. The window that owns the
 * certificate then adds its own lines, a verdict row and a validity line. Before printing,
 * fillFrame writes the shared values and switches the verdict lines off, after which the window
 * sets its own texts and marks the chosen verdict. The verdict labels need their texts before that
 * last markVerdict call, because the line is cut to the measured word.
 */
#include "employees/opinions/FitnessCertificate.h"

#include "core/TextRoutines.h"
#include "employees/FormTexts.h"
#include "employees/FormValue.h"
#include "employees/CurrentEmployee.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 10);
const report::Font kBold(QStringLiteral("Tahoma"), 10, true);
const report::Font kTitle(QStringLiteral("Tahoma"), 14, true);
const report::Font kVerdict(QStringLiteral("Tahoma"), 12, true);
// Right edge in mm. Widths are worked out from it, so a field starting at x = 20 gets 190 - 20 =
// 170.
constexpr double kRight = 190;

} // namespace

FitnessCertificate::FitnessCertificate(const QString &name, bool euLine)
{
    Form.name = name;
    // page_ has to be set before the first addCaptioned call, which draws through it.
    page_ = &Form.addPageBand();
    report::Band &b = *page_;
    OwnerName = &addCaptioned(Left, 12, QStringLiteral("Név:"), Left + 25);
    OwnerAddress = &addCaptioned(Left, 17, QStringLiteral("Cím:"), Left + 25, 150);
    OwnerPhone = &addCaptioned(Left, 22, QStringLiteral("Telefonszám:"), Left + 25, 50);
    Antsz = &b.addLabel(105, 22, {}, kPlain);
    Antsz->width = kRight - 105;
    b.addHLine(Left, 28, kRight - Left);

    Title = &b.addLabel(Left, 36, {}, kTitle);
    Title->width = kRight - Left;
    Title->align = Qt::AlignHCenter;

    // The name line has room for two lines: a long name and its role wrap in place.
    const QString nameCaption = QStringLiteral("A vizsgálat eredménye alapján");
    b.addLabel(Left, 50, nameCaption, kPlain);
    NameLine = &AddFormValue(b, Left + 55, 50, kRight - Left - 55, kBold, nameCaption, 2);
    WorkplaceCaption = &b.addLabel(Left, 59.5, QStringLiteral("Munkahelye és címe:"), kPlain);
    Workplace = &AddFormValue(b, Left + 40, 59.5, kRight - Left - 40, kBold, WorkplaceCaption->text);

    BirthPlace = &addCaptioned(Left, 66, QStringLiteral("Születési helye:"), Left + 32);
    BirthDate = &addCaptioned(Left, 72, QStringLiteral("Ideje:"), Left + 32, 50);
    Taj = &addCaptioned(Left, 78, QStringLiteral("TAJ száma:"), Left + 32, 50);
    // The two layouts share the left column and differ at x = 95. Without euLine the EuCard
    // pointer stays null, which fillFrame tests before writing.
    if (euLine) {
        Feosztaly = &addCaptioned(95, 72, QStringLiteral("Foglalkozás egészségügyi osztály:"), 160, 30);
        EuCard = &addCaptioned(95, 78, QStringLiteral("EU-s azonosító:"), 125, 65);
    } else {
        Feosztaly = &addCaptioned(95, 78, QStringLiteral("Foglalkozás egészségügyi osztály:"), 160, 30);
    }

    b.addLabel(Left + 10, 245, QStringLiteral("P.H."), kPlain);
    Kelt = &addCaptioned(Left, 232, QStringLiteral("Kelt:"), Left + 12, 100);
    b.addHLine(125, 248, 60);
    const QString signerCaption = QStringLiteral("véleményező orvos");
    Signer = &AddFormValue(b, 125, 249, 60, kBold, signerCaption);
    Signer->align = Qt::AlignHCenter;
    StampNumber = &AddFormValue(b, 125, 254, 60, kPlain, signerCaption);
    StampNumber->align = Qt::AlignHCenter;
    report::Text &role = b.addLabel(125, 259, signerCaption, kPlain);
    role.width = 60;
    role.align = Qt::AlignHCenter;

    Printout.add(Form);
}

// Passes the caption on to AddFormValue as the value's name and returns the value's label, so that
// the text can be filled in at print time.
report::Text &FitnessCertificate::addCaptioned(double x, double y, const QString &caption, double valueX, double width)
{
    page_->addLabel(x, y, caption, kPlain);
    return AddFormValue(*page_, valueX, y, width, kBold, caption);
}

// Appends one label and one line per position, so both vectors keep the same index, on which
// markVerdict relies. With xs = {20, 140} the first label is 140 - 5 - 20 = 115 wide and the last
// 190 - 140 = 50. The lines start hidden.
void FitnessCertificate::addVerdictRow(double y, const std::vector<double> &xs)
{
    for (size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        // A verdict reaches at most to the next one.
        report::Text &label = page_->addLabel(x, y, {}, kVerdict);
        label.width = (i + 1 < xs.size() ? xs[i + 1] - 5 : kRight) - x;
        VerdictLabels.push_back(&label);
        report::Line &line = page_->addHLine(x, y + 6.5, label.width, report::px(3));
        line.visible = false;
        VerdictLines.push_back(&line);
    }
}

// Until this has run, Validity is null and fillFrame skips the date. An empty caption can be
// filled through ValidityCaption before a print.
void FitnessCertificate::addValidity(double y, const QString &caption)
{
    ValidityCaption = &page_->addLabel(Left, y, caption, kPlain);
    ValidityCaption->width = kRight - Left;
    Validity = &page_->addLabel(ValidityX, y, {}, kBold);
    Validity->width = 40;
}

void FitnessCertificate::fillFrame(db::Dataset &row, const QString &workplace)
{
    const OwnerTexts owner = CurrentOwnerTexts();
    OwnerName->text = owner.name;
    OwnerAddress->text = owner.address;
    OwnerPhone->text = owner.phone;
    Antsz->text = owner.antsz;

    BirthPlace->text = EmployeeText("szuletes_hely");
    BirthDate->text = EmployeeText("datum_szuletes");
    Taj->text = EmployeeText("taj");
    Feosztaly->text = EmployeeText("feosztaly");
    if (EuCard)
        EuCard->text = EmployeeText("eu_kartya");

    // Caption and value are switched together, so a hidden workplace leaves no lone caption on the
    // page.
    const bool showsWorkplace = row.fieldByName(QStringLiteral("munkahely")).asBoolean();
    WorkplaceCaption->visible = showsWorkplace;
    Workplace->visible = showsWorkplace;
    Workplace->text = workplace;

    Kelt->text = JoinedParts({RowText(row, "kelthely"), RowText(row, "datum_kelt")});
    Signer->text = RowText(row, "alairas_nev");
    StampNumber->text = CurrentUserText(QStringLiteral("alairas_pecsetszam"));
    StampNumber->visible = CurrentUserFlag(QStringLiteral("pecsetszam_van"));
    // The position is reset along with the text, since a window may have moved the date for the
    // previous print. A window that wants another position must set it after fillFrame.
    if (Validity) {
        Validity->text = RowText(row, "datum_ervenyes");
        Validity->x = ValidityX;
    }
    markVerdict(-1);
}

// Remeasures each line against its label's present text, so it must follow a change of the label
// texts. A short word in a 115 wide label gets a line as long as the word, and a longer one is cut
// at 115. An index that matches no line, such as -1, hides them all.
void FitnessCertificate::markVerdict(int index)
{
    for (int i = 0; i < int(VerdictLines.size()); ++i) {
        // The mark spans its own verdict's word only.
        const report::Text &label = *VerdictLabels[size_t(i)];
        VerdictLines[i]->width = std::min(label.width, label.textWidth(label.text));
        VerdictLines[i]->visible = i == index;
    }
}

} // namespace zenka
