// The partner register's window: its lists, pages, panels and key routing.
#include "employers/partners/TFormPartner.h"

#include "core/AppSettings.h"
#include "core/controls/NameEdit.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "employers/partners/PartnerExaminationReports.h"
#include "employers/partners/PartnerReports.h"
#include "employers/partners/TFormPartner_Excel.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {

using namespace editors;

// Declares the partner, site and contact lists as data and builds the window around them. Each
// build method lays out its controls and hands a declaration with its buttons to a RecordList,
// while the headcount and print panels float above the pages. The constructor calls addRules after
// all the build methods, because the rules connect to what these create. FormShow clears the state
// of an earlier showing and prepares the queries; from there the rules load the details of the
// current partner. currentRoutines ties the page in front to the list that the shared keys act on.
constexpr int kHelpTopic = 41;
// Shared by the phone and fax fields of partners and sites; the contacts use plain editors for
// theirs, so their numbers are not held to this form.
const QString kPhoneMask = QStringLiteral("(99)999-99-99");

// Every list edits with the full routine set; the window routes the keys.
RoutineOptions listOptions()
{
    RoutineOptions o = RoutineOptions::full();
    // Three lists share one window, and bindings of their own would compete for the same keys.
    // addRules binds F2 and Escape once and chooses the list through currentRoutines.
    o.keys.bindKeys = false;
    return o;
}

ListDecl partnerDecl()
{
    ListDecl d;
    d.datasetName = QStringLiteral("ZQueryPartner");
    // Here :pkod is the key of the one partner left out of the list. In contactDecl a parameter of
    // the same name selects the owner instead, so the two must not be given the same value by
    // habit.
    d.sql = {QStringLiteral("select *"), QStringLiteral("from partner"), QStringLiteral("where (partner_kod<>:pkod)"),
             QStringLiteral("order by nev")};
    d.table = QStringLiteral("partner");
    d.key = QStringLiteral("partner_kod");
    d.fields = {{QStringLiteral("nev"), QStringLiteral("Partner neve")},
                {QStringLiteral("isz"), QStringLiteral("Irányítószám")},
                {QStringLiteral("telepules"), QStringLiteral("Település")},
                {QStringLiteral("cim"), QStringLiteral("Cím")}};
    d.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Partner neve"), 380},
                     {QStringLiteral("telepules"), QStringLiteral("Település"), 220}};
    d.editorColumns = 3;
    // Other code finds these editors again by field name: addRules attaches the name rule to
    // `vezeto` and the lookups to `isz` and `telepules`, and OpenStreetPicker focuses `cim`. A
    // field renamed here loses its rule without any error, because the lookups there skip an
    // editor they do not find.
    d.editors = {
        edit("nev", "Partner neve:").named("DBEditPartnerNev").span(5),
        edit("isz", "Címe:").named("IszamDBEdit"),
        edit("telepules", "Település:").named("TelepulesDBEdit"),
        edit("cim", "Cím:").named("CimDBEdit"),
        edit("email", "E-mail:").named("DBEditEmail"),
        maskEdit("telefon", "Telefon (xx)xxx-xx-xx:", kPhoneMask).named("DBEditPartnerTelefon"),
        maskEdit("fax", "Fax (xx)xxx-xx-xx:", kPhoneMask).named("DBEditPartnerFax"),
        edit("vezeto", "Vezető:").named("VezetoDBEdit"),
        suggestCombo("vezetomegsz", "Vezető megszólítása:",
                     {"igazgató", "vezérigazgató", "ügyvezető igazgató", "ügyvezető", "elnök", "elnök vezérigazgató",
                      "üzletvezető", "vállalkozás vezető", "egyéni vállalkozó"})
            .named("DBComboBox2"),
        combo("besorolas", "Besorolás:", {"A", "B", "C", "D"}).named("DBComboBox1"),
        maskEdit("ksh", "KSH szám:", "99999999-9999-999-99").named("DBEditKSH"),
        maskEdit("adoszam", "Adószám:", "99999999-9-99").named("DBEditAdoszam"),
        edit("bankszamla", "Bankszámlaszám:").named("DBEditBankszamla"),
        edit("adoazonosito", "Adóazonosító jel:")
            .named("DBEdit2")
            .hinted("Csak magánszemély munkáltató esetén kell kitölteni!"),
        edit("teaor", "TEAOR:").named("DBEditTEAOR"),
        edit("munkavedelmis", "Munkavédelmis neve:"),
        edit("tevekenyseg", "Partner tevékenyége:").span(3),
        dateEdit("datum_nyilvantartas", "Partner nyilvántartásba vételének dátuma:").named("DBDateEdit1"),
        check("szerzodeses", "Kiemelt / Szerződéses partner ").named("DBCheckBox2"),
        dateEdit("datum_szkezdete", "Kezdete:").named("DBDateEdit2"),
        dateEdit("datum_szvege", "Vége:").named("DBDateEdit3"),
        check("naplo", "A Forgalmi naplóban ne legyen").named("DBCheckBox1"),
    };
    d.firstEditor = QStringLiteral("nev");
    d.searchField = QStringLiteral("nev");
    d.findCapitalizeFirst = true;
    d.routines = listOptions();
    return d;
}

ListDecl siteDecl()
{
    ListDecl d;
    d.datasetName = QStringLiteral("ZQueryTelephely");
    // The ascending key order is part of the rules, not just of the display: the guards in
    // addRules take row 1 for the head office. Sorting by name would lock whichever site came
    // first in the alphabet and open the real head office to editing.
    d.sql = {QStringLiteral("select * "), QStringLiteral("from telephely"),
             QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")};
    d.table = QStringLiteral("telephely");
    d.key = QStringLiteral("telephely_kod");
    d.updateMode = db::Query::UpdateMode::WhereAll;
    d.fields = {{QStringLiteral("nev"), QStringLiteral("Telephely neve")}};
    d.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Telephely neve"), 300}};
    d.editorColumns = 3;
    // buildSitePages casts the editors of `megszunt` and `datum_megszunt` to DBCheckBox and
    // DBDateEdit and keeps the pointers for the closure rules. Another kind of editor for either
    // field would turn that pointer into null.
    d.editors = {
        edit("nev", "Név:").named("DBEditTelepNev").span(5),
        edit("isz", "Cím:").named("PTelepIszDBEdit"),
        edit("telepules", "Település:").named("PTelepTelepulesDBEdit"),
        edit("cim", "Utca:").named("PTelepCimDBEdit"),
        maskEdit("telefon", "Tel.:", kPhoneMask).named("DBEditTelepTelefon"),
        maskEdit("fax", "Fax:", kPhoneMask).named("DBEditTelepFax"),
        edit("kapcsolat", "Kapcsolattartó:").named("DBEdit4"),
        check("megszunt", "Megszünt telephely").named("DBCheckBox3"),
        dateEdit("datum_megszunt", "Megszűnés dátuma:").named("DBDateEdit4"),
    };
    d.firstEditor = QStringLiteral("nev");
    d.routines = listOptions();
    return d;
}

ListDecl contactDecl()
{
    ListDecl d;
    d.datasetName = QStringLiteral("ZQueryPartner_Kapcsolat");
    // The owner's key goes in as :pkod. The name is repeated in reloadDetails, FormShow and
    // buildContactPage, so a change has to be made in all of them.
    d.sql = {QStringLiteral("select * "), QStringLiteral("from partner_kapcsolat"),
             QStringLiteral("where partner_kapcsolat_pkod=:pkod"), QStringLiteral("order by nev")};
    d.table = QStringLiteral("partner_kapcsolat");
    d.key = QStringLiteral("partner_kapcsolat_kod");
    d.updateMode = db::Query::UpdateMode::WhereAll;
    d.fields = {{QStringLiteral("nev"), QStringLiteral("Név")},
                {QStringLiteral("partner_kapcsolat_pkod"), {}, true, 0, 0}};
    d.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Név"), 300}};
    d.editorColumns = 3;
    // `nev`, `isz`, `telepules` and `cim` are looked up by name for the name rule, the lookups and
    // the street picker, as in the partner's list.
    d.editors = {
        edit("nev", "Név:").named("DBEdit1").span(3),
        edit("beosztas", "Beosztás:").named("DBEdit14"),
        edit("isz", "Cím:").named("DBEdit8"),
        edit("telepules", "Település:").named("DBEdit9"),
        edit("cim", "Utca:").named("DBEdit10"),
        edit("telefon", "Tel.:").named("DBEdit11"),
        edit("fax", "Fax:").named("DBEdit13"),
        edit("email", "E-mail:").named("DBEdit12"),
        memo("megjegyzes", "Megjegyzés:", 3).named("DBMemo2").span(5),
    };
    d.firstEditor = QStringLiteral("nev");
    d.routines = listOptions();
    return d;
}

// A navigator of a detail list: its four buttons with their own captions, then
// the refresh button.
ui::NavigatorBar *detailNavigator(ui::NavigatorBar *bar, const QString &stem, const QString &insertCaption,
                                  QToolButton **insert, QToolButton **post, QToolButton **cancel, QToolButton **del,
                                  QToolButton **refresh)
{
    *del = bar->addButton(stem + QStringLiteral("_Delete"), QStringLiteral("Törlés"));
    *insert = bar->addButton(stem + QStringLiteral("_Insert"), insertCaption);
    *post = bar->addButton(stem + QStringLiteral("_Post"), QStringLiteral("Rögzítés"));
    *cancel = bar->addButton(stem + QStringLiteral("_Cancel"), QStringLiteral("Mégsem"));
    // What is added before the stretch stays at the left; the refresh button added after it moves
    // to the far end of the bar.
    bar->addStretch();
    *refresh = bar->addButton(stem + QStringLiteral("_Refresh"), {}, QStringLiteral("Tábla frissítése"),
                              QStyle::SP_BrowserReload);
    (*post)->setEnabled(false);
    return bar;
}

QToolButton *iconButton(QWidget *parent, const QString &name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    // A click does not take the focus from the field or grid that has it. The field being typed in
    // is therefore not left, and rules tied to leaving it, such as the name normalising, do not
    // run because of the click.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *figure(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(60);
    return l;
}

// The position in this list is what postPartnerCategory stores in `letszamkategoria`. It equals
// the digit of the caption for the first six entries only: the last one is captioned 9 but stored
// as 6. Inserting or reordering entries would change the meaning of values already stored, so a
// new one can only go at the end.
const QStringList kHeadcountCategories = {
    QStringLiteral("0 - Nincs munkavállaló"),         QStringLiteral("1 - 1-9 fő munkavállaló"),
    QStringLiteral("2 - 10-49 fő munkavállaló"),      QStringLiteral("3 - 50-249 fő munkavállaló"),
    QStringLiteral("4 - 250-499 fő munkavállaló"),    QStringLiteral("5 - 500 vagy több munkavállaló"),
    QStringLiteral("9 - A munkavállalók száma ismeretlen")};

} // namespace

// The build calls add the tabs in their own order, and the partner's page has to come first:
// FormShow and several rules go to it by index 0. The site and contact pages are reached by their
// widgets, so their order matters less. Both floating panels must exist before addRules, which
// connects their close buttons.
TFormPartner::TFormPartner(QWidget *parent) : TemplateWindow(QSize(787, 700), QSize(795, 498), parent)
{
    // Its three report layouts.
    StepSplashPrintProgress(3);
    setObjectName(QStringLiteral("FormPartner"));
    setWindowTitle(QStringLiteral("Partner adatai"));

    DBGrid = makeGrid(PanelClient, QStringLiteral("DBGrid"));
    makeFindPanel(PanelClient, QStringLiteral("Kereső ablak bezárása"));
    PanelAlap = makeEditorPanel(PanelClient, QStringLiteral("PanelAlap"));
    PanelAlap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    PageControl = makePageControl();
    PageControl->setParent(PanelAlap);
    tightColumn(PanelAlap)->addWidget(PageControl);

    QVBoxLayout *column = tightColumn(PanelClient);
    column->addWidget(Panel_SzuresSav);
    // The grid and the editor panel share the height 2 to 3. With 500 pixels to divide they get
    // about 200 and 300, as far as their minimum sizes allow.
    column->addWidget(DBGrid, 2);
    column->addWidget(PanelFind);
    column->addWidget(PanelAlap, 3);

    buildPartnerPage();
    buildSitePages();
    buildContactPage();
    buildHeadcountPanel();
    buildPrintPanel();
    addRules();
    // Wide enough for every caption of the partner's fields.
    resize(std::max(900, PanelClient->minimumSizeHint().width() + 8), 720);
}

// Closing a dataset can raise the signals the rules listen to, and followPartner would then reach
// for site and contact lists that are already gone; hence the links are cut first and the lists
// reset after. The child widgets are deleted later still, by the base class, so the lists can let
// go of controls that still exist.
TFormPartner::~TFormPartner()
{
    // Closing the lists must not reach back into the window's own rules.
    for (const QMetaObject::Connection &c : datasetLinks_)
        disconnect(c);
    // The lists go before the controls they show.
    contacts_.reset();
    sites_.reset();
    partners_.reset();
}

void TFormPartner::buildPartnerPage()
{
    // Created without a parent; addTab at the end of the method hands it to the page control,
    // which owns it from then on.
    partnerPage = new QWidget;
    partnerPage->setObjectName(QStringLiteral("TabSheet1"));
    auto *editors = new QFrame(partnerPage);
    editors->setObjectName(QStringLiteral("PanelPartnerAdatok"));

    // The buttons beside the fields.
    auto *tools = new QWidget(partnerPage);
    auto *toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(4, 0, 4, 0);
    SpeedButtonTEAORSelect = iconButton(tools, QStringLiteral("SpeedButtonTEAORSelect"), QStringLiteral("TEÁOR választása"),
                                        QStyle::SP_FileDialogContentsView);
    partnerStreetButton = iconButton(tools, QStringLiteral("SpeedButton2"), QStringLiteral("Utcanév választása"),
                                     QStyle::SP_DirOpenIcon);
    emailButton = iconButton(tools, QStringLiteral("SpeedButton5"), QStringLiteral("E-mail küldése"),
                             QStyle::SP_DialogYesButton);
    healthClassTableButton = iconButton(tools, QStringLiteral("SpeedButton34"),
                                        QStringLiteral("Foglalkozás-egészségügyi osztályba sorolás"),
                                        QStyle::SP_MessageBoxInformation);
    headcountButton = new QPushButton(QStringLiteral("Létszámadatok megtekintése"), tools);
    headcountButton->setObjectName(QStringLiteral("Button1"));
    importButton = new QPushButton(QStringLiteral("Partnerek importálása Excelből"), tools);
    importButton->setObjectName(QStringLiteral("BitBtn3"));
    templateWorkbookButton = iconButton(tools, QStringLiteral("SpeedButton4"),
                                        QStringLiteral("Az importálás mintatáblájának megnyitása"),
                                        QStyle::SP_FileIcon);
    ComboBoxLetszamKat = new QComboBox(tools);
    ComboBoxLetszamKat->setObjectName(QStringLiteral("ComboBoxLetszamKat"));
    ComboBoxLetszamKat->addItems(kHeadcountCategories);
    // Filling an empty combo box selects its first entry, which would read as a category the
    // partner does not have. The choice is cleared until ShowHeadcountCategory sets one.
    ComboBoxLetszamKat->setCurrentIndex(-1);
    // In a dialog, Enter typed in a field can press an auto-default button, which here would open
    // the headcounts or start an import.
    for (QPushButton *b : {headcountButton, importButton})
        b->setAutoDefault(false);
    toolRow->addWidget(new QLabel(QStringLiteral("Létszám kategória [3]:"), tools));
    toolRow->addWidget(ComboBoxLetszamKat);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButtonTEAORSelect, partnerStreetButton, emailButton,
                                                       healthClassTableButton, headcountButton, importButton,
                                                       templateWorkbookButton})
        toolRow->addWidget(w);
    toolRow->addStretch();

    DBNavPanel = makeNavigator(partnerPage, QStringLiteral("DBNavPanel"));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    SpeedButton_Check = DBNavPanel->addButton(QStringLiteral("SpeedButton_Check"), {},
                                              QStringLiteral("Feladatok ellenőrzése"), QStyle::SP_DialogApplyButton);
    finishNavigator(DBNavPanel);
    // Help and refresh are not among the buttons added above. They are fetched by object name, so
    // these texts must match the names the navigator gives them.
    SpeedButtonHelp = DBNavPanel->button(QStringLiteral("SpeedButtonHelp"));
    SpeedButton_Refresh = DBNavPanel->button(QStringLiteral("SpeedButton_Refresh"));

    QVBoxLayout *page = tightColumn(partnerPage);
    page->addWidget(editors);
    page->addWidget(tools);
    page->addStretch();
    page->addWidget(DBNavPanel);

    RecordControls c = navigatorControls(DBGrid, DBNavPanel, {}, PanelFind, true);
    c.refresh = nullptr;   // the window's refresh reads all three lists
    c.print = nullptr;     // the print button opens the print panel
    // The list builds its fields into the `editors` frame, which is already in the page's layout
    // above the row of tools.
    partners_ = std::make_unique<RecordList>(partnerDecl(), c, editors);

    partnerMorePage = new QWidget;
    partnerMorePage->setObjectName(QStringLiteral("TabSheet2"));
    // The notes page adds one more editor to the same partner list. The notes are therefore part
    // of the partner's row and are saved and cancelled with it, and partners_ must exist before
    // this call.
    partners_->layOutPage(partnerMorePage, {QStringLiteral("TabSheet2"), {}, {memo("feljegyzes", {}, 12).named("DBMemoFeljegyzes")}, {}, 1});

    PageControl->addTab(partnerPage, QStringLiteral("Partner adatai <F9>"));
    PageControl->addTab(partnerMorePage, QStringLiteral("Feljegyzések <F9>"));
    bindHelpButton(SpeedButtonHelp, kHelpTopic);
}

void TFormPartner::buildSitePages()
{
    sitesPage = new QWidget;
    sitesPage->setObjectName(QStringLiteral("TabSheet3"));
    siteGrid = makeGrid(sitesPage, QStringLiteral("DBGrid1"));
    siteGrid->setLastColumnFits(true);   // a site named after a long partner name shows it whole
    PanelTelep = makeEditorPanel(sitesPage, QStringLiteral("PanelTelep"));
    PanelDBNavTelep = detailNavigator(makeNavigator(sitesPage, QStringLiteral("PanelDBNavTelep")),
                                      QStringLiteral("SpeedButtonTelephely"), QStringLiteral("Új Telep"),
                                      &SpeedButtonTelephely_Insert, &SpeedButtonTelephely_Post,
                                      &SpeedButtonTelephely_Cancel, &SpeedButtonTelephely_Delete,
                                      &SpeedButtonTelephely_Refresh);
    QVBoxLayout *page = tightColumn(sitesPage);
    page->addWidget(siteGrid, 1);
    page->addWidget(PanelTelep);
    page->addWidget(PanelDBNavTelep);

    // Cancel and refresh are left out of these controls on purpose of the window's rules: addRules
    // connects them to cancelDetail and to the refresh that reads all three lists.
    RecordControls c;
    c.window = this;
    c.grid = siteGrid;
    c.navigatorFocus = PanelTelep;
    c.insert = SpeedButtonTelephely_Insert;
    c.post = SpeedButtonTelephely_Post;
    c.remove = SpeedButtonTelephely_Delete;
    c.paging = false;
    sites_ = std::make_unique<RecordList>(siteDecl(), c, PanelTelep);
    // Must match the parameter in siteDecl's SQL. FormShow sets it to null and reloadDetails gives
    // it the current partner's key.
    sites_->requiredParams << QStringLiteral("parampkod");
    siteClosedCheck = qobject_cast<ui::DBCheckBox *>(sites_->editor(QStringLiteral("megszunt")));
    siteClosedDate = qobject_cast<ui::DBDateEdit *>(sites_->editor(QStringLiteral("datum_megszunt")));

    contactsPage = new QWidget;
    contactsPage->setObjectName(QStringLiteral("TabSheet4"));
    // contactsPage shows the notes of the current site as a further page of sites_, so saving
    // there saves the site's row. This is why currentRoutines answers with the site list for both
    // pages.
    sites_->layOutPage(contactsPage, {QStringLiteral("TabSheet4"), {}, {memo("feljegyzes", {}, 12).named("DBMemo1")}, {}, 1});

    PageControl->addTab(sitesPage, QStringLiteral("Telephely adatai <F9>"));
    PageControl->addTab(contactsPage, QStringLiteral("Telephelyhez feljegyzések <F9>"));
}

void TFormPartner::buildContactPage()
{
    printPage = new QWidget;
    printPage->setObjectName(QStringLiteral("TabSheet5"));
    DBGridKapcsolat = makeGrid(printPage, QStringLiteral("DBGridKapcsolat"));
    PanelKapcsolat = makeEditorPanel(printPage, QStringLiteral("PanelKapcsolat"));
    PaneDBNavKap = detailNavigator(makeNavigator(printPage, QStringLiteral("PaneDBNavKap")),
                                   QStringLiteral("SpeedButtonKapcsolat"), QStringLiteral("Új kapcs."),
                                   &SpeedButtonKapcsolat_Insert, &SpeedButtonKapcsolat_Post,
                                   &SpeedButtonKapcsolat_Cancel, &SpeedButtonKapcsolat_Delete,
                                   &SpeedButtonKapcsolat_Refresh);
    auto *streetRow = new QWidget(printPage);
    auto *streetLayout = new QHBoxLayout(streetRow);
    streetLayout->setContentsMargins(4, 0, 4, 0);
    contactStreetButton = iconButton(streetRow, QStringLiteral("SpeedButton3"), QStringLiteral("Utcanév választása"),
                                     QStyle::SP_DirOpenIcon);
    streetLayout->addWidget(contactStreetButton);
    streetLayout->addStretch();
    QVBoxLayout *page = tightColumn(printPage);
    page->addWidget(DBGridKapcsolat, 1);
    page->addWidget(PanelKapcsolat);
    page->addWidget(streetRow);
    page->addWidget(PaneDBNavKap);

    // As with the sites, the cancel and refresh buttons are missing here because addRules connects
    // them itself.
    RecordControls c;
    c.window = this;
    c.grid = DBGridKapcsolat;
    c.navigatorFocus = PanelKapcsolat;
    c.insert = SpeedButtonKapcsolat_Insert;
    c.post = SpeedButtonKapcsolat_Post;
    c.remove = SpeedButtonKapcsolat_Delete;
    c.paging = false;
    contacts_ = std::make_unique<RecordList>(contactDecl(), c, PanelKapcsolat);
    contacts_->requiredParams << QStringLiteral("pkod");
    PageControl->addTab(printPage, QStringLiteral("Partner kapcsolatai <F9>"));
}

void TFormPartner::buildHeadcountPanel()
{
    // The panel is a child of the window and sits in no layout, so it can lie over the pages.
    // Nothing moves or sizes it by itself; placePanels does so on a resize, on showing and after
    // each count.
    PanelLetszam = new QFrame(this);
    PanelLetszam->setObjectName(QStringLiteral("PanelLetszam"));
    PanelLetszam->setFrameShape(QFrame::Box);
    PanelLetszam->setAutoFillBackground(true);
    auto *grid = new QGridLayout(PanelLetszam);
    auto *title = new QLabel(QStringLiteral("Létszámadatok"), PanelLetszam);
    title->setObjectName(QStringLiteral("Panel1"));
    headcountCloseButton = iconButton(PanelLetszam, QStringLiteral("SpeedButton1"), QStringLiteral("Ablak bezárása"),
                                      QStyle::SP_TitleBarCloseButton);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(headcountCloseButton, 0, 2, Qt::AlignRight);
    siteHeadcount = figure(PanelLetszam, QStringLiteral("Panel26"));
    partnerHeadcount = figure(PanelLetszam, QStringLiteral("Panel25"));
    siteHeadcount->setText(QStringLiteral("Telephely létszám: 0"));
    partnerHeadcount->setText(QStringLiteral("Összes létszám: 0"));
    grid->addWidget(siteHeadcount, 1, 1);
    grid->addWidget(partnerHeadcount, 1, 2);
    // Each entry points at the two label members it fills, so one loop creates the figures and
    // stores them where the counting methods expect them.
    const struct {
        const char *label;
        QLabel **site;
        const char *siteName;
        QLabel **partner;
        const char *partnerName;
    } rows[] = {{"A osztály", &PanelA, "PanelA", &PanelAO, "PanelAO"}, {"B osztály", &PanelB, "PanelB", &PanelBO, "PanelBO"},
                {"C osztály", &PanelC, "PanelC", &PanelCO, "PanelCO"}, {"D osztály", &PanelD, "PanelD", &PanelDO, "PanelDO"},
                {"Összesen", &PanelO, "PanelO", &PanelOO, "PanelOO"},   {"Kilépett", &PanelK, "PanelK", &PanelKO, "PanelKO"}};
    // Rows 0 and 1 hold the title and the two totals. The class A figures land in row 2, class B
    // in row 3, and the last entry in row 7, with the site in column 1 and the partner in column
    // 2.
    int r = 2;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), PanelLetszam), r, 0);
        grid->addWidget(*row.site = figure(PanelLetszam, QString::fromLatin1(row.siteName)), r, 1);
        grid->addWidget(*row.partner = figure(PanelLetszam, QString::fromLatin1(row.partnerName)), r, 2);
        ++r;
    }
    PanelLetszam->adjustSize();
    PanelLetszam->hide();
}

void TFormPartner::buildPrintPanel()
{
    // Like the headcount panel it hangs on the window outside any layout, and placePanels keeps it
    // centred.
    PanelPrinterCenter = new QFrame(this);
    PanelPrinterCenter->setObjectName(QStringLiteral("PanelPrinterCenter"));
    PanelPrinterCenter->setFrameShape(QFrame::Box);
    PanelPrinterCenter->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(PanelPrinterCenter);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Nyomtatási vezérlő"), PanelPrinterCenter);
    title->setObjectName(QStringLiteral("Panel51"));
    printPanelCloseButton = iconButton(PanelPrinterCenter, QStringLiteral("SpeedButton24"), QStringLiteral("Ablak bezárása"),
                                       QStyle::SP_TitleBarCloseButton);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(printPanelCloseButton);
    layout->addLayout(titleRow);
    // Every button made here has the panel as its parent, and Qt lets only one of sibling radio
    // buttons be on, so no button group is needed. One with another parent would drop out of that
    // choice. Each call also appends to the layout, so the order of calls is the order on the
    // panel.
    auto radio = [this, layout](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), PanelPrinterCenter);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    partnerDataChoice = radio("RadioButton3", "Partner adatainak nyomtatása <F5>");
    partnerListChoice = radio("RadioButton4", "Partnerek listájának nyomtatása <F6>");
    CheckBoxSzerzodes = new QCheckBox(QStringLiteral("Csak szerződéses partnerek"), PanelPrinterCenter);
    CheckBoxSzerzodes->setObjectName(QStringLiteral("CheckBoxSzerzodes"));
    layout->addWidget(CheckBoxSzerzodes);
    expiryChoice = radio("RadioButton5", "Alkalmassági vizsgálatok lekérdezése ");
    layout->addWidget(buildExpiryOptions());
    performedChoice = radio("RadioButton7", "Elvégzett vizsgálatok listázása, száma");
    layout->addWidget(buildPerformedOptions());
    healthClassChoice = radio("RadioButton8", "Partnerek feü-osztályba sorolt dolgozói");
    printBar = new QProgressBar(PanelPrinterCenter);
    printBar->setObjectName(QStringLiteral("ProgressBar1"));
    printBar->setValue(0);
    layout->addWidget(printBar);
    comingChoice = radio("RadioButton9", "Következő vizsgálatok listázása");
    layout->addWidget(buildComingOptions());
    // One choice is on from the start, and a click cannot clear an exclusive radio button without
    // setting another, so there is a report chosen when printing starts.
    partnerDataChoice->setChecked(true);
    printStartButton = new QToolButton(PanelPrinterCenter);
    printStartButton->setObjectName(QStringLiteral("SpeedButton23"));
    printStartButton->setText(QStringLiteral("Nyomtatás indítása"));
    layout->addWidget(printStartButton, 0, Qt::AlignRight);
    PanelPrinterCenter->adjustSize();
    PanelPrinterCenter->hide();
}

// Pages that belong to neither the sites nor the contacts give the partner list, its notes page
// included. The result refers to the routines held by the list itself, which lets the Escape rule
// compare addresses to learn which list it got.
RecordRoutines &TFormPartner::currentRoutines() const
{
    QWidget *page = PageControl->currentWidget();
    if (page == sitesPage || page == contactsPage)
        return sites_->routines();
    if (page == printPage)
        return contacts_->routines();
    return partners_->routines();
}

void TFormPartner::FormShow()
{
    applyColors({PanelAlap, PanelTelep}, {DBNavPanel, PanelDBNavTelep, PaneDBNavKap}, {DBGrid});
    TemplateWindow::FormShow();
    // These values outlive a closing of the window, so each showing starts by clearing them. A
    // closure left pending would otherwise meet a later save, and a remembered partner key could
    // keep the details from being loaded.
    deleteCascade_ = false;
    closingSite_ = {};
    loadedPartner_ = {};
    PanelLetszam->hide();
    PanelPrinterCenter->hide();
    PageControl->setCurrentIndex(0);
    DBGrid->resetColumns();
    DBGrid->setColumns(partners_->decl().gridColumns);
    // The callback readies the three queries. Only the partner list gets its real scope here; the
    // details are loaded by the afterOpen rule, which calls followPartner once the partners are
    // open.
    ShowDeclaredLists(*this, {partners_.get(), sites_.get(), contacts_.get()}, [this] {
        PreparePartnerList(ZQueryPartner(), CurrentPartnerScope());
        ZQueryTelephely().close();
        ZQueryPartner_Kapcsolat().close();
        // In SQL a comparison with null matches no row, so the sites and contacts stay empty until
        // a partner's key arrives, instead of showing those of the last partner viewed.
        ZQueryTelephely().setParam(QStringLiteral("parampkod"), QVariant());
        ZQueryPartner_Kapcsolat().setParam(QStringLiteral("pkod"), QVariant());
    });
    ShowHeadcountCategory();
    fillExaminationYears();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TFormPartner::FormClose()
{
    // Both panels are hidden here as well as in FormShow, so neither is left standing over the
    // pages when the window goes.
    PanelLetszam->hide();
    PanelPrinterCenter->hide();
    TemplateWindow::FormClose();
}

void TFormPartner::placePanels()
{
    // The print panel stands centred over the window, the headcount panel at its right.
    PanelPrinterCenter->adjustSize();
    // In a window 900 wide a panel of 400 starts at (900 - 400) / 2 = 250. If the panel is the
    // larger one the difference is negative, and max keeps its top left corner at 0, inside the
    // window.
    PanelPrinterCenter->move(std::max(0, (width() - PanelPrinterCenter->width()) / 2),
                             std::max(0, (height() - PanelPrinterCenter->height()) / 2));
    PanelLetszam->adjustSize();
    // A panel 300 wide in a window of 900 starts at 900 - 300 - 20 = 580, which leaves 20 pixels
    // free at its right.
    PanelLetszam->move(std::max(0, width() - PanelLetszam->width() - 20), 60);
}

void TFormPartner::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so the geometry set below replaces whatever it gave the client
    // panel. A window of 900 by 720 leaves the panel 892 by 712 with a margin of 4 on each side;
    // the constructor adds the same 8 to the panel's minimum width.
    TemplateWindow::resizeEvent(event);
    // The client panel fills the window (the register is wider than the templates).
    PanelClient->setGeometry(4, 4, width() - 8, height() - 8);
    placePanels();
}

} // namespace zenka
