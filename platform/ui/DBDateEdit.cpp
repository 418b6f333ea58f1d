#include "platform/ui/DBDateEdit.h"

#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace zenka::ui {

namespace {
const QString kMask = QStringLiteral("0000. 00. 00.;_");
// The edit's positions: a digit where the layout has '0', a separator elsewhere.
const QString kLayout = QStringLiteral("0000. 00. 00.");
constexpr int kPastLastDigit = 12;

bool isSeparatorAt(int i) { return i >= 0 && i < kLayout.size() && kLayout[i] != QLatin1Char('0'); }

QIcon calendarIcon()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 11, 10);
    p.fillRect(2, 3, 10, 3, QColor(180, 40, 40));
    for (int y = 7; y <= 10; y += 3)
        for (int x = 3; x <= 9; x += 3)
            p.drawPoint(x, y);
    return QIcon(pm);
}
} // namespace

DBDateEdit::DBDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(kMask);
    QAction *pick = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    connect(pick, &QAction::triggered, this, &DBDateEdit::showCalendar);
    connect(&link_, &FieldLink::changed, this, &DBDateEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, &DBDateEdit::userEdited);
    lastShown_ = text();
}

DBDateEdit::DBDateEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBDateEdit(parent)
{
    bind(dataset, fieldName);
}

int DBDateEdit::digitCount() const
{
    int n = 0;
    for (QChar c : text())
        if (c.isDigit())
            ++n;
    return n;
}

QDate DBDateEdit::date() const
{
    if (digitCount() != 8)
        return {};
    return QDate::fromString(text(), format());
}

bool DBDateEdit::isEmpty() const { return digitCount() == 0; }

bool DBDateEdit::holdsImpossibleDate() const { return digitCount() == 8 && !date().isValid(); }

void DBDateEdit::warnImpossibleDate()
{
    warnedText_ = text();
    showWarning(QStringLiteral("A(z) %1 nem létező dátum!").arg(text()), QStringLiteral("Hibás dátum"));
}

void DBDateEdit::watchSaves()
{
    db::Dataset *d = link_.dataset();
    if (watched_ == d)
        return;
    if (watched_)
        watched_->beforePost.remove(this);
    watched_ = d;
    if (!d)
        return;
    // The row is saved with what the edit shows: a whole date still being
    // typed is stored first; an impossible one refuses the save, saying so
    // each time, and stays for the user to correct.
    d->beforePost.add(
        [this](db::Dataset &) {
            if (!pending_)
                return;
            if (holdsImpossibleDate()) {
                warnImpossibleDate();
                db::abortOperation();
            }
            if (!store()) {
                pending_ = false;   // an incomplete date: the row keeps its value
                refresh();
            }
        },
        this);
}

bool DBDateEdit::store()
{
    const int digits = digitCount();
    if (digits != 0 && digits != 8)
        return false;
    const QDate d = date();
    if (digits == 8 && !d.isValid())
        return false;
    pending_ = false;
    warnedText_.clear();
    if (!link_.write(d.isValid() ? QVariant(d) : QVariant()))
        return false;
    return true;
}

void DBDateEdit::typeSeparator(QChar c)
{
    if (hasSelectedText())
        return;
    const int pos = cursorPosition();
    // Already past it: the edit moves over the separators after a full group.
    for (int i = pos - 1; isSeparatorAt(i); --i)
        if (kLayout[i] == c)
            return;
    // Just before it: on to the next group of digits.
    if (isSeparatorAt(pos)) {
        bool here = false;
        int next = pos;
        for (; isSeparatorAt(next); ++next)
            here = here || kLayout[next] == c;
        if (here)
            setCursorPosition(next);
    }
    // Among the digits of a group the layout has no separator: nothing moves.
}

void DBDateEdit::display(const QDate &d)
{
    const QString t = d.isValid() ? d.toString(format()) : QString();
    if (date() != d || (d.isNull() && !isEmpty()))
        setText(t);
    pending_ = false;
    if (text() != lastShown_) {
        lastShown_ = text();
        emit changed();
    }
}

void DBDateEdit::setDate(const QDate &d)
{
    if (link_.dataset()) {
        pending_ = false;
        if (!link_.write(d.isValid() ? QVariant(d) : QVariant()))
            return;
        refresh();
        return;
    }
    display(d);
}

void DBDateEdit::setDataReadOnly(bool readOnly)
{
    dataReadOnly_ = readOnly;
    refresh();
}

void DBDateEdit::refresh()
{
    watchSaves();
    if (!link_.dataset()) {
        setReadOnly(dataReadOnly_);
        return;
    }
    setReadOnly(!link_.canModify() || dataReadOnly_);
    // What the user typed and is not stored yet stays while the row is edited.
    if (pending_ && link_.editing())
        return;
    pending_ = false;
    warnedText_.clear();
    db::Field *f = field();
    display(f && !f->isNull() ? f->asDate() : QDate());
}

void DBDateEdit::userEdited()
{
    const int digits = digitCount();
    if (!link_.dataset()) {
        pending_ = digits != 0 && !date().isValid();
    } else {
        if (!link_.edit())
            return;
        // A date is stored once it is typed to its end (or the edit is left,
        // or the row saved), never a date on the way to the one meant: "02"
        // typed over "12. 16." is not 02. 16.
        pending_ = true;
        if (digits == 0 || (digits == 8 && cursorPosition() >= kPastLastDigit)) {
            if (holdsImpossibleDate()) {
                // Refused before anything is stored, with its message.
                if (warnedText_ != text())
                    warnImpossibleDate();
            } else if (!store()) {
                return;
            }
        }
    }
    if (text() != lastShown_) {
        lastShown_ = text();
        emit changed();
    }
}

void DBDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Delete empties the field (DateEditKeyDown): nothing typed is kept for it.
    if (event->key() == Qt::Key_Delete && link_.dataset())
        pending_ = false;
    emit keyDown(event->key(), event->modifiers());
    // The separators are typed as they are shown: where the layout has them
    // the edit moves on to the next group, elsewhere they do nothing, and the
    // digits never move into other positions.
    const QString typed = event->text();
    if (!isReadOnly() && typed.size() == 1 && (typed[0] == QLatin1Char('.') || typed[0] == QLatin1Char(' ')) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeSeparator(typed[0]);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && pending_ && link_.dataset() &&
        !holdsImpossibleDate())
        store();
    QLineEdit::keyPressEvent(event);
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (pending_ && holdsImpossibleDate()) {
        // Kept as typed, so that the user can correct it; a popup or another
        // window taking the focus is not the user leaving the edit.
        const Qt::FocusReason reason = event->reason();
        if (warnedText_ != text() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            warnImpossibleDate();
    } else if (pending_) {
        // A whole date is stored; an incomplete one gives way to the field's.
        if (!link_.dataset())
            display({});
        else if (!store()) {
            pending_ = false;
            refresh();
        }
    }
    QLineEdit::focusOutEvent(event);
}

void DBDateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (date().isValid())
        calendar->setSelectedDate(date());
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate &d) {
        popup->close();
        setDate(d);
    });
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate &d) {
        popup->close();
        setDate(d);
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

void DBDateEdit::useStandardHandlers()
{
    connect(this, &DBDateEdit::changed, this, [this] { UpdateDateEditColor(*this); });
    connect(this, &DBDateEdit::keyDown, this,
            [this](int key, Qt::KeyboardModifiers mods) { DateEditKeyDown(*this, key, mods); });
    UpdateDateEditColor(*this);
}

// ------------------------------------------------------------ the handlers

void UpdateDateEditColor(DBDateEdit &edit)
{
    db::Dataset *d = edit.link().dataset();
    if (!d || !d->active())
        return;
    db::Field *f = edit.field();
    const bool hasValue = f && !f->isNull();
    setEditColor(&edit, hasValue ? colorFromBgr(0x00BFC197) : systemWindowColor());
}

void DateEditKeyDown(DBDateEdit &edit, int key, Qt::KeyboardModifiers)
{
    db::Dataset *d = edit.link().dataset();
    if (!d || !d->active() || key != Qt::Key_Delete)
        return;
    db::Field *f = edit.field();
    if (!f)
        return;
    if (!guarded([&] {
            if (!d->isEditing())
                d->edit();
            f->clear();
        }))
        return;
    if (d->state() != db::DatasetState::Insert) {
        auto *q = qobject_cast<db::Query *>(d);
        try {
            db::runInTransaction(q ? q->connection() : nullptr, [d] { d->post(); });
        } catch (const std::exception &e) {
            // Rolled back; the row stays in editing.
            reportSaveFailure(e, d->objectName(), *d);
        }
    }
    UpdateDateEditColor(edit);
}

} // namespace zenka::ui
