#include "core/startup/Application.h"

#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace zenka {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportEscaped(&e, event);
    } catch (...) {
        reportEscaped(nullptr, event);
    }
    return false;
}

void Application::reportEscaped(const std::exception *error, const QEvent *event)
{
    if (error && dynamic_cast<const db::Abort *>(error)) {
        ui::reportError(*error);   // cancelled on purpose: only logged
        return;
    }
    const QString text = error ? db::errorText(*error) : QStringLiteral("Ismeretlen hiba");
    system::ProgramLog::write(QStringLiteral("Eseménykezelő"), error ? db::logText(*error) : text);
    // A box over a window whose painting fails would be followed by the next
    // failing paint: those stay in the log, as do errors while a box of this
    // net is open.
    if (reporting_ || event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
        return;
    const QScopedValueRollback<bool> open(reporting_, true);
    ui::showMessage(text);
}

} // namespace zenka
