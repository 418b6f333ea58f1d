/*
 * Runs the window of the laboratory requests, with one LabResultPage each for the blood and urine
 * lines of a request, and prints either the request or its results. The base class works from
 * labDecl(); the constructor adds the pages, the surgery button and the print panel. Both
 * printouts take one path: printout_ records the choice, DoPrint() starts the routine, and
 * printChosen() loads the lines and previews the chosen report. Results therefore serves both
 * printouts, as the source of the test names for the request too.
 */
#include "employees/labs/TFormDolgozo_Labor.h"

#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "employees/SurgeryPick.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"

#include <QScopeGuard>
#include <QToolButton>

namespace zenka {

namespace {
const QString kTable = QStringLiteral("dolgozo_labor");

// The loop over the two line tables derives each link column from the table's name:
// dolgozo_labor_ver gives dolgozo_labor_ver_lkod. A table added there must follow the same naming.
EmployeeRecordDecl labDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(kTable, QStringLiteral("ZQueryDolgozo_Labor"));
    s.name = QStringLiteral("FormDolgozo_Labor");
    s.caption = QStringLiteral("Labor adatok");
    // A request goes with its result lines.
    for (const char *table : {"dolgozo_labor_ver", "dolgozo_labor_vizelet"})
        s.ownedRows.push_back({QString::fromLatin1(table), QString::fromLatin1(table) + QStringLiteral("_lkod")});
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100},
                     {QStringLiteral("vizsgalat_oka"), QStringLiteral("Vizsgálat oka"), 300}};
    s.editors = {
        dateEdit("datum_kelt", "Dátum:"),
        edit("vizsgalat_oka", "Vizsgálat oka:").minWidth(260),
        suggestCombo("fizeti", "Vizsgálatot fizeti:", {"munkáltató", "OEP", "páciens"}),
        edit("rendelo_nev", "Rendelő:").minWidth(260),
        infoLabel("rendelo_isz", "Irányítószám:"),
        infoLabel("rendelo_telepules", "Település:"),
        infoLabel("rendelo_cim", "Cím:"),
    };
    // The order of the pages counts: the constructor takes them by index, 0 for blood and 1 for
    // urine, and FormShow() opens on page 0.
    s.editorPages = {{.name = QStringLiteral("TabSheetVer"), .caption = QStringLiteral("Vér <F9>")},
                     {.name = QStringLiteral("TabSheetVizelet"), .caption = QStringLiteral("Vizelet")}};
    s.showsJournalNumber = true;
    s.baselinePick.enabled = true;
    s.baselinePick.datesToday = true;   // the request is dated today, not by the examination
    s.clientSize = QSize(900, 700);
    return s;
}
} // namespace

TFormDolgozo_Labor::TFormDolgozo_Labor(QWidget *parent) : EmployeeRecordWindow(labDecl(), parent)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    routines().setFirstEditor(DBEditKeltHely->edit);
    SpeedButtonRendelo = makeButton(QStringLiteral("SpeedButtonRendelo"), QStringLiteral("Rendelő kiválasztása"));
    AddWidgetRow(PanelAlap, {SpeedButtonRendelo});
    connect(SpeedButtonRendelo, &QToolButton::clicked, this, &TFormDolgozo_Labor::PickSurgery);

    // The pages hold a reference to this window and are built on widgets that the base class has
    // already made from editorPages, so they can't be created before the base is constructed.
    Ver = std::make_unique<LabResultPage>(
        *this,
        LabResultPageDecl{QStringLiteral("dolgozo_labor_ver"), QStringLiteral("fixdata_ver"), QStringLiteral("Ver"),
                          QStringLiteral("Vér referencia érték törlése")},
        editorPages()->widget(0));
    Vizelet = std::make_unique<LabResultPage>(
        *this,
        LabResultPageDecl{QStringLiteral("dolgozo_labor_vizelet"), QStringLiteral("fixdata_vizelet"), QStringLiteral("Vizelet"),
                          QStringLiteral("Vizelet referencia érték törlése")},
        editorPages()->widget(1));

    // After a request's save both pages show its lines again, and the list has the focus.
    routines().afterSave.add([this] {
        // Both pages are read again whichever was edited, and only then does the focus move, so
        // that the list has it at the end.
        Ver->Reread();
        Vizelet->Reread();
        DBGrid->setFocus(Qt::OtherFocusReason);
    }, this);

    // The printouts: F5 the request, F6 the results, the panel either.
    routines().setPrintHandler([this] { printChosen(); });
    routines().printAction.add([this](const auto &next) {
        // The choice is a member and outlives a print. Setting it here makes the ordinary print
        // action give the request even when the results were printed last; next() then carries the
        // action on.
        printout_ = Printout::Request;
        next();
    }, this);
    keys->bind(Qt::Key_F6, [this] { PrintResults(); });
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton1"), QStringLiteral("Laborba utalás nyomtatása <F5>"),
                                    [this] { PrintRequest(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton2"), QStringLiteral("Labor eredmények nyomtatása <F6> "),
                                    [this] { PrintResults(); });
    PanelPrinterCenter->setPlacement(785, 500, 240, 146);
    // From here the print button belongs to the panel, which is why its text is changed to name
    // F12 below.
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));
}

TFormDolgozo_Labor::~TFormDolgozo_Labor() = default;

void TFormDolgozo_Labor::FormShow()
{
    // The base class comes first, then the pages open their lines. Page and focus are set last, so
    // the window starts on the blood page with the list focused, whatever the steps before did.
    EmployeeRecordWindow::FormShow();
    Ver->Open();
    Vizelet->Open();
    editorPages()->setCurrentIndex(0);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TFormDolgozo_Labor::FormClose()
{
    // The result queries are closed while the window's own data are still there, before the base
    // class closes.
    Results.Close();
    EmployeeRecordWindow::FormClose();
}

void TFormDolgozo_Labor::PickSurgery()
{
    PickSurgeryInto(dataset());
}

void TFormDolgozo_Labor::PrintRequest() { print(Printout::Request); }

void TFormDolgozo_Labor::PrintResults() { print(Printout::Results); }

void TFormDolgozo_Labor::print(Printout which)
{
    // Must be set before DoPrint(), since the print handler takes no argument and printChosen()
    // learns the choice from this member alone.
    printout_ = which;
    routines().DoPrint();
}

void TFormDolgozo_Labor::printChosen()
{
    // Set up before Load(), so the results are closed on every way out, also when loading or the
    // preview throws. The preview has to return before the guard runs, as it shows the loaded
    // rows.
    const auto closer = qScopeGuard([this] { Results.Close(); });
    Results.Load(dataset().fieldByName(QStringLiteral("dolgozo_labor_kod")).asInteger());
    // The request sheet prints only names, taken from the blood and urine rows just loaded;
    // without Load() before it, the sheet would have no current tests to list.
    if (printout_ == Printout::Request) {
        Request.Fill(dataset(), LabResultsReport::Names(Results.BloodRows), LabResultsReport::Names(Results.UrineRows));
        PreviewReport(Request.Printout, this);
    } else {
        PreviewReport(Results.Printout, this);
    }
}

} // namespace zenka
