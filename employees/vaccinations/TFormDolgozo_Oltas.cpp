/*
 * Builds the vaccination window: a list of vaccinations, a page with one line per vaccine kind,
 * and a second page with the declarations that belong to the selected vaccination. Two
 * declarations describe the lists, and the constructor adds the calculated vaccine text, fills
 * both pages by hand and connects the printouts. Printing from the panel, F5 and F6 ends in
 * print(), which checks the baseline examination before the preview. The page names in the
 * declaration tie it to the code that fills the pages.
 */
#include "employees/vaccinations/TFormDolgozo_Oltas.h"

#include "core/controls/PlaceOfIssueEdit.h"
#include "core/diary/TFormNaptar.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/DetailList.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/vaccinations/VaccinationQuestions.h"
#include "employees/vaccinations/VaccinationRegulationWindows.h"
#include "employees/vaccinations/VaccinationRules.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace zenka {

namespace {

// The child list on the second page. Its rows are narrowed by employee (:dkod) and by vaccination
// (:okod), and just the date is declared as an editor here; buildDeclarationPage() adds the others
// to the same panel.
DetailListDecl declarationsDecl()
{
    using namespace editors;
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryDolgozo_Oltas_Ny");
    l.sql = {QStringLiteral("select * "), QStringLiteral("from Dolgozo_oltas_Ny"),
             QStringLiteral("where (dolgozo_oltas_ny_dkod=:dkod) and"), QStringLiteral("(dolgozo_oltas_ny_okod=:okod)"),
             QStringLiteral("order by datum_kelt")};
    l.table = QStringLiteral("dolgozo_oltas_ny");
    l.key = QStringLiteral("dolgozo_oltas_ny_kod");
    l.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_oltas"), QStringLiteral("Oltas"), 100}};
    l.editors = {dateEdit("datum_kelt", "Kelt:").named("DBDateEditNyKelt")};
    l.routines.saves.reload = false;
    d.gridName = QStringLiteral("DBGridNy");
    d.panelName = QStringLiteral("PanelNy");
    // Ties the child list to its parent: linkParam is the :okod of the query above and linkField
    // the column it is compared with. Both names have to agree with the SQL.
    d.link = {.linkParam = QStringLiteral("okod"), .linkField = QStringLiteral("dolgozo_oltas_ny_okod")};
    SetPageListButtons(d, QStringLiteral("Új nyilatkozat"));
    return d;
}

EmployeeRecordDecl vaccinationDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_oltas"), QStringLiteral("ZQueryDolgozo_Oltas"));
    s.name = QStringLiteral("FormDolgozo_Oltas");
    s.caption = QStringLiteral("Védőoltás felvétele");
    // vakcina is the calculated field that the constructor adds to the dataset, so the name here
    // and the name there must stay the same.
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("vakcina"), QStringLiteral("Vakcina"), 400}};
    // The pages are nearly empty on purpose of layout: the first gets its vaccine lines from
    // buildKindsPage(), which finds it by the name TabSheetTorzs, and the second gets its list
    // from pageLists below.
    s.editorPages = {
        {QStringLiteral("TabSheetTorzs"), QStringLiteral("Törzsadatok <F9>"),
         {dateEdit("datum_kelt", "Kelt:").named("DBDateEditKelt")}, {}, 2},
        {QStringLiteral("TabSheetNyilatkozat"), QStringLiteral("Nyilatkozat"), {}, {}, 2},
    };
    // declarations() takes this list as pageList(0), so it must remain the first entry if another
    // list is added.
    s.pageLists = {{.page = QStringLiteral("TabSheetNyilatkozat"),
                    .list = declarationsDecl(),
                    .noParentText = QStringLiteral("Nyilatkozatott csak adott vizsgálathoz lehet felvenni!")}};
    s.emptyListStaysOnFirstPage = true;
    s.helpTopic = 428;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.baselinePick.enabled = true;
    // The condition starts with "and" because it continues a longer one. The outer brackets are
    // needed, since "and" binds tighter than "or": without them the second half would let in
    // examinations that fail the earlier conditions.
    s.baselinePick.kindFilter = {QStringLiteral("and"), QStringLiteral("((oltas=TRUE) or"),
                                 QStringLiteral("(vizsgalatfajta= 'Védőoltások'))")};
    s.baselinePick.datesToday = true;
    s.baselinePick.neededKinds = {QStringLiteral("Védőoltások")};
    s.clientSize = QSize(980, 640);
    return s;
}

} // namespace

// The base window and both lists exist once the base constructor is done; the body then adds to
// them. The printouts must be created before the panel options below, which assign callbacks to
// them.
TFormDolgozo_Oltas::TFormDolgozo_Oltas(QWidget *parent) : EmployeeRecordWindow(vaccinationDecl(), parent)
{
    db::Query &d = dataset();
    d.addCalculatedField(QStringLiteral("vakcina"), db::FieldType::String, 255);
    d.onCalcFields.add(
        [](db::Dataset &row) {
            // Worked out from the tick and product columns of the row being calculated, so the
            // grid text follows the row's data and is not typed by the user.
            row.fieldByName(QStringLiteral("vakcina")).setAsString(oltas::VaccineText(oltas::RowKinds(row)));
        },
        this);

    buildKindsPage();
    buildDeclarationPage();

    // The printouts work on the same two datasets as the window, so they print the vaccination and
    // the declaration selected here.
    printouts_ = std::make_unique<VaccinationPrintouts>(dataset(), ZQueryDolgozo_Oltas_Ny());
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonKerelem"),
                                    QStringLiteral("Kérelem és beleegyező nyilatkozat nyomtatása <F5>"),
                                    [this] { DoPrintConsent(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonKerdoiv"),
                                    QStringLiteral("Védőoltás beadása előtti kérdőív nyomtatása <F6> "),
                                    [this] { DoPrintQuestionnaire(); });
    CheckBoxDolgozo = PanelPrinterCenter->addOption(QStringLiteral("CheckBoxDolgozo"), QStringLiteral("Dolgozói adatok kitöltve"));
    CheckBoxKerdesek = PanelPrinterCenter->addOption(QStringLiteral("CheckBoxKerdesek"), QStringLiteral("Kérdések kitöltve"));
    // These ask the check boxes when called, not now, so a tick changed before a preview counts
    // for that preview.
    printouts_->personalDataShown = [this] { return CheckBoxDolgozo->isChecked(); };
    printouts_->answersShown = [this] { return CheckBoxKerdesek->isChecked(); };
    PanelPrinterCenter->setPlacement(785, 500, 240, 80);
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));

    // F5 prints the consent form through the print routine; F6 the questionnaire.
    setPrintouts([this] { print(VaccinationPrintouts::Document::Consent); });
    keys->bind(Qt::Key_F6, [this] { DoPrintQuestionnaire(); });
}

TFormDolgozo_Oltas::~TFormDolgozo_Oltas() = default;

db::Query &TFormDolgozo_Oltas::ZQueryDolgozo_Oltas_Ny() const { return declarations().dataset(); }

// Fills the first page below the declared date: the grid of vaccine kinds, the remark and the two
// buttons. The editors made here are bound to the window's own dataset, so they show and change
// the selected vaccination.
void TFormDolgozo_Oltas::buildKindsPage()
{
    using namespace editors;
    QWidget *first = editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetTorzs"));
    if (QWidget *date = editor(QStringLiteral("datum_kelt")))
        routines().setFirstEditor(date);

    // One line per kind: the tick with its caption, the product, the serial
    // number and the valid-until date; the "Egyéb" line has its type list.
    auto *box = new QWidget(first);
    box->setObjectName(QStringLiteral("PanelOltasok"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const char *const headings[] = {"Vakcina neve", "Gyári száma", "Érvényes"};
    // Column 0 has no heading because the tick carries its own caption; heading 0 therefore goes
    // to column 1, and the last one to column 3.
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), box), 0, c + 1);
    int line = 1;
    // The row counter starts at 1, below the headings, and runs on after the loop. With ten kinds,
    // for example, they take rows 1 to 10 and the type list lands on row 11.
    for (const oltas::VaccineKind &k : oltas::VaccineKinds()) {
        grid->addWidget(CreateEditor(check(QString::fromLatin1(k.tick), k.caption), dataset(), box), line, 0);
        QWidget *product = CreateEditor(suggestCombo(QString::fromLatin1(k.product), {}, k.products), dataset(), box);
        product->setMinimumWidth(380);
        grid->addWidget(product, line, 1);
        grid->addWidget(CreateEditor(edit(QString::fromLatin1(k.serial), {}), dataset(), box), line, 2);
        grid->addWidget(CreateEditor(dateEdit(QString::fromLatin1(k.validUntil), {}), dataset(), box), line, 3);
        ++line;
    }
    grid->addWidget(new QLabel(QStringLiteral("Egyéb típusa:"), box), line, 0);
    grid->addWidget(CreateEditor(suggestCombo(QStringLiteral("egyebtipus"), {}, oltas::OtherTypes()), dataset(), box), line, 1);
    grid->setColumnStretch(1, 1);
    AddPanelWidget(first, box);
    AddCaptionedWidget(first, QStringLiteral("Megjegyzés:"),
                       CreateEditor(memo(QStringLiteral("megjegyzes"), {}, 3), dataset(), first));

    SpeedButtonNaptar = new QToolButton(first);
    SpeedButtonNaptar->setObjectName(QStringLiteral("SpeedButtonNaptar"));
    SpeedButtonNaptar->setText(QStringLiteral("Előjegyzés"));
    SpeedButtonNaptar->setToolTip(QStringLiteral("Naptári előjegyzés"));
    SpeedButtonSugo = new QToolButton(first);
    SpeedButtonSugo->setObjectName(QStringLiteral("SpeedButtonSugo"));
    SpeedButtonSugo->setText(QStringLiteral("Munkakörökhöz kapcsolódó védőoltások"));
    AddWidgetRow(first, {SpeedButtonNaptar, SpeedButtonSugo});
    connect(SpeedButtonNaptar, &QToolButton::clicked, this, [this] { NaptariElojegyzes(); });
    // Needs nothing from the selected row, hence no capture of this.
    connect(SpeedButtonSugo, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp20>(); });
}

// Adds the place of issue, the questions and the free texts to the child list's panel. Everything
// is bound to the declarations' dataset, not to the vaccination's.
void TFormDolgozo_Oltas::buildDeclarationPage()
{
    using namespace editors;
    DetailList &ny = declarations();
    QWidget *panel = ny.editorPanel();
    DBEditKeltHely2 = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely2"), QStringLiteral("DBGridHelyseg3"), panel);
    DBEditKeltHely2->bind(&ny.dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(panel, QStringLiteral("Kelt helye:"), DBEditKeltHely2);
    ny.routines().setFirstEditor(DBEditKeltHely2->edit);

    // The questions in a scrolling box, with the last-vaccination date, the
    // bleeding medicine and the three texts in their places.
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ScrollBoxKerdesek"));
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(150);
    auto *box = new QWidget(scroll);
    auto *grid = new QGridLayout(box);
    int line = 0;
    const auto &questions = oltas::DeclarationQuestions();
    for (int i = 0; i < int(questions.size()); ++i) {
        // The tick spans both columns and takes one grid row. If it is on row 4 and is the
        // last-vaccination question, the date goes to row 5 and the next question to row 6.
        grid->addWidget(CreateEditor(check(QString::fromLatin1(questions[i].column), questions[i].text), ny.dataset(), box),
                        line++, 0, 1, 2);
        // The two constants are positions in the question list, so inserting or moving a question
        // means checking them too; otherwise the extra field appears under the wrong question.
        if (i == oltas::LastVaccinationAfter) {
            grid->addWidget(new QLabel(oltas::LastVaccinationCaption(), box), line, 0);
            grid->addWidget(CreateEditor(dateEdit(QStringLiteral("datum_oltas"), {}), ny.dataset(), box), line++, 1);
        }
        if (i == oltas::MedicineAfter)
            grid->addWidget(CreateEditor(edit(QStringLiteral("vergyogyszer"), {}), ny.dataset(), box), line++, 0, 1, 2);
    }
    for (const oltas::Question &t : oltas::DeclarationTexts()) {
        grid->addWidget(new QLabel(t.text, box), line, 0);
        grid->addWidget(CreateEditor(edit(QString::fromLatin1(t.column), {}), ny.dataset(), box), line++, 1);
    }
    grid->setColumnStretch(1, 1);
    scroll->setWidget(box);
    AddPanelWidget(panel, scroll, true);

    // Runs for a row inserted into the child list; rows of the main list get their defaults from
    // newRowDefaults() instead.
    ny.dataset().afterInsert.add([this](db::Dataset &row) { stampDeclaration(row); }, this);
}

void TFormDolgozo_Oltas::stampDeclaration(db::Dataset &row)
{
    // Hands over the child table's name and its link column, the same column that the query
    // filters by. A row without that link would not appear under its vaccination.
    StampChildRow(row, QStringLiteral("dolgozo_oltas_ny"), QStringLiteral("dolgozo_oltas_ny_okod"));
    // The cursor starts in the place of issue, as set by setFirstEditor() for this list.
    DBEditKeltHely2->edit->setFocus(Qt::OtherFocusReason);
}

void TFormDolgozo_Oltas::newRowDefaults(db::Dataset &row)
{
    // The "Egyéb" line's type list shows "Egyéb" on a new row, and the row stores it.
    row.fieldByName(QStringLiteral("egyebtipus")).setAsString(oltas::DefaultOtherType());
}

// Offers the diary a booking made from the selected row. The kinds are read from the dataset as it
// stands, with no save beforehand, so values still being edited count.
void TFormDolgozo_Oltas::NaptariElojegyzes()
{
    const oltas::KindRow kinds = oltas::RowKinds(dataset());
    auto *diary = programWindow<TFormNaptar>();
    if (!diary)
        return;
    // The title, text and date are set before the diary opens, so they are there when it appears.
    // The date is worked out from the row's kinds and today's date.
    setBooking(diary, QStringLiteral("Oltás felvétele"), oltas::BookingText(kinds),
               oltas::BookingDate(kinds, QDate::currentDate()));
    ui::Dialogs::current().exec(*diary);
}

// Wraps the print in the routines' handling, which covers the edit guard; print() itself does not
// look at the editing state.
void TFormDolgozo_Oltas::DoPrintConsent() { PrintThroughRoutines([this] { print(VaccinationPrintouts::Document::Consent); }); }

void TFormDolgozo_Oltas::DoPrintQuestionnaire()
{
    PrintThroughRoutines([this] { print(VaccinationPrintouts::Document::Questionnaire); });
}

void TFormDolgozo_Oltas::print(VaccinationPrintouts::Document which)
{
    // The row's baseline examination has to be found first; if Locate() fails, no preview opens.
    if (!baselinePick()->Locate(dataset().fieldByName(QStringLiteral("dolgozo_oltas_akod")).value()))
        return;
    printouts_->preview(which, this);
}

void TFormDolgozo_Oltas::FormShow()
{
    // The panel starts hidden at each showing, even if it was left open, and comes back with F12
    // or the print button.
    PanelPrinterCenter->hide();
    EmployeeRecordWindow::FormShow();
    // Puts the questions back to the top, since the scroll box would otherwise keep the position
    // it was left in.
    if (auto *scroll = findChild<QScrollArea *>(QStringLiteral("ScrollBoxKerdesek")))
        scroll->verticalScrollBar()->setValue(0);
}

void TFormDolgozo_Oltas::FormClose()
{
    // The list of towns is closed before the base class closes the window, while its editor is
    // still in use.
    DBEditKeltHely2->closeTowns();
    EmployeeRecordWindow::FormClose();
}

} // namespace zenka
