#pragma once
// Builds the editors that declarations name, bound to the fields of a dataset,
// and lays them out on a panel: rows of caption/editor pairs, `columns` pairs
// a row, then the framed groups across the panel, then the pages of editors
// in a page control. Usable on any template's editor panel (PanelAlap,
// PanelPont, a page).
#include "core/templates/RecordWindowDecl.h"

#include <QHash>
#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace zenka {

namespace ui {
class PageControl;
}

// The control for one declaration, bound to its field. A lookup combo gets its
// list later (resolveLookups), when the list datasets exist.
QWidget *CreateEditor(const EditorDecl &decl, db::Dataset &dataset, QWidget *parent);

struct EditorPanel {
    QHash<QString, QWidget *> editors;   // by field name (lower case)
    QHash<QString, QLabel *> captions;
    std::vector<EditorDecl> decls;       // every editor's declaration, groups and pages included
    QHash<QString, QGroupBox *> groups;  // by object name
    ui::PageControl *pages = nullptr;    // the pages of editors (none: nullptr)
    QWidget *first = nullptr;            // the first editor laid out

    QWidget *editor(const QString &field) const { return editors.value(field.toLower()); }
    QGroupBox *group(const QString &name) const { return groups.value(name); }
    // Gives lookup combos their lists: `find` returns a dataset by name.
    void resolveLookups(const std::function<db::Dataset *(const QString &)> &find) const;
};

// Lays the declarations out on `panel` (which gets a grid layout).
EditorPanel LayoutEditors(QWidget *panel, const std::vector<EditorDecl> &decls, db::Dataset &dataset, int columns = 2,
                          const std::vector<EditorGroupDecl> &groups = {},
                          const std::vector<EditorPageDecl> &pages = {});

// A window's own widgets under the editors laid out on `panel` (the editor
// panel or a declared editor page); each call takes the next row, above the
// spare room a page keeps at its bottom.
// A widget across the panel's width; `fill`: it takes the spare height.
void AddPanelWidget(QWidget *panel, QWidget *widget, bool fill = false);
// A caption and its editor in the columns of the declared ones (no caption
// label for an empty caption).
void AddCaptionedWidget(QWidget *panel, const QString &caption, QWidget *editor);
// A row of widgets (buttons, a special edit) across the width, left-aligned.
void AddWidgetRow(QWidget *panel, std::initializer_list<QWidget *> widgets);
// A widget (a picker button) in the free cell right of a laid-out editor of `panel`.
void AddBesideEditor(QWidget *panel, QWidget *editor, QWidget *widget);
// A caption and its editor in the caption/editor pair right of a laid-out
// editor of `panel` (left free by the declarations), as a declared pair stands.
void AddCaptionedBesideEditor(QWidget *panel, QWidget *editor, const QString &caption, QWidget *widget);

} // namespace zenka
