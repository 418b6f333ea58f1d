#pragma once
// One declared list of a template window: its dataset built from the list's
// declaration (on the data module's connection), its columns on the template's
// grid, its editors on an editor panel, and the record routine set bound to
// the template's controls for it. RecordWindow holds one, a master/detail
// window two (the master records and their points), a tabbed window one.
//
// The declaration is checked against the opened dataset the first time the
// window opens the list (see ShowDeclaredLists): every field it names must be
// in the query, and a paged query must keep the form the row count needs.
#include "core/templates/EditorPanel.h"
#include "core/templates/RecordRoutines.h"
#include "core/templates/RecordWindowDecl.h"

#include <memory>

class QGroupBox;
class QLabel;

namespace zenka {

class RecordList {
public:
    // `editorPanel` receives the editors (and `pages`); the grid is the one of `controls`.
    RecordList(const ListDecl &decl, const RecordControls &controls, QWidget *editorPanel,
               const std::vector<EditorPageDecl> &pages = {});
    ~RecordList();
    RecordList(const RecordList &) = delete;
    RecordList &operator=(const RecordList &) = delete;

    const ListDecl &decl() const { return decl_; }
    db::Query &dataset() const { return *dataset_; }
    RecordRoutines &routines() const { return *routines_; }
    const EditorPanel &editors() const { return editors_; }

    QWidget *editor(const QString &field) const { return editors_.editor(field); }
    QLabel *captionOf(const QString &field) const { return editors_.captions.value(field.toLower()); }
    QGroupBox *editorGroup(const QString &name) const { return editors_.group(name); }

    // Lays a further page's editors (and groups) out on `page`, bound to this
    // list's dataset; they are found and checked like the list's own.
    void layOutPage(QWidget *page, const EditorPageDecl &decl);

    // Parameters the window sets on the query; the statement must have them.
    QStringList requiredParams;

    // What is wrong with the declaration: the statement's form (before the
    // first open) and the fields it names (against the open dataset). Each
    // problem is one Hungarian line naming what is missing.
    QStringList statementProblems() const;
    QStringList fieldProblems() const;
    // Whether the declaration has been checked and found right.
    bool checked = false;

private:
    ListDecl decl_;
    std::unique_ptr<db::Query> dataset_;
    EditorPanel editors_;
    std::unique_ptr<RecordRoutines> routines_;
    QPointer<ui::DBGrid> grid_;
    bool paged_;
};

// The show sequence of a declared window, after its template's show handler:
// the lookup combos get their lists, the data module's user row is positioned
// on the login, `prepare` runs (parameters, rebuilt SQL), then each list is
// opened. The first time a list opens its declaration is checked: a wrong one
// is refused with a message naming what is missing, its dataset is closed
// again and the window closes. Returns whether every list opened checked.
bool ShowDeclaredLists(TemplateWindow &window, const std::vector<RecordList *> &lists,
                       const std::function<void()> &prepare);

// The message of a refused declaration.
QString DeclarationRefusedText(const QString &windowName, const QStringList &problems);

} // namespace zenka
