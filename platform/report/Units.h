#pragma once
// Report geometry is given in millimetres. Pages are painted in "report units"
// of a tenth of a point (720 per inch), so that a font of 10 pt is exactly 100
// units high on every device and the same layout reaches preview, printer and PDF.

namespace zenka::report {

inline constexpr double kUnitsPerInch = 720.0;
inline constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

// Millimetres to report units and back.
inline constexpr double units(double mm) { return mm * kUnitsPerMm; }
inline constexpr double millimetres(double u) { return u / kUnitsPerMm; }

// Screen pixels of the old layouts (96 per inch) in millimetres, for pen
// widths and positions copied from a layout drawn on screen.
inline constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

} // namespace zenka::report
