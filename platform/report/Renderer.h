#pragma once
// Paints prepared pages: on any painter (preview images), on any paged device
// (QPdfWriter, QPrinter), or into a PDF file.
#include "platform/report/Document.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace zenka::report {

// Paints one page with the painter's origin at the paper's top left corner;
// the scale comes from the painter's device resolution.
void paintPage(QPainter &painter, const Page &page);
// The page as a white image at `dpi` dots per inch.
QImage pageImage(const Page &page, double dpi);
// Paints pages `from` to `to` (1-based, inclusive; to < 1: the last page),
// each with its own paper size and orientation. False when the device cannot start.
bool printPages(const Document &doc, QPagedPaintDevice &device, int from = 1, int to = 0);
// Writes the whole document into one PDF file. False when it cannot be written.
bool writePdf(const Document &doc, const QString &fileName);
// A PDF file name: ".pdf" is appended only when the name does not end with it.
QString pdfFileName(const QString &name);

} // namespace zenka::report
