#pragma once
// Writes a QTextDocument as Rich Text Format that word processors open:
// Windows-1250 text (\'hh; other characters as \uN with "?" for readers
// without Unicode), a font table with the Central European character set,
// a colour table, and per paragraph its alignment, indents, spacing, tab
// stops and page break, per run its font, size, bold, italic, underline and
// colour. The output depends only on the document, so writing what was read
// from our own output gives the same bytes.
#include <QByteArray>

class QTextDocument;

namespace zenka::files {

class RtfWriter {
public:
    static QByteArray write(const QTextDocument &doc);
};

} // namespace zenka::files
