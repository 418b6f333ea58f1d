#include "core/templates/EditorPanel.h"

#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

namespace zenka {

namespace {
QString defaultName(const EditorDecl &d)
{
    static const char *const prefixes[] = {"DBEdit",          "DBMaskEdit",   "DBEditPassword", "DBMemo",
                                           "DBCheckBox",      "DBComboBox",   "DBIndexComboBox",
                                           "DBSuggestComboBox", "DBLookupComboBox", "DBDateEdit", "DBInfoLabel"};
    return QString::fromLatin1(prefixes[int(d.kind)]) + QLatin1Char('_') + d.field;
}
} // namespace

QWidget *CreateEditor(const EditorDecl &d, db::Dataset &ds, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (d.kind) {
    case EditorKind::Edit:
    case EditorKind::Password:
    case EditorKind::MaskEdit: {
        auto *e = new ui::DBEdit(parent);
        if (d.kind == EditorKind::MaskEdit)
            e->setEditMask(d.mask);
        if (d.kind == EditorKind::Password)
            e->setEchoMode(QLineEdit::Password);
        e->setDataReadOnly(d.readOnly);
        e->bind(&ds, d.field);
        w = e;
        break;
    }
    case EditorKind::Memo: {
        auto *m = new ui::DBMemo(parent);
        m->setDataReadOnly(d.readOnly);
        m->bind(&ds, d.field);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * std::max(d.lines, 1) + 10);
        w = m;
        break;
    }
    case EditorKind::CheckBox: {
        auto *c = new ui::DBCheckBox(d.caption, parent);
        if (!d.checkedValue.isEmpty() || !d.uncheckedValue.isEmpty())
            c->setValues(d.checkedValue, d.uncheckedValue);
        c->setDataReadOnly(d.readOnly);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::Combo: {
        auto *c = new ui::DBComboBox(d.items, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::IndexCombo: {
        auto *c = new ui::DBIndexComboBox(d.items, d.indexOffset, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::SuggestCombo: {
        auto *c = new ui::DBSuggestComboBox(d.items, parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::LookupCombo: {
        auto *c = new ui::DBLookupComboBox(parent);
        c->bind(&ds, d.field);
        w = c;
        break;
    }
    case EditorKind::DateEdit: {
        auto *e = new ui::DBDateEdit(parent);
        e->setDataReadOnly(d.readOnly);
        e->bind(&ds, d.field);
        e->useStandardHandlers();
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000. 00. 00.")) + 40);
        w = e;
        break;
    }
    case EditorKind::InfoLabel: {
        auto *l = new ui::DBInfoLabel(parent);
        l->bind(&ds, d.field);
        w = l;
        break;
    }
    }
    w->setObjectName(d.name.isEmpty() ? defaultName(d) : d.name);
    if (d.width > 0)
        w->setMinimumWidth(d.width);
    return w;
}

void EditorPanel::resolveLookups(const std::function<db::Dataset *(const QString &)> &find) const
{
    for (const EditorDecl &d : decls) {
        if (d.kind != EditorKind::LookupCombo)
            continue;
        auto *c = qobject_cast<ui::DBLookupComboBox *>(editor(d.field));
        db::Dataset *list = find(d.listDataset);
        if (c && list && c->listDataset() != list)
            c->setList(list, d.keyField, d.listField);
    }
}

EditorPanel LayoutEditors(QWidget *panel, const std::vector<EditorDecl> &decls, db::Dataset &dataset, int columns)
{
    EditorPanel p;
    p.decls = decls;
    columns = std::max(columns, 1);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int row = 0;
    int column = 0;
    for (const EditorDecl &d : decls) {
        const int span = std::min(d.columnSpan, columns);
        int r = d.row;
        int c = d.column;
        if (r < 0) {
            if (column + span > columns) {
                ++row;
                column = 0;
            }
            r = row;
            c = column;
            column += span;
        } else if (c < 0) {
            c = 0;
        }
        QWidget *w = CreateEditor(d, dataset, panel);
        if (d.kind != EditorKind::CheckBox && !d.caption.isEmpty()) {
            auto *label = new QLabel(d.caption, panel);
            label->setObjectName(QStringLiteral("Label_") + d.field);
            label->setBuddy(w);
            grid->addWidget(label, r, 2 * c, Qt::AlignRight | Qt::AlignVCenter);
            p.captions.insert(d.field.toLower(), label);
        }
        grid->addWidget(w, r, 2 * c + 1, 1, 2 * span - 1);
        p.editors.insert(d.field.toLower(), w);
        if (!p.first)
            p.first = w;
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(2 * c + 1, 1);
    return p;
}

} // namespace zenka
