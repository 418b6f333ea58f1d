/*
 * Reads a field map from the Import folder: load() decodes the file and cuts it into lines, and
 * fromLines() turns each line that is not a comment into a pair. Lines without a separator are
 * kept as pairs, so a later binding can report them.
 */
#include "journals/migration/FieldMap.h"

#include "core/AppSettings.h"
#include "journals/migration/CopyStopped.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QRegularExpression>

namespace zenka {

namespace {
const QString kSeparator = QStringLiteral(" - ");
constexpr int kNewNameLength = 999;
} // namespace

FieldMap FieldMap::fromLines(const QString &name, const QStringList &lines)
{
    FieldMap map;
    map.name_ = name;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &text = lines[i];
        if (text.startsWith(QLatin1Char(';')))
            continue;
        Pair pair;
        // Comment lines are counted too, so the number fits the file.
        pair.line = i + 1;
        // The first separator decides: "A - b - c" gives the old name "A" and the new name "b -
        // c".
        const qsizetype at = text.indexOf(kSeparator);
        if (at >= 0) {
            pair.separated = true;
            pair.oldName = text.left(at);
            pair.newName = text.mid(at + kSeparator.size(), kNewNameLength);
        } else {
            pair.oldName = text;
        }
        map.pairs_.push_back(std::move(pair));
    }
    return map;
}

QString FieldMap::path(const QString &name) { return programFilePath(QStringLiteral("Import/") + name); }

FieldMap FieldMap::load(const QString &name)
{
    const QString file = path(name);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw CopyStopped(QStringLiteral("A(z) %1 mezőmegfeleltetési állomány nem olvasható!").arg(file));
    // Lines end with CR LF or LF; a last line break does not start an empty line.
    QString text = files::IniFile::decode(f.readAll());
    // Only one break is cut: a file ending in two leaves an empty line, which becomes a pair.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    QStringList lines;
    if (!text.isEmpty())
        lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    return fromLines(name, lines);
}

} // namespace zenka
