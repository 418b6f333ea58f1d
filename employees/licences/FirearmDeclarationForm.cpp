/*
 * Lays out the declaration page once in the constructor and refills its variable texts at every
 * Prepare. The constructor keeps pointers to the texts it adds to the page band, and Prepare
 * writes through them, so the captions and the fixed paragraph stay as built. Prepare has to run
 * before each print, or the page still shows the previous employee.
 */
#include "employees/licences/FirearmDeclarationForm.h"

#include "core/TextRoutines.h"
#include "employees/FormValue.h"
#include "platform/db/Dataset.h"

namespace zenka {

using namespace licenceform;

FirearmDeclarationForm::FirearmDeclarationForm()
{
    Form.name = QStringLiteral("QuickRepLofNyilatkozat");
    Form.title = QStringLiteral("Nyilatkozat");
    report::Band &b = Form.addPageBand();
    header = addHeader(b, 12);
    b.addHLine(Left, 32, Right - Left);
    addCentred(b, 45, QStringLiteral("NYILATKOZAT"), Title);
    b.addLabel(Left, 60, QStringLiteral("Alulírott"), Plain);
    nev = &addCaptioned(b, Left, 68, QStringLiteral("Név:"), Left + 30, 120);
    szulhely = &addCaptioned(b, Left, 74, QStringLiteral("Születési hely:"), Left + 30, 120);
    szulido = &addCaptioned(b, Left, 80, QStringLiteral("Születési idő:"), Left + 30, 120);
    lakcim = &addCaptioned(b, Left, 86, QStringLiteral("Lakcím:"), Left + 30, 140);
    taj = &addCaptioned(b, Left, 92, QStringLiteral("TAJ száma:"), Left + 30, 60);
    b.addLabel(Left, 104, QStringLiteral("A mai napon tájékoztatást kaptam az alábbiakról:"), Plain);
    report::Text &text = b.addLabel(
        Left, 112,
        QStringLiteral("Amennyiben két alkalmassági vizsgálat között egészségi állapotomban olyan változás áll be, amely a "
                       "lőfegyver biztonságos használatát befolyásolhatja, köteles vagyok haladéktalanul soron kívüli "
                       "orvosi vizsgálatra jelentkezni az első fokú alkalmassági vizsgálatot végző szervnél."),
        Plain);
    // The block is 190 - 20 = 170 wide and ends at 112 + 18 = 130, which leaves a gap before the
    // "Kelt:" line at 145; a longer paragraph needs more height and may push the lines below.
    text.width = Right - Left;
    text.height = 18;
    text.wordWrap = true;
    kelt = &addCaptioned(b, Left, 145, QStringLiteral("Kelt:"), Left + 10, 90);
    b.addHLine(120, 170, 65);
    // The signer's name wraps under the line; nothing stands below it.
    signer = &AddFormValue(b, 120, 171, 65, Bold, QStringLiteral("Név:"), 3);
    signer->align = Qt::AlignHCenter;
    Printout.add(Form);
}

void FirearmDeclarationForm::Prepare(db::Dataset &row)
{
    header.fill();
    nev->text = EmployeeText("nev");
    szulhely->text = EmployeeText("szuletes_hely");
    szulido->text = EmployeeText("datum_szuletes");
    lakcim->text = EmployeeAddress();
    taj->text = EmployeeText("taj");
    // Only the place and date of issue come from `row`; the other texts come from calls that take
    // no row.
    kelt->text = JoinedParts({RowText(row, "kelthely"), RowText(row, "datum_kelt")});
    signer->text = EmployeeText("nev");
}

} // namespace zenka
