/*
 * Binds a window to one row of a query and takes it through editing, saving and dropping. editsRow
 * must come first: it stores the row and ties the post button and F2 to DoPost. From then on each
 * state change of the row runs one lambda, which sets the button and tells the subclass through
 * rowStateChanged.
 */
#include "core/templates/SingleRowEditor.h"

#include "core/templates/RecordSave.h"
#include "core/templates/TypedRows.h"
#include "platform/db/Query.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"

#include <QToolButton>

namespace zenka {

SingleRowEditor::SingleRowEditor(QWidget *parent) : PlainWindow(parent) {}

void SingleRowEditor::editsRow(db::Query &row, QWidget *firstEditor, QToolButton *postButton)
{
    row_ = &row;
    firstEditor_ = firstEditor;
    postButton_ = postButton;
    auto update = [this] {
        if (postButton_)
            postButton_->setEnabled(row_->isEditing());
        rowStateChanged();
    };
    connect(&row, &db::Dataset::stateChanged, this, update);
    if (postButton_)
        connect(postButton_, &QToolButton::clicked, this, [this] { DoPost(); });
    keys->bind(Qt::Key_F2, [this] { DoPost(); });
    keepsTypedRows(&row);
    // Sets the starting state by hand, since the signal comes only at a later change. It calls
    // rowStateChanged inside the window's constructor, so whatever that override uses must exist
    // before editsRow is called.
    update();
}

void SingleRowEditor::focusFirstEditor()
{
    if (firstEditor_)
        firstEditor_->setFocus(Qt::OtherFocusReason);
}

bool SingleRowEditor::DoPost()
{
    focusFirstEditor();
    if (!row_ || !row_->active() || !row_->isEditing())
        return false;
    // The order matters: with a required field missing, the post is not tried at all.
    if (!CheckRequiredFields(*row_) || !PostInTransaction(*row_))
        return false;
    // The row is already saved here, so a failing reread is reported but DoPost still gives true.
    ui::guarded([this] { refreshSharedCopy(); });
    focusFirstEditor();
    return true;
}

bool SingleRowEditor::dropTypedValues()
{
    if (!row_)
        return true;
    if (!MayDropTypedRows({row_}))
        return false;
    if (row_->isEditing())
        ui::guarded([this] { row_->cancel(); });
    return true;
}

void SingleRowEditor::FormClose()
{
    if (!row_)
        return;
    if (row_->active() && row_->isEditing())
        ui::guarded([this] { row_->cancel(); });
    // Runs after the cancel above, so no edit is pending when the query closes.
    row_->close();
}

} // namespace zenka
