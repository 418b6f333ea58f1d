#include "platform/system/Printers.h"

#include <QPrinterInfo>

namespace zenka::system {

namespace {

PrinterService *installedService = nullptr;

QtPrinters &qtPrinters()
{
    static QtPrinters service;
    return service;
}

} // namespace

PrinterService &PrinterService::installed() { return installedService ? *installedService : qtPrinters(); }
void PrinterService::install(PrinterService *s) { installedService = s; }

QString PrinterService::find(const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &p : printers())
        if (p.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return {};
}

QStringList QtPrinters::printers() { return QPrinterInfo::availablePrinterNames(); }

QString QtPrinters::defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

bool QtPrinters::select(const QString &name)
{
    if (name.isEmpty() || !printers().contains(name))
        return false;
    m_selected = name;
    return true;
}

QString QtPrinters::current() { return m_selected.isEmpty() ? defaultPrinter() : m_selected; }

} // namespace zenka::system
