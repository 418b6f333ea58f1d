#include "platform/ui/DBMemo.h"

#include "platform/db/ColumnWidth.h"
#include "platform/ui/WidthLimit.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <algorithm>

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

void DBMemo::setVisibleLines(int lines)
{
    lines_ = std::max(lines, 1);
    fitLines();
}

void DBMemo::fitLines()
{
    if (lines_ == 0)
        return;
    // The lines under the text's top margin, inside the frame. (The margin
    // under the text is no blank band: a longer text runs on into it, and
    // its next line would show its top there.)
    setFixedHeight(fontMetrics().lineSpacing() * lines_ + int(std::ceil(document()->documentMargin())) + 2 * frameWidth());
}

void DBMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitLines();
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
    QString t = toPlainText();
    // A text column takes as many characters as it holds: what is typed or
    // pasted past that is left out where it went in, as a one-line edit does.
    const db::Field *f = field();
    int size = f && f->dataType() == db::FieldType::String ? f->size() : 0;
    // The column may have been widened elsewhere since the rows were read.
    if (size > 0 && t.size() > size)
        size = db::ColumnWidthOnServer(*f);
    if (size > 0 && t.size() > size) {
        QTextCursor cursor = textCursor();
        const int excess = int(t.size()) - size;
        const int at = std::max(0, cursor.position() - excess);
        t.remove(at, excess);
        showing_ = true;
        setPlainText(t);
        showing_ = false;
        cursor = textCursor();
        cursor.setPosition(at);
        setTextCursor(cursor);
        showWidthLimit(this, size);
    }
    link_.write(t.isEmpty() ? QVariant() : QVariant(t));
}

} // namespace zenka::ui
