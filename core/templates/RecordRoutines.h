#pragma once
// The record routine set, written once: the controller that edits the rows of
// a window's main dataset with the template's grid, navigator buttons, find
// panel and row-limit bar. A window configures it with its main dataset, key
// column, first editor, search column and report; the options choose a preset
// (the full routine set, the older one, ...) and carry the windows' documented
// differences. A window changes what a command does through the hooks
// (insertAction, canEdit, ...), never by rewiring the buttons.
//
// Once bound, the controller adds three handlers to the main dataset, with
// itself as their owner: beforeOpen (the paging clause) and afterOpen (row
// count, page count, paging buttons) run before the window's own handlers of
// those events, beforePost (the audit stamps) after the window's.
#include "core/templates/RoutineHooks.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TemplateWindow.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QPointer>
#include <functional>

class QToolButton;

namespace zenka {

struct RoutineOptions {
    // The keys the routines bind in the window and its grid.
    struct Keys {
        bool enterInGridEdits = true;     // Enter in the grid starts editing
        bool gridKeys = true;             // Insert and Delete in the grid
        bool escNeedsEnabledGrid = true;  // Esc runs only while the grid is enabled
        bool pagingButtons = true;        // the four paging buttons page the list
        bool bindKeys = true;             // F2, F5 and Esc in the window
    } keys;
    // Where the focus and the window go on Edit, Save and Cancel.
    struct Moves {
        bool cancelDiscardsEdits = true;     // false: Cancel only moves the focus (or closes)
        bool cancelClosesWindow = true;      // false: Cancel in the list does not close the window (a detail list)
        bool editFocusesFirstEditor = true;  // false: Edit leaves the focus where it is
        bool postFocusesNavigator = true;    // false: Save first focuses the first editor
    } moves;
    // What a save checks and does afterwards, and the row being edited.
    struct Saves {
        bool reload = true;                     // false: after saving only the grid gets the focus
        bool refresh = false;                   // the dataset is refreshed after the save attempt
        bool requiredOnlyWhileEditing = false;  // the required fields are checked only while editing
        bool stampsAudit = true;                // false: saves leave the audit columns alone
        bool printsWhileEditing = false;        // the print prints the row as typed instead of the editing guard
    } saves;
    // The question before a delete and what follows it.
    struct Deletes {
        // Yes/No, "Figyelmeztetés a felhasználónak".
        QString question = kDeleteQuestion;
        bool reportError = true;   // "A törlés nem hajtható végre!" (or deleteRefused)
        bool refresh = false;      // the dataset is refreshed after a delete
        bool reload = true;        // false: a successful delete does not reload the list
    } deletes;
    struct Inserts {
        // The insert asks for a pick first (a template, an employee) and
        // makes and stores its row from it: nothing is typed into an empty new row.
        bool pickFirst = false;
    } inserts;
    // Which writes run in an explicit transaction.
    struct Transactions {
        bool post = true;
        bool remove = true;
    } transactions;

    static RoutineOptions full() { return {}; }
    // The signatory window's form of the set.
    static RoutineOptions older();
    // The shared fixed-data registers (chemicals, protective equipment): the
    // required fields are checked only while editing, the dataset is refreshed
    // after the save attempt and after a delete, a refused delete shows no
    // message of its own, and Enter in the list starts nothing.
    static RoutineOptions fixedDataRegister();
    // The full set, except that a successful delete does not reload the list
    // (the row counter keeps its value until the next reload).
    static RoutineOptions noReloadAfterDelete();
    // A list inside a window beside the window's own list (a site's jobs, a
    // request's results, an assessment's agents): Cancel in it leaves the
    // window open, and Enter, Insert and Delete in its grid start nothing.
    static RoutineOptions innerList();
};

// Rows of another table that belong to a row of the list (a survey's items):
// `linkColumn` holds the owning row's key (`ownerKey`, default the list's key).
struct OwnedRowsDecl {
    QString table = {};
    QString linkColumn = {};
    QString ownerKey = {};
};

// The template's controls a controller works with (any may be null).
struct RecordControls {
    TemplateWindow *window = nullptr;
    ui::DBGrid *grid = nullptr;
    ui::FindPanel *find = nullptr;
    QWidget *navigatorFocus = nullptr;   // receives the focus when saving
    QToolButton *insert = nullptr;
    QToolButton *post = nullptr;
    QToolButton *remove = nullptr;
    QToolButton *cancel = nullptr;
    QToolButton *print = nullptr;
    QToolButton *refresh = nullptr;
    // The window's row-limit bar pages this dataset.
    bool paging = true;
};

class RecordRoutines : public QObject {
    Q_OBJECT
public:
    enum class PageMove { First, Prior, Next, Last };

    RecordRoutines(db::Query &dataset, const QString &keyField, RecordControls controls,
                   RoutineOptions options = RoutineOptions::full(), QObject *parent = nullptr);
    ~RecordRoutines() override;

    // --- configuration
    void setFirstEditor(QWidget *editor) { firstEditor_ = editor; }
    QWidget *firstEditor() const { return firstEditor_; }
    // The column the find panel searches; CapitalizeFirst rewrites the typed
    // text first when asked. Without a column the panel only opens and closes.
    void setSearchField(const QString &field, bool capitalizeFirst = false);
    const QString &searchField() const { return searchField_; }
    // Prepares and previews the window's report; throws on failure. Without
    // one the print button is hidden and F5 unbound.
    void setPrintHandler(std::function<void()> print);
    // Refusals of a delete: a handler that told the user gives true; when none
    // does, "A törlés nem hajtható végre!" is shown.
    hooks::Handlers deleteRefused;
    static std::function<bool(const std::exception &)> referencedRowRefusal(const QString &owner);
    const RoutineOptions &options() const { return options_; }
    // Rows owned by the list's rows: a row's delete deletes them first, in
    // its own step (the delete routine then always runs in a transaction),
    // so a refused delete keeps them all.
    void addOwnedRows(const OwnedRowsDecl &owned);
    bool hasPrintHandler() const { return bool(print_); }

    // --- the window's hooks (core/templates/RoutineHooks.h): ordered lists
    // that the window, its select bar and the template add to with add().
    // What the insert button and the Insert key of the list run around
    // DoInsert (a window that prepares the new row first, then calls next()).
    hooks::Around insertAction;
    // What the delete button and the Delete key of the list run around
    // DoDelete (a window that deletes the row with the rows it owns, or has
    // refusals of its own before the question).
    hooks::Around deleteAction;
    // While one gives false, the insert, save and delete buttons, the list's
    // Insert, Delete and Enter keys and F2 edit nothing (F2 then goes on to
    // the control); e.g. a picker whose editors are hidden.
    hooks::AllOf canEdit;
    bool editAllowed() const { return canEdit(); }
    // A refused save (rolled back, the row still editing): a handler gives
    // true when it told the user itself; otherwise the standard report
    // follows. Not asked for the deliberate abort.
    hooks::Handlers saveRefused;
    // What a window does after a save that wrote the row (once the list has
    // been reloaded; a window that re-reads shared datasets or re-marks its
    // calendar) and after a delete that removed it; a refused or cancelled
    // one runs nothing.
    hooks::Steps afterSave;
    hooks::Steps afterDelete;
    // What the cancel button and Esc run around DoCancel, and the print
    // button and F5 around DoPrint (a window with rules of its own for them).
    hooks::Around cancelAction;
    hooks::Around printAction;
    // What the print button alone runs around the print command (F5 runs
    // printAction only): a window whose print button shows its print panel.
    hooks::Around printButtonAction;
    // Runs in DoInsert and DoEdit after the edit guard, before the first
    // editor takes the focus (a window with pages shows the editor's page).
    hooks::Steps beforeEditing;
    // Save steps of a window with checks of its own: beforeSave runs first
    // (a window with pages shows the page of its required fields), saveChecks
    // after the required fields passed; false from one stops the save with
    // the row still editing (the check told the user why).
    hooks::Steps beforeSave;
    hooks::AllOf saveChecks;
    // A pending change outside the main dataset (a detail list of the window
    // being edited): while one gives true, IsEditing blocks insert, edit and
    // delete with the edit guard, as for a pending change of the main row.
    // A pending row of another list of the window counts without an entry.
    hooks::AnyOf pendingElsewhere;

    // --- the commands the buttons and keys run: the override or the routine,
    // when editing is allowed
    void runInsert();
    void runEdit();
    void runPost();
    void runDelete();
    void runCancel();
    void runPrint();

    // --- the routine set
    // The editing guard: a pending row here, in another list of the window,
    // or elsewhere (pendingElsewhere) shows "Az adatok még szerkesztés alatt
    // vannak. Először rögzítsük!" and gives true.
    bool IsEditing();
    // Another list of the window whose row is being typed (nullptr: none).
    RecordRoutines *pendingList() const;
    // The detail lists that follow this list's current row (DetailLink adds
    // them). When this list has nothing typed, its save (F2, "Rögzítés
    // <F2>") saves a detail row being typed, through the detail's own save
    // path, and its cancel (Esc) cancels that row; its save button is
    // enabled meanwhile.
    void addDetail(RecordRoutines &detail);
    RecordRoutines *pendingDetail() const;
    // The dataset's edit guard (Dataset::editGuard): a control's first
    // keystroke, choice or click, and a picker's write, start an edit only
    // while no other row of the window is pending (else the editing guard's
    // message) and while editing is allowed (canEdit).
    bool mayStartEdit();
    // The save of a pending edit that every way of leaving the row takes (F2,
    // the save button, a move to another row, paging, a reload): the window's
    // steps before the save, the required fields, the window's checks, then
    // the write (in a transaction with the full set). Gives false when it was
    // refused: the row stays in editing with the values typed and the user has
    // been told why (once); a row that another workstation changed meanwhile
    // is read again instead, after the message. Nothing is being edited: true.
    bool SavePending();
    // Esc: a row with typed values is cancelled only after "A beírt adatok
    // nincsenek rögzítve! Elvetjük azokat?" (Nem keeps the row and the focus).
    void DoCancel();
    void DoInsert();
    void DoEdit();
    void DoPost();
    void DoDelete();
    void DoPrint();
    void RefreshAndLocate(bool ResetPage);
    // SpeedButton_Refresh: reopen and stand on the same key.
    void Refresh();
    // SpeedButton_Of_Click.
    void Page(PageMove move);
    // EditFind changed.
    void Find(const QString &text);
    // Opens the main dataset (the paging clause and counts come with it).
    void Open();
    // Both row-limit buttons: the template's handler ran; reload.
    void LimitClicked();

    db::Query &dataset() const { return *dataset_; }
    const QString &keyField() const { return keyField_; }
    const RecordControls &controls() const { return controls_; }
    int TotalRows() const;
    int TotalPages() const;
    // The page count for a row count at the current page size.
    static int PageCount(int rows, int pageSize);
    // The row and page counts of the row-limit bar, from the list as it
    // stands (none while it is closed: a query that failed to open).
    void counts();

protected:
    // The list's grid taking the focus from the user (a click, Tab) while
    // another list of the window holds a typed row: that row is saved
    // through its own save path.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pagingClause();
    void stampAudit(db::Dataset &d);
    // The row counts after a save that did not read the list again.
    void countUnreadSave();
    void deleteOwnedRows(db::Dataset &d);
    void updateButtons();
    bool gridHasFocus() const;
    void focusGrid();
    db::Connection *connection() const;
    bool checkRequired();
    bool save();   // false: refused, still editing
    enum class SaveResult { Refused, Failed, Saved, Nothing };
    SaveResult saveSteps(bool moveFocus);
    // Before the list is read again: a pending edit is saved first, and a
    // pending change elsewhere (a detail row) holds the list with the guard.
    // False: the list stays as it is.
    bool mayReload();
    // A row pending in another list of the window or elsewhere: the list is
    // not read again (that would close a detail being typed) and the guard
    // says why. True when it held.
    bool heldByOtherRow();
    QVariant currentKey() const;
    void reopenOnKey(const QVariant &key);

    QPointer<db::Query> dataset_;
    QString keyField_;
    RecordControls controls_;
    RoutineOptions options_;
    QPointer<QWidget> firstEditor_;
    QString searchField_;
    bool capitalizeFind_ = false;
    std::function<void()> print_;
    QList<QPointer<RecordRoutines>> details_;
    std::vector<OwnedRowsDecl> owned_;
    // A save of a move was refused in the user's present action: the further
    // moves of the same action (the focus, then the row) are refused without
    // a second message. Cleared when the row changes or the action is over.
    bool moveRefused_ = false;
};

} // namespace zenka
