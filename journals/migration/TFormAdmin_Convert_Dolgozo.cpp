/*
 * Copies one partner, site or employee at a time from an old data folder into the database in use,
 * chosen from three pairs of lists. On the old side, connectOld reads three tables and the fill
 * methods copy the matching rows into memory tables, from partner to sites to employees. On the
 * new side, three read-only queries are reread in the same order, and their current rows give the
 * target keys. OpenFolder has to succeed before a copy button does anything. Each button reads its
 * keys from the current rows, hands them to runCopy and then rereads the part of the new side that
 * the copy may have changed.
 */
#include "journals/migration/TFormAdmin_Convert_Dolgozo.h"

#include "core/TDM.h"
#include "core/controls/TDirectoryDialog.h"
#include "core/users/CurrentUser.h"
#include "employers/partners/PartnerData.h"
#include "journals/BoxedPage.h"
#include "journals/migration/CopyStopped.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/MigrationPicture.h"
#include "journals/migration/SelectiveImport.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zenka {

namespace {

const QString kConnectFailed = QStringLiteral("Nem lehet a külső adattáblához csatlakozni!");
const QString kWarningTitle = QStringLiteral("Figyelmeztetés a felhasználónak");
const QString kEmptyTable = QStringLiteral("A tábla üres! A másolás nem hajtható végre!");

// Splits at the commas without trimming, so the lists below must have no spaces: "A, B" would give
// a field called " B". Where a list is broken over several literals, each piece but the last has
// to end in a comma, or two names would run together.
QStringList names(const char *list) { return QString::fromLatin1(list).split(QLatin1Char(',')); }

// The label is rich text, so the caption is escaped, while the number goes in as given. Both are
// passed to one arg() call, which fills the places in a single pass and leaves a percent sign in
// the caption alone.
QLabel *stepCaption(const QString &number, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(number, text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

ui::DBGrid *list(const QString &name, db::Dataset *dataset, std::vector<ui::GridColumn> columns, QWidget *parent)
{
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setDataset(dataset);
    g->setColumns(std::move(columns));
    g->setMinimumHeight(110);
    return g;
}

QToolButton *copyButton(const QString &name, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(ui::standardIcon(QStyle::SP_ArrowRight));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    return b;
}

// The key of the current row, or an invalid QVariant when the dataset is closed or empty. Callers
// test that with isNull() or pass it on as a filter value, so they need no check of their own
// before reading a field.
QVariant keyOf(const db::Dataset &d, const QString &field)
{
    return d.active() && !d.isEmpty() ? d.fieldByName(field).value() : QVariant();
}

} // namespace

// The columns the old partner table must have. connectOld refuses the folder if one is missing,
// even one that no grid shows. The list is split at the first call and kept, so the returned
// reference stays valid.
const QStringList &TFormAdmin_Convert_Dolgozo::oldPartnerFields()
{
    static const QStringList fields = names(
        "PARTNER_KOD,PARTNER_NEV,PARTNER_ISZ,PARTNER_TELEPULES,PARTNER_CIM,PARTNER_TELEFON,PARTNER_FAX,PARTNER_VEZETO,"
        "PARTNER_VEZMEGSZ,PARTNER_KSH,PARTNER_STATUSZ,PARTNER_EMAIL,PARTNER_LETSZAMKAT,PARTNER_BESOROLAS,"
        "PARTNER_UZEMORVOS,PARTNER_TEAOR,PARTNER_FELJEGYZES,PARTNER_SZERZODESES,PARTNER_KUJ,PARTNER_KTJ,"
        "PARTNER_CHKOCKAZAT,PARTNER_CHBALESET,PARTNER_ADOSZAM,PARTNER_BANKSZAMLA,PARTNER_NYDATUM,PARTNER_SZKEZDET,"
        "PARTNER_SZVEGE,PARTNER_NAPLO,PARTNER_ADOAZONOSIZO");
    return fields;
}

// PTELEP_PKOD is what fillOldSites filters on, and together with PTELEP_KOD it identifies the site
// to copySite and copyEmployee, so neither may be dropped from this list.
const QStringList &TFormAdmin_Convert_Dolgozo::oldSiteFields()
{
    static const QStringList fields = names(
        "PTELEP_PKOD,PTELEP_KOD,PTELEP_NEV,PTELEP_ISZ,PTELEP_TELEPULES,PTELEP_CIM,PTELEP_TELEFON,PTELEP_FAX,"
        "PTELEP_STATUSZ,PTELEP_KTJ,PTELEP_MEGSZUNT,PTELEP_MSZ_DATUM,PTELEP_EMAIL,PTELEP_MEGJEGYZES");
    return fields;
}

// DOLGOZO_PKOD and DOLGOZO_TKOD tie an employee to his site in fillOldEmployees, and DOLGOZO_KOD
// is the key handed to copyEmployee.
const QStringList &TFormAdmin_Convert_Dolgozo::oldEmployeeFields()
{
    static const QStringList fields = names(
        "DOLGOZO_KOD,DOLGOZO_PKOD,DOLGOZO_TKOD,DOLGOZO_NEV,DOLGOZO_LEANYKORINEV,DOLGOZO_ANYN,DOLGOZO_SZHELY,"
        "DOLGOZO_SZDAT,DOLGOZO_NEME,DOLGOZO_ISZ,DOLGOZO_TELEPULES,DOLGOZO_CIM,DOLGOZO_TELEFON,DOLGOZO_TESTMAG,"
        "DOLGOZO_TESTLAB,DOLGOZO_TESTMELL,DOLGOZO_TESTDEREK,DOLGOZO_TESTCSIPO,DOLGOZO_BELEPDAT,DOLGOZO_KILEPDAT,"
        "DOLGOZO_STATUSZ,DOLGOZO_TAJ,DOLGOZO_ORVVDAT,DOLGOZO_MOKTDAT,DOLGOZO_ALLAMPOLGAR,DOLGOZO_FOGLALJELL,"
        "DOLGOZO_FOGVISZTART,DOLGOZO_MUNKAIDOMERT,DOLGOZO_ORVVISM,DOLGOZO_MOKTISM,DOLGOZO_ADOSZAM,DOLGOZO_TESTFEJ,"
        "DOLGOZO_FEOSZTALY,DOLGOZO_ETANFOLYAM,DOLGOZO_EKELTHELY,DOLGOZO_EKELT,DOLGOZO_SZEMIGSZAM,DOLGOZO_VEZENGSZAM,"
        "DOLGOZO_EORA,DOLGOZO_MASOL,DOLGOZO_UTLEVEL,DOLGOZO_HAJO_SZKONYVSZ");
    return fields;
}

// Builds the widgets, sets up the queries and connects the signals, but opens no data; the lists
// stay empty until OpenFolder runs.
TFormAdmin_Convert_Dolgozo::TFormAdmin_Convert_Dolgozo(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormAdmin_Convert_Dolgozo"));
    setWindowTitle(QStringLiteral("Dolgozói adatok importálása"));
    setModal(true);

    TableZENKAPartner.setObjectName(QStringLiteral("TableZENKAPartner"));
    TableZENKATelephely.setObjectName(QStringLiteral("TableZENKATelephely"));
    TableZENKADolgozo.setObjectName(QStringLiteral("TableZENKADolgozo"));
    ZQueryPartner.setObjectName(QStringLiteral("ZQueryPartner"));
    ZQueryTelephely.setObjectName(QStringLiteral("ZQueryTelephely"));
    ZQueryDolgozo.setObjectName(QStringLiteral("ZQueryDolgozo"));
    // The queries only feed the lists on the right; rows are written through SelectiveImport. The
    // test for the data module lets the window be built without one, in which case the queries get
    // no connection here.
    for (db::Query *q : {&ZQueryPartner, &ZQueryTelephely, &ZQueryDolgozo}) {
        if (hasDM())
            q->setConnection(&DM().ZConnection);
        q->readOnly = true;
    }
    // With no partner chosen the parameter is null, and since nothing equals NULL in SQL the site
    // list comes out empty. The same holds for either key of the employee query below.
    ZQueryTelephely.sql = {QStringLiteral("select *"), QStringLiteral("from telephely"),
                           QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by nev")};
    ZQueryDolgozo.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo"),
                         QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)"),
                         QStringLiteral("order by nev")};

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 6, 6);
    auto *picture = new MigrationPicture(this);
    picture->setFixedWidth(64);
    outer->addWidget(picture);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(4, 6, 0, 0);
    column->setSpacing(4);
    outer->addLayout(column, 1);

    // --- step 1: the folder
    column->addWidget(stepCaption(QStringLiteral("1. Lépés"),
                                  QStringLiteral("Ki kell választani az adatbázist tartalmazó könyvtárat"), this));
    auto *folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("Importálandó fájl:"), this));
    PanelPath = new QLabel(this);
    PanelPath->setObjectName(QStringLiteral("PanelPath"));
    PanelPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelPath->setMinimumHeight(22);
    folder->addWidget(PanelPath, 1);
    folderButton = new QToolButton(this);
    folderButton->setObjectName(QStringLiteral("SpeedButton2"));
    folderButton->setIcon(ui::standardIcon(QStyle::SP_DirOpenIcon));
    folderButton->setToolTip(QStringLiteral("Könyvtár kiválasztása"));
    folder->addWidget(folderButton);
    column->addLayout(folder);

    // --- step 2: partners and sites, old on the left, new on the right
    column->addWidget(stepCaption(QStringLiteral("2. Lépés"),
                                  QStringLiteral("Ki kell választani a Partnert - Telephelyet (Honan - Hová)"), this));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("<b>Régi ZENKA adatai</b>"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>ZENKANET adatai</b>"), this), 0, 2);
    const QString isz = QStringLiteral("Isz"), town = QStringLiteral("Település"), address = QStringLiteral("Cím");
    // The copy goes from left to right, whatever the names suggest: DBGridDest shows the old
    // partners, the source, and DBGridSour the new ones, the target.
    DBGridDest = list(QStringLiteral("DBGridDest"), &TableZENKAPartner,
                      {{QStringLiteral("PARTNER_NEV"), QStringLiteral("Partner neve"), 160},
                       {QStringLiteral("PARTNER_ISZ"), isz, 40},
                       {QStringLiteral("PARTNER_TELEPULES"), town, 90},
                       {QStringLiteral("PARTNER_CIM"), address, 120}},
                      this);
    DBGridSour = list(QStringLiteral("DBGridSour"), &ZQueryPartner,
                      {{QStringLiteral("nev"), QStringLiteral("Partner neve"), 160},
                       {QStringLiteral("isz"), isz, 40},
                       {QStringLiteral("telepules"), town, 90},
                       {QStringLiteral("cim"), address, 120},
                       {QStringLiteral("email"), QStringLiteral("E-mail"), 100},
                       {QStringLiteral("adoszam"), QStringLiteral("Adószám"), 90},
                       {QStringLiteral("teaor"), QStringLiteral("TEÁOR"), 50}},
                      this);
    oldSiteGrid = list(QStringLiteral("DBGrid4"), &TableZENKATelephely,
                   {{QStringLiteral("PTELEP_NEV"), QStringLiteral("Telephely neve"), 160},
                    {QStringLiteral("PTELEP_ISZ"), isz, 40},
                    {QStringLiteral("PTELEP_TELEPULES"), town, 90},
                    {QStringLiteral("PTELEP_CIM"), address, 120}},
                   this);
    newSiteGrid = list(QStringLiteral("DBGrid3"), &ZQueryTelephely,
                   {{QStringLiteral("nev"), QStringLiteral("Telephely neve"), 160},
                    {QStringLiteral("isz"), isz, 40},
                    {QStringLiteral("telepules"), town, 90},
                    {QStringLiteral("cim"), address, 120},
                    {QStringLiteral("telefon"), QStringLiteral("Telefon"), 90},
                    {QStringLiteral("fax"), QStringLiteral("Fax"), 90}},
                   this);
    SpeedButtonPartnerCopyAll = copyButton(QStringLiteral("SpeedButtonPartnerCopyAll"),
                                           QStringLiteral("Egy partner, minden telephely másolása"), this);
    SpeedButtonTelephelyCopy =
        copyButton(QStringLiteral("SpeedButtonTelephelyCopy"), QStringLiteral("Egy telephely másolása"), this);
    grid->addWidget(DBGridDest, 1, 0);
    grid->addWidget(SpeedButtonPartnerCopyAll, 1, 1);
    grid->addWidget(DBGridSour, 1, 2);
    grid->addWidget(oldSiteGrid, 2, 0);
    grid->addWidget(SpeedButtonTelephelyCopy, 2, 1);
    grid->addWidget(newSiteGrid, 2, 2);

    // --- step 3: employees
    auto *step3 = stepCaption(QStringLiteral("3. Lépés"), QStringLiteral("Dolgozó kiválasztása és adatainak másolása"), this);
    grid->addWidget(step3, 3, 0, 1, 3);
    oldEmployeeGrid = list(QStringLiteral("DBGrid1"), &TableZENKADolgozo,
                   {{QStringLiteral("DOLGOZO_NEV"), QStringLiteral("Dolgozó neve"), 150},
                    {QStringLiteral("DOLGOZO_LEANYKORINEV"), QStringLiteral("Leánykori név"), 120},
                    {QStringLiteral("DOLGOZO_ANYN"), QStringLiteral("Anyja neve"), 120},
                    {QStringLiteral("DOLGOZO_SZHELY"), QStringLiteral("Születési hely"), 100},
                    {QStringLiteral("DOLGOZO_SZDAT"), QStringLiteral("Születési dátum"), 90}},
                   this);
    newEmployeeGrid = list(QStringLiteral("DBGrid2"), &ZQueryDolgozo,
                   {{QStringLiteral("nev"), QStringLiteral("Dolgozó neve"), 150},
                    {QStringLiteral("anyn"), QStringLiteral("Anyja neve"), 120},
                    {QStringLiteral("datum_szuletes"), QStringLiteral("Születési dátum"), 90}},
                   this);
    copyEmployeeButton = copyButton(QStringLiteral("SpeedButton1"), QStringLiteral("Egy dolgozó és adatainak másolása"), this);
    grid->addWidget(oldEmployeeGrid, 4, 0);
    grid->addWidget(copyEmployeeButton, 4, 1);
    grid->addWidget(newEmployeeGrid, 4, 2);
    // Only the two list columns and the three list rows stretch, so extra space goes to the grids
    // while the buttons between them and the captions keep their size.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    for (int r : {1, 2, 4})
        grid->setRowStretch(r, 1);
    column->addLayout(grid, 1);

    copyBar = new QProgressBar(this);
    copyBar->setObjectName(QStringLiteral("ProgressBar1"));
    copyBar->setTextVisible(false);
    copyBar->setRange(0, 1);
    copyBar->setValue(0);
    copyBar->setMaximumHeight(14);
    column->addWidget(copyBar);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("Panel6"));
    statusLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLabel->setWordWrap(true);
    statusLabel->setMinimumHeight(36);
    statusLabel->setMaximumHeight(56);
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(statusLabel);

    // --- rules
    // The old lists follow their chosen rows.
    connect(&TableZENKAPartner, &db::Dataset::rowChanged, this, [this] { ui::guarded([this] { fillOldSites(); }); });
    // Needed besides the partner connection, because choosing another site of the same partner
    // changes the employees without any change of partner row.
    connect(&TableZENKATelephely, &db::Dataset::rowChanged, this,
            [this] { ui::guarded([this] { fillOldEmployees(); }); });
    // The new lists are read again as the user moves in them: a click, the
    // focus, a key (the partners) and the wheel.
    connect(DBGridSour, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { RefreshNewPartnerSide(); }); });
    connect(newSiteGrid, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { RefreshNewEmployees(); }); });
    // Both objects are watched because Qt sends focus and key events to the grid itself but wheel
    // events to its viewport.
    for (ui::DBGrid *g : {DBGridSour, newSiteGrid}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }

    connect(folderButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButtonPartnerCopyAll, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonPartnerCopyAllClick(); }); });
    connect(SpeedButtonTelephelyCopy, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButtonTelephelyCopyClick(); }); });
    connect(copyEmployeeButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    // Esc is ignored while runCopy has copying_ set, so the window cannot close under a running
    // copy.
    keys->bind(Qt::Key_Escape, [this] { reject(); }, [this] { return !copying_; });
    resize(667, 679);
}

// Turns events of the two new-side grids into rereads. The wheel is handled here in full and
// swallowed, so the grid does not scroll as well; focus and key events are passed on after the
// reread, so the grid still gets them.
bool TFormAdmin_Convert_Dolgozo::eventFilter(QObject *watched, QEvent *event)
{
    for (ui::DBGrid *g : {DBGridSour, newSiteGrid}) {
        const bool partners = g == DBGridSour;
        if (watched == g->viewport() && event->type() == QEvent::Wheel) {
            wheel(g, event);
            return true;
        }
        if (watched != g)
            continue;
        // The key is taken at its release, because by then the grid has dealt with the press and
        // moved its row, and the reread starts from the row the user has reached.
        if (event->type() == QEvent::FocusIn || (partners && event->type() == QEvent::KeyRelease))
            ui::guarded([this, partners] { partners ? RefreshNewPartnerSide() : RefreshNewEmployees(); });
    }
    return PlainWindow::eventFilter(watched, event);
}

// Moves the current row instead of scrolling, one row for each event whatever the size of the
// turn: a delta of 120 and one of 240 both go back one row, and -120 goes forward one. The lists
// that depend on the row are then reread, for the partner grid the whole new side and for the site
// grid only the employees.
void TFormAdmin_Convert_Dolgozo::wheel(ui::DBGrid *grid, QEvent *event)
{
    auto *w = static_cast<QWheelEvent *>(event);
    w->accept();
    ui::guarded([&] {
        db::Dataset *d = grid->dataset();
        if (!d || !d->active())
            return;
        if (w->angleDelta().y() > 0)
            d->prior();
        else
            d->next();
        grid == DBGridSour ? RefreshNewPartnerSide() : RefreshNewEmployees();
    });
}

void TFormAdmin_Convert_Dolgozo::FormShow() { centreOnScreen(this); }

void TFormAdmin_Convert_Dolgozo::status(const QString &text)
{
    statusLabel->setText(text);
    // repaint() draws at once, where setText alone would wait for the event loop, which does not
    // run while the calling code is still busy.
    statusLabel->repaint();
}

void TFormAdmin_Convert_Dolgozo::SpeedButton2Click()
{
    TDirectoryDialog dialog;
    if (dialog.Execute())
        OpenFolder(dialog.Directory);
}

// Opens the new side first and leaves it open even when the folder is refused, so the result tells
// only whether the old side is ready.
bool TFormAdmin_Convert_Dolgozo::OpenFolder(const QString &folder)
{
    PanelPath->setText(QDir::toNativeSeparators(folder));
    // The new side: the partners the login sees, without the patients.
    LocateCurrentUser();
    PartnerScope scope = CurrentPartnerScope();
    scope.jump = false;
    PreparePartnerList(ZQueryPartner, scope);
    ZQueryPartner.open();
    // A query takes its parameter when it is opened, so the site list is closed, given the
    // partner's key and opened again. The employees come last because they need the current row of
    // both lists.
    ZQueryTelephely.close();
    ZQueryTelephely.setParam(QStringLiteral("parampkod"), keyOf(ZQueryPartner, QStringLiteral("partner_kod")));
    ZQueryTelephely.open();
    RefreshNewEmployees();
    const bool connected = connectOld(folder);
    if (connected)
        status(QStringLiteral("Csatlakozás az adatbázishoz - Rendben"));
    else
        status(QString());
    return connected;
}

// Loads the old side from the folder, or leaves it wholly empty. True means that all three tables
// have the needed columns and the lists are filled; on false the user has already been warned.
bool TFormAdmin_Convert_Dolgozo::connectOld(const QString &folder)
{
    // Cleared before the tables are closed and the database reconnected: the fill methods return
    // at once on a null pointer, so a row change raised by the closing cannot make them read
    // tables of the previous folder.
    oldPartners_ = oldSites_ = oldEmployees_ = nullptr;
    for (db::MemTable *t : {&TableZENKADolgozo, &TableZENKATelephely, &TableZENKAPartner})
        t->close();
    if (!DatabaseImport.connect(folder))
        return false;   // it warned and set OldDataConnectFailed
    // Fetches a table and checks its columns, throwing at the first one missing, so that a wrong
    // folder is found here and not in the middle of a copy.
    const auto read = [this](const QString &name, const QStringList &fields) {
        OldTable &t = DatabaseImport.table(name);
        for (const QString &f : fields)
            if (t.fieldIndex(f) < 0)
                throw CopyStopped(QStringLiteral("A(z) %1 táblában nincs %2 mező!").arg(t.path(), f));
        return &t;
    };
    try {
        OldTable *partners = read(QStringLiteral("Partner"), oldPartnerFields());
        OldTable *sites = read(QStringLiteral("PTelep"), oldSiteFields());
        OldTable *employees = read(QStringLiteral("Dolgozo"), oldEmployeeFields());
        // Assigned only after all three reads have passed, so the pointers are either all set or
        // all null. They have to be set before the partner rows are copied in, because that may
        // change the current row and call fillOldSites.
        oldSites_ = sites;
        oldEmployees_ = employees;
        oldPartners_ = partners;
        // copyRows wants row numbers, and the partner list is not filtered, so every number is
        // listed: a table of three rows gives 0, 1, 2, and an empty one an empty list.
        std::vector<int> every(size_t(partners->rowCount()));
        for (int i = 0; i < partners->rowCount(); ++i)
            every[size_t(i)] = i;
        partners->copyRows(every, TableZENKAPartner);
        // Called directly so that sites and employees are filled even if loading the partners
        // raised no row change.
        fillOldSites();
        return true;
    } catch (const CopyStopped &e) {
        // The log keeps the exact cause, such as the table and the missing field, while the user
        // sees only the general warning below.
        ui::logKeptError(QStringLiteral("Régi adatok átvétele"), e);
    }
    // The failure may have come after some rows were loaded, so everything is undone: the lists
    // are emptied, and the null oldPartners_ makes the copy buttons refuse.
    oldPartners_ = oldSites_ = oldEmployees_ = nullptr;
    for (db::MemTable *t : {&TableZENKADolgozo, &TableZENKATelephely, &TableZENKAPartner})
        t->close();
    ImportOptions().OldDataConnectFailed = true;
    ui::showWarning(kConnectFailed, kWarningTitle);
    return false;
}

// Shows the old sites whose PTELEP_PKOD is the key of the current old partner. It goes on to the
// employees itself, so they match the new site list even when no row change is raised.
void TFormAdmin_Convert_Dolgozo::fillOldSites()
{
    if (!oldSites_)
        return;
    const std::vector<int> rows =
        oldSites_->select({QStringLiteral("PTELEP_PKOD")}, {keyOf(TableZENKAPartner, QStringLiteral("PARTNER_KOD"))});
    oldSites_->copyRows(rows, TableZENKATelephely);
    fillOldEmployees();
}

// Both keys come from the site row, and both must match: a site with PTELEP_PKOD 12 and PTELEP_KOD
// 3 shows the employees with DOLGOZO_PKOD 12 and DOLGOZO_TKOD 3.
void TFormAdmin_Convert_Dolgozo::fillOldEmployees()
{
    if (!oldEmployees_)
        return;
    // The site's employees by their partner and site keys.
    const std::vector<int> rows = oldEmployees_->select(
        {QStringLiteral("DOLGOZO_PKOD"), QStringLiteral("DOLGOZO_TKOD")},
        {keyOf(TableZENKATelephely, QStringLiteral("PTELEP_PKOD")), keyOf(TableZENKATelephely, QStringLiteral("PTELEP_KOD"))});
    oldEmployees_->copyRows(rows, TableZENKADolgozo);
}

// Rereads partners, sites and employees from the server, keeping the user on his partner. Before
// the first OpenFolder the query is closed and nothing happens, which matters because the grid can
// get the focus by then.
void TFormAdmin_Convert_Dolgozo::RefreshNewPartnerSide()
{
    if (!ZQueryPartner.active())
        return;
    // Remembered before the close, since keyOf gives nothing for a closed query and reopening
    // loses the position.
    const QVariant partner = keyOf(ZQueryPartner, QStringLiteral("partner_kod"));
    ZQueryPartner.close();
    ZQueryPartner.open();
    if (!partner.isNull())
        ZQueryPartner.locate(QStringLiteral("partner_kod"), partner);
    ZQueryTelephely.close();
    // The key is read again from the current row, not taken from the remembered one, so the sites
    // belong to the partner now selected even if the earlier one has since been deleted.
    ZQueryTelephely.setParam(QStringLiteral("parampkod"), keyOf(ZQueryPartner, QStringLiteral("partner_kod")));
    ZQueryTelephely.open();
    RefreshNewEmployees();
}

// Rereads the employees for the current partner and site. It does not refresh those two lists, so
// a caller that has changed the partner must reopen the sites first, or the two keys would not
// belong together.
void TFormAdmin_Convert_Dolgozo::RefreshNewEmployees()
{
    if (!ZQueryPartner.active())
        return;
    ZQueryDolgozo.close();
    ZQueryDolgozo.setParam(QStringLiteral("pkod"), keyOf(ZQueryPartner, QStringLiteral("partner_kod")));
    ZQueryDolgozo.setParam(QStringLiteral("tkod"), keyOf(ZQueryTelephely, QStringLiteral("telephely_kod")));
    ZQueryDolgozo.open();
    ZQueryDolgozo.first();
}

bool TFormAdmin_Convert_Dolgozo::oldSideReady()
{
    // Testing one pointer is enough, because connectOld sets and clears all three together.
    if (oldPartners_)
        return true;
    ui::showMessage(QStringLiteral("Előbb ki kell választani az adatbázist tartalmazó könyvtárat!"));
    return false;
}

// The common frame of the three copy buttons: it makes the importer, wires its captions and row
// steps to this window, runs the given copy and reports the outcome. The caller checks the
// selection beforehand and rereads the lists afterwards.
void TFormAdmin_Convert_Dolgozo::runCopy(const std::function<SelectiveOutcome(SelectiveImport &)> &copy)
{
    SelectiveImport import(DatabaseImport, DM().ZConnection);
    copying_ = true;
    // The guard clears the flag on every way out, an exception included, so that Esc works again
    // after a failed copy.
    const auto done = qScopeGuard([this] { copying_ = false; });
    // Declared outside the block because it is needed after job has ended; the message box below
    // must come only when the window takes input again.
    SelectiveOutcome outcome;
    {
        // Its captions and rows are shown; nothing reaches the window meanwhile.
        ui::JobProgress job(this);
        import.caption = [&](const QString &c) { job.text(statusLabel, c); };
        import.rowSteps = job.steps(copyBar);
        outcome = copy(import);
    }
    // A copy refused before it began has no status line, so its message stands there too and
    // remains readable after the box is closed.
    status(outcome.status.isEmpty() ? outcome.message : outcome.status);
    if (!outcome.message.isEmpty())
        ui::showMessage(outcome.message);
}

void TFormAdmin_Convert_Dolgozo::SpeedButtonPartnerCopyAllClick()
{
    if (!oldSideReady())
        return;
    if (TableZENKAPartner.isEmpty()) {
        ui::showMessage(kEmptyTable);
        return;
    }
    // The new partner is put into the group of the logged-in user. No target row is needed on the
    // right, since this copy creates its own partner.
    const QString group = CurrentUserText(QStringLiteral("group_name"));
    const QVariant oldPartner = TableZENKAPartner.fieldByName(QStringLiteral("PARTNER_KOD")).value();
    runCopy([&](SelectiveImport &copy) { return copy.copyPartner(oldPartner, group); });
    // The copy can add a partner and its sites, so the whole new side is reread; the selection
    // stays on the partner chosen before, not on the new one.
    RefreshNewPartnerSide();
}

void TFormAdmin_Convert_Dolgozo::SpeedButtonTelephelyCopyClick()
{
    if (!oldSideReady())
        return;
    if (TableZENKATelephely.isEmpty()) {
        ui::showMessage(kEmptyTable);
        return;
    }
    // The target is the partner selected on the right. A null key covers both a closed list and an
    // empty one.
    const QVariant partner = keyOf(ZQueryPartner, QStringLiteral("partner_kod"));
    if (partner.isNull()) {
        ui::showMessage(QStringLiteral("Nincs kiválasztott partner! A másolás nem hajtható végre!"));
        return;
    }
    // Both old keys come from the same site row, so they name one site even apart from the partner
    // list.
    const QVariant oldPartner = TableZENKATelephely.fieldByName(QStringLiteral("PTELEP_PKOD")).value();
    const QVariant oldSite = TableZENKATelephely.fieldByName(QStringLiteral("PTELEP_KOD")).value();
    runCopy([&](SelectiveImport &copy) { return copy.copySite(oldPartner, oldSite, partner); });
    RefreshNewPartnerSide();
}

void TFormAdmin_Convert_Dolgozo::SpeedButton1Click()
{
    if (!oldSideReady())
        return;
    if (TableZENKADolgozo.isEmpty()) {
        ui::showMessage(kEmptyTable);
        return;
    }
    // An employee is copied into an existing site, so one must be selected on the right; a partner
    // alone is not enough.
    if (keyOf(ZQueryTelephely, QStringLiteral("telephely_kod")).isNull()) {
        ui::showMessage(QStringLiteral("Nincs kiválasztott telephely! A másolás nem hajtható végre!"));
        return;
    }
    const QVariant oldEmployee = TableZENKADolgozo.fieldByName(QStringLiteral("DOLGOZO_KOD")).value();
    const QVariant oldPartner = TableZENKATelephely.fieldByName(QStringLiteral("PTELEP_PKOD")).value();
    const QVariant oldSite = TableZENKATelephely.fieldByName(QStringLiteral("PTELEP_KOD")).value();
    // The partner key is read from the site row and not from the partner list, so the target site
    // and its partner belong together.
    const QVariant partner = ZQueryTelephely.fieldByName(QStringLiteral("telephely_pkod")).value();
    const QVariant site = ZQueryTelephely.fieldByName(QStringLiteral("telephely_kod")).value();
    runCopy([&](SelectiveImport &copy) { return copy.copyEmployee(oldEmployee, oldPartner, oldSite, partner, site); });
    // Only employees were added, so partners and sites are not reread. The chosen site stays
    // selected, and the user can go on copying employees into it one after another.
    RefreshNewEmployees();
}

} // namespace zenka
