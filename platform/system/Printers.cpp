/*
 * Answers printer questions from the installed service or from a Qt one that reads the list and
 * the default printer once and keeps them. That read runs on a thread begun by startLoading() or,
 * if none was begun, inside the first question; load() joins both ways.
 */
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

std::shared_ptr<void> startLoadingPrinters()
{
    if (installedService)
        return {};
    qtPrinters().startLoading();
    // The pointer is null but still carries its deleter, which runs when the last copy goes.
    return std::shared_ptr<void>(nullptr, [](void *) { qtPrinters().finishLoading(); });
}

void QtPrinters::startLoading()
{
    // The future is valid from the start of a loading until get() takes its answer, so a repeated
    // call starts no second thread.
    if (m_loaded || m_loading.valid())
        return;
    m_loading = std::async(std::launch::async, [] {
        return Answer{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
    });
}

void QtPrinters::load()
{
    if (m_loaded)
        return;
    if (m_loading.valid()) {
        Answer answer = m_loading.get();
        m_printers = std::move(answer.printers);
        m_default = std::move(answer.defaultPrinter);
    } else {
        m_printers = QPrinterInfo::availablePrinterNames();
        m_default = QPrinterInfo::defaultPrinterName();
    }
    m_loaded = true;
}

QStringList QtPrinters::printers()
{
    load();
    return m_printers;
}

QString QtPrinters::defaultPrinter()
{
    load();
    return m_default;
}

bool QtPrinters::select(const QString &name)
{
    // The match is case-sensitive; find() turns a name in other letter case into the installed
    // spelling.
    if (name.isEmpty() || !printers().contains(name))
        return false;
    m_selected = name;
    return true;
}

QString QtPrinters::current() { return m_selected.isEmpty() ? defaultPrinter() : m_selected; }

} // namespace zenka::system
