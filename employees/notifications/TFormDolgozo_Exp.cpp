/*
 * Builds the window in which notifications are entered and from which their two forms are printed.
 * The functions at the top only describe pages, editors and the parameter list; the constructor
 * passes that description to the base window, and the build methods then add to the finished pages
 * what the description does not cover. The editors, the stamp number label, the exposure picker
 * and the printouts all work on the same notification dataset, so they follow its current row. The
 * site query is created in the constructor but opened in FormShow, which has to run before a form
 * is previewed.
 */
#include "employees/notifications/TFormDolgozo_Exp.h"

#include "core/controls/PlaceOfIssueEdit.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/DetailList.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "employees/CurrentEmployee.h"
#include "employees/baseline/BaselineLists.h"
#include "core/users/CurrentUser.h"
#include "employees/notifications/NotificationReporter.h"
#include "employers/codes/TFormExpozicioKodok.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"

#include <QDate>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QToolButton>

namespace zenka {

namespace {

QStringList items(std::initializer_list<const char *> l) { return TextList(l); }

const QStringList kYesNo = {QStringLiteral("Igen"), QStringLiteral("Nem")};

// Describes the list of measured parameters that belongs to one notification. A row is shown only
// if both its employee key (dkod) and its notification key (ekod) match the query's parameters.
DetailListDecl parametersDecl()
{
    using namespace editors;
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryDolgozo_Exp_Bio");
    // Read in key order, so the printout's lines follow the order of entry.
    l.sql = {QStringLiteral("select * "), QStringLiteral("from dolgozo_exp_bio"),
             QStringLiteral("where (dolgozo_exp_bio_dkod=:dkod) and"), QStringLiteral("(dolgozo_exp_bio_ekod=:ekod)"),
             QStringLiteral("order by dolgozo_exp_bio_kod")};
    l.table = QStringLiteral("dolgozo_exp_bio");
    l.key = QStringLiteral("dolgozo_exp_bio_kod");
    l.gridColumns = {{QStringLiteral("parameter"), QStringLiteral("Paraméter"), 120},
                     {QStringLiteral("ertek"), QStringLiteral("Érték"), 100},
                     {QStringLiteral("me"), QStringLiteral("Me"), 100}};
    // buildParameterPage looks the first editor up by the object name DBEditParameter. If the name
    // is changed here alone, the lookup finds nothing and the first editor is silently not set.
    l.editors = {edit("parameter", "paraméter").named("DBEditParameter"), edit("ertek", "érték"),
                 edit("me", "mértékegység"), check("vervizelet", "Pipálva vizeletben, egyébként vérben")};
    l.routines.saves.reload = false;
    d.gridName = QStringLiteral("DBGridBio");
    d.panelName = QStringLiteral("PanelBio");
    // linkParam has to be the name of the parameter in the SQL above, and linkField the column
    // that the same condition compares with it. stampParameter names that column again, so the
    // three places change together.
    d.link = {.linkParam = QStringLiteral("ekod"), .linkField = QStringLiteral("dolgozo_exp_bio_ekod")};
    SetPageListButtons(d, QStringLiteral("Új paraméter"));
    return d;
}

// Editors of the first page, each bound to a notification column by its name. In the coded lists
// the code is part of the item text, as in "01 - Budapest", so changing the punctuation or the
// leading zero changes the text itself and not just its look. buildNotificationPage adds the place
// of issue, the identifier and the exposure times to the same page.
std::vector<EditorDecl> notificationEditors()
{
    using namespace editors;
    return {
        dateEdit("datum_kelt", "Kelt:").named("DBDateEditKelt"),
        dateEdit("datum_bejelentes", "Bejelentés dátuma: "),
        // The region list has no town lookup: Enter there leaves the place of issue alone.
        suggestCombo("regio", "Régió:",
                     items({"01 - Közép-magyarországi régió", "02 - Dél-dunántúli régió", "03 - Közép-dunántúli régió",
                            "04 - Nyugat-dunántúli régió", "05 - Dél-alföldi régió", "06 - Észak-alföldi régió",
                            "07 - Észak-magyarországi régió"})),
        suggestCombo("megye", "Megye:",
                     items({"01 - Budapest", "02 - Baranya", "03 - Bács-Kiskun", "04 - Békés", "05 - Borsod-Abaúj-Zemplén",
                            "06 - Csongrád", "07 - Fejér", "08 - Győr-Moson-Sopron", "09 - Hajdú-Bihar", "10 - Heves",
                            "11 - Komárom-Esztergom", "12 - Nógrád", "13 - Pest", "14 - Somogy",
                            "15 - Szabolcs-Szatmár-Bereg", "16 - Jász-Nagykun-Szolnok", "17 - Tolna", "18 - Vas",
                            "19 - Veszprém", "20 - Zala"})),
        suggestCombo("bejelento", "Bejelentő:",
                     items({"1 - Foglalkozás-egészségügyi alapszolgálat orvosa",
                            "2 - Foglalkozás-egészségügyi szakellátó hely orvosa", "3 - OMFI", "4 - Egyéb orvos"})),
        suggestCombo("bejelenteteset", "A bejelentett eset:",
                     items({"1 - foglalkozási megbetegedés", "2 - fokozott expozíció"})),
        suggestCombo("keresokepesseg", "Keresőképesség:", items({"1 - keresőképes", "2 - keresőképtelen", "3 - halálos"})),
        suggestCombo("elofordulas", "Előfordulás jellege:", items({"1 - egyedi", "2 - tömeges"})),
        edit("diagnozis", "Diagnózis (Fog. mgb):").span(2),
        memo("audiometria", " Audiometriás vizsgálat eredményei ", 3).span(2),
    };
}

// Editors for the outcome of the notification. They share their page with the current job and the
// earlier jobs, which buildJobPage adds because they need more than a plain captioned editor.
std::vector<EditorDecl> jobEditors()
{
    using namespace editors;
    return {
        suggestCombo("bejelenteseredmeny", "A bejelentés:",
                     items({"1 - elfogadva", "2 - módosítva", "3 - elutasítva", "4 - kiegészítésre visszaküldve"})),
        edit("megbetegedes", "Elfogadott foglalkozási megbetegedés:"),
        edit("expozicio", "Elfogadott fokozott expozíció:"),
        edit("csatoltdoksi", "Csatolt dokumentumok száma:"),
        edit("felugyeloseg", "A munkavédelmi felügyelőség véleménye:").span(2),
        edit("vegsodiagnozis", "Diagnózis:").span(2),
    };
}

// Editors of the investigation sheet for its sections 1 to 7, in the order of the form's own
// numbering. The list is assembled step by step because the measuring dates and the check boxes
// come from numbered column series. Sections 8 and 9 are long memos and are added by buildJobPage.
std::vector<EditorDecl> sheetEditors()
{
    using namespace editors;
    std::vector<EditorDecl> e = {
        suggestCombo("_1_expozicio", "1. Fokozott expozíció:", kYesNo),
        edit("_1_expozicio_ev", "Ha igen, mikor (csak az év megadása):"),
        suggestCombo("_1_megbetegedes", "1. Megbetegedés:", kYesNo),
        edit("_1_megbetegedes_ev", "Ha igen, mikor (csak az év megadása):"),
        edit("_2_meresirany", "2. Mérések iránya:").span(2),
    };
    // The number goes into both the column name and the caption: i = 3 gives the column
    // _2_meresido3 and a caption ending in "3:".
    for (int i = 1; i <= 4; ++i)
        e.push_back(dateEdit(QStringLiteral("_2_meresido%1").arg(i), QStringLiteral("Mérések időpontja %1:").arg(i)));
    const char *technical[] = {"Teljes hiánya", "Részleges jellege", "Elégtelen hatékonyság", "Egyéb"};
    // The position in the array decides the column: index 0, "Teljes hiánya", is _3_megelozes1 and
    // index 3, "Egyéb", is _3_megelozes4. Reordering the captions would put them over other
    // columns and change the meaning of rows already saved.
    for (int i = 0; i < 4; ++i)
        e.push_back(check(QStringLiteral("_3_megelozes%1").arg(i + 1),
                          QStringLiteral("3. Műszaki megelőzés: ") + QString::fromUtf8(technical[i])));
    e.push_back(edit("_3_megelozesegyeb", "Egyéb műszaki ok:").span(2));
    const char *personal[] = {"Teljes hiánya", "Nem megfelelő mennyisége", "Nem megfelelő minősége",
                              "Használatának elmulasztása", "Egyéb"};
    // Same scheme with five captions: "Egyéb" at index 4 belongs to _3_evedelem5, and its
    // explanation goes into the separate text column that follows. The loop limit has to match the
    // length of the array.
    for (int i = 0; i < 5; ++i)
        e.push_back(check(QStringLiteral("_3_evedelem%1").arg(i + 1),
                          QStringLiteral("3. Egyéni védelem: ") + QString::fromUtf8(personal[i])));
    e.push_back(edit("_3_evedelemegyeb", "Egyéb egyéni védelmi ok:").span(2));
    e.push_back(check("_4_elozetes", "4. Előzetes orvosi alkalmassági vizsgálatok történtek:"));
    e.push_back(edit("_4_elozetesgyakori", "Gyakorisága (hónapokban):"));
    e.push_back(check("_5_idoszakos", "5. Időszakos orvosi alkalmassági vizsgálatok:"));
    e.push_back(edit("_5_idoszakosgyakori", "Gyakorisága (hónapokban):"));
    e.push_back(check("_6_hozzajarul", "6. A munkavállaló magatartásával hozzájárult-e a megbetegedés (fokozott expozíció)"
                                       " kialakulásához?")
                    .span(2));
    e.push_back(suggestCombo("_7_intezkedes", "7. A kivizsgálást követő intézkedés formája:",
                             items({"1 - Intézkedési terv", "2 - Határozati intézkedés", "3 - Bírságolás (és összege)",
                                    "4 - Egyéb", "5 - Nem történt intézkedés (indokolással)"})));
    e.push_back(edit("_7_birsag", "Bírság összege:"));
    e.push_back(edit("_7_intezkedesindok", "Indokolás:").span(2));
    return e;
}

// Gathers everything the base window needs to know about this record: table, grid columns, pages,
// parameter list and job slot. It is evaluated as the constructor's argument, before the window
// exists, so nothing in it may refer to the window.
EmployeeRecordDecl notificationDecl()
{
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_exp"), QStringLiteral("ZQueryDolgozo_Exp"));
    s.name = QStringLiteral("FormDolgozo_Exp");
    s.caption = QStringLiteral("Bejelentés foglalkozási megbetegedésről [a 27/1996. (VIII. 28.) NM rendelet alapján]");
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Kelt"), 100},
                     {QStringLiteral("datum_bejelentes"), QStringLiteral("Bejelentés"), 100},
                     {QStringLiteral("diagnozis"), QStringLiteral("Diagnózis"), 400}};
    // The build methods find these pages by their object names, so a page renamed here has to be
    // renamed there too. TabSheetBio has no editors of its own; its content is the parameter list
    // attached just below under the same page name.
    s.editorPages = {
        {QStringLiteral("TabSheetBejelentes"), QStringLiteral("Bejelentés <F9>"), notificationEditors(), {}, 2, true},
        {QStringLiteral("TabSheetMunkakor"), QStringLiteral("Munkakörök megadása"), jobEditors(), {}, 2, true},
        {QStringLiteral("TabSheetBio"), QStringLiteral("Biológiai paraméterek"), {}, {}, 2},
        {QStringLiteral("TabSheetVizsgalat"), QStringLiteral("Vizsgálati lap adatai"), sheetEditors(), {}, 2, true},
    };
    s.pageLists = {{.page = QStringLiteral("TabSheetBio"),
                    .list = parametersDecl(),
                    .noParentText = QStringLiteral("Biológiai paramétereket csak adott bejelentéshez lehet felvenni!")}};
    s.emptyListStaysOnFirstPage = true;
    s.routines.deletes.question = QStringLiteral("Végrehajtható a törlés?\nMinden a Bejelentéshez kapcsolodó adat törlésre kerül!");
    // The job is held in two columns, feor and feorszoveg. The slot is only described here;
    // buildJobPage places it on its page with addJobSlots.
    s.jobSlots = {{QStringLiteral("feor"), QStringLiteral("feorszoveg"),
                   QStringLiteral("Dolgozó beosztásának felvétele (ENTER a listán)")}};
    s.jobCopySavesAtOnce = false;
    s.partnerList = true;
    s.clientSize = QSize(980, 680);
    return s;
}

// A memo under its long caption, across the page.
void addCaptionedMemo(QWidget *page, db::Dataset &d, const char *field, const char *caption)
{
    auto *label = new QLabel(QString::fromUtf8(caption), page);
    label->setWordWrap(true);
    AddPanelWidget(page, label);
    // The memo gets an empty caption because the label above it already carries the text; with a
    // caption of its own the text would appear twice.
    AddPanelWidget(page, CreateEditor(editors::memo(QString::fromLatin1(field), {}, 3), d, page));
}

} // namespace

// The value is in blue-green-red order: 3D is blue, 97 green and F1 red, which gives RGB 241, 151,
// 61, an orange. Reading it as RGB would give a blue instead.
QColor TFormDolgozo_Exp::UrineColor() { return ui::colorFromBgr(0x003D97F1); }

// The base constructor turns the description into pages and datasets, so the build methods can
// look pages up by name only after it has run. The print panel comes last because its entries call
// the printouts.
TFormDolgozo_Exp::TFormDolgozo_Exp(QWidget *parent) : EmployeeRecordWindow(notificationDecl(), parent)
{
    // Lists the sites of one partner. It is only prepared here; pkod gets its value in FormShow,
    // when the working partner is read.
    addQuery(ZQueryTelephely, QStringLiteral("ZQueryTelephely"),
             {QStringLiteral("select *"), QStringLiteral("from telephely"), QStringLiteral("where (telephely_pkod=:pkod)")});
    ZQueryTelephely.readOnly = true;

    buildNotificationPage();
    buildJobPage();
    buildParameterPage();

    // The printouts keep references to these four datasets and not copies of their rows, so a
    // preview prints whatever row each of them stands on at that moment. The datasets therefore
    // have to stay alive as long as the printouts are used.
    printouts_ = std::make_unique<NotificationPrintouts>(dataset(), ZQueryDolgozo_Exp_Bio(), ZQueryPartner, ZQueryTelephely);
    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonBejelentes"), QStringLiteral("Bejelentés nyomtatása <F5>"),
                                    [this] { DoPrintNotification(); });
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonVizsgalatilap"),
                                    QStringLiteral("Vizsgálatilap nyomtatása <F6> "), [this] { DoPrintInvestigationSheet(); });
    PanelPrinterCenter->setPlacement(785, 500, 240, 80);
    PanelPrinterCenter->takeOverPrintButton(routines());
    PanelPrinterCenter->showOnKey(Qt::Key_F12);
    SpeedButtonPrint->setText(QStringLiteral("Nyomtatás <F12>"));

    // The base window is given the bare preview of the notification, while the panel's entries go
    // through PrintThroughRoutines.
    setPrintouts([this] { printouts_->preview(NotificationPrintouts::Document::Notification, this); });
    // F6 leads to the same method as the panel's second entry, so the sheet can be printed by key
    // or by choice with the same result.
    keys->bind(Qt::Key_F6, [this] { DoPrintInvestigationSheet(); });
}

TFormDolgozo_Exp::~TFormDolgozo_Exp() = default;

// The dataset belongs to the parameter list; this only gives access to it under its own name. It
// can be used once the base constructor has built the list.
db::Query &TFormDolgozo_Exp::ZQueryDolgozo_Exp_Bio() const { return parameters().dataset(); }

// Completes the first page below its described editors, in the order of the calls: place of issue,
// identifier, the two exposure times and the exposure button. Moving a block moves its row on the
// page.
void TFormDolgozo_Exp::buildNotificationPage()
{
    QWidget *page = editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetBejelentes"));
    if (QWidget *date = editor(QStringLiteral("datum_kelt")))
        routines().setFirstEditor(date);
    DBEditKeltHely = addPlaceOfIssue(page, QStringLiteral("Kelt helye:"));

    // "Bejelentésazonosító:" the user's stamp number - the year - the serial.
    auto *id = new QWidget(page);
    auto *row = new QHBoxLayout(id);
    row->setContentsMargins(0, 0, 0, 0);
    // Of the three parts of the identifier only the serial can be typed. The stamp number is a
    // plain label, as it may come from a source other than the row, and the year is filled in by
    // newRowDefaults.
    LabelPecsetszam = new QLabel(id);
    LabelPecsetszam->setObjectName(QStringLiteral("LabelPecsetszam"));
    LabelPecsetszam->setToolTip(QStringLiteral("Orvos pecsétszáma"));
    LabelPecsetszam->setMinimumWidth(60);
    // The stamp number of the row shown: what its printout prints.
    connect(&dataset(), &db::Dataset::rowChanged, LabelPecsetszam, [this] { showReporter(); });
    // The label is the context object of both connections, so Qt drops them when the label is
    // destroyed and the handler cannot touch a deleted label.
    connect(&dataset(), &db::Dataset::dataChanged, LabelPecsetszam, [this](db::Field *f) {
        // A null field names no single column, so the label is refreshed to be sure. Otherwise
        // only the reporter columns count: bejelento_nev refreshes it, while diagnozis, or the
        // reporter type bejelento without the underscore, does not. This matters because
        // ReporterOf may run a database query, which should not happen at each edit of an
        // unrelated field.
        if (!f || f->fieldName().startsWith(QStringLiteral("bejelento_")))
            showReporter();
    });
    LabelPecsetszam->setFrameShape(QFrame::StyledPanel);
    QWidget *year = CreateEditor(editors::edit(QStringLiteral("bejazon_ev"), {})
                                     .readOnlyField()
                                     .hinted(QStringLiteral("Bejelentés éve az évszázad nélkül")),
                                 dataset(), id);
    year->setMaximumWidth(40);
    QWidget *serial = CreateEditor(editors::edit(QStringLiteral("bejazon_sorszam"), {})
                                       .hinted(QStringLiteral("Sorszám, amit az orvos ad")),
                                   dataset(), id);
    serial->setMaximumWidth(50);
    row->addWidget(LabelPecsetszam);
    row->addWidget(new QLabel(QStringLiteral(" - "), id));
    row->addWidget(year);
    row->addWidget(new QLabel(QStringLiteral(" - "), id));
    row->addWidget(serial);
    row->addStretch(1);
    AddCaptionedWidget(page, QStringLiteral("Bejelentésazonosító:"), id);

    // The two exposure times under their long captions, wrapped across the page.
    const std::pair<const char *, const char *> times[] = {
        {"ido", "A megbetegedéssel (fokozott expozíciós esettel) kapcsolatos jelenlegi munkakörben töltött expozíciós"
                " idő (hónap):"},
        {"osszido", "A megbetegedéssel (fokozott expozíciós esettel) kapcsolatos munkakörben összesen eltöltött"
                    " expozíciós idő (hónap):"}};
    for (const auto &[field, caption] : times) {
        auto *label = new QLabel(QString::fromUtf8(caption), page);
        label->setWordWrap(true);
        label->setMinimumWidth(500);
        QWidget *months = CreateEditor(editors::edit(QString::fromLatin1(field), {}), dataset(), page);
        months->setMaximumWidth(40);
        AddWidgetRow(page, {label, months});
    }

    SpeedButtonExpozicio = makeButton(QStringLiteral("SpeedButtonExpozicio"), QStringLiteral("Expozíció"),
                                      QStringLiteral("Expozicíó kiválasztása"));
    // The button is moved onto the page before it is put in a row there, since it has to be a
    // child of the page to be laid out and shown with it.
    SpeedButtonExpozicio->setParent(page);
    AddWidgetRow(page, {SpeedButtonExpozicio});
    connect(SpeedButtonExpozicio, &QToolButton::clicked, this, [this] { PickExposureCode(); });
}

// Serves two pages: the job page gets the current job slot and the earlier jobs, and the
// investigation page gets its sections 8 and 9, which follow the editors of sections 1 to 7 from
// sheetEditors.
void TFormDolgozo_Exp::buildJobPage()
{
    QWidget *page = editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetMunkakor"));
    addJobSlots(page, QStringLiteral("Jelenlegi munkakör:"));
    addCaptionedMemo(page, dataset(), "korabbimunkakor",
                     " Korábbi munkakörei (munkáltató neve, címe; munkakör, mettől-meddig időtartam) ");
    QWidget *sheet = editorPages()->findChild<QWidget *>(QStringLiteral("TabSheetVizsgalat"));
    addCaptionedMemo(sheet, dataset(), "_8_intezkedes", " 8. A kivizsgálás során hozott intézkedés tartalmi ismertetése ");
    addCaptionedMemo(sheet, dataset(), "_9_korulmenyek",
                     " 9. Az esemény körülményeinek és a kivizsgálás tapasztalatainak részletes ismertetése ");
}

// Finishes the parameter list that the base window has already built: where entry starts, how rows
// are coloured and what a new row receives.
void TFormDolgozo_Exp::buildParameterPage()
{
    DetailList &bio = parameters();
    if (QWidget *first = bio.editorPanel()->findChild<QWidget *>(QStringLiteral("DBEditParameter")))
        bio.routines().setFirstEditor(first);
    // Called with a row index of the grid's model, so the value is read from that row and not from
    // the dataset's current one. A urine row gets its own colour; a blood row returns an invalid
    // QColor, which sets no colour.
    bio.grid()->tableModel().rowColor = [this](int r) -> QColor {
        return parameters().grid()->tableModel().value(r, QStringLiteral("vervizelet")).toBool() ? UrineColor() : QColor();
    };
    // Hooked to the insert itself, so a new row has its link before the user types the first
    // value.
    bio.dataset().afterInsert.add([this](db::Dataset &row) { stampParameter(row); }, this);
}

// Ties a new parameter row to its notification. The list reads rows by dolgozo_exp_bio_ekod, so a
// row saved without that key would be missing from the list at the next read.
void TFormDolgozo_Exp::stampParameter(db::Dataset &row)
{
    // vervizelet starts false: measured in blood.
    StampChildRow(row, QStringLiteral("dolgozo_exp_bio"), QStringLiteral("dolgozo_exp_bio_ekod"));
}

// Fills a new notification before the user sees it. The values are taken once, at creation, so a
// row opened in a later year or by another user keeps its own.
void TFormDolgozo_Exp::newRowDefaults(db::Dataset &row)
{
    // Keeps the last two digits and pads them on the left: 2009 gives 9 and then "09", 2024 gives
    // "24". Without the padding the years ending in 00 to 09 would have one digit.
    row.fieldByName(QStringLiteral("bejazon_ev")).setAsString(QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0')));
    row.fieldByName(QStringLiteral("datum_bejelentes")).setAsDate(QDate::currentDate());
    // The reporter is the user who makes the notification; a reprint keeps them.
    row.fieldByName(QStringLiteral("bejelento_pecsetszam")).setAsString(CurrentUserText(QStringLiteral("alairas_pecsetszam")));
    row.fieldByName(QStringLiteral("bejelento_nev")).setAsString(CurrentUserText(QStringLiteral("nev")));
}

// Asks for the reporter anew each time instead of remembering it, so the label agrees with the row
// now current. Only the stamp number is shown; the name is not used here.
void TFormDolgozo_Exp::showReporter()
{
    LabelPecsetszam->setText(ReporterOf(dataset()).stampNumber);
}

// Lets the user choose an exposure code for the current notification. Nothing is read back after
// the dialog closes: the picker reaches the notification only through its Target.
void TFormDolgozo_Exp::PickExposureCode()
{
    auto *picker = programWindow<TFormExpozicioKodok>();
    // Without a picker window the click does nothing and gives no message.
    if (!picker)
        return;
    // Set at every call and before the dialog opens, so the picker works on this window's dataset
    // even if its Target pointed elsewhere before.
    picker->Target.setDataset(&dataset());
    ui::Dialogs::current().exec(*picker);
}

void TFormDolgozo_Exp::DoPrintNotification()
{
    // The preview is handed over as a callback, so PrintThroughRoutines decides when it runs. The
    // callback holds only the window, and the row to print is looked up when the preview starts.
    PrintThroughRoutines([this] { printouts_->preview(NotificationPrintouts::Document::Notification, this); });
}

void TFormDolgozo_Exp::DoPrintInvestigationSheet()
{
    PrintThroughRoutines([this] { printouts_->preview(NotificationPrintouts::Document::InvestigationSheet, this); });
}

// Brings the window to its starting state at each showing: print panel closed, stamp number
// current, investigation page scrolled to the top and the sites read for the present working
// partner.
void TFormDolgozo_Exp::FormShow()
{
    PanelPrinterCenter->hide();
    showReporter();
    EmployeeRecordWindow::FormShow();
    // The scroll area is found by name and may be absent, in which case the scrolling is simply
    // skipped.
    if (auto *sheet = findChild<QScrollArea *>(QStringLiteral("TabSheetVizsgalatScroll")))
        sheet->verticalScrollBar()->setValue(0);
    // The query may still be open from an earlier showing with another partner's key, so it is
    // closed before the parameter changes and then opened again to read the new partner's sites.
    ZQueryTelephely.close();
    ZQueryTelephely.setParam(QStringLiteral("pkod"), WorkingPartner());
    ZQueryTelephely.open();
    // The printouts take the site from the row this query stands on. Without this step they would
    // use whichever of the partner's sites the query happened to open on.
    ZQueryTelephely.locate(QStringLiteral("telephely_kod"), WorkingSite());
}

} // namespace zenka
