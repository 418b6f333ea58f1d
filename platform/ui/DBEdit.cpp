#include "platform/ui/DBEdit.h"

#include "platform/db/ColumnWidth.h"
#include "platform/db/Values.h"
#include "platform/ui/WidthLimit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace zenka::ui {

namespace {

// Sees each key before the edit: a character or a paste past the field's
// size asks the server for the column's width first (widened elsewhere:
// the edit takes more, and the assignment takes the new width), and what
// still does not fit is refused with a tip saying so.
class WidthGuard : public QObject {
public:
    explicit WidthGuard(DBEdit *edit) : QObject(edit), edit_(edit) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            check(*static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    void check(const QKeyEvent &key)
    {
        db::Field *f = edit_->field();
        if (!f || f->size() <= 0 || !edit_->inputMask().isEmpty() || edit_->isReadOnly())
            return;
        QString added;
        if (key.matches(QKeySequence::Paste))
            added = QGuiApplication::clipboard()->text();
        else if (!key.text().isEmpty() && key.text().at(0).isPrint())
            added = key.text();
        const int length = int(edit_->text().size() - edit_->selectedText().size() + added.size());
        if (added.isEmpty() || length <= edit_->maxLength())
            return;
        // A width found unchanged is not asked again at every further key.
        if (!unchanged_.isValid() || unchanged_.elapsed() > 2000) {
            const int width = db::ColumnWidthOnServer(*f);
            if (width == 0 || width > edit_->maxLength()) {
                const int at = edit_->cursorPosition();
                const int from = edit_->selectionStart(), selected = int(edit_->selectedText().size());
                edit_->setMaxLength(width == 0 ? 32767 : width);
                if (selected > 0)
                    edit_->setSelection(from, selected);
                else
                    edit_->setCursorPosition(at);
                unchanged_.invalidate();
            } else {
                unchanged_.start();
            }
        }
        if (length > edit_->maxLength())
            showWidthLimit(edit_, edit_->maxLength());
    }

    DBEdit *edit_;
    QElapsedTimer unchanged_;
};

// While a letter starts its row's edit: the first window the start shows
// (a pick list) gets the letter once it runs, in its focused control, as if it
// had been open when the letter was typed.
class WindowShownWatch : public QObject {
public:
    explicit WindowShownWatch(const QKeyEvent &key) : key_(key.key()), modifiers_(key.modifiers()), text_(key.text())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowShownWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool shown() const { return shown_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (shown_ || event->type() != QEvent::Show)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return false;
        shown_ = true;
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, key = key_, modifiers = modifiers_, text = text_] {
            if (!window || !window->isVisible())
                return;
            QWidget *target = window->focusWidget() ? window->focusWidget() : window.data();
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QCoreApplication::sendEvent(target, &release);
        });
        return false;
    }

private:
    int key_;
    Qt::KeyboardModifiers modifiers_;
    QString text_;
    bool shown_ = false;
};

} // namespace

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(&link_, &FieldLink::changed, this, &DBEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
    installEventFilter(new WidthGuard(this));
    refresh();
}

DBEdit::DBEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBEdit(parent)
{
    bind(dataset, fieldName);
}

void DBEdit::setEditMask(const QString &mask)
{
    mask_ = EditMask::parse(mask);
    unmasked_ = false;
    setInputMask(mask_.isEmpty() ? QString() : mask_.qtMask());
    refresh();
}

QSize DBEdit::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    if (mask_.isEmpty())
        return size;
    // The line edit's margin of two pixels and a blank as wide on either side,
    // the cursor, the text margins, then the style's frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins() + contentsMargins();
    const int text = fontMetrics().horizontalAdvance(mask_.filledText()) + 8 + 1 + margins.left() + margins.right();
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, size.height()), this);
    size.setWidth(std::max(size.width(), needed.width()));
    return size;
}

void DBEdit::setDataReadOnly(bool readOnly)
{
    dataReadOnly_ = readOnly;
    refresh();
}

QString DBEdit::fieldText() const
{
    db::Field *f = field();
    if (!f)
        return {};
    const QString t = f->asString();
    return mask_.isEmpty() ? t : mask_.editText(t);
}

void DBEdit::refresh()
{
    db::Field *f = field();
    setReadOnly(!link_.canModify() || dataReadOnly_);
    const bool textField = f && (f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo);
    // Setting the length puts the text in again (and the caret at its end).
    const int length = textField && f->size() > 0 ? f->size() : 32767;
    if (mask_.isEmpty() && maxLength() != length)
        setMaxLength(length);

    // Digits only where the field is a number.
    int kind = 0;
    if (f && mask_.isEmpty()) {
        switch (f->dataType()) {
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::LargeInt:
            kind = 1;
            break;
        case db::FieldType::Float:
        case db::FieldType::Decimal:
            kind = 2;
            break;
        default:
            break;
        }
    }
    if (kind != validatorKind_) {
        const QValidator *old = validator();
        setValidator(nullptr);
        delete old;
        validatorKind_ = kind;
        if (kind == 1)
            setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), this));
        else if (kind == 2)
            setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*[,.]?\\d*")), this));
    }

    pending_ = false;
    if (!mask_.isEmpty()) {
        const QString stored = f && !f->isNull() ? f->asString() : QString();
        // A value the mask cannot show stays as stored; the edit keeps it
        // unmasked while the user edits it, until another value is shown.
        const bool unmasked = !mask_.fits(stored) || (unmasked_ && !stored.isEmpty() && text() == stored);
        if (unmasked != unmasked_) {
            unmasked_ = unmasked;
            setInputMask(unmasked ? QString() : mask_.qtMask());
            setMaxLength(unmasked && textField && f->size() > 0 ? f->size() : 32767);
            showText(unmasked ? stored : fieldText());
            return;
        }
        if (unmasked_) {
            if (text() != stored)
                showText(stored);
            return;
        }
        // Compare what is stored, so that the caret stays while typing.
        const QVariant shown = mask_.storedValue(displayText());
        const bool storedNull = !f || f->isNull();
        if (shown.toString() != stored || shown.isNull() != storedNull)
            showText(fieldText());
        return;
    }
    const QString t = fieldText();
    if (text() != t)
        showText(t);
}

void DBEdit::showText(const QString &text)
{
    setText(text);
    // A long text shown from its beginning; the caret of a focused edit stays
    // where setText puts it (a value written while the user types).
    if (!hasFocus())
        setCursorPosition(0);
}

bool DBEdit::valueOfText(QVariant &value) const
{
    if (!mask_.isEmpty() && !unmasked_) {
        value = mask_.storedValue(displayText());
        return true;
    }
    const QString t = text();
    if (t.isEmpty()) {
        value = QVariant();
        return true;
    }
    db::Field *f = field();
    if (f && f->dataType() != db::FieldType::String && f->dataType() != db::FieldType::Memo) {
        try {
            value = db::coerce(f->dataType(), t);
        } catch (const std::exception &) {
            return false;
        }
        return true;
    }
    value = t;
    return true;
}

void DBEdit::userEdited(const QString &)
{
    if (!link_.active())
        return;
    if (!link_.edit())
        return;
    QVariant v;
    if (!valueOfText(v)) {
        pending_ = true;
        return;
    }
    pending_ = false;
    link_.write(v);
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    const bool letter = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    db::Field *f = field();
    if (letter && f && !isReadOnly() && link_.canModify() && !f->dataset().isEditing()) {
        bool started = false, shown = false;
        {
            WindowShownWatch watch(*event);
            started = link_.edit();
            shown = watch.shown();
        }
        if (!started || shown) {
            // Refused (the guard said why), or the letter went to the window shown.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // Text that never became a valid value goes back to the field's.
    if (pending_)
        refresh();
    QLineEdit::focusOutEvent(event);
}

} // namespace zenka::ui
