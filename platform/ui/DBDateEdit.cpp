#include "platform/ui/DBDateEdit.h"

#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zenka::ui {

namespace {
const QString kMask = QStringLiteral("0000. 00. 00.;_");
// The edit's positions: a digit where the layout has '0', a separator elsewhere.
const QString kLayout = QStringLiteral("0000. 00. 00.");
constexpr int kPastLastDigit = 12;
constexpr QChar kBlank = QLatin1Char('_');
// The first digits of the month and the day.
constexpr int kMonth = 6;
constexpr int kDay = 10;

bool isSeparatorAt(int i) { return i >= 0 && i < kLayout.size() && kLayout[i] != QLatin1Char('0'); }
bool isGroupStart(int i) { return i == kMonth || i == kDay; }
bool isSeparatorKey(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); }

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

bool DBDateEdit::holdsIncompleteDate() const
{
    const int digits = digitCount();
    return digits != 0 && digits != 8;
}

void DBDateEdit::warnBadDate()
{
    warnedText_ = displayText();
    const QString text = holdsImpossibleDate() ? QStringLiteral("A(z) %1 nem létező dátum!")
                                               : QStringLiteral("A(z) %1 nem teljes dátum!");
    showWarning(text.arg(warnedText_), QStringLiteral("Hibás dátum"));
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
    // typed is stored first; an incomplete or impossible one refuses the save,
    // saying so each time (but not twice for one leaving of the edit that
    // the save itself caused), and stays for the user to correct.
    d->beforePost.add(
        [this](db::Dataset &) {
            if (!pending_)
                return;
            closeGroup(false);
            if (holdsImpossibleDate() || holdsIncompleteDate()) {
                if (!toldOnLeaving_ || warnedText_ != displayText())
                    warnBadDate();
                db::abortOperation();
            }
            if (!store())
                db::abortOperation();   // the failed write was reported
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

void DBDateEdit::showTyped(const QString &text, int cursor)
{
    setText(text);
    setCursorPosition(cursor);
}

bool DBDateEdit::closeGroup(bool always)
{
    const int pos = cursorPosition();
    const QString shown = displayText();
    if (!isGroupStart(pos - 1) || !shown[pos - 1].isDigit() || (!always && shown[pos] != kBlank))
        return false;
    QString closed = shown;
    closed[pos] = shown[pos - 1];
    closed[pos - 1] = QLatin1Char('0');
    showTyped(closed, pos - 1 == kMonth ? kDay : int(kLayout.size()));   // the mask puts 12 back to 11
    return true;
}

void DBDateEdit::typeSeparator(QChar c)
{
    if (hasSelectedText())
        return;
    // After the first digit of a month or day: the group is closed.
    if (closeGroup(true)) {
        freshGroup_ = isGroupStart(cursorPosition());
        userEdited();
        return;
    }
    const int pos = cursorPosition();
    // Already past it: the edit moves over the separators after a full group.
    for (int i = pos - 1; isSeparatorAt(i); --i)
        if (kLayout[i] == c) {
            freshGroup_ = isGroupStart(pos);
            return;
        }
    // Just before it: on to the next group of digits.
    if (isSeparatorAt(pos)) {
        bool here = false;
        int next = pos;
        for (; isSeparatorAt(next); ++next)
            here = here || kLayout[next] == c;
        if (here) {
            setCursorPosition(next);
            freshGroup_ = isGroupStart(next);
        }
    }
    // Among the digits of a group the layout has no separator: nothing moves.
}

void DBDateEdit::pasteDate(const QString &pasted)
{
    if (isReadOnly())
        return;
    if (isEmpty() && !hasSelectedText())
        setCursorPosition(0);
    for (QChar c : pasted.trimmed()) {
        int key = 0;
        if (c.isDigit() && c.unicode() < 128)
            key = Qt::Key_0 + c.digitValue();
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        else
            continue;   // what the mask would not take
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        keyPressEvent(&press);
    }
    if (closeGroup(false))
        userEdited();
}

void DBDateEdit::display(const QDate &d)
{
    const QString t = d.isValid() ? d.toString(format()) : QString();
    // A date put in from the row puts the caret before its first digit, as a
    // Windows edit does: a date typed next (a new row's today, say) replaces
    // it from the year on instead of being lost past the mask's end.
    if (date() != d || (d.isNull() && !isEmpty())) {
        setText(t);
        setCursorPosition(0);
    } else if (!hasFocus()) {
        setCursorPosition(0);
    }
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
        link_.dataset()->noteTyped();
        // A date is stored once it is typed to its end (or the edit is left,
        // or the row saved), never a date on the way to the one meant: "02"
        // typed over "12. 16." is not 02. 16.
        pending_ = true;
        if (digits == 0 || (digits == 8 && cursorPosition() >= kPastLastDigit)) {
            if (holdsImpossibleDate()) {
                // Refused before anything is stored, with its message.
                if (warnedText_ != displayText())
                    warnBadDate();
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
    const bool freshGroup = std::exchange(freshGroup_, false);
    const int key = event->key();
    // Delete empties the field (DateEditKeyDown): nothing typed is kept for it.
    if (key == Qt::Key_Delete && link_.dataset())
        pending_ = false;
    emit keyDown(key, event->modifiers());
    if (key == Qt::Key_Delete && standardHandlers_ && link_.active()) {
        event->accept();   // the handler has cleared the field, or the guard refused it
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDate(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // The separators are typed as they are shown (typeSeparator).
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isReadOnly() && plain && typed.size() == 1 && isSeparatorKey(typed[0])) {
        typeSeparator(typed[0]);
        event->accept();
        return;
    }
    // The first digit of a group begun after a separator empties the group.
    if (!isReadOnly() && plain && freshGroup && typed.size() == 1 && typed[0].isDigit() && !hasSelectedText() &&
        isGroupStart(cursorPosition())) {
        QString cleared = displayText();
        cleared[cursorPosition()] = kBlank;
        cleared[cursorPosition() + 1] = kBlank;
        showTyped(cleared, cursorPosition());
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pending_ && link_.dataset()) {
        if (closeGroup(false))
            userEdited();
        if (pending_ && !holdsImpossibleDate() && !holdsIncompleteDate())
            store();
    }
    QLineEdit::keyPressEvent(event);
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    // A popup or another window taking the focus is not the user leaving.
    const Qt::FocusReason reason = event->reason();
    const bool left = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    freshGroup_ = false;
    if (pending_ && left && closeGroup(false))
        userEdited();
    if (pending_ && (holdsImpossibleDate() || holdsIncompleteDate())) {
        // Kept as typed, so that the user can correct it.
        if (left && warnedText_ != displayText()) {
            warnBadDate();
            // A save that moved the focus out says it no second time.
            toldOnLeaving_ = true;
            QTimer::singleShot(0, this, [this] { toldOnLeaving_ = false; });
        }
    } else if (pending_) {
        // A whole date (or none) is stored.
        if (link_.dataset())
            store();
        else
            pending_ = false;
    }
    QLineEdit::focusOutEvent(event);
}

void DBDateEdit::mousePressEvent(QMouseEvent *event)
{
    freshGroup_ = false;
    QLineEdit::mousePressEvent(event);
}

void DBDateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's paste reads the date as the keys do.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteKeys =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : menu->actions())
        if (!pasteKeys.isEmpty() && a->text().endsWith(pasteKeys)) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { pasteDate(QGuiApplication::clipboard()->text()); });
        }
    menu->popup(event->globalPos());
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
    standardHandlers_ = true;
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
    if (!d || !d->active() || key != Qt::Key_Delete || !edit.field() || edit.isReadOnly())
        return;
    // A typed change: the guard first, the save left to the row's save path.
    edit.setDate({});
    UpdateDateEditColor(edit);
}

} // namespace zenka::ui
