/*
 * Provides the record window for the employee's statement on taking part in a work accident's
 * investigation, and the letter printed from it. accidentDecl configures the base window, and the
 * constructor adds the date fields, job slot and buttons before building the letter once. The
 * letter's values are passed as functions that read the current accident row, employee, employer
 * and logged-in user, so the layout needs no selected record when it is built. Printing then
 * previews RecordPrintout, which holds that one page.
 */
#include "employees/accident/TFormMunkabaleset.h"

#include "core/TextRoutines.h"
#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/boatcrew/BoatCrewRegulationWindows.h"
#include "platform/ui/DBDateEdit.h"

#include <QToolButton>

namespace zenka {

namespace {
// The literals in this file contain accented letters, so they are decoded as UTF-8;
// QString::fromLatin1 is used below for column names, which are plain ASCII.
QString u(const char *text) { return QString::fromUtf8(text); }
// Left edge of the letter; the other horizontal positions are mostly offsets from it.
constexpr double kLeft = 20;

EmployeeRecordDecl accidentDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("egyeb_baleset"), QStringLiteral("ZQueryEgyeb_Baleset"));
    s.name = QStringLiteral("FormMunkabaleset");
    s.caption = QStringLiteral("Nyilatkozat munkabaleset kivizsgálásában való részvételről");
    // The list's columns are titled with their names.
    for (const char *c : {"kelthely", "datum_kelt", "datum_baleset", "baleset_ora", "baleset_perc", "sulyossag", "reszvetel",
                          "mbsorszam", "iktatoszam"})
        s.gridColumns.push_back({QString::fromLatin1(c), QString::fromLatin1(c), 90});
    // The two dates, the place of issue and the job are missing here because the constructor adds
    // them itself.
    s.editors = {
        edit("baleset_ora", "óra").minWidth(30),
        edit("baleset_perc", "perc").minWidth(30),
        suggestCombo("sulyossag", "Munkabaleset súlyossága:", {"súlyos", "nem súlyos"}),
        suggestCombo("reszvetel", "Vizsgálatban való részvétel:", {"részt kívánok venni", "nem kívánok részt venni"}),
        edit("mbsorszam", "Munkabaleset sorszáma:"),
        edit("iktatoszam", "Iktatási szám:"),
        memo("mbleiras", "Munkabaleset rövid leírása:", 3).span(2),
        memo("mbeszrevetel", "Kivizsgálás leírása foglakozás-egészségügyi szempontból:", 3).span(2),
    };
    s.longDeleteQuestion = true;
    s.signingDoctorDefault = true;
    s.partnerList = true;
    // The job's number goes to feorszam and its text to feorszoveg; the letter prints the text.
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = true;
    s.clientSize = QSize(900, 720);
    return s;
}
} // namespace

TFormMunkabaleset::TFormMunkabaleset(QWidget *parent) : EmployeeRecordWindow(accidentDecl(), parent)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    // Plain date fields: no colour change, no clearing key.
    for (const auto &[field, caption] : {std::pair{"datum_kelt", "Kelt:"}, std::pair{"datum_baleset", "Munkabaleset dátuma:"}}) {
        // Parented to the panel, which deletes it; the pointer kept for the accident date does not
        // own the field.
        auto *date = new ui::DBDateEdit(PanelAlap);
        date->setObjectName(QStringLiteral("DBDateEdit_") + QString::fromLatin1(field));
        date->bind(&dataset(), QString::fromLatin1(field));
        // Measures a sample date in the field's own font, so the width follows the font, and adds
        // 40 for the rest of the control.
        const int width = date->fontMetrics().horizontalAdvance(QStringLiteral("0000. 00. 00.")) + 40;
        date->setFixedWidth(width);
        AddCaptionedWidget(PanelAlap, QString::fromUtf8(caption), date);
        // field is a plain character pointer, so both sides are wrapped to compare the text and
        // not the addresses.
        if (QLatin1String(field) == QLatin1String("datum_baleset"))
            DBDateEditBaleset = date;
    }
    // Must come after the loop, which is where DBDateEditBaleset gets its value.
    routines().setFirstEditor(DBDateEditBaleset);
    addJobSlots(PanelAlap, QStringLiteral("Tevékenységi kör:"));
    SpeedButtonTorveny = makeButton(QStringLiteral("SpeedButtonTorveny"), QStringLiteral("Munkavédelmi törvény változása"));
    AddWidgetRow(PanelAlap, {SpeedButtonTorveny});
    connect(SpeedButtonTorveny, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp21>(); });
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F5>"));
    // Called once per window. The print handler set next only previews what was built here,
    // whichever record is current by then.
    buildLetter();
    routines().setPrintHandler([this] { PreviewReport(RecordPrintout, this); });
}

// Defined here, where PrintedForm is a complete type, as the std::unique_ptr in letter_ needs in
// order to delete it.
TFormMunkabaleset::~TFormMunkabaleset() = default;

void TFormMunkabaleset::newRowDefaults(db::Dataset &row)
{
    // One of the two values offered by the severity combo box. Inside this method, row is the new
    // record passed in and hides the method of the same name.
    row.fieldByName(QStringLiteral("sulyossag")).setAsString(QStringLiteral("nem súlyos"));
}

// Text of a column in the current accident row, read at the time of the call.
QString TFormMunkabaleset::row(const char *field) { return PrintedForm::text(dataset(), QString::fromLatin1(field)); }

// Gives an empty string when no employee is current, so the letter keeps its captions and leaves
// the values blank.
QString TFormMunkabaleset::employee(const char *field)
{
    return HasCurrentEmployee() ? PrintedForm::text(CurrentEmployee(), QString::fromLatin1(field)) : QString();
}

// Postcode, town and street of the employer, in that order, taken from the partner query.
QString TFormMunkabaleset::EmployerAddress()
{
    return PrintedForm::joined({PrintedForm::text(ZQueryPartner, QStringLiteral("isz")),
                                PrintedForm::text(ZQueryPartner, QStringLiteral("telepules")),
                                PrintedForm::text(ZQueryPartner, QStringLiteral("cim"))});
}

// Joins the parts with fixed punctuation and pads nothing: hour "14" and minute "05" print as
// "14.05 órakor". An empty column leaves its surrounding words standing.
QString TFormMunkabaleset::AccidentSentence()
{
    // The double blanks as the printed form has them; hour and minute as typed.
    return u("Az alant részletezett munkabalesettel és munkavállalói adatokkal  kapcsolatosan  nyilatkozom,  hogy  a ") +
           row("datum_baleset") + QStringLiteral(", ") + row("baleset_ora") + QLatin1Char('.') + row("baleset_perc") +
           u(" órakor") + u(" a működési területén bekövetkezett munkaképtelenséggel járó ") + row("sulyossag") +
           u(" munkabaleset  kivizsgálásában  az  1993.  évi  XCIII.  törvény  64. §  (4)  bekezdését  figyelembe  véve  ") +
           row("reszvetel");
}

void TFormMunkabaleset::buildLetter()
{
    RecordPage.title = QStringLiteral("Baleseti nyilatkozat");
    RecordPrintout.add(RecordPage);
    // Held in a member so that the form outlives this method; f is only a short name for it.
    letter_ = std::make_unique<PrintedForm>(RecordPage);
    PrintedForm &f = *letter_;
    // The letter's values wrap in place and its two memos grow, pushing the
    // signature below their last lines, onto the next sheet where it must.
    f.page().keepTogether = false;
    f.value(kLeft, 12, 110, [] { return PrintedForm::owner("nev"); }).caption = OwnerCaption();
    f.value(kLeft, 17, 110, [] { return PrintedForm::ownerAddress(true); }, 10, false).caption = OwnerCaption();
    f.value(kLeft, 22, 110, [] { return PrintedForm::owner("telefon"); }, 10, false).caption = OwnerCaption();
    f.value(kLeft, 27, 110, [] { return u("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz")); }, 10,
            false)
        .caption = OwnerCaption();
    f.label(140, 12, u("Iktatószám:"));
    f.value(162, 12, 30, [this] { return row("iktatoszam"); }).caption = u("Iktatószám:");
    f.label(kLeft, 40, u("Munkáltató neve: "));
    f.value(kLeft + 33, 40, 140, [this] { return PrintedForm::text(ZQueryPartner, QStringLiteral("nev")); }).caption =
        u("Munkáltató neve:");
    f.label(kLeft, 46, u("Címe:"));
    f.value(kLeft + 33, 46, 140, [this] { return EmployerAddress(); }).caption = u("Címe:");
    f.memo(kLeft, 58, 170, 10, [this] {
        return u("Tájékoztatás munkaképtelenséggel járó ") + row("mbsorszam") +
               u("sorszámú munkabaleset kivizsgálásában való részvételről");
    }, 11);
    f.label(kLeft, 72, u("Tisztelt Munkáltató! "));
    f.memo(kLeft, 80, 170, 22, [this] { return AccidentSentence(); }).caption = u("Tisztelt Munkáltató!");
    f.label(kLeft, 106, u("Sérült munkavállaló adatai:"), 10, true);
    // Running height for the rest of the page; everything above it has fixed positions.
    double y = 112;
    // Each lambda has a type of its own, so std::function is what lets them share one array. The
    // order here is the order on paper.
    const std::pair<const char *, std::function<QString()>> lines[] = {
        {"Név:", [this] { return employee("nev"); }},
        {"Születési név:", [this] { return employee("leanykorinev"); }},
        {"Anyja neve:", [this] { return employee("anyn"); }},
        {"TAJ száma:", [this] { return employee("taj"); }},
        // The date keeps its line whole: its blanks do not break.
        {"Születési hely, idő:",
         [this] {
             // employee returns a new string, so replacing its blanks changes only the printed
             // text and not the record.
             return JoinedParts({employee("szuletes_hely"),
                                 employee("datum_szuletes").replace(QLatin1Char(' '), QChar::Nbsp)});
         }},
        {"Lakcím:", [this] { return PrintedForm::joined({employee("isz"), employee("telepules"), employee("cim")}); }},
        {"Munkaköre:", [this] { return row("feorszoveg"); }},
    };
    for (const auto &[caption, value] : lines) {
        f.label(kLeft + 5, y, u(caption));
        f.value(kLeft + 45, y, 125, value).caption = u(caption);
        // Seven lines of 6 take y from 112 to 154.
        y += 6;
    }
    // Puts the first memo's title at 158, the second's at 192 and the closing part at 228. These
    // are starting positions, as the memos can push what follows further down.
    y += 4;
    f.label(kLeft, y, u("Az értesített baleset rövid leírása:"), 10, true);
    f.memo(kLeft, y + 6, 170, 25, [this] { return row("mbleiras"); }).caption = u("Az értesített baleset rövid leírása:");
    y += 34;
    f.label(kLeft, y, u("Kivizsgálás leírása foglakozás-egészségügyi szempontból:"), 10, true);
    f.memo(kLeft, y + 6, 170, 25, [this] { return row("mbeszrevetel"); }).caption =
        u("Kivizsgálás leírása foglakozás-egészségügyi szempontból:");
    y += 36;
    // Remembers how many items the page has so far. Everything added from here to the end of the
    // method gets the same keepGroup, so a new closing item belongs after this line and other
    // content before it.
    const size_t signedFrom = f.page().items().size();
    f.label(kLeft, y, u("Kelt:"));
    f.value(kLeft + 12, y, 100, [this] { return JoinedParts({row("kelthely"), row("datum_kelt")}); }).caption = u("Kelt:");
    f.label(kLeft, y + 8, u("Üdvözlettel:"));
    f.label(kLeft + 10, y + 20, u("P.H."));
    f.line(110, y + 22, 70);
    // Signed by the logged-in user, whoever stored the record.
    f.value(110, y + 23, 70, [] { return CurrentUserText(QStringLiteral("alairas_nev")); }).caption = u("Foglalkozás-egészségügyi orvos");
    f.value(110, y + 28, 70, [] { return PrintedForm::stampNumber(false); }, 10, false).caption = u("Foglalkozás-egészségügyi orvos");
    f.label(110, y + 33, u("Foglalkozás-egészségügyi orvos"));
    // The place and date, the greeting and the signature go on together.
    for (size_t i = signedFrom; i < f.page().items().size(); ++i)
        f.page().items()[i]->keepGroup = 1;
}

} // namespace zenka
