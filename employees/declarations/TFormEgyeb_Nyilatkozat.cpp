/*
 * Keeps the health declarations of one partner and site and prints them. A new one passes through
 * a fixed chain: the insert action calls prepareInsert, which either refuses or marks the eligible
 * employees in the masol column; the insert then goes on, and stampNewRow fills the row from the
 * picked employee, the user and the owner, or aborts it. ZQueryDolgozo serves both as the window's
 * employee list and as the pick list, so it is narrowed to the marked rows for the pick and
 * widened again afterwards. The printed page is built once, from closures that read the current
 * row later.
 */
#include "employees/declarations/TFormEgyeb_Nyilatkozat.h"

#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/PostcodeTownLookup.h"
#include "core/controls/ShowOnlyColumns.h"
#include "core/templates/EditorPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/FormValue.h"
#include "employers/codes/PickStreet.h"
#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace zenka {

namespace {

const QString kTable = QStringLiteral("egyeb_nyilatkozat");
const QString kEmployeeKey = QStringLiteral("egyeb_nyilatkozat_dkod");
const QString kWarningTitle = QStringLiteral("Figyelmeztetés a felhasználónak!");

// The pkod and tkod parameters are left open here and filled by prepareQueries. Several names
// double as lookup keys: the constructor asks for GroupBoxOrvos, prepareInsert for dbesorolas and
// StreetClick for ocim, so a rename here has to be carried over there.
RecordWindowDecl declarationDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormEgyeb_Nyilatkozat");
    s.caption = QStringLiteral("Egészségügyi nyilatkozat");
    s.datasetName = QStringLiteral("ZQueryEgyeb_Nyilatkozat");
    s.sql = {QStringLiteral("select * "), QStringLiteral("from egyeb_nyilatkozat"),
             QStringLiteral("where (egyeb_nyilatkozat_pkod=:pkod) and"), QStringLiteral("(egyeb_nyilatkozat_tkod=:tkod)"),
             QStringLiteral("order by dnev")};
    s.table = kTable;
    s.key = QStringLiteral("egyeb_nyilatkozat_kod");
    s.gridColumns = {{QStringLiteral("dnev"), QStringLiteral("Dolgozó neve"), 250},
                     {QStringLiteral("danyn"), QStringLiteral("Anyja neve"), 220},
                     {QStringLiteral("datum_szuletes"), QStringLiteral("Születési idő"), 110}};
    // The person's copied data in framed labels; the rest is edited.
    s.editors = {
        infoLabel("dnev", "Dolgozó neve:").minWidth(220),
        infoLabel("dleanykorinev", "Születési név:").minWidth(220),
        infoLabel("danyn", "Anyja neve:"),
        infoLabel("dszhely", "Születés helye:"),
        infoLabel("datum_szuletes", "Ideje:"),
        infoLabel("dtaj", "TAJ szám:"),
        infoLabel("disz", "Lakcíme:"),
        infoLabel("dtelepules", ""),
        infoLabel("dcim", "").span(2),
        suggestCombo("dbesorolas", "Besorolás:", {QStringLiteral("Tanuló"), QStringLiteral("Munkanélküli")}),
    };
    // In the physician's group the editors with an empty caption continue the address begun by
    // "Címe:", with the street spanning both columns.
    s.editorGroups = {
        {QStringLiteral("GroupBoxNyilatkozat"), QStringLiteral(" Munkavállaló nyilatkozata "),
         {memo("dnyilatkozat", "", 3).named("DBMemoNyilatkozat")}, 1},
        {QStringLiteral("GroupBoxOrvos"), QStringLiteral(" Elbíráló orvos "),
         {edit("onev", "Neve:"), edit("otelefon", "Telefon:"), edit("oisz", "Címe:"), edit("otelepules", ""),
          edit("ocim", "").named("CimDBEdit").span(2)},
         2},
    };
    s.firstEditor = QStringLiteral("dbesorolas");
    s.searchField = QStringLiteral("dnev");   // as typed: a case-sensitive prefix
    s.clientSize = QSize(900, 640);
    s.routines = RoutineOptions::noReloadAfterDelete();
    s.routines.inserts.pickFirst = true;   // the new row needs an eligible employee picked
    return s;
}

// Prepares one of the window's list queries. They are read only because declarations are written
// through dataset(), and the masol flag is set by a separate update statement.
void setupQuery(db::Query &q, const char *name, QStringList sql)
{
    q.setObjectName(QString::fromLatin1(name));
    q.readOnly = true;
    q.sql = std::move(sql);
}

// The pick keeps a pointer to the list query, so that query must live as long as the pick; here
// both are members of the window. The caller still has to set DataSource and DataField, which name
// the target of the choice. The caption is decoded as UTF-8 because it holds accented letters,
// while the column names are plain ASCII.
void setupPick(TDBSelectData &pick, const char *caption, db::Query &list, const char *listField, const char *keyField)
{
    pick.DialogCaption = QString::fromUtf8(caption);
    pick.FindOptions = FFindType::CaseInsensitive;
    pick.WriteField = FWriteFieldType::wfClear;
    pick.ColorPanelNav = ui::colorFromBgr(33023);
    pick.ColorGrid = ui::colorFromBgr(15917469);
    pick.ColorGridFixed = ui::colorFromBgr(15645263);
    pick.ColorGridRows = ui::colorFromBgr(4111344);
    pick.ListSource = &list;
    pick.ListField = QString::fromLatin1(listField);
    pick.KeyField = QString::fromLatin1(keyField);
}

const report::Font kTitleFont(QStringLiteral("Tahoma"), 18, true);
const report::Font kText(QStringLiteral("Tahoma"), 12);
const report::Font kBold(QStringLiteral("Tahoma"), 12, true);
const report::Font kSmall(QStringLiteral("Tahoma"), 10);

} // namespace

// Builds the statement line by line, since the optional condition has to stand between the where
// part and the order by. With onlyMarked false it has five lines, with true six.
QStringList TFormEgyeb_Nyilatkozat::EmployeeSql(bool onlyMarked)
{
    QStringList sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo"),
                       QStringLiteral("where (dolgozo_pkod=:pkod) and"), QStringLiteral("(dolgozo_tkod=:tkod) ")};
    // The masol values are only as fresh as the last MarkEligibleEmployees call, so that call has
    // to come before a list opened with this condition.
    if (onlyMarked)
        sql << QStringLiteral("and (masol=true) ");
    sql << QStringLiteral("order by nev");
    return sql;
}

// Sets the flag in both directions: exists yields true or false and never null, so marks left from
// an earlier insert are cleared for employees who no longer qualify.
void TFormEgyeb_Nyilatkozat::MarkEligibleEmployees(db::Connection &connection, int partnerKod, int siteKod)
{
    // One statement over the same rows the row-by-row marking would touch;
    // a scratch flag, so no audit stamps.
    db::Query mark(&connection);
    // The subquery ties the examination to the employee and also to the same partner and site, so
    // an examination marked at another site does not count here.
    mark.sql = {QStringLiteral("update dolgozo set masol = exists (select 1 from dolgozo_alap"),
                QStringLiteral("  where (dolgozo_alap_dkod=dolgozo_kod) and (dolgozo_alap_pkod=:pkod) and"),
                QStringLiteral("  (dolgozo_alap_tkod=:tkod) and (be_jarvany=true))"),
                QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)")};
    mark.setParam(QStringLiteral("pkod"), partnerKod);
    mark.setParam(QStringLiteral("tkod"), siteKod);
    mark.execSql();
}

TFormEgyeb_Nyilatkozat::TFormEgyeb_Nyilatkozat(QWidget *parent)
    : RecordWindow(declarationDecl(), parent)
{
    setupQuery(ZQueryDolgozo, "ZQueryDolgozo", EmployeeSql(false));
    setupQuery(ZQueryDolgozo_Alap, "ZQueryDolgozo_Alap",
               {QStringLiteral("select dolgozo_alap_dkod "), QStringLiteral("from dolgozo_alap"),
                QStringLiteral("where (dolgozo_alap_pkod=:pkod) and"), QStringLiteral("(dolgozo_alap_tkod=:tkod) and"),
                QStringLiteral("(be_jarvany=true)"), QStringLiteral("order by dolgozo_alap_dkod")});
    setupQuery(ZQueryDolgozo_Feor, "ZQueryDolgozo_Feor",
               {QStringLiteral("select * "), QStringLiteral("from dolgozo_feor"),
                QStringLiteral("where (dolgozo_feor_dkod=:dkod)"), QStringLiteral("order by feor")});
    // The three lists share the connection of the main dataset and are registered with the window
    // by addDataset.
    for (db::Query *q : {&ZQueryDolgozo, &ZQueryDolgozo_Alap, &ZQueryDolgozo_Feor}) {
        q->setConnection(dataset().connection());
        addDataset(q);
    }
    // The pick lists show the name and the job title; their other columns serve the copy.
    ShowOnlyColumns(ZQueryDolgozo, {QStringLiteral("nev"), QStringLiteral("anyn"), QStringLiteral("datum_szuletes")},
                    {QStringLiteral("Dolgozó neve"), QStringLiteral("Anyja neve"), QStringLiteral("Születési idő")});
    ShowOnlyColumns(ZQueryDolgozo_Feor, {QStringLiteral("feor"), QStringLiteral("beosztas")},
                    {QStringLiteral("FEOR"), QStringLiteral("Beosztás")});
    setupPick(DBSelectDataDolgozo, "Dolgozó kiválasztása", ZQueryDolgozo, "nev", "dolgozo_kod");
    // stampNewRow does not set egyeb_nyilatkozat_dkod itself; this binding is what ties the picked
    // employee's dolgozo_kod to that column of the new row.
    DBSelectDataDolgozo.DataSource = &dataset();
    DBSelectDataDolgozo.DataField = kEmployeeKey;
    // The list field and the key field are both beosztas, so the declaration stores the wording of
    // the job title and not a reference to the dolgozo_feor row.
    setupPick(DBSelectDataTevekenyseg, "Tevékenység kiválasztása", ZQueryDolgozo_Feor, "beosztas", "beosztas");
    DBSelectDataTevekenyseg.DataSource = &dataset();
    DBSelectDataTevekenyseg.DataField = QStringLiteral("dtevekenyseg");

    // The activity with its pick button beside it.
    auto *activityCaption = new QLabel(QStringLiteral("Tevékenységi kör:"), PanelAlap);
    // Created by hand and not through declarationDecl, so that caption, editor and pick button can
    // be laid out in one row.
    QWidget *activity = CreateEditor(editors::edit(QStringLiteral("dtevekenyseg"), QStringLiteral("Tevékenységi kör:"))
                                         .named(QStringLiteral("DBEditTevekenyseg")),
                                     dataset(), PanelAlap);
    activity->setMinimumWidth(420);
    activityCaption->setBuddy(activity);
    NyilvSpeedButton = ui::textButton(PanelAlap, QStringLiteral("NyilvSpeedButton"), QStringLiteral("..."),
                                      QStringLiteral("Tevékenység kiválasztása"));
    AddWidgetRow(PanelAlap, {activityCaption, activity, NyilvSpeedButton});
    // The name has to match the group declared in declarationDecl, otherwise the street button is
    // not created.
    if (QGroupBox *doctor = editorGroup(QStringLiteral("GroupBoxOrvos"))) {
        SpeedButtonUtca = ui::textButton(doctor, QStringLiteral("SpeedButtonUtca"), QStringLiteral("Utcanév választás"),
                                         QStringLiteral("Közterület nevek"));
        AddWidgetRow(doctor, {SpeedButtonUtca});
    }
    DBEditKeltHely = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), PanelAlap);
    // The place editor brings its own towns query, which needs a connection before FormShow opens
    // the towns; FormClose closes them again.
    DBEditKeltHely->ZQueryHelyseg.setObjectName(QStringLiteral("ZQueryFixData_Helyseg"));
    DBEditKeltHely->ZQueryHelyseg.setConnection(dataset().connection());
    DBEditKeltHely->bind(&dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(PanelAlap, QStringLiteral("Kelt helye:"), DBEditKeltHely);
    QWidget *signed_ = CreateEditor(editors::dateEdit(QStringLiteral("datum_kelt"), QStringLiteral("Kelt:"))
                                        .named(QStringLiteral("DBDateEditKelt")),
                                    dataset(), PanelAlap);
    AddCaptionedWidget(PanelAlap, QStringLiteral("Kelt:"), signed_);

    connect(NyilvSpeedButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { ActivityClick(); }); });
    connect(SpeedButtonUtca, &QToolButton::clicked, this, [this] { ui::guarded([this] { StreetClick(); }); });

    // Couples the physician's postcode with the town while the user edits. stampNewRow has to
    // suspend this coupling while it copies a finished address.
    LinkPostcodeAndTown(dataset(), QStringLiteral("oisz"), QStringLiteral("otelepules"), this);
    // Wraps the insert action. The insert goes on only when next is called, so returning early
    // leaves the dataset untouched.
    routines().insertAction.add(
        [this](const auto &next) {
            // The editing test comes first, so that a click during an edit neither shows the
            // warnings of prepareInsert nor rewrites the marks.
            if (IsEditing() || !prepareInsert())
                return;
            next();
        },
        this);
    // Runs after the dataset has entered the new row, which is why stampNewRow can write fields
    // directly and has to abort if no employee is chosen.
    dataset().afterInsert.add([this](db::Dataset &row) { stampNewRow(row); }, this);
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Dolgozóhoz")), this);
    // The report is built once, before the print handler that previews it can run. Its texts are
    // closures, so later row changes need no rebuild.
    buildReport();
    routines().setPrintHandler([this] { PreviewReport(DeclarationPrintout, this); });
    StepSplashPrintProgress(1);
}

TFormEgyeb_Nyilatkozat::~TFormEgyeb_Nyilatkozat() = default;

int TFormEgyeb_Nyilatkozat::workingPartner() const { return WorkingPartner(); }

int TFormEgyeb_Nyilatkozat::workingSite() const { return WorkingSite(); }

// The user's row is located first, because the partner and site that limit the declarations are
// those the user is working with.
void TFormEgyeb_Nyilatkozat::prepareQueries()
{
    LocateCurrentUser();
    dataset().setParam(QStringLiteral("pkod"), workingPartner());
    dataset().setParam(QStringLiteral("tkod"), workingSite());
}

// The base class shows the window first; the employee list, which prepareInsert relies on, is
// loaded after it.
void TFormEgyeb_Nyilatkozat::FormShow()
{
    RecordWindow::FormShow();
    ui::guarded([this] {
        // Without a current user there is no partner or site to filter by, so the employee list
        // and the towns are not loaded. The return leaves only this lambda, and the grid still
        // gets the focus below.
        if (!LocateCurrentUser())
            return;
        // The full statement is set again, together with fresh parameters, because the working
        // site can differ from the last time the window was shown.
        ZQueryDolgozo.close();
        ZQueryDolgozo.sql = EmployeeSql(false);
        ZQueryDolgozo.setParam(QStringLiteral("pkod"), workingPartner());
        ZQueryDolgozo.setParam(QStringLiteral("tkod"), workingSite());
        ZQueryDolgozo.open();
        ZQueryDolgozo.first();
        if (dataset().active())
            dataset().first();
        DBEditKeltHely->openTowns();
    });
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Closes the towns opened by FormShow before the base class closes the window.
void TFormEgyeb_Nyilatkozat::FormClose()
{
    DBEditKeltHely->closeTowns();
    RecordWindow::FormClose();
}

// Decides whether an insert may start and prepares the data for the pick. The checks run from
// cheap to costly: the list already loaded, then a query for marked examinations, and only then
// the update of the flags. A false result means that a warning has been shown and nothing was
// marked.
bool TFormEgyeb_Nyilatkozat::prepareInsert()
{
    // Tests the list loaded by FormShow without a new query. stampNewRow restores the full list
    // after each pick, so an empty one here means that the site has no employees.
    if (!ZQueryDolgozo.active() || ZQueryDolgozo.isEmpty()) {
        ui::showWarning(QStringLiteral("Nincsen felvehető dolgozó az adatbázisban!"), kWarningTitle);
        return false;
    }
    if (QWidget *first = editor(QStringLiteral("dbesorolas")))
        first->setFocus(Qt::OtherFocusReason);
    LocateCurrentUser();
    // Reopened at each insert, so that examinations recorded since the last one are taken into
    // account.
    ZQueryDolgozo_Alap.close();
    ZQueryDolgozo_Alap.setParam(QStringLiteral("pkod"), workingPartner());
    ZQueryDolgozo_Alap.setParam(QStringLiteral("tkod"), workingSite());
    ZQueryDolgozo_Alap.open();
    // The answer is kept in a variable because the query is closed before it is used; only the
    // existence of a row matters.
    const bool none = ZQueryDolgozo_Alap.isEmpty();
    ZQueryDolgozo_Alap.close();
    if (none) {
        ui::showWarning(QStringLiteral("Nincs olyan dolgozó akihez kockázati tényező lenne rögzítve!"), kWarningTitle);
        return false;
    }
    // Has to be done before the insert goes on, because stampNewRow opens the pick list by these
    // marks.
    MarkEligibleEmployees(*dataset().connection(), workingPartner(), workingSite());
    return true;
}

// Fills the new row and lets the user pick its employee. The values are copies, so the declaration
// keeps the data as they stood at this moment. The full employee list is restored on both
// outcomes, and only then is the insert aborted or finished.
void TFormEgyeb_Nyilatkozat::stampNewRow(db::Dataset &row)
{
    row.fieldByName(QStringLiteral("egyeb_nyilatkozat_pkod")).setAsInteger(workingPartner());
    row.fieldByName(QStringLiteral("egyeb_nyilatkozat_tkod")).setAsInteger(workingSite());
    row.fieldByName(QStringLiteral("datum_kelt")).setAsDate(QDate::currentDate());

    // The pick list offers the marked employees only; the list is whole again afterwards.
    auto reopenEmployees = [this](bool onlyMarked) {
        // The query is closed before its statement changes, and both parameters are set again for
        // the new statement.
        ZQueryDolgozo.close();
        ZQueryDolgozo.sql = EmployeeSql(onlyMarked);
        ZQueryDolgozo.setParam(QStringLiteral("pkod"), workingPartner());
        ZQueryDolgozo.setParam(QStringLiteral("tkod"), workingSite());
        ZQueryDolgozo.open();
    };
    reopenEmployees(true);
    // An empty list skips the dialog and counts as no choice, so it ends in the same silent abort
    // as a cancelled dialog.
    const bool picked = !ZQueryDolgozo.isEmpty() && DBSelectDataDolgozo.ExecuteSelectData();
    if (picked) {
        // The owner's postcode and town are taken as they are (Budapest has many postcodes).
        const PostcodeTownAsGiven asGiven(row, QStringLiteral("oisz"), QStringLiteral("otelepules"));
        // Pairs of source column in dolgozo and target column in the declaration; nev goes to
        // dnev, for instance, while datum_szuletes has the same name on both sides. A new copied
        // field needs only a pair here. The asGiven object above lives to the end of this block
        // and so covers the owner's address too.
        const std::pair<const char *, const char *> copied[] = {
            {"nev", "dnev"},           {"leanykorinev", "dleanykorinev"}, {"anyn", "danyn"},
            {"szuletes_hely", "dszhely"}, {"datum_szuletes", "datum_szuletes"}, {"isz", "disz"},
            {"telepules", "dtelepules"}, {"cim", "dcim"},                 {"taj", "dtaj"}};
        // Values are passed on as variants without going through text, so the birth date does not
        // depend on a date format.
        for (const auto &[from, to] : copied)
            row.fieldByName(QString::fromLatin1(to)).setValue(ZQueryDolgozo.fieldByName(QString::fromLatin1(from)).value());
        // The physician's name comes from the user's signature name, while the address and
        // telephone number below come from the owner's row.
        row.fieldByName(QStringLiteral("onev")).setValue(CurrentUserValue(QStringLiteral("alairas_nev")));
        // This query belongs to the shared data module, so it is opened only if nobody has done so
        // yet, and it is left open.
        db::Query &owner = DM().ZQueryTulajdonos;
        if (!owner.active())
            owner.open();
        // Without an owner row the physician's address and telephone number are not filled in, and
        // the insert still goes on.
        if (!owner.isEmpty()) {
            owner.first();
            for (const auto &[from, to] : {std::pair{"isz", "oisz"}, {"telepules", "otelepules"}, {"cim", "ocim"},
                                           {"telefon", "otelefon"}})
                row.fieldByName(QString::fromLatin1(to)).setValue(owner.fieldByName(QString::fromLatin1(from)).value());
        }
    }
    // Read before the list is reopened, because that closes the query and loses the chosen row.
    const QVariant pickedKey = picked ? ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).value() : QVariant();
    // Comes before the abort on purpose: leaving first would keep the list narrowed to the marked
    // employees after a cancelled pick.
    reopenEmployees(false);
    if (!picked)
        db::abortOperation();   // no employee chosen: nothing is inserted, silently
    // Puts the reopened list back on the chosen employee, since reopening does not keep the
    // position.
    ZQueryDolgozo.locate(QStringLiteral("dolgozo_kod"), pickedKey);
    // The place of issue is preset only for users who have the kelthely_van flag; otherwise it is
    // left for the user to enter.
    if (CurrentUserFlag(QStringLiteral("kelthely_van")))
        row.fieldByName(QStringLiteral("kelthely")).setValue(CurrentUserValue(QStringLiteral("kelthely")));
}

// Offers the jobs of the declaration's own employee, found through the stored key and not through
// the position of ZQueryDolgozo, which can stand on someone else.
void TFormEgyeb_Nyilatkozat::ActivityClick()
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    // Reloaded at each click, because the selected declaration may belong to another employee than
    // last time.
    ZQueryDolgozo_Feor.close();
    ZQueryDolgozo_Feor.setParam(QStringLiteral("dkod"), d.fieldByName(kEmployeeKey).asInteger());
    ZQueryDolgozo_Feor.open();
    DBSelectDataTevekenyseg.ExecuteSelectData();
}

// The focus moves to the street editor only after a street was picked, so the user can go on there
// with the rest of the address.
void TFormEgyeb_Nyilatkozat::StreetClick()
{
    if (!dataset().active() || dataset().isEmpty())
        return;
    if (PickStreet(dataset(), QStringLiteral("ocim")))
        editor(QStringLiteral("ocim"))->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ printout

namespace {
// Joins the fields in the order given: "1011", "Budapest" and "Fő utca 1." become "1011, Budapest,
// Fő utca 1.". A field without text still takes its place between the separators.
QString joined(const db::Dataset &d, std::initializer_list<const char *> fields)
{
    QStringList parts;
    for (const char *f : fields)
        parts << d.fieldByName(QString::fromLatin1(f)).asString();
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Reads the address copied into the declaration, not the employee's present one. The const_cast is
// there to reach dataset() from a const method; the row is only read.
QString TFormEgyeb_Nyilatkozat::PersonAddress() const
{
    return joined(const_cast<TFormEgyeb_Nyilatkozat *>(this)->dataset(), {"disz", "dtelepules", "dcim"});
}

QString TFormEgyeb_Nyilatkozat::PhysicianAddress() const
{
    return joined(const_cast<TFormEgyeb_Nyilatkozat *>(this)->dataset(), {"oisz", "otelepules", "ocim"});
}

// Puts the place and the date of signing into one text for the line after "Kelt:".
QString TFormEgyeb_Nyilatkozat::SigningLine() const
{
    const db::Query &d = const_cast<TFormEgyeb_Nyilatkozat *>(this)->dataset();
    return JoinedParts({d.fieldByName(QStringLiteral("kelthely")).asString(),
                        DateToText(d.fieldByName(QStringLiteral("datum_kelt")).asDate())});
}

// The classification is set straight after the slash: with "Tanuló" in dbesorolas the text begins
// "Munkavállaló/Tanuló".
QString TFormEgyeb_Nyilatkozat::PersonLine() const
{
    const db::Query &d = const_cast<TFormEgyeb_Nyilatkozat *>(this)->dataset();
    return QStringLiteral("Munkavállaló/") + d.fieldByName(QStringLiteral("dbesorolas")).asString() +
           QStringLiteral(" munkát végző személy (a továbbiakban együtt: vizsgált személy)");
}

// Lays out the page from top to bottom with running positions, y in the detail band and u in the
// closing one. Fixed captions are stored as text, row values as closures that are evaluated when
// the page prints.
void TFormEgyeb_Nyilatkozat::buildReport()
{
    report::Report &r = DeclarationPage;
    r.name = QStringLiteral("QuickRep1");
    r.title = QStringLiteral("Egészségügyi nyilatkozat");
    r.orientation = report::Orientation::Portrait;
    r.margins = {15, 15, 15, 15};
    // Taken after orientation and margins are set, so that the widths and right-aligned positions
    // derived from it match the final page.
    const double w = r.bandWidth();
    db::Query &d = dataset();
    // Returns a reader for one column: dates go through DateToText, other types through asString.
    // The column name is copied into the closure, but the dataset is held by reference, so the
    // report must not be printed after the window is gone.
    auto value = [&d](const char *f) {
        return [&d, field = QString::fromLatin1(f)] {
            const db::Field &v = d.fieldByName(field);
            return v.dataType() == db::FieldType::Date ? DateToText(v.asDate()) : v.asString();
        };
    };

    report::Band &title = r.addBand(report::BandKind::Title, 22);
    report::Text &heading = title.addLabel(0, 2, QStringLiteral("Egészségügyi nyilatkozat"), kTitleFont);
    heading.align = Qt::AlignHCenter;
    heading.width = w;
    auto &subtitle = title.addLabel(0, 12, QStringLiteral("(Járványügyi érdekből kiemelt munkakörökben dolgozók, tanulók számára)"),
                                    report::Font(QStringLiteral("Tahoma"), 12));
    subtitle.font.italic = true;
    subtitle.align = Qt::AlignHCenter;
    subtitle.width = w;

    report::Band &detail = r.addBand(report::BandKind::Detail, 100);
    // The running position replaces fixed coordinates, so a line added below shifts what follows
    // it, including the band height.
    double y = 2;
    detail.addLabel(0, y, QStringLiteral("I. "), kBold);
    report::Text &person = detail.addText(8, y, w - 8, [this] { return PersonLine(); }, kBold);
    person.wordWrap = true;
    // The sentence wraps, so it gets a height of 11, and the next line starts 13 further down.
    person.height = 11;
    y += 13;
    // Each value wraps within its own width; the band grows with it.
    auto captioned = [&](double x, const QString &caption, double valueX, double width, std::function<QString()> text) {
        detail.addLabel(x, y, caption, kText);
        AddFormValue(detail, valueX, y, width, kBold, caption).value = std::move(text);
    };
    // One caption and value on a line of their own, which moves y on by 7. captioned leaves y
    // alone, so that two pairs can share a line.
    auto line = [&](const QString &caption, std::function<QString()> text) {
        captioned(8, caption, 63, w - 63, std::move(text));
        y += 7;
    };
    line(QStringLiteral("Neve:"), value("dnev"));
    line(QStringLiteral("Címe:"), [this] { return PersonAddress(); });
    // The place of birth starts at 63 and is 60 wide, so it ends at 123, just before the caption
    // of the date at 125. Both pairs use the same y, and the step down follows by hand.
    captioned(8, QStringLiteral("Születési helye:"), 63, 60, value("dszhely"));
    captioned(125, QStringLiteral("Ideje:"), 140, w - 140, value("datum_szuletes"));
    y += 7;
    line(QStringLiteral("TAJ száma:"), value("dtaj"));
    line(QStringLiteral("Munka/tevékenységi köre:"), value("dtevekenyseg"));
    y += 4;
    detail.addLabel(0, y, QStringLiteral("II. "), kBold);
    detail.addLabel(8, y, QStringLiteral("Munkaköri, szakmai, illetve egészségi alkalmasságot elbíráló orvos"), kBold);
    y += 9;
    line(QStringLiteral("Neve:"), value("onev"));
    line(QStringLiteral("Címe:"), [this] { return PhysicianAddress(); });
    line(QStringLiteral("Telefonszáma:"), value("otelefon"));
    y += 4;
    detail.addLabel(0, y, QStringLiteral("III. "), kBold);
    detail.addLabel(8, y, QStringLiteral("A vizsgált személy nyilatkozata: "), kBold);
    // Replaces the initial height of 100. With the steps above y ends at 88, which gives 96;
    // longer values can still make the band grow.
    detail.height = y + 8;

    // The undertaking is a closing band of its own, so it follows the detail band however far that
    // one has grown.
    report::Band &undertaking = r.addBand(report::BandKind::Summary, 110);
    double u = 0;
    undertaking.addLabel(8, u, QStringLiteral("A vizsgált személy nyilatkozata: "), kBold);
    u += 8;
    const char *const fixed[] = {
        "1.) az alkalmassági vizsgálatot végző orvosnál soronkívüli alkalmassági vizsgálaton jelentkezem, ha magamon ",
        "     vagy velem közös háztartásban élő személyen az alábbi tünetek bármelyikét észlelem:",
        "\tsárgaság,",
        "\thasmenés,",
        "\thányás,",
        "\tláz,",
        "\ttorokgyulladás,",
        "\tbőrkiütés,",
        "\tegyéb bőrelváltozás (a legkisebb bőrgennyesedés,sérülés stb. is) ",
        "\tváladékozó szembetegség, fül- és orrfolyás; ",
        "2.) az alkalmassági vizsgálatot végző orvossal a munka felvétele előtt közlöm, ha időszakos távollétem alatt ",
        "      (pl. szabadság) az 1. pontban felsorolt tünetek bármelyikét magamon észleltem.",
        "      Tudomásul veszem, hogy a fenti kötelezettségvállalás járványügyi érdekből kiemelt munkakörben történő ",
        "      foglalkoztatásom, ilyen munkaterületen tevékenységem folytatásának feltétele, és hogy az általam közölt ",
        "      adatokat szolgálati titokként kezelik.",
    };
    // Each array entry is one printed line; the text is broken by hand and does not wrap, so a
    // longer sentence has to be split into further entries.
    for (const char *text : fixed) {
        QString t = QString::fromUtf8(text);
        // A leading tab is a marker and is not printed: such a line is set at 30 instead of 8 and
        // the tab is cut off. Leading spaces in the other lines are printed as they are.
        const bool indented = t.startsWith(QLatin1Char('\t'));
        undertaking.addLabel(indented ? 30 : 8, u, indented ? t.mid(1) : t, kSmall);
        u += 5;
    }
    u += 10;
    undertaking.addLabel(8, u, QStringLiteral("Kelt:"), kText);
    AddFormValue(undertaking, 22, u, 90, kBold, QStringLiteral("Kelt:")).value = [this] { return SigningLine(); };
    u += 14;
    // The dotted line starts 75 before the right edge, and the caption below it is centred in a
    // field of the same 75.
    undertaking.addLabel(w - 75, u, QStringLiteral("......................................................"), kText);
    auto &signature = undertaking.addLabel(w - 75, u + 6, QStringLiteral("vizsgált személy aláírása"), kText);
    signature.width = 75;
    signature.align = Qt::AlignHCenter;
    undertaking.height = u + 14;
    DeclarationPrintout.add(r);
}

} // namespace zenka
