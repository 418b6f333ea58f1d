/*
 * Fills plain EditorDecl values for the window declarations; nothing here creates a widget or
 * touches a dataset. A function in `editors` picks the kind and the settings special to it, and
 * the member functions then refine the result. Each of those copies the declaration, changes the
 * copy and returns it, so calls can be chained and a shared declaration stays unaltered.
 */
#include "core/templates/RecordWindowDecl.h"

namespace zenka {

// The result must be used: calling d.named(...) as a statement on its own leaves d as it was.
EditorDecl EditorDecl::named(const QString &objectName) const
{
    EditorDecl d = *this;
    d.name = objectName;
    return d;
}

EditorDecl EditorDecl::at(int r, int c) const
{
    EditorDecl d = *this;
    d.row = r;
    d.column = c;
    return d;
}

EditorDecl EditorDecl::span(int columns) const
{
    EditorDecl d = *this;
    // span(0) or a negative count becomes 1 and span(2) stays 2, so an editor takes at least one
    // column.
    d.columnSpan = std::max(columns, 1);
    return d;
}

EditorDecl EditorDecl::minWidth(int pixels) const
{
    EditorDecl d = *this;
    // Taken as given, without the lower limit that span() sets.
    d.width = pixels;
    return d;
}

EditorDecl EditorDecl::high(int memoLines) const
{
    EditorDecl d = *this;
    d.lines = memoLines;
    return d;
}

EditorDecl EditorDecl::values(const QString &checked, const QString &unchecked) const
{
    EditorDecl d = *this;
    d.checkedValue = checked;
    d.uncheckedValue = unchecked;
    return d;
}

EditorDecl EditorDecl::readOnlyField() const
{
    EditorDecl d = *this;
    // No other step sets this back to false, so an editable variant has to branch off before this
    // call.
    d.readOnly = true;
    return d;
}

EditorDecl EditorDecl::hinted(const QString &text) const
{
    EditorDecl d = *this;
    d.hint = text;
    return d;
}

EditorDecl EditorDecl::followedBy(const QString &text) const
{
    EditorDecl d = *this;
    d.suffix = text;
    return d;
}

namespace editors {

namespace {
// Sets what the kinds have in common; the rest keeps the struct's defaults, such as row -1, one
// column and 3 lines, until a later step changes it.
EditorDecl make(const QString &field, const QString &caption, EditorKind kind)
{
    EditorDecl d;
    d.field = field;
    d.caption = caption;
    d.kind = kind;
    return d;
}
} // namespace

EditorDecl edit(const QString &field, const QString &caption) { return make(field, caption, EditorKind::Edit); }

EditorDecl maskEdit(const QString &field, const QString &caption, const QString &mask)
{
    EditorDecl d = make(field, caption, EditorKind::MaskEdit);
    d.mask = mask;
    return d;
}

EditorDecl password(const QString &field, const QString &caption)
{
    return make(field, caption, EditorKind::Password);
}

EditorDecl memo(const QString &field, const QString &caption, int lines)
{
    EditorDecl d = make(field, caption, EditorKind::Memo);
    // A later high() wins: a memo made with 3 lines and followed by high(5) has 5.
    d.lines = lines;
    return d;
}

EditorDecl check(const QString &field, const QString &caption) { return make(field, caption, EditorKind::CheckBox); }

EditorDecl combo(const QString &field, const QString &caption, const QStringList &items)
{
    EditorDecl d = make(field, caption, EditorKind::Combo);
    d.items = items;
    return d;
}

EditorDecl indexCombo(const QString &field, const QString &caption, const QStringList &items, int offset)
{
    EditorDecl d = make(field, caption, EditorKind::IndexCombo);
    d.items = items;
    // With offset 1, the items at index 0, 1 and 2 stand for the values 1, 2 and 3.
    d.indexOffset = offset;
    return d;
}

EditorDecl suggestCombo(const QString &field, const QString &caption, const QStringList &items)
{
    EditorDecl d = make(field, caption, EditorKind::SuggestCombo);
    d.items = items;
    return d;
}

EditorDecl lookupCombo(const QString &field, const QString &caption, const QString &listDataset,
                       const QString &keyField, const QString &listField)
{
    EditorDecl d = make(field, caption, EditorKind::LookupCombo);
    // The dataset is held by name only, so a misspelt name goes unnoticed at this point.
    d.listDataset = listDataset;
    d.keyField = keyField;
    d.listField = listField;
    return d;
}

EditorDecl dateEdit(const QString &field, const QString &caption) { return make(field, caption, EditorKind::DateEdit); }

EditorDecl infoLabel(const QString &field, const QString &caption)
{
    return make(field, caption, EditorKind::InfoLabel);
}

} // namespace editors

} // namespace zenka
