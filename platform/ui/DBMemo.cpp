#include "platform/ui/DBMemo.h"

namespace zenka::ui {

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(&link_, &FieldLink::changed, this, &DBMemo::refresh);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userChanged);
    refresh();
}

DBMemo::DBMemo(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBMemo(parent)
{
    bind(dataset, fieldName);
}

void DBMemo::setDataReadOnly(bool readOnly)
{
    dataReadOnly_ = readOnly;
    refresh();
}

void DBMemo::refresh()
{
    setReadOnly(!link_.canModify() || dataReadOnly_);
    db::Field *f = field();
    const QString t = f ? f->asString() : QString();
    if (toPlainText() != t) {
        showing_ = true;
        setPlainText(t);
        showing_ = false;
    }
}

void DBMemo::userChanged()
{
    if (showing_ || !link_.active())
        return;
    const QString t = toPlainText();
    link_.write(t.isEmpty() ? QVariant() : QVariant(t));
}

} // namespace zenka::ui
