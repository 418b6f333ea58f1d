/*
 * Runs the window of a partner site's psychosocial examinations. An examination starts as a copy
 * of a template's points or of another examination, and the user then marks findings and chooses
 * harms. Partner and site parameterise the list, the inserts and the renumbering. Both ways of
 * creating one run in a transaction and end in RenumberExaminations, which rewrites the serial
 * numbers and reloads the list on the right row. In the points, changes of the row reach
 * showCurrentPoint, which shows the controls that apply, and a changed harm goes through
 * HarmChanged to its risk level.
 */
#include "employers/psycho/TFormKockazat_PszVizsgalat.h"
#include "core/users/CurrentUser.h"

#include "core/templates/TypedRows.h"
#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/controls/ShowOnlyColumns.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/TDBSelectData.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/templates/CopyName.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/EditorPanel.h"
#include "core/AuditStamp.h"
#include "employers/psycho/ExaminationReport.h"
#include "employers/psycho/PointColors.h"
#include "employers/psycho/TFormHelp8.h"
#include "employers/psycho/RiskLevels.h"
#include "employers/partners/PartnerData.h"
#include "platform/db/ResultRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <libpq-fe.h>

namespace zenka {


namespace {

const QString kExamKey = QStringLiteral("kockazat_pszelemzes_kod");
const QString kPointKey = QStringLiteral("kockazat_pszelemzespont_kod");

// The columns of an examination that a copy takes from its source; the copy
// is a new row, stamped by the copy, never with its source's stamps.
const char kCopiedColumns[] = "sorszam, kelthely, datum_kelt, datum_ujvizsg, vegezte, beosztas, vegeztemv, "
                              "beosztasmv, munkakor, letszam, javaslat, printdolgozo, printszoveg, jeloles";
// The columns of a point copied from a template point, and from an examination point.
const char kTemplatePointColumns[] = "szulo, ertek, melyseg, sorszam, sorszamszov, szoveg, engedely, szuloszov";
// The first eight columns are those of a template point; the last four carry the findings. So a
// copied examination starts with its source's answers, while one made from a template starts with
// every point unmarked.
const char kExamPointColumns[] = "szulo, ertek, melyseg, sorszam, sorszamszov, szoveg, engedely, szuloszov, "
                                 "megallapitas, artalom, kockazat, masol";

// Describes the window to its base class. The parameter name tkod has two meanings: in the
// examination list it is the site, in the points query it is the key of the owning examination.
MasterDetailDecl pszVizsgalatDecl()
{
    using namespace editors;
    MasterDetailDecl d;
    d.name = QStringLiteral("FormKockazat_PszVizsgalat");
    d.caption = QStringLiteral("Pszichoszociális vizsgálat");

    ListDecl &m = d.master;
    m.datasetName = QStringLiteral("ZQueryKockazat_PszElemzes");
    m.table = QStringLiteral("kockazat_pszelemzes");
    m.key = kExamKey;
    m.routines.inserts.pickFirst = true;   // the row is made and stored after the pick
    m.ownedRows = {{QStringLiteral("kockazat_pszelemzespont"), QStringLiteral("kockazat_pszelemzespont_tkod")}};   // its points
    d.pointsDeleteProgress = true;
    // The first form of the query; prepareQueries and reopenList replace it with listSql, which
    // has the same conditions and a changeable order.
    m.sql = {QStringLiteral("select *"), QStringLiteral("from kockazat_pszelemzes"),
             QStringLiteral("where (kockazat_pszelemzes_pkod=:pkod) and (kockazat_pszelemzes_tkod=:tkod)"),
             QStringLiteral("order by nev")};
    m.fields = {{QStringLiteral("sorszam"), QStringLiteral("Sorszám")},
                {QStringLiteral("nev"), QStringLiteral("Vizsgálat neve")}};
    m.gridColumns = {{QStringLiteral("sorszam"), QStringLiteral("Sorszám"), 70},
                     {QStringLiteral("nev"), QStringLiteral("Vizsgálat neve"), 480}};
    m.editors = {
        edit("nev", "Vizsgálati minta neve:").named("DBEditNev").span(2),
        dateEdit("datum_kelt", "Kelt időpontja:").named("DBDateEdit1"),
        dateEdit("datum_ujvizsg", "Következő felülvizsgálat:").named("DBDateEdit2"),
        edit("vegezte", "Vizsgálatot végezte (orvos):"),
        edit("beosztas", "Beosztása:"),
        edit("vegeztemv", "Vizsgálatot végezte (mv):"),
        edit("beosztasmv", "Beosztása:").named("DBEditBeosztasmv"),
        edit("munkakor", "Munkakör/tevékenység:"),
        edit("letszam", "Érintett személyek száma:"),
        check("printdolgozo", "Dolgozó neve:")
            .named("DBCheckBox2")
            .hinted("A dolgozó neve csak a négyzet bejelőlésével jelenik a nyomtatásban!"),
        edit("dolgozonev", "").named("DBEdit8"),
        memo("javaslat", "Javaslat:", 3).named("DBMemo1").span(2),
        check("printszoveg", "Általános szöveg ne legyen nyomtatásban")
            .named("DBCheckBox3")
            .span(2)
            .hinted("Az általános szöveg a négyzet bejelölésével nyomtatásban nem jelenik meg!"),
    };
    m.firstEditor = QStringLiteral("nev");
    m.searchField = QStringLiteral("nev");

    ListDecl &p = d.points;
    p.datasetName = QStringLiteral("ZQueryKockazat_PszElemzesPont");
    p.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszelemzespont"),
             QStringLiteral("where (kockazat_pszelemzespont_tkod=:tkod) "), QStringLiteral("order by sorszamszov")};
    p.table = QStringLiteral("kockazat_pszelemzespont");
    p.key = kPointKey;
    p.gridColumns = {{QStringLiteral("ertek"), QStringLiteral("Sorszám"), 80},
                     {QStringLiteral("szoveg"), QStringLiteral("Vizsgálati szöveg"), 600}};
    // The point's text appears as a label, since questions are fixed once copied; the user changes
    // the finding and the harm.
    p.editors = {infoLabel("szoveg", "Címsor:").named("DBInfoLabel1").span(2),
                 check("megallapitas", "Megállapítás").named("DBCheckBox1").span(2)};
    // The combo offers HarmTexts, the very strings LevelOfHarm compares with. The risk level
    // beside it is a label, because HarmChanged derives it.
    p.editorGroups = {{QStringLiteral("GroupBox1"),
                       QString(),
                       {suggestCombo("artalom", "Súlyosság, ártalom:", HarmTexts()).named("DBComboBox1"),
                        infoLabel("kockazat", "Kockázati szint:").named("DBInfoLabel2")},
                       2}};
    d.linkParam = QStringLiteral("tkod");
    d.linkField = QStringLiteral("kockazat_pszelemzespont_tkod");
    return d;
}

// A picker over a list; writes nothing itself unless given a target.
bool pick(db::Dataset &list, const QString &caption, FFindType find, db::Dataset *target = nullptr,
          const QString &targetField = {})
{
    TDBSelectData picker;
    picker.DialogCaption = caption;
    picker.ListSource = &list;
    // List and key are both the name, which need not be unique. Callers therefore read the key
    // from the list's current row after the choice, not from the picker.
    picker.ListField = QStringLiteral("nev");
    picker.KeyField = QStringLiteral("nev");
    picker.FindOptions = find;
    picker.DataSource = target;
    picker.DataField = targetField;
    // False means that nothing was chosen, and callers then stop without changing anything.
    return picker.ExecuteSelectData();
}

// Reads the key from a "returning" result. Anything but exactly one row gives a null QVariant;
// CopyExamination uses that to notice that its source is gone.
QVariant keyOf(const db::ResultPtr &r)
{
    return PQntuples(r.get()) == 1 ? QVariant(QString::fromLatin1(PQgetvalue(r.get(), 0, 0)).toInt()) : QVariant();
}

} // namespace

// Sets up the pick lists, the extra buttons, the point rules, the list rules and printing, in that
// order. The base class has already built both lists from the declaration.
TFormKockazat_PszVizsgalat::TFormKockazat_PszVizsgalat(QWidget *parent)
    : MasterDetailWindow(pszVizsgalatDecl(), parent)
{
    StepSplashPrintProgress(12);
    db::Query &m = master().dataset();
    db::Query &p = points().dataset();
    addQuery(ZQueryKockazat_PszMinta, QStringLiteral("ZQueryKockazat_PszMinta"),
             {QStringLiteral("select * "), QStringLiteral("from kockazat_pszminta"), QStringLiteral("order by nev")});
    addQuery(ZQueryCopy_Psz, QStringLiteral("ZQueryCopy_Psz"),
             {QStringLiteral("select * "), QStringLiteral("from kockazat_pszelemzes"), QStringLiteral("order by nev")});
    // Starts without SQL; openEmployees sets the text and the parameters each time the employee
    // list is needed.
    addQuery(ZQueryDolgozo, QStringLiteral("ZQueryDolgozo"), {});
    // The partner parameter is bound in FormShow, which also opens the query. The report is built
    // on this query, so it depends on that step.
    addQuery(ZQueryTelephely, QStringLiteral("ZQueryTelephely"),
             {QStringLiteral("select * "), QStringLiteral("from telephely"),
              QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")});
    // These queries only feed choices and the report; the window does not write through them.
    for (db::Query *q : {&ZQueryKockazat_PszMinta, &ZQueryCopy_Psz, &ZQueryDolgozo, &ZQueryTelephely})
        q->readOnly = true;
    // The pick lists show the names only (the employees with their mothers' names).
    ShowOnlyColumns(ZQueryKockazat_PszMinta, {QStringLiteral("nev")}, {QStringLiteral("Minta neve")});
    ShowOnlyColumns(ZQueryCopy_Psz, {QStringLiteral("nev")}, {QStringLiteral("Vizsgálat neve")});
    ShowOnlyColumns(ZQueryDolgozo, {QStringLiteral("nev"), QStringLiteral("anyn")},
                    {QStringLiteral("Dolgozó neve"), QStringLiteral("Anyja neve")});

    // The copy runs from the window's own button.
    if (QToolButton *copy = DBNavPanel->button(QStringLiteral("SpeedButtonCopy")))
        copy->hide();
    copyExaminationButton = DBNavPanel->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("Vizsgálat másolása"),
                                         QStringLiteral("Egy már létező vizsgálat másolása"));
    connect(copyExaminationButton, &QToolButton::clicked, this, &TFormKockazat_PszVizsgalat::CopyExamination);
    SpeedButtonDolgozo = DBNavPanel->addButton(QStringLiteral("SpeedButtonDolgozo"), QStringLiteral("Dolgozó"),
                                               QStringLiteral("Dolgozó kiválasztása"));
    connect(SpeedButtonDolgozo, &QToolButton::clicked, this, &TFormKockazat_PszVizsgalat::ChooseEmployee);

    // The place of issue with its town list, under the editors.
    KeltHely = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), PanelAlap);
    KeltHely->bind(&m);
    AddCaptionedWidget(PanelAlap, QStringLiteral("Kelt helye:"), KeltHely);

    // The marking buttons and the level table under the point's editors.
    auto *pointButtons = new QWidget(PanelPont);
    auto *buttonRow = new QHBoxLayout(pointButtons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Each button goes into the row in the order of the calls, so the sequence below is the order
    // on screen.
    const auto pointButton = [&](const char *name, const QString &caption, const QString &hint = {}) {
        auto *b = new QToolButton(pointButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        buttonRow->addWidget(b);
        return b;
    };
    markAllButton = pointButton("SpeedButton4", QStringLiteral("Minden vizsgálati kérdés kijelölve"));
    markNoneButton = pointButton("SpeedButton6", QStringLiteral("Egy vizsgálati kérdés sincs kijelölve"));
    // The stretch separates the two marking buttons on the left from the two help buttons on the
    // right.
    buttonRow->addStretch();
    findingHelpButton = pointButton("SpeedButton7", QStringLiteral("?"), QStringLiteral("Segítség a megállapításhoz"));
    riskLevelsButton = pointButton("SpeedButton8", QStringLiteral("Kockázati szintek"),
                               QStringLiteral("Kockázati szintek meghatározása"));
    AddPanelWidget(PanelPont, pointButtons);
    connect(markAllButton, &QToolButton::clicked, this, [this] { MarkAll(true); });
    connect(markNoneButton, &QToolButton::clicked, this, [this] { MarkAll(false); });
    connect(riskLevelsButton, &QToolButton::clicked, this, &TFormKockazat_PszVizsgalat::ShowRiskLevels);
    PanelHelp = new QLabel(
        QStringLiteral("Ha a Megállapítás jelölőnégyzetében nincs pipa (nincs bejelölve), akkor azzal a kérdéssel nem "
                       "foglalkozik a program, nyomtatásban sem jelenik\nmeg. Az értelmezése annyi, hogy a vizsgált "
                       "területen kizárt annak előfordulása, jelenléte."),
        PanelPont);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setWordWrap(true);
    PanelHelp->hide();
    AddPanelWidget(PanelPont, PanelHelp);
    connect(findingHelpButton, &QToolButton::clicked, this, [this] {
        // The same button shows and hides the explanation.
        PanelHelp->setVisible(!PanelHelp->isVisible());
        PanelHelp->raise();
    });

    // Marks only on end points; the harm group only for a marked point.
    findingCheck = qobject_cast<QCheckBox *>(points().editor(QStringLiteral("megallapitas")));
    // Looked up by the name given in the declaration. showCurrentPoint tests both pointers before
    // using them.
    pointGroup = points().editorGroup(QStringLiteral("GroupBox1"));
    // Moving to another row, entering or leaving an edit and changing a value can each alter what
    // applies to the point, so all three signals lead to showCurrentPoint.
    connect(&p, &db::Dataset::rowChanged, this, &TFormKockazat_PszVizsgalat::showCurrentPoint);
    connect(&p, &db::Dataset::stateChanged, this, &TFormKockazat_PszVizsgalat::showCurrentPoint);
    connect(&p, &db::Dataset::dataChanged, this, [this](db::Field *f) {
        // The signal may come without a field, hence the test of f. Setting the risk level in
        // HarmChanged concerns the field kockazat, so a signal raised by it does not lead back
        // into HarmChanged.
        if (f && f->fieldName().compare(QLatin1String("artalom"), Qt::CaseInsensitive) == 0)
            HarmChanged();
        showCurrentPoint();
    });
    DBGridPont->tableModel().rowColor = [this](int row) { return PointDepthColor(DBGridPont, row); };
    // Headings are not edited (Enter on them does nothing).
    points().routines().canEdit.add(
        [this] {
            // A point already being edited stays editable; otherwise the current row must be an
            // end point, which is engedely "1".
            const db::Query &q = points().dataset();
            return q.isEditing() ||
                   (!q.isEmpty() && q.fieldByName(QStringLiteral("engedely")).asString() == QLatin1String("1"));
        },
        this);

    // The list's own rules.
    master().routines().insertAction.add([this](const auto &) { NewExamination(); }, this);
    // The standard delete goes on only when neither the examination nor a point is being edited.
    master().routines().deleteAction.add(
        [this](const auto &next) {
            if (!editingGuard())
                next();
        },
        this);
    master().routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("vizsgálathoz")), this);
    // A deleted examination leaves a gap in the serial numbers, which the renumbering closes.
    master().routines().afterDelete.add([this] { RenumberExaminations(); }, this);
    // The heading is set first, while the saved row is still current; the renumbering then closes
    // and reopens the list.
    master().routines().afterSave.add(
        [this] {
            PanelTorzsNev->setText(master().dataset().fieldByName(QStringLiteral("nev")).asString());
            RenumberExaminations();
        },
        this);
    connect(&m, &db::Dataset::rowChanged, this, [this] {
        const db::Query &e = master().dataset();
        if (e.active() && !e.isEmpty())
            PanelTorzsNev->setText(e.fieldByName(QStringLiteral("nev")).asString());
    });
    // Sorting is done by the server: the click changes the order of the query and runs it again.
    connect(DBGridTorzs, &ui::DBGrid::titleClicked, this, [this](int column, const QString &) { SortBy(column); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // The points page needs an examination. The jump back to page 0 raises the signal again,
        // but with an index that fails the condition.
        const db::Query &e = master().dataset();
        if (index == 1 && (!e.active() || e.isEmpty()))
            PageControl->setCurrentIndex(0);
    });

    // The report is given the examination dataset and the site query themselves, so it works with
    // the rows that are current there when it prints.
    report = std::make_unique<ExaminationReport>(m, ZQueryTelephely);
    master().routines().setPrintHandler([this] { PrintReport(); });
    points().routines().setPrintHandler([this] { PrintReport(); });
    // Either page prints the master's report.
    const auto print = [this](const auto &) {
        // Printing from either page is refused while something is unsaved.
        if (!editingGuard())
            master().routines().DoPrint();
    };
    master().routines().printAction.add(print, this);
    points().routines().printAction.add(print, this);
}

TFormKockazat_PszVizsgalat::~TFormKockazat_PszVizsgalat() = default;

db::Connection &TFormKockazat_PszVizsgalat::connection() const { return *master().dataset().connection(); }

QVariant TFormKockazat_PszVizsgalat::workingPartner() const { return WorkingPartner(); }

QVariant TFormKockazat_PszVizsgalat::workingSite() const { return WorkingSite(); }

// The conditions are fixed and just the order varies: 0 sorts by serial number, any other value by
// name. Column 0 of the grid is sorszam and column 1 is nev, so SortBy can store the clicked
// column directly.
QStringList TFormKockazat_PszVizsgalat::listSql() const
{
    return {QStringLiteral("select *"), QStringLiteral("from kockazat_pszelemzes"),
            QStringLiteral("where (kockazat_pszelemzes_pkod=:pkod) and (kockazat_pszelemzes_tkod=:tkod)"),
            sortColumn_ == 0 ? QStringLiteral("order by sorszam") : QStringLiteral("order by nev")};
}

// Makes sure the user's row is loaded and current, then gives the list its SQL and the partner and
// site parameters.
void TFormKockazat_PszVizsgalat::prepareQueries()
{
    // The working partner and site are the logged-in user's.
    db::Query &u = DM().ZQueryUser;
    // A query that is already open is left where it stands. If opening fails, the error is handled
    // by ui::guarded and the method goes on.
    if (!u.active())
        ui::guarded([&u] {
            u.open();
            u.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
        });
    db::Query &m = master().dataset();
    m.sql = listSql();
    m.setParam(QStringLiteral("pkod"), workingPartner());
    m.setParam(QStringLiteral("tkod"), workingSite());
}

void TFormKockazat_PszVizsgalat::FormShow()
{
    // Set before the base class's FormShow, so that a list query prepared in there is already
    // ordered by name.
    sortColumn_ = 1;
    MasterDetailWindow::FormShow();
    // The bold title marks the sort column and must agree with sortColumn_, here 1, the name.
    DBGridTorzs->tableModel().setTitleBold(0, false);
    DBGridTorzs->tableModel().setTitleBold(1, true);
    ui::guarded([this] {
        // Closed and reopened with the current partner, since the working partner may differ from
        // the last time the window was shown. The cursor is then placed on the working site.
        ZQueryTelephely.close();
        ZQueryTelephely.setParam(QStringLiteral("parampkod"), workingPartner());
        ZQueryTelephely.open();
        ZQueryTelephely.locate(QStringLiteral("telephely_kod"), workingSite());
    });
    // Paired with closeTowns in FormClose.
    KeltHely->openTowns();
    PanelDuplicate->hide();
    PanelAlap->show();
}

void TFormKockazat_PszVizsgalat::FormClose()
{
    KeltHely->closeTowns();
    MasterDetailWindow::FormClose();
}

// Returns true, after warning the user, when an examination or a point is being edited. The
// commands that replace rows behind the datasets call it first, because a reload would meet an
// unfinished edit.
bool TFormKockazat_PszVizsgalat::editingGuard()
{
    if (master().dataset().isEditing() || points().dataset().isEditing()) {
        ui::showWarning(kEditGuardText, kUserWarningTitleBang);
        return true;
    }
    return false;
}

// Runs the list query in the current order. The partner and site parameters are not set again
// here; they are those bound in prepareQueries.
void TFormKockazat_PszVizsgalat::reopenList()
{
    db::Query &m = master().dataset();
    ui::guarded([&] {
        m.close();
        m.sql = listSql();
        m.open();
    });
}

// Creates an examination from a chosen template: one row for the examination and one for each
// template point, in one transaction. Nothing is stored until the choice is made, so cancelling
// the picker leaves no empty row behind.
void TFormKockazat_PszVizsgalat::NewExamination()
{
    if (editingGuard())
        return;
    db::Query &templates = ZQueryKockazat_PszMinta;
    if (!ui::guarded([&] {
            // Reopened each time, so that templates added or renamed since the last choice are
            // offered.
            templates.close();
            templates.open();
        }))
        return;
    if (templates.isEmpty()) {
        templates.close();
        ui::showMessage(QStringLiteral("Nincsen felvéve mintajegyzőkönyv!"));
        return;
    }
    if (!pick(templates, QStringLiteral("Kockázatelemzési minta kiválasztása"), FFindType::PartialKey)) {
        templates.close();
        return;
    }
    // Key and name are taken from the chosen row before the query is closed.
    const QVariant source = templates.fieldByName(QStringLiteral("kockazat_pszminta_kod")).value();
    const QString name = templates.fieldByName(QStringLiteral("nev")).asString();
    templates.close();
    // Stays null unless the user's kelthely_van flag is set, and the examination then starts with
    // no place of issue.
    QVariant place;
    if (CurrentUserFlag(QStringLiteral("kelthely_van")))
        place = CurrentUserValue(QStringLiteral("kelthely"));
    const AuditStamp stamp = AuditStamp::now();
    ui::JobProgress job(this);
    // The returned object must be kept in a variable: the progress panel is hidden when it is
    // destroyed, which happens on every way out of this method.
    const auto hide = showPointCopy(job, source, QStringLiteral("kockazat_pszmintapont"));
    QVariant added;
    ui::guarded([&] {
        db::runInTransaction(&connection(), [&] {
            // The date of issue is the database server's current date. The serial number is not
            // given here; RenumberExaminations fills it after the commit.
            const QVariant exam = keyOf(connection().exec(
                QStringLiteral("insert into kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod,"
                               " nev, kelthely, datum_kelt, printdolgozo, printszoveg, jeloles, c_userid, c_date,"
                               " c_time) values ($1, $2, $3, $4, current_date, false, false, false, $5, $6,"
                               " $7) returning kockazat_pszelemzes_kod"),
                {workingPartner(), workingSite(), name, place, stamp.user, stamp.date, stamp.time}));
            // Both %1 marks are replaced by the same column list, so the target columns and the
            // selected ones keep the same order. Numbers and parent links are taken over as they
            // are, because a parent is named by its number within the same owner. Each point
            // starts with megallapitas false.
            connection().exec(QStringLiteral("insert into kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, %1,"
                                             " megallapitas, c_userid, c_date, c_time) select $1, %1, false, $3, $4,"
                                             " $5 from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $2"
                                             " order by sorszamszov")
                                  .arg(QString::fromLatin1(kTemplatePointColumns)),
                              {exam, source, stamp.user, stamp.date, stamp.time});
            job.set(ProgressBarTorles, ProgressBarTorles->maximum());
            job.paintNow();
            // Handed out of the transaction so that the list can be placed on the new row.
            added = exam;
        });
        // Reached only after the commit: if the transaction throws, ui::guarded takes over and the
        // list stays as it was.
        RenumberExaminations(added);
    });
}

// Copies an examination, possibly of another partner or site, to the working partner and site,
// with its points and findings.
void TFormKockazat_PszVizsgalat::CopyExamination()
{
    if (editingGuard())
        return;
    db::Query &sources = ZQueryCopy_Psz;
    if (!ui::guarded([&] {
            // Only the examinations of the partners this login sees.
            const PartnerScope scope = CurrentPartnerScope();
            // An empty condition means that no restriction applies, and the where line is then
            // left out altogether.
            const QString reach = PartnerScopeCondition(QStringLiteral("kockazat_pszelemzes_pkod"), scope);
            sources.close();
            // The text is rebuilt at each call, because the condition is appended to it and
            // depends on the scope of the login.
            sources.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszelemzes")};
            if (!reach.isEmpty())
                sources.sql << QStringLiteral("where ") + reach;
            sources.sql << QStringLiteral("order by nev");
            // Follows the complete SQL text, since the parameters it binds belong to the condition
            // just added.
            BindPartnerScope(sources, scope);
            sources.open();
        }))
        return;
    if (sources.isEmpty()) {
        sources.close();
        ui::showMessage(QStringLiteral("Nincsen másolható jegyzőkönyv"));
        return;
    }
    if (!pick(sources, QStringLiteral("Pszichoszociális felmérő kiválasztása"), FFindType::PartialKey)) {
        sources.close();
        return;
    }
    // Read before the close, while the chosen row is still current.
    const QVariant source = sources.fieldByName(kExamKey).value();
    sources.close();
    // One stamp serves the examination and its points, so both show the same user and time of
    // creation.
    const AuditStamp stamp = AuditStamp::now();
    ui::JobProgress job(this);
    const auto hide = showPointCopy(job, source, QStringLiteral("kockazat_pszelemzespont"));
    CopyName name;
    QVariant added;
    // The copied columns include the source's serial number, which may belong to another site's
    // sequence. RenumberExaminations gives the copy its proper number after the commit.
    const bool copied = ui::guarded([&] {
        db::runInTransaction(&connection(), [&] {
            // Worked out inside the transaction, and kept in a variable outside it for the message
            // after the copy.
            name = CopyNameForRow(connection(), QStringLiteral("kockazat_pszelemzes"), QStringLiteral("nev"),
                                  QStringLiteral("kockazat_pszelemzes_kod"), source);
            // The employee belongs to the source's site: a copy to another
            // partner or site leaves it out.
            const QVariant copy = keyOf(connection().exec(
                QStringLiteral(
                    "insert into kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod,"
                    " kockazat_pszelemzes_dkod, dolgozonev, nev, %1, c_userid, c_date, c_time)"
                    " select $2, $3,"
                    " case when kockazat_pszelemzes_pkod = $2 and kockazat_pszelemzes_tkod = $3"
                    " then kockazat_pszelemzes_dkod end,"
                    " case when kockazat_pszelemzes_pkod = $2 and kockazat_pszelemzes_tkod = $3 then dolgozonev end,"
                    " $7, %1, $4, $5, $6"
                    " from kockazat_pszelemzes where kockazat_pszelemzes_kod = $1"
                    " returning kockazat_pszelemzes_kod")
                    .arg(QString::fromLatin1(kCopiedColumns)),
                {source, workingPartner(), workingSite(), stamp.user, stamp.date, stamp.time, name.name}));
            // The source may have been deleted between the choice and the insert. The select then
            // yields no row and keyOf returns null; throwing here stops the copy before any points
            // are written for a missing owner.
            if (copy.isNull())
                throw std::runtime_error("A másolandó vizsgálat már nem létezik.");
            // The findings come along through kExamPointColumns, which is why megallapitas is not
            // set to false as in NewExamination.
            connection().exec(QStringLiteral("insert into kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, %1,"
                                             " c_userid, c_date, c_time) select $1, %1, $3, $4, $5"
                                             " from kockazat_pszelemzespont where kockazat_pszelemzespont_tkod = $2"
                                             " order by sorszamszov")
                                  .arg(QString::fromLatin1(kExamPointColumns)),
                              {copy, source, stamp.user, stamp.date, stamp.time});
            job.set(ProgressBarTorles, ProgressBarTorles->maximum());
            job.paintNow();
            added = copy;
        });
        RenumberExaminations(added);
    });
    if (copied)
        TellShortenedCopyName(name);
}

// Shows the progress panel for a copy and returns a guard that puts it back. The count sets the
// length of the bar and has no influence on the copy; if counting fails, the length is 0 and the
// copy still goes on.
std::shared_ptr<void> TFormKockazat_PszVizsgalat::showPointCopy(ui::JobProgress &job, const QVariant &source,
                                                                 const QString &pointTable)
{
    int points = 0;
    ui::guarded([&] {
        // The owner column is formed from the table name: kockazat_pszmintapont gives
        // kockazat_pszmintapont_tkod. Both point tables follow this pattern, and a table passed
        // here has to.
        points = db::ResultRows(connection().exec(QStringLiteral("select count(*) from %1 where %1_tkod = $1").arg(pointTable),
                                                  {source}))
                     .integer(0, 0);
    });
    // The original caption is saved because the label is only borrowed for the copy; the guard
    // restores it.
    const QString caption = progressLabel->text();
    progressLabel->setText(QStringLiteral("Pontok másolása"));
    PanelProgress->raise();
    job.show(PanelProgress);
    job.start(ProgressBarTorles, points);
    // A shared_ptr made from nullptr with a deleter still owns something and runs the deleter when
    // its last copy goes. No object is managed; the deleter alone is wanted, so that cleaning up
    // also happens on an early return or an exception.
    return std::shared_ptr<void>(nullptr, [this, caption](void *) {
        ProgressBarTorles->reset();
        PanelProgress->hide();
        progressLabel->setText(caption);
    });
}

// Numbers the site's examinations 1, 2, 3 in the order of their keys, then reloads the list sorted
// by name. The caller may name the examination to stand on; without it the current row is kept.
void TFormKockazat_PszVizsgalat::RenumberExaminations(const QVariant &stayOn)
{
    // Every examination of the site, not only the page on screen; only the
    // numbers that change are written.
    std::vector<QVariant> params = {workingPartner(), workingSite()};
    // The stamp values become $3 to $5, so partner and site must already be in the list as $1 and
    // $2.
    for (const QVariant &v : AuditStamp::now().params())
        params.push_back(v);
    ui::guarded([&] {
        db::runInTransaction(&connection(), [&] {
            // With keys 12, 15 and 20 numbered 1, 2 and 3, deleting 15 gives 20 the number 2, and
            // 12 is not written at all. "is distinct from" also catches a new row whose number is
            // null; a plain <> would skip it.
            connection().exec(
                QStringLiteral("update kockazat_pszelemzes e set sorszam = n.rn, m_userid = $3, m_date = $4,"
                               " m_time = $5 from (select kockazat_pszelemzes_kod as k, row_number() over"
                               " (order by kockazat_pszelemzes_kod) as rn from kockazat_pszelemzes"
                               " where kockazat_pszelemzes_pkod = $1 and kockazat_pszelemzes_tkod = $2) n"
                               " where e.kockazat_pszelemzes_kod = n.k and e.sorszam is distinct from n.rn"),
                params);
        });
    });
    // The list stays on the row the user works with (the saved, the new or
    // the copied examination, the one after a deleted one), as every list
    // stands on its row after a reload.
    db::Query &m = master().dataset();
    // Must be read before reopenList, which closes the dataset and loses its position. An
    // examination passed by the caller takes precedence over the current row.
    const QVariant key = stayOn.isValid() ? stayOn
                         : (m.active() && !m.isEmpty()) ? m.fieldByName(kExamKey).value()
                                                        : QVariant();
    // The reload goes back to the order by name whatever the user had chosen, and the titles below
    // are set to match.
    sortColumn_ = 1;
    reopenList();
    // Searched by key, because the renumbering may have changed the serial number.
    if (!key.isNull())
        ui::guarded([&] { m.locate(kExamKey, key); });
    DBGridTorzs->tableModel().setTitleBold(0, false);
    DBGridTorzs->tableModel().setTitleBold(1, true);
}

// Reorders the list by the clicked column. Unlike RenumberExaminations it does not search for the
// former row afterwards.
void TFormKockazat_PszVizsgalat::SortBy(int column)
{
    // listSql knows two orders, so a click on another column is ignored.
    if (column != 0 && column != 1)
        return;
    sortColumn_ = column;
    reopenList();
    DBGridTorzs->tableModel().setTitleBold(0, column == 0);
    DBGridTorzs->tableModel().setTitleBold(1, column == 1);
}

// The site's employees, read straight from the employee table.
void TFormKockazat_PszVizsgalat::openEmployees()
{
    // Closed first, so that the new text and parameters apply; partner and site are read again at
    // each call.
    ZQueryDolgozo.close();
    ZQueryDolgozo.sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo"),
                         QStringLiteral("where (dolgozo_pkod=:pkod) and"), QStringLiteral("(dolgozo_tkod=:tkod)"),
                         QStringLiteral("order by nev")};
    ZQueryDolgozo.setParam(QStringLiteral("pkod"), workingPartner());
    ZQueryDolgozo.setParam(QStringLiteral("tkod"), workingSite());
    ZQueryDolgozo.open();
}

// Puts a chosen employee on the current examination. In an edit already under way the change
// becomes part of it and is saved or cancelled with it; in a browsed row it is saved at once.
void TFormKockazat_PszVizsgalat::ChooseEmployee()
{
    db::Query &m = master().dataset();
    // An empty list is accepted while a row is being edited, since there is then something to
    // write into.
    if (!m.active() || (m.isEmpty() && !m.isEditing()))
        return;
    if (!ui::guarded([this] { openEmployees(); }) || ZQueryDolgozo.isEmpty())
        return;
    // Noted before the change, because changing the row may itself put the dataset into edit and
    // hide how it started.
    const bool wasBrowsing = m.state() == db::DatasetState::Browse;
    if (!pick(ZQueryDolgozo, QStringLiteral("Vizsgálati minták"), FFindType::CaseInsensitive))
        return;
    // The name and the key of the chosen employee, as one change of the row.
    const QVariant name = ZQueryDolgozo.fieldByName(QStringLiteral("nev")).value();
    // The key is written together with the name, so the printed name and the linked employee stay
    // in step.
    const QVariant employee = ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).value();
    if (!ChangeCurrentRow(m, [&] {
            m.fieldByName(QStringLiteral("dolgozonev")).setValue(name);
            m.fieldByName(QStringLiteral("kockazat_pszelemzes_dkod")).setValue(employee);
        }) ||
        !wasBrowsing)
        return;
    // A browsed examination is saved with its new employee at once.
    SaveChangedRow(m);
}

// Brings the controls into line with the current point. The finding box is shown for an end point
// and the harm group for a marked one; with no current row both are hidden. Since it reads the
// dataset afresh each time, it can be called from any signal in any order.
void TFormKockazat_PszVizsgalat::showCurrentPoint()
{
    const db::Query &p = points().dataset();
    const bool any = p.active() && !p.isEmpty();
    const bool endPoint = any && p.fieldByName(QStringLiteral("engedely")).asString() == QLatin1String("1");
    const bool marked = any && p.fieldByName(QStringLiteral("megallapitas")).asBoolean();
    if (findingCheck)
        findingCheck->setVisible(endPoint);
    if (pointGroup)
        pointGroup->setVisible(marked);
}

// Derives the risk level from the harm: "gyakori behatás" gives "Lényeges". A text that is not on
// the scale has no level, and kockazat is then set to null, so no level of an earlier harm is left
// behind.
void TFormKockazat_PszVizsgalat::HarmChanged()
{
    db::Query &p = points().dataset();
    // A change signalled outside an edit must not write to the row.
    if (!p.isEditing())
        return;
    const QString level = LevelOfHarm(p.fieldByName(QStringLiteral("artalom")).asString());
    db::Field &kockazat = p.fieldByName(QStringLiteral("kockazat"));
    // Writing only a different level avoids a needless change of the row.
    if (kockazat.asString() != level)
        kockazat.setValue(level.isEmpty() ? QVariant() : QVariant(level));
}

// Sets or clears the finding on all points of the current examination with one statement, then
// reloads them. It changes megallapitas and the modification stamps; harm and level stay as they
// were.
void TFormKockazat_PszVizsgalat::MarkAll(bool marked)
{
    if (editingGuard())
        return;
    db::Query &m = master().dataset();
    if (!m.active() || m.isEmpty())
        return;
    // The order fixes the placeholders: examination $1, mark $2, then the stamp as $3 to $5.
    std::vector<QVariant> params = {m.fieldByName(kExamKey).value(), marked};
    for (const QVariant &v : AuditStamp::now().params())
        params.push_back(v);
    ui::guarded([&] {
        db::runInTransaction(&connection(), [&] {
            connection().exec(QStringLiteral("update kockazat_pszelemzespont set megallapitas = $2, m_userid = $3,"
                                             " m_date = $4, m_time = $5 where kockazat_pszelemzespont_tkod = $1"),
                              params);
        });
        // The update went past the dataset, so the points are read again to show the new marks.
        // This comes after the commit and is not reached if the update fails.
        db::Query &p = points().dataset();
        p.close();
        p.open();
    });
}

void TFormKockazat_PszVizsgalat::ShowRiskLevels()
{
    // The window is requested when needed and shown modally; without one nothing happens.
    if (auto *levels = programWindow<TFormHelp8>())
        ui::Dialogs::current().exec(*levels);
}

// Loads the report's data anew for each print. When load returns false no preview is opened.
void TFormKockazat_PszVizsgalat::PrintReport()
{
    if (!report->load())
        return;
    PreviewReport(report->composite(), this);
}

} // namespace zenka
