#include "core/startup/ProgramWindow.h"

#include "core/startup/Startup.h"

namespace zenka {

namespace {

QString tableName(const QString &className)
{
    return className.startsWith(QLatin1Char('T')) ? className : QLatin1Char('T') + className;
}

// A top-level window of that class (by its object name, the class name
// without its "T", or by its class): a window built outside the table (a
// test's) is found as the table's would be.
QWidget *topLevelWindow(const QString &className)
{
    const QString instance = className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == instance)
            return w;
        if (windowClassName(w->metaObject()->className()) == className)
            return w;
    }
    return nullptr;
}

} // namespace

QString windowClassName(const char *qualifiedName)
{
    return QString::fromLatin1(qualifiedName).section(QStringLiteral("::"), -1);
}

QWidget *findProgramWindow(const QString &className)
{
    if (QWidget *w = topLevelWindow(className))
        return w;
    // A window of the program's table is made the first time it is asked for.
    if (StartupWindows *windows = StartupWindows::current())
        return windows->window(tableName(className));
    return nullptr;
}

QWidget *madeProgramWindow(const QString &className)
{
    if (QWidget *w = topLevelWindow(className))
        return w;
    if (StartupWindows *windows = StartupWindows::current())
        return windows->madeWindow(tableName(className));
    return nullptr;
}

bool programCanMake(const QString &className)
{
    StartupWindows *windows = StartupWindows::current();
    return windows && windows->canMake(tableName(className));
}

} // namespace zenka
