/*
 * Normalises class names to the window table's keys and passes each lookup to the live
 * StartupWindows; with none alive the answer is nullptr or false.
 */
#include "core/startup/ProgramWindow.h"

#include "core/startup/Startup.h"

namespace zenka {

namespace {

QString tableName(const QString &className)
{
    // "FormPartner" becomes "TFormPartner"; a name that already begins with a capital T stays as
    // it is.
    return className.startsWith(QLatin1Char('T')) ? className : QLatin1Char('T') + className;
}

} // namespace

QString windowClassName(const char *qualifiedName)
{
    // Section -1 is the last piece, so a name without "::" comes back whole.
    return QString::fromLatin1(qualifiedName).section(QStringLiteral("::"), -1);
}

QWidget *findProgramWindow(const QString &className)
{
    // A window of the program's table is made the first time it is asked for.
    if (StartupWindows *windows = StartupWindows::current())
        return windows->window(tableName(className));
    return nullptr;
}

QWidget *madeProgramWindow(const QString &className)
{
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
