/*
 * Builds the window that edits an employee's medical fitness opinions and prints the current one
 * as a certificate. opinionDecl describes the table, grid and editors to the base window, and the
 * constructor adds the remaining controls and connects them to the rules of the opinion namespace.
 * The user's own edits of kind and verdict come in through editor signals, while changes of row or
 * field come in through dataset signals; both end in ShowLists, ApplyValidity or WriteRow. The
 * certificate's labels are created once and filled from the row before each print.
 */
#include "employees/opinions/TFormDolgozo_OrvAlk.h"

#include "employees/FormValue.h"

#include "core/PreviewReport.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/EditorPanel.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormValue.h"
#include "employees/RegulationWindows.h"
#include "employees/opinions/OpinionRules.h"
#include "platform/ui/DBComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zenka {

namespace {
// These names address both the dataset's fields and the editors, so they must equal the first
// arguments in the editor list of opinionDecl.
const QString kKind = QStringLiteral("fajta");
const QString kType = QStringLiteral("tipus");
const QString kVerdict = QStringLiteral("alkalmas");
const QString kReason = QStringLiteral("vizsgalatoka");
const QString kIssued = QStringLiteral("datum_kelt");
const QString kValid = QStringLiteral("datum_ervenyes");

QStringList items(const QStringList &list) { return list; }

// Runs while the base class is being constructed, before the window has members of its own, so it
// can rely on none of them. The reason combo starts without items because ShowLists fills it by
// kind; the verdict combo starts with the occupational list that ShowLists also uses when there is
// no row.
EmployeeRecordDecl opinionDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_orvalk"), QStringLiteral("ZQueryDolgozo_OrvAlk"));
    s.name = QStringLiteral("FormDolgozo_OrvAlk");
    s.caption = QStringLiteral("Munkaköri/Szakmai alkalmassági orvosi vélemény");
    s.gridColumns = {{kIssued, QStringLiteral("Vizsgálat dátuma"), 110}, {kValid, QStringLiteral("Érvényes"), 100}};
    s.editors = {
        dateEdit("datum_kelt", "Kelt:"),
        dateEdit("datum_ervenyes", "Érvényesség:"),
        suggestCombo("fokozat", "Fokozat:", items(opinion::GradeItems())),
        suggestCombo("fajta", "Fajta:", items(opinion::KindItems())),
        suggestCombo("tipus", "Vizsgálat tipusa:", items(opinion::TypeItems())),
        suggestCombo("vizsgalatoka", "Vizsgálat oka:", {}),
        suggestCombo("alkalmas", "Alkalmasság:", items(opinion::OccupationalVerdicts())),
        edit("korlatozas", "Korlátozás:"),
        check("munkahely", "Munkahely megjelenítése a nyomtatványon").span(2),
        check("hiv", "HIV fertőzött"),
        check("hcv", "HCV vírushordozó"),
        check("hbv", "HBV vírushordozó"),
    };
    s.helpTopic = 421;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    s.partnerList = true;
    // The second name of each slot is a column that PrepareCertificate reads for the printed job
    // line, so renaming one here means changing it there too.
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")},
                  {QStringLiteral("feorszam1"), QStringLiteral("feorszoveg1"), QStringLiteral("Dolgozó beosztásának felvétele ")},
                  {QStringLiteral("feorszam2"), QStringLiteral("feorszoveg2"), QStringLiteral("Dolgozó beosztásának felvétele")}};
    s.jobCopySavesAtOnce = true;
    s.clientSize = QSize(900, 700);   // with its title bar within a 1366 x 768 screen
    return s;
}
} // namespace

TFormDolgozo_OrvAlk::TFormDolgozo_OrvAlk(QWidget *parent)
    : EmployeeRecordWindow(opinionDecl(), parent), Certificate(QStringLiteral("QuickRepOrvAlk"), true)
{
    DBEditKeltHely = addPlaceOfIssue(PanelAlap, QStringLiteral("Kelt helye:"));
    // The place of issue becomes the first editor although the declaration's own list begins with
    // the date of issue.
    routines().setFirstEditor(DBEditKeltHely->edit);
    addSigningDoctor(PanelAlap);
    SpeedButtonPlus1 = makeButton(QStringLiteral("SpeedButtonPlus1"), QStringLiteral("+1"));
    SpeedButtonPlus2 = makeButton(QStringLiteral("SpeedButtonPlus2"), QStringLiteral("+2"));
    SpeedButtonHelp5 = makeButton(QStringLiteral("SpeedButtonHelp5"), QStringLiteral("?"),
                                   QStringLiteral("Fertőzött egészségügyi dolgozók"));
    AddWidgetRow(PanelAlap, {SpeedButtonPlus1, SpeedButtonPlus2, SpeedButtonHelp5});
    addJobSlots(PanelAlap, QStringLiteral("Tevékenységi kör:"));

    connect(SpeedButtonPlus1, &QToolButton::clicked, this, [this] { AddValidityYears(1); });
    connect(SpeedButtonPlus2, &QToolButton::clicked, this, [this] { AddValidityYears(2); });
    connect(SpeedButtonHelp5, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp5>(); });

    // The user's own edits: a new kind empties the reason, a new verdict
    // recomputes the validity, a new date of issue fills an empty validity.
    for (auto [field, rule] : {std::pair{kKind, &TFormDolgozo_OrvAlk::kindEditedByUser},
                               std::pair{kVerdict, &TFormDolgozo_OrvAlk::verdictEditedByUser}}) {
        ui::DBSuggestComboBox *c = combo(field.toLatin1().constData());
        // Both signals are needed: textEdited reports typing, activated a choice from the list.
        // Neither fires when code sets the text, so loading a row does not set off the rules.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, rule);
        connect(c, &QComboBox::activated, this, rule);
    }
    // The lists follow the row's kind and type, whoever changed them and
    // whichever row the list moved to.
    connect(&dataset(), &db::Dataset::rowChanged, this, &TFormDolgozo_OrvAlk::ShowLists);
    // A null field is taken to mean that anything may have changed, so the lists are rebuilt.
    // While a new row is being stamped its date of issue is ignored here; newRowFinished clears
    // the flag, and from then on a date edited in that same row counts.
    connect(&dataset(), &db::Dataset::dataChanged, this, [this](db::Field *f) {
        if (!f || f->fieldName() == kKind || f->fieldName() == kType)
            ShowLists();
        // A date of issue changed on an edited row (not by the new row's own stamping).
        if (f && f->fieldName() == kIssued && dataset().isEditing() &&
            !(inserting_ && dataset().state() == db::DatasetState::Insert))
            dateChanged();
    });
    dataset().beforeInsert.add([this](db::Dataset &) { inserting_ = true; }, this);
    // The kind derived from the picked baseline overwrites whatever the row held, including the
    // default from newRowDefaults.
    baselinePick()->picked = [](db::Dataset &row, db::Dataset &baseline) {
        row.fieldByName(kKind).setAsString(opinion::KindOfBaseline(baseline.fieldByName(QStringLiteral("vizsgalatfajta")).asString()));
    };
    // Must run before any print, since PrepareCertificate uses the label pointers that are set
    // there without checking them.
    buildCertificate();
    routines().setPrintHandler([this] { PreviewReport(Certificate.Printout, this); });
}

// Callers use the result unchecked, so the field has to be one that opinionDecl declares with
// suggestCombo.
ui::DBSuggestComboBox *TFormDolgozo_OrvAlk::combo(const char *field) const
{
    return editorAs<ui::DBSuggestComboBox>(QString::fromLatin1(field));
}

void TFormDolgozo_OrvAlk::FormShow()
{
    EmployeeRecordWindow::FormShow();
    ShowLists();
}

// The kind and type set here decide what ShowLists offers, and the verdict is the one
// ApplyValidity calculates from.
void TFormDolgozo_OrvAlk::newRowDefaults(db::Dataset &row)
{
    row.fieldByName(QStringLiteral("fokozat")).setAsString(QStringLiteral("Elsőfokú"));
    row.fieldByName(kKind).setAsString(QStringLiteral("előzetes"));
    row.fieldByName(kType).setAsString(QStringLiteral("munkaköri"));
    row.fieldByName(kVerdict).setAsString(QStringLiteral("alkalmas"));
}

// The flag is cleared first, which ends the stamping phase for the dataChanged handler. A validity
// already on the row is kept; only an empty one is worked out.
void TFormDolgozo_OrvAlk::newRowFinished(db::Dataset &row)
{
    inserting_ = false;
    ShowLists();
    if (row.fieldByName(kValid).isNull())
        ApplyValidity();
}

// Changes only what the two combos offer and whether the reason is visible; it writes no field.
// Without a row the kind counts as empty. A kind without reasons hides the reason editor together
// with its caption, so no label is left standing alone.
void TFormDolgozo_OrvAlk::ShowLists()
{
    const db::Query &d = dataset();
    const bool row = d.active() && !d.isEmpty();
    const QString kind = row ? d.fieldByName(kKind).asString() : QString();
    const QStringList reasons = opinion::ReasonsOfKind(kind);
    ui::DBSuggestComboBox *reason = combo("vizsgalatoka");
    reason->setItems(reasons);
    reason->setVisible(!reasons.isEmpty());
    if (QLabel *caption = captionOf(kReason))
        caption->setVisible(!reasons.isEmpty());
    // The verdicts of the row's type; a type outside the three offers none.
    ui::DBSuggestComboBox *verdict = combo("alkalmas");
    const QStringList verdicts = row ? opinion::VerdictsOfType(d.fieldByName(kType).asString()) : opinion::OccupationalVerdicts();
    verdict->setItems(verdicts);
}

// Reasons are offered by kind, so the one on the row may not fit the new kind. The empty QVariant
// clears the column.
void TFormDolgozo_OrvAlk::kindEditedByUser()
{
    WriteRow({{kReason, QVariant()}}, true);
}

// Recalculates even when a validity is already there, unlike dateChanged, because the old date
// followed from the old verdict.
void TFormDolgozo_OrvAlk::verdictEditedByUser()
{
    // Not while a list has the focus (a row being read, not a user's choice).
    if (qobject_cast<QAbstractItemView *>(QApplication::focusWidget()))
        return;
    ApplyValidity();
}

// Fills only an empty validity, so correcting the date of issue leaves an existing validity,
// perhaps set with the year buttons, as it was.
void TFormDolgozo_OrvAlk::dateChanged()
{
    if (dataset().active() && !dataset().isEmpty() && dataset().fieldByName(kValid).isNull())
        ApplyValidity();
}

void TFormDolgozo_OrvAlk::ApplyValidity()
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    // Without a current employee the birth date is an invalid QDate, and the rule is still asked.
    // An invalid result empties the column rather than leaving an outdated date.
    const QDate birth = HasCurrentEmployee() ? CurrentEmployee().fieldByName(QStringLiteral("datum_szuletes")).asDate() : QDate();
    const QDate valid = opinion::Validity(d.fieldByName(kVerdict).asString(), birth, d.fieldByName(kIssued).asDate());
    // Worked out from the row: the program's value, not the user's.
    FillRow({{kValid, valid.isValid() ? QVariant(valid) : QVariant()}});
}

// Counts from the date of issue, not from the present validity, so presses do not add up: "+1"
// followed by "+2" gives two years. Issued on 2024-02-29, "+1" gives 2025-02-28, as addYears falls
// back to the last valid day. Without a date of issue the validity is emptied.
void TFormDolgozo_OrvAlk::AddValidityYears(int years)
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    const QDate issued = d.fieldByName(kIssued).asDate();
    WriteRow({{kValid, issued.isValid() ? QVariant(issued.addYears(years)) : QVariant()}}, true);
}

// ------------------------------------------------------------------ certificate

void TFormDolgozo_OrvAlk::buildCertificate()
{
    FitnessCertificate &c = Certificate;
    const double left = FitnessCertificate::Left;
    // The rows below are placed by fixed offsets from this height. The restriction text starts at
    // 48 and the validity at 70, which leaves 22 units between them for its lines.
    double y = FitnessCertificate::BodyTop;
    const report::Font bold(QStringLiteral("Tahoma"), 10, true);
    reason_ = &c.addCaptioned(left, y, QStringLiteral("A vizsgálat oka:"), left + 35, 135);
    jobLine_ = &AddFormValue(c.page(), left, y + 8, 170, bold, QStringLiteral("Munkakör/szakma:"), kJobLines);
    c.addVerdictRow(y + 26, {left, 72, 152});
    restrictionCaption_ = &c.page().addLabel(left, y + 42, {}, report::Font(QStringLiteral("Tahoma"), 10));
    restrictionCaption_->width = 170;
    restriction_ = &AddFormValue(c.page(), left, y + 48, 170, bold, {}, kRestrictionLines);
    c.addValidity(y + 70);
    // Filling is tied to the print itself, so the certificate shows the row as it stands then, not
    // as it was when the window was built.
    c.Form.beforePrint = [this](report::Report &) { PrepareCertificate(); };
}

void TFormDolgozo_OrvAlk::PrepareCertificate()
{
    db::Query &d = dataset();
    FitnessCertificate &c = Certificate;
    c.fillFrame(d, WorkplaceText());
    auto text = [&](const char *f) { return d.fieldByName(QString::fromLatin1(f)).asString(); };
    // The values are matched by position, so their order must follow the members of OpinionValues.
    opinion::OpinionValues v{text("fokozat"), text("fajta"), text("tipus"), text("alkalmas"),
                             HasCurrentEmployee() ? CurrentEmployee().fieldByName(QStringLiteral("nev")).asString() : QString(),
                             text("feorszoveg"), text("feorszoveg1"), text("feorszoveg2")};
    const opinion::CertificateTexts t = opinion::Certificate(v);
    c.Title->text = t.title;
    c.NameLine->text = t.nameLine;
    // Three labels, one for each position given to addVerdictRow in buildCertificate.
    for (int i = 0; i < 3; ++i)
        c.VerdictLabels[i]->text = t.verdictLabels[i];
    c.markVerdict(t.chosenVerdict);
    reason_->text = text("vizsgalatoka");
    jobLine_->text = t.jobLine;
    restrictionCaption_->text = t.restrictionCaption;
    restriction_->text = text("korlatozas");
    // The caption goes in a second time with its outer spaces removed and inner runs of spaces
    // reduced to one.
    restriction_->caption = t.restrictionCaption.simplified();
    c.ValidityCaption->text = t.validityCaption;
    c.Validity->x = t.validityShifted ? FitnessCertificate::ValidityShiftedX : FitnessCertificate::ValidityX;
    c.Form.title = t.title;   // heads a continuation as the form prints it
}

} // namespace zenka
