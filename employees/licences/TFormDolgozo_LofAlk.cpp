/*
 * Builds the window for medical certificates for firearm licences on EmployeeRecordWindow, with
 * three editor pages declared up front and the rest added in the constructor. Parts of the window
 * depend on the row: the group decides whether the occupation panel shows, the grade whether the
 * second-instance editors show, and `szemelyi` which document number appears. The Show methods
 * only read the row and adjust the widgets, and the dataset's signals call them again on changes.
 * ChooseIdentity goes the other way and writes the choice to the row. Certificate and declaration
 * are filled just before printing.
 */
#include "employees/licences/TFormDolgozo_LofAlk.h"

#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "employees/CurrentEmployee.h"
#include "employees/licences/LicenceRegulationWindows.h"
#include "employees/licences/LicenceRules.h"
#include "employees/licences/ValidityRule.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace zenka {

namespace {
// Both texts are written into new rows and also compared with the field's value, so they must
// match the stored wording to the letter. A different spelling would hide the occupation panel or
// show the second-instance editors.
const QString kGroupI = QStringLiteral("I. alkalmassági csoport");
const QString kFirstInstance = QStringLiteral("első fokú");

// Describes the record for the base constructor. TabSheet2 has no editors here because the
// constructor fills that page with the occupation panel. The page order matters: the constructor
// takes pages 0 and 1 by index, and several methods return to page 0.
EmployeeRecordDecl firearmDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_lofalk"), QStringLiteral("ZQueryDolgozo_LofAlk"));
    s.name = QStringLiteral("FormDolgozo_LofAlk");
    s.caption = QStringLiteral("Orvosi igazolás lőfegyvertartási engedélyhez");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_ervenyes"), QStringLiteral("Érvényes"), 100},
                     {QStringLiteral("tipus"), QStringLiteral("Típus"), 120}};
    s.editorPages = {
        {QStringLiteral("TabSheet1"),
         QStringLiteral("Alapadatok <F9>"),
         {edit("kelthely", "Kelt helye:").named("DBEditKeltHely"), dateEdit("datum_kelt", "Kelt:"),
          suggestCombo("fokozat", "Fokozat:", licence::FirearmGrades()), dateEdit("datum_ervenyes", "Köv. vizsgálat:"),
          suggestCombo("alkalmas", "Minősítés:", licence::FirearmVerdicts()),
          suggestCombo("csoport", "Csoport:", licence::FirearmGroups()),
          suggestCombo("tipus", "Vizsgálat típusa:", licence::FirearmTypes()), edit("engedely", "Engedély:"),
          check("munkahely", "Munkahely megjelenítése a nyomtatványon").span(2)},
         {},
         2},
        {QStringLiteral("TabSheet2"), QStringLiteral("Foglalkozás (I. alkalmassági csoport esetén)"), {}, {}, 1},
        {QStringLiteral("TabSheet3"),
         QStringLiteral("Másod fokú "),
         {edit("masodorvos", "Vizsgálatot végző orvos neve:"), memo("masodstatus", "Statusában beállott változások:", 3),
          memo("megjegyzes", "Egyéb megjegyzések (max. 120):", 3)},
         {},
         1},
    };
    s.emptyListStaysOnFirstPage = true;
    s.helpTopic = 424;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    // The condition opens with "and", so it can only extend an existing one. It repeats the kind
    // given in neededKinds, and both must change together.
    s.baselinePick.kindFilter = {QStringLiteral("and (vizsgalatfajta='Fegyverviselési')")};
    s.baselinePick.neededKinds = {QStringLiteral("Fegyverviselési")};
    s.baselinePick.copies = {{QStringLiteral("datum_kelt"), QStringLiteral("datum_kelt")}};
    s.partnerList = true;
    // The occupation is kept as a pair, code and text, in two fields of the certificate.
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = false;
    s.clientSize = QSize(860, 680);
    return s;
}
} // namespace

const QString TFormDolgozo_LofAlk::NoBirthDateWarning =
    QStringLiteral("Nincsen kitöltve a dolgozó születési dátuma! Hibás érvényesség számítás lehet!");

TFormDolgozo_LofAlk::TFormDolgozo_LofAlk(QWidget *parent) : EmployeeRecordWindow(firearmDecl(), parent)
{
    QWidget *basic = editorPages()->widget(0);
    DBEditKeltHely = editor(QStringLiteral("kelthely"));
    routines().setFirstEditor(DBEditKeltHely);
    SpeedButtonHelp6 = makeButton(QStringLiteral("SpeedButtonHelp6"), QStringLiteral("Alkalmassági csoportok"));
    SpeedButtonHelp7 = makeButton(QStringLiteral("SpeedButtonHelp7"), QStringLiteral("Kizáró egészségi okok "));
    AddWidgetRow(basic, {SpeedButtonHelp6, SpeedButtonHelp7});
    connect(SpeedButtonHelp6, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp6>(); });
    connect(SpeedButtonHelp7, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp7>(); });
    addSigningDoctor(basic);

    // The box is the parent of both radio buttons, which makes them exclusive in Qt without a
    // button group.
    auto *identity = new QGroupBox(QStringLiteral(" Azonosításra alkalmas okirat "), basic);
    identity->setObjectName(QStringLiteral("RadioGroupOkirat"));
    auto *row = new QHBoxLayout(identity);
    RadioButtonSzemelyi = new QRadioButton(QStringLiteral("Személyi igazolvány"), identity);
    RadioButtonSzemelyi->setObjectName(QStringLiteral("RadioButtonSzemelyi"));
    RadioButtonVezetoi = new QRadioButton(QStringLiteral("Vezetői engedély"), identity);
    RadioButtonVezetoi->setObjectName(QStringLiteral("RadioButtonVezetoi"));
    LabelOkirat = new ui::DBInfoLabel(identity);
    LabelOkirat->setObjectName(QStringLiteral("LabelOkirat"));
    LabelOkirat->setFrame(ui::FrameType::Single);
    LabelOkirat->setMinimumWidth(140);
    row->addWidget(RadioButtonSzemelyi);
    row->addWidget(RadioButtonVezetoi);
    row->addWidget(LabelOkirat, 1);
    AddPanelWidget(basic, identity);
    // `clicked` is not emitted by setChecked, so ShowIdentity can set the buttons from the row
    // without writing back to it.
    connect(RadioButtonSzemelyi, &QRadioButton::clicked, this, [this] { ChooseIdentity(true); });
    connect(RadioButtonVezetoi, &QRadioButton::clicked, this, [this] { ChooseIdentity(false); });

    QWidget *occupationPage = editorPages()->widget(1);
    PanelFoglalkozas = new QWidget(occupationPage);
    PanelFoglalkozas->setObjectName(QStringLiteral("PanelFoglalkozas"));
    AddPanelWidget(occupationPage, PanelFoglalkozas, true);
    // The slots have to be added before the loop and the tooltip below, which use the buttons made
    // for them. The single entry in jobSlots gives the one copy button at index 0.
    addJobSlots(PanelFoglalkozas, QStringLiteral("Tevékenységi kör:"));
    for (QToolButton *clear : jobClearButtons)
        clear->hide();   // the certificate's occupation is only copied
    jobCopyButtons[0]->setToolTip(QStringLiteral("Felvétel"));

    auto *notice = new QLabel(
        QStringLiteral("Figyelem! Foglalkozás-egészségügyi orvos csak az I. alkalmassági csoportba tartozók részére adhat "
                       "ki alkalmassági véleményt, orvosi igazolást! \nA II. alkalmassági csoport esetében - a KR1. 23. "
                       "§ (1) bekezdésében meghatározott személy kivételével - a vizsgált személy háziorvosa jogosult!"),
        PanelAlap);
    notice->setObjectName(QStringLiteral("LabelFigyelem"));
    notice->setWordWrap(true);
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    // Added to PanelAlap and not to a page, so the notice does not depend on which page is open.
    AddPanelWidget(PanelAlap, notice);

    // Besides the years function, this rule gets a field for the years, a warning for a missing
    // birth date, and a callback through which a group it reports also switches the occupation
    // panel.
    Validity = new ValidityRule(*this, {.years = &licence::FirearmValidityYears,
                                        .yearsField = QStringLiteral("ervenyes"),
                                        .noBirthDateWarning = NoBirthDateWarning,
                                        .groupShown = [this](const QString &group) { ShowOccupation(group); }});
    Validity->watch(editorAs<ui::DBSuggestComboBox>(QStringLiteral("alkalmas")),
                    editorAs<ui::DBSuggestComboBox>(QStringLiteral("csoport")));

    // A move to another row can change the identity document, the grade and the group at once, so
    // all three displays are refreshed. The group is read only if there is a row to read it from.
    connect(&dataset(), &db::Dataset::rowChanged, this, [this] {
        ShowIdentity();
        ShowSecondInstance();
        const db::Query &d = dataset();
        if (d.active() && !d.isEmpty())
            ShowOccupation(d.fieldByName(QStringLiteral("csoport")).asString());
    });
    connect(&dataset(), &db::Dataset::dataChanged, this, [this](db::Field *f) {
        // A null field names no single column, so it is treated as if the grade might have
        // changed. An edit of a named field other than `fokozat` is passed over.
        if (!f || f->fieldName() == QStringLiteral("fokozat"))
            ShowSecondInstance();
    });
    // The page is switched first and next() then carries the cancel on. A handler that left out
    // next() would hold the cancel up here.
    routines().cancelAction.add(
        [this](const std::function<void()> &next) {
            editorPages()->setCurrentIndex(0);
            next();
        },
        this);

    // Prepare runs at print time, so each printout takes the row that is current then. The
    // declaration has no need of the workplace text.
    Certificate.Form.beforePrint = [this](report::Report &) { Certificate.Prepare(dataset(), WorkplaceText()); };
    Declaration.Form.beforePrint = [this](report::Report &) { Declaration.Prepare(dataset()); };
    setPrintouts([this] { PreviewReport(Certificate.Printout, this); });
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton1"), QStringLiteral("Orvosi igazolás nyomtatása"),
                                    [this] { PrintCertificate(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton2"), QStringLiteral("Nyilatkozat nyomtatása"),
                                    [this] { PrintDeclaration(); });
    PanelPrinterCenter->takeOverPrintButton(routines());
}

TFormDolgozo_LofAlk::~TFormDolgozo_LofAlk() = default;

// The base class goes first, and the displays then follow the state it leaves. They are refreshed
// on each show because the document number comes from the current employee, not only from the
// certificate's row.
void TFormDolgozo_LofAlk::FormShow()
{
    EmployeeRecordWindow::FormShow();
    ShowIdentity();
    ShowSecondInstance();
    editorPages()->setCurrentIndex(0);
}

// An empty group changes nothing, so the panel keeps its last state while no group is chosen. Any
// text other than kGroupI hides it; only the panel goes, the page itself stays.
void TFormDolgozo_LofAlk::ShowOccupation(const QString &group)
{
    if (!group.isEmpty())
        PanelFoglalkozas->setVisible(group == kGroupI);
}

// The group set here is kGroupI, the one for which the occupation panel is shown. The type's text
// ends in a blank, which is part of the value given to the field.
void TFormDolgozo_LofAlk::newRowDefaults(db::Dataset &row)
{
    row.fieldByName(QStringLiteral("fokozat")).setAsString(kFirstInstance);
    row.fieldByName(QStringLiteral("csoport")).setAsString(kGroupI);
    row.fieldByName(QStringLiteral("tipus")).setAsString(QStringLiteral("előzetes "));
    row.fieldByName(QStringLiteral("alkalmas")).setAsString(QStringLiteral("alkalmas"));
}

// Runs after the new row has its values: the identity display is brought into line with the row,
// the validity rule finishes the insert, and the user starts on the first page.
void TFormDolgozo_LofAlk::newRowFinished(db::Dataset &)
{
    ShowIdentity();
    Validity->finishInsert();
    editorPages()->setCurrentIndex(0);
}

// The display is read back from the row instead of trusting the click. If the write did not take
// place, the buttons return to what the row holds.
void TFormDolgozo_LofAlk::ChooseIdentity(bool identityCard)
{
    WriteRow({{QStringLiteral("szemelyi"), identityCard}}, false);
    ShowIdentity();
}

void TFormDolgozo_LofAlk::ShowIdentity()
{
    const db::Query &d = dataset();
    const bool row = d.active() && !d.isEmpty();
    // Without a row this is false, so the driving licence is shown as chosen and the label is set
    // to its number.
    const bool card = row && d.fieldByName(QStringLiteral("szemelyi")).asBoolean();
    {
        // The blockers keep this refresh from sending signals as if the user had chosen. They end
        // with the inner block, before the label is bound.
        QSignalBlocker a(RadioButtonSzemelyi), b(RadioButtonVezetoi);
        RadioButtonSzemelyi->setChecked(card);
        RadioButtonVezetoi->setChecked(!card);
    }
    // The number belongs to the employee's record, and only the choice between the two is stored
    // in the certificate. With no current employee the label keeps its former binding.
    if (HasCurrentEmployee())
        LabelOkirat->bind(&CurrentEmployee(), card ? QStringLiteral("szemigszam") : QStringLiteral("vezengszam"));
}

void TFormDolgozo_LofAlk::ShowSecondInstance()
{
    const db::Query &d = dataset();
    // Every grade other than the exact first-instance text counts as second instance, an empty one
    // included. Without a row the editors are hidden.
    const bool second = d.active() && !d.isEmpty() && d.fieldByName(QStringLiteral("fokozat")).asString() != kFirstInstance;
    // Editor and caption are separate widgets and must be switched together. The remarks on the
    // same page are not in the list, so they stay visible at first instance too.
    for (const char *field : {"masodorvos", "masodstatus"}) {
        if (QWidget *e = editor(QString::fromLatin1(field)))
            e->setVisible(second);
        if (QLabel *c = captionOf(QString::fromLatin1(field)))
            c->setVisible(second);
    }
}

void TFormDolgozo_LofAlk::PrintCertificate() { DoPrint(); }

// Passes its own preview to the routines, because setPrintouts was given the certificate and
// DoPrint is used for that one.
void TFormDolgozo_LofAlk::PrintDeclaration()
{
    PrintThroughRoutines([this] { PreviewReport(Declaration.Printout, this); });
}

} // namespace zenka
