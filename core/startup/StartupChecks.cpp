/*
 * Decides whether the start-up may go on, first by a lock file and then by the list of printers; a
 * failed check shows its own message and leaves ending the program to the caller.
 */
#include "core/startup/StartupChecks.h"

#include "core/startup/TFormLoad.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace zenka {

QString singleInstanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/ZenkaNet.lock");
}

bool CheckSingleInstance(QLockFile &lock)
{
    // The lock is stale only when its process has ended, never by its age:
    // an instance may run for days.
    lock.setStaleLockTime(0);
    // A timeout of zero makes one attempt and does not wait for the other instance to end.
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return true;
    ui::showMessage(QStringLiteral("Az ZenkaNet program már fut egy példányban!"));
    return false;
}

bool CheckPrinterInstalled(TFormLoad &splash)
{
    if (system::printerService().printers().isEmpty()) {
        // Set before the box opens, so the splash already shows the result behind it.
        splash.setPrinterStatus(QStringLiteral("Nincsen nyomtató telepítve!"));
        ui::showMessage(QStringLiteral("A program működéséhez szükséges egy nyomtatónak telepítve lennie!"));
        return false;
    }
    splash.setPrinterStatus(QStringLiteral("Rendben"));
    return true;
}

} // namespace zenka
