/*
 * Hands a caller's values to a window through Qt's property system, so the caller needs no
 * knowledge of the window's class. Each setter fixes one property name, or four for a booking, and
 * goes through setOption for the write and its bool result.
 */
#include "core/startup/WindowOptions.h"

#include "platform/system/ProgramLog.h"

#include <QDate>
#include <QMetaProperty>
#include <QWidget>

namespace zenka {

namespace {
bool setOption(QWidget *window, const char *name, const QVariant &value)
{
    if (!window)
        return false;
    const QMetaObject *meta = window->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index >= 0 && meta->property(index).write(window, value))
        return true;
    system::ProgramLog::write(QStringLiteral("WindowOptions"),
                              QStringLiteral("A(z) %1 ablaknak nincs %2 beállítása.")
                                  .arg(window->objectName(), QString::fromLatin1(name)));
    return false;
}
} // namespace

bool setSelectMode(QWidget *window, bool selectMode) { return setOption(window, "SelectMode", selectMode); }

bool setHelpContextNo(QWidget *window, int topic) { return setOption(window, "HelpContextNo", topic); }

bool setKeepRecipient(QWidget *window, bool keep) { return setOption(window, "KeepRecipient", keep); }

bool setBooking(QWidget *window, const QString &subject, const QString &text, const QDate &date)
{
    // The && chain stops at the first option that fails, so at most one log line is written;
    // options set before it keep their new values.
    return setOption(window, "BookingMode", true) && setOption(window, "BookingSubject", subject) &&
           setOption(window, "BookingText", text) && setOption(window, "BookingDate", date);
}

} // namespace zenka
