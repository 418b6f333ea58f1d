/*
 * Builds the window for driving-licence fitness opinions on top of EmployeeRecordWindow: a
 * declaration describes fields and editors, and the constructor adds buttons, the category table,
 * the validity rule, the sleep questionnaire and the printouts. Pickers and table write to the row
 * through WriteRow. The questionnaire works differently: its answers live in the panel's boxes and
 * reach `teszt` only in the beforePost handler, and only while sleepLoaded_ is true. That flag
 * ties the boxes to the current row, so whatever changes the row or its state must clear it or
 * load the boxes again.
 */
#include "employees/licences/TFormDolgozo_GepAlk.h"

#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/templates/TFormSablon02.h"
#include "employees/licences/LicenceCategoryTable.h"
#include "employees/licences/LicenceRegulationWindows.h"
#include "employees/licences/LicenceRules.h"
#include "employees/licences/SleepTestPanel.h"
#include "employees/licences/TFormJogsikod.h"
#include "employees/licences/ValidityRule.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>

namespace zenka {

namespace {
const QString kCategory = QStringLiteral("kategoria");

// Only describes the record; the base constructor receives it, so the declared editors can be
// looked up by field name once this class's constructor body runs. A field renamed here must be
// renamed in those lookups too.
EmployeeRecordDecl driverDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_gepalk"), QStringLiteral("ZQueryDolgozo_GepAlk"));
    s.name = QStringLiteral("FormDolgozo_GepAlk");
    s.caption = QStringLiteral("Gépjármű alkalmassági vizsgálat");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_ervenyes"), QStringLiteral("Érvényes"), 100}};
    // The first row keeps its second pair for the place of issue, which the
    // window adds beside the date of issue.
    s.editors = {
        dateEdit("datum_kelt", "Kelt:").at(0, 0),
        suggestCombo("fokozat", "Fokozat:", licence::DriverGrades()).at(1, 0),
        dateEdit("datum_ervenyes", "Köv. vizsgálat:").at(1, 1),
        suggestCombo("alkalmas", "Alkalmasság:", licence::DriverVerdicts()).at(2, 0),
        suggestCombo("csoport", "Csoport:", licence::DriverGroups()).at(2, 1),
        suggestCombo("vezeto", "Vezető:", licence::DriverRoles()).at(3, 0),
        edit("kategoria", "Vezetői engedély betűjele:").at(4, 0).span(3),
        edit("korlatozas1", "Korlátozás:").at(5, 0).span(3),
        edit("korlatozas2", "").at(6, 0).span(3),
        edit("korlatozas3", "").at(7, 0).span(3),
        memo("megjegyzes", "Megjegyzés (max.: 250):", 2).at(8, 0).span(3),
        check("munkahely", "Munkahely megjelenítése a nyomtatványon").at(9, 0).span(2),
    };
    s.helpTopic = 422;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    // The condition opens with "and", so it can only extend a condition that is already there. It
    // names the same kind as neededKinds below, and the two must be changed together.
    s.baselinePick.kindFilter = {QStringLiteral("and (vizsgalatfajta='Gépjárművezetői')")};
    s.baselinePick.neededKinds = {QStringLiteral("Gépjárművezetői")};
    s.baselinePick.copies = {{QStringLiteral("datum_kelt"), QStringLiteral("datum_kelt")}};
    s.partnerList = true;
    s.refreshStartsRow = true;
    s.clientSize = QSize(900, 650);
    return s;
}
} // namespace

TFormDolgozo_GepAlk::TFormDolgozo_GepAlk(QWidget *parent) : EmployeeRecordWindow(driverDecl(), parent)
{
    // The place of issue is placed relative to this editor, which is why the declaration leaves
    // the second pair of the first row empty.
    QWidget *issued = editor(QStringLiteral("datum_kelt"));
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"), issued);
    routines().setFirstEditor(DBEditKeltHely->edit);
    // In the tab order the place of issue follows the date of issue.
    if (issued)
        setTabOrder(issued, DBEditKeltHely->edit);
    addSigningDoctor(PanelAlap);
    SpeedButtonAlairas->setObjectName(QStringLiteral("SpeedButton3"));

    const char *restrictionNames[3] = {"NyilvSpeedButton", "SpeedButton1", "SpeedButton2"};
    for (int i = 0; i < 3; ++i) {
        RestrictionButtons[size_t(i)] = makeButton(QString::fromLatin1(restrictionNames[i]),
                                                   QStringLiteral("%1. korlátozás...").arg(i + 1),
                                                   QStringLiteral("Jogosítványkód kiválasztása"));
        connect(RestrictionButtons[size_t(i)], &QToolButton::clicked, this, [this, i] { PickRestriction(i + 1); });
    }
    AddWidgetRow(PanelAlap, {RestrictionButtons[0], RestrictionButtons[1], RestrictionButtons[2]});
    SpeedButtonHelpV = makeButton(QStringLiteral("SpeedButtonHelpV"), QStringLiteral("Kategória tábla"),
                                  QStringLiteral("Az információs gombra kattintva megjeleníthető a veszélyjel tábla!"));
    euCategoriesButton = makeButton(QStringLiteral("SpeedButton4"), QStringLiteral("EU kategóriák"));
    fitnessGroupsButton = makeButton(QStringLiteral("SpeedButton5"), QStringLiteral("Alkalmassági csoportok"));
    deadlineButton = makeButton(QStringLiteral("SpeedButton6"), QStringLiteral("Vizsgálat határideje"));
    sleepTestButton = makeButton(QStringLiteral("SpeedButton7"), QStringLiteral("Alvászavar teszt"));
    AddWidgetRow(PanelAlap, {SpeedButtonHelpV, euCategoriesButton, fitnessGroupsButton, deadlineButton, sleepTestButton});
    connect(euCategoriesButton, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp11>(); });
    connect(fitnessGroupsButton, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp14>(); });
    connect(deadlineButton, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp13>(); });
    connect(sleepTestButton, &QToolButton::clicked, this, &TFormDolgozo_GepAlk::OpenSleepTest);

    // The category table floats over the editors, hidden until toggled.
    PanelHelpV = new LicenceCategoryTable(this);
    PanelHelpV->chosen = [this](const QString &caption) { AddCategory(caption); };
    connect(SpeedButtonHelpV, &QToolButton::clicked, this, [this] {
        PanelHelpV->setVisible(!PanelHelpV->isVisible());
        // The position is worked out at each opening, since the editor may have moved with the
        // window's size.
        if (PanelHelpV->isVisible()) {
            PanelHelpV->adjustSize();
            // Under the categories' edit, which shows what the clicks add.
            QWidget *categories = editor(kCategory);
            // Starts 2 pixels below the edit and shifts left by half the edit's x within its
            // parent: an edit at x = 200 puts the table 100 pixels to the left of it.
            PanelHelpV->move(categories->mapTo(this, QPoint(0, categories->height() + 2)) -
                             QPoint(categories->x() / 2, 0));
            PanelHelpV->raise();
        }
    });

    // The rule is given the verdict and group editors to watch, so both must exist in the
    // declaration.
    Validity = new ValidityRule(*this, {.years = &licence::DriverValidityYears});
    Validity->watch(editorAs<ui::DBSuggestComboBox>(QStringLiteral("alkalmas")),
                    editorAs<ui::DBSuggestComboBox>(QStringLiteral("csoport")));

    // The questionnaire: its answers are written at a save only when its boxes
    // were loaded for this opinion. A shown panel follows the current opinion
    // (loaded again on a move, a save or a cancel; hidden on an empty list),
    // and a click on a box puts the opinion into editing.
    PanelTeszt = new SleepTestPanel(*this);
    // Both signals are needed: a move changes the row, while a save or a cancel can leave the row
    // the same and change only the state.
    connect(&dataset(), &db::Dataset::rowChanged, this, &TFormDolgozo_GepAlk::FollowSleepTest);
    connect(&dataset(), &db::Dataset::stateChanged, this, &TFormDolgozo_GepAlk::FollowSleepTest);
    // At this point the boxes may still hold the former opinion's answers. Dropping the flag keeps
    // a save of the new row from writing them into it.
    dataset().beforeInsert.add([this](db::Dataset &) { sleepLoaded_ = false; }, this);
    PanelTeszt->answering = [this] {
        db::Query &d = dataset();
        if (!d.active() || d.isEmpty())
            return false;
        // If entering the edit changes the state, FollowSleepTest reloads the boxes from the row
        // in the middle of the click. The clicked answer is not lost, because the panel calls
        // Answer only after this returns true.
        if (!d.isEditing())
            DoEdit();
        // DoEdit may end without the row being in editing, so the state is asked again instead of
        // assumed; false makes the panel undo the click.
        if (!d.isEditing())
            return false;
        sleepLoaded_ = true;
        return true;
    };
    dataset().beforePost.add(
        [this](db::Dataset &row) {
            // With the flag down the boxes may belong to another row or to none, so `teszt` is
            // left as the row has it.
            if (sleepLoaded_)
                row.fieldByName(QStringLiteral("teszt")).setAsString(PanelTeszt->Answers());
        },
        this);

    // The forms are filled at print time, so they show the row that is current then and not the
    // one at the window's opening.
    Opinion.Form.beforePrint = [this](report::Report &) { Opinion.Prepare(dataset(), WorkplaceText()); };
    SleepTest.Form.beforePrint = [this](report::Report &) { SleepTest.Prepare(dataset(), WorkplaceText()); };
    setPrintouts([this] { PreviewReport(Opinion.Printout, this); });
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton1"), QStringLiteral("Alkalmassági vélemény nyomtatása <F5>"),
                                    [this] { PrintOpinion(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton2"), QStringLiteral("Alvászavar teszt nyomtatása <F6> "),
                                    [this] { PrintSleepTest(); });
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));
    keys->bind(Qt::Key_F6, [this] { PrintSleepTest(); });
}

TFormDolgozo_GepAlk::~TFormDolgozo_GepAlk() = default;

// `teszt` starts with the string for no answers, so a new opinion has a defined value even if the
// questionnaire is never opened. The workplace is shown on the form by default except in
// PaciensMod.
void TFormDolgozo_GepAlk::newRowDefaults(db::Dataset &row)
{
    row.fieldByName(QStringLiteral("teszt")).setAsString(licence::NoSleepAnswers());
    row.fieldByName(QStringLiteral("fokozat")).setAsString(QStringLiteral("Elsőfokú"));
    row.fieldByName(QStringLiteral("csoport")).setAsString(QStringLiteral("1. csoportú"));
    row.fieldByName(QStringLiteral("vezeto")).setAsString(QStringLiteral("gépjárművezető"));
    row.fieldByName(QStringLiteral("alkalmas")).setAsString(QStringLiteral("alkalmas"));
    row.fieldByName(QStringLiteral("munkahely")).setAsBoolean(!programState().PaciensMod);
}

void TFormDolgozo_GepAlk::newRowFinished(db::Dataset &) { Validity->finishInsert(); }

void TFormDolgozo_GepAlk::PickRestriction(int line)
{
    // The picker is checked before StartRowOnEmptyList, so a missing picker does not start a row
    // for nothing.
    auto *picker = programWindow<TFormJogsikod>();
    if (!picker || !StartRowOnEmptyList())
        return;
    ui::Dialogs::current().exec(*picker);
    const QString picked = picker->SelectedText;
    if (!picked.isEmpty())
        WriteRow({{QStringLiteral("korlatozas%1").arg(line), picked}}, false);
}

void TFormDolgozo_GepAlk::AddCategory(const QString &caption)
{
    db::Query &d = dataset();
    if (!StartRowOnEmptyList() || !d.active() || d.isEmpty())
        return;
    // The limit comes from the field's own size, so the check and the number in the message follow
    // the database column.
    const int width = d.fieldByName(kCategory).size();
    const std::optional<QString> next = licence::AppendCategory(d.fieldByName(kCategory).asString(), caption, width);
    // No value means the result would exceed the width. The category is then refused as a whole,
    // and the field stays as it was.
    if (!next) {
        ui::showMessage(QStringLiteral("A(z) %1 kategória nem fér el a vezetői engedély betűjele mezőben (legfeljebb %2 "
                                       "karakter)!")
                            .arg(caption)
                            .arg(width));
        return;
    }
    WriteRow({{kCategory, *next}}, false);
}

// Makes sure there is a row in editing before the panel is shown: an empty list starts a new
// opinion, an existing one is put into editing. If either does not come about, the panel stays
// closed.
void TFormDolgozo_GepAlk::OpenSleepTest()
{
    db::Query &d = dataset();
    if (!d.active())
        return;
    if (d.isEmpty()) {
        DoInsert();   // a new opinion, with its baseline pick
        if (d.state() != db::DatasetState::Insert)
            return;
    } else if (!d.isEditing()) {
        DoEdit();
        if (!d.isEditing())
            return;
    }
    // Loading has to come after the insert or edit. Their state change runs FollowSleepTest, which
    // clears the flag and, with the panel hidden, returns without loading.
    PanelTeszt->Load(d.fieldByName(QStringLiteral("teszt")).asString());
    sleepLoaded_ = true;
    PanelTeszt->ShowPanel();
}

void TFormDolgozo_GepAlk::FollowSleepTest()
{
    // Cleared before any return, so a hidden panel never leaves old boxes marked as current.
    // Closing the panel does not come through here: answers given before it was closed are still
    // written at the save, as long as neither row nor state has changed.
    sleepLoaded_ = false;
    if (PanelTeszt->isHidden())
        return;
    const db::Query &d = dataset();
    if (!d.active())
        return;   // being read again: its rows follow
    if (d.isEmpty()) {
        PanelTeszt->hide();
        return;
    }
    PanelTeszt->Load(d.fieldByName(QStringLiteral("teszt")).asString());
    sleepLoaded_ = true;
}

void TFormDolgozo_GepAlk::PrintOpinion() { DoPrint(); }

// The sleep test is not the printout given to setPrintouts, so it passes its own preview to the
// routines instead of using DoPrint.
void TFormDolgozo_GepAlk::PrintSleepTest()
{
    PrintThroughRoutines([this] { PreviewReport(SleepTest.Printout, this); });
}

} // namespace zenka
