#pragma once
// A window table of a test's own, in the program's shape: the main window's
// entry first, then the windows the test names, each made by its factory the
// first time the program asks for it and owned by the table. While it lives
// the windows reach each other through it, as in the program.
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zenka::test {

// The table entry of a window class: the class's own name, made with `new T`.
template <class T>
WindowFactoryEntry windowEntry()
{
    const char *name = T::staticMetaObject.className();
    if (const char *colon = std::strrchr(name, ':'))
        name = colon + 1;
    return {name, []() -> QWidget * { return new T; }};
}

// Every window of the program's table but the main window as an empty
// dialog, leaving out those named in `absent`.
inline std::vector<WindowFactoryEntry> emptyDialogEntries(const QStringList &absent = {})
{
    std::vector<WindowFactoryEntry> entries;
    for (const WindowFactoryEntry &e : windowCreationTable())
        if (std::strcmp(e.className, "TFormFomenu") != 0 && !absent.contains(QLatin1String(e.className)))
            entries.push_back({e.className, []() -> QWidget * { return new QDialog; }});
    return entries;
}

class OwnWindowTable {
public:
    // Without a main window entry first, one without a factory goes before
    // the others (the test makes its main window itself).
    explicit OwnWindowTable(std::vector<WindowFactoryEntry> entries) : table_(std::move(entries))
    {
        if (table_.empty() || std::strcmp(table_.front().className, "TFormFomenu") != 0)
            table_.insert(table_.begin(), {"TFormFomenu", nullptr});
        windows_.create(table_);
    }
    OwnWindowTable(const OwnWindowTable &) = delete;
    OwnWindowTable &operator=(const OwnWindowTable &) = delete;

    // The table's window of class T, made now when it is not made yet.
    template <class T>
    T &window()
    {
        auto *w = qobject_cast<T *>(windows_.window(windowClassName(T::staticMetaObject.className())));
        if (!w)
            throw std::logic_error(std::string("no window in the test's table: ") + T::staticMetaObject.className());
        return *w;
    }
    // The class name the table made `w` under; empty for a window not of the table.
    QString nameOf(const QWidget *w) const
    {
        for (const QString &name : windows_.classNames())
            if (windows_.madeWindow(name) == w)
                return name;
        return {};
    }
    StartupWindows &windows() { return windows_; }

private:
    std::vector<WindowFactoryEntry> table_;
    StartupWindows windows_;
};

} // namespace zenka::test
