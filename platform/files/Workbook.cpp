/*
 * Recognises a workbook by its first bytes and passes requests for sheets to the reader for that
 * format. The constructor either throws or fills exactly one of the two reader pointers, and the
 * other methods choose by testing xlsx alone. Creating a reader and reading a sheet both go
 * through readerStep, so callers get a message naming the file.
 */
#include "platform/files/Workbook.h"

#include "platform/files/XlsReader.h"
#include "platform/files/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

namespace zenka::files {

namespace {

// Runs a reader's step: its own WorkbookError passes; any other standard
// exception (memory refused for a damaged part's claims) is the damaged
// workbook's message, never the exception's English text.
template <class Step>
auto readerStep(const QString &shown, Step step) -> decltype(step())
{
    try {
        // Stands before the general handler so that a reader's more exact message reaches the
        // caller unchanged.
        return step();
    } catch (const WorkbookError &) {
        throw;
    } catch (const std::exception &) {
        throw damagedWorkbook(shown);
    }
}

} // namespace

struct Workbook::Impl {
    std::unique_ptr<XlsxReader> xlsx;
    std::unique_ptr<XlsReader> xls;

    QStringList names() const { return xlsx ? xlsx->sheetNames() : xls->sheetNames(); }
    WorkbookSheet sheet(int index) const { return xlsx ? xlsx->sheet(index) : xls->sheet(index); }
};

Workbook::Workbook(const QString &path) : d(std::make_unique<Impl>()), shown_(QFileInfo(path).fileName())
{
    QFile file(path);
    if (!file.exists())
        throw WorkbookError(QStringLiteral("Nem található a(z) %1 munkafüzet!").arg(shown_).toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("A(z) %1 munkafüzet nem nyitható meg!").arg(shown_).toStdString());
    // An empty file yields no bytes, matches neither signature and ends in the "not an Excel
    // workbook" error.
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04"))
        d->xlsx = readerStep(shown_, [&] { return std::make_unique<XlsxReader>(path); });
    else if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        d->xls = readerStep(shown_, [&] { return std::make_unique<XlsReader>(path); });
    else
        throw WorkbookError(QStringLiteral("A(z) %1 nem Excel munkafüzet!").arg(shown_).toStdString());
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Workbook::~Workbook() = default;

QStringList Workbook::sheetNames() const { return d->names(); }

bool Workbook::hasSheet(const QString &name) const { return d->names().contains(name); }

WorkbookSheet Workbook::sheet(const QString &name) const
{
    // The match is exact, including case, and the position in the name list is the index the
    // reader expects.
    const int index = int(d->names().indexOf(name));
    if (index < 0)
        throw WorkbookError(
            QStringLiteral("A(z) %1 munkafüzetben nincs „%2” munkalap!").arg(shown_, name).toStdString());
    return readerStep(shown_, [&] { return d->sheet(index); });
}

WorkbookSheet Workbook::activeSheet() const
{
    return readerStep(shown_, [&] { return d->sheet(d->xlsx ? d->xlsx->activeSheet() : 0); });
}

} // namespace zenka::files
