/*
 * Runs the window in which a user keeps, computes and prints annual statistics reports, one record
 * for each. The constructor builds the pages, whose labels are bound to the record's columns, and
 * then the hand entry of the staff numbers, which looks those labels up. The year list, the
 * numbers of the staff menu and the computation go through startEditing(), which opens the record
 * or inserts a new one. The computation gathers its counters outside the record and writes them
 * once it has succeeded. The year list and the visibility of the partner chooser follow the record
 * through the dataset's signals.
 */
#include "journals/statistics/TFormNaplo_Statisztika.h"

#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "core/templates/EditorPanel.h"
#include "employers/partners/PartnerData.h"
#include "journals/statistics/AnnualStatistics.h"
#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// Written as blue, green, red for ui::colorFromBgr(): the last byte is the red part.
constexpr int kCellColor = 0x00B5E4F2;     // a staff cell
constexpr int kHoverColor = 0x0068B0F2;    // the staff cell under the mouse
// Once a page has more rows than this, buildCellPage() spreads them evenly over several blocks
// side by side.
constexpr int kRowsPerBlock = 15;          // a page's rows before the next block of columns
// First entry of the year list. A report whose period begins earlier finds no entry in syncYear(),
// which then leaves the list as it stands.
constexpr int kFirstYear = 2008;

RecordWindowDecl statisticsDecl()
{
    RecordWindowDecl s;
    s.name = QStringLiteral("FormNaplo_Statisztika");
    s.caption = QStringLiteral("Statisztika");
    s.datasetName = QStringLiteral("ZQueryNaplo_Statisztika");
    // The parameter :ukod narrows the list to one user's reports; prepareQueries() has to fill it
    // before the query runs.
    s.sql = {QStringLiteral("select * "), QStringLiteral("from naplo_statisztika"),
             QStringLiteral("where (naplo_statisztika_userkod=:ukod)"), QStringLiteral("order by datum_lekerdezes")};
    s.table = QStringLiteral("naplo_statisztika");
    s.key = QStringLiteral("naplo_statisztika_kod");
    s.gridColumns = {{QStringLiteral("datum_lekerdezes"), QStringLiteral("Lekérdezés időpontja"), 130},
                     {QStringLiteral("datum_kezdes"), QStringLiteral("Lekérdezés kezdete"), 130},
                     {QStringLiteral("datum_befejezes"), QStringLiteral("Lekérdezés vége"), 130},
                     {QStringLiteral("partner_nev"), QStringLiteral("Partner"), 300}};
    s.fields = {{.name = QStringLiteral("datum_lekerdezes"), .label = QStringLiteral("Lekérdezés időpontja")},
                {.name = QStringLiteral("datum_kezdes"), .label = QStringLiteral("Lekérdezés kezdete")},
                {.name = QStringLiteral("datum_befejezes"), .label = QStringLiteral("Lekérdezés vége")},
                {.name = QStringLiteral("partner_nev"), .label = QStringLiteral("Partner")}};
    s.helpTopic = 52;
    s.clientSize = {787, 620};
    s.routines = RoutineOptions::full();
    return s;
}

QLabel *plainLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    // Without this Qt guesses the format and would render a text that looks like markup as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The page buttons in the order of the column, with their pages.
struct PageButton {
    // The button's object name is also the key that joins the button, its page in buildPages() and
    // the argument of ShowPage().
    const char *button;
    const char *caption;
};
// The position of an entry is the index of its page in the stack, because buildPages() adds the
// pages in this order and ShowPage() counts the index from here. A new entry needs a page
// registered in buildPages() under the same name.
constexpr PageButton kPageButtons[] = {
    {"SpeedButton1", "1.1. - 1.7. Orvosok száma      "},
    {"SpeedButton10", "1.8. Ellátott gazdálkodó egységek"},
    {"SpeedButton3", "1.9. Összes ellátott munkavállaló"},
    {"SpeedButton2", "1.10. Ellátott ágazatok         "},
    {"SpeedButton4", "2.1. Fizikai megterhelés        "},
    {"SpeedButton5", "2.2. Munkahelyi kóroki tényezők "},
    {"SpeedButton8", "3.6. Védőoltások                "},
    {"SpeedButton6", "4.1. Alkalmassági vizsgálatok   "},
    {"SpeedButton7", "4.2. Gondozói tevékenység       "},
    {"SpeedButton9", "4.3. Sürgős ellátás             "},
    {"SpeedButton11", "Lekérdezési adatok beállítása  "},
};

} // namespace

TFormNaplo_Statisztika::TFormNaplo_Statisztika(QWidget *parent)
    : RecordWindow(statisticsDecl(), parent), Report(dataset())
{
    addQuery(ZQueryPartner, QStringLiteral("ZQueryPartner"),
             {QStringLiteral("select * "), QStringLiteral("from partner"), QStringLiteral("order by nev")});
    ZQueryPartner.readOnly = true;
    // This order is needed: buildPages() fills Cells, in which buildHandEntry() finds the staff
    // labels, and creates the date editor that is passed on as the first editor.
    buildPages();
    buildHandEntry();
    routines().setFirstEditor(queryDateEdit);

    // Hooked to the dataset itself, so the defaults are set in one place whether the insert is
    // asked for by the user or by startEditing() on an empty list.
    dataset().afterInsert.add([this](db::Dataset &d) { newReportDefaults(d); }, this);
    // The year shown is the period's; the chooser shows while the filter is ticked.
    for (auto signal : {&db::Dataset::rowChanged, &db::Dataset::rowsReset, &db::Dataset::stateChanged})
        connect(&dataset(), signal, this, [this] {
            // Both handlers only read the record and adjust widgets, so they cause no further
            // dataset signals.
            syncYear();
            showPartnerChooser();
        });
    connect(&dataset(), &db::Dataset::dataChanged, this, [this] {
        syncYear();
        showPartnerChooser();
    });
    routines().setPrintHandler([this] { PreviewReport(Report.Statistics, this); });
    routines().saveChecks.add([this] { return partnerFilterComplete(); }, this);
}

TFormNaplo_Statisztika::~TFormNaplo_Statisztika() = default;

int TFormNaplo_Statisztika::userKod() const
{
    // The logged-in user's row, not whichever row the users' list stands on.
    return CurrentUserValue(QStringLiteral("user_kod")).toInt();
}

void TFormNaplo_Statisztika::prepareQueries()
{
    dataset().setParam(QStringLiteral("ukod"), userKod());
    // The employers the login sees, never the patients' pseudo-partner.
    PartnerScope scope = CurrentPartnerScope();
    scope.jump = false;
    scope.hideLeft = false;
    PreparePartnerList(ZQueryPartner, scope);
    ZQueryPartner.open();
    // The owner's query belongs to DM(), so it may be open already. newReportDefaults() takes the
    // staff numbers from it and does not fill them in when it is closed.
    if (!DM().ZQueryTulajdonos.active())
        DM().ZQueryTulajdonos.open();
}

void TFormNaplo_Statisztika::FormShow()
{
    RecordWindow::FormShow();
    ShowPage(QStringLiteral("SpeedButton1"));
    // The panel may still be showing from an earlier display of the window, bound to the cell
    // chosen then.
    PanelEgyedi->hide();
    syncYear();
    showPartnerChooser();
}

void TFormNaplo_Statisztika::buildPages()
{
    auto *body = new QWidget(PanelAlap);
    body->setObjectName(QStringLiteral("PanelStatisztika"));
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    row->addLayout(buttons);
    Pages = new QStackedWidget(body);
    Pages->setObjectName(QStringLiteral("PanelPages"));
    row->addWidget(Pages, 1);

    const QStringList single{QStringLiteral("Személyek száma")};
    // Pages are gathered under their button's name first and put into the stack by the loop over
    // kPageButtons, so the order of the calls in between has no effect on the indexes.
    QHash<QString, QWidget *> pageOf;
    pageOf.insert("SpeedButton1",
                  Panel1_1 = buildCellPage(
                      "Panel1_1", "1.1. - 1.7. Orvosok száma, szakképzettsége", StatisticsPage::Staff, 0, single,
                      {"Az egyes értékek megváltoztatásahoz kattintson a jobb egérgombbal, majd válassza ki a ",
                       "megfelelő értéket! Egyedi érték felvétele esetén a Bevitel nemüpontott válassza!"},
                      buildHandEntryPanel()));
    pageOf.insert("SpeedButton10",
                  buildCellPage("Panel1_8", "1.8. Ellátott gazdálkodó egységek száma", StatisticsPage::Units, 0,
                                {"Gazdasági egység", "Dolgozói létszám"},
                                {"A helyes működéshez a Partnereknél ki kell töltve lennie a Létszámkategóriának!"}));
    pageOf.insert("SpeedButton3",
                  buildCellPage("Panel1_9", "1.9. Összes ellátott munkavállalói létszám", StatisticsPage::Served, 0,
                                {"Ellátott létszám", "Gazdasági egység", "Összes létszám"},
                                {"A helyes működéshez a Dolgozónál legyen beállítva a foglalkozás-egészségügyi osztály!",
                                 "A Gazdálkodó egység száma lehet több, mint az 1.8 helyen megállapított Gazdálkodó ",
                                 "egység szám, mivel egy Partnernél lehet több féle (A, B, C, D) osztályú dolgozó is!",
                                 "Tehát 1 Partner több helyre is beszámolódhat!"}));
    pageOf.insert("SpeedButton2",
                  buildCellPage("Panel1_10", "1.10. Ellátott ágazatok", StatisticsPage::Sectors, 0, single,
                                {"A helyes működéshez a Partnereknél ki kell töltve lennie a TEAOR kódnak!",
                                 "1.8.1.1 - 1.8.4.1 sorok összege egyenlő az 1.10 ponthoz tartozó A - U sorok "
                                 "összegével"}));
    pageOf.insert("SpeedButton4",
                  buildCellPage("Panel2_1", "2.1. Fizikai megterhelés", StatisticsPage::PhysicalLoad, 0, single,
                                {"A helyes működéshez a dolgozóknál lenni kell Alapstátusznak felvéve!"}));

    // 2.2 on its six tabs.
    Panel2_2 = new QFrame(Pages);
    Panel2_2->setObjectName(QStringLiteral("Panel2_2"));
    auto *hazards = new QVBoxLayout(Panel2_2);
    hazards->addWidget(plainLabel(QStringLiteral("2.2. Munkahelyi kóroki tényezők"), Panel2_2, true));
    hazardPages = new ui::PageControl(Panel2_2);
    hazardPages->setObjectName(QStringLiteral("PageControl1"));
    const char *tabs[] = {"Fizikai", "Kémiai", "Biológiai", "Fokozott pszichés", "Járványügyi", "Egyéb"};
    // The loop index is compared with StatisticsCell::tab, so the captions must keep the order of
    // the tabs in the cell table. The empty title leaves out the heading label, since the tab
    // carries the caption.
    for (int t = 0; t < 6; ++t)
        hazardPages->addTab(buildCellPage(QStringLiteral("TabSheet%1").arg(t + 1), {}, StatisticsPage::Hazards, t,
                                           single, {}),
                             QString::fromUtf8(tabs[t]));
    hazards->addWidget(hazardPages, 1);
    pageOf.insert("SpeedButton5", Panel2_2);

    pageOf.insert("SpeedButton8", buildCellPage("Panel3_3", "3.6. Védőoltások", StatisticsPage::Vaccinations, 0,
                                                single, {}));
    pageOf.insert("SpeedButton6", buildCellPage("Panel3_1", "4.1. Alkalmassági vizsgálatok száma",
                                                StatisticsPage::Fitness, 0, single, {}));
    pageOf.insert("SpeedButton7", buildCellPage("Panel3_2", "4.2. Gondozói tevékenység", StatisticsPage::Care, 0,
                                                single, {}));
    pageOf.insert("SpeedButton9", buildCellPage("Panel4_3", "4.3. Sürgős ellátás", StatisticsPage::Emergency, 0,
                                                single, {}));
    pageOf.insert("SpeedButton11", PanelLekerdez = buildSettingsPage());

    for (const PageButton &p : kPageButtons) {
        auto *b = new QToolButton(body);
        b->setObjectName(QLatin1String(p.button));
        b->setText(QString::fromUtf8(p.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(true);
        // Auto-exclusive buttons with a common parent work as one group in Qt: checking one
        // releases the rest, also when ShowPage() does it from code.
        b->setAutoExclusive(true);
        QWidget *page = pageOf.value(QLatin1String(p.button));
        Pages->addWidget(page);
        PageButtons.insert(QLatin1String(p.button), b);
        buttons->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, name = QString::fromLatin1(p.button)] { ShowPage(name); });
    }
    buttons->addStretch(1);
    AddPanelWidget(PanelAlap, body, true);
}

// Builds a page from the cell table: picks the cells of the given page and tab, groups them into
// rows, spreads the rows over blocks of columns and binds a label to each cell's column. The
// labels are also entered in Cells under the column name, for buildHandEntry(). The number of
// columnTitles sets how many value columns a block has, so it must cover the largest `column`
// among the cells, or a label would run into the next block.
QFrame *TFormNaplo_Statisztika::buildCellPage(const QString &name, const QString &title, StatisticsPage page, int tab,
                                              const QStringList &columnTitles, const QStringList &notes,
                                              QWidget *aboveNotes)
{
    auto *frame = new QFrame(Pages);
    frame->setObjectName(name);
    auto *v = new QVBoxLayout(frame);
    if (!title.isEmpty())
        v->addWidget(plainLabel(title, frame, true));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    v->addLayout(grid);

    // The page's rows: a cell in column 0 (or a heading) starts one.
    std::vector<std::vector<const StatisticsCell *>> rows;
    for (const StatisticsCell &c : StatisticsCells()) {
        if (c.page != page || c.tab != tab)
            continue;
        // The empty() test covers a page whose first cell is not in column 0: back() on an empty
        // vector would be undefined.
        if (c.column == 0 || rows.empty())
            rows.push_back({});
        rows.back().push_back(&c);
    }
    const int columns = int(columnTitles.size());
    const int blocks = (int(rows.size()) + kRowsPerBlock - 1) / kRowsPerBlock;
    // Both divisions round up. 21 rows give (21 + 14) / 15 = 2 blocks of (21 + 1) / 2 = 11 rows,
    // so the blocks hold 11 and 10 rather than 15 and 6. Without rows the result is 0, and the
    // loop that divides by it does not run.
    const int rowsPerBlock = blocks > 0 ? (int(rows.size()) + blocks - 1) / blocks : 0;
    for (int b = 0; b < blocks; ++b)
        for (int t = 0; t < columns; ++t) {
            QLabel *l = plainLabel(columnTitles[t], frame, true);
            l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            l->setWordWrap(true);
            // A block is one caption column and the value columns, hence columns + 1; the extra 1
            // steps over the caption. Grid row 0 is kept for these titles, repeated above each
            // block.
            grid->addWidget(l, 0, b * (columns + 1) + 1 + t);
        }
    const QColor cellColor = ui::colorFromBgr(page == StatisticsPage::Staff ? kCellColor : 0x00FFFFFF);
    for (int r = 0; r < int(rows.size()); ++r) {
        // With 11 rows in a block and one value column, row 12 falls into block 1, grid row 2 and
        // grid column 2.
        const int block = r / rowsPerBlock;
        const int gridRow = 1 + r % rowsPerBlock;
        const int gridColumn = block * (columns + 1);
        grid->addWidget(plainLabel(QString::fromUtf8(rows[size_t(r)].front()->label), frame), gridRow, gridColumn);
        for (const StatisticsCell *c : rows[size_t(r)]) {
            if (!c->field)
                continue;
            auto *cell = new ui::DBInfoLabel(frame);
            cell->setObjectName(QStringLiteral("DBInfoLabel") + QLatin1String(c->field));
            cell->bind(&dataset(), QLatin1String(c->field));
            cell->setAlignment(Qt::AlignRight);
            cell->setColor(cellColor);
            cell->setFixedWidth(70);
            Cells.insert(QLatin1String(c->field), cell);
            grid->addWidget(cell, gridRow, gridColumn + 1 + c->column);
        }
    }
    for (int b = 0; b < blocks; ++b)
        grid->setColumnMinimumWidth(b * (columns + 1), 120);
    // columnCount() is the index just past the last used column; the stretch there takes the spare
    // width and keeps the cells at the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    v->addStretch(1);
    if (aboveNotes)
        v->addWidget(aboveNotes);
    for (const QString &n : notes)
        v->addWidget(plainLabel(n, frame));
    return frame;
}

QFrame *TFormNaplo_Statisztika::buildSettingsPage()
{
    auto *frame = new QFrame(Pages);
    frame->setObjectName(QStringLiteral("PanelLekerdez"));
    auto *v = new QVBoxLayout(frame);
    v->addWidget(plainLabel(QStringLiteral("Lekérdezés adatainak beállítása"), frame, true));
    auto *grid = new QGridLayout;
    v->addLayout(grid);

    queryDateEdit = qobject_cast<ui::DBDateEdit *>(CreateEditor(
        editors::dateEdit(QStringLiteral("datum_lekerdezes"), QString()).named(QStringLiteral("DBDateEdit3")),
        dataset(), frame));
    queryDateEdit->setMinimumWidth(110);
    grid->addWidget(plainLabel(QStringLiteral("Statisztika keltezése:"), frame), 0, 0);
    grid->addWidget(queryDateEdit, 0, 1, Qt::AlignLeft);

    yearCombo = new QComboBox(frame);
    yearCombo->setObjectName(QStringLiteral("ComboBox1"));
    // The range is fixed when the window is built and ends with the next year: built in 2024, it
    // runs from 2008 to 2025.
    for (int y = kFirstYear; y <= QDate::currentDate().year() + 1; ++y)
        yearCombo->addItem(QString::number(y));
    grid->addWidget(plainLabel(QStringLiteral("Lekérdezés éve:"), frame), 1, 0);
    grid->addWidget(yearCombo, 1, 1, Qt::AlignLeft);
    // Qt sends activated for a choice by the user and not for setCurrentIndex(), so following the
    // record in syncYear() does not come back here as an edit.
    connect(yearCombo, &QComboBox::activated, this, [this](int index) { ComboBox1Change(index); });

    startLabel = new ui::DBInfoLabel(frame);
    startLabel->setObjectName(QStringLiteral("DBInfoLabel132"));
    startLabel->bind(&dataset(), QStringLiteral("datum_kezdes"));
    endLabel = new ui::DBInfoLabel(frame);
    endLabel->setObjectName(QStringLiteral("DBInfoLabel138"));
    endLabel->bind(&dataset(), QStringLiteral("datum_befejezes"));
    for (ui::DBInfoLabel *l : {startLabel, endLabel}) {
        l->setFixedWidth(110);
        l->setColor(ui::colorFromBgr(0x00FFFFFF));
    }
    grid->addWidget(plainLabel(QStringLiteral("Lekérdezés kezdeti időpontja (alaphelyzetben 01. 01.) :"), frame), 2, 0);
    grid->addWidget(startLabel, 2, 1, Qt::AlignLeft);
    grid->addWidget(plainLabel(QStringLiteral("Lekérdezés befejező időpontja (alaphelyzetben 12. 31.) :"), frame), 3, 0);
    grid->addWidget(endLabel, 3, 1, Qt::AlignLeft);

    partnerFilterCheck = new ui::DBCheckBox(QStringLiteral("Partnerre szűrés"), frame);
    partnerFilterCheck->setObjectName(QStringLiteral("DBCheckBox1"));
    partnerFilterCheck->bind(&dataset(), QStringLiteral("filter_partner"));
    grid->addWidget(partnerFilterCheck, 4, 0);
    // The chooser keeps the chosen partner's own key (two partners may share
    // a name) and copies its name for the list and the print.
    partnerLookup = new ui::DBLookupComboBox(frame);
    partnerLookup->setObjectName(QStringLiteral("DBLookupComboBox1"));
    partnerLookup->bind(&dataset(), QStringLiteral("partner_kod"));
    partnerLookup->setList(&ZQueryPartner, QStringLiteral("partner_kod"), QStringLiteral("nev"));
    partnerLookup->setMinimumWidth(320);
    grid->addWidget(partnerLookup, 4, 1, Qt::AlignLeft);
    connect(partnerFilterCheck, &QCheckBox::clicked, this, [this] { showPartnerChooser(); });
    connect(partnerLookup, &QComboBox::activated, this, [this] {
        // The name is read from the list's current row, which relies on the combo box having moved
        // ZQueryPartner to the chosen partner. Outside editing nothing is copied.
        if (dataset().isEditing() && ZQueryPartner.active() && !ZQueryPartner.isEmpty())
            dataset().fieldByName(QStringLiteral("partner_nev"))
                .setValue(ZQueryPartner.fieldByName(QStringLiteral("nev")).value());
    });

    auto *progress = new QFrame(frame);
    progress->setFrameShape(QFrame::StyledPanel);
    auto *bars = new QGridLayout(progress);
    stepBar = new QProgressBar(progress);
    stepBar->setObjectName(QStringLiteral("ProgressBar1"));
    rowBar = new QProgressBar(progress);
    rowBar->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar *b : {stepBar, rowBar}) {
        // A range of 0 to 0 would turn the bar into Qt's moving busy indicator; 0 to 1 shows it
        // empty until a run reports its totals.
        b->setRange(0, 1);
        b->setValue(0);
        b->setTextVisible(false);
    }
    bars->addWidget(plainLabel(QStringLiteral("Fő lekérdezési folyamat:"), progress), 0, 0);
    bars->addWidget(stepBar, 0, 1);
    bars->addWidget(plainLabel(QStringLiteral("Alfolyamat:"), progress), 1, 0);
    bars->addWidget(rowBar, 1, 1);
    grid->addWidget(progress, 5, 0, 1, 2);

    computeButton = new QPushButton(QStringLiteral("Statisztikai gyűjtés indítása"), frame);
    computeButton->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(computeButton, 6, 0, 1, 2, Qt::AlignLeft);
    connect(computeButton, &QPushButton::clicked, this, [this] { Button1Click(); });
    grid->setColumnStretch(2, 1);
    v->addStretch(1);
    return frame;
}

// The hand-entry panel of the staff page, shown by the pop-up's "Bevitel".
QFrame *TFormNaplo_Statisztika::buildHandEntryPanel()
{
    // Created without a parent: the layout of the staff page takes it over in buildCellPage(),
    // which receives it as aboveNotes.
    PanelEgyedi = new QFrame;
    PanelEgyedi->setObjectName(QStringLiteral("PanelEgyedi"));
    PanelEgyedi->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(PanelEgyedi);
    row->addWidget(plainLabel(QStringLiteral("Egyedi érték megadása:"), PanelEgyedi));
    // Not bound yet; MenuClick() binds it to the column of the staff cell chosen at the time.
    DBEditEgyedi = new ui::DBEdit(PanelEgyedi);
    DBEditEgyedi->setObjectName(QStringLiteral("DBEditEgyedi"));
    DBEditEgyedi->setFixedWidth(80);
    row->addWidget(DBEditEgyedi);
    closeHandEntryButton = new QToolButton(PanelEgyedi);
    closeHandEntryButton->setObjectName(QStringLiteral("SpeedButton24"));
    closeHandEntryButton->setToolTip(QStringLiteral("Ablak bezárása"));
    closeHandEntryButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    row->addWidget(closeHandEntryButton);
    row->addStretch(1);
    PanelEgyedi->hide();
    connect(closeHandEntryButton, &QToolButton::clicked, PanelEgyedi, &QWidget::hide);
    return PanelEgyedi;
}

void TFormNaplo_Statisztika::buildHandEntry()
{
    staffNumberMenu = new QMenu(this);
    staffNumberMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The caption is the value: MenuClick() turns the action's text into the number, so an entry
    // that is not a number has to be handled there first, as "Bevitel" is.
    for (int i = 0; i <= 10; ++i)
        staffNumberMenu->addAction(QString::number(i));
    staffNumberMenu->addAction(QStringLiteral("Bevitel"));
    connect(staffNumberMenu, &QMenu::triggered, this, [this](QAction *a) { MenuClick(a); });


    for (const StaffCell &s : StaffCells()) {
        // value() would give null for a column without a label, so buildPages() must have run and
        // each staff column must stand in the cell table.
        ui::DBInfoLabel *cell = Cells.value(QLatin1String(s.field));
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &ui::DBInfoLabel::mouseEntered, this, [this, cell] {
            cell->setColor(ui::colorFromBgr(kHoverColor));
            ActiveCell = cell;
        });
        // Leaves ActiveCell set: opening the menu can take the mouse off the cell, and MenuClick()
        // still needs to know which one was meant.
        connect(cell, &ui::DBInfoLabel::mouseLeft, this,
                [cell] { cell->setColor(ui::colorFromBgr(kCellColor)); });
        connect(cell, &QWidget::customContextMenuRequested, this, [this, cell](const QPoint &at) {
            // Set again here because the menu can also be called from the keyboard, without the
            // mouse having entered this cell.
            ActiveCell = cell;
            staffNumberMenu->popup(cell->mapToGlobal(at));
        });
    }
}

void TFormNaplo_Statisztika::ShowPage(const QString &button)
{
    QToolButton *b = PageButtons.value(button);
    if (!b)
        return;
    b->setChecked(true);
    // The distance from the start of kPageButtons is the index in the stack: "SpeedButton10" is
    // entry 1, so the second page is shown.
    Pages->setCurrentIndex(int(std::find_if(std::begin(kPageButtons), std::end(kPageButtons),
                                            [&](const PageButton &p) { return button == QLatin1String(p.button); }) -
                               std::begin(kPageButtons)));
    // The hazards page opens on its first tab, whichever one was left open.
    if (button == QLatin1String("SpeedButton5"))
        hazardPages->setCurrentIndex(0);
}

QWidget *TFormNaplo_Statisztika::currentPage() const { return Pages->currentWidget(); }

void TFormNaplo_Statisztika::syncYear()
{
    if (!dataset().active())
        return;
    // An empty list offers this year.
    const QDate from = dataset().isEmpty() ? QDate(QDate::currentDate().year(), 1, 1)
                                           : dataset().fieldByName(QStringLiteral("datum_kezdes")).asDate();
    if (!from.isValid())
        return;
    // Gives -1 for a year outside the list, and the list then stays as it is.
    const int i = yearCombo->findText(QString::number(from.year()));
    if (i >= 0 && i != yearCombo->currentIndex()) {
        const QSignalBlocker block(yearCombo);
        yearCombo->setCurrentIndex(i);
    }
}

void TFormNaplo_Statisztika::showPartnerChooser()
{
    partnerLookup->setVisible(partnerFilterCheck->isChecked());
}

// A report filtered by a partner names its partner: the filter is neither
// computed nor saved without one (the printout's partner line would be
// empty and no employer counted). A key without its name takes the name.
bool TFormNaplo_Statisztika::partnerFilterComplete()
{
    db::Dataset &d = dataset();
    if (!d.fieldByName(QStringLiteral("filter_partner")).asBoolean())
        return true;
    const db::Field &key = d.fieldByName(QStringLiteral("partner_kod"));
    db::Field &name = d.fieldByName(QStringLiteral("partner_nev"));
    // The name is tested again below, so a lookup that brings no name still counts as incomplete.
    if (!key.isNull() && name.asString().isEmpty() && ZQueryPartner.active())
        name.setValue(ZQueryPartner.lookup(QStringLiteral("partner_kod"), key.value(), QStringLiteral("nev")));
    if (!key.isNull() && !name.asString().isEmpty())
        return true;
    // The page comes first, because the chooser has to be on the visible page to take the focus.
    ShowPage(QStringLiteral("SpeedButton11"));
    ui::showMessage(QStringLiteral("Partnerre szűrés esetén válassza ki a partnert is!"));
    partnerLookup->setFocus();
    return false;
}

void TFormNaplo_Statisztika::setPeriod(int year)
{
    // The record must be open for changes: the callers are the new-report handler and
    // ComboBox1Change() after startEditing().
    dataset().fieldByName(QStringLiteral("datum_kezdes")).setAsDate(QDate(year, 1, 1));
    dataset().fieldByName(QStringLiteral("datum_befejezes")).setAsDate(QDate(year, 12, 31));
}

// Puts the report into editing when it is not (a new one on an empty
// list); false when there is none to edit.
bool TFormNaplo_Statisztika::startEditing()
{
    if (!dataset().active())
        return false;
    // A record already being edited is left as it is, with its unsaved values.
    if (!dataset().isEditing()) {
        if (dataset().isEmpty())
            routines().DoInsert();
        else
            routines().DoEdit();
    }
    // Asked again rather than assumed, so a DoInsert() or DoEdit() that does not lead to editing
    // is reported to the caller as false.
    return dataset().isEditing();
}

// Choosing a year is the only way to change the period: the report goes
// into editing (a new one on an empty list) with 1 January - 31 December.
void TFormNaplo_Statisztika::ComboBox1Change(int index)
{
    // Read first: an insert made by startEditing() runs newReportDefaults(), which sets the list
    // to the current year. For the same reason the chosen index is restored at the end.
    const int year = yearCombo->itemText(index).toInt();
    if (year == 0 || !startEditing())
        return;
    setPeriod(year);
    const QSignalBlocker block(yearCombo);
    yearCombo->setCurrentIndex(index);
}

void TFormNaplo_Statisztika::MenuClick(QAction *action)
{
    ui::DBInfoLabel *cell = ActiveCell;
    if (!cell || !dataset().active())
        return;
    const QString field = cell->dataField();
    if (action->text() == QLatin1String("Bevitel")) {
        // Hand entry ties the edit to the cell's column and the typed value goes through it, so
        // this branch neither writes the field nor calls startEditing().
        DBEditEgyedi->bind(&dataset(), field);
        PanelEgyedi->show();
        DBEditEgyedi->setFocus();
        return;
    }
    if (!startEditing())
        return;
    QString caption = action->text();
    // A style may put a mnemonic mark into the menu text, and "&3" would convert to 0.
    caption.remove(QLatin1Char('&'));
    dataset().fieldByName(field).setAsInteger(caption.toInt());
}

// A new report: the user, today, this year and the owner's seven staff
// numbers. A staff text that is no whole number leaves its cell empty and
// is named to the user.
void TFormNaplo_Statisztika::newReportDefaults(db::Dataset &d)
{
    // Read once, so that the report's date, its period and the year list agree even around
    // midnight.
    const QDate today = QDate::currentDate();
    d.fieldByName(QStringLiteral("naplo_statisztika_userkod")).setAsInteger(userKod());
    d.fieldByName(QStringLiteral("datum_lekerdezes")).setAsDate(today);
    setPeriod(today.year());
    db::Query &owner = DM().ZQueryTulajdonos;
    QStringList refused;
    // Without an owner record the staff cells are not filled in and the user gets no message.
    if (owner.active() && !owner.isEmpty())
        for (const StaffCell &s : StaffCells()) {
            const QString text = owner.fieldByName(QLatin1String(s.ownerColumn)).asString().trimmed();
            if (text.isEmpty())
                continue;
            bool ok = false;
            // "3" and, after the trimming, " 3 " give 3. "2,5" or "3 fő" fail and are listed for
            // the user, while an empty text was passed over above without a word.
            const int n = text.toInt(&ok);
            if (ok) {
                d.fieldByName(QLatin1String(s.field)).setAsInteger(n);
                continue;
            }
            // Finds the caption for the message. Heading rows have a null column and are passed
            // over, and the names are compared as text, not as pointers. The result is used
            // without a test for end(), so each staff column has to be in the cell table.
            const auto it = std::find_if(StatisticsCells().begin(), StatisticsCells().end(),
                                         [&](const StatisticsCell &c) { return c.field && qstrcmp(c.field, s.field) == 0; });
            refused << QString::fromUtf8(it->label).trimmed() + QStringLiteral(": „") + text + QStringLiteral("”");
        }
    ShowPage(QStringLiteral("SpeedButton11"));
    {
        const QSignalBlocker block(yearCombo);
        yearCombo->setCurrentIndex(yearCombo->findText(QString::number(today.year())));
    }
    if (!refused.isEmpty())
        ui::showMessage(QStringLiteral("A tulajdonos adatai között ezek a létszámok nem egész számok, a cellájuk üresen "
                                       "marad:\n") +
                        refused.join(QLatin1Char('\n')));
}

// The run: the report goes into editing (a new one when the list is
// empty), the cells are computed from the period's records and written,
// and the report is saved. A failed computation writes nothing.
void TFormNaplo_Statisztika::Button1Click()
{
    // Must be read before startEditing(). It tells whether this run opened the record, and so
    // whether a failure may discard it or has to keep the user's own unsaved changes.
    const bool started = !dataset().isEditing();
    if (!startEditing())
        return;
    const db::Dataset &d = dataset();
    StatisticsRequest request;
    request.from = d.fieldByName(QStringLiteral("datum_kezdes")).asDate();
    request.to = d.fieldByName(QStringLiteral("datum_befejezes")).asDate();
    request.filterPartner = d.fieldByName(QStringLiteral("filter_partner")).asBoolean();
    request.partnerKod = d.fieldByName(QStringLiteral("partner_kod")).asInteger();
    // The check can fill in a missing partner name but leaves the key alone, so the request taken
    // above stays right. On false the record remains in editing, for the user to choose a partner.
    if (!partnerFilterComplete())
        return;
    QHash<QString, int> cells;
    QStringList withoutCategory;
    // The exception is carried out of the block, so that job is gone and the window takes input
    // again before the message is shown.
    std::exception_ptr failure;
    {
        // The bars follow the reads: the main one each statement counted, the
        // other the rows of the statement being counted. The window is
        // painted at each main step and at each quarter of a statement's rows
        // (from empty again for the next statement), so that both bars are
        // seen as they stand while a statement runs. Nothing the user does
        // reaches the window while they run.
        ui::JobProgress job(this);
        job.start(stepBar, 1);
        job.start(rowBar, 1);
        job.paintNow();
        const auto statements = job.steps(stepBar), rows = job.steps(rowBar);
        int quarter = 0;
        try {
            cells = ComputeAnnualStatistics(DM().ZConnection, request, &withoutCategory,
                                            {.statements =
                                                 [&](int done, int total) {
                                                     statements(done, total);
                                                     job.paintNow();
                                                 },
                                             .rows =
                                                 [&](int done, int total) {
                                                     rows(done, total);
                                                     // With 200 rows q becomes 1 at row 50, 2 at row 100
                                                     // and 4 at row 200, so the window is painted a few
                                                     // times for a statement and not once a row. A total
                                                     // of 0 gives 0 and avoids the division.
                                                     const int q = total > 0 ? done * 4 / total : 0;
                                                     if (q != quarter) {
                                                         quarter = q;
                                                         job.paintNow();
                                                     }
                                                 }});
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        stepBar->setValue(0);
        rowBar->setValue(0);
        // Drops the edit or the new record this run began; an edit begun by the user stays open
        // with its values.
        if (started)
            dataset().cancel();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            ui::reportFailure(QStringLiteral("A statisztikai gyűjtés nem sikerült!"), e,
                              QStringLiteral("Statisztikai gyűjtés"));
        }
        return;
    }
    // The keys are column names. Columns without a counter in the result keep the values they
    // have.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        dataset().fieldByName(it.key()).setAsInteger(it.value());
    // Comes before the save, so that a page brought up by a failing save check stays in front.
    ShowPage(QStringLiteral("SpeedButton1"));
    DoPost();
    // Shown after the save: the list of partners is a notice and does not hold the report back.
    if (!withoutCategory.isEmpty())
        ui::showMessage(QStringLiteral("Ezeknek a partnereknek nincs érvényes Létszám kategóriájuk:\n"
                                       "a dolgozói létszámuk kimaradt az 1.8. pontból,\n"
                                       "az időszakban végzett vizsgálataik a 2.1., 2.2., 3.6. és 4.1. pontból.\n\n") +
                        withoutCategory.join(QLatin1Char('\n')));
    stepBar->setValue(0);
    rowBar->setValue(0);
}

} // namespace zenka
