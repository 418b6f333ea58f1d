/*
 * Builds the boat-crew health sheet window out of declarations: small functions list the editors
 * of the pages, sheetDecl() gathers them with the child list of health declarations, and the base
 * class turns the result into a window. The constructor then adds what they leave out, such as the
 * places of issue, the answer boxes and the print panel. newRowDefaults() gives new sheets their
 * starting values, stampDeclaration() ties a new declaration to its sheet. Printing from the
 * panel, F6 or F7 goes through printDocument(), which notes the chosen document, and ends in
 * printChosen(), which previews it.
 */
#include "employees/boatcrew/TFormDolgozo_Hajos.h"

#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/DetailList.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/boatcrew/BoatCrewRegulationWindows.h"
#include "employees/boatcrew/DeclarationItems.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/KeyRules.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace zenka {

namespace {

// newRowDefaults() repeats words of these lists as literals, such as "normális" and "megfelelő",
// so a changed spelling here has to be carried over there, or new rows start with a value the list
// does not offer.
const QStringList kNormal = {QStringLiteral("normális"), QStringLiteral("rendellenes")};
const QStringList kMeets = {QStringLiteral("megfelelő"), QStringLiteral("nem megfelelő")};
const QStringList kYesNo = {QStringLiteral("igen"), QStringLiteral("nem")};
const QStringList kVerdicts = {QStringLiteral("alkalmas"), QStringLiteral("alkalmatlan"),
                               QStringLiteral("Ideiglenesen alkalmatlan")};

// The 25 status items in the order of the status page.
const std::pair<const char *, const char *> kStatusItems[] = {
    {"s_fej", "Fej"},
    {"s_orr", "Arcüreg, orr, gége"},
    {"s_szaj", "Száj, íny"},
    {"s_ful", "Fülek"},
    {"s_dobhartya", "Dobhártya"},
    {"s_szem", "Szemek"},
    {"s_szemfenek", "Szemfenéki kép"},
    {"s_pupilla", "Pupilla"},
    {"s_szemmozgas", "Szemmozgások"},
    {"s_tudo", "Tüdők és mellkas"},
    {"s_mell", "Mellvizsgálat"},
    {"s_sziv", "Szív"},
    {"s_bor", "Bőr"},
    {"s_viszer", "Visszerek"},
    {"s_erek", "Erek"},
    {"s_hasureg", "Hasüreg, zsigerek"},
    {"s_serv", "Sérv"},
    {"s_vegbel", "Végbélnyílás"},
    {"s_hugy", "Húgy- és ívarszerv"},
    {"s_vegtag", "Alsó és felső végtag"},
    {"s_gerinc", "Gerincoszlop"},
    {"s_ideg", "Idegvizsgálat"},
    {"s_pszicho", "Pszichiátriai vizsg."},
    {"s_kulso", "Külső megjelenés"},
    {"s_egyeb", "Egyéb"},
};

// Each entry serves twice, as the end of a column name and as the number in the caption: "500"
// gives column ful_j500 with the caption "Jobb fül 500 Hz (dB):". An entry can change only
// together with the table's columns.
const char *const kFrequencies[] = {"500", "1000", "2000", "3000", "4000", "6000"};

QString s(const char *text) { return QString::fromUtf8(text); }

std::vector<EditorDecl> statusEditors()
{
    using namespace editors;
    std::vector<EditorDecl> e;
    for (const auto &[field, caption] : kStatusItems)
        e.push_back(suggestCombo(s(field), s(caption) + QLatin1Char(':'), kNormal));
    e.push_back(edit("s_cukor", "Vizeletben cukor:"));
    e.push_back(edit("s_protein", "Vizeletben protein:"));
    return e;
}

std::vector<EditorDecl> visionEditors()
{
    using namespace editors;
    std::vector<EditorDecl> e;
    // The column name is put together from one letter of each table, device, distance and eye: l,
    // t and j give latas_ltj with the caption "Eszköz nélkül, távol, jobb:". That makes 2 x 2 x 3
    // = 12 editors, with the eye changing fastest.
    const std::pair<const char *, const char *> device[] = {{"l", "Eszköz nélkül"}, {"e", "Eszközzel"}};
    const std::pair<const char *, const char *> range[] = {{"t", "távol"}, {"k", "közel"}};
    const std::pair<const char *, const char *> eye[] = {{"j", "jobb"}, {"b", "bal"}, {"m", "mindkét"}};
    for (const auto &[d, dc] : device)
        for (const auto &[r, rc] : range)
            for (const auto &[i, ic] : eye)
                e.push_back(edit(QStringLiteral("latas_") + s(d) + s(r) + s(i), QStringLiteral("%1, %2, %3:").arg(s(dc), s(rc), s(ic))));
    e.push_back(suggestCombo("latas_jobb", "Látótér jobb szem:", {"teljes", "beszűkült"}));
    // The column is spelled latas_ball, with two l's, and newRowDefaults() sets it under the same
    // name; the two have to stay alike.
    e.push_back(suggestCombo("latas_ball", "Látótér bal szem:", {"teljes", "beszűkült"}));
    // Both column names come from the shared table, so a requirement added there gets its two
    // editors here, right eye before left, and its starting values in newRowDefaults() as well.
    for (const boatcrew::VisionRequirement &r : boatcrew::VisionRequirements()) {
        e.push_back(suggestCombo(r.right, r.caption + QStringLiteral(" (jobb):"), kMeets));
        e.push_back(suggestCombo(r.left, r.caption + QStringLiteral(" (bal):"), kMeets));
    }
    e.push_back(suggestCombo("latas_szinlatas", "Színlátás:", {"normális", "téveszt"}));
    e.push_back(suggestCombo("latas_eszkoz", "Látásjavító eszköz:", kYesNo));
    e.push_back(suggestCombo("latas_eredmenyj", "Eredmény jobb szem:", kMeets));
    e.push_back(suggestCombo("latas_eredmenyb", "Eredmény bal szem:", kMeets));
    return e;
}

std::vector<EditorDecl> hearingEditors()
{
    using namespace editors;
    std::vector<EditorDecl> e;
    for (const auto &[ear, caption] : {std::pair{"j", "Jobb fül"}, std::pair{"b", "Bal fül"}})
        for (const char *hz : kFrequencies)
            e.push_back(edit(QStringLiteral("ful_") + s(ear) + s(hz), QStringLiteral("%1 %2 Hz (dB):").arg(s(caption), s(hz))));
    // In these four names the first letter after ful_ is the ear, and the last tells the value
    // captioned "normális" (a) from the other (b). So ful_jb belongs to the right ear, not the
    // left.
    e.push_back(edit("ful_ja", "Társalgási beszéd jobb fül, normális:"));
    e.push_back(edit("ful_jb", "Társalgási beszéd jobb fül:"));
    e.push_back(edit("ful_ba", "Társalgási beszéd bal fül, normális:"));
    e.push_back(edit("ful_bb", "Társalgási beszéd bal fül:"));
    e.push_back(suggestCombo("ful_jkar", "Halláskárosodás jobb fül:", kYesNo));
    e.push_back(suggestCombo("ful_bkar", "Halláskárosodás bal fül:", kYesNo));
    e.push_back(suggestCombo("ful_keszulek", "Hallókészülék szükséges:", kYesNo));
    e.push_back(suggestCombo("ful_eredmenykar", "A vizsgálat eredménye:", kMeets));
    return e;
}

std::vector<EditorDecl> furtherEditors()
{
    using namespace editors;
    std::vector<EditorDecl> e;
    // Name and result are added in turn, so each pair stays together: egyeb_nev1, egyeb_eredmeny1,
    // egyeb_nev2 and so on. The numbers are part of the column names and run from 1 to 4.
    for (int i = 1; i <= 4; ++i) {
        e.push_back(edit(QStringLiteral("egyeb_nev%1").arg(i), QStringLiteral("Megnevezés %1:").arg(i)));
        e.push_back(edit(QStringLiteral("egyeb_eredmeny%1").arg(i), QStringLiteral("Eredmény %1:").arg(i)));
    }
    e.push_back(suggestCombo("oltas", "Oltási állapot feljegyezve:", kYesNo));
    e.push_back(suggestCombo("felulvizsgalat", "Felülvizsgálat az RHTE központban:", {"nem szükséges", "szükséges"}));
    e.push_back(suggestCombo("teheremeles", "20 kg súly felemelésének képessége:", kYesNo));
    e.push_back(memo("megjegyzes", "A vizsgáló orvos megjegyzései:", 4).span(2));
    return e;
}

// The child list shows only rows that carry both the employee's key and the sheet's key. The
// latter reaches the query as :hkod through the link below. The column name dolgozo_hajos_ny_hkod
// stands in the sql, in the link and in stampDeclaration(), so a rename has to touch all three.
DetailListDecl declarationsDecl()
{
    using namespace editors;
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryDolgozo_Hajos_Ny");
    l.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo_hajos_ny"),
             QStringLiteral("where (dolgozo_hajos_ny_dkod=:dkod) and (dolgozo_hajos_ny_hkod=:hkod)"),
             QStringLiteral("order by datum_kelt")};
    l.table = QStringLiteral("dolgozo_hajos_ny");
    l.key = QStringLiteral("dolgozo_hajos_ny_kod");
    l.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100}};
    // datum_kelt and megjegyzes are columns of the sheet too, so these two editors carry names of
    // their own that tell them from the sheet's.
    l.editors = {dateEdit("datum_kelt", "Kelt:").named("DBDateEditNyKelt"), edit("tanunev", "Tanú:"),
                 memo("kond_reszlet", "Az 1-37. igenlő válaszok részletezése:", 2).span(2),
                 memo("megjegyzes", "Megjegyzések (38-45.):", 2).span(2).named("DBMemoNyMegjegyzes"),
                 memo("gyogyszer", "Szedett gyógyszerek, adagolás, ok:", 2).span(2)};
    l.routines.saves.reload = false;
    d.gridName = QStringLiteral("DBGridNy");
    d.panelName = QStringLiteral("PanelNy");
    d.link = {.linkParam = QStringLiteral("hkod"), .linkField = QStringLiteral("dolgozo_hajos_ny_hkod")};
    SetPageListButtons(d, QStringLiteral("Új nyilatkozat"));
    return d;
}

EmployeeRecordDecl sheetDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_hajos"), QStringLiteral("ZQueryDolgozo_Hajos"));
    s.name = QStringLiteral("FormDolgozo_Hajos");
    s.caption = QStringLiteral("Hajós egészségügyi törzslap, nyomtatványok");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_ervenyes"), QStringLiteral("Érvényes"), 100},
                     {QStringLiteral("tipusa"), QStringLiteral("Típusa"), 200}};
    // The page names are keys as well: buildPages() finds TabSheetTorzs and TabSheetHallas by
    // name, and pageLists ties the declarations to TabSheetNyilatkozat. findChild() returns null
    // for a name that no longer matches. The last page lists no editors because the child list
    // brings its own.
    s.editorPages = {
        {QStringLiteral("TabSheetTorzs"), QStringLiteral("Törzs adatok <F9>"),
         // The first row's first pair is kept for the place of issue, which
         // the window puts before the date of issue.
         {dateEdit("datum_kelt", "Kelt:").at(0, 1), dateEdit("datum_ervenyes", "Érvényes:").at(1, 0),
          suggestCombo("fajta", "Vizsgálat fajtája:", {"előzetes", "időszakos", "soron kívüli", "záróvizsgálati"}).at(1, 1),
          suggestCombo("tipusa", "Hajó típusa:", {"személyszállító", "teherszállító", "kedvtelési célú vízi jármű"}).at(2, 0),
          suggestCombo("alkalmas_fedelzet", "Fedélzet:", kVerdicts).at(2, 1),
          suggestCombo("alkalmas_gep", "Gép szolg.:", kVerdicts).at(3, 0),
          suggestCombo("alkalmas_seged", "Segéd szolg.:", kVerdicts).at(3, 1),
          suggestCombo("allampolgarsag", "Állampolgársága:",
                       {"Bolgár", "Cseh", "Lengyel", "Magyar", "Német", "Olasz", "Orosz", "Román", "Szlovák", "Ukrán"})
              .at(4, 0),
          suggestCombo("intezkedes", "Intézkedés:",
                       {"1. Beutalás további vizsgálatokra, szakorvosi rendelésre",
                        "2. Beutalás az OKK keretében működő Repülési, Hajózási és Tengerészeti Egészségügyi Központba"})
              .at(5, 0)
              .span(2),
          suggestCombo("belviz_tengeri", "Belvízi/tengeri:", {"tengeri", "belvizi"}).at(6, 0),
          suggestCombo("alkalmas_kedvteles", "Kedvtelési célú vízijármű vezetésére:", kVerdicts).at(6, 1)},
         {},
         2,
         true},
        {QStringLiteral("TabSheetStatusz"), QStringLiteral("Státusz"), statusEditors(), {}, 3, true},
        {QStringLiteral("TabSheetLatas"), QStringLiteral("Látás"), visionEditors(), {}, 3, true},
        {QStringLiteral("TabSheetHallas"), QStringLiteral("Hallás"), hearingEditors(), {}, 2, true},
        {QStringLiteral("TabSheetEgyeb"), QStringLiteral("Egyéb"), furtherEditors(), {}, 2, true},
        {QStringLiteral("TabSheetEredmenyek"), QStringLiteral("Eredmények, betegségek"),
         {memo("betegsegek", "Betegségek vagy testi fogyatékosságok (korlátozások)", 6).span(2),
          memo("reszletes_eredmeny", "Részletes vizsgálatok eredményei", 6).span(2)},
         {},
         2},
        {QStringLiteral("TabSheetNyilatkozat"), QStringLiteral("Nyilatkozat"), {}, {}, 2},
    };
    // declarations() in the header takes page list 0, so this entry has to stay first if another
    // list is added.
    s.pageLists = {{.page = QStringLiteral("TabSheetNyilatkozat"),
                    .list = declarationsDecl(),
                    .noParentText = QStringLiteral("Nyilatkozatott csak adott vizsgálathoz lehet felvenni!")}};
    s.emptyListStaysOnFirstPage = true;
    s.helpTopic = 427;
    s.longDeleteQuestion = true;
    s.showsJournalNumber = true;
    s.signingDoctorDefault = true;
    s.baselinePick.enabled = true;
    // The four kinds are written twice, once as SQL text here and once in neededKinds, and have to
    // be changed together. The filter begins with "and" because it continues a where clause rather
    // than starting one.
    s.baselinePick.kindFilter = {QStringLiteral("and (vizsgalatfajta in ('Belvízi hajós', 'Kedvtelési célú vízíjármű',"
                                                " 'Kishajó vezetői', 'Sporthajó'))")};
    s.baselinePick.neededKinds = {QStringLiteral("Belvízi hajós"), QStringLiteral("Kedvtelési célú vízíjármű"),
                                  QStringLiteral("Kishajó vezetői"), QStringLiteral("Sporthajó")};
    s.jobSlots = {{QStringLiteral("feorszam"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = false;
    s.clientSize = QSize(960, 720);
    return s;
}

} // namespace

// The base class has already been built from sheetDecl() when this body runs. The steps here lean
// on each other: printouts_ needs the declarations' query, and its two callbacks read the check
// boxes that the print panel creates, at the moment they are called.
TFormDolgozo_Hajos::TFormDolgozo_Hajos(QWidget *parent) : EmployeeRecordWindow(sheetDecl(), parent)
{
    buildPages();
    buildDeclarationPage();

    printouts_ = std::make_unique<BoatCrewPrintouts>(dataset(), ZQueryDolgozo_Hajos_Ny(), baselinePick()->ZQueryDolgozo_Alap);
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonTorzslap"), QStringLiteral("Törzslap nyomtatása <F5>"),
                                    [this] { DoPrintSheet(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonIgazolas"),
                                    QStringLiteral("Orvosi igazolás nyomtatása <F6> "), [this] { DoPrintCertificate(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonNyilatkozat"),
                                    QStringLiteral("Munkavállalói nyilatkozat nyomtatása <F7> "), [this] { DoPrintDeclaration(); });
    CheckBoxDolgozo = PanelPrinterCenter->addOption(QStringLiteral("CheckBoxDolgozo"), QStringLiteral("Dolgozói adatok kitöltve"));
    CheckBoxKerdesek = PanelPrinterCenter->addOption(QStringLiteral("CheckBoxKerdesek"), QStringLiteral("Kérdések kitöltve"));
    printouts_->personalDataShown = [this] { return CheckBoxDolgozo->isChecked(); };
    printouts_->answersShown = [this] { return CheckBoxKerdesek->isChecked(); };
    PanelPrinterCenter->setPlacement(785, 500, 240, 80);
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));

    // F5 prints the master sheet through the print routine; F6 and F7 the others.
    routines().setPrintHandler([this] { printChosen(); });
    keys->bind(Qt::Key_F6, [this] { DoPrintCertificate(); });
    keys->bind(Qt::Key_F7, [this] { DoPrintDeclaration(); });
}

TFormDolgozo_Hajos::~TFormDolgozo_Hajos() = default;

db::Query &TFormDolgozo_Hajos::ZQueryDolgozo_Hajos_Ny() const { return declarations().dataset(); }

void TFormDolgozo_Hajos::buildPages()
{
    ui::PageControl *pages = editorPages();
    QWidget *first = pages->findChild<QWidget *>(QStringLiteral("TabSheetTorzs"));
    DBEditKeltHely = addPlaceOfIssue(first, QStringLiteral("Kelt helye:"), editor(QStringLiteral("datum_kelt")), true);
    routines().setFirstEditor(DBEditKeltHely->edit);
    addSigningDoctor(first);
    SpeedButtonRendelet = new QToolButton(first);
    SpeedButtonRendelet->setObjectName(QStringLiteral("SpeedButtonRendelet"));
    SpeedButtonRendelet->setText(QStringLiteral("Rendelet"));
    SpeedButtonRendelet->setToolTip(QStringLiteral("21/2002. (XI. 8.) GKM-ESzCsM együttes rendelet"));
    AddWidgetRow(first, {SpeedButtonRendelet});
    connect(SpeedButtonRendelet, &QToolButton::clicked, this, [] { execProgramWindow<TFormHelp19>(); });
    // The slots have to be added before the loop that hides their clear buttons; the other way
    // round, the loop would leave the buttons visible.
    addJobSlots(first, QStringLiteral("Tevékenységi kör:"));
    // The sheet's job is copied only; it has no clear button.
    for (QToolButton *clear : jobClearButtons)
        clear->hide();

    // The hearing page's note, shown and hidden by its heading button.
    QWidget *hearing = pages->findChild<QWidget *>(QStringLiteral("TabSheetHallas"));
    SpeedButtonHallas = new QToolButton(hearing);
    SpeedButtonHallas->setObjectName(QStringLiteral("SpeedButtonHallas"));
    SpeedButtonHallas->setText(QStringLiteral("Halláskárosodás"));
    LabelHallasMegjegyzes = new QLabel(QStringLiteral("A halláskárosodás a 30dB-t 500, 1000 és 2000Hz\nfrekvenciánál."), hearing);
    LabelHallasMegjegyzes->setObjectName(QStringLiteral("LabelHallasMegjegyzes"));
    LabelHallasMegjegyzes->hide();
    AddWidgetRow(hearing, {SpeedButtonHallas, LabelHallasMegjegyzes});
    // isHidden() reads the label's own flag, whereas isVisible() would also be false whenever the
    // page itself is not showing. FormShow() hides the note, so the first click after opening
    // shows it.
    connect(SpeedButtonHallas, &QToolButton::clicked, this,
            [this] { LabelHallasMegjegyzes->setHidden(!LabelHallasMegjegyzes->isHidden()); });
}

void TFormDolgozo_Hajos::buildDeclarationPage()
{
    DetailList &ny = declarations();
    QWidget *panel = ny.editorPanel();
    DBEditKeltHely2 = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely2"), QStringLiteral("DBGridHelyseg3"), panel);
    DBEditKeltHely2->bind(&ny.dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(panel, QStringLiteral("Kelt helye:"), DBEditKeltHely2);
    ny.routines().setFirstEditor(DBEditKeltHely2->edit);

    // The 46 answers in a scrolling box.
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ScrollBoxKerdesek"));
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(150);
    auto *box = new QWidget(scroll);
    auto *grid = new QGridLayout(box);
    const auto &items = boatcrew::DeclarationItems();
    // Indexes 0 to 36 are the conditions, 19 on the left and 18 on the right; the rest span both
    // columns below them. Index 18 lands in row 18 on the left, 19 in row 0 on the right, 36 in
    // row 17 there, 37 in row 19 and 45 in row 27. The 37 and the 19 are fixed numbers, so a
    // condition added to DeclarationItems() means adjusting them too.
    for (int i = 0; i < int(items.size()); ++i) {
        QWidget *check = CreateEditor(editors::check(items[i].column, items[i].caption), ny.dataset(), box);
        if (i < 37)
            grid->addWidget(check, i < 19 ? i : i - 19, i < 19 ? 0 : 1);
        else
            grid->addWidget(check, 19 + (i - 37), 0, 1, 2);
    }
    scroll->setWidget(box);
    AddPanelWidget(panel, scroll, true);

    ny.dataset().afterInsert.add([this](db::Dataset &row) { stampDeclaration(row); }, this);
}

// Runs after each insert into the child dataset. Without the sheet's key in dolgozo_hajos_ny_hkod
// the row would not meet the where clause of the list and would be missing from its sheet. The
// focus then goes to the place of issue, which is also the list's first editor.
void TFormDolgozo_Hajos::stampDeclaration(db::Dataset &row)
{
    StampChildRow(row, QStringLiteral("dolgozo_hajos_ny"), QStringLiteral("dolgozo_hajos_ny_hkod"));
    DBEditKeltHely2->edit->setFocus(Qt::OtherFocusReason);
}

// Starts a new sheet with normal findings, so that only departures from them need entering. Fields
// not named here, among them alkalmas_kedvteles, belviz_tengeri, latas_eredmenyj and
// latas_eredmenyb, get no value from this method.
void TFormDolgozo_Hajos::newRowDefaults(db::Dataset &row)
{
    const auto set = [&row](const char *field, const char *value) {
        row.fieldByName(QString::fromLatin1(field)).setAsString(QString::fromUtf8(value));
    };
    set("fajta", "előzetes");
    // As the original form stores it: with one trailing blank, not the list item.
    set("tipusa", "személyszállító ");
    for (const char *f : {"alkalmas_fedelzet", "alkalmas_gep", "alkalmas_seged"})
        set(f, "alkalmas");
    set("allampolgarsag", "Magyar");
    for (const char *f : {"ful_jkar", "ful_bkar", "ful_keszulek", "latas_eszkoz"})
        set(f, "nem");
    set("ful_eredmenykar", "megfelelő");
    for (const auto &[field, caption] : kStatusItems)
        set(field, "normális");
    for (const boatcrew::VisionRequirement &r : boatcrew::VisionRequirements())
        for (const QString &column : {r.right, r.left})
            row.fieldByName(column).setAsString(QStringLiteral("megfelelő"));
    set("latas_jobb", "teljes");
    set("latas_ball", "teljes");
    set("latas_szinlatas", "normális");
}

// The panel and the note may still be open from the last time the window was shown, so both are
// hidden before the base class does its part. The answers then scroll back to the first item;
// their box is found by the object name set in buildDeclarationPage().
void TFormDolgozo_Hajos::FormShow()
{
    PanelPrinterCenter->hide();
    LabelHallasMegjegyzes->hide();
    EmployeeRecordWindow::FormShow();
    if (auto *scroll = findChild<QScrollArea *>(QStringLiteral("ScrollBoxKerdesek")))
        scroll->verticalScrollBar()->setValue(0);
}

// The declaration's place-of-issue edit was created by this class and not through
// addPlaceOfIssue(), so its town list is closed here, before the base class goes on with closing.
void TFormDolgozo_Hajos::FormClose()
{
    DBEditKeltHely2->closeTowns();
    EmployeeRecordWindow::FormClose();
}

// DoPrint() takes no document, so the choice travels in chosen_ to the print handler. Afterwards
// it returns to Sheet, because F5 starts the print routine without passing here: after F7 has
// printed a declaration, the next F5 still prints the master sheet. This holds only as long as the
// handler runs before DoPrint() returns.
void TFormDolgozo_Hajos::printDocument(BoatCrewPrintouts::Document which)
{
    chosen_ = which;
    DoPrint();
    chosen_ = BoatCrewPrintouts::Document::Sheet;
}

// The baseline examination of the sheet is looked up by dolgozo_hajos_akod first, so that the
// baseline query handed to the printouts stands on the right row. If the lookup fails, nothing is
// previewed.
void TFormDolgozo_Hajos::printChosen()
{
    if (!baselinePick()->Locate(dataset().fieldByName(QStringLiteral("dolgozo_hajos_akod")).value()))
        return;
    printouts_->preview(chosen_, this);
}

} // namespace zenka
