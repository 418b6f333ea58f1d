/*
 * Gives documents their starting font and tab stops and moves them between files and
 * QTextDocument. load chooses by content, not by extension: RTF goes to RtfReader, text without
 * zero bytes is decoded and set as plain text.
 */
#include "platform/files/RtfDocument.h"

#include "platform/files/IniFile.h"
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>

namespace zenka::files {

void RtfDocument::prepare(QTextDocument &doc)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    doc.setDefaultFont(f);
    setDefaultTabStop(doc, unitsFromTwips(720));
}

void RtfDocument::setDefaultTabStop(QTextDocument &doc, double units)
{
    QTextOption o = doc.defaultTextOption();
    o.setTabStopDistance(units);
    doc.setDefaultTextOption(o);
}

bool RtfDocument::load(const QString &path, QTextDocument &doc, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("A(z) %1 állomány nem olvasható!").arg(name);
        return false;
    }
    const QByteArray data = f.readAll();
    // Tested before the zero bytes, since RTF may carry binary data. RtfReader clears and prepares
    // the document itself.
    if (RtfReader::isRtf(data)) {
        RtfReader::read(data, doc);
        return true;
    }
    // Both failures return before the document is touched, so its old content survives.
    if (data.contains('\0')) {
        if (error)
            *error = QStringLiteral("A(z) %1 állomány nem RTF és nem is szöveg, nem tölthető be!").arg(name);
        return false;
    }
    doc.clear();
    prepare(doc);
    doc.setPlainText(IniFile::decode(data));
    doc.setModified(false);
    return true;
}

bool RtfDocument::save(const QString &path, const QTextDocument &doc, QString *error)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only in commit, so a failed write leaves the old file as it
    // was.
    if (f.open(QIODevice::WriteOnly) && f.write(RtfWriter::write(doc)) >= 0 && f.commit())
        return true;
    if (error)
        *error = QStringLiteral("A(z) %1 állomány nem írható!").arg(QFileInfo(path).fileName());
    return false;
}

} // namespace zenka::files
