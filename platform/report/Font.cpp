/*
 * Turns a report font into the QFont that paints it, replacing known Windows families by installed
 * ones. One table serves both routes: toQFont() looks families up directly, while
 * installFontSubstitutes() hands the same pairs to Qt for rich text, which names its fonts itself.
 */
#include "platform/report/Font.h"

#include "platform/report/Units.h"

#include <QHash>
#include <cmath>

namespace zenka::report {

namespace {

const QHash<QString, QString> &substitutes()
{
    // Lower-case Windows family -> installed family of the same widths where one exists.
    static const QHash<QString, QString> map = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"segoe ui", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"verdana", "DejaVu Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"system", "Liberation Sans"},
    };
    return map;
}

} // namespace

QString installedFamily(const QString &requested)
{
    // Trimming and lower case serve the lookup only: " TAHOMA " finds "Liberation Sans", while an
    // unknown name comes back exactly as given.
    auto it = substitutes().constFind(requested.trimmed().toLower());
    return it == substitutes().constEnd() ? requested : it.value();
}

void installFontSubstitutes()
{
    // RichText::layout calls this every time, so later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList windowsNames = {"Arial", "Helvetica", "Tahoma", "MS Sans Serif", "Microsoft Sans Serif",
                                      "Segoe UI", "Arial Narrow", "Verdana", "Times New Roman", "Times",
                                      "MS Serif", "Courier New", "Courier", "System"};
    for (const QString &name : windowsNames)
        QFont::insertSubstitution(name, installedFamily(name));
}

QFont toQFont(const Font &f)
{
    QFont q(installedFamily(f.family));
    // Qt takes whole pixel sizes above zero: 8.25 points become 82.5 units and round to 83, and a
    // size of 0 becomes 1.
    q.setPixelSize(std::max(1, int(std::lround(f.size * kUnitsPerPoint))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    // Unhinted glyphs keep the advances proportional at every resolution.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

} // namespace zenka::report
