#pragma once
// Child lists on the editor pages of a record window: on each declared page a
// DetailList (its grid, editors and buttons filling the page) showing the
// children of the window's current row, with a routine set of its own (its
// grid's Insert, Delete and Enter, a save in its own transaction, the delete
// question, the messages of a refused save or delete). A child row is typed
// only under a saved parent that is not being edited: a parent being edited
// or inserted gives the editing guard, no parent row the declared plain box.
// A saved child row hands the focus to the parent's list.
// While a child row is typed the window prints nothing, and the parent holds
// still. With `deletedWithParent` the current row's children are deleted in
// the row's own delete transaction, so a refused parent keeps them.
//
//     PageListDecl p;
//     p.page = "TabSheetNyilatkozat";                   // a declared editor page
//     p.list = declarationsDecl();                       // a DetailListDecl with its link
//     p.noParentText = "Nyilatkozatott csak adott vizsgálathoz lehet felvenni!";
//     pageLists = std::make_unique<PageLists>(*this, std::vector{p});
//     ...FormShow(): RecordWindow::FormShow(); pageLists->show();
#include "core/templates/DetailList.h"

#include <QObject>
#include <memory>
#include <vector>

namespace zenka {

class RecordWindow;

struct PageListDecl {
    QString page = {};           // the editor page's object name
    DetailListDecl list = {};    // its link's linkParam and linkField tie it to the window's key
    QString noParentText = {};   // the warning for a new child without a saved parent row
    bool deletedWithParent = true;
};

// The buttons of a child list on an editor page: `insertCaption`
// ("Új nyilatkozat"), "Rögzítés", "Mégsem" and "Töröl".
void SetPageListButtons(DetailListDecl &decl, const QString &insertCaption);

// Held by the window (destroyed before its list), not parented to it.
class PageLists : public QObject {
    Q_OBJECT
public:
    PageLists(RecordWindow &window, std::vector<PageListDecl> decls);
    ~PageLists() override;

    DetailList &at(std::size_t index) const { return *lists_.at(index); }
    std::size_t size() const { return lists_.size(); }
    // After the window's own show: the child lists follow its current row
    // and their declarations are checked the first time.
    void show();

private:
    void updatePrintButton();

    RecordWindow &window_;
    std::vector<std::unique_ptr<DetailList>> lists_;
};

} // namespace zenka
