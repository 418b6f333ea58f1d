/*
 * Lays out the medical certificate for a firearm permit as two copies on one page, and fills both
 * from one opinion row. The constructor builds the fixed layout through buildCopy(), which keeps
 * pointers to the elements that change. Prepare() first derives a few conditions from the row,
 * such as the instance, the group and the verdict, then uses them in both copies to choose wording
 * and to show or hide whole lines. Hidden lines leave their place empty, since no element is moved
 * after building.
 */
#include "employees/licences/FirearmCertificateForm.h"

#include "core/TextRoutines.h"
#include "employees/FormValue.h"
#include "platform/db/Dataset.h"

namespace zenka {

using namespace licenceform;

namespace {
// Compared with the row's text exactly, accents and spacing included. These constants and the
// values stored in fokozat and csoport must therefore change together.
const QString kFirstInstance = QStringLiteral("első fokú");
const QString kGroupI = QStringLiteral("I. alkalmassági csoport");

// Returns the label so that its visibility can be switched later; captions that always show are
// added by addCaptioned() together with their value.
report::Text &caption(report::Band &b, double x, double y, const QString &text)
{
    return b.addLabel(x, y, text, Plain);
}
} // namespace

FirearmCertificateForm::FirearmCertificateForm()
{
    Form.name = QStringLiteral("QuickRepLofAlk");
    Form.title = QStringLiteral("Orvosi igazolás lőfegyvertartási engedélyhez");
    report::Band &page = Form.addPageBand();
    // The copies differ only in their heading and their place on the band; Prepare() gives both
    // the same values.
    copies[0] = buildCopy(page, 0, QStringLiteral("Rendőr hatóság példánya"));
    copies[1] = buildCopy(page, CopyHeight, QStringLiteral("Vizsgált személy példánya"));
    Printout.add(Form);
}

// Builds one copy with every position counted from y, 6 below its top, and returns pointers into
// the band. Texts created empty here, such as title, sentence and verdict, get their content only
// from Prepare(), so a form printed without it would have gaps.
FirearmCertificateForm::Copy FirearmCertificateForm::buildCopy(report::Band &b, double top, const QString &heading)
{
    Copy c{};
    const double y = top + 6;
    c.header = addCopyHeader(b, y, heading);
    c.title = &addCentred(b, y + 20, {}, Title);
    addCentred(b, y + 26, QStringLiteral("Lőfegyverek megszerzésére vagy tartására irányuló hatósági engedély kiadásához szükséges "),
               Plain);
    addCentred(b, y + 30, QStringLiteral("egészségi alkalmasságról a 22/1991. (XI. 15.) NM rendelet alapján"), Plain);
    c.nev = &addCaptioned(b, Left, y + 37, QStringLiteral("Név:"), Left + 12, 80);
    c.szulhely = &addCaptioned(b, Left, y + 42, QStringLiteral("Születési hely:"), Left + 25, 60);
    c.szulido = &addCaptioned(b, 110, y + 42, QStringLiteral("Születési idő:"), 133, 50);
    c.lakcim = &addCaptioned(b, Left, y + 47, QStringLiteral("Lakcím:"), Left + 14, 150);
    c.okirat = &addCaptioned(b, Left, y + 52, QStringLiteral("Személyazonosításra alkalmas okirat száma, típusa: "),
                             Left + 80, 90);
    // Caption and value are separate elements here and in the other lines that Prepare() can hide.
    // A caption left out of Copy would stay on the paper beside a hidden value.
    c.workplaceCaption = &caption(b, Left, y + 57, QStringLiteral("Munkahelye és címe:"));
    c.workplace = &AddFormValue(b, Left + 33, y + 57, Right - Left - 33, Bold, QStringLiteral("Munkahelye és címe:"));
    c.jobCaption = &caption(b, Left, y + 62, QStringLiteral("Foglalkozása:"));
    c.job = &AddFormValue(b, Left + 33, y + 62, Right - Left - 33, Bold, QStringLiteral("Foglalkozása:"));
    c.engedely = &addCaptioned(b, Left, y + 67, QStringLiteral("Engedély száma:"), Left + 27, 60);
    c.tipus = &addCaptioned(b, 110, y + 67, QStringLiteral("Vizsgálat típusa:"), 138, 50);
    c.csoport = &addCaptioned(b, Left, y + 72, QStringLiteral("Alkalmassági csoport:"), Left + 35, 15);
    // Three pairs share this line: the group from Left, the next examination from 75 and the years
    // from 135. The date's box runs from 107 to 132, so widening it by more than 3 would reach the
    // caption of the years.
    c.validCaption = &caption(b, 75, y + 72, QStringLiteral("Következő vizsgálat:"));
    c.valid = &AddFormValue(b, 107, y + 72, 25, Bold, QStringLiteral("Következő vizsgálat:"));
    c.years = &addCaptioned(b, 135, y + 72, QStringLiteral("Érvényességi idő:"), 163, 25);
    c.sentence = &b.addLabel(Left, y + 79, {}, Plain);
    c.sentence->width = Right - Left;
    c.verdict = &addCentred(b, y + 84, {}, Title);
    // From here to the status line the four elements belong to a second instance opinion and are
    // shown or hidden together.
    c.secondDoctorCaption = &caption(b, Left, y + 91, QStringLiteral("Vizsgálatot végző orvos neve:"));
    c.secondDoctor = &AddFormValue(b, Left + 48, y + 91, 120, Bold, QStringLiteral("Vizsgálatot végző orvos neve:"));
    c.secondStatusCaption = &caption(b, Left, y + 96, QStringLiteral("Statusában beállott változások:"));
    c.secondStatus = &AddFormValue(b, Left + 50, y + 96, 120, Bold, QStringLiteral("Statusában beállott változások:"));
    c.remarkCaption = &caption(b, Left, y + 101, QStringLiteral("Egyéb megjegyzések:"));
    c.remark = &AddFormValue(b, Left + 35, y + 101, 135, Bold, QStringLiteral("Egyéb megjegyzések:"));
    c.kelt = &addCaptioned(b, Left, y + 108, QStringLiteral("Kelt:"), Left + 10, 90);
    b.addLabel(Left + 40, y + 118, QStringLiteral("P.H."), Plain);
    c.signature = addSignature(b, 125, y + 120, QStringLiteral("véleményező orvos"));
    return c;
}

// Sets every text and visibility again on each call, so one form can serve several rows in turn.
// The conditions are read once before the loop, which keeps the two copies alike.
void FirearmCertificateForm::Prepare(db::Dataset &row, const QString &workplace)
{
    auto text = [&](const char *f) { return RowText(row, f); };
    const bool first = text("fokozat") == kFirstInstance;
    const bool groupI = text("csoport") == kGroupI;
    // Only the plain "alkalmas" is fit. Any other verdict is still printed as it stands, but
    // without the date of the next examination.
    const bool fit = text("alkalmas") == QStringLiteral("alkalmas");
    const bool identityCard = row.fieldByName(QStringLiteral("szemelyi")).asBoolean();
    const bool showsWorkplace = row.fieldByName(QStringLiteral("munkahely")).asBoolean();
    const db::Field &remark = row.fieldByName(QStringLiteral("megjegyzes"));
    for (Copy &c : copies) {
        c.header.fill();
        c.title->text = first ? QStringLiteral("ELSŐ FOKÚ ORVOSI VÉLEMÉNY") : QStringLiteral("MÁSOD FOKÚ ORVOSI VÉLEMÉNY");
        c.nev->text = EmployeeText("nev");
        c.szulhely->text = EmployeeText("szuletes_hely");
        c.szulido->text = EmployeeText("datum_szuletes");
        c.lakcim->text = EmployeeAddress();
        // One flag chooses both the number and the document named after it, so the number can't
        // appear with the wrong kind of document.
        c.okirat->text = identityCard ? EmployeeText("szemigszam") + QStringLiteral(" (személyi igazolvány)")
                                      : EmployeeText("vezengszam") + QStringLiteral(" (vezetői engedély)");
        c.workplaceCaption->visible = groupI;
        c.workplace->visible = groupI;
        c.workplace->text = showsWorkplace ? workplace : QString();
        c.jobCaption->visible = groupI;
        c.job->visible = groupI;
        c.job->text = text("feorszoveg");
        c.engedely->text = text("engedely");
        c.tipus->text = text("tipus");
        c.csoport->text = groupI ? QStringLiteral("I.") : QStringLiteral("II.");
        c.validCaption->visible = fit;
        c.valid->visible = fit;
        // Cleared as well as hidden, so no date of an earlier row stays in the element. The second
        // doctor's texts below are treated the same way.
        c.valid->text = fit ? text("datum_ervenyes") : QString();
        c.years->text = text("ervenyes") + QStringLiteral(" év");
        const QString ending = QStringLiteral(" orvosi és pszichológiai alkalmassági vizsgálat alapján lőfegyver tartására");
        // Instance, type and ending are joined into one sentence, and the verdict centred below
        // completes it. A first instance with type T begins "Az elvégzett T orvosi és
        // pszichológiai"; the space after T comes from the start of ending.
        c.sentence->text = (first ? QStringLiteral("Az elvégzett ") : QStringLiteral("A másod fokon elvégzett ")) +
                           text("tipus") + ending;
        c.verdict->text = text("alkalmas");
        for (report::Text *t : {c.secondDoctorCaption, c.secondDoctor, c.secondStatusCaption, c.secondStatus})
            t->visible = !first;
        c.secondDoctor->text = first ? QString() : text("masodorvos");
        c.secondStatus->text = first ? QString() : text("masodstatus");
        // The test is for null, not for empty text: a remark stored as an empty string still shows
        // its caption.
        c.remarkCaption->visible = !remark.isNull();
        c.remark->visible = !remark.isNull();
        c.remark->text = remark.asString();
        c.kelt->text = JoinedParts({text("kelthely"), text("datum_kelt")});
        c.signature.fill(text("alairas_nev"), true);
    }
    // Both copies have the same title, so the first can stand for either. It must be read after
    // the loop, which has just set it.
    Form.title = copies[0].title->text;   // heads a continuation as the form prints it
}

} // namespace zenka
