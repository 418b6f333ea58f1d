/*
 * Runs the register of chemicals in two modes, editing and picking a row for a caller. The
 * declaration gives the base window its query, list, editors and bars; the constructor then looks
 * up the declared buttons and adds two grids of hazard symbols. A double click on a symbol passes
 * through symbolDoubleClicked to AppendHazardSymbol, which extends the current row's marking if
 * the edit guard agrees. For a pick, the caller sets SelectMode before the showing, FormShow
 * clears the result fields, PickChemical fills them and closes. Whether PanelAlap is hidden
 * decides if the register can be edited.
 */
#include "employers/codes/TFormFixdata_Vegyianyagok.h"

#include "core/templates/TypedRows.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Colors.h"
#include "platform/ui/UiErrors.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

namespace zenka {

// Starts at the name column to agree with the order that chemicalsDecl and prepareQueries put in
// the query.
int TFormFixdata_Vegyianyagok::SortColumn = 1;

namespace {

// The list ordered by the key (column 0) or by the name (column 1).
QStringList chemicalsSql(int sortColumn)
{
    // Any value other than 0 gives the order by name, so an unexpected column still yields a valid
    // query.
    return {QStringLiteral("select *"), QStringLiteral("from fixdata_vegyianyag"),
            sortColumn == 0 ? QStringLiteral("order by vegyianyag_kod") : QStringLiteral("order by nev")};
}

// Both colours are held in blue-green-red order and must pass through ui::colorFromBgr before Qt
// can use them.
constexpr int kPointColor = 0x0068B0F2;   // a symbol cell under the mouse
constexpr int kInfoColor = 0x00E1FFFF;    // the hint colour of the table
// Each grid holds two blocks of this many rows, so it shows 10 symbols, and the second grid starts
// at symbol 10.
constexpr int kSymbolRows = 5;

RecordWindowDecl chemicalsDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormFixdata_Vegyianyagok");
    s.caption = QStringLiteral("Vegyianyagok");
    s.datasetName = QStringLiteral("ZQueryVegyianyag");
    s.sql = chemicalsSql(1);
    s.table = QStringLiteral("fixdata_vegyianyag");
    s.key = QStringLiteral("vegyianyag_kod");
    s.gridColumns = {{QStringLiteral("vegyianyag_kod"), QStringLiteral("Sorszám"), 70},
                     {QStringLiteral("nev"), QStringLiteral("Megnevezés"), 240}};
    s.editors = {
        edit("nev", "Biztonsági adatlap szerinti megnevezés:").named("DBEdit5").span(2),
        edit("euszam", "EU-szám:"),
        edit("cas", "CAS-szám:"),
        edit("veszely", "Veszély jelölése:").span(2),
        combo("jellege", "Veszély jellege:",
              {"nem veszélyes", "robbanó", "oxidáló", "gyúlékony", "sugárzó", "mérgező", "maró", "ingerlő",
               "szenzibilizáló", "fertőző", "rákkeltő", "teratogén", "utódkárosító", "ártalmas",
               "környezet károsító", "irritatív"}),
        combo("halmazallapot", "Halmazállapota:",
              {"folyadék", "légnemű", "gáz", "szilárd", "por", "aeroszol", "krém (pépes)", "granulátum", "paszta"}),
        edit("r_mondat", "R mondat:"),
        edit("s_mondat", "S mondat:"),
        edit("h_mondat", "H mondat:"),
        edit("p_mondat", "P mondat:"),
    };
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    s.routines = RoutineOptions::fixedDataRegister();
    // The select bar at the top (shown in select mode), the hazard-symbol
    // table beside the list, and its information button.
    s.topBar = {.name = "PanelSelect",
                .buttons = {{.name = "SpeedButtonSelectClose", .caption = "Kilépés"},
                            {.name = "SpeedButtonSelected", .caption = "Kiválasztás"}},
                .rightButtons = {{.name = "SpeedButtonUpRoll", .icon = QStyle::SP_ArrowUp},
                                 {.name = "SpeedButtonDownroll", .hint = "Tábla frissítése",
                                  .icon = QStyle::SP_ArrowDown, .hidden = true}},
                .hidden = true};
    s.besideGrid = {.name = "PanelHelp", .colorBgr = kInfoColor, .hidden = true, .alignTop = true};
    s.navigatorButtons = {{.name = "SpeedButtonHelpV",
                           .hint = "Az információs gombra kattintva megjeleníthető a veszélyjel tábla!",
                           .icon = QStyle::SP_MessageBoxInformation}};
    return s;
}

} // namespace

const std::vector<std::pair<QString, QString>> &TFormFixdata_Vegyianyagok::HazardSymbols()
{
    // Built once and returned by reference, so it stays valid for the whole run. The position
    // decides the cell: entries 0 to 9 fill the first grid and entries 10 to 18 the second. An
    // entry inserted among the first ten would push the last of them into the GHS grid.
    static const std::vector<std::pair<QString, QString>> symbols = {
        {"E", "Robbanásveszélyes"},
        {"O", "Égést elősegítő, oxidáló"},
        {"F+", "Fokozottan tűzveszélyes"},
        {"F", "Tűzveszélyes"},
        {"T+", "Nagyon mérgezőek"},
        {"T", "Mérgezőek"},
        {"Xn", "Ártalmasak"},
        {"C", "Maró (korrózív) anyagok"},
        {"Xi", "Ingerlő, irritáló anyagok"},
        {"N", "Környezetkárosítók"},
        {"GHS01", "Robbanásveszélyes"},
        {"GHS02", "Tűzveszély"},
        {"GHS03", "Oxidáló anyag"},
        {"GHS04", "Gáz, nyomás alatt"},
        {"GHS05", "Maró (korrózív) anyagok"},
        {"GHS06", "Mérgező anyag"},
        {"GHS07", "Figyelmeztető jelzés"},
        {"GHS08", "Egészségkárosító anyag"},
        {"GHS09", "Környezetkárosító anyag"},
    };
    return symbols;
}

TFormFixdata_Vegyianyagok::TFormFixdata_Vegyianyagok(QWidget *parent) : RecordWindow(chemicalsDecl(), parent)
{
    // The base constructor has already built the bars from the declaration. The names looked up
    // here must be spelled as in chemicalsDecl.
    PanelSelect = topBar();
    SpeedButtonSelectClose = declaredButton(QStringLiteral("SpeedButtonSelectClose"));
    SpeedButtonSelected = declaredButton(QStringLiteral("SpeedButtonSelected"));
    SpeedButtonUpRoll = declaredButton(QStringLiteral("SpeedButtonUpRoll"));
    SpeedButtonDownroll = declaredButton(QStringLiteral("SpeedButtonDownroll"));
    SpeedButtonHelpV = declaredButton(QStringLiteral("SpeedButtonHelpV"));

    // The hazard-symbol table.
    PanelHelp = besideGrid();
    // The panel must come from the base window with a layout of its own, since the grids and the
    // note are stacked into it.
    QLayout *help = PanelHelp->layout();
    euSymbolGrid = makeSymbolGrid(QStringLiteral("StringGridVeszelyjel1"), 0);
    ghsSymbolGrid = makeSymbolGrid(QStringLiteral("StringGridVeszelyjel2"), 2 * kSymbolRows);
    help->addWidget(euSymbolGrid);
    help->addWidget(ghsSymbolGrid);
    auto *note = new QLabel(QStringLiteral("A veszélyjelre a bal egér gombbal kettőt kattintva felvehető az adott jelölés!"),
                            PanelHelp);
    note->setWordWrap(true);
    help->addWidget(note);

    connect(SpeedButtonSelectClose, &QToolButton::clicked, this, &TFormFixdata_Vegyianyagok::SpeedButtonSelectCloseClick);
    connect(SpeedButtonSelected, &QToolButton::clicked, this, &TFormFixdata_Vegyianyagok::PickChemical);
    connect(SpeedButtonUpRoll, &QToolButton::clicked, this, &TFormFixdata_Vegyianyagok::SpeedButtonUpRollClick);
    connect(SpeedButtonHelpV, &QToolButton::clicked, this, &TFormFixdata_Vegyianyagok::SpeedButtonHelpVClick);
    // Only the column number matters for sorting; the title text that comes with the signal is
    // dropped.
    connect(DBGrid, &ui::DBGrid::titleClicked, this, [this](int column, const QString &) { DBGridTitleClick(column); });

    // The register is edited only while its editors are shown: in select
    // mode the list keys and F2 would bypass the right to edit it.
    routines().canEdit.add([this] { return editorsShown(); }, this);
}

// Builds one grid of 5 rows and 4 columns, where columns 0 and 2 hold symbols and columns 1 and 3
// their names. `firstSymbol` is the index in HazardSymbols of the top left cell. The panel owns
// the grid as its parent.
QTableWidget *TFormFixdata_Vegyianyagok::makeSymbolGrid(const QString &name, int firstSymbol)
{
    const auto &symbols = HazardSymbols();
    auto *grid = new QTableWidget(kSymbolRows, 4, PanelHelp);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({QStringLiteral("Veszélyjel"), QStringLiteral("Megnevezés"),
                                     QStringLiteral("Veszélyjel"), QStringLiteral("Megnevezés")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, cellEntered would come only while a mouse button is held down, and
    // pointing would not colour the cells.
    grid->setMouseTracking(true);
    // The viewport, not the table itself, receives the Leave event when the mouse moves off the
    // cells.
    grid->viewport()->installEventFilter(this);
    const QColor info = ui::colorFromBgr(kInfoColor);
    for (int r = 0; r < kSymbolRows; ++r) {
        for (int block = 0; block < 2; ++block) {
            // Symbols run down a block before going on to the next one. In the second grid, row 2
            // of block 1 gives 10 + 5 + 2 = 17, which is GHS08, placed in columns 2 and 3.
            const int i = firstSymbol + block * kSymbolRows + r;
            // With 19 symbols for 20 places, index 19 has no symbol: the last place of the second
            // grid gets "-" and is marked as not takeable.
            const bool takeable = i < int(symbols.size());
            auto *symbol = new QTableWidgetItem(takeable ? symbols[size_t(i)].first : QStringLiteral("-"));
            auto *label = new QTableWidgetItem(takeable ? symbols[size_t(i)].second : QStringLiteral("-"));
            QFont bold = symbol->font();
            bold.setBold(true);
            symbol->setFont(bold);
            symbol->setTextAlignment(Qt::AlignCenter);
            // pointAt and symbolDoubleClicked both read this flag, so a "-" cell neither lights up
            // nor reaches the register.
            symbol->setData(Qt::UserRole, takeable);
            for (QTableWidgetItem *item : {symbol, label})
                item->setBackground(info);
            grid->setItem(r, 2 * block, symbol);
            grid->setItem(r, 2 * block + 1, label);
        }
    }
    // The widths add up to 424, the figure used for the fixed size below; change them together.
    const int widths[] = {66, 146, 66, 146};
    for (int c = 0; c < 4; ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(18);
    // The scroll bars are off, so the grid must be exactly large enough for its content: the
    // header, 5 rows of 18 pixels and the frame on both sides.
    const int height = grid->horizontalHeader()->sizeHint().height() + kSymbolRows * 18 + 2 * grid->frameWidth();
    grid->setFixedSize(424 + 2 * grid->frameWidth(), height);

    connect(grid, &QTableWidget::cellEntered, this, [this, grid](int r, int c) { pointAt(grid, r, c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int r, int c) { symbolDoubleClicked(grid, r, c); });
    return grid;
}

// The symbol cell under the mouse takes the pointing colour; the one left
// gets the table's colour back.
void TFormFixdata_Vegyianyagok::pointAt(QTableWidget *grid, int row, int column)
{
    // The old cell is restored first, whatever the new one is. Clearing pointedGrid_ marks that no
    // cell is coloured, so a call with a null grid just removes the colour and a second such call
    // does nothing.
    if (pointedGrid_) {
        if (QTableWidgetItem *old = pointedGrid_->item(pointedRow_, pointedColumn_))
            old->setBackground(ui::colorFromBgr(kInfoColor));
        pointedGrid_ = nullptr;
    }
    QTableWidgetItem *item = grid ? grid->item(row, column) : nullptr;
    // Odd columns hold names, which are not coloured. The pointed position then stays unset.
    if (!item || column % 2 != 0 || !item->data(Qt::UserRole).toBool())
        return;
    item->setBackground(ui::colorFromBgr(kPointColor));
    pointedGrid_ = grid;
    pointedRow_ = row;
    pointedColumn_ = column;
}

// Applies the same test as pointAt, so just the cells that light up can be taken.
void TFormFixdata_Vegyianyagok::symbolDoubleClicked(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (item && column % 2 == 0 && item->data(Qt::UserRole).toBool())
        AppendHazardSymbol(item->text());
}

bool TFormFixdata_Vegyianyagok::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the grid enters no other cell, so cellEntered cannot remove the colour; this does.
    // The event is still handed on to the base window.
    if (event->type() == QEvent::Leave && pointedGrid_ && watched == pointedGrid_->viewport())
        pointAt(nullptr, -1, -1);
    return RecordWindow::eventFilter(watched, event);
}

// Puts back the order by name, which a title click may have changed to the key; FormShow resets
// SortColumn and the bold title to match.
void TFormFixdata_Vegyianyagok::prepareQueries() { dataset().sql = chemicalsSql(1); }

void TFormFixdata_Vegyianyagok::FormShow()
{
    // Every showing starts without a result.
    Cancelled = true;
    for (QString *s : {&PickedNev, &PickedEuszam, &PickedCas, &PickedVeszely, &PickedRMondat, &PickedSMondat})
        s->clear();
    RecordWindow::FormShow();
    // The select bar and the editing panels exclude each other at the start of a showing. Hiding
    // PanelAlap also closes the edit guard through editorsShown.
    PanelSelect->setVisible(SelectMode);
    PanelAlap->setVisible(!SelectMode);
    DBNavPanel->setVisible(!SelectMode);
    // The window may be shown again after the editors were opened or the symbol table was left
    // open, so the buttons and the table go back to their starting state.
    SpeedButtonUpRoll->show();
    SpeedButtonDownroll->hide();
    PanelHelp->hide();
    SortColumn = 1;
    for (int c = 0; c < DBGrid->tableModel().columnCount(); ++c)
        DBGrid->tableModel().setTitleBold(c, c == 1);
}

void TFormFixdata_Vegyianyagok::DBGridTitleClick(int column)
{
    // Reopening would drop the row being edited.
    if (dataset().isEditing())
        return;
    SortColumn = column;
    if (column != 0 && column != 1)
        return;
    ui::DatasetTableModel &model = DBGrid->tableModel();
    // The other titles lose their bold face before the list is read again. A click on column 0
    // clears title 1, orders the query by vegyianyag_kod, refreshes, and then makes title 0 bold.
    for (int c = 0; c < model.columnCount(); ++c)
        if (c != column)
            model.setTitleBold(c, false);
    // The query text has to be set before Refresh, which reads the list with it.
    dataset().sql = chemicalsSql(column);
    routines().Refresh();
    model.setTitleBold(column, true);
}

void TFormFixdata_Vegyianyagok::AppendHazardSymbol(const QString &symbol)
{
    db::Query &d = dataset();
    if (!d.active())
        return;
    // Asks the register's guard: in select mode, or with the editors hidden,
    // the register is not edited.
    ChangeCurrentRow(d, [&] {
        db::Field &f = d.fieldByName(QStringLiteral("veszely"));
        // The text keeps its closing separator, so the next symbol can be added directly: "T, "
        // and a double click on N give "T, N, ". A symbol that is already there is added again.
        const QString current = f.asString();
        // The field cuts the text at the column's width.
        f.setValue(current.isEmpty() ? symbol + QStringLiteral(", ") : current + symbol + QStringLiteral(", "));
    });
}

void TFormFixdata_Vegyianyagok::PickChemical()
{
    // A row that is still being edited is not in the register yet.
    if (IsEditing())
        return;
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    // Pairs each result field with its column, so a further picked value needs a line here and a
    // clearing in FormShow.
    const std::pair<QString *, const char *> results[] = {
        {&PickedNev, "nev"},       {&PickedEuszam, "euszam"},    {&PickedCas, "cas"},
        {&PickedVeszely, "veszely"}, {&PickedRMondat, "r_mondat"}, {&PickedSMondat, "s_mondat"},
    };
    for (const auto &[target, column] : results) {
        // A null column leaves the target empty, so no value of an earlier pick can remain in it.
        target->clear();
        const db::Field &f = d.fieldByName(QString::fromLatin1(column));
        if (!f.isNull())
            *target = f.asString();
    }
    // Set only after all the fields are filled; the early returns above leave the showing
    // cancelled and the window open.
    Cancelled = false;
    close();
}

void TFormFixdata_Vegyianyagok::SpeedButtonSelectCloseClick()
{
    Cancelled = true;
    close();
}

bool TFormFixdata_Vegyianyagok::userMayEdit() const
{
    if (!hasDM())
        return false;
    // Starts as refused and changes only when the check delivers an answer, so a check that ends
    // in an error gives no right.
    bool allowed = false;
    // Without the login's own row nothing is allowed (another row's right is not read).
    ui::guarded([&] { allowed = CurrentUserHasRight(QStringLiteral("u_kockazat")); });
    return allowed;
}

// Switches a select-mode showing to editing. The right is checked before anything is shown,
// because showing PanelAlap is what opens the edit guard. The select bar stays, so a pick is still
// possible.
void TFormFixdata_Vegyianyagok::SpeedButtonUpRollClick()
{
    if (!userMayEdit()) {
        ui::showMessage(kNoRightText);
        return;
    }
    PanelAlap->show();
    DBNavPanel->show();
    SpeedButtonUpRoll->hide();
    SpeedButtonDownroll->show();
}

// isHidden tells the panel's own state, so the toggle does not depend on whether the window around
// it is visible.
void TFormFixdata_Vegyianyagok::SpeedButtonHelpVClick() { PanelHelp->setVisible(PanelHelp->isHidden()); }

// Uses isHidden rather than isVisible: the latter would also be false while the window itself is
// not shown.
bool TFormFixdata_Vegyianyagok::editorsShown() const { return !PanelAlap->isHidden(); }

} // namespace zenka
