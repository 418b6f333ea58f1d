#pragma once
// An exact decimal number for the server's `numeric` values: a whole number
// of units and the count of decimal places, so 1.10 stays 1.10 and 0.1 + 0.2
// is 0.3. Holds up to 38 significant digits; an operation that would need
// more throws DbError rather than lose digits.
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

namespace zenka::db {

class Decimal {
public:
    Decimal() = default;
    Decimal(int v) : Decimal(Units(v), 0) {}
    Decimal(qlonglong v) : Decimal(Units(v), 0) {}

    // Reads "-12.340", "+3", ".5", "5,1" (a comma counts as the decimal
    // point), "1.5e3"; surrounding spaces are allowed. Nothing else: no
    // thousands separators, no "NaN".
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(const char *text, int length);
    // The shortest decimal that reads back as the same double.
    static Decimal fromDouble(double v);

    // The server's form: a point, every decimal place kept ("1.10").
    QString toString() const;
    // The displayed form: a comma, no trailing zero places ("1,1", "25").
    QString toDisplayString() const;
    double toDouble() const;
    // The whole part, rounded half away from zero.
    qlonglong toLongLong() const;

    int scale() const { return scale_; }
    bool isZero() const { return units() == 0; }
    bool isNegative() const { return units() < 0; }

    // Rounded half away from zero to `places` decimal places (the scale
    // becomes `places`).
    Decimal rounded(int places) const;
    // This divided by `by`, rounded half away from zero to `places` places.
    // Throws DbError when `by` is zero.
    Decimal divided(const Decimal &by, int places) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // By value: 1.10 == 1.1.
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return compare(a, b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compare(a, b) >= 0; }

private:
    using Units = __int128;
    static constexpr int kMaxScale = 38;
    Decimal(Units units, int scale) : hi_(qint64(units >> 64)), lo_(quint64(units)), scale_(scale) {}
    Units units() const { return Units(hi_) * (Units(1) << 64) + Units(lo_); }
    static int compare(const Decimal &a, const Decimal &b);
    // `a` and `b` brought to the same scale.
    static void align(Decimal &a, Decimal &b);
    Decimal withScale(int scale) const;   // only to a larger scale
    QString digits(QChar point, bool trimZeros) const;

    // The units in two halves: 8-byte aligned and 24 bytes in all, so that a
    // QVariant holds a Decimal without allocating.
    qint64 hi_ = 0;
    quint64 lo_ = 0;
    int scale_ = 0;
};

} // namespace zenka::db

Q_DECLARE_METATYPE(zenka::db::Decimal)
