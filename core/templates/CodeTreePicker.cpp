/*
 * Shows a code table as a tree in a dialog and lets the user search it and pick a node. The
 * constructor builds the widgets from the declaration and then calls buildTree, which runs the
 * query once and lets the declared row rule add nodes through CodeTreeRows. The flat list nodes_
 * and the tree refer to the same items: searches walk the list by index, while picking starts from
 * the tree's current item. A double-click, Enter or the button leads to Pick, which closes the
 * window only after pickNode reports a write; leaving without a pick goes through reject.
 */
#include "core/templates/CodeTreePicker.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/help/ShowHelpTopic.h"
#include "core/templates/TemplateFont.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"

#include <memory>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zenka {

namespace {
// The form's outer size against the client size (as the templates take it).
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;
constexpr int kPanelWidth = 761;
} // namespace

// Depth must not be negative, since it indexes levels. After a single root, levels has size 1:
// depth 1 finds its parent in levels[0], but depth 2 has no level above it and becomes a root.
void CodeTreeRows::add(int depth, const QString &text, const QVariant &data)
{
    QTreeWidgetItem *parent = depth > 0 && size_t(depth) <= levels.size() ? levels[size_t(depth - 1)] : nullptr;
    auto *node = new QTreeWidgetItem(QStringList{text});
    if (data.isValid())
        node->setData(0, Qt::UserRole, data);
    if (parent)
        parent->addChild(node);
    else
        roots->push_back(node);
    nodes->push_back(node);
    // Shrinking drops the deeper branches that this node ends; growing fills skipped levels with
    // nullptr, so a later node under such a gap becomes a root as well.
    levels.resize(size_t(depth) + 1, nullptr);
    levels[size_t(depth)] = node;
}

std::function<CodeTreeRowRule(const db::Dataset &)> codetree::byCodeLength(const QString &codeField,
                                                                          const QString &titleField,
                                                                          bool groupsWithoutRow)
{
    return [codeField, titleField, groupsWithoutRow](const db::Dataset &query) -> CodeTreeRowRule {
        // These references point into the query, so the returned rule must not outlive it.
        const db::Field &codeOf = query.fieldByName(codeField);
        const db::Field &titleOf = query.fieldByName(titleField);
        // The 3-character group the last node hangs in (one tree build).
        auto group = std::make_shared<QString>();
        // The lambda's call operator is const, and std::function may copy it; the shared pointer
        // lets it change the group and keeps all copies on the same one.
        return [&codeOf, &titleOf, groupsWithoutRow, group](CodeTreeRows &nodes) {
            const QString code = codeOf.asString();
            const int depth = int(code.size()) - 2;
            if (depth < 0 || depth > 2)
                return;
            // With groupsWithoutRow, "A010" after group "A00" first adds a node "A01", and "A011"
            // then reuses it. A 2-character code clears the group, so the next 4-character code
            // gets a group node under the new root. This needs rows sorted by code; otherwise a
            // group could appear twice.
            if (depth < 2) {
                *group = depth == 1 ? code : QString();
            } else if (groupsWithoutRow && code.left(3) != *group) {
                *group = code.left(3);
                nodes.add(1, *group);
            }
            nodes.add(depth, code + QLatin1Char(' ') + titleOf.asString());
        };
    };
}

bool codetree::fourCharacterCode(const QTreeWidgetItem &node)
{
    const QString text = node.text(0);
    // "A001 Title" has its blank at index 4 and passes. Text without a blank counts whole, so a
    // bare group node "A01" gives 3 and fails.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return (blank < 0 ? text.size() : blank) == 4;
}

// PanelClient is declared before the tree and the bar, so it is initialised first and can be their
// parent.
CodeTreePicker::CodeTreePicker(CodeTreeDecl decl, QWidget *parent)
    : QDialog(parent), PanelClient(new QWidget(this)), codeTree(new QTreeWidget(PanelClient)),
      DBNavPanel(new ui::NavigatorBar(PanelClient)), keys(new ui::KeyRules(this)), decl_(std::move(decl))
{
    setObjectName(decl_.name);
    setWindowTitle(decl_.caption);
    connect(this, &CodeTreePicker::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    QFont f = TemplateFont();
    f.setPointSize(8);
    setFont(f);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    codeTree->setObjectName(QStringLiteral("TreeView1"));
    codeTree->setHeaderHidden(true);
    codeTree->setUniformRowHeights(true);
    codeTree->setSelectionMode(QAbstractItemView::SingleSelection);
    codeTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));

    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Kilépés <Esc>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Kiválasztás <Enter>"));
    SpeedButtonExpand = DBNavPanel->addButton(QStringLiteral("SpeedButtonExpand"), QStringLiteral("Kibontás"));
    SpeedButtonCollapse = DBNavPanel->addButton(QStringLiteral("SpeedButtonCollapse"), QStringLiteral("Becsukás"));
    searchEdit = new QLineEdit;
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setMinimumWidth(160);
    DBNavPanel->addWidget(searchEdit);
    searchButton = DBNavPanel->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("Keresés"));
    // Optional buttons stay nullptr when not declared, hence the tests before they are connected.
    if (decl_.continuingSearch)
        searchNextButton = DBNavPanel->addButton(QStringLiteral("SpeedButton2"), {}, QStringLiteral("További keresés"),
                                             QStyle::SP_ArrowForward);
    DBNavPanel->addStretch();
    if (decl_.helpButton)
        SpeedButtonHelp = DBNavPanel->addButton(QStringLiteral("SpeedButtonHelp"), {},
                                                QStringLiteral("Segítség a programhoz"), QStyle::SP_MessageBoxQuestion);
    auto *column = new QVBoxLayout(PanelClient);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(codeTree, 1);
    column->addWidget(DBNavPanel);

    connect(SpeedButtonCancel, &QToolButton::clicked, this, &CodeTreePicker::Cancel);
    connect(SpeedButtonPost, &QToolButton::clicked, this, &CodeTreePicker::Pick);
    connect(SpeedButtonExpand, &QToolButton::clicked, codeTree, &QTreeWidget::expandAll);
    connect(SpeedButtonCollapse, &QToolButton::clicked, codeTree, &QTreeWidget::collapseAll);
    connect(searchButton, &QToolButton::clicked, this, &CodeTreePicker::Search);
    if (searchNextButton)
        connect(searchNextButton, &QToolButton::clicked, this, &CodeTreePicker::SearchFurther);
    if (SpeedButtonHelp)
        connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] {
            if (decl_.helpTopic)
                emit helpRequested(decl_.helpTopic);
        });
    connect(codeTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (treePicksNow())
            Pick();
    });
    codeTree->installEventFilter(this);
    searchEdit->installEventFilter(this);
    keys->bind(Qt::Key_Escape, [this] { Cancel(); });

    // The minimum comes to 777 by 466, the same as the starting size, so the window can grow but
    // not shrink below it.
    setMinimumSize(785 - kFrameWidth, 500 - kFrameHeight);
    resize(777, 466);
    buildTree();
}

CodeTreePicker::~CodeTreePicker() = default;

void CodeTreePicker::buildTree()
{
    // Without the data module or a row rule the window still opens, with an empty tree.
    if (!hasDM() || !decl_.rowNodes)
        return;
    std::vector<QTreeWidgetItem *> roots;
    CodeTreeRows rows;
    // Nodes are listed in nodes_ while rows are read, but the roots are held locally, outside the
    // widget, until the whole query has succeeded.
    rows.nodes = &nodes_;
    rows.roots = &roots;
    const bool built = ui::guarded([&] {
        db::Query query(&DM().ZConnection);
        query.readOnly = true;
        query.sql = decl_.sql;
        query.open();
        // The rule may refer to the query's fields; being declared after the query, it is
        // destroyed before it.
        const CodeTreeRowRule addRow = decl_.rowNodes(query);
        for (query.first(); !query.eof(); query.next())
            addRow(rows);
        query.close();
    });
    if (!built) {
        // Nothing half-built: the nodes not yet in the tree are freed.
        for (QTreeWidgetItem *root : roots)
            delete root;
        // Deleting a root deletes its children too, so every pointer in the list is now dangling
        // and has to go.
        nodes_.clear();
        return;
    }
    // The roots go in at once: adding them one by one would tell the view each time.
    QList<QTreeWidgetItem *> list(roots.begin(), roots.end());
    codeTree->setUpdatesEnabled(false);
    codeTree->addTopLevelItems(list);
    codeTree->setUpdatesEnabled(true);
}

bool CodeTreePicker::treePicksNow() const
{
    return decl_.treePicks && (!decl_.treePicksOnlyInSelectMode || SelectMode);
}

QString CodeTreePicker::SelectedCodeText() const
{
    // In Qt an item can be current without being selected, so both are checked; otherwise a node
    // not shown as selected could be picked.
    QTreeWidgetItem *node = codeTree->currentItem();
    if (!node || !node->isSelected() || !decl_.pickable || !decl_.pickable(*node))
        return {};
    return node->text(0);
}

int CodeTreePicker::FindNodeContaining(const QString &text, int start) const
{
    if (text.isEmpty())
        return -1;
    // A negative start counts as 0. A start past the end, as after a hit on the last node, skips
    // the loop and gives -1.
    for (size_t i = size_t(std::max(start, 0)); i < nodes_.size(); ++i)
        if (nodes_[i]->text(0).contains(text, Qt::CaseSensitive))
            return int(i);
    return -1;
}

void CodeTreePicker::select(int index, bool toTop)
{
    // A miss also drops the current item, so Pick has nothing to take. SearchPosition is left
    // alone, so a further search starts from the same place.
    if (index < 0) {
        codeTree->clearSelection();
        codeTree->setCurrentItem(nullptr);
        return;
    }
    // A hit at index 4 stores 5, so continuing does not find the same node again.
    SearchPosition = index + 1;
    QTreeWidgetItem *node = nodes_[size_t(index)];
    codeTree->setCurrentItem(node);
    node->setSelected(true);
    codeTree->scrollToItem(node, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void CodeTreePicker::Search()
{
    // Moving the focus to the tree sends FocusOut to the search edit, which can call Search again
    // from the event filter; the flag makes that inner call return at once.
    if (searching_)
        return;
    searching_ = true;
    codeTree->setFocus();
    searching_ = false;
    SearchPosition = 0;
    select(FindNodeContaining(searchEdit->text(), 0), decl_.foundToTop);
}

void CodeTreePicker::SearchFurther()
{
    // Without the flag, a search triggered by the focus change would reset SearchPosition to 0 and
    // the continued search would start over from there.
    searching_ = true;
    codeTree->setFocus();
    searching_ = false;
    select(FindNodeContaining(searchEdit->text(), SearchPosition), true);
}

void CodeTreePicker::Pick()
{
    QTreeWidgetItem *node = codeTree->currentItem();
    const QString text = SelectedCodeText();
    // Non-empty text also proves that node is not null, which the dereference below relies on.
    if (text.isEmpty())
        return;
    // Stays false if pickNode fails with an exception, so the window remains open for another try.
    bool written = false;
    ui::guarded([&] { written = pickNode(text, *node); });
    if (written)
        accept();
}

void CodeTreePicker::Cancel() { reject(); }

// Escape, the cancel button and the close box all end here, while accept does not, so cancelled
// runs only when nothing was picked. It runs before the dialog is hidden.
void CodeTreePicker::reject()
{
    cancelled();
    QDialog::reject();
}

void CodeTreePicker::FormShow()
{
    const MainTableType &s = AppSettings();
    ui::setPanelColor(this, ui::colorFromBgr(s.FormColor));
    ui::setPanelColor(DBNavPanel, ui::colorFromBgr(s.DBNavColor));
    ui::setEditColor(codeTree, ui::colorFromBgr(s.GridColor));
    // Evaluated at each showing because callers may change SelectMode between openings.
    if (decl_.selectMode)
        SpeedButtonPost->setVisible(SelectMode);
}

void CodeTreePicker::FormResize()
{
    // The form's rule on its outer size; integer division rounds towards zero.
    const int outerWidth = width() + kFrameWidth;
    const int outerHeight = height() + kFrameHeight;
    // The panel keeps its width and is centred: a client width of 777 gives x = 8, and 977 gives
    // 108. At height 466 the panel is 450 high, leaving 8 above and below.
    PanelClient->setGeometry((outerWidth - 785) / 2 + 8, 8, kPanelWidth, outerHeight - 50);
}

void CodeTreePicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and need no new set-up.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void CodeTreePicker::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool CodeTreePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == codeTree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that one is allowed; with Ctrl, Shift or
        // Alt the key is left to the tree.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (treePicksNow())
                Pick();
            // Enter moves on as Tab does, unless the pick closed the window.
            if (isVisible() && !decl_.enterKeepsFocus)
                focusNextChild();
            // Enter is consumed even when nothing was picked, so the tree does not handle it as
            // well.
            return true;
        }
    } else if (watched == searchEdit && event->type() == QEvent::FocusOut && decl_.searchOnLeavingEdit) {
        // The event is not consumed: it goes on to the edit, which still has to process losing the
        // focus.
        ui::guarded([this] { Search(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zenka
