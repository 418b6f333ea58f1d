#pragma once
// The error box of the class library: what reaches a control or a button
// handler unhandled is shown as a plain message, except the silent abort that
// handlers raise on purpose. Qt handlers must not let exceptions escape.
#include <exception>
#include <utility>

namespace zenka::ui {

// Shows the error's text in a plain box; a db::Abort shows nothing and goes
// to the program's log.
void reportError(const std::exception &e);

// Runs f; an exception is reported and gives false.
template <class F>
bool guarded(F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception &e) {
        reportError(e);
        return false;
    }
}

} // namespace zenka::ui
