/*
 * Runs the window in which the workplace surveys of one partner and site are listed, filled in,
 * copied and printed. Declarations at the top describe the survey list and the chemicals list
 * inside it, and the constructor hangs the survey's own rules on the events of the template. While
 * a survey is shown its matrix lives in PanelTabla: LoadTablaPanels takes it from the row's
 * `tabla` field, and SaveTablaPanels puts it back just before the row is posted. The item lists
 * depend on the key of the current survey, so their handlers refuse while something is being
 * edited, and ReopenItemLists reads them again when the survey changes. Copying a survey writes
 * the row and its items in one transaction.
 */
#include "employers/survey/TFormKockazat_Zenka.h"

#include "core/templates/RecordSave.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/controls/ShowOnlyColumns.h"
#include "core/controls/TDBSelectData.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/templates/CopyName.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "core/templates/EditorPanel.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "core/users/CurrentUser.h"
#include "platform/db/ColumnWidth.h"
#include "employers/partners/PartnerData.h"
#include "employers/survey/SurveyCopy.h"
#include "employers/survey/SurveyItems.h"
#include "employers/survey/SurveyMatrix.h"
#include "employers/survey/SurveySections.h"
#include "platform/db/ResultRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// The hex value beside each colour is the same colour with its bytes in blue, green, red order, so
// $3D97F1 is red F1, green 97, blue 3D.
const QColor kGroupColor(0xF1, 0x97, 0x3D);    // $3D97F1
const QColor kSubGroupColor(0xFB, 0xD0, 0x77); // $77D0FB

// Builds the query of an item table from its name: "kockazat_felmeropszicho" gives "where
// (kockazat_felmeropszicho_tkod=:tkod)". Here :tkod is the key of the survey, while the parameter
// of the same name in the survey list is the site.
QStringList itemSql(const QString &table, const QString &order)
{
    return {QStringLiteral("select * "), QStringLiteral("from ") + table,
            QStringLiteral("where (") + table + QStringLiteral("_tkod=:tkod)"), QStringLiteral("order by ") + order};
}

// The form page as editor groups: each section's editors, boxes and count grids.
EditorPageDecl sectionPage(const SurveySection &s)
{
    using namespace editors;
    EditorPageDecl p{s.name, s.button, s.editors, s.boxes, 2};
    for (const SurveyCountGrid &g : s.counts) {
        // The box gets as many columns as the grid has suffixes, so the cells pushed row by row
        // below fall under each other. With prefixes "psz_k", "psz_kl" and suffixes "no", "ferfi",
        // "fiatal" the order is psz_kno, psz_kferfi, psz_kfiatal, then psz_klno and so on. The
        // first cell of a row also carries the row's caption, as in "Közvetve: Nő", and the others
        // have the column's caption alone.
        EditorGroupDecl box{g.name, g.caption, {}, int(g.columnSuffixes.size())};
        for (int r = 0; r < g.rowPrefixes.size(); ++r)
            for (int c = 0; c < g.columnSuffixes.size(); ++c)
                box.editors.push_back(
                    edit(g.field(r, c), c == 0 ? g.rowCaptions[r] + QLatin1Char(' ') + g.columnCaptions[c] : g.columnCaptions[c])
                        .minWidth(50));
        // Count grids are appended after the section's framed boxes, which the page already holds
        // from s.boxes.
        p.groups.push_back(box);
    }
    return p;
}

// Declares the survey list for the TabbedWindow base: its query, its grid, the header editors and
// the pages. The constructor and makeChemicals find pages by the names given here, so a page
// renamed here must be renamed there too.
TabbedDecl surveyDecl()
{
    using namespace editors;
    TabbedDecl d;
    d.name = QStringLiteral("FormKockazat_Zenka");
    d.caption = QStringLiteral("Foglalkozás-egészségügyi felmérés");
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryKockazat_Felmero");
    // Both parameters are filled by prepareQueries from the working partner and the working site.
    l.sql = {QStringLiteral("select *"), QStringLiteral("from kockazat_felmero"),
             QStringLiteral("where (kockazat_felmero_pkod=:pkod) and (kockazat_felmero_tkod=:tkod)"),
             QStringLiteral("order by technologia")};
    l.table = QStringLiteral("kockazat_felmero");
    l.key = QStringLiteral("kockazat_felmero_kod");
    // Its items go with the survey.
    for (const char *table : {"kockazat_felmeropszicho", "kockazat_felmerovegyi", "kockazat_felmeroeve"})
        l.ownedRows.push_back({QString::fromLatin1(table), QString::fromLatin1(table) + QStringLiteral("_tkod")});
    l.fields = {{QStringLiteral("technologia"), QStringLiteral("Technológia neve")},
                {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    l.gridColumns = {{QStringLiteral("technologia"), QStringLiteral("Technológia neve"), 380},
                     {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    l.editors = {edit("technologia", "Technológia neve:").named("DBEdit17").span(2),
                 dateEdit("datum_kelt", "Kelt:").named("DBDateEditKelt"),
                 edit("nev", "Értékelést végezte:").named("DBEditErtekeles"),
                 edit("adatszolgaltato", "Adatokat szolgáltatta:").named("DBEdit68")};
    l.firstEditor = QStringLiteral("technologia");
    l.searchField = QStringLiteral("technologia");
    l.routines = RoutineOptions::full();
    // The first two pages are declared without editors because the constructor fills them itself,
    // one with the scrolling form and the other with the matrix. The text page needs nothing more
    // than its memo.
    d.pages = {{QStringLiteral("TabSheetFelmero"), QStringLiteral("Felmérő adatok <F9>")},
               {QStringLiteral("TabSheetErtekelo"), QStringLiteral("Értékelő lap <F9>")},
               {QStringLiteral("TabSheetSzoveges"), QStringLiteral("Szöveges értékelés <F9>"),
                {memo("ertekeles", "Szöveges értékelés:", 18).named("DBMemoErtekeles")}}};
    return d;
}

// The survey's chemicals: picked from the chemicals register by "Új anyag
// felvétele", taken out by "Anyagok törlése" at once (no question). They
// follow the current survey and are changed only while it stands saved.
DetailListDecl chemicalsDecl()
{
    DetailListDecl d;
    ListDecl &l = d.list;
    l.datasetName = QStringLiteral("ZQueryKockazat_FelmeroVegyi");
    l.sql = itemSql(QStringLiteral("kockazat_felmerovegyi"), QStringLiteral("nev"));
    l.table = QStringLiteral("kockazat_felmerovegyi");
    l.key = QStringLiteral("kockazat_felmerovegyi_kod");
    l.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Vegyianyag neve"), 240},
                     {QStringLiteral("cas"), QStringLiteral("CAS-szám"), 90},
                     {QStringLiteral("euszam"), QStringLiteral("EU-szám"), 90},
                     {QStringLiteral("veszely"), QStringLiteral("Veszély jel"), 90},
                     {QStringLiteral("r_mondat"), QStringLiteral("R-mondat"), 90},
                     {QStringLiteral("s_mondat"), QStringLiteral("S-mondat"), 90}};
    // This list sits inside the survey window, so a cancel in it must not close that window, and
    // the template's own key handling in the grid is switched off.
    l.routines.moves.cancelClosesWindow = false;
    l.routines.keys.enterInGridEdits = false;
    l.routines.keys.gridKeys = false;
    d.gridName = QStringLiteral("DBGridVegyi");
    // The link ties the list to the current survey: the survey's key goes into :tkod for reading,
    // and kockazat_felmerovegyi_tkod is the column that holds it in the rows.
    d.link = {.linkParam = QStringLiteral("tkod"), .linkField = QStringLiteral("kockazat_felmerovegyi_tkod")};
    return d;
}

// Makes a grid for one of the item lists. The parent owns the grid; the dataset stays with the
// caller, and here it is a query that is a member of the window.
ui::DBGrid *grid(QWidget *parent, const char *name, db::Query &ds, std::vector<ui::GridColumn> columns)
{
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setDataset(&ds);
    g->setColumns(std::move(columns));
    g->setMinimumHeight(150);
    return g;
}

} // namespace

// The initializers build on each other: chemicals must exist before ZQueryVegyi can take its
// dataset, and the report is given the same queries the window shows, so it prints from their
// current rows.
TFormKockazat_Zenka::TFormKockazat_Zenka(QWidget *parent)
    : TabbedWindow(surveyDecl(), parent), chemicals(makeChemicals()), ZQueryVegyi(chemicals->dataset()),
      report(dataset(), ZQueryPartner, ZQueryPszicho, ZQueryVegyi, ZQueryEve)
{
    StepSplashPrintProgress(9);
    // The survey's form page wants more room than the template's size.
    resize(1000, 720);

    addQuery(ZQueryPartner, QStringLiteral("ZQueryPartner"), {QStringLiteral("select * "), QStringLiteral("from partner"),
                                                QStringLiteral("order by nev")});
    addQuery(ZQueryPszicho, QStringLiteral("ZQueryKockazat_FelmeroPszicho"), itemSql(QStringLiteral("kockazat_felmeropszicho"),
                                                                       QStringLiteral("szuloszov")));
    addQuery(ZQueryEve, QStringLiteral("ZQueryKockazat_FelmeroEve"),
               itemSql(QStringLiteral("kockazat_felmeroeve"), QStringLiteral("szuloszov")));
    addQuery(ZQueryPszichoAlap, QStringLiteral("ZQueryPszichoAlap"), {QStringLiteral("select * "), QStringLiteral("from fixdata_pszichoalap"),
                                                        QStringLiteral("order by szuloszov")});
    addQuery(ZQueryEvealap, QStringLiteral("ZQueryEvealap"), {QStringLiteral("select * "), QStringLiteral("from fixdata_egyenivedelem"),
                                                QStringLiteral("order by szuloszov")});
    addQuery(ZQueryCopySource, QStringLiteral("ZQueryCopySource"), {QStringLiteral("select * "), QStringLiteral("from kockazat_felmero"),
                                                      QStringLiteral("order by technologia")});
    // Rows of these two lists are posted by the item handlers and not by the survey's own save, so
    // they get their audit stamp here.
    for (db::Query *q : {&ZQueryPszicho, &ZQueryEve})
        q->beforePost.add([](db::Dataset &row) { DM().StampAuditFields(row); }, this);
    // The two registers and the copy source are just read from in this window; what is picked from
    // them is written through other queries.
    ZQueryPszichoAlap.readOnly = true;
    ZQueryEvealap.readOnly = true;
    ZQueryCopySource.readOnly = true;

    // Page 1: the partner's name and the copy button under the header fields.
    auto *header = new QWidget(PanelAlap);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(QStringLiteral("Gazdálkodó szervezet (Partner):"), header));
    auto *partnerName = new ui::DBInfoLabel(header);
    partnerName->setObjectName(QStringLiteral("DBInfoLabelPartner"));
    partnerName->bind(&ZQueryPartner, QStringLiteral("nev"));
    headerRow->addWidget(partnerName, 1);
    copySurveyButton = ui::textButton(header, QStringLiteral("SpeedButton17"), QStringLiteral("Vizsgálat másolása"),
                           QStringLiteral("Egy már létező vizsgálat másolása"));
    headerRow->addWidget(copySurveyButton);
    AddPanelWidget(PanelAlap, header);
    connect(copySurveyButton, &QToolButton::clicked, this, &TFormKockazat_Zenka::SpeedButton17Click);

    // Page 2: the section buttons over the scrolling form.
    QWidget *formPage = page(QStringLiteral("TabSheetFelmero"));
    auto *formBox = new QWidget(formPage);
    auto *formColumn = new QVBoxLayout(formBox);
    formColumn->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QWidget(formBox);
    auto *buttonRows = new QGridLayout(buttons);
    buttonRows->setContentsMargins(0, 0, 0, 0);
    buttonRows->setSpacing(2);
    // Two rows, so that every caption shows whole.
    const auto &sections = SurveySections();
    // Rounds up to split the buttons over two rows: eleven sections give (11 + 1) / 2 = 6, so
    // buttons 0 to 5 stand in the first row and 6 to 10 in the second.
    const int perRow = int(sections.size() + 1) / 2;
    for (int i = 0; i < int(sections.size()); ++i) {
        const SurveySection &s = sections[size_t(i)];
        auto *b = ui::textButton(buttons, QStringLiteral(""), s.button);
        b->setObjectName(QStringLiteral("SpeedButton_") + s.name);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The caption is captured by value because the click comes long after this loop has ended.
        // ScrollToSection looks the frame up by it, under the same caption buildForm stored it
        // with.
        connect(b, &QToolButton::clicked, this, [this, caption = s.button] { ScrollToSection(caption); });
        buttonRows->addWidget(b, i / perRow, i % perRow);
    }
    formColumn->addWidget(buttons);
    ScrollBoxFelmero = new QScrollArea(formBox);
    ScrollBoxFelmero->setObjectName(QStringLiteral("ScrollBoxFelmero"));
    ScrollBoxFelmero->setWidgetResizable(true);
    // buildForm binds its grids to the item queries and takes in the chemicals list, so it has to
    // run after the addQuery calls above.
    ScrollBoxFelmero->setWidget(buildForm());
    formColumn->addWidget(ScrollBoxFelmero, 1);
    // The progress strip stays hidden until SpeedButton17Click shows it for the copying of the
    // items.
    PanelProgress = new QFrame(formBox);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto *progressRow = new QHBoxLayout(PanelProgress);
    progressRow->addWidget(new QLabel(QStringLiteral("Másolás folyamatban..."), PanelProgress));
    copyBar = new QProgressBar(PanelProgress);
    copyBar->setObjectName(QStringLiteral("ProgressBar3"));
    progressRow->addWidget(copyBar, 1);
    PanelProgress->hide();
    formColumn->addWidget(PanelProgress);
    AddPanelWidget(formPage, formBox, true);

    // Page 3: the matrix.
    QWidget *matrixPage = page(QStringLiteral("TabSheetErtekelo"));
    PanelTabla = new SurveyMatrixPanel(matrixPage);
    AddPanelWidget(matrixPage, PanelTabla);
    // A cell changes only while the survey may be edited; its matrix is
    // written into the row when the row is saved.
    PanelTabla->mayChange = [this] { return ChangeCurrentRow(dataset(), [] {}); };

    // The survey's rules.
    dataset().afterInsert.add([this](db::Dataset &d) { newSurveyDefaults(d); }, this);
    // The cells are changed in the panel and not in the field, so they have to be brought into the
    // row before it is written; without this a save would keep the old matrix.
    dataset().beforePost.add([this](db::Dataset &) { SaveTablaPanels(); }, this);
    // SaveTablaPanels compares the matrix itself, cell by cell. If the update compared the whole
    // text as well, a change to a different cell at another workstation would refuse the save that
    // the merge allows.
    dataset().notCompared << QStringLiteral("tabla");
    // Moving to another survey shows its matrix and items. A row being edited is left alone, as
    // loading it again would throw away the cells changed in the panel but not yet saved.
    dataset().afterScroll.add([this](db::Dataset &d) {
        if (!d.isEditing())
            LoadTablaPanels();
    }, this);
    dataset().afterOpen.add([this](db::Dataset &) { LoadTablaPanels(); }, this);
    // Read again (another workstation's change refused a save): the stored matrix shows.
    dataset().afterRefresh.add([this](db::Dataset &) { LoadTablaPanels(); }, this);
    // The cancelled cells live in the panel, so cancelling the row does not bring them back by
    // itself; the panel is loaded again from the restored field.
    dataset().afterCancel.add([this](db::Dataset &) { LoadTablaPanels(); }, this);
    // A new survey has its key once it is saved, so the item lists are opened again under that
    // key.
    routines().afterSave.add([this] { ReopenItemLists(); }, this);
    // Returning without calling next() stops the insert. Otherwise page 1 comes forward first,
    // since the header editors of the new survey are there.
    routines().insertAction.add(
        [this](const auto &next) {
            if (guardEditing())
                return;
            PageControl->setCurrentIndex(0);
            next();
        },
        this);
    // Printing is refused during an edit, because the report reads the window's own queries and
    // would show values that are not saved.
    routines().printAction.add(
        [this](const auto &next) {
            if (!guardEditing())
                next();
        },
        this);
    // Esc from any page brings page 1 forward first. The list grid is on page
    // 1, so on another page it has no focus: Esc cancels the edit and gives the
    // list the focus, and only an Esc on the list closes the window.
    routines().cancelAction.add(
        [this](const auto &) {
            // The page index is tested after the cancel. On page 1 the template has done what is
            // needed; from another page the user is brought back and the grid takes the focus, so
            // a further Esc reaches the list.
            routines().DoCancel();
            if (PageControl->currentIndex() == 0)
                return;
            PageControl->setCurrentIndex(0);
            if (QWidget *grid = routines().controls().grid)
                grid->setFocus(Qt::OtherFocusReason);
        },
        this);
    routines().setPrintHandler([this] { PrintSurvey(); });
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Felméréshez")), this);
    // The survey pages stay closed while there is no survey.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // An insert into an empty list counts as a survey, hence the isEditing test. Setting the
        // index to 0 raises this signal again, but index 0 fails the first condition, so it does
        // not go round.
        if (index != 0 && (!dataset().active() || (dataset().isEmpty() && !dataset().isEditing())))
            PageControl->setCurrentIndex(0);
    });

    // The pick runs over ZQueryCopySource, and SpeedButton17Click then copies from the row on
    // which that query stands.
    DBSelectDataDuplicate = new TDBSelectData(this);
    DBSelectDataDuplicate->setObjectName(QStringLiteral("DBSelectDataDuplicate"));
    DBSelectDataDuplicate->DialogCaption = QStringLiteral("Foglalkozásegészségügyi vizsgálat kiválasztása másolásra");
    DBSelectDataDuplicate->ListSource = &ZQueryCopySource;
    DBSelectDataDuplicate->ListField = QStringLiteral("technologia");
    DBSelectDataDuplicate->KeyField = QStringLiteral("technologia");
    DBSelectDataDuplicate->DataSource = &dataset();
    DBSelectDataDuplicate->DataField = QStringLiteral("technologia");
    DBSelectDataDuplicate->WriteField = FWriteFieldType::wfClear;
    DBSelectDataDuplicate->FindOptions = FFindType::PartialKey;
    // The pick shows the surveys by their name alone; the other columns serve the copy.
    ShowOnlyColumns(ZQueryCopySource, {QStringLiteral("technologia")}, {QStringLiteral("Vizsgálat neve")});
}

// Runs from the constructor's initializer list, when just the TabbedWindow part is sure to be
// complete. It may therefore use list() and page(), but not the queries or widgets that the
// constructor body sets up.
std::unique_ptr<DetailList> TFormKockazat_Zenka::makeChemicals()
{
    // Built on the form page; buildForm places it in its section.
    return std::make_unique<DetailList>(*this, list(), chemicalsDecl(), page(QStringLiteral("TabSheetFelmero")));
}

TFormKockazat_Zenka::~TFormKockazat_Zenka() = default;

// Builds one framed box per section, in the order of SurveySections. The form is made without a
// parent; the scroll area takes ownership of it in setWidget.
QWidget *TFormKockazat_Zenka::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("PanelFelmero"));
    auto *column = new QVBoxLayout(form);
    // The sections take the scroll box's width less a thin edge.
    column->setContentsMargins(2, 2, 2, 2);
    for (const SurveySection &s : SurveySections()) {
        auto *frame = new QGroupBox(s.button, form);
        frame->setObjectName(s.name);
        auto *inner = new QVBoxLayout(frame);
        auto *editorsBox = new QWidget(frame);
        // The editors are laid out through the survey list itself, so they work on the survey's
        // row just like the header fields on page 1.
        list().layOutPage(editorsBox, sectionPage(s));
        inner->addWidget(editorsBox);
        if (s.items != SurveyItemList::None)
            inner->addWidget(itemList(s.items));
        column->addWidget(frame);
        // The button caption is the key, so two sections must not share one: the later frame would
        // replace the earlier and both buttons would scroll to it.
        sectionFrames_.insert(s.button, frame);
    }
    column->addStretch(1);
    return form;
}

// Makes the block of a section's items: grids, buttons and their connections. The two register
// kinds show the register and the survey's own list, moving items between them with >> and <<; the
// chemicals have a single list, filled from a picking window.
QWidget *TFormKockazat_Zenka::itemList(SurveyItemList which)
{
    auto *box = new QWidget;
    auto *row = new QGridLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The register and the survey's own items share the width alike; their
    // last columns take the width they have and wrap the long names.
    auto sideBySide = [row](ui::DBGrid *available, ui::DBGrid *chosen, QLayout *buttons) {
        available->setLastColumnFits(true);
        chosen->setLastColumnFits(true);
        row->addWidget(available, 0, 0);
        row->addLayout(buttons, 0, 1);
        row->addWidget(chosen, 0, 2);
        row->setColumnStretch(0, 1);
        row->setColumnStretch(2, 1);
    };
    // Lists of a name and a standard have no room beside each other for both
    // columns and their headings: the register stands over the survey's own
    // list, each as wide as the section, the buttons between them.
    auto oneOverTheOther = [row](ui::DBGrid *available, ui::DBGrid *chosen, QLayout *buttons) {
        available->setLastColumnFits(true);
        chosen->setLastColumnFits(true);
        row->addWidget(available, 0, 0);
        row->addLayout(buttons, 1, 0);
        row->addWidget(chosen, 2, 0);
    };
    // Colours the group rows by their `szulo` value, which the two kinds of list hold differently.
    // With textCode, "1" is a group and "2" a subgroup; without it the value is read as true or
    // false, and null counts as false. An invalid QColor means the row has no colour of its own.
    // The lambda copies g and textCode because it is called long after this function returns.
    auto colorGroups = [](ui::DBGrid *g, bool textCode) {
        g->tableModel().rowColor = [g, textCode](int r) -> QColor {
            const QVariant v = g->tableModel().value(r, QStringLiteral("szulo"));
            if (textCode) {
                if (v.toString() == QLatin1String("1"))
                    return kGroupColor;
                if (v.toString() == QLatin1String("2"))
                    return kSubGroupColor;
                return {};
            }
            return v.isValid() && !v.isNull() && v.toBool() ? kGroupColor : QColor();
        };
    };
    switch (which) {
    case SurveyItemList::Pszicho: {
        DBGridPszichoAlap = grid(box, "DBGridPszichoAlap", ZQueryPszichoAlap, {{QStringLiteral("nev"), QStringLiteral("Pszichoszociális kockázatok"), 380}});
        DBGridPszicho = grid(box, "DBGridPszicho", ZQueryPszicho, {{QStringLiteral("nev"), QStringLiteral("A munkakör pszichoszociális kockázatai"), 380}});
        colorGroups(DBGridPszichoAlap, true);
        colorGroups(DBGridPszicho, true);
        addPsychoItemButton = ui::textButton(box, QStringLiteral("SpeedButton7"), QStringLiteral(">>"), QStringLiteral("Ártalom felvétele az adott munkakörhöz"));
        removePsychoItemButton = ui::textButton(box, QStringLiteral("SpeedButton14"), QStringLiteral("<<"), QStringLiteral("Ártalom törlése az adott munkakörből"));
        auto *mid = new QVBoxLayout;
        mid->addWidget(addPsychoItemButton);
        mid->addWidget(removePsychoItemButton);
        sideBySide(DBGridPszichoAlap, DBGridPszicho, mid);
        connect(addPsychoItemButton, &QToolButton::clicked, this, &TFormKockazat_Zenka::AddPszichoItemClick);
        // Enter in the register does the same as the >> button, so both go through the same
        // guards.
        connect(DBGridPszichoAlap, &ui::DBGrid::enterPressed, this, &TFormKockazat_Zenka::AddPszichoItemClick);
        connect(removePsychoItemButton, &QToolButton::clicked, this, &TFormKockazat_Zenka::DeletePszichoItemClick);
        break;
    }
    case SurveyItemList::Vegyi: {
        row->addWidget(new QLabel(QStringLiteral("Felhasznált vegyi anyagok"), box), 0, 0);
        // The grid and its dataset come from the DetailList made in the constructor, so this case
        // sets it up further instead of calling grid().
        DBGridVegyi = chemicals->grid();
        DBGridVegyi->setMinimumHeight(150);
        // The last column takes the width the others leave: the columns fit
        // the section without scrolling sideways, with rows or without.
        DBGridVegyi->setLastColumnFits(true);
        // The list was built directly on the form page; it moves into this box so that it scrolls
        // with its section.
        chemicals->widget()->setParent(box);
        row->addWidget(chemicals->widget(), 1, 0, 1, 3);
        auto *bar = new QHBoxLayout;
        SpeedButtonVegyiInsert = ui::textButton(box, QStringLiteral("SpeedButtonVegyiInsert"), QStringLiteral("Új anyag felvétele"));
        SpeedButtonVegyiDelete = ui::textButton(box, QStringLiteral("SpeedButtonVegyiDelete"), QStringLiteral("Anyagok törlése"));
        bar->addWidget(SpeedButtonVegyiInsert);
        bar->addWidget(SpeedButtonVegyiDelete);
        bar->addStretch(1);
        row->addLayout(bar, 2, 0, 1, 3);
        connect(SpeedButtonVegyiInsert, &QToolButton::clicked, this, &TFormKockazat_Zenka::AddChemical);
        connect(SpeedButtonVegyiDelete, &QToolButton::clicked, this, &TFormKockazat_Zenka::RemoveChemical);
        break;
    }
    case SurveyItemList::Eve: {
        DBGridEvealap = grid(box, "DBGridEvealap", ZQueryEvealap,
                             {{QStringLiteral("nev"), QStringLiteral("Egyéni védőeszközök"), 480},
                              {QStringLiteral("szabvany"), QStringLiteral("Szabvány"), 80}});
        DBGridEve = grid(box, "DBGridEve", ZQueryEve,
                         {{QStringLiteral("nev"), QStringLiteral("A technológiában használt egyéni védőeszközök"), 480},
                          {QStringLiteral("szabvany"), QStringLiteral("Szabvány"), 80}});
        colorGroups(DBGridEvealap, false);
        colorGroups(DBGridEve, false);
        addEquipmentButton = ui::textButton(box, QStringLiteral("SpeedButton1"), QStringLiteral(">>"), QStringLiteral("Védőeszköz felvétele"));
        removeEquipmentButton = ui::textButton(box, QStringLiteral("SpeedButton2"), QStringLiteral("<<"), QStringLiteral("Védőeszköz törlése"));
        auto *mid = new QHBoxLayout;
        mid->addWidget(addEquipmentButton);
        mid->addWidget(removeEquipmentButton);
        mid->addStretch(1);
        oneOverTheOther(DBGridEvealap, DBGridEve, mid);
        connect(addEquipmentButton, &QToolButton::clicked, this, &TFormKockazat_Zenka::AddEveItemClick);
        connect(DBGridEvealap, &ui::DBGrid::enterPressed, this, &TFormKockazat_Zenka::AddEveItemClick);
        connect(removeEquipmentButton, &QToolButton::clicked, this, &TFormKockazat_Zenka::DeleteEveItemClick);
        connect(DBGridEve, &ui::DBGrid::deletePressed, this, &TFormKockazat_Zenka::DeleteEveItemClick);
        break;
    }
    case SurveyItemList::None:
        break;
    }
    return box;
}

// The registers are closed and opened at each showing, so entries changed since the last time
// appear. The partner query reads the whole partner table, and the locate puts it on the working
// partner, whose name the label on page 1 shows.
void TFormKockazat_Zenka::FormShow()
{
    TabbedWindow::FormShow();
    ZQueryPartner.close();
    ui::guarded([this] {
        ZQueryPartner.open();
        ZQueryPartner.locate(QStringLiteral("partner_kod"), WorkingPartner());
        ZQueryPszichoAlap.close();
        ZQueryPszichoAlap.open();
        ZQueryEvealap.close();
        ZQueryEvealap.open();
    });
    PageControl->setCurrentIndex(0);
    ScrollBoxFelmero->verticalScrollBar()->setValue(0);
    LoadTablaPanels();
}

// Binds the list to the partner and the site being worked on. newSurveyDefaults writes the same
// two values into a new row, which is why a saved survey turns up in this list.
void TFormKockazat_Zenka::prepareQueries()
{
    dataset().setParam(QStringLiteral("pkod"), WorkingPartner());
    dataset().setParam(QStringLiteral("tkod"), WorkingSite());
}

// Gives the key of the current survey, or 0 when there is none, and the item handlers stop on 0.
// The const_cast is there because dataset() is not const; nothing is changed through it.
int TFormKockazat_Zenka::surveyKey() const
{
    db::Query &d = const_cast<TFormKockazat_Zenka *>(this)->dataset();
    if (!d.active() || (d.isEmpty() && !d.isEditing()))
        return 0;
    return d.fieldByName(QStringLiteral("kockazat_felmero_kod")).asInteger();
}

// True means that an edit is under way and the caller must stop, not that it may go on.
bool TFormKockazat_Zenka::guardEditing() { return routines().IsEditing(); }

// Fills a row that has just been appended, both for a plain new survey and at the start of a copy,
// where CopyRowColumns then writes over it.
void TFormKockazat_Zenka::newSurveyDefaults(db::Dataset &d)
{
    d.fieldByName(QStringLiteral("kockazat_felmero_pkod")).setAsInteger(WorkingPartner());
    d.fieldByName(QStringLiteral("kockazat_felmero_tkod")).setAsInteger(WorkingSite());
    d.fieldByName(QStringLiteral("nev")).setAsString(CurrentUserText(QStringLiteral("alairas_nev")));
    // Check boxes start as a stored false and not as null, whichever Boolean columns the table
    // has.
    for (int i = 0; i < d.fieldCount(); ++i)
        if (d.fieldAt(i).dataType() == db::FieldType::Boolean)
            d.fieldAt(i).setAsBoolean(false);
    d.fieldByName(QStringLiteral("tabla")).setAsString(SurveyDefaultMatrix());
    d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(QDate::currentDate());
    // This has to come after `tabla` is set, since it reads the field. The afterScroll handler
    // skips a row being edited, so the default matrix would not show without this call.
    LoadTablaPanels();
}

// Shows the current row's matrix, or an empty text when there is no survey, and opens the item
// lists to match. A first survey being inserted into an empty list still counts as a row.
void TFormKockazat_Zenka::LoadTablaPanels()
{
    db::Query &d = dataset();
    PanelTabla->load(d.active() && (!d.isEmpty() || d.isEditing()) ? d.fieldByName(QStringLiteral("tabla")).asString()
                                                                    : QString());
    ReopenItemLists();
}

void TFormKockazat_Zenka::SaveTablaPanels()
{
    db::Query &d = dataset();
    db::Field &tabla = d.fieldByName(QStringLiteral("tabla"));
    // A row being inserted has no stored matrix to merge with, so the panel's text goes in whole.
    if (d.state() != db::DatasetState::Edit) {
        tabla.setAsString(PanelTabla->text());
        return;
    }
    // The matrix is compared and written cell by cell: the row's matrix is
    // read again inside the save's transaction and the cells changed here
    // are put over it, so a cell another workstation changed meanwhile
    // stays; one changed at both refuses the save. (`tabla` itself is not
    // compared by the update.) A row gone meanwhile is left to the update.
    const db::ResultRows stored(d.connection()->exec(
        QStringLiteral("SELECT tabla FROM kockazat_felmero WHERE kockazat_felmero_kod = $1"),
        {d.fieldByName(QStringLiteral("kockazat_felmero_kod")).oldValue()}));
    if (stored.count() == 0) {
        tabla.setAsString(PanelTabla->text());
        return;
    }
    // The three texts are the matrix as this window read it, as it stands in the panel, and as the
    // database holds it now. If a cell was read as 1, set to 2 here and is still 1 in the
    // database, the result has 2; if it was left at 1 here and is 3 in the database, the result
    // has 3.
    const QString merged = SurveyMergedMatrix(tabla.oldValue().toString(), PanelTabla->text(), stored.text(0, 0));
    // An empty result stands for a cell changed at both places. The exception leaves beforePost
    // before the row is written, with the same error code as a row changed elsewhere.
    if (merged.isEmpty())
        throw db::DbError(QString::fromUtf8(db::kChangedElsewhereText), QString::fromLatin1(db::kChangedElsewhere));
    tabla.setAsString(merged);
}

// Reads the two item queries again under the current survey's key and lets the chemicals follow
// through their link. It is called after saves, cancels, scrolling and item changes alike, so it
// must work without a survey too, when the key is 0.
void TFormKockazat_Zenka::ReopenItemLists()
{
    const int key = surveyKey();
    ui::guarded([&] {
        for (db::Query *q : {&ZQueryPszicho, &ZQueryEve}) {
            // A half-typed item row belongs to the survey shown before, so it is dropped and not
            // carried over into the closing and reopening.
            if (q->isEditing())
                q->cancel();
            q->close();
            q->setParam(QStringLiteral("tkod"), key);
            q->open();
        }
    });
    chemicals->link().follow();
}

// The frame's y is measured within the form, which is the widget being scrolled, so it can serve
// as the scroll value directly: a frame at y 840 comes to the top at 840. Near the end the bar
// stops at its maximum, and an unknown caption does nothing.
void TFormKockazat_Zenka::ScrollToSection(const QString &caption)
{
    if (QWidget *frame = sectionFrames_.value(caption))
        ScrollBoxFelmero->verticalScrollBar()->setValue(frame->y());
}

// Runs one change of an item list in a transaction and tells whether the lists must be read again.
// False means either that the change had nothing to do or that the transaction failed; in the
// second case the lists are reopened here, since they may show rows that were not kept.
bool TFormKockazat_Zenka::writeItems(const QString &where, const std::function<bool()> &change)
{
    // An item and its group row are stored together or not at all.
    bool changed = false;
    if (!WriteInTransaction(&DM().ZConnection, where, [&] { changed = change(); })) {
        ReopenItemLists();
        return false;
    }
    return changed;
}

// An item needs a stored survey to belong to, so nothing is added during an edit or without a
// survey. The other three item handlers below follow the same pattern with their own query and
// operation.
void TFormKockazat_Zenka::AddPszichoItemClick()
{
    if (guardEditing() || surveyKey() == 0)
        return;
    if (writeItems(QStringLiteral("ZQueryKockazat_FelmeroPszicho"),
                   [this] { return AddPszichoItem(ZQueryPszicho, ZQueryPszichoAlap, surveyKey()); }))
        ReopenItemLists();
}

void TFormKockazat_Zenka::DeletePszichoItemClick()
{
    if (surveyKey() == 0 || guardEditing())
        return;
    if (writeItems(QStringLiteral("ZQueryKockazat_FelmeroPszicho"), [this] { return DeletePszichoItem(ZQueryPszicho); }))
        ReopenItemLists();
}

void TFormKockazat_Zenka::AddEveItemClick()
{
    if (guardEditing() || surveyKey() == 0)
        return;
    if (writeItems(QStringLiteral("ZQueryKockazat_FelmeroEve"),
                   [this] { return AddEveItem(ZQueryEve, ZQueryEvealap, surveyKey()); }))
        ReopenItemLists();
}

void TFormKockazat_Zenka::DeleteEveItemClick()
{
    if (surveyKey() == 0 || guardEditing())
        return;
    if (writeItems(QStringLiteral("ZQueryKockazat_FelmeroEve"), [this] { return DeleteEveItem(ZQueryEve); }))
        ReopenItemLists();
}

// Lets the user pick a chemical in the register's window. The caller provides room for six texts,
// which are filled just when true is returned, in the order of the `fields` array in AddChemical.
bool TFormKockazat_Zenka::pickChemical(QString values[6])
{
    auto *picker = programWindow<TFormFixdata_Vegyianyagok>();
    if (!picker)
        return false;
    picker->SelectMode = true;
    ui::Dialogs::current().exec(*picker);
    // SelectMode is put back straight after the window closes, before the result is looked at, so
    // a cancelled pick cannot leave the window in picking mode.
    picker->SelectMode = false;
    if (picker->Cancelled)
        return false;
    values[0] = picker->PickedNev;
    values[1] = picker->PickedCas;
    values[2] = picker->PickedEuszam;
    values[3] = picker->PickedVeszely;
    values[4] = picker->PickedRMondat;
    values[5] = picker->PickedSMondat;
    return true;
}

void TFormKockazat_Zenka::AddChemical()
{
    // The editing guard: the survey or a row of any of its lists being typed.
    if (guardEditing() || surveyKey() == 0)
        return;
    QString values[6];
    if (!pickChemical(values))
        return;
    // The column names stand in the same order as the values from pickChemical; position i of one
    // belongs to position i of the other, so both must change together.
    static const char *const fields[] = {"nev", "cas", "euszam", "veszely", "r_mondat", "s_mondat"};
    chemicals->addPickedRow([&] {
        for (int i = 0; i < 6; ++i)
            ZQueryVegyi.fieldByName(QString::fromLatin1(fields[i])).setAsString(values[i]);
    });
}

// Unlike the other handlers this needs no survey key: the list must be open and hold a row, which
// is the one deleted.
void TFormKockazat_Zenka::RemoveChemical()
{
    if (guardEditing() || !ZQueryVegyi.active() || ZQueryVegyi.isEmpty())
        return;
    DeleteNow(ZQueryVegyi);   // at once, as before: no question
}

// Copies an existing survey into a new one at the working partner and site. The steps are to open
// the source list, append an empty row, let the user pick, then store the row and its items
// together. A failure or a cancelled pick ends with the new row cancelled and the panel showing
// the current survey again.
void TFormKockazat_Zenka::SpeedButton17Click()
{
    if (guardEditing())
        return;
    if (!ui::guarded([this] {
            // Only the surveys of the partners this login sees.
            const PartnerScope scope = CurrentPartnerScope();
            const QString reach = PartnerScopeCondition(QStringLiteral("kockazat_felmero_pkod"), scope);
            ZQueryCopySource.close();
            ZQueryCopySource.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_felmero")};
            if (!reach.isEmpty())
                ZQueryCopySource.sql << QStringLiteral("where ") + reach;
            ZQueryCopySource.sql << QStringLiteral("order by technologia");
            // The scope's parameters are bound after the SQL is complete and before the query is
            // opened, because the condition above decides which ones it contains.
            BindPartnerScope(ZQueryCopySource, scope);
            ZQueryCopySource.open();
        }))
        return;
    if (ZQueryCopySource.isEmpty()) {
        ui::showMessage(QStringLiteral("Nincsen másolható jegyzőkönyv"));
        return;
    }
    db::Query &d = dataset();
    PageControl->setCurrentIndex(0);
    // The row is appended before the pick because the selector is tied to the `technologia` field
    // of this dataset. A cancelled pick therefore has to cancel the row as well.
    if (!ui::guarded([&] { d.append(); }))
        return;
    if (!DBSelectDataDuplicate->ExecuteSelectData()) {
        d.cancel();
        LoadTablaPanels();
        return;
    }
    // The wait cursor is put back by the destructor, so the early return after a failed copy
    // restores it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The source key is read before anything is written and is used later to find the items to
    // copy.
    const int sourceKey = ZQueryCopySource.fieldByName(QStringLiteral("kockazat_felmero_kod")).asInteger();
    int newKey = 0;   // the insert gives it
    CopyName name;
    const bool copied = WriteInTransaction(&DM().ZConnection, d.objectName(), [&] {
        CopyRowColumns(ZQueryCopySource, d, SurveyCopySkips);
        db::Field &technologia = d.fieldByName(QStringLiteral("technologia"));
        // The name is fitted to the width the column has on the server. What became of it is kept
        // in `name` for the message at the end.
        name = CopyNameOf(ZQueryCopySource.fieldByName(QStringLiteral("technologia")).asString(),
                          db::ColumnWidthOnServer(technologia));
        technologia.setAsString(name.name);
        // The copy takes the source's matrix.
        PanelTabla->load(d.fieldByName(QStringLiteral("tabla")).asString());
        // Posting fires SaveTablaPanels, which writes the panel's text into `tabla`. Without the
        // load above, the default matrix from newSurveyDefaults would be saved in place of the
        // source's.
        d.post();
        // The key can be read just after the post, and the items need it to point to their new
        // survey.
        newKey = d.fieldByName(QStringLiteral("kockazat_felmero_kod")).asInteger();
        PanelProgress->show();
        CopySurveyItems(DM().ZConnection, sourceKey, newKey, [this](int, int done, int total) {
            copyBar->setRange(0, total);
            copyBar->setValue(done);
        });
    });
    if (!copied) {
        // Nothing of the copy is kept.
        PanelProgress->hide();
        copyBar->reset();
        // If the post itself failed the row is still open and must be cancelled; a failure in the
        // items comes after the post, when there may be nothing left to cancel.
        if (d.isEditing())
            ui::guarded([&d] { d.cancel(); });
        LoadTablaPanels();
        return;
    }
    PanelProgress->hide();
    copyBar->reset();
    // The list is read again first and the new survey is then found by its key, so the user ends
    // on the copy.
    routines().RefreshAndLocate(false);
    d.locate(QStringLiteral("kockazat_felmero_kod"), newKey);
    LoadTablaPanels();
    // The message about the name comes last, when the copy is stored and shown.
    TellShortenedCopyName(name);
}

// The place of issue comes from the current user's data and must be set before the preview, which
// builds the report.
void TFormKockazat_Zenka::PrintSurvey()
{
    report.placeOfIssue = CurrentUserText(QStringLiteral("kelthely"));
    PreviewReport(report.Survey, this);
}

} // namespace zenka
