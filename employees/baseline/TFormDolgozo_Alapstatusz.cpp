/*
 * Runs the window in which an employee's baseline examinations are listed, entered, copied and
 * printed. Decl describes the query, list and editor pages; the constructor then hooks the dataset
 * and save events and adds the widgets the declaration does not cover. A new row passes through
 * insertStep, which sets the defaults, and then takes values from earlier examinations. On saving,
 * saveChecks and CalculateBmi can refuse it, and takeJournalNumber replaces the provisional number
 * before the row is posted. Finding colours are set by code, so each path that changes the shown
 * row repaints them.
 */
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"

#include "core/templates/TypedRows.h"
#include "core/templates/RecordSave.h"
#include "core/AppSettings.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/RegulationWindows.h"
#include "employees/baseline/BaselineLists.h"
#include "employees/baseline/BaselinePrintout.h"
#include "employees/baseline/BaselineRules.h"
#include "employees/baseline/BodyMassIndex.h"
#include "employees/baseline/JournalNumber.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace zenka {

namespace {

const QString kUserWarning = QStringLiteral("Figyelmeztetés a felhasználónak");
// The width of the texts in the panel beside the list.
constexpr int kSideWidth = 220;

EditorPageDecl page(const char *name, const QString &caption)
{
    EditorPageDecl p;
    p.name = QString::fromLatin1(name);
    p.caption = caption;
    return p;
}

EditorGroupDecl group(const QString &name, const QString &caption, int columns)
{
    EditorGroupDecl g;
    g.name = name;
    g.caption = caption;
    g.columns = columns;
    return g;
}

// Turns each check of the group into a check box named by its column, in list order.
// buildRiskPages later finds these boxes again by that column name to attach hints and click
// handlers.
std::vector<EditorDecl> riskChecks(const RiskGroup &group)
{
    std::vector<EditorDecl> out;
    for (const RiskCheck &c : group.checks)
        out.push_back(editors::check(c.field, c.caption));
    return out;
}

// Declares the page with the date, kind, findings, verdict and eye group. The measurements are
// missing here because buildFirstPage adds them by hand with their units.
EditorPageDecl firstPage()
{
    using namespace editors;
    EditorPageDecl p = page("TabSheetSzervezet", QStringLiteral("Szervezet <F9>"));
    p.columns = 3;
    p.editors = {dateEdit("datum_kelt", "Vizsgálat dátuma:"),
                 combo("vizsgalatfajta", "Vizsgálat fajtája:", ExaminationKinds())};
    // Eye lists are left out of the general findings; they get fixed places in the eye group
    // below.
    for (const FindingList &l : FindingLists())
        if (!l.eyeList)
            p.editors.push_back(suggestCombo(l.field, l.caption, l.items));
    p.editors.push_back(combo("alkalmas", "Alkalmasság:", Verdicts()).named("DBComboBoxAlkalmas"));
    p.editors.push_back(check("oltas", "Védőoltással kiegészítve"));
    // On the next row, under the verdict, where its caption shows whole.
    p.editors.push_back(check("beutalo", "Beutalással szakrendelésre").span(2));
    // Rows "Jobb" and "Bal" under the column headings (row 0, added by the
    // window), then the colour vision, the chart and the memo.
    EditorGroupDecl eyes = group(QStringLiteral("GroupBoxSzem"), QStringLiteral(" Szem (látás) "), 3);
    // The places are row and column within the group. Row 0 must stay free, since buildFirstPage
    // puts the column headings there.
    eyes.editors = {edit("szem_jobb", "Jobb").at(1, 0), edit("szem_jobb_uveg", "").at(1, 1),
                    edit("szem_jobb_plusz", "").at(1, 2), edit("szem_bal", "Bal").at(2, 0),
                    edit("szem_bal_uveg", "").at(2, 1), edit("szem_bal_plusz", "").at(2, 2),
                    suggestCombo("szem_szinlatas", "Színlátás:", FindingListOf("szem_szinlatas")->items).at(3, 0),
                    suggestCombo("szem_tabla", "V. tábla:", FindingListOf("szem_tabla")->items).at(3, 1),
                    memo("szem_egyeb", "", 2).at(4, 0).span(3)};
    p.groups = {eyes};
    return p;
}

EditorPageDecl riskPage()
{
    EditorPageDecl p = page("TabSheetKockazat", QStringLiteral("Kockázati tényezők"));
    p.scrolls = true;   // the longest page: it would make the window taller than a small screen
    for (const RiskGroup &g : RiskGroups()) {
        // Seven or more checks go in a single column, six or fewer in two.
        EditorGroupDecl box = group(g.name, g.caption, g.checks.size() > 6 ? 1 : 2);
        box.editors = riskChecks(g);
        // The text that goes with the `p_egyeb` check; the printout shows it after that cross.
        if (g.name == QLatin1String("GroupBoxPorok"))
            box.editors.push_back(editors::edit("p_egyebszov", "Egyéb por:").span(2));
        p.groups.push_back(box);
    }
    return p;
}

EditorPageDecl furtherRiskPage()
{
    using namespace editors;
    EditorPageDecl p = page("TabSheetTovabbi", QStringLiteral("További kockázati tényezők"));
    EditorGroupDecl chemical = group(ChemicalGroup().name, ChemicalGroup().caption, 3);
    chemical.editors = riskChecks(ChemicalGroup());
    chemical.editors.push_back(edit("k_novenyv_szov", "Növényvédőszerek:").span(3));
    // Four columns hold one biological group per row: its check box and then its three agent
    // fields. A different number of agent fields would shift the rows that follow.
    EditorGroupDecl biological =
        group(QStringLiteral("GroupBoxBiologiai"), QStringLiteral(" Biológiai kóroki tényezők "), 4);
    for (const BiologicalGroup &g : BiologicalGroups()) {
        biological.editors.push_back(check(g.field, g.caption));
        for (const QString &f : g.agentFields)
            biological.editors.push_back(suggestCombo(f, QString(), g.agents).minWidth(160));
    }
    p.groups = {chemical, biological};
    return p;
}

} // namespace

RecordWindowDecl TFormDolgozo_Alapstatusz::Decl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormDolgozo_Alapstatusz");
    s.caption = QStringLiteral("Alapstátusz felvétele");
    s.datasetName = QStringLiteral("ZQueryDolgozo_Alap");
    // PostgreSQL puts nulls first in a descending order, so `nulls last` is needed to keep undated
    // examinations at the bottom. The key decides between examinations of the same day, the later
    // one first.
    s.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo_alap"),
             QStringLiteral("where (dolgozo_alap_dkod=:dkod)"),
             QStringLiteral("order by datum_kelt desc nulls last, dolgozo_alap_kod desc")};
    s.table = QStringLiteral("dolgozo_alap");
    s.key = QStringLiteral("dolgozo_alap_kod");
    s.fields = {{.name = QStringLiteral("vizsgalatfajta"), .label = QStringLiteral("Vizsgálat fajtája")}};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Vizsgálat dátuma"), 110},
                     {QStringLiteral("vizsgalatfajta"), QStringLiteral("Vizsgálat fajtája"), 220},
                     {QStringLiteral("vedooltas"), QStringLiteral("Kiegészítés"), 200}};
    // The employee and the journal number stand beside the list.
    s.besideGrid = {.name = QStringLiteral("PanelDolgozo"), .alignTop = true};
    EditorPageDecl other = page("TabSheetEgyeb", QStringLiteral("Egyéb adatok rögzítése"));
    other.editors = {memo("egyeb", "Egyéb adatok:", 16)};
    other.columns = 1;
    // The order matters: index 0 is the page showFirstPage returns to, and FormShow hides the
    // pages at 1 and 2 for patients.
    s.editorPages = {firstPage(), riskPage(), furtherRiskPage(), other};
    s.firstEditor = QStringLiteral("datum_kelt");
    s.navigatorButtons = {{.name = QStringLiteral("SpeedButtonCopy"), .caption = QStringLiteral("Alapstátusz másolása")}};
    s.clientSize = QSize(1000, 600);
    s.helpTopic = 61;
    // Two workstations saving new examinations at once: the later one's
    // journal number is taken again after the earlier one committed (every
    // save runs once more after a serialization failure).
    s.routines = RoutineOptions::full();
    return s;
}

TFormDolgozo_Alapstatusz::TFormDolgozo_Alapstatusz(QWidget *parent)
    : RecordWindow(Decl(), parent), ZQueryDolgozo_Alap(dataset())
{
    StepSplashPrintProgress(2);   // the record sheet's two layouts
    // The list beside the employee's panel shows its supplement whole.
    DBGrid->setLastColumnFits(true);
    // Fetches the one examination to be copied. The employee is part of the condition as well as
    // the key, so a key of another employee finds nothing.
    addQuery(ZQueryCopy, QStringLiteral("ZQueryCopy"),
             {QStringLiteral("select *"), QStringLiteral("from dolgozo_alap"),
              QStringLiteral("where (dolgozo_alap_dkod=:dkod) and (dolgozo_alap_kod=:akod)")});
    // Sorted exactly like the list, so the row it stands on after opening is the employee's newest
    // examination.
    addQuery(ZQueryCopy2, QStringLiteral("ZQueryCopy2"),
             {QStringLiteral("select *"), QStringLiteral("from dolgozo_alap"),
              QStringLiteral("where (dolgozo_alap_dkod=:dkod)"),
              QStringLiteral("order by datum_kelt desc nulls last, dolgozo_alap_kod desc")});
    ZQueryCopy.readOnly = ZQueryCopy2.readOnly = true;

    db::Query &d = dataset();
    // Computed for display and not a column of the table, which is why it is kept out of the
    // copies. The longest text, "Védőoltás - Beutalással", has 23 characters and fits the 30.
    d.addCalculatedField(QStringLiteral("vedooltas"), db::FieldType::String, 30);
    d.onCalcFields.add(
        [](db::Dataset &row) {
            row.fieldByName(QStringLiteral("vedooltas"))
                .setAsString(SupplementText(row.fieldByName(QStringLiteral("oltas")).asBoolean(),
                                            row.fieldByName(QStringLiteral("beutalo")).asBoolean(),
                                            row.fieldByName(QStringLiteral("vizsgalatfajta")).asString()));
        },
        this);
    // Runs as soon as the new row exists, before CarryForwardInsert and CopyExamination lay
    // earlier values over its defaults.
    d.afterInsert.add([this](db::Dataset &row) { insertStep(row); }, this);
    // Hooked to posting rather than inserting, so the counter is touched only when the row is
    // really being written.
    d.beforePost.add([this](db::Dataset &row) { takeJournalNumber(row); }, this);
    // Opening, moving to another row and cancelling all change the shown findings without the user
    // typing, so the colours have to be worked out again.
    for (db::DatasetEvent *e : {&d.afterOpen, &d.afterScroll, &d.afterCancel})
        e->add([this](db::Dataset &) { PaintFindingColours(); }, this);

    buildFirstPage();
    buildRiskPages();

    // Pages: F9 moves on only while there are examinations; without one the
    // first page stays. An edit started from the list shows the first page
    // with the date focused (typing on another page edits there).
    ui::PageControl *pages = editorPages();
    keys->setPageControl(pages, [this] { return dataset().active() && !dataset().isEmpty(); });
    // Sends the user back from a later page when there is no row to edit. An insert into an empty
    // list counts as a row. The jump raises the same signal with index 0, which the first
    // condition ignores, so it does not loop.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 0 && (!dataset().active() || (dataset().isEmpty() && !dataset().isEditing())))
            showFirstPage();
    });
    d.beforeEdit.add(
        [this](db::Dataset &) {
            // Editing begun by typing in one of the pages must not pull the user away from that
            // field; only a start from elsewhere, such as the list, moves to the date.
            QWidget *focus = QApplication::focusWidget();
            if (focus && editorPages()->isAncestorOf(focus))
                return;
            showFirstPage();
            if (QWidget *date = editor(QStringLiteral("datum_kelt")))
                date->setFocus(Qt::OtherFocusReason);
        },
        this);

    SpeedButtonCopy = declaredButton(QStringLiteral("SpeedButtonCopy"));
    connect(SpeedButtonCopy, &QToolButton::clicked, this, [this] { ui::guarded([this] { CopyExamination(); }); });

    // The carry-forward insert takes the place of the plain one.
    routines().insertAction.add([this](const auto &) { CarryForwardInsert(); }, this);
    // Besides showing the main page, this brings the measurements into view: CalculateBmi moves
    // the focus to the blood pressure field only while that field is visible.
    routines().beforeSave.add([this] { showFirstPage(); }, this);
    routines().saveChecks.add([this] { return saveChecks(); }, this);
    // The counter this workstation holds is read again after a saved examination.
    routines().afterSave.add([] { DM().ZQueryTulajdonos.refresh(); }, this);
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Státushoz")), this);
    buildPrintPanel();
}

TFormDolgozo_Alapstatusz::~TFormDolgozo_Alapstatusz() = default;

// Creates the print panel with one box per section and links it to the record routines: the
// panel's button calls DoPrint, and the handler set here leads from there to PrintExamination.
void TFormDolgozo_Alapstatusz::buildPrintPanel()
{
    printout_ = std::make_unique<BaselinePrintout>();
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->setOnlyPrintout([this] { routines().DoPrint(); });
    // Boxes are stored in the order of BaselinePanelSections. TickedSections matches the two by
    // index, so nothing else may be added to SectionBoxes.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        SectionBoxes.push_back(PanelPrinterCenter->addOption(s.boxName, s.caption));
    PanelPrinterCenter->addTickButtons(QStringLiteral("SpeedButtonMind"), QStringLiteral("Összes kijelölése"),
                                       QStringLiteral("SpeedButtonSemmi"), QStringLiteral("Kijelölések törlése"));
    routines().setPrintHandler([this] { PrintExamination(); });
    PanelPrinterCenter->takeOverPrintButton(routines());
}

std::set<BaselineSection> TFormDolgozo_Alapstatusz::TickedSections() const
{
    std::set<BaselineSection> ticked;
    // Box i stands for section i of BaselinePanelSections. With no box ticked the set is empty.
    for (std::size_t i = 0; i < SectionBoxes.size(); ++i)
        if (SectionBoxes[i]->isChecked())
            ticked.insert(BaselinePanelSections()[i].section);
    return ticked;
}

void TFormDolgozo_Alapstatusz::PrintExamination()
{
    // Passes keys instead of rows, taking the examination from the current row of the list. toInt
    // gives 0 when the employee's `dolgozo_pkod` text is not a number.
    db::Query &d = dataset();
    printout_->Print(d.fieldByName(QStringLiteral("dolgozo_alap_kod")).asInteger(), CurrentEmployeeKod(),
                     EmployeeText("dolgozo_pkod").toInt(), TickedSections(),
                     programState().PaciensMod, this);
}

// Adds what Decl cannot express: the eye headings, the panel beside the list, the measurement row
// with the BMI button, and the handlers that colour a finding while it is being changed.
void TFormDolgozo_Alapstatusz::buildFirstPage()
{
    // The eye group's column headings over the editors of its two rows.
    if (QGroupBox *eyes = editorGroup(QStringLiteral("GroupBoxSzem")))
        if (auto *grid = qobject_cast<QGridLayout *>(eyes->layout())) {
            const char *headings[] = {"Alap", "Korrekciós", "Korrigált"};
            for (int c = 0; c < 3; ++c) {
                auto *heading = new QLabel(QString::fromUtf8(headings[c]), eyes);
                heading->setObjectName(QStringLiteral("LabelSzem%1").arg(c + 1));
                // Each editor takes two grid columns, caption and field, so the fields of the
                // three columns stand at 1, 3 and 5, which is 2 * c + 1.
                grid->addWidget(heading, 0, 2 * c + 1, Qt::AlignHCenter | Qt::AlignBottom);
            }
        }
    QFrame *side = besideGrid();
    // Adds a caption with an info label under it and returns the label so that the caller can bind
    // it. The object name comes from the first argument.
    auto framed = [side](const char *name, const char *caption) {
        side->layout()->addWidget(new QLabel(QString::fromUtf8(caption), side));
        auto *label = new ui::DBInfoLabel(side);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(kSideWidth);
        side->layout()->addWidget(label);
        return label;
    };
    // Only created here; FormShow binds these two, and only when an employee is selected.
    LabelNev = framed("DBInfoLabelNev", "Név:");
    LabelKartonszam = framed("DBInfoLabelKartonszam", "Kartonszám:");
    framed("DBInfoLabelNaploszam", "Naplószám:")->bind(&dataset(), QStringLiteral("naploszam"));
    // The number of a new examination is taken from the counter at its save
    // (another workstation may take the one shown meanwhile): while it is
    // edited the note under the field says so; after the save the field
    // shows the stored number and the note is empty. Its room stays fixed
    // at the panel's text width, so neither the panel nor the list and the
    // editors beside and under it move: a wrapped label asks for another
    // size once it has a text, which squeezed the editor pages and widened
    // the panel.
    auto *note = new QLabel(kJournalNumberAtSave, side);
    note->setObjectName(QStringLiteral("LabelNaploszamMentes"));
    note->setWordWrap(true);
    // The height is measured while the note still holds its text, so this has to come before
    // clear(). At least two lines are reserved even if the text would need less.
    note->setFixedSize(kSideWidth, std::max(note->heightForWidth(kSideWidth), 2 * note->fontMetrics().lineSpacing()));
    note->clear();
    side->layout()->addWidget(note);
    // Only the Insert state shows the note. Editing a stored examination leaves it empty, because
    // its number is already final.
    connect(&dataset(), &db::Dataset::stateChanged, note, [this, note] {
        note->setText(dataset().state() == db::DatasetState::Insert ? kJournalNumberAtSave : QString());
    });

    // The measurements with their units, the index and its table.
    QWidget *page = editorPages()->widget(0);
    std::vector<QWidget *> row;
    const struct {
        const char *field, *caption, *unit;
    } measures[] = {{"vernyomas", "Vérnyomás:", "Hgmm"},
                    {"pulzus", "Pulzus: ", "/min"},
                    {"magassag", "Magasság:", "cm"},
                    {"testsuly", "Testsúly:", "kg"}};
    for (const auto &m : measures) {
        auto *e = new ui::DBEdit(page);
        // The name is part of a contract: CalculateBmi looks up "DBEdit_vernyomas" to move the
        // focus there.
        e->setObjectName(QStringLiteral("DBEdit_") + QLatin1String(m.field));
        e->bind(&dataset(), QString::fromLatin1(m.field));
        e->setMaximumWidth(90);
        row.push_back(new QLabel(QString::fromUtf8(m.caption), page));
        row.push_back(e);
        row.push_back(new QLabel(QString::fromUtf8(m.unit), page));
    }
    SpeedButtonBmi = ui::textButton(page, QStringLiteral("SpeedButtonBmi"), QStringLiteral("BMI"));
    // A label and not an editor: the index is shown here but can be changed only through
    // CalculateBmi.
    auto *bmi = new ui::DBInfoLabel(page);
    bmi->setObjectName(QStringLiteral("DBInfoLabelBmi"));
    bmi->bind(&dataset(), QStringLiteral("bmi"));
    bmi->setMinimumWidth(60);
    SpeedButtonHelpBmi = ui::textButton(page, QStringLiteral("SpeedButtonHelpBmi"), QStringLiteral("?"),
                                        QStringLiteral("BMI (testtömeg-index)"));
    auto *measureRow = new QWidget(page);
    auto *h = new QHBoxLayout(measureRow);
    h->setContentsMargins(4, 4, 4, 4);
    // Adding a widget to this layout also makes it a child of measureRow, so the row can be placed
    // on the page as one piece.
    for (QWidget *w : row)
        h->addWidget(w);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButtonBmi, bmi, SpeedButtonHelpBmi})
        h->addWidget(w);
    h->addStretch();
    AddPanelWidget(page, measureRow);
    // The result of CalculateBmi matters only to saveChecks; here the user has already seen any
    // message.
    connect(SpeedButtonBmi, &QToolButton::clicked, this, [this] { ui::guarded([this] { CalculateBmi(); }); });
    connect(SpeedButtonHelpBmi, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp9>(); });

    // A findings list changed by the user is painted by its typed text.
    for (const FindingList &l : FindingLists()) {
        if (l.field == QLatin1String("szem_tabla"))
            continue;
        // A list without such a combo box on the page is passed over.
        auto *combo = editorAs<ui::DBSuggestComboBox>(l.field);
        if (!combo)
            continue;
        const QString field = l.field;
        // textEdited fires for the user's typing but not when the program sets the text, so
        // loading a row does not come through here; PaintFindingColours handles that case.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, field](const QString &text) { paintTypedFinding(field, text); });
        // Choosing from the drop-down list does not raise textEdited, so it needs its own
        // connection.
        connect(combo, &QComboBox::activated, this,
                [this, field, combo](int) { paintTypedFinding(field, combo->currentText()); });
    }
}

// Adds the hints, the help buttons and the rule that links the epidemic areas to their main check
// box. It relies on the group names and column names used by the page declarations.
void TFormDolgozo_Alapstatusz::buildRiskPages()
{
    // The load hints of the physical groups.
    for (const RiskGroup &g : RiskGroups())
        for (const RiskCheck &c : g.checks)
            if (!c.hint.isEmpty())
                if (QWidget *e = editor(c.field))
                    e->setToolTip(c.hint);
    if (QGroupBox *factors = editorGroup(QStringLiteral("GroupBoxMunkahelyi")))
        AddWidgetRow(factors, {new QLabel(QStringLiteral("sugárzásnak kitett munka"), factors)});

    // The buttons are placed together under the group's checks, each opening its own help window.
    QGroupBox *strain = editorGroup(QStringLiteral("GroupBoxIgenybevetel"));
    SpeedButtonHelpPszicho = ui::textButton(strain, QStringLiteral("SpeedButtonHelpPszicho"), QStringLiteral("?"),
                                            QStringLiteral("Pszichoszociális kóroki tényezők"));
    SpeedButtonHelpFokozott = ui::textButton(strain, QStringLiteral("SpeedButtonHelpFokozott"), QStringLiteral("?"),
                                             QStringLiteral("Fokozott pszichés terheléssel járó tevékenységek"));
    SpeedButtonHelpMuszak = ui::textButton(strain, QStringLiteral("SpeedButtonHelpMuszak"), QStringLiteral("?"),
                                           QStringLiteral("Éjszakai és váltott műszak"));
    AddWidgetRow(strain, {SpeedButtonHelpPszicho, SpeedButtonHelpFokozott, SpeedButtonHelpMuszak});
    connect(SpeedButtonHelpPszicho, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp2>(); });
    connect(SpeedButtonHelpFokozott, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp1>(); });
    connect(SpeedButtonHelpMuszak, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp17>(); });

    QGroupBox *job = editorGroup(QStringLiteral("GroupBoxBeosztas"));
    SpeedButtonHelpJarvany = ui::textButton(job, QStringLiteral("SpeedButtonHelpJarvany"), QStringLiteral("?"),
                                            QStringLiteral("Járványügyi érdekből kiemelt munkakörök"));
    SpeedButtonHelpBaleset = ui::textButton(job, QStringLiteral("SpeedButtonHelpBaleset"), QStringLiteral("?"),
                                            QStringLiteral("Baleseti veszéllyel járó munkakörök"));
    AddWidgetRow(job, {SpeedButtonHelpJarvany, SpeedButtonHelpBaleset});
    connect(SpeedButtonHelpJarvany, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp3>(); });
    connect(SpeedButtonHelpBaleset, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp4>(); });

    // Ticking an area ticks the epidemiologically relevant job; unticking
    // one changes nothing else.
    for (const QString &area : EpidemicAreaFields())
        if (auto *box = qobject_cast<QCheckBox *>(editor(area)))
            connect(box, &QCheckBox::clicked, this, [this](bool checked) {
                // The box's own click started the edit (its guard asked); a
                // refused click left the row as it was.
                db::Query &d = dataset();
                // clicked reports only the user's own clicks, not boxes set from the row.
                // Unticking the last area leaves `be_jarvany` set, and saveChecks then refuses the
                // row until an area is ticked or that box is cleared.
                if (!checked || !d.isEditing())
                    return;
                ChangeCurrentRow(d, [&d] { d.fieldByName(QStringLiteral("be_jarvany")).setValue(true); });
            });
}

// Limits the list to the current employee, the same key that insertStep writes into a new row.
void TFormDolgozo_Alapstatusz::prepareQueries() { dataset().setParam(QStringLiteral("dkod"), CurrentEmployeeKod()); }

void TFormDolgozo_Alapstatusz::FormShow()
{
    // The steps before the base class's FormShow prepare what a new row needs: insertStep reads
    // the current user's `partner_kod` and `telephely_kod`, and takes the provisional journal
    // number from the owner row.
    PanelPrinterCenter->hide();
    LocateCurrentUser();
    if (!DM().ZQueryTulajdonos.active())
        DM().ZQueryTulajdonos.open();
    if (HasCurrentEmployee()) {
        LabelNev->bind(&CurrentEmployee(), QStringLiteral("nev"));
        LabelKartonszam->bind(&CurrentEmployee(), QStringLiteral("kartonszam"));
    }
    RecordWindow::FormShow();
    // Patients have no workplace risks.
    const bool patient = programState().PaciensMod;
    // Tabs are addressed by their position in Decl's editorPages, so reordering the pages there
    // would hide the wrong ones.
    editorPages()->setTabVisible(1, !patient);
    editorPages()->setTabVisible(2, !patient);
    showFirstPage();
    DBGrid->setFocus(Qt::OtherFocusReason);
    PaintFindingColours();
}

void TFormDolgozo_Alapstatusz::showFirstPage() { editorPages()->setCurrentIndex(0); }

// ------------------------------------------------------------ new rows

void TFormDolgozo_Alapstatusz::insertStep(db::Dataset &row)
{
    // Read once, so that the examination date and the day in the provisional number agree even if
    // midnight passes while this runs.
    const QDate today = QDate::currentDate();
    row.fieldByName(QStringLiteral("dolgozo_alap_dkod")).setAsInteger(CurrentEmployeeKod());
    row.fieldByName(QStringLiteral("dolgozo_alap_pkod")).setValue(CurrentUserValue(QStringLiteral("partner_kod")));
    row.fieldByName(QStringLiteral("dolgozo_alap_tkod")).setValue(CurrentUserValue(QStringLiteral("telephely_kod")));
    // Sets every stored yes/no column to false, so an untouched box is saved as "no" instead of
    // null. Calculated fields are skipped because they have no column to store.
    for (int i = 0; i < row.fieldCount(); ++i)
        if (row.fieldAt(i).dataType() == db::FieldType::Boolean && !row.fieldAt(i).calculated())
            row.fieldAt(i).setValue(false);
    row.fieldByName(QStringLiteral("datum_kelt")).setAsDate(today);
    // New findings start with the first item of their list, which IsNormalFinding treats as
    // normal. Every list used here must therefore have at least one item; the eye fields stay
    // empty.
    for (const FindingList &l : FindingLists())
        if (!l.eyeList)
            row.fieldByName(l.field).setAsString(l.items.first());
    // The provisional journal number, from the owner row as this workstation holds it.
    JournalCounter counter;
    const db::Query &owner = DM().ZQueryTulajdonos;
    // If the owner row is not at hand the counter stays empty, and the number shown ends in "/1".
    // That is harmless for numbering, since the save takes its own number.
    if (owner.active() && !owner.isEmpty()) {
        counter.number = owner.fieldByName(QStringLiteral("naploszam")).value();
        counter.day = owner.fieldByName(QStringLiteral("naplodatum")).asDate();
    }
    row.fieldByName(QStringLiteral("naploszam")).setAsString(FormatJournalNumber(today, NextRunningNumber(counter, today)));
    PaintFindingColours();
}

// Swaps the provisional number for the real one just before the row is written. It has to run
// within the save's transaction, as the lock taken by TakeJournalNumber protects the counter only
// until that ends.
void TFormDolgozo_Alapstatusz::takeJournalNumber(db::Dataset &row)
{
    if (row.state() != db::DatasetState::Insert)
        return;   // an edited examination keeps its number and leaves the counter alone
    db::Connection *c = dataset().connection();
    if (!c)
        return;
    // The day is read afresh: an examination begun before midnight and saved after it gets a
    // number of the new day, while its `datum_kelt` stays as entered.
    row.fieldByName(QStringLiteral("naploszam")).setAsString(TakeJournalNumber(*c, QDate::currentDate()));
}

// Copies the current row of `from` into the row being edited, matching columns by name. Calculated
// fields, skipped names in any letter case and columns the target does not have are passed over.
// Empty values are copied too, so they overwrite defaults set by insertStep.
void TFormDolgozo_Alapstatusz::copyColumns(const db::Query &from, const QStringList &skip)
{
    db::Query &d = dataset();
    for (int i = 0; i < from.fieldCount(); ++i) {
        const db::Field &f = from.fieldAt(i);
        if (f.calculated() || skip.contains(f.fieldName(), Qt::CaseInsensitive))
            continue;
        if (db::Field *to = d.findField(f.fieldName()); to && !to->calculated())
            to->setValue(f.value());
    }
}

// Starts a new examination filled from the employee's newest one. The defaults of insertStep come
// first and the older values are laid over them; an employee without examinations simply keeps the
// defaults.
void TFormDolgozo_Alapstatusz::CarryForwardInsert()
{
    db::Query &d = dataset();
    if (IsEditing()) {
        DoInsert();   // the editing guard says why not
        return;
    }
    showFirstPage();
    DoInsert();
    // The insert may not have started; without this check the copy would write into whatever row
    // is current.
    if (d.state() != db::DatasetState::Insert)
        return;
    ZQueryCopy2.close();
    ZQueryCopy2.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    ZQueryCopy2.open();
    // The copy stands on the newest examination. Key, journal number and kind are left out, so the
    // provisional number survives and the kind must be chosen anew.
    if (!ZQueryCopy2.isEmpty())
        copyColumns(ZQueryCopy2, NotCarriedForwardColumns());
    ZQueryCopy2.close();
    // Set again after the copy, which can replace today's date with that of the earlier
    // examination.
    d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(QDate::currentDate());
    PaintFindingColours();
    if (QWidget *date = editor(QStringLiteral("datum_kelt")))
        date->setFocus(Qt::OtherFocusReason);
}

// Copies the examination selected in the list. It goes through CarryForwardInsert first, so the
// row holds the newest examination's values for a moment before those of the selected one replace
// them.
void TFormDolgozo_Alapstatusz::CopyExamination()
{
    db::Query &d = dataset();
    if (IsEditing()) {
        DoInsert();
        return;
    }
    // The key must be remembered before inserting, because from then on the new row is the current
    // one. With no row selected it stays null, and the result is a plain carry-forward.
    const QVariant key = d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("dolgozo_alap_kod")).value() : QVariant();
    CarryForwardInsert();
    if (d.state() != db::DatasetState::Insert)
        return;
    // NotCopiedColumns does not name `naploszam`, so the copy below brings the old examination's
    // number; the provisional one is kept here and put back afterwards.
    const QString journal = d.fieldByName(QStringLiteral("naploszam")).asString();
    if (!key.isNull()) {
        ZQueryCopy.close();
        ZQueryCopy.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
        ZQueryCopy.setParam(QStringLiteral("akod"), key);
        ZQueryCopy.open();
        // The skip list is the shorter one, so unlike the carry-forward the copy also takes over
        // the kind of examination.
        if (!ZQueryCopy.isEmpty())
            copyColumns(ZQueryCopy, NotCopiedColumns());
        ZQueryCopy.close();
    }
    // The height is kept but the weight has to be entered again, and an index without its weight
    // would be stale. Saving with the weight still empty is allowed: BodyMassIndex then returns
    // Nothing and `bmi` stays empty.
    d.fieldByName(QStringLiteral("testsuly")).clear();
    d.fieldByName(QStringLiteral("bmi")).clear();
    d.fieldByName(QStringLiteral("naploszam")).setAsString(journal);
    d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(QDate::currentDate());
    PaintFindingColours();
}

// ------------------------------------------------------------ saving

bool TFormDolgozo_Alapstatusz::saveChecks()
{
    // Decides whether the save may go on. Without a row there is nothing to check; an insert into
    // an empty list does count as a row.
    db::Query &d = dataset();
    if (!d.active() || (d.isEmpty() && !d.isEditing()))
        return true;
    // The main check box says that the job is epidemiologically relevant, so at least one area has
    // to say why. The click handler in buildRiskPages covers the opposite direction.
    if (d.fieldByName(QStringLiteral("be_jarvany")).asBoolean()) {
        bool area = false;
        for (const QString &f : EpidemicAreaFields())
            area = area || d.fieldByName(f).asBoolean();
        if (!area) {
            ui::showWarning(QStringLiteral("Legalább egy járványügyi érdekből kiemelt terület legyen bejelölve!"),
                            kUserWarning);
            return false;
        }
    }
    // Runs last, so the index is worked out again from the values about to be saved, and an
    // unusable height or weight stops the save.
    return CalculateBmi();
}

// Works out the index for the current row and returns whether the row may be saved. It serves both
// the BMI button and saveChecks, so it has to cope with a row being edited as well as a stored
// one.
bool TFormDolgozo_Alapstatusz::CalculateBmi()
{
    db::Query &d = dataset();
    if (!d.active() || (d.isEmpty() && !d.isEditing()))
        return true;
    // A height or weight being typed reaches its column.
    if (QWidget *pressure = findChild<QWidget *>(QStringLiteral("DBEdit_vernyomas")); pressure && pressure->isVisible())
        pressure->setFocus(Qt::OtherFocusReason);
    // Has to follow the focus change above; otherwise a value still being typed would be missed
    // and the index would come from the old one.
    const BodyMassIndexResult r = BodyMassIndex(d.fieldByName(QStringLiteral("magassag")).asString(),
                                                d.fieldByName(QStringLiteral("testsuly")).asString());
    // An index that cannot be worked out leaves the column empty, never the
    // one carried forward or copied from another examination.
    const QVariant index = r.kind == BodyMassIndexResult::Index ? QVariant(r.text) : QVariant();
    bool saveable = true;
    // A height with a decimal point brings a message but does not block the save; the index is
    // just left empty. Values that are not numbers, not positive or out of range block it.
    switch (r.kind) {
    case BodyMassIndexResult::Nothing: break;
    case BodyMassIndexResult::NotCentimetres: ui::showMessage(r.message); break;
    case BodyMassIndexResult::NotANumber:
    case BodyMassIndexResult::NotPositive:
    case BodyMassIndexResult::NotReal: ui::showMessage(r.message); saveable = false; break;
    case BodyMassIndexResult::Index: break;
    }
    db::Field &bmi = d.fieldByName(QStringLiteral("bmi"));
    // While the row is being edited the index only goes into the field and is written with the
    // rest. This also happens when the values are refused, so an outdated index disappears at
    // once.
    if (d.isEditing()) {
        bmi.setValue(index);
        return saveable;
    }
    // Compares emptiness as well as text, because a null and an empty string give the same text.
    // If a stored "22" comes out as "22" again, the row is not written.
    if (!saveable || (bmi.isNull() == index.isNull() && bmi.asString() == index.toString()))
        return saveable;   // nothing to write
    // A stored row gets its index at once (a bookkeeping write).
    return PostNow(d, [&d, &index] { d.fieldByName(QStringLiteral("bmi")).setValue(index); });
}

// ------------------------------------------------------------ colours

void TFormDolgozo_Alapstatusz::PaintFindingColours()
{
    const db::Query &d = dataset();
    // Without a row every field is treated as a stored empty finding, which IsNormalFinding
    // accepts, so all editors get the plain window colour.
    const bool row = d.active() && (!d.isEmpty() || d.isEditing());
    for (const FindingList &l : FindingLists()) {
        if (l.eyeList)
            continue;
        // Uses the Stored source: an empty column in an existing examination is not marked as
        // abnormal.
        if (QWidget *e = editor(l.field))
            ui::setEditColor(e, FindingColour(l.field, row ? d.fieldByName(l.field).asString() : QString(),
                                              FindingText::Stored, ui::systemWindowColor()));
    }
}

// Uses the Typed source, so clearing a finding such as `bor` marks it at once, whereas the same
// empty value loaded from a row stays unmarked. The text comes from the signal because the column
// may not hold it yet.
void TFormDolgozo_Alapstatusz::paintTypedFinding(const QString &field, const QString &text)
{
    if (QWidget *e = editor(field))
        ui::setEditColor(e, FindingColour(field, text, FindingText::Typed, ui::systemWindowColor()));
}

} // namespace zenka
