/*
 * Runs the window in which an employee's referrals are listed, typed, linked to a baseline
 * examination and printed. A declaration built first tells the base window what to show, and the
 * constructor adds the activity, the place of issue, the type selector and one stacked section per
 * form type. For a new row, control goes from newRowDefaults to newRowFinished and on to
 * ChooseType, which writes the type and may offer the baseline. For stored rows, FollowRow sets
 * the selector and section from the data. The type's flags decide when a baseline is offered and
 * whether baselineBeforeSave holds the save back.
 */
#include "employees/referrals/TFormBeutalok.h"

#include "employees/SurgeryPick.h"

#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "employees/CurrentEmployee.h"
#include "employees/referrals/ReferralTypes.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

using namespace referral;

namespace {
// The field names that several methods have to agree on. The journal number decides whether the
// pick is offered in ChooseType, while the baseline link decides whether a row may be saved in
// baselineBeforeSave.
const QString kType = QStringLiteral("nyomtatvany");
const QString kTypeName = QStringLiteral("nyomtatvanyszov");
const QString kJournal = QStringLiteral("naploszam");
const QString kBaseline = QStringLiteral("dolgozo_beutalo_akod");
const QString kSurgeryHint = QStringLiteral("Szakrendelő kiválasztása");

// Gathers all settings before any widget exists, because the result is passed to the base class
// constructor.
EmployeeRecordDecl referralDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_beutalo"), QStringLiteral("ZQueryDolgozo_Beutalok"));
    s.name = QStringLiteral("FormBeutalok");
    s.caption = QStringLiteral("Orvosi beutalók");
    // The form types stand beside the list: its rows wrap the long type
    // names and the job, so that every column shows in the room left.
    s.gridColumns = {{kTypeName, QStringLiteral("Nyomtatvány tipusa"), 190},
                     {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 75},
                     {QStringLiteral("beosztas"), QStringLiteral("Beosztás"), 200}};
    s.editors = {dateEdit("datum_kelt", "Kelt:")};
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.partnerList = true;
    // The baseline is offered by the type choice and before the save, not by
    // the insert itself; it links the row and copies only the journal number,
    // and several referrals may hang on one examination.
    s.baselinePick.enabled = true;
    s.baselinePick.atInsert = false;
    s.baselinePick.keepsUnpicked = true;
    s.baselinePick.copiesDate = false;
    s.baselinePick.oneRowPerBaseline = false;
    // An SQL fragment that starts with "and", so it narrows a condition that stands before it. The
    // outer parentheses keep the three alternatives together. Without them the "or" parts would
    // bind more loosely than the "and" and let in rows that the preceding condition excludes.
    s.baselinePick.kindFilter = {QStringLiteral("and ((beutalo = true) or (vizsgalatfajta = 'Szakrendelésre utalás')"
                                                " or (vizsgalatfajta = 'Sürgős ellátás'))")};
    // This declares the panel that besideGrid() gives to buildSelector for the radio buttons.
    s.besideGrid = {.name = QStringLiteral("PanelNyomtatvany"), .alignTop = true};
    // F5 prints the row as it stands, also while it is typed.
    s.routines.saves.printsWhileEditing = true;
    s.clientSize = QSize(990, 690);
    return s;
}

// The read-only target surgery of a section (name, postcode, town, address).
std::vector<EditorDecl> surgeryLines(const char *caption, const QString &suffix)
{
    using namespace editors;
    // Sections "3" and "5" both show the same b3_rendelo_* fields, so one picked surgery appears
    // in both. Only the suffix differs, and it keeps the object names apart, for example
    // DBTextRendeloNev3 and DBTextRendeloNev5.
    return {infoLabel("b3_rendelo_nev", caption).named(QStringLiteral("DBTextRendeloNev") + suffix).span(2),
            infoLabel("b3_rendelo_isz", "").named(QStringLiteral("DBTextRendeloIsz") + suffix),
            infoLabel("b3_rendelo_telepules", "").named(QStringLiteral("DBTextRendeloTelepules") + suffix),
            infoLabel("b3_rendelo_cim", "").named(QStringLiteral("DBTextRendeloCim") + suffix).span(2)};
}

// Picks the editors by code, and the b-number of the fields mostly matches it. Codes without a
// branch of their own reach the last return, which today means only "7" with its b6_ fields. A
// type added to FormTypes needs a branch here, or it would get the certificate's editors.
std::vector<EditorDecl> sectionEditors(const QString &code)
{
    using namespace editors;
    if (code == QLatin1String("1"))
        return {suggestCombo("b1_oka", "Vizsgálat oka:", OccupationalReasons()).span(2)};
    if (code == QLatin1String("2"))
        return {edit("b2_indok", "Vizsgálat indoka:").span(2)};
    if (code == QLatin1String("3")) {
        std::vector<EditorDecl> e = {suggestCombo("b3_tipus", "Vizsgálat tipusa:", PsychologicalKinds()),
                                     suggestCombo("b3_fokozat", "Fokozat:", Instances()),
                                     suggestCombo("b3_csoport", "Vizsgálati csoport:", FitnessGroups())};
        for (EditorDecl &d : surgeryLines("Szakrendelő kiválasztása (Cél intézmény):", QStringLiteral("3")))
            e.push_back(d);
        e.push_back(infoLabel("b3_intezmenykod", "Intézménykód:").named(QStringLiteral("DBTextIntezmenykod3")));
        return e;
    }
    if (code == QLatin1String("4"))
        return {edit("b4_tevekenyseg", "Tevékenység:"),
                suggestCombo("b4_oka", "Vizsgálat oka:", EyeReasons()),
                suggestCombo("b4_4ora", "4 órában dolgozik:", YesNo()),
                edit("b4_panasz", "Panasz:"),
                edit("b4_feladatok", "Látási feladatok:"),
                suggestCombo("b4_olvas", "Nyomtatott szöveget olvas:", YesNo()),
                suggestCombo("b4_beszelget", "Távoli személyekkel beszélgetés:", YesNo()),
                edit("b4_lcdtav", "Monitor táv.:"),
                edit("b4_billtav", "Billentyűzet távolság:")};
    if (code == QLatin1String("5")) {
        std::vector<EditorDecl> e = {edit("b5_oka", "Beutalás indoka:").span(2)};
        for (EditorDecl &d : surgeryLines("Cél intézmény:", QStringLiteral("5")))
            e.push_back(d);
        e.push_back(suggestCombo("b5_szakrendeles", "Beutalás helye:", Specialities()));
        e.push_back(suggestCombo("b5_tipus", "Beutalás típusa:", ReferralKinds()));
        e.push_back(suggestCombo("b5_fizetes", "Fizetés:", Payers()));
        return e;
    }
    // The certificate, code "7", keeps its data in the b6_ fields.
    return {suggestCombo("b6_tipus", "Vizsgálat tipusa:", CertificateKinds()),
            edit("b6_diagnozis", "Diagnózis:"),
            suggestCombo("b6_igazolas", "Igazolás tipusa:", CertificateHeadings())};
}
} // namespace

const QString TFormBeutalok::MissingBaselineText =
    QStringLiteral("Pszichológiai vizsgálatra utaláshoz és általános beutalóhoz alapstátuszt kell választani!");

// The base is constructed before the members, so dataset() and ZQueryPartner already exist when
// Printouts receives them.
TFormBeutalok::TFormBeutalok(QWidget *parent)
    : EmployeeRecordWindow(referralDecl(), parent), Printouts(dataset(), ZQueryPartner)
{
    // The list shows the job whole, in the room the form's type leaves.
    DBGrid->setLastColumnFits(true);
    // The activity with its pick button.
    auto *activity = new QWidget(PanelAlap);
    auto *row = new QHBoxLayout(activity);
    row->setContentsMargins(0, 0, 0, 0);
    DBEditBeosztas = new ui::DBEdit(&dataset(), QStringLiteral("beosztas"), activity);
    DBEditBeosztas->setObjectName(QStringLiteral("DBEditBeosztas"));
    row->addWidget(DBEditBeosztas, 1);
    SpeedButtonBeosztas = new QToolButton(activity);
    SpeedButtonBeosztas->setObjectName(QStringLiteral("SpeedButtonBeosztas"));
    SpeedButtonBeosztas->setToolTip(QStringLiteral("Tevékenységikör kiválasztása"));
    SpeedButtonBeosztas->setText(QStringLiteral("..."));
    row->addWidget(SpeedButtonBeosztas);
    AddCaptionedWidget(PanelAlap, QStringLiteral("Tevékenységi kör:"), activity);
    connect(SpeedButtonBeosztas, &QToolButton::clicked, this, &TFormBeutalok::PickActivity);

    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    // This can only come after addPlaceOfIssue, which creates the editor it points to.
    routines().setFirstEditor(DBEditKeltHely->edit);
    addSigningDoctor(PanelAlap);
    buildSections();
    buildSelector();

    // List, key and target all use the field beosztas. The two data sources are not set here but
    // on each pick, in PickActivity.
    DBSelectDataBeosztas.setObjectName(QStringLiteral("DBSelectDataBeosztas"));
    DBSelectDataBeosztas.DialogCaption = QStringLiteral("Dolgozó tevékenységi körének kiválasztása");
    DBSelectDataBeosztas.ListField = QStringLiteral("beosztas");
    DBSelectDataBeosztas.KeyField = QStringLiteral("beosztas");
    DBSelectDataBeosztas.DataField = QStringLiteral("beosztas");
    DBSelectDataBeosztas.WriteField = FWriteFieldType::wfClear;


    // Row moves, state changes and reloads all end in FollowRow, which only touches widgets and so
    // may run any number of times. The state signal matters for the selector, which is enabled
    // only during an insert.
    connect(&dataset(), &db::Dataset::rowChanged, this, &TFormBeutalok::FollowRow);
    connect(&dataset(), &db::Dataset::stateChanged, this, &TFormBeutalok::FollowRow);
    connect(&dataset(), &db::Dataset::rowsReset, this, &TFormBeutalok::FollowRow);
    connect(DBGrid, &QAbstractItemView::clicked, this, &TFormBeutalok::FollowRow);
    // baselineBeforeSave answers true to let the save go on and false to keep the row in editing.
    routines().saveChecks.add([this] { return baselineBeforeSave(); }, this);
    routines().setPrintHandler([this] { PrintReferral(); });
}

TFormBeutalok::~TFormBeutalok() = default;

// Makes one button per entry of FormTypes and files it in typeButtons by code. The exclusive group
// keeps at most one of them checked, which SelectedType relies on.
void TFormBeutalok::buildSelector()
{
    RadioGroupNyomtatvany = new QGroupBox(QStringLiteral(" Nyomtatvány típusa "), besideGrid());
    RadioGroupNyomtatvany->setObjectName(QStringLiteral("RadioGroupNyomtatvany"));
    auto *column = new QVBoxLayout(RadioGroupNyomtatvany);
    auto *group = new QButtonGroup(RadioGroupNyomtatvany);
    group->setExclusive(true);
    for (const FormType &t : FormTypes()) {
        auto *b = new QRadioButton(t.selectorCaption, RadioGroupNyomtatvany);
        b->setObjectName(QStringLiteral("RadioButtonNyomtatvany") + t.code);
        group->addButton(b);
        column->addWidget(b);
        typeButtons[t.code] = b;
        // The signal is clicked rather than toggled on purpose: setChecked, as called by FollowRow
        // and ChooseType, does not emit clicked. With toggled, merely moving through the list
        // would run ChooseType for each row of another type.
        connect(b, &QRadioButton::clicked, this, [this, code = t.code] { ui::guarded([&] { ChooseType(code); }); });
    }
    besideGrid()->layout()->addWidget(RadioGroupNyomtatvany);
}

// Builds a page for every type up front, all bound to the same dataset, so switching type only
// changes the visible page and loses no typed value.
void TFormBeutalok::buildSections()
{
    Notebook = new QStackedWidget(PanelAlap);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    for (const FormType &t : FormTypes()) {
        auto *box = new QGroupBox(t.sectionTitle, Notebook);
        box->setObjectName(QStringLiteral("GroupBoxNyomtatvany") + t.code);
        LayoutEditors(box, sectionEditors(t.code), dataset(), 2);
        // Only the psychological and the general referral have a target surgery. Both buttons lead
        // to the same PickSurgery, since the sections share the target fields.
        if (t.code == QLatin1String("3") || t.code == QLatin1String("5")) {
            auto *pick = new QToolButton(box);
            pick->setObjectName(QStringLiteral("SpeedButtonRendelo") + t.code);
            pick->setToolTip(kSurgeryHint);
            pick->setText(kSurgeryHint);
            connect(pick, &QToolButton::clicked, this, &TFormBeutalok::PickSurgery);
            (t.code == QLatin1String("3") ? SpeedButtonRendelo3 : SpeedButtonRendelo5) = pick;
            if (t.code == QLatin1String("3"))
                AddWidgetRow(box, {pick, new QLabel(QStringLiteral("További rendelőket a Rendelőknél vehet fel"), box)});
            else
                AddWidgetRow(box, {pick});
        }
        AddPanelWidget(box, new QWidget(box), true);   // the fields stay at the top of the section
        Notebook->addWidget(box);
        sections[t.code] = box;
    }
    AddPanelWidget(PanelAlap, Notebook, true);
}

// Type "1" is only a starting position for the screen and writes nothing. FollowRow then replaces
// it with the current row's type, so "1" stays visible just when the list is empty or the row's
// code is unknown.
void TFormBeutalok::FormShow()
{
    EmployeeRecordWindow::FormShow();
    typeButtons[QStringLiteral("1")]->setChecked(true);
    showSection(QStringLiteral("1"));
    FollowRow();
}

QString TFormBeutalok::SelectedType() const
{
    for (const auto &[code, button] : typeButtons)
        if (button->isChecked())
            return code;
    return {};
}

// A code without a section leaves the visible page as it is. The lookup uses count and at, because
// operator[] would add an empty entry to the map.
void TFormBeutalok::showSection(const QString &code)
{
    if (QGroupBox *box = sections.count(code) ? sections.at(code) : nullptr)
        Notebook->setCurrentWidget(box);
}

// Copies the type from the row to the screen, never the other way. A row holding "3" checks that
// button and shows that page, while a row with an unknown code leaves both as they were. A stored
// row under edit keeps the selector disabled, so its type is fixed once the insert is over.
void TFormBeutalok::FollowRow()
{
    const db::Query &d = dataset();
    const bool inserting = d.state() == db::DatasetState::Insert;
    RadioGroupNyomtatvany->setEnabled(inserting);
    // During an insert the selector belongs to the user and ChooseType. Otherwise the row is read
    // only when there is one.
    if (inserting || !d.active() || d.isEmpty())
        return;
    const QString code = d.fieldByName(kType).asString();
    // This test has to precede typeButtons[code]: for an unknown code operator[] would create a
    // null button, and the next call would go through it.
    if (!TypeOfCode(code))
        return;
    typeButtons[code]->setChecked(true);
    showSection(code);
}

// Called both by a click and by newRowFinished, so it checks the button itself. The screen follows
// first, and the row is written only if it is being edited.
void TFormBeutalok::ChooseType(const QString &code)
{
    const FormType *type = TypeOfCode(code);
    if (!type)
        return;
    typeButtons[code]->setChecked(true);
    showSection(code);
    db::Query &d = dataset();
    if (!d.isEditing())
        return;
    // Code and name are stored side by side and must change together: the list shows the name,
    // while all the logic goes by the code.
    d.fieldByName(kType).setAsString(code);
    d.fieldByName(kTypeName).setAsString(type->storedName);
    // Changing type does not ask twice once a journal number is there. After a pick under "5",
    // switching to "3" leaves the link alone. If the pick was declined and the number is still
    // empty, switching to "4" offers it again, whereas "1" never does.
    if (type->offersBaseline && d.fieldByName(kJournal).asString().isEmpty())
        baselinePick()->Run(d);
}

// Fills the defaults of all sections, not just those of the starting type, so a user who changes
// type during the insert finds the other section filled too. A general referral therefore also
// carries values such as b1_oka in its row.
void TFormBeutalok::newRowDefaults(db::Dataset &row)
{
    const std::pair<const char *, const char *> defaults[] = {
        {"b5_szakrendeles", "Belgyógyászat"},
        {"b5_tipus", "Szakrendelés"},
        {"b5_fizetes", "munkáltató"},
        {"b1_oka", "munkába lépés előtti"},
        {"b3_tipus", "előzetes"},
        {"b3_fokozat", "első fokú"},
        {"b3_csoport", "I. alkalmassági csoport"},
        {"b4_oka", "munkába lépés előtti"},
        {"b4_4ora", "igen"},
        {"b4_olvas", "igen"},
        {"b4_beszelget", "igen"},
        {"b6_tipus", "rendelésemen megjelent"},
        {"b6_igazolas", "Orvosi Igazolás*"},
    };
    // The field names are plain ASCII, but the values contain accented letters and have to be read
    // as UTF-8.
    for (const auto &[field, value] : defaults)
        row.fieldByName(QString::fromLatin1(field)).setAsString(QString::fromUtf8(value));
    row.fieldByName(kType).setAsString(kNewRowType);
    // The result is used without a null test, so kNewRowType must remain a code that FormTypes
    // contains.
    row.fieldByName(kTypeName).setAsString(TypeOfCode(kNewRowType)->storedName);
    // The job only when the employee has exactly one.
    db::Query &jobs = CurrentEmployeeJobs();
    // With no job, or with two or more, the field is left for the user to fill or pick.
    if (jobs.active() && jobs.recordCount() == 1)
        row.fieldByName(QStringLiteral("beosztas")).setAsString(jobs.fieldByName(QStringLiteral("beosztas")).asString());
}

// Runs ChooseType only after the defaults are in place, since the pick it may start works on the
// row as filled so far.
void TFormBeutalok::newRowFinished(db::Dataset &)
{
    // A new referral is a general one, so the baseline pick comes at once.
    RadioGroupNyomtatvany->setEnabled(true);
    ChooseType(kNewRowType);
}

// Gives the user a second chance to pick before refusing. A row of type "4" passes at once, as
// does a "5" that is already linked. An unlinked "5" opens the pick and passes if that sets the
// link, otherwise the warning appears and the answer is false.
bool TFormBeutalok::baselineBeforeSave()
{
    db::Query &d = dataset();
    if (!d.isEditing())
        return true;
    const FormType *type = TypeOfCode(d.fieldByName(kType).asString());
    if (!type || !type->needsBaseline || !d.fieldByName(kBaseline).isNull())
        return true;
    baselinePick()->Run(d);
    // Success is judged by the link field itself, so a dismissed pick counts as missing.
    if (!d.fieldByName(kBaseline).isNull())
        return true;
    // Kept in editing with a word, rather than the typed referral dropped.
    ui::showWarning(MissingBaselineText, kUserWarningTitle);
    return false;
}

void TFormBeutalok::PickActivity()
{
    db::Query &d = dataset();
    // An empty list is acceptable only while a row is being typed, because the first referral of
    // an employee has no stored row yet.
    if (!HasCurrentEmployee() || !d.active() || (d.isEmpty() && !d.isEditing()))
        return;
    DBSelectDataBeosztas.ListSource = &CurrentEmployeeJobs();
    DBSelectDataBeosztas.DataSource = &d;
    ui::guarded([&] { DBSelectDataBeosztas.ExecuteSelectData(); });
}

void TFormBeutalok::PickSurgery()
{
    // The zenka:: prefix is needed: the member of the same name hides the free function, and an
    // unqualified call would find this method instead. An empty result means nothing was picked,
    // and the row stays untouched.
    const std::optional<PickedSurgery> s = zenka::PickSurgery();
    if (!s)
        return;
    // WriteRow writes nothing while the list or the register is empty.
    WriteRow({{QStringLiteral("b3_rendelo_nev"), s->nev},
              {QStringLiteral("b3_rendelo_isz"), s->isz},
              {QStringLiteral("b3_rendelo_telepules"), s->telepules},
              {QStringLiteral("b3_rendelo_cim"), s->cim},
              {QStringLiteral("b3_intezmenykod"), s->intezmenykod}},
             true);
}

// Goes by the checked button, not by the stored code, and FollowRow and ChooseType keep the two in
// step. When SelectPages answers false, no preview opens.
void TFormBeutalok::PrintReferral()
{
    if (!Printouts.SelectPages(SelectedType()))
        return;
    PreviewReport(Printouts.Referral, this);
}

// Settles an unsaved row before the window goes. Yes tries to save, and a failed save keeps the
// window open with the typed data. No discards the changes, and only then does the base class
// handle the close.
void TFormBeutalok::closeEvent(QCloseEvent *event)
{
    if (dataset().isEditing()) {
        if (ui::askYes(QStringLiteral("Az adatok nincsenen rögzítve! Mentsük azokat?"), kUserWarningTitle)) {
            if (!routines().SavePending()) {
                event->ignore();
                return;
            }
        } else {
            ui::guarded([&] { dataset().cancel(); });
        }
    }
    EmployeeRecordWindow::closeEvent(event);
}

} // namespace zenka
