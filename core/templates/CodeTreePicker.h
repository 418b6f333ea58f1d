#pragma once
// The code-tree pickers: a modal window that shows a read-only code table as
// a tree, finds a node by a piece of its text and picks one node. The tree is
// built once, when the window is made, from the declared query; the window
// never reads the table again, and the tree, its expanded branches and its
// selection stay as the user left them from one opening to the next.
//
// A member declares its query, how a row becomes nodes, which nodes can be
// picked and its differences (CodeTreeDecl), and writes the pick back in
// pickNode: into the caller's row through Target (TargetRow), or into a
// result of its own.
//
//     CodeTreeDecl d;
//     d.name = "FormMinta"; d.caption = "Minta kódok";
//     d.sql = {"select * from fixdata_minta order by kod"};
//     d.rowNodes = codetree::byCodeLength("kod", "nev");
//     d.pickable = codetree::fourCharacterCode;
//     class TFormMinta : public CodeTreePicker {
//         bool pickNode(const QString &text, const QTreeWidgetItem &) override
//         { return Target.write({{"kod", text.left(4)}}); }
//     };
#include "core/templates/TargetRow.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zenka {

namespace db {
class Dataset;
}
namespace ui {
class KeyRules;
class NavigatorBar;
} // namespace ui

// The nodes one row of the code table gives.
class CodeTreeRows {
public:
    // A node at `depth` (0: a root) under the last node added one level
    // higher, or a root when there is none; a node ends the branches below
    // its level, so a later deeper node never hangs under an earlier branch.
    // `data` is kept with the node (Qt::UserRole).
    void add(int depth, const QString &text, const QVariant &data = {});

private:
    friend class CodeTreePicker;
    std::vector<QTreeWidgetItem *> *nodes = nullptr;   // every node in tree order
    std::vector<QTreeWidgetItem *> *roots = nullptr;
    std::vector<QTreeWidgetItem *> levels;             // the last node of each depth
};

using CodeTreeRowRule = std::function<void(CodeTreeRows &nodes)>;

struct CodeTreeDecl {
    QString name = {};      // object name ("FormFixdata_BNO")
    QString caption = {};
    QStringList sql = {};   // read once, when the window is made
    // Given the opened query, the rule that adds the nodes of its current row
    // (none: the row is not shown); it finds its fields once, not per row.
    std::function<CodeTreeRowRule(const db::Dataset &query)> rowNodes;
    // Whether a node can be picked.
    std::function<bool(const QTreeWidgetItem &node)> pickable;
    // The window has SelectMode: the "Kiválasztás <Enter>" button is shown
    // only while it is true (false after the window is made).
    bool selectMode = false;
    bool treePicks = true;                   // a double-click and Enter in the tree pick
    bool treePicksOnlyInSelectMode = false;  // ... only while SelectMode is true
    bool enterKeepsFocus = false;            // Enter in the tree never moves the focus on
    bool continuingSearch = false;           // "További keresés" goes on after the last hit
    bool searchOnLeavingEdit = false;        // leaving the search edit searches
    bool foundToTop = true;                  // "Keresés" scrolls the hit to the top of the view
    bool helpButton = true;
    int helpTopic = 0;                       // the help button asks for it (0: does nothing)
};

// Rules the members share.
namespace codetree {
// Codes of 2, 3 and 4 characters at depths 0, 1 and 2, as code, " ", title;
// codes of any other length are not shown. With `groupsWithoutRow`, 4-character
// codes whose 3-character group has no row of its own hang under a node that
// shows the group's code alone.
std::function<CodeTreeRowRule(const db::Dataset &)> byCodeLength(const QString &codeField, const QString &titleField,
                                                                 bool groupsWithoutRow = false);
// The part of the node's text before its first blank is 4 characters long.
bool fourCharacterCode(const QTreeWidgetItem &node);
} // namespace codetree

class CodeTreePicker : public QDialog {
    Q_OBJECT
public:
    explicit CodeTreePicker(CodeTreeDecl decl, QWidget *parent = nullptr);
    ~CodeTreePicker() override;

    const CodeTreeDecl &decl() const { return decl_; }

    QWidget *PanelClient;
    QTreeWidget *codeTree;
    ui::NavigatorBar *DBNavPanel;
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonPost;
    QToolButton *SpeedButtonExpand;
    QToolButton *SpeedButtonCollapse;
    QLineEdit *searchEdit;
    QToolButton *searchButton;             // "Keresés"
    QToolButton *searchNextButton = nullptr;   // "További keresés" (continuing search only)
    QToolButton *SpeedButtonHelp = nullptr;
    ui::KeyRules *keys;

    // Set by the callers before each opening where the member has it.
    bool SelectMode = false;
    // The caller's row the pick is written into.
    TargetRow Target;
    // The index, in tree order, of the node after the last hit. The window
    // lives for the whole run, so this is the run's position; showing the
    // window again keeps it.
    int SearchPosition = 0;

    // Every node in tree order (each node before its children).
    const std::vector<QTreeWidgetItem *> &nodes() const { return nodes_; }

    // The selected node's text when it can be picked, else empty.
    QString SelectedCodeText() const;
    // The index of the first node from `start` on whose text contains `text`
    // (case-sensitive); -1 when none or the text is empty.
    int FindNodeContaining(const QString &text, int start = 0) const;
    // "Keresés": from the first node. "További keresés": from SearchPosition,
    // without wrapping round. A miss clears the selection.
    void Search();
    void SearchFurther();
    // Picks the selected node when it can be picked; the picker then closes.
    void Pick();
    // "Kilépés <Esc>".
    void Cancel();

    virtual void FormShow();
    void FormResize();
    // Leaving the window without a pick (also by its close box).
    void reject() override;

signals:
    void helpRequested(int topic);

protected:
    // The member's write-back of a pickable node; true when written (the
    // window then closes), false keeps it open.
    virtual bool pickNode(const QString &text, const QTreeWidgetItem &node) = 0;
    // Runs when the window is left without a pick.
    virtual void cancelled() {}

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTree();
    void select(int index, bool toTop);
    bool treePicksNow() const;

    CodeTreeDecl decl_;
    std::vector<QTreeWidgetItem *> nodes_;
    bool searching_ = false;   // the search moves the focus out of the search edit
};

} // namespace zenka
