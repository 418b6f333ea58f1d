/*
 * Does exact decimal arithmetic on a 128-bit count of units and a scale, the number of digits
 * after the point: 12.50 is 1250 units at scale 2. Text and doubles both enter through parse,
 * which returns an empty optional for what it cannot hold, while arithmetic that overflows throws
 * a DbError. Sums first bring both sides to the larger scale; wherever digits are dropped, the
 * result is rounded half away from zero.
 */
#include "platform/db/Decimal.h"

#include "platform/db/DbError.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zenka::db {

// QVariant puts larger or more strictly aligned types on the heap. A plain __int128 member,
// aligned to 16 bytes on x86-64, would fail the second condition.
static_assert(sizeof(Decimal) <= 3 * sizeof(void *) && alignof(Decimal) <= alignof(double),
              "a QVariant holds a Decimal in place");

namespace {

using Units = __int128;

// Not checked for overflow: 10^38 is the last power that fits, so callers must keep n within that.
Units pow10(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void tooBig()
{
    throw DbError(QStringLiteral("A szám túl sok számjegyből áll, a művelet nem végezhető el!"));
}

Units mul(Units a, Units b)
{
    Units r;
    if (__builtin_mul_overflow(a, b, &r))
        tooBig();
    return r;
}

Units add(Units a, Units b)
{
    Units r;
    if (__builtin_add_overflow(a, b, &r))
        tooBig();
    return r;
}

Units absolute(Units v) { return v < 0 ? -v : v; }

// q = n / d rounded half away from zero (d != 0).
Units divideRounded(Units n, Units d)
{
    // Division truncates toward zero, and the remainder decides the step away from it: -7 / 2
    // gives q = -3 and r = 1, so q becomes -4. Comparing r with |d| - r avoids doubling r, which
    // could overflow. The sign comes from n and d because q may be 0.
    Units q = n / d;
    const Units r = absolute(n % d);
    if (r >= absolute(d) - r)
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

// The QVariant conversions that Field::asFloat, asInteger and the like use.
const bool converters = [] {
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, qlonglong>(&Decimal::toLongLong);
    QMetaType::registerConverter<Decimal, int>([](const Decimal &d) { return int(d.toLongLong()); });
    return true;
}();

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    return parse(latin.constData(), int(latin.size()));
}

// Accepts outer spaces, a sign, digits with one point or comma, and an exponent. Trailing zeros
// count into the scale: 1,50 becomes 150 units at scale 2.
std::optional<Decimal> Decimal::parse(const char *t, int n)
{
    int i = 0;
    while (i < n && t[i] == ' ')
        ++i;
    while (n > i && t[n - 1] == ' ')
        --n;
    bool negative = false;
    if (i < n && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    Units units = 0;
    int scale = 0;
    int digitCount = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            // Zeros after the point must not be skipped, as they raise the scale: 0.05 ends as 5
            // units at scale 2.
            if (units == 0 && c == '0' && !point) {
                ++digitCount;   // a leading zero adds nothing
                continue;
            }
            Units next;
            if (__builtin_mul_overflow(units, Units(10), &next) || __builtin_add_overflow(next, Units(c - '0'), &next))
                return std::nullopt;
            units = next;
            ++digitCount;
            if (point)
                ++scale;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            // Leaves i on the odd character: an exponent is read below, anything else fails the i
            // != n test.
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < n && (t[i] == '-' || t[i] == '+'))
            negExp = t[i++] == '-';
        if (i == n)
            return std::nullopt;
        int e = 0;
        for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
            e = e * 10 + (t[i] - '0');
            // Stops a long run of exponent digits before e can overflow.
            if (e > 2 * kMaxScale)
                return std::nullopt;
        }
        // An exponent moves the point through the scale while it can; only the excess multiplies
        // the units: 1.5e3 has 15 units at scale 1, so they are multiplied by 10^2 to 1500 at
        // scale 0.
        if (negExp) {
            scale += e;
        } else if (e <= scale) {
            scale -= e;
        } else {
            Units shifted;
            if (e - scale > kMaxScale || __builtin_mul_overflow(units, pow10(e - scale), &shifted))
                return std::nullopt;
            units = shifted;
            scale = 0;
        }
    }
    // Too many decimals are refused here, not rounded.
    if (i != n || scale > kMaxScale)
        return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        throw DbError(QStringLiteral("'%1' nem érvényes szám").arg(v));
    // The shortest text that reads back as the same double: 0.1 becomes 1 unit at scale 1, not its
    // long binary expansion.
    const QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (const auto d = parse(s))
        return *d;
    // Reached by finite values that parse cannot hold, such as 1e300.
    tooBig();
}

QString Decimal::digits(QChar point, bool trimZeros) const
{
    Units v = absolute(units());
    QString s;
    int places = scale_;
    // Only zeros after the point go: 1200 at scale 2 shows as 12, while 100 at scale 0 stays 100.
    if (trimZeros)
        while (places > 0 && v % 10 == 0) {
            v /= 10;
            --places;
        }
    // Runs at least once, so zero still gives a digit.
    do {
        s.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v != 0);
    if (places > 0) {
        // Pads so that a digit stands before the point: 5 units at scale 2 become 005, then 0.05.
        if (s.size() <= places)
            s.prepend(QString(places - s.size() + 1, QLatin1Char('0')));
        s.insert(s.size() - places, point);
    }
    if (units() < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Decimal::toString() const { return digits(QLatin1Char('.'), false); }
QString Decimal::toDisplayString() const { return digits(QLatin1Char(','), true); }

double Decimal::toDouble() const { return std::strtod(toString().toLatin1().constData(), nullptr); }

// Rounds to a whole number, so 2.5 gives 3, and values beyond the range return the nearest limit
// instead of throwing.
qlonglong Decimal::toLongLong() const
{
    const Units whole = rounded(0).units();
    if (whole > Units(std::numeric_limits<qlonglong>::max()))
        return std::numeric_limits<qlonglong>::max();
    if (whole < Units(std::numeric_limits<qlonglong>::min()))
        return std::numeric_limits<qlonglong>::min();
    return qlonglong(whole);
}

// Only ever raises the scale, so the value stays exact; a smaller scale returns the number
// unchanged, and dropping digits is left to rounded().
Decimal Decimal::withScale(int scale) const
{
    if (scale <= scale_)
        return *this;
    if (scale > kMaxScale)
        tooBig();
    return Decimal(mul(units(), pow10(scale - scale_)), scale);
}

void Decimal::align(Decimal &a, Decimal &b)
{
    const int s = std::max(a.scale_, b.scale_);
    a = a.withScale(s);
    b = b.withScale(s);
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    // Whole parts first, then the fractions at a common scale: no overflow.
    const Units wa = a.units() / pow10(a.scale_);
    const Units wb = b.units() / pow10(b.scale_);
    if (wa != wb)
        return wa < wb ? -1 : 1;
    // The remainder keeps the sign of the units, so negatives order correctly: -1.5 and -1.25
    // share the whole part -1, then -50 < -25 gives -1. 1.5 and 1.50 compare equal.
    const int s = std::max(a.scale_, b.scale_);
    const Units fa = (a.units() % pow10(a.scale_)) * pow10(s - a.scale_);
    const Units fb = (b.units() % pow10(b.scale_)) * pow10(s - b.scale_);
    return fa == fb ? 0 : (fa < fb ? -1 : 1);
}

Decimal Decimal::rounded(int places) const
{
    // A negative count of places is taken as 0; more places than the scale has only add zeros.
    places = std::clamp(places, 0, kMaxScale);
    if (places >= scale_)
        return withScale(places);
    return Decimal(divideRounded(units(), pow10(scale_ - places)), places);
}

Decimal Decimal::divided(const Decimal &by, int places) const
{
    if (by.units() == 0)
        throw DbError(QStringLiteral("Nullával nem lehet osztani!"));
    places = std::clamp(places, 0, kMaxScale);
    // (ua / 10^sa) / (ub / 10^sb) * 10^p = ua * 10^(sb + p) / (ub * 10^sa)
    const int up = by.scale_ + places;
    Units num = units();
    Units den = by.units();
    // Only the difference of the two powers is multiplied in, on one side, which keeps the numbers
    // small. 1 / 0.03 to 2 places: up is 4, 10000 / 3 rounds to 3333, the result is 33.33.
    if (up >= scale_)
        num = mul(num, pow10(up - scale_));
    else
        den = mul(den, pow10(scale_ - up));
    return Decimal(divideRounded(num, den), places);
}

Decimal Decimal::operator-() const { return Decimal(-units(), scale_); }

Decimal operator+(const Decimal &a, const Decimal &b)
{
    Decimal x = a, y = b;
    Decimal::align(x, y);
    return Decimal(add(x.units(), y.units()), x.scale_);
}

Decimal operator-(const Decimal &a, const Decimal &b) { return a + (-b); }

Decimal operator*(const Decimal &a, const Decimal &b)
{
    const int scale = a.scale_ + b.scale_;
    // Scales add up: 1.25 * 0.5 is 625 units at scale 3. The full product must fit in 128 bits, as
    // it is rounded only afterwards, when its scale exceeds kMaxScale.
    const Decimal product(mul(a.units(), b.units()), scale);
    return scale > Decimal::kMaxScale ? product.rounded(Decimal::kMaxScale) : product;
}

} // namespace zenka::db
