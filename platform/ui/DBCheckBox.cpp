/*
 * Keeps a check box and a dataset field in step: link changes reach the box through refresh(), and
 * clicks reach the field through userClicked().
 */
#include "platform/ui/DBCheckBox.h"

namespace zenka::ui {

DBCheckBox::DBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(&link_, &FieldLink::changed, this, &DBCheckBox::refresh);
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::userClicked);
    refresh();
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    refresh();
}

void DBCheckBox::setDataReadOnly(bool readOnly)
{
    dataReadOnly_ = readOnly;
    refresh();
}

void DBCheckBox::refresh()
{
    db::Field *f = field();
    bool on = false;
    if (f && !f->isNull()) {
        // Text is matched in any case: "TRUE" ticks the box for "True", while other text leaves it
        // unticked.
        if (f->dataType() == db::FieldType::Boolean)
            on = f->asBoolean();
        else
            on = f->asString().compare(checked_, Qt::CaseInsensitive) == 0;
    }
    if (isChecked() != on) {
        // Showing the field's value must not emit toggled as a user's change would.
        const QSignalBlocker block(this);
        setChecked(on);
    }
}

// Qt calls this before emitting clicked, so a refused click leaves the tick alone; clicked still
// follows, hence the same test in userClicked().
void DBCheckBox::nextCheckState()
{
    if (link_.canModify() && !dataReadOnly_)
        QCheckBox::nextCheckState();
}

void DBCheckBox::userClicked(bool checked)
{
    if (!link_.canModify() || dataReadOnly_)
        return;
    db::Field *f = field();
    if (f->dataType() == db::FieldType::Boolean)
        link_.write(checked);
    else
        link_.write(checked ? checked_ : unchecked_);
}

} // namespace zenka::ui
