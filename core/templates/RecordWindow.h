#pragma once
// A record window built from its declaration: the template's layout, the
// main dataset on the data module's connection, the editors on PanelAlap, the
// list columns, and the record routine set bound to the template's buttons
// and keys. A concrete window derives from it, passes its RecordWindowDecl
// and adds only its own rules:
//
//     class TFormMinta : public RecordWindow {
//     public:
//         TFormMinta(QWidget *parent = nullptr) : RecordWindow(mintaSpec(), parent)
//         {
//             dataset().afterInsert.add([](db::Dataset &d) { d.fieldByName("fajta").setValue("a"); }, this);
//         }
//     protected:
//         void prepareMainQuery() override { dataset().setParam("pkod", ...); }
//     };
//
// Showing the window runs the template's show handler, positions the data
// module's user dataset on the logged-in user, runs prepareMainQuery, opens
// the main dataset (page 1) and focuses the grid; hiding it closes the
// window's datasets.
#include "core/templates/EditorPanel.h"
#include "core/templates/FormSablon02.h"
#include "core/templates/RecordRoutines.h"
#include "core/templates/RecordWindowDecl.h"

#include <QPointer>
#include <memory>

class QLabel;

namespace zenka {

class RecordWindow : public TFormSablon02 {
    Q_OBJECT
public:
    explicit RecordWindow(RecordWindowDecl spec, QWidget *parent = nullptr);
    ~RecordWindow() override;

    const RecordWindowDecl &spec() const { return spec_; }
    db::Query &dataset() { return *dataset_; }
    RecordRoutines &routines() { return *routines_; }

    // The editor of a field, and its caption label.
    QWidget *editor(const QString &field) const { return editors_.editor(field); }
    template <class T>
    T *editorAs(const QString &field) const
    {
        return qobject_cast<T *>(editor(field));
    }
    QLabel *captionOf(const QString &field) const { return editors_.captions.value(field.toLower()); }

    // Another dataset of the window: closed with it, and found by its object
    // name by the lookup combos.
    void addDataset(db::Dataset *dataset);

    // The routine set, as the windows call it.
    bool IsEditing() { return routines_->IsEditing(); }
    void DoCancel() { routines_->DoCancel(); }
    void DoInsert() { routines_->DoInsert(); }
    void DoEdit() { routines_->DoEdit(); }
    void DoPost() { routines_->DoPost(); }
    void DoDelete() { routines_->DoDelete(); }
    void DoPrint() { routines_->DoPrint(); }
    void RefreshAndLocate(bool ResetPage) { routines_->RefreshAndLocate(ResetPage); }

    void FormShow() override;
    // Closes the window's datasets (when the window is hidden or closed).
    virtual void FormClose();

signals:
    // The help button, with the declaration's topic.
    void helpRequested(int topic);

protected:
    // Runs before the main dataset opens at show: set parameters, rebuild the SQL.
    virtual void prepareMainQuery() {}
    void hideEvent(QHideEvent *event) override;

private:
    db::Dataset *findDataset(const QString &name) const;

    RecordWindowDecl spec_;
    std::unique_ptr<db::Query> dataset_;
    EditorPanel editors_;
    std::unique_ptr<RecordRoutines> routines_;
    QList<QPointer<db::Dataset>> datasets_;
};

} // namespace zenka
