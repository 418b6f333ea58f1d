#pragma once
// A list inside a window's page that shows the rows of the window's current
// row (an employee's jobs), built from its declaration: its query scoped to
// the current master row by a parameter, its grid, its editors under the
// grid, its buttons, its link on insert and its guard (see DetailLink). Its
// rows are saved, cancelled and deleted by a record routine set of its own,
// so a typed row is saved the way every list saves (the same checks, the same
// message on a refused save).
//
//     DetailListDecl d;
//     d.list.datasetName = "ZQueryDolgozo_Feor";
//     d.list.sql = {"select *", "from dolgozo_feor", "where (dolgozo_feor_dkod=:dkod)", "order by feor"};
//     d.list.table = "dolgozo_feor";
//     d.list.key = "dolgozo_feor_kod";
//     d.list.gridColumns = {{"feor", "FEOR szám", 80}, {"beosztas", "Megnevezés", 300}};
//     d.list.editors = {editors::edit("feor", "FEOR szám:"), editors::edit("beosztas", "Megnevezés:")};
//     d.gridName = "DBGridFEORDolgozo";
//     d.link = {.linkParam = "dkod", .linkField = "dolgozo_feor_dkod"};
//     d.insertButton = {.name = "SpeedButtonFEORInsert2", .caption = "Új", .hint = "Új tétel"};
//     jobs = std::make_unique<DetailList>(*this, list(), d, page);
#include "core/templates/DetailLink.h"
#include "core/templates/RecordList.h"

#include <functional>
#include <memory>

class QHBoxLayout;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
}

struct DetailListDecl {
    ListDecl list = {};         // the query (with the link parameter), table, key, fields, grid columns, editors
    QString gridName = {};      // the grid's object name
    QString panelName = {};     // the panel of the editors and buttons under the grid (empty: no panel name)
    DetailLinkDecl link = {};   // how the list follows the window's current row
    // The buttons under the editors; one without a name is not made.
    ButtonDecl insertButton = {};
    ButtonDecl postButton = {};
    ButtonDecl cancelButton = {};
    ButtonDecl deleteButton = {};
    bool deleteAsks = true;     // false: the delete button deletes at once, without the question
    // The delete's guard while the window's own row is typed, with its title
    // (empty: the general editing guard).
    QString masterTypedText = {};
    QString masterTypedTitle = {};
};

class DetailList {
public:
    // Builds the list into `parent` (a vertical layout: the grid, then the
    // editors' panel with the buttons) and ties it to `master`.
    DetailList(TemplateWindow &window, RecordList &master, DetailListDecl decl, QWidget *parent);
    ~DetailList();
    DetailList(const DetailList &) = delete;
    DetailList &operator=(const DetailList &) = delete;

    const DetailListDecl &decl() const { return decl_; }
    // The grid, the editors and the buttons, for the window to place.
    QWidget *widget() const { return box_; }
    ui::DBGrid *grid() const { return grid_; }
    QWidget *editorPanel() const { return panel_; }
    RecordList &list() const { return *list_; }
    db::Query &dataset() const { return list_->dataset(); }
    RecordRoutines &routines() const { return list_->routines(); }
    QWidget *editor(const QString &field) const { return list_->editor(field); }
    QToolButton *insertButton() const { return insert_; }
    QToolButton *postButton() const { return post_; }
    QToolButton *cancelButton() const { return cancel_; }
    QToolButton *deleteButton() const { return remove_; }
    DetailLink &link() const { return *link_; }
    // Adds a row the window filled from a pick (nothing typed): appends it
    // (the link gives it the master's key), `set` puts the picked values on
    // it and it is posted at once (PostNow). A refused row is dropped after
    // the user was told. The list is then read again. Gives whether it was stored.
    bool addPickedRow(const std::function<void()> &set);
    // Takes one of the list's buttons out of its row under the editors, for
    // the window to place elsewhere (it keeps its routine).
    QToolButton *takeButton(QToolButton *button);

private:
    DetailListDecl decl_;
    QWidget *box_ = nullptr;
    ui::DBGrid *grid_ = nullptr;
    QWidget *panel_ = nullptr;
    QHBoxLayout *buttonRow_ = nullptr;
    QToolButton *insert_ = nullptr;
    QToolButton *post_ = nullptr;
    QToolButton *cancel_ = nullptr;
    QToolButton *remove_ = nullptr;
    std::unique_ptr<RecordList> list_;
    std::unique_ptr<DetailLink> link_;
};

} // namespace zenka
