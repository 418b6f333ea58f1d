/*
 * Declares the record window for machine-operator fitness certificates, sets the validity date and
 * prints the current row. The declaration passed to the base class describes the grid and the
 * editors, and the constructor adds the place of issue, the doctor and the buttons. The
 * certificate's layout is built once, while its texts are filled by the report's before-print
 * step, so each print reads the row as it then stands. The licence labels are kept in field order,
 * which ties layout and filling together.
 */
#include "employees/opinions/TFormDolgozo_EgyebAlk.h"

#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormValue.h"
#include "employees/RegulationWindows.h"
#include "employees/opinions/MachineOperatorRules.h"

#include <QToolButton>

namespace zenka {

namespace {
const QString kIssued = QStringLiteral("datum_kelt");
const QString kValid = QStringLiteral("datum_ervenyes");
const report::Font kPlain(QStringLiteral("Tahoma"), 10);
const report::Font kBold(QStringLiteral("Tahoma"), 10, true);
constexpr double kValidityX = 95;
constexpr double kRight = 190;        // the certificate's right edge
constexpr double kColumnGap = 5;      // between the two licence columns
constexpr double kLicenceRow = 9;     // two lines of a licence

// Collects the window's description as plain data, because it is needed for the base class before
// any member of the window exists.
EmployeeRecordDecl machineDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_egyebalk"), QStringLiteral("ZQueryDolgozo_EgyebAlk"));
    s.name = QStringLiteral("FormDolgozo_EgyebAlk");
    s.caption = QStringLiteral("Gépkezelő alkalmasság");
    s.gridColumns = {{kIssued, QStringLiteral("Dátum"), 100},
                     {QStringLiteral("fajta"), QStringLiteral("Fajta"), 180},
                     {QStringLiteral("alkalmas"), QStringLiteral("Alkalmasság"), 160},
                     {QStringLiteral("naploszam"), QStringLiteral("Naplószám"), 120}};
    s.editors = {
        dateEdit("datum_kelt", "Kelt:"),
        dateEdit("datum_ervenyes", "Érvényesség:"),
        suggestCombo("fajta", "Fajta:", machine::KindItems()),
        suggestCombo("alkalmas", "Alkalmasság:", machine::VerdictItems()),
    };
    // The five fields share one list, and just the first carries a caption, so they read as one
    // group. The names run from engedely1 to engedely5, the same numbering that PrepareCertificate
    // uses.
    for (int i = 1; i <= 5; ++i)
        s.editors.push_back(suggestCombo(QStringLiteral("engedely%1").arg(i), i == 1 ? QStringLiteral("Engedély típusa:") : QString(),
                                         machine::LicenceItems()));
    s.editors.push_back(edit("engedelyszam", "Engedély száma:"));
    s.editors.push_back(check("munkahely", "Munkahely megjelenítése a nyomtatványon").span(2));
    s.helpTopic = 426;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    s.partnerList = true;
    s.clientSize = QSize(860, 640);
    return s;
}
} // namespace

// The base class and the Certificate member are complete before the body runs, which
// buildCertificate relies on. Passing false chooses the frame without the EU identifier, so its
// EuCard stays null.
TFormDolgozo_EgyebAlk::TFormDolgozo_EgyebAlk(QWidget *parent)
    : EmployeeRecordWindow(machineDecl(), parent), Certificate(QStringLiteral("QuickRepEgyebAlk"), false)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    routines().setFirstEditor(DBEditKeltHely->edit);
    addSigningDoctor(PanelAlap);
    SpeedButtonPlus2 = makeButton(QStringLiteral("SpeedButtonPlus2"), QStringLiteral("+2"));
    SpeedButtonPlus3 = makeButton(QStringLiteral("SpeedButtonPlus3"), QStringLiteral("+3"));
    SpeedButtonHelp18 = makeButton(QStringLiteral("SpeedButtonHelp18"), QStringLiteral("?"),
                                    QStringLiteral("Engedélyek típusa"));
    AddWidgetRow(PanelAlap, {SpeedButtonPlus2, SpeedButtonPlus3, SpeedButtonHelp18});
    connect(SpeedButtonPlus2, &QToolButton::clicked, this, [this] { SetValidity(2); });
    connect(SpeedButtonPlus3, &QToolButton::clicked, this, [this] { SetValidity(3); });
    connect(SpeedButtonHelp18, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp18>(); });
    // Runs when a baseline examination has been picked and carries its kind over in the
    // certificate's spelling, for example "Darukezelő" as "darukezelő". A kind without a mapping
    // is taken over unchanged.
    baselinePick()->picked = [](db::Dataset &row, db::Dataset &baseline) {
        row.fieldByName(QStringLiteral("fajta"))
            .setAsString(machine::KindOfBaseline(baseline.fieldByName(QStringLiteral("vizsgalatfajta")).asString()));
    };
    buildCertificate();
    // The handler only opens the preview. The labels are filled by the beforePrint hook set in
    // buildCertificate.
    routines().setPrintHandler([this] { PreviewReport(Certificate.Printout, this); });
}

// Both texts must stay equal to items of KindItems and VerdictItems. "alkalmas" is also the exact
// text that ChosenVerdict underlines as label 0.
void TFormDolgozo_EgyebAlk::newRowDefaults(db::Dataset &row)
{
    row.fieldByName(QStringLiteral("fajta")).setAsString(QStringLiteral("szög-belövő"));
    row.fieldByName(QStringLiteral("alkalmas")).setAsString(QStringLiteral("alkalmas"));
}

// The new row's default validity is the program's, not typed.
void TFormDolgozo_EgyebAlk::newRowFinished(db::Dataset &) { SetValidity(1, false); }

// Counts from the date of issue, not from today or from the present validity, so pressing "+2"
// twice gives the same date as pressing it once.
void TFormDolgozo_EgyebAlk::SetValidity(int years, bool byUser)
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    const QDate issued = d.fieldByName(kIssued).asDate();
    // Without a valid date of issue the validity is cleared, so no date from an earlier setting
    // remains. An issue date of 29 February 2024 plus 1 year gives 28 February 2025.
    const std::vector<std::pair<QString, QVariant>> values{{kValid, issued.isValid() ? QVariant(issued.addYears(years)) : QVariant()}};
    // A button press and the default of a new row take different routes, so that filling in the
    // default does not count as the user's own change.
    if (byUser)
        WriteRow(values, true);
    else
        FillRow(values);
}

// ------------------------------------------------------------------ certificate

void TFormDolgozo_EgyebAlk::buildCertificate()
{
    // Must run once per window, since it appends to licences_ and to the frame's verdict vectors.
    // Positions run down from BodyTop, and y moves on only after the licence block.
    FitnessCertificate &c = Certificate;
    report::Band &b = c.page();
    const double left = FitnessCertificate::Left;
    double y = FitnessCertificate::BodyTop;
    const QString licenceCaption = QStringLiteral("Engedély tipusa:");
    b.addLabel(left, y, licenceCaption, kPlain);
    // Licences 1-3 in the first column, 4 and 5 in the second, side by side
    // within the page; each has room for two lines (the longest items of
    // the licence list wrap once).
    const double columnWidth = (kRight - (left + 35) - kColumnGap) / 2;
    // The column width is (190 - 55 - 5) / 2 = 65, so the columns span 55 to 120 and 125 to 190.
    // The index modulo 3 restarts the rows: licences 4 and 5 stand level with 1 and 2, at y = 94
    // and 103.
    for (int i = 0; i < 5; ++i) {
        const double x = i < 3 ? left + 35 : left + 35 + columnWidth + kColumnGap;
        // Each licence is named by its own caption, should it ever continue.
        licences_.push_back(&AddFormValue(b, x, y + (i % 3) * kLicenceRow, columnWidth, kBold,
                                          QStringLiteral("Engedély tipusa (%1.):").arg(i + 1), 2));
    }
    // Three licence rows and a small gap bring y to 94 + 27 + 2 = 123. The statement then starts
    // at 133, the verdicts at 151 and the validity at 167, above the frame's date of issue at 232.
    y += 3 * kLicenceRow + 2;
    licenceNumber_ = &c.addCaptioned(left, y, QStringLiteral("Engedély száma:"), left + 35, 80);
    report::Text &statement = b.addLabel(
        left, y + 10,
        QStringLiteral("Igazolom, hogy fent nevezett a mai napon foglalkozás-egészségügyi szolgálatnknál az engedélyre "
                       "vonatkozó alkalmassági vizsgálaton megjelent és a vizsgálat alapján a következő minősítést kapta:"),
        kPlain);
    statement.width = 170;
    statement.height = 12;
    statement.wordWrap = true;
    // Creates two labels, which PrepareCertificate writes by index 0 and 1. Another number of
    // positions here would need a change there and in ChosenVerdict.
    c.addVerdictRow(y + 28, {left, 140});
    c.addValidity(y + 44, QStringLiteral("A legközelebbi vizsgálat időpontja:"));
    // The hook holds a pointer to the window. The report is a member of that window, so it does
    // not outlive what it points to.
    c.Form.beforePrint = [this](report::Report &) { PrepareCertificate(); };
}

// The order matters. fillFrame comes first because it puts the validity date back at the frame's
// own position and hides every verdict line. The window's settings follow.
void TFormDolgozo_EgyebAlk::PrepareCertificate()
{
    db::Query &d = dataset();
    FitnessCertificate &c = Certificate;
    c.fillFrame(d, WorkplaceText());
    c.Validity->x = kValidityX;   // after the longer caption
    c.Title->text = QStringLiteral("Alkalmassági vélemény / igazolás");
    c.Form.title = c.Title->text;   // heads a continuation as the form prints it
    // Without a current employee the name part is empty and just the role is printed.
    c.NameLine->text = (HasCurrentEmployee() ? CurrentEmployee().fieldByName(QStringLiteral("nev")).asString() : QString()) +
                       QStringLiteral(" munkavállaló ");
    for (int i = 0; i < 5; ++i)
        licences_[i]->text = d.fieldByName(QStringLiteral("engedely%1").arg(i + 1)).asString();
    licenceNumber_->text = d.fieldByName(QStringLiteral("engedelyszam")).asString();
    c.VerdictLabels[0]->text = QStringLiteral("ALKALMAS");
    c.VerdictLabels[1]->text = QStringLiteral("NEM ALKALMAS");
    // Comes after the two label texts, because the line's length is measured from them. A
    // temporary verdict gives -1 and leaves both labels without a line.
    c.markVerdict(machine::ChosenVerdict(d.fieldByName(QStringLiteral("alkalmas")).asString()));
}

} // namespace zenka
