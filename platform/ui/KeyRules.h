#pragma once
// The key conventions of a window. The window sees every key before its
// controls (key preview): keys bound here (function keys, Esc) run their
// action anywhere in the window and are consumed; Enter moves to the next
// control as Tab does, except in a memo (new line) and in a grid (its own
// meaning); F9 moves to the next page of the window's page control that is
// shown (a hidden page is stepped over).
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QKeyEvent;
class QTabWidget;
class QWidget;

namespace zenka::ui {

class KeyRules : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    explicit KeyRules(QWidget *window);
    ~KeyRules() override;

    // Runs `action` for the key anywhere in the window; with a condition only
    // while it holds (otherwise the key goes on to the control). A second
    // binding of the same key replaces the first.
    void bind(int key, Action action, Condition when = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void unbind(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool isBound(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    // Enter as Tab (on by default).
    bool enterAsTab = true;
    // F9 moves to the next shown and enabled page of this page control (from
    // the last to the first); with a condition only while it holds.
    void setPageControl(QTabWidget *pages, Condition when = {});

    // Controls in which Enter keeps its own meaning: memos, grids, and a
    // control whose property kKeepsEnterProperty is true.
    static bool keepsEnter(const QWidget *control);
    static constexpr const char *kKeepsEnterProperty = "keepsEnter";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        int key;
        Qt::KeyboardModifiers modifiers;
        Action action;
        Condition when;
    };
    bool handle(QWidget *receiver, QKeyEvent *event);

    QPointer<QWidget> window_;
    QPointer<QTabWidget> pages_;
    std::vector<Binding> bindings_;
};

} // namespace zenka::ui
