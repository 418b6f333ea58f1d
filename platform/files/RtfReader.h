#pragma once
// Reads Rich Text Format into a QTextDocument: fonts with their character
// sets (\'hh through the font's code page, \uN with its fallback skipped),
// colours, bold, italic, underline, alignment, first-line, left and right
// indents, paragraph spacing, tab stops (720-twip default stops), page
// breaks, and bullets and numbers as the text their writer put before the
// paragraph. Field results are kept and their instructions dropped; tables
// come as text (a tab after each cell, a paragraph per row); pictures,
// objects, headers, footers, style sheets, unknown \* groups and the other
// destinations are skipped.
//
// The reader is tolerant: unbalanced braces, a cut-off file and unknown
// control words give what could be read; nothing in the input makes it
// crash or loop (the nesting depth, numbers and skip counts are bounded).
//
// Lengths: indents, spacing and tab stops are held in the document's layout
// units at 96 dots per inch (a twip is 1/15 of a unit); font sizes in points.
#include <QByteArray>

class QTextDocument;

namespace zenka::files {

class RtfReader {
public:
    // Whether the bytes start (after blanks) with "{\rtf".
    static bool isRtf(const QByteArray &data);
    // Replaces the document's content with what the RTF data holds.
    static void read(const QByteArray &data, QTextDocument &doc);
};

// The layout units of a length in twips, and back.
constexpr double unitsFromTwips(int twips) { return twips / 15.0; }
int twipsFromUnits(double units);

} // namespace zenka::files
