/*
 * Copies the employers and patients of another practice program from the dBase tables Partner.dbf
 * and Paciens.dbf of one folder into the partner and dolgozo tables. OpenFolder loads both files
 * into memory tables shown on the left; the right-hand grids show the database. A copy maps the
 * current left row to column values and hands them to appendInTransaction, while the hooks added
 * in the constructor stamp the row, set an employee's keys and write an employer's head office. A
 * patient goes to the first site of the employer selected on the right, so employers have to be
 * copied, or already exist, before their employees. RefreshTargetEmployees keeps that site and its
 * employee list in step with the selection, and copying_ holds it back while an employer is being
 * saved.
 */
#include "journals/imports/TFormAdminImport_Visual.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/TDirectoryDialog.h"
#include "core/templates/RecordSave.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "employers/partners/HeadOffice.h"
#include "employers/partners/PartnerData.h"
#include "journals/imports/ImportCuts.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValueCuts.h"
#include "platform/files/DbaseTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {

// Shown both when a file cannot be read and when it lacks a needed field.
const QString kConnectFailed = QStringLiteral("Nem lehet a külső adattáblához csatlakozni!");
const QString kLogWhere = QStringLiteral("dBase import");
// Both source tables keep the name in a field of this name, so the constant serves the field
// lists, the grids and the messages.
const QString kName = QStringLiteral("CNÉV");

// The fields the copies read; a table without them is not the other
// program's table.
const QStringList kPartnerFields = {kName, QStringLiteral("MCÍM"), QStringLiteral("CTEÁOR"),
                                    QStringLiteral("CADÓSZÁM"), QStringLiteral("DSZERZŐDÉS"),
                                    QStringLiteral("DSZERZŐDÉ2"), QStringLiteral("CVEZETŐNEV")};
// A field that the patient copy starts to read belongs in this list too, so that a table without
// it is turned away on opening and not in the middle of a copy.
const QStringList kPatientFields = {kName, QStringLiteral("MLAKCÍM"), QStringLiteral("DSZÜLDÁTUM"),
                                    QStringLiteral("CTAJ"), QStringLiteral("DTÁVDÁTUM")};

// Loads a whole dBase file into a memory table and checks that the needed fields are there. The
// file object lives only as long as this call; the grids and copies work on the rows in memory.
bool readTable(const QString &path, const QStringList &needed, db::MemTable &into)
{
    files::DbaseTable table;
    if (!table.open(path) || !table.read(into))
        return false;
    for (const QString &f : needed)
        if (!into.findField(f)) {
            // The rows are already loaded when a field proves missing, so the table is closed
            // again and the grid does not show a foreign file.
            into.close();
            return false;
        }
    return true;
}

// A text value, null when empty.
QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A date of a dBase row: false with the reason when its text is no date.
bool dateOf(const db::Dataset &row, const QString &field, QVariant &date, QString &reason)
{
    const QVariant v = row.fieldByName(field).value();
    // A missing date is accepted and passed on as null; only a value that is present but did not
    // become a date stops the copy.
    if (v.isNull() || v.typeId() == QMetaType::QDate) {
        date = v;
        return true;
    }
    reason = QStringLiteral("Hibás dátum a(z) %1 mezőben: %2").arg(field, v.toString());
    return false;
}

// Appends one row to `target`, fills it and saves it in a transaction of its
// own (the after-post hooks inside it). An empty required field or a refusal
// of the server leaves nothing written and gives false with the reason.
// The copied row's cells cut to their column's width go to `cuts` under the
// source's `row`.
bool appendInTransaction(db::Query &target, const std::vector<std::pair<const char *, QVariant>> &values, QString &reason,
                         ImportCuts &cuts, int row)
{
    // The transaction is declared inside the try block, so leaving that block by an exception or
    // by the early return destroys it without a commit. By the time the catch part runs it is
    // already gone, and the cancel there only has to clear the row being edited.
    try {
        db::ValueCutWatch watch;
        db::Transaction transaction(DM().ZConnection);
        // Appending fires the afterInsert hooks first, so an employee row has its employer and
        // site keys before the copied values are set.
        target.append();
        for (const auto &[field, value] : values)
            target.fieldByName(QString::fromLatin1(field)).setValue(value);
        // Checked before the post so that the user reads the name of the empty field instead of a
        // server error.
        const QString empty = FirstEmptyRequiredField(target);
        if (!empty.isEmpty()) {
            target.cancel();
            reason = RequiredFieldText(empty);
            return false;
        }
        // The post runs the beforePost and afterPost hooks within this transaction. For an
        // employer this includes the head office, so both are committed together or not at all.
        target.post();
        transaction.commit();
        // Cuts are recorded after the commit, so a refused row does not appear in the list of
        // shortened values.
        cuts.add(row, watch);
        return true;
    } catch (const std::exception &e) {
        ui::logKeptError(target.objectName(), e);
        // The failure may come before the row is in edit state or after it has been posted, for
        // instance from the commit, and then there is no edit to cancel.
        if (target.isEditing())
            ui::guarded([&target] { target.cancel(); });
        reason = QStringLiteral("A mentés nem sikerült!\n") + ui::serverMessage(e);
        return false;
    }
}

// Like the grids below, the button belongs to its Qt parent, which deletes it; the form's pointers
// do not own it.
QToolButton *arrowButton(const QString &name, const QString &hint, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(ui::standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    return b;
}

ui::DBGrid *list(const QString &name, db::Dataset *dataset, QWidget *parent)
{
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setDataset(dataset);
    return g;
}

} // namespace

// Sets up the queries, then the widgets, then the hooks and signals, but opens no dataset. That
// waits for FormShow, when the current user and the scope are known.
TFormAdminImport_Visual::TFormAdminImport_Visual(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormAdminImport_Visual"));
    setWindowTitle(QStringLiteral("Külső praxisprogram adatok Importálása"));
    setModal(true);

    TablePartner.setObjectName(QStringLiteral("TablePartner"));
    TablePaciens.setObjectName(QStringLiteral("TablePaciens"));
    ZQueryPartner.setObjectName(QStringLiteral("ZQueryPartner"));
    ZQueryTelephely.setObjectName(QStringLiteral("ZQueryTelephely"));
    ZQueryDolgozo.setObjectName(QStringLiteral("ZQueryDolgozo"));
    for (db::Query *q : {&ZQueryPartner, &ZQueryTelephely, &ZQueryDolgozo})
        if (hasDM())
            q->setConnection(&DM().ZConnection);
    // The order by key matters: RefreshTargetEmployees takes the first row as the target site, so
    // the employer's site with the lowest telephely_kod receives the patients.
    ZQueryTelephely.sql = {QStringLiteral("select * "), QStringLiteral("from telephely"),
                           QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")};
    ZQueryDolgozo.sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo"),
                         QStringLiteral("where (dolgozo_pkod=:pkod) and"), QStringLiteral("           (dolgozo_tkod=:tkod)"),
                         QStringLiteral("order by nev")};
    // The names a refused copy shows for an empty required field.
    const std::pair<const char *, const char *> labels[] = {
        {"nev", "Partner neve"}, {"isz", "Irányítószám"}, {"telepules", "Település"}, {"cim", "Cím"}};
    for (const auto &[field, label] : labels)
        ZQueryPartner.declareField({QString::fromLatin1(field), QString::fromUtf8(label)});
    ZQueryDolgozo.declareField({QStringLiteral("nev"), QStringLiteral("Dolgozó neve")});

    // --- header
    auto *outer = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Importálandó fájl:"), this));
    PanelPath = new QLabel(this);
    PanelPath->setObjectName(QStringLiteral("PanelPath"));
    PanelPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPath->setMinimumWidth(400);
    header->addWidget(PanelPath, 1);
    folderButton = arrowButton(QStringLiteral("SpeedButton2"), QString(), QStyle::SP_DirOpenIcon, this);
    header->addWidget(folderButton);
    outer->addLayout(header);

    // --- step 1: employers
    auto *step1 = new QGroupBox(QStringLiteral(" 1. Lépés: Partner adatok átvétele"), this);
    auto *row1 = new QHBoxLayout(step1);
    // The names run against the direction of the copy: DBGridDest shows the employers read from
    // the file, and DBGridSour further down shows those in the database, which receive the rows.
    DBGridDest = list(QStringLiteral("DBGridDest"), &TablePartner, step1);
    DBGridDest->setColumns({{kName, QStringLiteral("Partner név"), 220}});
    row1->addWidget(DBGridDest, 2);
    auto *buttons1 = new QVBoxLayout;
    // Go by the hints and not by the names: SpeedButtonDeleteAllField copies the one selected
    // employer and SpeedButtonDeleteField copies all of them. Neither deletes anything.
    SpeedButtonDeleteAllField =
        arrowButton(QStringLiteral("SpeedButtonDeleteAllField"), QStringLiteral("Egy partner másolása"), QStyle::SP_ArrowRight, step1);
    SpeedButtonDeleteField = arrowButton(QStringLiteral("SpeedButtonDeleteField"), QStringLiteral("Minden partner másolása"),
                                         QStyle::SP_MediaSeekForward, step1);
    SpeedButtonAddField = arrowButton(QStringLiteral("SpeedButtonAddField"), QStringLiteral("Mezők összerendelése"),
                                      QStyle::SP_DialogApplyButton, step1);
    buttons1->addStretch();
    for (QToolButton *b : {SpeedButtonDeleteAllField, SpeedButtonDeleteField, SpeedButtonAddField})
        buttons1->addWidget(b);
    buttons1->addStretch();
    row1->addLayout(buttons1);
    DBGridSour = list(QStringLiteral("DBGridSour"), &ZQueryPartner, step1);
    DBGridSour->setColumns({{QStringLiteral("nev"), QStringLiteral("Partner neve"), 220},
                            {QStringLiteral("isz"), QStringLiteral("Irányítószám"), 50},
                            {QStringLiteral("telepules"), QStringLiteral("Település"), 110},
                            {QStringLiteral("cim"), QStringLiteral("Cím"), 150},
                            {QStringLiteral("email"), QStringLiteral("E-mail"), 110},
                            {QStringLiteral("adoszam"), QStringLiteral("Adószám"), 100},
                            {QStringLiteral("teaor"), QStringLiteral("TEÁOR"), 50}});
    row1->addWidget(DBGridSour, 5);
    outer->addWidget(step1, 1);

    // --- step 2: patients
    auto *step2 = new QGroupBox(QStringLiteral(" 2. Lépés: Dolgozók adatainak átvétele"), this);
    auto *row2 = new QHBoxLayout(step2);
    patientGrid = list(QStringLiteral("DBGrid1"), &TablePaciens, step2);
    patientGrid->setColumns({{kName, QStringLiteral("Páciens neve"), 220}});
    row2->addWidget(patientGrid, 2);
    copyPatientButton = arrowButton(QStringLiteral("SpeedButton1"), QString(), QStyle::SP_ArrowRight, step2);
    row2->addWidget(copyPatientButton);
    employeeGrid = list(QStringLiteral("DBGrid2"), &ZQueryDolgozo, step2);
    employeeGrid->setColumns({{QStringLiteral("nev"), QStringLiteral("Dolgozó neve"), 220},
                         {QStringLiteral("anyn"), QStringLiteral("Anyja neve"), 180},
                         {QStringLiteral("datum_szuletes"), QStringLiteral("Születési dátum"), 110}});
    row2->addWidget(employeeGrid, 5);
    outer->addWidget(step2, 1);

    auto *help = new QLabel(
        QStringLiteral("Első  lépés  a  Partnerek  áthelyezése.  Második  lépés,  hogy a felső jobb oldali partner ablakban "
                       "kijelöljük a cél\n"
                       "Partnert,  majd  a  bal  alsó  ablakban  kiválasszuk  az  átmásolni  kívánt  Dolgozót, majd a zöld "
                       "nyil segítségével\n"
                       "átmozgatható."),
        this);
    help->setObjectName(QStringLiteral("LabelHelp"));
    outer->addWidget(help);

    // --- rules
    ZQueryPartner.beforePost.add([this](db::Dataset &d) {
        // Noted before the post because afterPost can no longer tell an insert from an edit by the
        // dataset's state, and writeHeadOffice needs to know which it was.
        partnerInserting_ = d.state() == db::DatasetState::Insert;
        DM().StampAuditFields(d);
    }, this);
    // Inside the employer's transaction: a failing head office undoes it.
    ZQueryPartner.afterPost.add([this](db::Dataset &d) { writeHeadOffice(d, partnerInserting_); }, this);
    ZQueryTelephely.afterInsert.add([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("telephely_pkod")).setValue(ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).value());
    }, this);
    ZQueryTelephely.beforePost.add([](db::Dataset &d) { DM().StampAuditFields(d); }, this);
    ZQueryDolgozo.beforePost.add([](db::Dataset &d) { DM().StampAuditFields(d); }, this);
    // The keys come from the current site row and not from the employer grid, so ZQueryTelephely
    // has to stand on a site when an employee is appended. SpeedButton1Click turns the copy away
    // when there is none.
    ZQueryDolgozo.afterInsert.add([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("dolgozo_pkod")).setValue(ZQueryTelephely.fieldByName(QStringLiteral("telephely_pkod")).value());
        d.fieldByName(QStringLiteral("dolgozo_tkod")).setValue(ZQueryTelephely.fieldByName(QStringLiteral("telephely_kod")).value());
    }, this);

    // The employee list follows the employer chosen on the right: a click, the
    // focus, and the keys and wheel that move its row.
    connect(DBGridSour, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { RefreshTargetEmployees(); }); });
    connect(&ZQueryPartner, &db::Dataset::rowChanged, this, [this] {
        // Saving an employer also moves the row of this query. Without the two conditions the site
        // and employee queries would be reopened in the middle of the append and its transaction.
        if (!copying_ && ZQueryPartner.state() == db::DatasetState::Browse)
            ui::guarded([this] { RefreshTargetEmployees(); });
    });
    // Focus is watched through the event filter below, which refreshes the list when the grid is
    // entered by keyboard without its row changing.
    DBGridSour->installEventFilter(this);

    connect(folderButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButtonDeleteAllField, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonDeleteAllFieldClick(); }); });
    connect(SpeedButtonDeleteField, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonDeleteFieldClick(); }); });
    connect(copyPatientButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    resize(1000, 640);
}

bool TFormAdminImport_Visual::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridSour && event->type() == QEvent::FocusIn)
        ui::guarded([this] { RefreshTargetEmployees(); });
    // The focus event is passed on, so the grid still handles it itself.
    return PlainWindow::eventFilter(watched, event);
}

// Splits an address memo into postcode, town and street, in that order. The first two characters
// of the first line are dropped: "H-1011", "Budapest", "Fő utca 1." on three lines gives "1011",
// "Budapest", "Fő utca 1.". Lines after the third are ignored.
QStringList TFormAdminImport_Visual::AddressLines(const QString &memo)
{
    // The two-character break has to come first in the pattern; otherwise a Windows line end would
    // count as two breaks and put an empty line between postcode and town.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = memo.split(breaks);
    // Missing lines become empty texts, so the result has three entries even for an empty memo and
    // callers may index 0 to 2 without checking.
    const auto line = [&](int i) { return i < lines.size() ? lines[i] : QString(); };
    return {line(0).mid(2), line(1), line(2)};
}

void TFormAdminImport_Visual::FormShow()
{
    for (db::Query *q : {&ZQueryDolgozo, &ZQueryTelephely, &ZQueryPartner})
        q->close();
    // Without a current user the lists stay closed, and the copy buttons then do nothing because
    // they test for open queries.
    if (!LocateCurrentUser())
        return;
    PartnerScope scope = CurrentPartnerScope();
    scope.jump = false;   // every partner of the user's scope, not the one another window jumped to
    PreparePartnerList(ZQueryPartner, scope);
    ZQueryPartner.open();
    // The employee list and a patient's target are one site from the start:
    // the working partner's head office when it is listed, else the first
    // employer's.
    ZQueryPartner.locate(QStringLiteral("partner_kod"), WorkingPartner());
    RefreshTargetEmployees();
}

void TFormAdminImport_Visual::FormClose()
{
    TablePartner.close();
    for (db::Query *q : {&ZQueryDolgozo, &ZQueryTelephely, &ZQueryPartner})
        q->close();
    rereadSharedPartner();
}

// The data module's partner and site lists may have been read before the
// copies: they are read again on the user's working pair.
void TFormAdminImport_Visual::rereadSharedPartner()
{
    // Nothing is reread while a transaction is open on the shared connection, nor when the user's
    // row, which supplies both keys, cannot be found.
    if (!hasDM() || DM().ZConnection.inTransaction() || !LocateCurrentUser())
        return;
    TDM &dm = DM();
    const QVariant partnerKod = CurrentUserValue(QStringLiteral("partner_kod"));
    const QVariant siteKod = CurrentUserValue(QStringLiteral("telephely_kod"));
    // A list that was not open stays closed. The site list below needs its employer parameter set
    // before it is opened, or it would show the sites of the earlier one.
    if (dm.ZQueryPartner.active()) {
        dm.ZQueryPartner.close();
        dm.ZQueryPartner.open();
        dm.ZQueryPartner.locate(QStringLiteral("partner_kod"), partnerKod);
    }
    if (dm.ZQueryTelephely.active()) {
        dm.ZQueryTelephely.close();
        dm.ZQueryTelephely.setParam(QStringLiteral("parampkod"), partnerKod);
        dm.ZQueryTelephely.open();
        dm.ZQueryTelephely.locate(QStringLiteral("telephely_kod"), siteKod);
    }
}

// Follows the chain from the selected employer to its first site and on to the employees of that
// site. With sites 3 and 7 the list holds the employees of site 3 only, and that is also where a
// copied patient goes.
void TFormAdminImport_Visual::RefreshTargetEmployees()
{
    if (!ZQueryPartner.active())
        return;
    // An empty employer list gives a null key. In SQL a comparison with null matches no row, so
    // both queries open empty instead of keeping the rows of an earlier employer. The site key
    // below works the same way.
    const QVariant partnerKod =
        ZQueryPartner.isEmpty() ? QVariant() : ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).value();
    ZQueryTelephely.close();
    ZQueryTelephely.setParam(QStringLiteral("parampkod"), partnerKod);
    ZQueryTelephely.open();
    ZQueryTelephely.first();
    ZQueryDolgozo.close();
    ZQueryDolgozo.setParam(QStringLiteral("pkod"), partnerKod);
    ZQueryDolgozo.setParam(QStringLiteral("tkod"), ZQueryTelephely.isEmpty()
                                                       ? QVariant()
                                                       : ZQueryTelephely.fieldByName(QStringLiteral("telephely_kod")).value());
    ZQueryDolgozo.open();
}

void TFormAdminImport_Visual::SpeedButton2Click()
{
    TDirectoryDialog dialog;
    if (!dialog.Execute())
        return;
    OpenFolder(dialog.Directory);
}

// Opens both tables or neither. The tables of the folder opened before are closed first, so after
// a failure the left grids are empty and do not show rows that disagree with the path above.
bool TFormAdminImport_Visual::OpenFolder(const QString &folder)
{
    PanelPath->setText(QDir::toNativeSeparators(folder));
    TablePartner.close();
    TablePaciens.close();
    const QDir dir(folder);
    if (!readTable(dir.filePath(QStringLiteral("Partner.dbf")), kPartnerFields, TablePartner)
        || !readTable(dir.filePath(QStringLiteral("Paciens.dbf")), kPatientFields, TablePaciens)) {
        // Partner.dbf may have loaded well before Paciens.dbf failed, so both are closed here,
        // whichever one was at fault.
        TablePartner.close();
        TablePaciens.close();
        ui::showWarning(kConnectFailed, kUserWarningTitle);
        return false;
    }
    TablePartner.first();
    TablePaciens.first();
    return true;
}

// A name counts as taken when a stored name begins with it, with letter case respected: "Kovács"
// is taken if "Kovács Kft" exists, but "Kovács Kft" is free if only "Kovács" does. The partner
// with key PaciensPartnerKod is left out of the search.
bool TFormAdminImport_Visual::partnerNameTaken(const QString &name)
{
    // Every partner counts, also those of other groups that the list leaves out.
    const db::ResultPtr r = DM().ZConnection.exec(
        QStringLiteral("SELECT 1 FROM partner WHERE strpos(nev, $1) = 1 AND partner_kod <> $2 LIMIT 1"),
        {QVariant(name), QVariant(PaciensPartnerKod)});
    return PQntuples(r.get()) > 0;
}

// Reads the list again after a copy and selects the row with the given key; a null key leaves the
// row as the reopening set it. The employee list is refreshed explicitly, so it does not depend on
// a row change being signalled.
void TFormAdminImport_Visual::reopenPartners(const QVariant &key)
{
    ZQueryPartner.close();
    ZQueryPartner.open();
    if (!key.isNull())
        ZQueryPartner.locate(QStringLiteral("partner_kod"), key);
    RefreshTargetEmployees();
}

// Copies the current row of TablePartner, so callers position that table first. The reason is
// filled for Refused only; NameTaken leaves it untouched and the caller words its own message.
TFormAdminImport_Visual::Outcome TFormAdminImport_Visual::copyEmployer(bool checkName, QString &reason, ImportCuts &cuts)
{
    const db::MemTable &src = TablePartner;
    const QString name = src.fieldByName(kName).asString();
    // An empty name skips the search, since every stored name begins with an empty text and it
    // would count as taken. Whether a row without a name may be saved is left to the
    // required-field check.
    if (checkName && !name.isEmpty() && partnerNameTaken(name))
        return Outcome::NameTaken;
    QVariant start, end;
    // Both dates are tested before anything is appended. The first bad one ends the test, so the
    // reason names one field even when both are wrong.
    if (!dateOf(src, QStringLiteral("DSZERZŐDÉS"), start, reason) || !dateOf(src, QStringLiteral("DSZERZŐDÉ2"), end, reason))
        return Outcome::Refused;
    const QStringList address = AddressLines(src.fieldByName(QStringLiteral("MCÍM")).asString());

    copying_ = true;
    // The guard clears the flag on every way out, an exception included, so it is already off when
    // the callers reopen the list.
    const auto done = qScopeGuard([this] { copying_ = false; });
    std::vector<std::pair<const char *, QVariant>> values = {
        {"nev", textOrNull(name)},
        {"isz", textOrNull(address[0])},
        {"telepules", textOrNull(address[1])},
        {"cim", textOrNull(address[2])},
        {"teaor", src.fieldByName(QStringLiteral("CTEÁOR")).value()},
        {"adoszam", src.fieldByName(QStringLiteral("CADÓSZÁM")).value()},
        {"datum_szkezdete", start},
        {"datum_szvege", end},
        {"vezeto", src.fieldByName(QStringLiteral("CVEZETŐNEV")).value()},
    };
    // The contract flag follows the start date alone. A row with just an end date stores that date
    // but leaves the flag as the append set it.
    if (!start.isNull())
        values.emplace_back("szerzodeses", true);
    return appendInTransaction(ZQueryPartner, values, reason, cuts, src.recNo()) ? Outcome::Copied : Outcome::Refused;
}

void TFormAdminImport_Visual::SpeedButtonDeleteAllFieldClick()
{
    if (!TablePartner.active() || TablePartner.isEmpty() || !ZQueryPartner.active())
        return;
    QString reason;
    ImportCuts cuts;
    switch (copyEmployer(true, reason, cuts)) {
    case Outcome::Copied:
        // The key is read while the query still stands on the appended row, before the call closes
        // it; the new employer is then selected on the right, ready to receive its patients.
        reopenPartners(ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).value());
        cuts.log(kLogWhere, QStringLiteral("partner"));
        // A copy without shortened values shows no message; the newly selected row on the right is
        // the sign of success.
        if (!cuts.empty())
            ui::showMessage(QStringLiteral("A(z) %1 partner átkerült.").arg(TablePartner.fieldByName(kName).asString())
                            + cuts.listing());
        break;
    case Outcome::NameTaken:
        ui::showMessage(QStringLiteral("Ilyen nevű partner már szerepel a nyilvántartásban, a(z) %1 nem került át!")
                            .arg(TablePartner.fieldByName(kName).asString()));
        break;
    case Outcome::Refused:
        ui::showMessage(QStringLiteral("A(z) %1 partner nem került át!\n").arg(TablePartner.fieldByName(kName).asString())
                        + reason);
        break;
    }
}

// Copies every employer of the file, each in a transaction of its own: with 2 of 10 rows refused,
// the other 8 stay saved. The name check is switched off here, so an employer whose name is
// already stored is appended as well.
void TFormAdminImport_Visual::SpeedButtonDeleteFieldClick()
{
    if (!TablePartner.active() || TablePartner.isEmpty() || !ZQueryPartner.active())
        return;
    int copied = 0;
    QStringList refused;
    ImportCuts cuts;
    {
        // The source list's row shows how far the copy is.
        ui::JobProgress job(this);
        // Record numbers start at 1, and setting one moves the row that copyEmployer reads.
        for (int row = 1; row <= TablePartner.recordCount(); ++row) {
            TablePartner.setRecNo(row);
            job.step();
            // Declared inside the loop so that one row's reason cannot carry over to the next.
            QString reason;
            if (copyEmployer(false, reason, cuts) == Outcome::Copied)
                ++copied;
            else
                refused << TablePartner.fieldByName(kName).asString() + QStringLiteral(": ")
                               + reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        // The lists are reopened once after the whole run, not after each row, and without a key,
        // as there is no single new employer to select.
        TablePartner.first();
        reopenPartners({});
    }
    QString text = QStringLiteral("Másolási folyamat befejeződött!\nÁtmásolt partnerek: %1\nVisszautasított sorok: %2")
                       .arg(copied)
                       .arg(refused.size());
    // Each refused row takes one line of the message, because the line breaks inside its reason
    // were replaced by blanks in the loop.
    if (!refused.isEmpty())
        text += QStringLiteral("\n\n") + refused.join(QLatin1Char('\n'));
    cuts.log(kLogWhere, QStringLiteral("partner"));
    ui::showMessage(text + cuts.listing());
}

// Copies the selected patient to the site behind the employee list. The checks run from the target
// site through the name to the dates, and the first that fails ends the copy before a row is
// appended.
void TFormAdminImport_Visual::SpeedButton1Click()
{
    if (!TablePaciens.active() || TablePaciens.isEmpty() || !ZQueryDolgozo.active())
        return;
    const db::MemTable &src = TablePaciens;
    const QString name = src.fieldByName(kName).asString();
    // (Without a name: "A páciens nem került át!", no double blank.)
    const QString refusedText = name.trimmed().isEmpty() ? QStringLiteral("A páciens nem került át!\n")
                                                         : QStringLiteral("A(z) %1 páciens nem került át!\n").arg(name);
    if (ZQueryTelephely.isEmpty()) {
        ui::showMessage(refusedText + QStringLiteral("A kiválasztott partnernek nincs telephelye!"));
        return;
    }
    if (!name.isEmpty()) {
        bool taken = false;
        // The name is compared with the employees loaded for this site, not with the whole table,
        // by the same rule as for employers: "Kovács Anna" is refused when "Kovács Annamária" is
        // listed, but not the other way round.
        ZQueryDolgozo.forEachRow([&] {
            taken = taken || ZQueryDolgozo.fieldByName(QStringLiteral("nev")).asString().startsWith(name, Qt::CaseSensitive);
        });
        if (taken) {
            ui::showMessage(QStringLiteral("Ilyen nevű dolgozó már szerepel a listában, a(z) %1 nem került át!").arg(name));
            return;
        }
    }
    QVariant birth, left;
    QString reason;
    if (!dateOf(src, QStringLiteral("DSZÜLDÁTUM"), birth, reason) || !dateOf(src, QStringLiteral("DTÁVDÁTUM"), left, reason)) {
        ui::showMessage(refusedText + reason);
        return;
    }
    const QStringList address = AddressLines(src.fieldByName(QStringLiteral("MLAKCÍM")).asString());
    ImportCuts cuts;
    // The values hold no employer or site key; the afterInsert hook of ZQueryDolgozo supplies both
    // from the current site.
    const bool saved = appendInTransaction(ZQueryDolgozo,
                                           {{"nev", textOrNull(name)},
                                            {"isz", textOrNull(address[0])},
                                            {"telepules", textOrNull(address[1])},
                                            {"cim", textOrNull(address[2])},
                                            {"datum_szuletes", birth},
                                            {"taj", src.fieldByName(QStringLiteral("CTAJ")).value()},
                                            {"datum_kilepdat", left}},
                                           reason, cuts, src.recNo());
    if (!saved) {
        ui::showMessage(refusedText + reason);
        return;
    }
    cuts.log(kLogWhere, QStringLiteral("dolgozo"));
    if (!cuts.empty())
        ui::showMessage((name.trimmed().isEmpty() ? QStringLiteral("A páciens átkerült.")
                                                  : QStringLiteral("A(z) %1 páciens átkerült.").arg(name))
                        + cuts.listing());
}

} // namespace zenka
