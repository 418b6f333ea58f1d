/*
 * Builds and runs the employee register, a record window over the table dolgozo narrowed to the
 * user's working partner and site, which also serves as the patients' register when the program is
 * in that mode. A declaration describes the list and the editors, and the constructor adds the
 * check queries, the extra controls, the jobs page, the command page and the event handlers.
 * Before the list opens, prepareQueries picks the working keys, the captions and the SQL; in
 * patient mode it replaces the user's keys, and FormClose puts them back. Most row events end in
 * SyncEmployeeControls, which brings the dependent controls into line with the current row. Saving
 * passes through employeeSaveChecks, and the command page opens the per-employee windows from a
 * single table.
 */
#include "employees/register/TFormDolgozok.h"

#include "core/templates/RecordSave.h"
#include "core/AppSettings.h"
#include "core/controls/NameEdit.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/registerprints/RegisterPrints.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/controls/PostcodeTownLookup.h"
#include "core/help/ShowHelpTopic.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "core/users/CurrentUser.h"
#include "employers/codes/PickStreet.h"
#include "employees/RegulationWindows.h"
#include "employees/accident/TFormMunkabaleset.h"
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"
#include "employees/boatcrew/TFormDolgozo_Hajos.h"
#include "employees/courses/TFormDolgozo_Tanfolyam.h"
#include "employees/declarations/TFormEgyeb_Nyilatkozat.h"
#include "employees/employability/TFormDolgozo_Foglalkoz.h"
#include "employees/labs/TFormDolgozo_Bakteriologia.h"
#include "employees/labs/TFormDolgozo_Labor.h"
#include "employees/licences/TFormDolgozo_GepAlk.h"
#include "employees/licences/TFormDolgozo_LofAlk.h"
#include "employees/notifications/TFormDolgozo_Exp.h"
#include "employees/opinions/TFormDolgozo_EgyebAlk.h"
#include "employees/opinions/TFormDolgozo_OrvAlk.h"
#include "employees/referrals/TFormBeutalok.h"
#include "employees/sheets/TFormDolgozo_Allergia.h"
#include "employees/sheets/TFormDolgozo_Audio.h"
#include "employees/sheets/TFormDolgozo_Csalad.h"
#include "employees/sheets/TFormDolgozo_Ellatas.h"
#include "employees/sheets/TFormDolgozo_Gyogyszer.h"
#include "employees/sheets/TFormDolgozo_Panasz.h"
#include "employees/sheets/TFormDolgozo_Spirometria.h"
#include "employees/sheets/TFormDolgozok_Mutet.h"
#include "employees/vaccinations/TFormDolgozo_Oltas.h"
#include "employees/register/EmployeeJobsPage.h"
#include "employees/register/EmployeeTransfer.h"
#include "employers/texts/TFormHelp15.h"
#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace zenka {


namespace {

// These two texts are stored in okmany and compared when the TAJ or the EU editor is chosen, so
// they must stay letter for letter equal to the items of the okmany combo below.
const QString kTajKind = QStringLiteral("TAJ szám (xxx-xxx-xxx)");
const QString kEuKind = QStringLiteral("EU-s azonosító");
// Stored values of statusz, equal to the items of the status combo. ScopeSql repeats the exited
// text as an SQL literal, so a change here has to be made there as well.
const QString kExited = QStringLiteral("Kilépett");
const QString kAway = QStringLiteral("Ideiglenesen távol");
// Row colours in blue-green-red byte order: 0x003D97F1 is blue 3D, green 97, red F1, an orange;
// 0x0000FFFF is full green and red, a yellow.
constexpr int kExitedColor = 0x003D97F1;
constexpr int kAwayColor = 0x0000FFFF;

// The base class receives this declaration in the constructor's initializer list, before any
// member of the window exists, so it may use nothing of the window but the static ScopeSql.
RecordWindowDecl employeesDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormDolgozok");
    s.caption = QStringLiteral("Dolgozók adatai");
    s.datasetName = QStringLiteral("ZQueryDolgozo");
    // A starting text with neither the jump nor the exited condition; prepareQueries replaces it
    // according to the mode and the user's flag.
    s.sql = TFormDolgozok::ScopeSql(false, false);
    s.table = QStringLiteral("dolgozo");
    s.key = QStringLiteral("dolgozo_kod");
    // The employee's own jobs go with him; any other record of his still
    // refuses the delete (and keeps the jobs).
    s.ownedRows = {{QStringLiteral("dolgozo_feor"), QStringLiteral("dolgozo_feor_dkod")}};
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Dolgozó neve")},
                {QStringLiteral("feosztaly"), QStringLiteral("feü-osztály")}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Dolgozó neve"), 260},
                     {QStringLiteral("anyn"), QStringLiteral("Anyja neve"), 220},
                     {QStringLiteral("datum_szuletes"), QStringLiteral("Születési dátum"), 110}};
    // The page order is relied on elsewhere by index: 0 holds the editors, 1 is filled by
    // buildCommandPage, 2 is the jobs page. The titles of pages 0 and 2 are rewritten by
    // applyMode, so a change of wording has to be made there too.
    s.editorPages = {
        {"TabSheet1", "A dolgozó adatai <F9>",
         {edit("nev", "Dolgozó neve:").named("DBEditNev"), edit("leanykorinev", "Születési név:"),
          edit("anyn", "Anyja neve:"), dateEdit("datum_szuletes", "Születési dátum:"),
          combo("neme", "Neme:", {"Férfi", "Nő"}), edit("isz", "Irányítószám:"), edit("telepules", "Település:"),
          edit("cim", "Cím:").named("DBEditCim"), maskEdit("telefon", "Telefon:", "(99)999-99-99"),
          combo("katonaiszolgalat", "Katonai szolgálat:", {"Volt", "Nem volt"}),
          dateEdit("datum_belepdat", "Belépés:").named("DBDateEditBelep"),
          combo("statusz", "Státusz:", {"Munkában", "Kilépett", "Ideiglenesen távol"}).named("StatuszDBComboBox"),
          // From here each editor has its place: three equal columns leave a
          // list no room for its longest item, so the document kind and the
          // coded lists take two columns each; the TAJ and the EU editors
          // share one cell (the document kind shows one of them).
          dateEdit("datum_kilepdat", "Kilépés:").named("DBDateEditKilep").at(4, 0),
          combo("feosztaly", "feü-osztály:", {"A", "B", "C", "D"}).named("DBComboBox2").at(4, 1),
          edit("adoszam", "Adóazonosító jel:").at(4, 2),
          maskEdit("taj", "TAJ szám:", "999\\-999\\-999;1;_").named("TajDBEdit").at(5, 0),
          edit("eu_kartya", "EU-s azonosító:").named("DBEdit_EUkartya").at(5, 0),
          combo("okmany", "Okmány:", {"TAJ szám (xxx-xxx-xxx)", "EU-s azonosító"}).named("DBComboBox3").at(5, 1).span(2),
          edit("szemigszam", "Személyi ig. szám:").at(6, 0), edit("vezengszam", "Jogosítvány szám:").at(6, 1),
          edit("hajo_szkonyvsz", "Hajós szolg. könyv:").at(6, 2),
          edit("utlevel", "Útlevél szám:").at(7, 0),
          indexCombo("allampolgar", "Állampolgárság:",
                     {"0 - Ismeretlen állampolgárságú", "1 - Magyar állampolgár (belföldi)",
                      "2 - Nem belföldi, de EU-tagállamból való", "3 - Nem belföldi, és EU-tagállamon kívüli",
                      "9 - Egyéb (pl.: kettős állampolgárság)"},
                     1)
              .named("AllampolgarsagComboBox")
              .at(7, 1)
              .span(2),
          edit("kartonszam", "Kartonszám:").at(8, 0),
          indexCombo("foglaljell", "Foglalkoztatás jellege:",
                     {"0 - Ismeretlen", "1 - Munkavállaló (vezető is)", "2 - Tanuló", "9 - Egyéb"}, 1)
              .named("FoglalkozjellComboBox")
              .at(8, 1)
              .span(2),
          indexCombo("munkaidomert", "Munkaidő mértéke:", {"1 - Teljes munkaidő", "2 - Részmunkaidő"}, 1)
              .named("MunkaidomertComboBox")
              .at(9, 0),
          indexCombo("fogvisztart", "Foglalkoztatási viszony:",
                     {"1 - Határozatlan, határozott időtartamra létrejött", "2 - Idénymunka jellegű"}, 1)
              .named("FogviszonyComboBox")
              .at(9, 1)
              .span(2)},
         {},
         3},
        {"TabSheet2", "További adatok <F9>", {}, {}},
        {"TabSheet3", "A dolgozó munkakörének megadása <F9>", {}, {}},
    };
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    s.findCapitalizeFirst = true;
    s.clientSize = QSize(1160, 660);
    s.routines = RoutineOptions::full();
    // The help topic depends on the mode: the window shows it itself.
    s.helpTopic = 0;
    return s;
}

// The per-employee windows of the command page, by their type: the window
// table gives them (programWindow<T>()), as everywhere in the program.
struct CommandButton {
    // Serves as the button's object name, as its key in commandButtons and as the argument of
    // OpenCommand, so it must be unique within the table. It is read as Latin-1, while the
    // accented caption is read as UTF-8.
    const char *name;
    const char *caption;
    QWidget *(*window)();   // the program's window, made when first asked for
    bool (*available)();    // whether the program has that window
    int group;   // 0: above the groups; 1 clinical sheets; 2 fitness opinions; 3 other forms
};

// The lambdas capture nothing and so convert to plain function pointers. The table can therefore
// name a window type without creating the window; that waits until the pointer is called.
template <class W>
constexpr CommandButton command(const char *name, const char *caption, int group)
{
    return {name, caption, []() -> QWidget * { return programWindow<W>(); }, []() { return programCanMake<W>(); }, group};
}

// The order within a group is the order of the buttons on the page. Some names are also used
// outside the table: OpenCommand treats SpeedButton5 specially, and applyMode hides SpeedButton29
// and SpeedButton31 for patients.
const CommandButton kCommands[] = {
    command<TFormDolgozo_Alapstatusz>("SpeedButton1", "Alapstátusz felvétele", 0),
    command<TFormDolgozok_Mutet>("SpeedButton2", "Műtétek, betegségek", 1),
    command<TFormDolgozo_Allergia>("SpeedButton3", "Ismert allergiák", 1),
    command<TFormDolgozo_Spirometria>("SpeedButton12", "Spirometria", 1),
    command<TFormDolgozo_Gyogyszer>("SpeedButton14", "Gyógyszerek", 1),
    command<TFormDolgozo_Audio>("SpeedButton15", "Audiometria", 1),
    command<TFormDolgozo_Panasz>("SpeedButton16", "Panaszok", 1),
    command<TFormDolgozo_Csalad>("SpeedButton17", "Családi anamnézis", 1),
    command<TFormDolgozo_Ellatas>("SpeedButton18", "Ellátás", 1),
    command<TFormDolgozo_Labor>("SpeedButton19", "Labor", 1),
    command<TFormDolgozo_Bakteriologia>("SpeedButton4", "Bakteriológia", 1),
    command<TFormDolgozo_OrvAlk>("SpeedButton5", "Munkaköri/szakmai", 2),
    command<TFormDolgozo_GepAlk>("SpeedButton6", "Gépjármű vezetői", 2),
    command<TFormDolgozo_LofAlk>("SpeedButton7", "Lőfegyvertartási", 2),
    command<TFormDolgozo_Foglalkoz>("SpeedButton9", "Foglalkoztathatóság", 2),
    command<TFormDolgozo_Hajos>("SpeedButton10", "Belvízi hajós", 2),
    command<TFormDolgozo_EgyebAlk>("SpeedButton40", "Gépkezelői", 2),
    command<TFormDolgozo_Oltas>("SpeedButton8", "Védőoltások felvétele", 3),
    command<TFormDolgozo_Exp>("SpeedButton11", "Foglalkozási expozíció", 3),
    command<TFormDolgozo_Tanfolyam>("SpeedButton29", "Elsősegély tanfolyam", 3),
    command<TFormBeutalok>("SpeedButton30", "Beutalók", 3),
    command<TFormEgyeb_Nyilatkozat>("SpeedButton31", "Egészségügyi nyilatkozat", 3),
    command<TFormMunkabaleset>("SpeedButton42", "Baleseti nyilatkozat", 3),
};

// Linear search by name; a name that is not in the table gives null, which OpenCommand takes as
// nothing to open.
const CommandButton *findCommand(const QString &name)
{
    for (const CommandButton &c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Shows a window of the program modally; nothing when it is not there.
void showProgramWindow(QWidget *window)
{
    // qobject_cast yields null both for a null pointer and for a widget that is no dialog, so
    // either case passes without showing anything.
    if (auto *d = qobject_cast<QDialog *>(window))
        ui::Dialogs::current().exec(*d);
}

// Turns an exception from the check into a plain "not valid", so that the save check can ask the
// user whether to go on instead of breaking off.
bool validTaj(const QString &taj)
{
    try {
        return IsValidTaj(taj);
    } catch (const std::exception &) {
        return false;   // a ninth character that is no digit
    }
}

} // namespace

// Builds the list's query as separate lines. The parameters pkod and tkod are always present, dkod
// just in jump mode, so the caller must set dkod under the same condition. With both flags set the
// result has six lines, the order clause last.
QStringList TFormDolgozok::ScopeSql(bool jumpMode, bool hideExited)
{
    QStringList sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo"),
                       QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod) ")};
    if (jumpMode)
        sql << QStringLiteral("and (dolgozo_kod=:dkod) ");
    // In SQL a comparison with null is not true, so without the second half employees with no
    // status would vanish from the list together with the exited ones.
    if (hideExited)
        sql << QStringLiteral("and ((statusz<>'Kilépett') or (statusz is null))");
    sql << QStringLiteral("order by nev");
    return sql;
}

// The separator found decides the source format given to FormatTaj, and a space is looked for
// first: "123 456 789" goes the space way, "123456789" the "*" way, and "123-456-789" comes back
// unchanged. A text with both a space and a hyphen also takes the first way.
QString TFormDolgozok::RepairedTaj(const QString &taj)
{
    if (taj.contains(QLatin1Char(' ')))
        return FormatTaj(QStringLiteral(" "), taj);
    if (!taj.contains(QLatin1Char('-')))
        return FormatTaj(QStringLiteral("*"), taj);
    return taj;
}

TFormDolgozok::TFormDolgozok(QWidget *parent)
    : RecordWindow(employeesDecl(), parent), ZQueryDolgozo(dataset()),
      jobsPage(std::make_unique<EmployeeJobsPage>(*this)), ZQueryDolgozo_Feor(jobsPage->ZQueryDolgozo_Feor)
{
    // Gives a helper query the connection of the main dataset and registers it with the window.
    // The SQL list is taken by value and moved on, so it is not copied a second time.
    auto setup = [this](db::Query &q, const char *name, QStringList sql, bool readOnly) {
        q.setObjectName(QString::fromLatin1(name));
        q.setConnection(dataset().connection());
        q.readOnly = readOnly;
        q.sql = std::move(sql);
        addDataset(&q);
    };
    // Another employee's row with the same TAJ: the edited row itself does not count.
    setup(ZQueryCheck_Taj, "ZQueryCheck_Taj",
          {"select nev, taj, leanykorinev", "from dolgozo", "where (taj=:dtaj) and (dolgozo_kod<>:dkod)",
           "order by nev"},
          true);
    // This query and the next hold the partner and the site that LocateCurrentPartnerSite looks
    // up; the status bar names are read from their current rows.
    setup(ZQueryPartner, "ZQueryPartner", {"select *", "from partner", "order by nev"}, true);
    setup(ZQueryTelephely, "ZQueryTelephely",
          {"select *", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"}, true);

    // The controls have to exist before the handlers below are attached: SyncEmployeeControls uses
    // the birth place editor made here, and applyMode and FormShow take the command buttons from
    // the map that buildCommandPage fills.
    buildFirstPage();
    transfer = std::make_unique<EmployeeTransfer>(*this);
    buildCommandPage();

    db::Query &d = dataset();
    // Defaults of a new row. Partner and site are the working keys, the same values ScopeSql
    // filters by, so the new employee belongs to the list he was entered in; in patient mode
    // prepareQueries has already switched these keys to the patients' ones.
    d.afterInsert.add(
        [](db::Dataset &row) {
            row.fieldByName(QStringLiteral("statusz")).setAsString(QStringLiteral("Munkában"));
            row.fieldByName(QStringLiteral("datum_belepdat")).setAsDate(QDate::currentDate());
            row.fieldByName(QStringLiteral("okmany")).setAsString(kTajKind);
            row.fieldByName(QStringLiteral("dolgozo_pkod")).setAsInteger(WorkingPartner());
            row.fieldByName(QStringLiteral("dolgozo_tkod")).setAsInteger(WorkingSite());
        },
        this);
    SelectFilledTownOnEntry(qobject_cast<QLineEdit *>(editor(QStringLiteral("telepules"))), d);
    d.afterOpen.add(
        [this](db::Dataset &row) {
            // applyMode hides this editor for patients. Were the field still required then, a save
            // could be refused for a value the user has no way to enter.
            row.fieldByName(QStringLiteral("feosztaly")).required = !programState().PaciensMod;
            WatchPostcodeAndTown(row);
            SyncEmployeeControls();
        },
        this);
    // These three events can put another row, or none, under the cursor, and the controls that
    // depend on the row must follow.
    for (db::DatasetEvent *e : {&d.afterScroll, &d.afterCancel, &d.afterDelete})
        e->add([this](db::Dataset &) { SyncEmployeeControls(); }, this);

    // The save checks may send the focus to the TAJ editor, which lies on the first page, so that
    // page is brought forward before they run.
    routines().beforeSave.add([this] { editorPages()->setCurrentIndex(0); }, this);
    routines().saveChecks.add([this] { return employeeSaveChecks(); }, this);
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Dolgozóhoz")), this);
    // The print command (F5, "Nyomtatás <F5>") opens the print panel, whose
    // printouts check the list themselves.
    routines().setPrintHandler([] {});
    prints = std::make_unique<RegisterPrints>(*this);

    // F9 pages only while there is an employee; it does not ask the tab guard.
    ui::PageControl *pages = editorPages();
    // The condition is evaluated at the key press, so it follows the state of the list at that
    // moment.
    keys->setPageControl(pages, [this] { return dataset().active() && !dataset().isEmpty(); });
    // The tab guard: only a tab picked with the mouse asks it.
    connect(pages->tabBar(), &QTabBar::tabBarClicked, this,
            [this, pages](int index) { mouseTabSwitch_ = index >= 0 && index != pages->currentIndex(); });
    // Qt emits tabBarClicked before the page changes, so the flag tells a mouse click from F9 or a
    // switch made by the program; the latter leave at the first test.
    connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
        if (!mouseTabSwitch_)
            return;
        // Cleared before the guard is asked: going back to page 0 raises currentChanged again, and
        // that nested call must pass as a switch made by the program. Returning to the first page
        // needs no permission.
        mouseTabSwitch_ = false;
        if (index != 0 && !MayLeaveFirstPage())
            pages->setCurrentIndex(0);
        else
            SyncEmployeeControls();
    });

    // Read from the row being painted, not from the current record. A status other than these two
    // gives an invalid QColor, meaning no colour of its own.
    DBGrid->tableModel().rowColor = [this](int row) -> QColor {
        const QString status = DBGrid->tableModel().value(row, QStringLiteral("statusz")).toString();
        if (status == kExited)
            return ui::colorFromBgr(kExitedColor);
        if (status == kAway)
            return ui::colorFromBgr(kAwayColor);
        return {};
    };
    connect(DBGrid, &ui::DBGrid::cellPressed, this, [this] { SyncEmployeeControls(); });
    // The mode is read at the click, so the same button leads to the topic of the mode in force at
    // that time.
    connect(SpeedButtonHelp, &QToolButton::clicked, this,
            [] { ShowHelpTopic(programState().PaciensMod ? 44 : 42); });
}

// Defined here and not in the class because unique_ptr must see the complete type it deletes, and
// the headers of the jobs page, the transfer and the prints are included above.
TFormDolgozok::~TFormDolgozok() = default;

// ------------------------------------------------------------ first page

void TFormDolgozok::buildFirstPage()
{
    QWidget *page = editorPages()->widget(0);
    // The three name fields get their spelling normalized when the editor is left; a field whose
    // editor is not a DBEdit is passed over.
    for (const char *f : {"nev", "leanykorinev", "anyn"})
        if (auto *e = editorAs<ui::DBEdit>(QString::fromLatin1(f)))
            NormalizeNameOnExit(*e);

    // Editors that the modes and the row hide keep their place, so that the
    // page does not rearrange itself.
    for (const char *f : {"datum_belepdat", "statusz", "datum_kilepdat", "feosztaly", "foglaljell", "fogvisztart",
                          "munkaidomert", "taj", "eu_kartya"})
        for (QWidget *w : {editor(QString::fromLatin1(f)), static_cast<QWidget *>(captionOf(QString::fromLatin1(f)))}) {
            // sizePolicy() returns a copy, so the changed policy has to be set back to take
            // effect.
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }

    // The controls created from here on have the page as their Qt parent, which deletes them with
    // itself.
    SzulhDBEdit = new PlaceOfIssueEdit(QStringLiteral("SzulhDBEdit"), QStringLiteral("DBGridHelyseg"), page);
    SzulhDBEdit->bind(&dataset(), QStringLiteral("szuletes_hely"));
    auto *birthPlace = new QLabel(QStringLiteral("Születési hely:"), page);
    SpeedButtonUtca = ui::textButton(page, QStringLiteral("SpeedButtonUtca"), QStringLiteral("Utcanév választás"),
                                 QStringLiteral("Közterület nevek"));
    SpeedButtonTaj = ui::textButton(page, QStringLiteral("SpeedButtonTaj"), QStringLiteral("TAJ szám javítása"));
    SpeedButtonHelp15 = ui::textButton(page, QStringLiteral("SpeedButtonHelp15"), QStringLiteral("?"),
                                   QStringLiteral("Tevékenységek egészségügyi osztályai"));
    statusHelpButton = ui::textButton(page, QStringLiteral("SpeedButton39"), QStringLiteral("?"), QStringLiteral("Státusz"));
    AddWidgetRow(page, {birthPlace, SzulhDBEdit, SpeedButtonUtca, SpeedButtonTaj, SpeedButtonHelp15, statusHelpButton});

    // The latest baseline examination's date and kind.
    addQuery(ZQueryLastAlapstatusz, QStringLiteral("ZQueryLastAlapstatusz"),
             {QStringLiteral("select datum_kelt, vizsgalatfajta"), QStringLiteral("from dolgozo_alap"),
              QStringLiteral("where (dolgozo_alap_dkod=:dkod)"), QStringLiteral("order by datum_kelt desc nulls last")});
    // The labels below show the query's current row, which after opening is the first. Dates run
    // downwards with nulls last, so that is the newest dated examination; an undated one appears
    // only when there is no dated one.
    ZQueryLastAlapstatusz.readOnly = true;
    auto *lastLabel = new QLabel(QStringLiteral("Utolsó orvosi vizsgálat:"), page);
    DBInfoLabelUtolsoDatum = new ui::DBInfoLabel(page);
    DBInfoLabelUtolsoDatum->setObjectName(QStringLiteral("DBInfoLabelUtolsoDatum"));
    DBInfoLabelUtolsoDatum->setMinimumWidth(100);
    DBInfoLabelUtolsoDatum->bind(&ZQueryLastAlapstatusz, QStringLiteral("datum_kelt"));
    DBInfoLabelUtolsoFajta = new ui::DBInfoLabel(page);
    DBInfoLabelUtolsoFajta->setObjectName(QStringLiteral("DBInfoLabelUtolsoFajta"));
    DBInfoLabelUtolsoFajta->setMinimumWidth(220);
    DBInfoLabelUtolsoFajta->bind(&ZQueryLastAlapstatusz, QStringLiteral("vizsgalatfajta"));
    AddWidgetRow(page, {lastLabel, DBInfoLabelUtolsoDatum, DBInfoLabelUtolsoFajta});

    connect(SpeedButtonTaj, &QToolButton::clicked, this, &TFormDolgozok::TajRepairClick);
    connect(SpeedButtonUtca, &QToolButton::clicked, this, &TFormDolgozok::StreetClick);
    connect(SpeedButtonHelp15, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp15>(); });
    connect(statusHelpButton, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp16>(); });

    // Choosing a status: "Kilépett" dates the exit today, another empties it.
    // The list's own choice started the edit (its guard asked); a refused
    // choice left the row as it was, and nothing more is written.
    if (auto *status = qobject_cast<QComboBox *>(editor(QStringLiteral("statusz"))))
        connect(status, &QComboBox::activated, this, [this](int) {
            // Qt emits activated when the user picks an item, not when the combo is set from the
            // row, so moving through the list does not touch exit dates.
            db::Query &d = dataset();
            if (!d.isEditing())
                return;
            ChangeCurrentRow(d, [&d] {
                db::Field &exit = d.fieldByName(QStringLiteral("datum_kilepdat"));
                // Going from "Kilépett" back to "Munkában" has to empty the date: its editor is
                // then hidden and the save check looks at the date for exited employees only, so a
                // leftover would stay unnoticed.
                if (d.fieldByName(QStringLiteral("statusz")).asString() == kExited)
                    exit.setAsDate(QDate::currentDate());
                else
                    exit.clear();
            });
            SyncEmployeeControls();
        });
    if (auto *kind = qobject_cast<QComboBox *>(editor(QStringLiteral("okmany"))))
        connect(kind, &QComboBox::activated, this, [this](int) { SyncEmployeeControls(); });
}

// Brings everything that depends on the current employee into line: the exit date, the jobs, the
// last examination, the town list and the document number editors. It can be called with a closed
// or empty list; fields are read only when there is a row.
void TFormDolgozok::SyncEmployeeControls()
{
    if (syncing_)
        return;
    // Posting the document kind below can raise dataset events that lead back here. The flag makes
    // such nested calls return at once, and the scope guard resets it on every way out, exceptions
    // included.
    syncing_ = true;
    const auto done = qScopeGuard([this] { syncing_ = false; });
    db::Query &d = dataset();
    const bool rows = d.active() && !d.isEmpty();
    const QString status = rows ? d.fieldByName(QStringLiteral("statusz")).asString() : QString();
    const bool exited = status == kExited;
    // Editor and caption keep their place while hidden, as set in buildFirstPage, so the page does
    // not jump from row to row.
    editor(QStringLiteral("datum_kilepdat"))->setVisible(exited);
    captionOf(QStringLiteral("datum_kilepdat"))->setVisible(exited);
    jobsPage->follow();
    reopenLastExamination();
    SzulhDBEdit->hideTowns();
    // A row without a document kind is given the TAJ kind and posted at once. This is skipped
    // during an edit, because posting then would also store the user's unfinished changes, past
    // the point where he chose to save.
    if (rows && !d.isEditing() && d.fieldByName(QStringLiteral("okmany")).isNull())
        PostNow(d, [&d] { d.fieldByName(QStringLiteral("okmany")).setAsString(kTajKind); });
    // With no row at hand the TAJ editor is the one shown.
    const QString kind = rows ? d.fieldByName(QStringLiteral("okmany")).asString() : kTajKind;
    // Some other stored text leaves the visibility of both editors as it was. For the two known
    // kinds exactly one is shown, which is what lets them share a cell of the page.
    if (kind == kTajKind || kind == kEuKind) {
        const bool taj = kind == kTajKind;
        for (const auto &[field, shown] : {std::pair{QStringLiteral("taj"), taj}, {QStringLiteral("eu_kartya"), !taj}}) {
            editor(field)->setVisible(shown);
            captionOf(field)->setVisible(shown);
        }
    }
}

// Rewrites the number's layout through RepairedTaj and does nothing for an empty list or a null
// number. It does not judge whether the number is valid; that is left to tajChecks at saving.
void TFormDolgozok::TajRepairClick()
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty() || d.fieldByName(QStringLiteral("taj")).isNull())
        return;
    const QString repaired = RepairedTaj(d.fieldByName(QStringLiteral("taj")).asString());
    ChangeCurrentRow(d, [&d, &repaired] { d.fieldByName(QStringLiteral("taj")).setAsString(repaired); });
}

void TFormDolgozok::StreetClick() { openStreetPicker(); }

// The street picker of the code tables writes the address, unposted.
void TFormDolgozok::openStreetPicker()
{
    // The focus goes to the address only after a street was chosen, so that the house number can
    // be typed on; after a cancelled pick it stays where it was.
    if (PickStreet(dataset(), QStringLiteral("cim")))
        editor(QStringLiteral("cim"))->setFocus(Qt::OtherFocusReason);
}


// ------------------------------------------------------------ save checks

bool TFormDolgozok::employeeSaveChecks()
{
    // Returns false to stop the save. The TAJ questions come first and the exit date second, and
    // the first refusal ends the checks, so the user deals with one message at a time. A row that
    // is not being edited has nothing to check.
    db::Query &d = dataset();
    if (!d.isEditing())
        return true;
    if (!tajChecks())
        return false;
    // Choosing the status fills the date in, but the user can still empty it afterwards. Unlike
    // the TAJ checks, this one leaves no way to go on regardless.
    if (d.fieldByName(QStringLiteral("statusz")).asString() == kExited &&
        d.fieldByName(QStringLiteral("datum_kilepdat")).isNull()) {
        ui::showWarning(QStringLiteral("Mivel a státusz KILÉPETT, ezért a kilépés dátuma nem maradhat üres!"),
                        kUserWarningTitle);
        return false;
    }
    return true;
}

// Asks up to two questions, one for an invalid number and one for a number already used by
// somebody else. Answering yes to both lets the save continue; a null number passes without a
// question.
bool TFormDolgozok::tajChecks()
{
    db::Query &d = dataset();
    const db::Field &taj = d.fieldByName(QStringLiteral("taj"));
    if (taj.isNull())
        return true;
    // Shared ending of the refusals: it puts the user into the TAJ editor and supplies the false
    // to return.
    auto refuse = [this] {
        editor(QStringLiteral("taj"))->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // The question is put only when the number fails the check, and a yes merely leads on to the
    // search for duplicates.
    if (!validTaj(taj.asString()) &&
        !ui::askYes(QStringLiteral("A TAJ szám nem megfelelő! Folytatja a rögzítést?"), kUserWarningTitleBang))
        return refuse();
    // Stays true when no other row has the number or the row found is the same person; just a "no"
    // to the question turns it false.
    bool sameOrAsked = true;
    const bool ok = ui::guarded([&] {
        ZQueryCheck_Taj.close();
        // The query has no partner or site condition, so the match may come from another
        // employer's register.
        ZQueryCheck_Taj.setParam(QStringLiteral("dtaj"), taj.asString());
        ZQueryCheck_Taj.setParam(QStringLiteral("dkod"), d.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
        ZQueryCheck_Taj.open();
        if (ZQueryCheck_Taj.isEmpty())
            return;
        const QString birthName = d.fieldByName(QStringLiteral("leanykorinev")).asString();
        // One person may be registered at several sites, so an equal name and birth name raise no
        // question. With no birth name in the edited row the name alone decides: same name, birth
        // name null here but filled there, counts as the same person. The comparison uses the
        // first match in name order.
        const bool samePerson =
            ZQueryCheck_Taj.fieldByName(QStringLiteral("nev")).asString() ==
                d.fieldByName(QStringLiteral("nev")).asString() &&
            (d.fieldByName(QStringLiteral("leanykorinev")).isNull() ||
             ZQueryCheck_Taj.fieldByName(QStringLiteral("leanykorinev")).asString() == birthName);
        if (!samePerson)
            sameOrAsked = ui::askYes(
                QStringLiteral("Ilyen TAJ számmal már szerepel dolgozó az adatbázisban! Folytatja a rögzítést?"),
                kUserWarningTitleBang);
    });
    // Stands outside the guarded block so that the query is closed after an error too.
    ZQueryCheck_Taj.close();
    // A search that failed refuses the save as well, since it is then unknown whether the number
    // is taken.
    if (!ok || !sameOrAsked)
        return refuse();
    return true;
}

// ------------------------------------------------------------ show and close

void TFormDolgozok::prepareQueries()
{
    // Settles keys, captions and SQL for the next opening of the list. The order matters: the
    // user's own keys are saved, then possibly replaced, and only then used as parameters.
    const bool patients = programState().PaciensMod;
    // Without a located user there are no working keys to go by, and the query keeps the text and
    // parameters it had.
    if (!LocateCurrentUser())
        return;
    // Must precede the switch below; taken later, these would already be the patients' keys, and
    // FormClose would restore those instead of the user's own.
    SavedPartnerKod = WorkingPartner();
    SavedTelephelyKod = WorkingSite();
    if (patients) {
        // From here on WorkingPartner and WorkingSite are expected to give the patients' keys,
        // which is how the list query and new rows come to use them.
        SetCurrentUserWorkingKeys(PaciensPartnerKod, PaciensTelephelyKod);
        LocateCurrentPartnerSite();
        showWorkingPartnerNames();
    }
    applyMode();
    LocateCurrentPartnerSite();
    LocateCurrentUser();
    // The flag belongs to the user's record, hence the locate just before it. When set, it leaves
    // exited employees out of the list.
    const bool hideExited = CurrentUserFlag(QStringLiteral("dolgozo_kilepett"));
    db::Query &d = dataset();
    d.sql = ScopeSql(programState().JumpMode, hideExited);
    d.setParam(QStringLiteral("pkod"), WorkingPartner());
    d.setParam(QStringLiteral("tkod"), WorkingSite());
    // The dkod parameter is part of the SQL only in jump mode, so the condition must match the one
    // passed to ScopeSql.
    if (programState().JumpMode)
        d.setParam(QStringLiteral("dkod"), programState().JumpDolgozoKod);
}

void TFormDolgozok::FormShow()
{
    // Remembered because FormClose has to undo what was done at opening, even if the program's
    // mode has changed in the meantime.
    shownAsPatients_ = programState().PaciensMod;
    RecordWindow::FormShow();
    // If the list did not open, there is no row to go to and the remaining steps are left out.
    if (!dataset().active())
        return;
    ui::guarded([this] {
        dataset().first();
        jobsPage->reopen();
    });
    jobsPage->showCodes();
    // A per-employee window opens once the program has it.
    for (const CommandButton &c : kCommands)
        commandButtons.value(QString::fromLatin1(c.name))->setEnabled(c.available());
    // A switch made by the program, so the tab guard is not asked; the window starts on the first
    // page however it was left.
    editorPages()->setCurrentIndex(0);
    SyncEmployeeControls();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TFormDolgozok::FormClose()
{
    if (shownAsPatients_) {
        // Guarded so that a failure while restoring the keys does not keep the rest of the closing
        // from running. The partner and site are located before the names are shown because the
        // names come from those rows.
        ui::guarded([this] {
            SetCurrentUserWorkingKeys(SavedPartnerKod, SavedTelephelyKod);
            LocateCurrentPartnerSite();
            showWorkingPartnerNames();
        });
        shownAsPatients_ = false;
    }
    SzulhDBEdit->closeTowns();
    prints->CloseLists();
    RecordWindow::FormClose();
}

void TFormDolgozok::applyMode()
{
    // Sets both directions for each caption and control, since the same window object may be shown
    // in one mode now and in the other later.
    const bool p = programState().PaciensMod;
    setWindowTitle(p ? QStringLiteral("Páciensek adatai") : QStringLiteral("Dolgozók adatai"));
    ui::PageControl *pages = editorPages();
    pages->setTabText(0, p ? QStringLiteral("A páciens adatai <F9>") : QStringLiteral("A dolgozó adatai <F9>"));
    pages->setTabText(2, p ? QStringLiteral("A páciens munkakörének megadása <F9>")
                           : QStringLiteral("A dolgozó munkakörének megadása <F9>"));
    captionOf(QStringLiteral("nev"))->setText(p ? QStringLiteral("Páciens neve:") : QStringLiteral("Dolgozó neve:"));
    // The exit date is missing from this list on purpose of order: its visibility follows the
    // status and is set by SyncEmployeeControls.
    for (const char *f : {"datum_belepdat", "statusz", "feosztaly", "foglaljell", "fogvisztart", "munkaidomert"}) {
        editor(QString::fromLatin1(f))->setVisible(!p);
        captionOf(QString::fromLatin1(f))->setVisible(!p);
    }
    SpeedButtonHelp15->setVisible(!p);
    commandButtons.value(QStringLiteral("SpeedButton29"))->setVisible(!p);
    commandButtons.value(QStringLiteral("SpeedButton31"))->setVisible(!p);
}

// Reopens the partner and site queries so that they hold fresh data, then moves them to the user's
// working keys. Relies on the user being located; otherwise it leaves both as they are.
void TFormDolgozok::LocateCurrentPartnerSite()
{
    if (!LocateCurrentUser())
        return;
    const int partnerKod = WorkingPartner();
    const int siteKod = WorkingSite();
    ZQueryPartner.close();
    ZQueryPartner.open();
    ZQueryPartner.locate(QStringLiteral("partner_kod"), partnerKod);
    ZQueryTelephely.close();
    // The sites are those of the row the partner query now stands on; with no partners at all the
    // key 0 is passed.
    ZQueryTelephely.setParam(QStringLiteral("parampkod"),
                             ZQueryPartner.isEmpty() ? 0 : ZQueryPartner.fieldByName("partner_kod").asInteger());
    ZQueryTelephely.open();
    ZQueryTelephely.locate(QStringLiteral("telephely_kod"), siteKod);
}

// The main window's status bar names the located partner and site (without prefixes).
void TFormDolgozok::showWorkingPartnerNames()
{
    auto *main = programWindow<TFormFomenu>();
    if (!main)
        return;
    // An empty query clears the panel, so no earlier partner's name is left standing; the site
    // panel below works the same way.
    main->PanelPartner->setText(ZQueryPartner.isEmpty() ? QString()
                                                        : ZQueryPartner.fieldByName(QStringLiteral("nev")).asString());
    main->PanelTelephely->setText(
        ZQueryTelephely.isEmpty() ? QString() : ZQueryTelephely.fieldByName(QStringLiteral("nev")).asString());
}

// Decides whether a mouse click may leave the first page. It needs an employee in the list, and
// the working partner's datum_szvege must be null.
bool TFormDolgozok::MayLeaveFirstPage()
{
    if (!dataset().active() || dataset().isEmpty())
        return false;
    // Starts as allowed: if the user or the partner is not found, or the lookup fails, the pages
    // stay open. Only a partner actually found with the date filled in closes them.
    bool open = true;
    ui::guarded([&] {
        if (!LocateCurrentUser())
            return;
        // This is the data module's shared query, not the window's own of the same name, so locate
        // moves the row that other users of it see.
        db::Query &partner = DM().ZQueryPartner;
        if (!partner.active())
            partner.open();
        if (partner.locate(QStringLiteral("partner_kod"), WorkingPartner()))
            open = partner.fieldByName(QStringLiteral("datum_szvege")).isNull();
    });
    return open;
}

// ------------------------------------------------------------ command page

void TFormDolgozok::buildCommandPage()
{
    QWidget *page = editorPages()->widget(1);
    auto *box = new QWidget(page);
    auto *column = new QVBoxLayout(box);
    // Indexed by the group number of the table. Entry 0 stays null because buttons of group 0 go
    // straight into the column above the boxes.
    QGridLayout *grids[4] = {nullptr, nullptr, nullptr, nullptr};
    auto group = [box, &grids](int index, const char *name, const QString &caption) {
        auto *g = new QGroupBox(caption, box);
        g->setObjectName(QString::fromLatin1(name));
        grids[index] = new QGridLayout(g);
        grids[index]->setContentsMargins(6, 6, 6, 6);
        return g;
    };
    GroupBoxEgyeb = group(1, "GroupBoxEgyeb", QStringLiteral(" Egyéb adatok felvétele (műtét, allergiák, ...) "));
    GroupBoxAlkalmassag = group(2, "GroupBoxAlkalmassag", QStringLiteral(" Orvosi alkalmassági vizsgálat "));
    GroupBoxNyomtatvanyok = group(3, "GroupBoxNyomtatvanyok", QStringLiteral(" Egyéb nyomtatványok "));
    QGroupBox *groups[] = {nullptr, GroupBoxEgyeb, GroupBoxAlkalmassag, GroupBoxNyomtatvanyok};
    int placed[4] = {0, 0, 0, 0};
    for (const CommandButton &c : kCommands) {
        QWidget *parent = c.group == 0 ? box : groups[c.group];
        QToolButton *b = ui::textButton(parent, QString::fromLatin1(c.name), QString::fromUtf8(c.caption));
        b->setMinimumWidth(180);
        const QString name = QString::fromLatin1(c.name);
        commandButtons.insert(name, b);
        // The name is captured by value, as the loop's variable is gone by the time of the click.
        connect(b, &QToolButton::clicked, this, [this, name] { OpenCommand(name); });
        if (c.group == 0) {
            column->addWidget(b);
        } else {
            // Four buttons to a row, filled in table order: the tenth button of group 1 finds
            // placed at 9 and lands in row 9 / 4 = 2, column 9 % 4 = 1.
            grids[c.group]->addWidget(b, placed[c.group] / 4, placed[c.group] % 4);
            ++placed[c.group];
        }
    }
    // The boxes are added after the loop, so the buttons of group 0 stand above them wherever they
    // appear in the table.
    for (int g = 1; g <= 3; ++g)
        column->addWidget(groups[g]);
    column->addStretch();
    AddPanelWidget(page, box, true);
}

// Runs a command in steps: find its entry, make sure there is a stored employee, show the window
// modally, then refresh the last examination on the first page.
void TFormDolgozok::OpenCommand(const QString &buttonName)
{
    const CommandButton *c = findCommand(buttonName);
    if (!c || !dataset().active() || dataset().isEmpty())
        return;
    // The window works on the employee's stored key: an employee being typed
    // is saved first (as F2 saves it); a refused save opens nothing.
    if (dataset().isEditing()) {
        routines().DoPost();
        // A row still in edit after DoPost means that the save was refused. The list is tested
        // again as well, because the window needs a current employee.
        if (dataset().isEditing() || dataset().isEmpty())
            return;
    }
    // The occupational-fitness window finds the employee's jobs current.
    if (buttonName == QLatin1String("SpeedButton5"))
        ui::guarded([this] { jobsPage->reopen(); });
    // The window is made here on first use. The call returns when the dialog closes, so the
    // refresh below sees what was changed in it.
    showProgramWindow(c->window());
    // The window may have added or removed a baseline examination.
    ui::guarded([this] { reopenLastExamination(); });
}

void TFormDolgozok::reopenLastExamination()
{
    // Closed before the test for a row, so that with no employee the labels do not go on showing
    // the previous one's examination.
    db::Query &last = ZQueryLastAlapstatusz;
    last.close();
    const db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    last.setParam(QStringLiteral("dkod"), d.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
    last.open();
}

} // namespace zenka
