/*
 * Sends a clamped range of pages to a target as one job, and supplies the target that paints them
 * on a QPrinter.
 */
#include "platform/report/PrintTarget.h"

#include "platform/report/Renderer.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

namespace zenka::report {

void printJob(const Document &doc, PrintTarget &target, const QString &jobName, int from, int to)
{
    if (doc.pages.empty())
        return;
    // Numbers outside the document are pulled in: of 5 pages, 0 to 9 prints 1 to 5, and 4 to 2
    // prints page 4 alone.
    from = std::clamp(from, 1, doc.pageCount());
    to = std::clamp(to, from, doc.pageCount());
    target.beginJob(jobName);
    for (int i = from; i <= to; ++i)
        target.newPage(doc.pages[size_t(i - 1)]);
    target.endJob();
}

PrinterTarget::PrinterTarget(QPrinter &printer) : printer_(printer) {}
PrinterTarget::~PrinterTarget() = default;

void PrinterTarget::beginJob(const QString &jobName)
{
    printer_.setDocName(jobName);
    printer_.setFullPage(true);
    painter_.reset();
}

void PrinterTarget::newPage(const Page &page)
{
    // Set before the painter begins or the sheet is turned, as it takes effect on the page started
    // next.
    printer_.setPageLayout(page.pageLayout());
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            painter_.reset();
            throw std::runtime_error(("A nyomtató nem indítható: " + printer_.printerName()).toStdString());
        }
    } else {
        printer_.newPage();
    }
    paintPage(*painter_, page);
}

void PrinterTarget::endJob()
{
    if (painter_)
        painter_->end();
    painter_.reset();
}

} // namespace zenka::report
