#pragma once
// The declarations of the template windows: what a concrete window says about
// itself. A list (ListDecl): its table, SQL lines, columns with captions and
// editor kinds, framed groups of editors, required fields, list columns,
// search column, routine set. A record window (RecordWindowDecl): its list
// plus the template's places it fills (pages of editors, a strip at the top,
// a panel beside the grid, more navigator buttons). RecordWindow,
// MasterDetailWindow and TabbedWindow are built from them; the window's own
// rules come on top as handlers and routine overrides.
//
//     using namespace zenka::editors;
//     RecordWindowDecl s;
//     s.name = "FormMinta"; s.caption = "Minta";
//     s.datasetName = "ZQueryMinta";
//     s.sql = {"select *", "from minta", "order by nev"};
//     s.table = "minta"; s.key = "minta_kod";
//     s.gridColumns = {{"minta_kod", "Sorszám"}, {"nev", "Megnevezés"}};
//     s.editors = {edit("nev", "Megnevezés:").span(2), combo("fajta", "Fajta:", {"a", "b"})};
//     s.editorGroups = {{"GroupBoxJellemzok", "Jellemzők", {check("aktiv", "Aktív")}}};
//     s.searchField = "nev";
//     s.routines = RoutineOptions::noReloadAfterDelete();
#include "core/templates/RecordRoutines.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetTableModel.h"

#include <QSize>
#include <QStringList>
#include <QStyle>
#include <vector>

namespace zenka {

enum class EditorKind {
    Edit,          // ui::DBEdit
    MaskEdit,      // ui::DBMaskEdit with `mask`
    Password,      // ui::DBEdit showing "*"
    Memo,          // ui::DBMemo, `lines` high
    CheckBox,      // ui::DBCheckBox; the caption is the box's text
    Combo,         // ui::DBComboBox: stores the item text
    IndexCombo,    // ui::DBIndexComboBox: stores the item index + `indexOffset`
    SuggestCombo,  // ui::DBSuggestComboBox: stores what is typed
    LookupCombo,   // ui::DBLookupComboBox over `listDataset`
    DateEdit,      // ui::DBDateEdit with the colour and Delete-key handlers
    InfoLabel,     // ui::DBInfoLabel (read-only)
};

struct EditorDecl {
    QString field = {};
    QString caption = {};            // the label beside the editor ("EU-szám:")
    EditorKind kind = EditorKind::Edit;
    QString name = {};               // object name (e.g. "DBEdit5"); default "<kind>_<field>"
    QStringList items = {};          // the combos' items
    int indexOffset = 0;        // IndexCombo: 1 for "index plus one"
    QString mask = {};               // MaskEdit: "(99)999-99-99"
    QString checkedValue = {};       // CheckBox on a text column (default "True"/"False")
    QString uncheckedValue = {};
    QString listDataset = {};        // LookupCombo: the window's or the data module's dataset by name
    QString keyField = {};
    QString listField = {};
    int row = -1;               // place in the editor panel; -1: the next free place
    int column = -1;
    int columnSpan = 1;         // editor columns taken
    int width = 0;              // minimum width in pixels
    int lines = 3;              // Memo height in lines
    bool readOnly = false;
    QString hint;               // the editor's hint (tool tip)
    QString suffix;             // a text after the editor (its unit: "óra")

    EditorDecl named(const QString &objectName) const;
    EditorDecl at(int row, int column) const;
    EditorDecl span(int columns) const;
    EditorDecl minWidth(int pixels) const;
    EditorDecl high(int memoLines) const;
    EditorDecl values(const QString &checked, const QString &unchecked) const;
    EditorDecl readOnlyField() const;   // edits, memos, check boxes and date edits
    EditorDecl hinted(const QString &text) const;
    EditorDecl followedBy(const QString &text) const;
};

// Short constructors of editor declarations.
namespace editors {
EditorDecl edit(const QString &field, const QString &caption);
EditorDecl maskEdit(const QString &field, const QString &caption, const QString &mask);
EditorDecl password(const QString &field, const QString &caption);
EditorDecl memo(const QString &field, const QString &caption, int lines = 3);
EditorDecl check(const QString &field, const QString &caption);
EditorDecl combo(const QString &field, const QString &caption, const QStringList &items);
EditorDecl indexCombo(const QString &field, const QString &caption, const QStringList &items, int offset = 0);
EditorDecl suggestCombo(const QString &field, const QString &caption, const QStringList &items);
EditorDecl lookupCombo(const QString &field, const QString &caption, const QString &listDataset,
                       const QString &keyField, const QString &listField);
EditorDecl dateEdit(const QString &field, const QString &caption);
EditorDecl infoLabel(const QString &field, const QString &caption);
} // namespace editors

// A framed group of editors with a caption, laid out under the editors of
// its panel across the panel's width.
struct EditorGroupDecl {
    QString name = {};                      // the group box's object name ("GroupBoxKerdesek")
    QString caption = {};                   // its frame caption
    std::vector<EditorDecl> editors = {};   // laid out in the box as on a panel
    int columns = 2;                   // caption/editor pairs per row
};

// A page of editors: a tab of the editor panel (F9 moves to the next page).
struct EditorPageDecl {
    QString name = {};                      // the page's object name ("TabSheetEgyeb")
    QString caption = {};                   // the tab's caption, ending with " <F9>"
    std::vector<EditorDecl> editors = {};
    std::vector<EditorGroupDecl> groups = {};
    int columns = 2;
    bool scrolls = false;                   // taller than a small screen: the page scrolls in its tab
};

// A button of a declared bar.
struct ButtonDecl {
    QString name = {};                 // object name ("SpeedButtonSelected")
    QString caption = {};              // caption; none: the icon shows
    QString hint = {};
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    bool hidden = false;               // hidden when the window is made
};

// A strip of buttons in the navigator's style (a select bar).
struct BarDecl {
    QString name = {};                 // object name ("PanelSelect"); empty: no bar
    std::vector<ButtonDecl> buttons = {};        // from the left
    std::vector<ButtonDecl> choices = {};        // radio buttons of one group after the buttons
    QString checkedChoice = {};                  // the choice checked when the window is made
    std::vector<ButtonDecl> rightButtons = {};   // at the right edge
    bool hidden = false;
};

// An empty panel the window fills with its own controls (a vertical layout).
struct PanelDecl {
    QString name = {};                 // object name ("PanelHelp"); empty: no panel
    int colorBgr = -1;                 // $00BBGGRR colour; -1: the window's
    bool hidden = false;
    bool alignTop = false;             // the panel's widgets keep their height at its top
};

// One list of a window: its dataset, list columns, editors and routine set.
struct ListDecl {
    QString datasetName = {};          // the dataset's name ("ZQueryVegyianyag")
    QStringList sql = {};              // its query; the paging line is added when it opens
    QString table = {};                // the table saves write to (empty: the query's first)
    QString key = {};                  // the serial key column, read as an integer
    db::Query::UpdateMode updateMode = db::Query::UpdateMode::WhereKey;
    std::vector<db::FieldDecl> fields = {};   // display labels, visibility, widths, required flags
    QStringList required = {};         // required besides the NOT NULL columns
    std::vector<ui::GridColumn> gridColumns = {};  // list columns {field, title, width}; empty: all visible fields
    std::vector<EditorDecl> editors = {};          // laid out on the editor panel in order
    std::vector<EditorGroupDecl> editorGroups = {};   // framed groups under the editors
    int editorColumns = 2;        // caption/editor pairs per row of the editor panel
    QString firstEditor = {};          // field whose editor insert and edit focus (default: the first editor's)
    QString searchField = {};          // the find panel's column (empty: the panel only opens and closes)
    bool findCapitalizeFirst = false;
    RoutineOptions routines = {};      // a preset (RoutineOptions::older(), ...) and the window's differences
    // Rows of other tables owned by a row of the list, deleted in the row's
    // own delete step (a refused delete keeps them): {table, link column}.
    std::vector<OwnedRowsDecl> ownedRows = {};
};

// The declaration of a record window (TFormSablon02): its list and the
// template's places it fills.
struct RecordWindowDecl : ListDecl {
    QString name = {};                 // window object name ("FormFixdata_Vegyianyagok")
    QString caption = {};              // window caption ("Vegyianyagok")
    std::vector<EditorPageDecl> editorPages = {};   // tabs under the editors and groups of PanelAlap
    // The pages' rule for an empty list: while the list has no row (a new
    // row being inserted counts as one), any page chosen returns to the
    // first; insert and edit show the first page before its editor takes
    // the focus.
    bool emptyListStaysOnFirstPage = false;
    // The page shown is kept from one showing of the window to the next;
    // otherwise every showing opens on the first page.
    bool keepsPageBetweenShowings = false;
    BarDecl topBar = {};               // a strip at the top of the window (above the row-limit bar)
    PanelDecl besideGrid = {};         // a panel right of the grid
    PanelDecl aboveEditors = {};       // a strip at the top of the editor panel, in its colour (a horizontal layout)
    std::vector<ButtonDecl> navigatorButtons = {};  // after the navigator's own buttons
    QSize clientSize = {};             // empty: the template's 787 x 464
    int helpTopic = 0;            // the help button asks for this topic (0: none)
    bool paged = true;            // false: the list is never paged (no row-limit bar)
    bool gridHidden = false;      // the list is not shown (a window of one row)
};

} // namespace zenka
