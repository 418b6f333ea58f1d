#pragma once
// Fonts of report items. A layout names the Windows font it was designed with
// (Arial, Tahoma, Times New Roman, ...); printing uses the installed
// metric-compatible font instead, while the layout keeps the requested name.
#include <QColor>
#include <QFont>
#include <QString>

namespace zenka::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    Font() = default;
    Font(QString family, double size, bool bold = false) : family(std::move(family)), size(size), bold(bold) {}

    bool operator==(const Font &) const = default;
    // Shorthands for handlers: a copy with another size or weight.
    Font sized(double s) const { Font f = *this; f.size = s; return f; }
    Font withBold(bool b = true) const { Font f = *this; f.bold = b; return f; }
};

// The installed family that stands in for a requested one ("Tahoma" gives
// "Liberation Sans"); unknown names are returned unchanged.
QString installedFamily(const QString &requested);

// Registers the stand-ins with Qt once, so that rich text documents that name
// Windows fonts are laid out with the same installed fonts.
void installFontSubstitutes();

// The QFont that paints `f` in report units (pixel size = tenths of a point).
QFont toQFont(const Font &f);

} // namespace zenka::report
