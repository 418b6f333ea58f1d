/*
 * Routes key presses of one window through an application-wide event filter before its controls
 * get them. A press is compared with the list of bindings first, and only a key without a match
 * there can fall to the Enter-as-Tab rule. Returning true from the filter consumes the key, false
 * lets it travel on to the control. The F9 page change is an ordinary entry in the same list, so
 * binding F9 again replaces it.
 */
#include "platform/ui/KeyRules.h"

#include "platform/ui/UiErrors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace zenka::ui {

namespace {
// Drops the keypad flag among others, so a key on the number pad matches a binding made without
// modifiers.
Qt::KeyboardModifiers significant(Qt::KeyboardModifiers m)
{
    return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

KeyRules::KeyRules(QWidget *window) : QObject(window), window_(window)
{
    // Key events reach the application's filters before the control that has
    // the focus: that is where the window previews them.
    qApp->installEventFilter(this);
}

KeyRules::~KeyRules()
{
    // The application object may already be gone when a window is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyRules::bind(int key, Action action, Condition when, Qt::KeyboardModifiers modifiers)
{
    // Keeps at most one binding per key and modifier pair, which lets handle stop at the first
    // match.
    unbind(key, modifiers);
    bindings_.push_back({key, significant(modifiers), std::move(action), std::move(when)});
}

void KeyRules::unbind(int key, Qt::KeyboardModifiers modifiers)
{
    const auto m = significant(modifiers);
    std::erase_if(bindings_, [&](const Binding &b) { return b.key == key && b.modifiers == m; });
}

bool KeyRules::isBound(int key, Qt::KeyboardModifiers modifiers) const
{
    const auto m = significant(modifiers);
    for (const Binding &b : bindings_)
        if (b.key == key && b.modifiers == m)
            return true;
    return false;
}

void KeyRules::setPageControl(QTabWidget *pages, Condition when)
{
    pages_ = pages;
    // Reads pages_ at the key press, not now: once the page control is deleted, F9 does nothing
    // but is still consumed.
    bind(Qt::Key_F9, [this] {
        if (!pages_)
            return;
        // The next page that is offered: hidden and disabled pages are stepped over.
        const int n = pages_->count();
        for (int step = 1; step < n; ++step) {
            // Wraps round: with 4 pages and the last one (3) current, step 1 gives (3 + 1) % 4 =
            // 0. Steps end at n - 1, so the current page is not tried again.
            const int i = (pages_->currentIndex() + step) % n;
            if (pages_->isTabVisible(i) && pages_->isTabEnabled(i)) {
                pages_->setCurrentIndex(i);
                return;
            }
        }
    }, std::move(when));
}

bool KeyRules::keepsEnter(const QWidget *control)
{
    // Climbs the parents because the focus may sit in a child of a grid, such as an open cell
    // editor.
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->property(kKeepsEnterProperty).toBool())
            return true;
        if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
            || qobject_cast<const QAbstractItemView *>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool KeyRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    // A dialog opened over this window is a window of its own, so its keys pass untouched.
    if (receiver->window() != window_)
        return false;
    return handle(receiver, static_cast<QKeyEvent *>(event));
}

bool KeyRules::handle(QWidget *receiver, QKeyEvent *event)
{
    const auto mods = significant(event->modifiers()) & ~Qt::KeypadModifier;
    for (const Binding &b : bindings_) {
        if (b.key != event->key() || b.modifiers != mods)
            continue;
        // Copies: the action may rebind keys. An error of either is reported
        // and the key counts as handled.
        const Condition when = b.when;
        const Action action = b.action;
        bool applies = true;
        if (!guarded([&] { applies = !when || when(); }))
            return true;
        // Leaves before the Enter rule below: a bound Enter whose condition fails reaches the
        // control as Enter, not as Tab.
        if (!applies)
            return false;
        guarded(action);
        return true;
    }
    if (enterAsTab && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !mods) {
        // The window's active control decides, also while the event travels
        // up through the control's parents.
        QWidget *active = window_->focusWidget() ? window_->focusWidget() : receiver;
        if (keepsEnter(active))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab passes through this filter again, so a binding of plain Tab would also run on
        // Enter.
        QApplication::sendEvent(active, &tab);
        return true;
    }
    return false;
}

} // namespace zenka::ui
