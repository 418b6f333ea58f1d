#pragma once
// A tabbed window (TFormSablon05) built from its declaration: the list on the
// first page "Törzsadatok <F9>" (grid, editor panel PanelAlap, find panel),
// further pages of editors bound to the same dataset, the navigator under the
// pages bound to the list's record routine set, F9 moving between the pages.
// A concrete window derives from it and adds its own rules; it may put more
// controls on its declared pages (page(name)).
#include "core/templates/TFormSablon05.h"
#include "core/templates/RecordList.h"

#include <memory>

namespace zenka {

struct TabbedDecl {
    QString name = {};                      // window object name
    QString caption = {};                   // window caption
    ListDecl list = {};                     // the first page's list
    std::vector<EditorPageDecl> pages = {}; // the further pages, in order
    int helpTopic = 0;                 // the help button asks for this topic (0: none)
};

class TabbedWindow : public TFormSablon05 {
    Q_OBJECT
public:
    explicit TabbedWindow(TabbedDecl decl, QWidget *parent = nullptr);
    ~TabbedWindow() override;

    const TabbedDecl &decl() const { return decl_; }
    db::Query &dataset() { return list_->dataset(); }
    RecordRoutines &routines() { return list_->routines(); }
    RecordList &list() { return *list_; }
    // The editor of a field on any page.
    QWidget *editor(const QString &field) const { return list_->editor(field); }
    // A declared page by its object name.
    QWidget *page(const QString &name) const;

    void FormShow() override;

private:
    TabbedDecl decl_;
    std::unique_ptr<RecordList> list_;
};

} // namespace zenka
