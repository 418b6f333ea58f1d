#pragma once
// Builds the editors that declarations name, bound to the fields of a dataset,
// and lays them out on a panel: rows of caption/editor pairs, `columns` pairs
// a row. Usable on any template's editor panel (PanelAlap, PanelPont, a page).
#include "core/templates/RecordWindowDecl.h"

#include <QHash>

class QGridLayout;
class QLabel;
class QWidget;

namespace zenka {

// The control for one declaration, bound to its field. A lookup combo gets its
// list later (resolveLookups), when the list datasets exist.
QWidget *CreateEditor(const EditorDecl &decl, db::Dataset &dataset, QWidget *parent);

struct EditorPanel {
    QHash<QString, QWidget *> editors;   // by field name (lower case)
    QHash<QString, QLabel *> captions;
    std::vector<EditorDecl> decls;
    QWidget *first = nullptr;            // the first editor laid out

    QWidget *editor(const QString &field) const { return editors.value(field.toLower()); }
    // Gives lookup combos their lists: `find` returns a dataset by name.
    void resolveLookups(const std::function<db::Dataset *(const QString &)> &find) const;
};

// Lays the declarations out on `panel` (which gets a grid layout).
EditorPanel LayoutEditors(QWidget *panel, const std::vector<EditorDecl> &decls, db::Dataset &dataset, int columns = 2);

} // namespace zenka
