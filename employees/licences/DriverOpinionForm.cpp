/*
 * Lays out the driver fitness opinion once, as two copies on one page, and refills it for each
 * print. The constructor calls buildCopy() twice with different tops and headings and keeps
 * pointers to the changing elements in copies. Prepare() then writes the row's and the employee's
 * values through those pointers and switches the visible parts. Fixed captions are set only while
 * building, so Prepare() must run before each print but the layout is never rebuilt.
 */
#include "employees/licences/DriverOpinionForm.h"

#include "core/TextRoutines.h"
#include "employees/FormValue.h"
#include "employees/licences/LicenceRules.h"
#include "platform/db/Dataset.h"

namespace zenka {

using namespace licenceform;

DriverOpinionForm::DriverOpinionForm()
{
    Form.name = QStringLiteral("QuickRepGepAlk");
    Form.title = QStringLiteral("Gépjármű alkalmassági vizsgálat");
    // The two copies share the sheet, each half of it from the paper's top:
    // the line between them is where the sheet is cut in half, and the second
    // copy's last lines keep on the paper.
    Form.margins.top = Form.margins.bottom = 0;
    report::Band &page = Form.addPageBand();
    // Both copies stand on the same band and differ only in top and heading: what lies at 51 in
    // the first copy lies at CopyHeight + 51 in the second.
    copies[0] = buildCopy(page, 0, QStringLiteral("Okmányiroda példánya"));
    copies[1] = buildCopy(page, CopyHeight, QStringLiteral("Vizsgált személy példánya"));
    page.addHLine(Left, CopyHeight, Right - Left, report::px(1));
    Printout.add(Form);
}

// Adds one copy to the band and returns pointers to the elements that change from print to print.
// The band owns these elements, so the pointers rely on it keeping them in place while further
// ones are added. All positions are counted from y, 6 below the copy's top; an element placed
// without y would land in the first copy both times.
DriverOpinionForm::Copy DriverOpinionForm::buildCopy(report::Band &b, double top, const QString &heading)
{
    Copy c{};
    const double y = top + 6;
    c.header = addCopyHeader(b, y, heading);
    c.naploszam = &addCaptioned(b, 130, y + 9, QStringLiteral("Naplószám:"), 150, 40);

    c.fokozat = &b.addLabel(Left, y + 20, {}, Bold);
    c.fokozat->width = Right - Left;
    c.fokozat->align = Qt::AlignRight;
    addCentred(b, y + 24, QStringLiteral("ALKALMASSÁGI VÉLEMÉNY a"), Title);
    c.vezeto = &addCentred(b, y + 30, {}, Title);
    // The group is right-aligned in a box 83 wide and the fixed words start at Left + 85. A short
    // or long group thus always ends 2 before them, and the two read as one line.
    c.csoport = &b.addLabel(Left, y + 36, {}, Title);
    c.csoport->width = 83;
    c.csoport->align = Qt::AlignRight;
    b.addLabel(Left + 85, y + 36, QStringLiteral("EGÉSZSÉGI ALKALMASSÁGÁRÓL"), Title).width = 85;

    c.nev = &addCaptioned(b, Left, y + 45, QStringLiteral("Név:"), Left + 12, 70);
    c.szulhely = &addCaptioned(b, 105, y + 45, QStringLiteral("Szül. helye:"), 125, 35);
    c.szulido = &addCaptioned(b, 160, y + 45, QStringLiteral("Ideje:"), 170, 25);
    c.vezengszam = &addCaptioned(b, Left, y + 50, QStringLiteral("Vezetői engedély száma:"), Left + 40, 45);
    c.szemigszam = &addCaptioned(b, 105, y + 50, QStringLiteral("Szem. ig. szám:"), 130, 60);
    c.kategoria = &addCaptioned(b, Left, y + 55, QStringLiteral("Vezetői engedély betűjele:"), Left + 42, 128);
    c.lakhely = &addCaptioned(b, Left, y + 60, QStringLiteral("Állandó lakhely:"), Left + 28, 142);
    // The caption is kept apart from its value because Prepare() hides both when the row doesn't
    // show the workplace.
    c.workplaceCaption = &b.addLabel(Left, y + 65, QStringLiteral("Munkahelye és címe:"), Plain);
    c.workplace = &AddFormValue(b, Left + 33, y + 65, Right - Left - 33, Bold, QStringLiteral("Munkahelye és címe:"));

    const double vx[3] = {Left, 78, 128};
    const char *captions[3] = {"ALKALMATLAN:", "ALKALMAS:", "ALKALMAS:"};
    // The order of the captions is the order of the marks: Prepare() shows rectangle i when the
    // mark equals i. The two "ALKALMAS:" entries differ only by the second line below the last
    // one, so that rectangle is 60 by 12 instead of 40 by 7. It spans y + 72 to y + 84 and
    // encloses the line at y + 78.5.
    for (int i = 0; i < 3; ++i) {
        b.addLabel(vx[i] + 2, y + 73, QString::fromUtf8(captions[i]), Title);
        c.verdictBoxes[size_t(i)] = &b.addRect(vx[i], y + 72, i == 2 ? 60 : 40, i == 2 ? 12 : 7, report::px(3));
    }
    b.addLabel(vx[2] + 2, y + 78.5, QStringLiteral("feltétellel, korlátozással."), Plain);
    // Each restriction line holds one printed line; a longer free text
    // continues after the sheet, under its copy's own caption.
    for (int i = 0; i < 3; ++i) {
        // The three lines stand at y + 87, y + 91.5 and y + 96, which leaves room before the next
        // examination's date at y + 102. Raising the step or the height of a line would run into
        // it.
        report::Text &r = b.addLabel(Left, y + 87 + i * 4.5, {}, Bold);
        r.width = Right - Left;
        r.wordWrap = true;
        r.height = r.lineHeight();
        r.memo = true;
        // The heading tells the two copies' continuations apart, and i + 1 numbers the line: the
        // second one of the first copy is captioned "Okmányiroda példánya, feltétel, korlátozás
        // (2.):".
        r.caption = QStringLiteral("%1, feltétel, korlátozás (%2.):").arg(heading).arg(i + 1);
        c.restrictions[size_t(i)] = &r;
    }
    c.valid = &addCaptioned(b, Left, y + 102, QStringLiteral("Legközelebbi orvosi vizsgálat időpontja:"), Left + 62, 40);
    c.megjegyzes = &addCaptioned(b, Left, y + 107, QStringLiteral("Megjegyzés:"), Left + 20, 150);
    c.megjegyzes->memo = true;
    c.megjegyzes->caption = QStringLiteral("%1, megjegyzés:").arg(heading);
    c.kelt = &addCaptioned(b, Left, y + 113, QStringLiteral("Kelt:"), Left + 10, 90);
    b.addLabel(95, y + 117, QStringLiteral("P. H."), Plain);
    c.signature = addSignature(b, 125, y + 116, QStringLiteral("orvosbizottság orvosa"));
    report::Text &note = b.addLabel(
        Left, y + 129,
        QStringLiteral("Ezt a véleményt - ha a véleményt nem a vizsgált személy választott háziorvosa állította ki - az "
                       "alkalmassági vizsgálatot végző orvos a vizsgálat\nelvégzését követő 15 napon belül megküldi a "
                       "vizsgált személy választott háziorvosának."),
        Small);
    note.width = Right - Left;
    note.wordWrap = true;
    // Room for three lines: the text has one forced break, and its longer first part may wrap once
    // more.
    note.height = LinesHeight(note, 3);
    return c;
}

// Overwrites every changing text and visibility in both copies, so nothing of an earlier print
// remains and the form can be used again for another row. Form.title is set last from the same
// row; simplified() there closes up the double space that an empty driver or group text would
// leave.
void DriverOpinionForm::Prepare(db::Dataset &row, const QString &workplace)
{
    auto text = [&](const char *f) { return RowText(row, f); };
    const bool showsWorkplace = row.fieldByName(QStringLiteral("munkahely")).asBoolean();
    // Worked out once for both copies, so they can't show different verdicts.
    const int mark = licence::DriverVerdictMark(text("alkalmas"));
    for (Copy &c : copies) {
        c.header.fill();
        c.naploszam->text = text("naploszam");
        c.fokozat->text = text("fokozat");
        c.vezeto->text = text("vezeto");
        c.csoport->text = text("csoport");
        c.nev->text = EmployeeText("nev");
        c.szulhely->text = EmployeeText("szuletes_hely");
        c.szulido->text = EmployeeText("datum_szuletes");
        c.vezengszam->text = EmployeeText("vezengszam");
        c.szemigszam->text = EmployeeText("szemigszam");
        c.kategoria->text = text("kategoria");
        c.lakhely->text = EmployeeAddress();
        // The workplace text is set even when hidden; caption and value are switched together by
        // the row's munkahely flag.
        c.workplaceCaption->visible = showsWorkplace;
        c.workplace->visible = showsWorkplace;
        c.workplace->text = workplace;
        // With mark 1 only the middle rectangle shows; a mark outside 0 to 2 shows none. The
        // others are hidden explicitly, because the rectangle of an earlier print would otherwise
        // remain.
        for (int i = 0; i < 3; ++i)
            c.verdictBoxes[size_t(i)]->visible = i == mark;
        c.restrictions[0]->text = text("korlatozas1");
        c.restrictions[1]->text = text("korlatozas2");
        c.restrictions[2]->text = text("korlatozas3");
        c.valid->text = text("datum_ervenyes");
        c.megjegyzes->text = text("megjegyzes");
        c.kelt->text = JoinedParts({text("kelthely"), text("datum_kelt")});
        c.signature.fill(text("alairas_nev"));
    }
    // A continuation is headed by the title as the form prints it.
    Form.title = QStringLiteral("Alkalmassági vélemény a %1 %2 egészségi alkalmasságáról")
                     .arg(text("vezeto"), text("csoport"))
                     .simplified();
}

} // namespace zenka
