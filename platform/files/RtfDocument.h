#pragma once
// The settings a rich-text document of the program starts with, and its
// files: RTF read and written by RtfReader and RtfWriter, other files read
// as plain text.
#include <QString>

class QTextDocument;

namespace zenka::files {

class RtfDocument {
public:
    // Default tab stops every 720 twips, Arial 12 points.
    static void prepare(QTextDocument &doc);
    static void setDefaultTabStop(QTextDocument &doc, double units);

    // Loads a file into the document: RTF as rich text, anything else as
    // plain text (UTF-8, or Windows-1250 when it is not valid UTF-8). False
    // with a Hungarian message when the file cannot be read or holds no text.
    static bool load(const QString &path, QTextDocument &doc, QString *error = nullptr);
    // Writes the document as RTF, replacing the file. False with a message.
    static bool save(const QString &path, const QTextDocument &doc, QString *error = nullptr);
};

} // namespace zenka::files
