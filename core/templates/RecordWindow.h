#pragma once
// A record window built from its declaration: the template's layout, the
// main dataset on the data module's connection, the editors on PanelAlap (with
// their framed groups and pages), the list columns, the template's places the
// declaration fills (a strip at the top, a panel beside the grid, more
// navigator buttons), and the record routine set bound to the template's
// buttons and keys. A concrete window derives from it, passes its
// RecordWindowDecl and adds only its own rules:
//
//     class TFormMinta : public RecordWindow {
//     public:
//         TFormMinta(QWidget *parent = nullptr) : RecordWindow(mintaDecl(), parent)
//         {
//             dataset().afterInsert.add([](db::Dataset &d) { d.fieldByName("fajta").setValue("a"); }, this);
//             routines().insertAction.add([this](const auto &next) { /* prepare */ next(); }, this);
//         }
//     protected:
//         void prepareQueries() override { dataset().setParam("pkod", ...); }
//     };
//
// Showing the window runs the template's show handler, positions the data
// module's user dataset on the logged-in user, runs prepareQueries, opens
// the main dataset (page 1), checks the declaration at the first showing and
// focuses the grid; hiding it closes the window's datasets.
#include "core/templates/TFormSablon02.h"
#include "core/templates/RecordList.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace zenka {

class RecordWindow : public TFormSablon02 {
    Q_OBJECT
public:
    explicit RecordWindow(RecordWindowDecl decl, QWidget *parent = nullptr);
    ~RecordWindow() override;

    const RecordWindowDecl &decl() const { return decl_; }
    db::Query &dataset() { return list_->dataset(); }
    RecordRoutines &routines() { return list_->routines(); }
    RecordList &list() { return *list_; }

    // The editor of a field, and its caption label.
    QWidget *editor(const QString &field) const { return list_->editor(field); }
    template <class T>
    T *editorAs(const QString &field) const
    {
        return qobject_cast<T *>(editor(field));
    }
    QLabel *captionOf(const QString &field) const { return list_->captionOf(field); }
    // A declared group of editors by its object name.
    QGroupBox *editorGroup(const QString &name) const { return list_->editorGroup(name); }
    // The pages of editors (nullptr when the declaration has none).
    ui::PageControl *editorPages() const { return list_->editors().pages; }

    // The declared places: the strip at the top, the panel beside the grid
    // (nullptr when not declared), and a declared button by its name.
    ui::NavigatorBar *topBar() const { return topBar_; }
    QFrame *besideGrid() const { return besideGrid_; }
    // The declared strip above the editors (nullptr when not declared).
    QFrame *aboveEditors() const { return aboveEditors_; }
    QToolButton *declaredButton(const QString &name) const;
    // A declared radio button of the top strip by its name (nullptr when none).
    QRadioButton *declaredChoice(const QString &name) const;

    // The routine set, as the windows call it.
    bool IsEditing() { return routines().IsEditing(); }
    void DoCancel() { routines().DoCancel(); }
    void DoInsert() { routines().DoInsert(); }
    void DoEdit() { routines().DoEdit(); }
    void DoPost() { routines().DoPost(); }
    void DoDelete() { routines().DoDelete(); }
    void DoPrint() { routines().DoPrint(); }
    void RefreshAndLocate(bool ResetPage) { routines().RefreshAndLocate(ResetPage); }

    void FormShow() override;

protected:
    bool event(QEvent *event) override;

private:
    void buildPlaces();
    void applyFirstPageRule();
    void fitToContents();
    int besidesEditors() const;

    RecordWindowDecl decl_;
    std::unique_ptr<RecordList> list_;
    ui::NavigatorBar *topBar_ = nullptr;
    QFrame *besideGrid_ = nullptr;
    QFrame *aboveEditors_ = nullptr;
};

} // namespace zenka
