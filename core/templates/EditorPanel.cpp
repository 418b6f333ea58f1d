/*
 * Turns declarations into bound controls and places them on a grid where each editor pair takes
 * two grid columns: pair c has its caption in column 2c and its editor from column 2c + 1.
 * LayoutEditors runs first: it lays out the panel's own editors, then the groups, then the pages,
 * and records them in one EditorPanel. Lookup combos stay without a list until resolveLookups is
 * called. The Add functions come after the layout; they keep no state of their own and work out
 * free rows and neighbouring cells from what the grid holds at that moment.
 */
#include "core/templates/EditorPanel.h"
#include "core/templates/EditorPanelBefore.h"

#include <QHBoxLayout>

#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"

#include "platform/ui/PageControl.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QScrollArea>
#include <QGroupBox>
#include <QLabel>

namespace zenka {

namespace {
// The name of an editor declared without one: the prefix of its kind, an underscore and the field,
// so the first prefix with the field "feor" gives "DBEdit_feor".
QString defaultName(const EditorDecl &d)
{
    // Indexed by the numeric value of the kind, so the order must follow EditorKind; a kind added
    // there needs its prefix at the same place here.
    static const char *const prefixes[] = {"DBEdit",          "DBMaskEdit",   "DBEditPassword", "DBMemo",
                                           "DBCheckBox",      "DBComboBox",   "DBIndexComboBox",
                                           "DBSuggestComboBox", "DBLookupComboBox", "DBDateEdit", "DBInfoLabel"};
    return QString::fromLatin1(prefixes[int(d.kind)]) + QLatin1Char('_') + d.field;
}
} // namespace

// Each case makes and binds one control and leaves it in `w`; the shared steps after the switch
// use `w` unchecked, so a new kind must have a case that sets it.
QWidget *CreateEditor(const EditorDecl &d, db::Dataset &ds, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (d.kind) {
    case EditorKind::Edit:
    case EditorKind::Password:
    // Three kinds share one control: the mask and the hidden echo are all that sets them apart.
    case EditorKind::MaskEdit: {
        auto *e = new ui::DBEdit(parent);
        if (d.kind == EditorKind::MaskEdit)
            e->setEditMask(d.mask);
        if (d.kind == EditorKind::Password)
            e->setEchoMode(QLineEdit::Password);
        e->setDataReadOnly(d.readOnly);
        e->bind(&ds, d.field);
        w = e;
        break;
    }
    case EditorKind::Memo: {
        auto *m = new ui::DBMemo(parent);
        m->setDataReadOnly(d.readOnly);
        m->bind(&ds, d.field);
        m->setVisibleLines(d.lines);
        w = m;
        break;
    }
    case EditorKind::CheckBox: {
        auto *c = new ui::DBCheckBox(d.caption, parent);
        // One given value is enough to set both, the other then being passed empty; with neither
        // given the check box keeps the values it has by itself.
        if (!d.checkedValue.isEmpty() || !d.uncheckedValue.isEmpty())
            c->setValues(d.checkedValue, d.uncheckedValue);
        c->setDataReadOnly(d.readOnly);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::Combo: {
        auto *c = new ui::DBComboBox(d.items, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::IndexCombo: {
        auto *c = new ui::DBIndexComboBox(d.items, d.indexOffset, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::SuggestCombo: {
        auto *c = new ui::DBSuggestComboBox(d.items, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::LookupCombo: {
        auto *c = new ui::DBLookupComboBox(parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::DateEdit: {
        auto *e = new ui::DBDateEdit(parent);
        e->setDataReadOnly(d.readOnly);
        e->bind(&ds, d.field);
        e->useStandardHandlers();
        // Wide enough for a whole date and its button, never wider.
        const int dateWidth = e->fontMetrics().horizontalAdvance(QStringLiteral("0000. 00. 00.")) + 40;
        // Minimum and maximum are the same, which fixes the width. The maximum is also what
        // layOutEditors reads to see that this editor must not be stretched with its column.
        e->setMinimumWidth(dateWidth);
        e->setMaximumWidth(dateWidth);
        w = e;
        break;
    }
    case EditorKind::InfoLabel: {
        auto *l = new ui::DBInfoLabel(parent);
        l->bind(&ds, d.field);
        w = l;
        break;
    }
    }
    w->setObjectName(d.name.isEmpty() ? defaultName(d) : d.name);
    if (d.width > 0)
        w->setMinimumWidth(d.width);
    if (!d.hint.isEmpty())
        w->setToolTip(d.hint);
    return w;
}

// Can be called again as list datasets come into being: a list not found yet leaves its combo as
// it is, and a combo that already has the found list is not set a second time.
void EditorPanel::resolveLookups(const std::function<db::Dataset *(const QString &)> &find) const
{
    for (const EditorDecl &d : decls) {
        if (d.kind != EditorKind::LookupCombo)
            continue;
        auto *c = qobject_cast<ui::DBLookupComboBox *>(editor(d.field));
        db::Dataset *list = find(d.listDataset);
        if (c && list && c->listDataset() != list)
            c->setList(list, d.keyField, d.listField);
    }
}

namespace {

// Installs the grid on `panel`, which must not have a layout yet: Qt refuses a second one on the
// same widget.
QGridLayout *editorGrid(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

// Lays caption/editor pairs into `grid` from `firstRow`; gives the next free row.
int layOutEditors(QGridLayout *grid, QWidget *parent, const std::vector<EditorDecl> &decls, db::Dataset &dataset,
                  int columns, int firstRow, EditorPanel &p)
{
    int row = firstRow;
    int column = 0;
    // Starts one above the first row, so that with no declarations the function gives back
    // `firstRow` itself.
    int last = firstRow - 1;
    // Per editor column: whether it holds an editor of its own cell, and one that can widen.
    std::vector<bool> held(size_t(columns), false);
    std::vector<bool> widens(size_t(columns), false);
    for (const EditorDecl &d : decls) {
        // A span wider than the grid is cut to it; otherwise the wrap test below would hold even
        // at the start of a row.
        const int span = std::min(d.columnSpan, columns);
        int r = d.row;
        int c = d.column;
        // Without a row of its own an editor flows on from the previous flowing one. With 2
        // columns, three editors of span 1 land at (0,0), (0,1) and (1,0); a span of 2 coming when
        // `column` is 1 gives 1 + 2 > 2 and starts a new row. An editor with a declared row does
        // not move this cursor, and a declared column counts only together with a declared row.
        if (r < 0) {
            if (column + span > columns) {
                ++row;
                column = 0;
            }
            r = row;
            c = column;
            column += span;
        } else if (c < 0) {
            c = 0;
        }
        QWidget *w = CreateEditor(d, dataset, parent);
        // A check box shows its caption itself, so a label would repeat it.
        if (d.kind != EditorKind::CheckBox && !d.caption.isEmpty()) {
            auto *label = new QLabel(d.caption, parent);
            label->setObjectName(QStringLiteral("Label_") + d.field);
            label->setBuddy(w);
            grid->addWidget(label, r, 2 * c, Qt::AlignRight | Qt::AlignVCenter);
            p.captions.insert(d.field.toLower(), label);
        }
        // An editor with a width of its own (a date) stands at the left of
        // its cell: placed bare it would cap the width of its whole column
        // (a grid column without a widening editor is no wider than its
        // narrowest one), and the lists under it would show their items cut.
        const bool ownWidth = w->maximumWidth() < QWIDGETSIZE_MAX;
        // Only editors of a single pair tell how wide their column should be; a spanning one
        // belongs to several. The test on `c` keeps a declared column beyond the count from
        // indexing past the vectors.
        if (span == 1 && c < columns) {
            held[size_t(c)] = true;
            widens[size_t(c)] = widens[size_t(c)] || !ownWidth;
        }
        // The editor covers its own cell and both cells of each further pair it spans: a span of 2
        // at pair 0 takes 2 * 2 - 1 = 3 grid columns, 1 to 3.
        if (d.suffix.isEmpty()) {
            grid->addWidget(w, r, 2 * c + 1, 1, 2 * span - 1, ownWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
        } else {
            // The editor with its unit after it ("óra").
            auto *cell = new QHBoxLayout;
            cell->setSpacing(4);
            cell->addWidget(w, 1);
            auto *unit = new QLabel(d.suffix, parent);
            unit->setObjectName(QStringLiteral("LabelAfter_") + d.field);
            cell->addWidget(unit);
            grid->addLayout(cell, r, 2 * c + 1, 1, 2 * span - 1, ownWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
        }
        // Keys are in lower case because EditorPanel::editor looks them up that way. A field
        // declared twice keeps its last editor here, while `decls` holds both declarations.
        p.editors.insert(d.field.toLower(), w);
        p.decls.push_back(d);
        if (!p.first)
            p.first = w;
        // Declared rows may come in any order, so the lowest row used is tracked apart from the
        // cursor: rows 5 and then 1 still give 6 as the next free row.
        last = std::max(last, r);
    }
    // The editor columns share the spare width alike; a column of dates only
    // keeps their width and leaves the room to the others.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(2 * c + 1, held[size_t(c)] && !widens[size_t(c)] ? 0 : 1);
    return last + 1;
}

// The groups, each a framed box across the grid's width, from `row`.
int layOutGroups(QGridLayout *grid, QWidget *parent, const std::vector<EditorGroupDecl> &groups,
                 db::Dataset &dataset, int columns, int row, EditorPanel &p)
{
    for (const EditorGroupDecl &g : groups) {
        auto *box = new QGroupBox(g.caption, parent);
        box->setObjectName(g.name);
        const int inner = std::max(g.columns, 1);
        // Each box has a grid of its own, counted from row 0, but the same `p` is filled, so an
        // editor in a group is found by its field like one outside.
        layOutEditors(editorGrid(box), box, g.editors, dataset, inner, 0, p);
        grid->addWidget(box, row++, 0, 1, 2 * columns);
        p.groups.insert(g.name, box);
    }
    return row;
}

} // namespace

EditorPanel LayoutEditors(QWidget *panel, const std::vector<EditorDecl> &decls, db::Dataset &dataset, int columns,
                          const std::vector<EditorGroupDecl> &groups, const std::vector<EditorPageDecl> &pages)
{
    EditorPanel p;
    // At least one pair, since the column vectors and the spans are sized from this count.
    columns = std::max(columns, 1);
    QGridLayout *grid = editorGrid(panel);
    int row = layOutEditors(grid, panel, decls, dataset, columns, 0, p);
    row = layOutGroups(grid, panel, groups, dataset, columns, row, p);
    if (!pages.empty()) {
        p.pages = new ui::PageControl(panel);
        p.pages->setObjectName(QStringLiteral("PageControlEditors"));
        for (const EditorPageDecl &d : pages) {
            auto *page = new QWidget;
            page->setObjectName(d.name);
            const int pageColumns = std::max(d.columns, 1);
            QGridLayout *pageGrid = editorGrid(page);
            const int next = layOutEditors(pageGrid, page, d.editors, dataset, pageColumns, 0, p);
            layOutGroups(pageGrid, page, d.groups, dataset, pageColumns, next, p);
            // The row after the last one takes the spare height, so the editors stay together at
            // the top. takeNextRow finds this stretch and moves it down when a widget is added
            // later.
            pageGrid->setRowStretch(pageGrid->rowCount(), 1);
            // The page follows the width of the scroll area and scrolls only vertically. The
            // declared name stays on the page itself, which is the widget holding the grid that
            // the Add functions need; the area gets the name with "Scroll" after it.
            if (d.scrolls) {
                auto *scroll = new QScrollArea;
                scroll->setObjectName(d.name + QStringLiteral("Scroll"));
                scroll->setFrameShape(QFrame::NoFrame);
                scroll->setWidgetResizable(true);
                scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                scroll->setWidget(page);
                p.pages->addTab(scroll, d.caption);
            } else {
                p.pages->addTab(page, d.caption);
            }
        }
        grid->addWidget(p.pages, row, 0, 1, 2 * columns);
    }
    return p;
}

namespace {

// The grid's next free row: the one under every placed widget. A page's
// trailing spare row (its stretch) is taken off and put back under the new
// row unless the new widget is to fill the height itself.
int takeNextRow(QGridLayout *grid, bool fill)
{
    // Counted from the placed items and not from rowCount(), which also includes the empty stretch
    // row. The caller must place its widget in the returned row before the next call, or that call
    // gives the same row again.
    int next = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        next = std::max(next, row + rowSpan);
    }
    // On a page with editors in rows 0 to 2 the stretch is on row 3: it is cleared, the widget
    // gets row 3, and the stretch goes to row 4, or to row 3 itself with `fill`.
    bool spare = false;
    for (int r = next; r < grid->rowCount(); ++r)
        if (grid->rowStretch(r) > 0) {
            spare = true;
            grid->setRowStretch(r, 0);
        }
    if (fill)
        grid->setRowStretch(next, 1);
    else if (spare)
        grid->setRowStretch(next + 1, 1);
    return next;
}

// Gives the panel's grid, making one where there is no layout at all. It is null only when the
// panel has a layout of another kind, and callers then add to that layout directly.
QGridLayout *panelGrid(QWidget *panel)
{
    if (auto *grid = qobject_cast<QGridLayout *>(panel->layout()))
        return grid;
    return panel->layout() ? nullptr : editorGrid(panel);
}

} // namespace

// In a layout that is not a grid the widget is simply appended and `fill` has no effect.
void AddPanelWidget(QWidget *panel, QWidget *widget, bool fill)
{
    if (QGridLayout *grid = panelGrid(panel))
        grid->addWidget(widget, takeNextRow(grid, fill), 0, 1, std::max(grid->columnCount(), 1));
    else
        panel->layout()->addWidget(widget);
}

void AddCaptionedWidget(QWidget *panel, const QString &caption, QWidget *editor)
{
    QGridLayout *grid = panelGrid(panel);
    if (!grid) {
        panel->layout()->addWidget(editor);
        return;
    }
    const int row = takeNextRow(grid, false);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, panel);
        label->setBuddy(editor);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Reaches from the first editor column to the right edge: with two pairs the grid has 4
    // columns and the editor takes 3.
    grid->addWidget(editor, row, 1, 1, std::max(grid->columnCount() - 1, 1));
}

void AddBesideEditor(QWidget *panel, QWidget *editor, QWidget *widget)
{
    QGridLayout *grid = panelGrid(panel);
    // Finds only widgets placed directly in the grid. An editor with a suffix sits in a nested
    // row, so it gives -1 as well and the widget goes to a new row under the others.
    const int at = grid ? grid->indexOf(editor) : -1;
    if (at < 0) {
        AddPanelWidget(panel, widget);
        return;
    }
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // The cell after the editor is the caption cell of the next pair, so the declarations must
    // leave that pair free.
    grid->addWidget(widget, row, column + columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {
// A caption and its editor in the pair right (`offset` 1) or left (-1) of a
// laid-out editor; without the editor, under the others.
void addCaptionedNextTo(QWidget *panel, QWidget *editor, const QString &caption, QWidget *widget, int offset)
{
    QGridLayout *grid = panelGrid(panel);
    const int at = grid ? grid->indexOf(editor) : -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    if (at >= 0)
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // The editor's pair starts at its caption's column, one left of it.
    const int pair = offset > 0 ? column + columnSpan : column - 3;
    // An editor in grid column 3 has its left pair at 3 - 3 = 0, while one in column 1 gives -2:
    // there is no pair to its left, and the widget gets a row of its own.
    if (at < 0 || pair < 0) {
        AddCaptionedWidget(panel, caption, widget);
        return;
    }
    auto *label = new QLabel(caption, panel);
    label->setBuddy(widget);
    // Nothing checks that the two cells are empty; a pair already used there would be overlapped.
    grid->addWidget(label, row, pair, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(widget, row, pair + 1);
    // A widget that can widen shares the spare width as a declared editor
    // does, also in a column that held only dates.
    if (widget->maximumWidth() == QWIDGETSIZE_MAX)
        grid->setColumnStretch(pair + 1, std::max(grid->columnStretch(pair + 1), 1));
}
} // namespace

void AddCaptionedBesideEditor(QWidget *panel, QWidget *editor, const QString &caption, QWidget *widget)
{
    addCaptionedNextTo(panel, editor, caption, widget, 1);
}

void AddCaptionedBeforeEditor(QWidget *panel, QWidget *editor, const QString &caption, QWidget *widget)
{
    addCaptionedNextTo(panel, editor, caption, widget, -1);
}

void AddWidgetRow(QWidget *panel, std::initializer_list<QWidget *> widgets)
{
    // The widgets share one container, so they take a single grid row and their widths do not
    // affect the caption and editor columns one by one.
    auto *row = new QWidget(panel);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 4, 4, 4);
    for (QWidget *w : widgets)
        h->addWidget(w);
    // Takes the spare width at the right end, which keeps the widgets together at the left.
    h->addStretch();
    AddPanelWidget(panel, row);
}

} // namespace zenka
