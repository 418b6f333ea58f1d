#pragma once
// How one window reaches another: through the program's window table, which
// makes a window the first time it is asked for. Nothing depends on the other
// window having been opened before.
//
//     if (auto *streets = programWindow<TFormUtcanevek>()) { ... }
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace zenka {

// A window of the program by class name ("TFormPartner", or without its
// leading "T"): the window table's, made now when it is not made yet. nullptr
// while no table lives or the table has none.
QWidget *findProgramWindow(const QString &className);
// The same without making one: nullptr while it has not been made.
QWidget *madeProgramWindow(const QString &className);
// Whether the window table can give that window (made, or with a factory).
bool programCanMake(const QString &className);

// A class's name as the window table holds it ("zenka::TFormFeor" gives "TFormFeor").
QString windowClassName(const char *qualifiedName);

// The program's window of class T, made when it is not made yet; nullptr when
// the program has none (no factory registered).
template <class T>
T *programWindow()
{
    return qobject_cast<T *>(findProgramWindow(windowClassName(T::staticMetaObject.className())));
}

// Whether the program can give its window of class T (made, or with a factory).
template <class T>
bool programCanMake()
{
    return programCanMake(windowClassName(T::staticMetaObject.className()));
}

// The program's window of class T when it has been made already, else nullptr.
template <class T>
T *madeProgramWindow()
{
    return qobject_cast<T *>(madeProgramWindow(windowClassName(T::staticMetaObject.className())));
}

// Shows the program's window of class T modally (a dialog), made when it is
// not made yet; nothing when the program has none.
template <class T>
void execProgramWindow()
{
    if (T *w = programWindow<T>())
        ui::Dialogs::current().exec(*w);
}

} // namespace zenka
