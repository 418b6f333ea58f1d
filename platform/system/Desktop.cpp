/*
 * Sends requests to open an address or a local file to the installed service, falling back to a Qt
 * one built on first use.
 */
#include "platform/system/Desktop.h"

#include <QDesktopServices>

namespace zenka::system {

namespace {
// Not owned: a service must stay alive for as long as it is installed.
DesktopService *installedService = nullptr;

DesktopService &qtDesktop()
{
    static QtDesktop service;
    return service;
}
} // namespace

bool DesktopService::openFile(const QString &path) { return openUrl(QUrl::fromLocalFile(path)); }

DesktopService &DesktopService::installed() { return installedService ? *installedService : qtDesktop(); }
void DesktopService::install(DesktopService *s) { installedService = s; }

bool QtDesktop::openUrl(const QUrl &url) { return url.isValid() && QDesktopServices::openUrl(url); }

} // namespace zenka::system
