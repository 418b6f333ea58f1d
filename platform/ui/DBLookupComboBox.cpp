/*
 * Keeps a combo box in step with one field and a list dataset. Changes of the linked field and
 * refills by reloadItems both end in refresh, which selects the item for the field's value. The
 * other way, userChose writes the picked key into the field. Each item carries its key as item
 * data.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/ui/DisplayText.h"
#include "platform/ui/UiErrors.h"

namespace zenka::ui {

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(&link_, &FieldLink::changed, this, &DBLookupComboBox::refresh);
    // activated comes from the user's choice, not from setCurrentIndex, so refresh() cannot write
    // back into the field.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::userChose);
    refresh();
}

void DBLookupComboBox::setList(db::Dataset *list, const QString &keyField, const QString &listField)
{
    for (const auto &c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list) {
        listConnections_ << connect(list, &db::Dataset::rowsReset, this, &DBLookupComboBox::reloadItems)
                         << connect(list, &db::Dataset::stateChanged, this, &DBLookupComboBox::reloadItems);
    }
    reloadItems();
}

void DBLookupComboBox::reloadItems()
{
    {
        const QSignalBlocker block(this);
        clear();
        if (list_ && list_->active()) {
            const db::Field *key = list_->findField(keyField_);
            const db::Field *shown = list_->findField(listField_.isEmpty() ? keyField_ : listField_);
            if (key && shown)
                for (int r = 0; r < list_->recordCount(); ++r)
                    addItem(displayText(list_->valueAt(r, shown->index())), list_->valueAt(r, key->index()));
        }
    }
    // clear() dropped the selection, so the field's key is looked up again among the new items.
    refresh();
}

void DBLookupComboBox::refresh()
{
    setEnabled(link_.canModify());
    db::Field *f = field();
    int index = -1;
    if (f && !f->isNull()) {
        // Keys are matched by their display text, not as variants; if a key repeats, the first
        // item wins.
        const QString want = displayText(f->value());
        for (int i = 0; i < count() && index < 0; ++i)
            if (displayText(itemData(i)) == want)
                index = i;
    }
    if (currentIndex() != index) {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
}

void DBLookupComboBox::userChose(int index)
{
    if (index < 0)
        return;
    const QVariant key = itemData(index);
    // The list dataset moves only after the field has taken the key.
    if (!link_.write(key))
        return;
    if (list_ && list_->active() && !list_->isEditing())
        guarded([&] { list_->locate(keyField_, key); });
}

} // namespace zenka::ui
