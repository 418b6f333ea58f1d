/*
 * Turns the text the server sends into QVariants, and QVariants back into parameter text or text
 * for the screen. A result column's type OID first gives its field type and width, and that field
 * type then decides how each value's text is parsed. Assignments take another way in: they are
 * converted to the field's storage type or refused with a DbError. The storage types returned when
 * reading and those named for conversion have to agree, since a value already of the right type is
 * passed on unchanged. The functions keep no state between calls.
 */
#include "platform/db/Values.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zenka::db {

namespace {
// Type OIDs of the built-in server types the program uses.
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
    kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184, kNumeric = 1700
};

// Checks nothing: the caller makes sure that n characters exist and that they are digits.
inline int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Reads fixed positions (yyyy-MM-dd) and ignores what follows the tenth character, so a whole
// timestamp can be passed in. Shorter text, "infinity" and "-infinity" among it, gives a null
// date.
QDate parseDate(const char *t, int len)
{
    if (len < 10)
        return {};
    const int y = digits(t, 4), m = digits(t + 5, 2), d = digits(t + 8, 2);
    // A day the server gives is a valid one from year 1 on: its Julian day
    // is counted here (days from the civil date, March-based years) rather
    // than through the calendar's checks; anything else goes through QDate.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 28)
        return QDate(y, m, d);
    // January and February count as the end of the previous year, which puts a leap day last,
    // where it shifts no other month. Only days 1 to 28 get here, so the month's length needs no
    // check.
    const int ya = m <= 2 ? y - 1 : y;
    const int era = ya / 400;
    const int yoe = ya - era * 400;
    // For 2024-03-01: era 5, year of era 24, doy 0, doe 24 * 365 + 6 = 8766, so the Julian day is
    // 730485 + 8766 + 1721120 = 2460371.
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return QDate::fromJulianDay(qint64(era) * 146097 + doe + 1721120);
}

QTime parseTime(const char *t, int len)
{
    if (len < 8)
        return {};
    int ms = 0;
    if (len > 9 && t[8] == '.') {
        // At most three decimals are read, and further ones are cut off, not rounded: ".123456"
        // gives 123. Fewer are padded with zeros: ".5" reads 5 with n = 1, then becomes 500.
        int n = 0;
        for (int i = 9; i < len && i < 12 && t[i] >= '0' && t[i] <= '9'; ++i, ++n)
            ms = ms * 10 + (t[i] - '0');
        for (; n < 3; ++n)
            ms *= 10;
    }
    return QTime(digits(t, 2), digits(t + 3, 2), digits(t + 6, 2), ms);
}

// The server's integer text ("-12", "305") read in place; false for what
// needs the C library (more digits than fit surely, a sign, spaces).
template <typename Int, int kMostDigits>
bool parseWhole(const char *t, int len, Int &out)
{
    const bool negative = len > 0 && t[0] == '-';
    const int from = negative ? 1 : 0;
    // The digit limit is what keeps the loop below from overflowing: nine digits fit any int,
    // eighteen any qlonglong.
    if (len - from < 1 || len - from > kMostDigits)
        return false;
    Int v = 0;
    for (int i = from; i < len; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so the one comparison
        // rejects both sides of the digit range.
        const unsigned d = unsigned(t[i]) - unsigned('0');
        if (d > 9)
            return false;
        v = v * 10 + Int(d);
    }
    // Written only on success; after false the caller's variable is still unset.
    out = negative ? -v : v;
    return true;
}

bool isAscii(const char *t, int len)
{
    std::uint64_t high = 0;
    int i = 0;
    for (; i + 8 <= len; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, as the text may start at any address.
        std::memcpy(&w, t + i, sizeof w);
        high |= w;
    }
    for (; i < len; ++i)
        high |= std::uint64_t(static_cast<unsigned char>(t[i]));
    // The bytes were only OR-ed together, so one test of each byte's top bit answers for the whole
    // text, whatever the byte order.
    return (high & 0x8080808080808080ull) == 0;
}
} // namespace

QString serverString(const char *t, int len)
{
    // Plain ASCII (codes, numbers, most words) is widened without decoding.
    if (len > 0 && isAscii(t, len))
        return QString::fromLatin1(t, len);
    // Empty text comes this way too.
    return QString::fromUtf8(t, len);
}

FieldType fieldTypeOf(Oid type)
{
    switch (type) {
    case kBool: return FieldType::Boolean;
    case kInt2: return FieldType::SmallInt;
    case kInt4: case kOid: return FieldType::Integer;
    case kInt8: return FieldType::LargeInt;
    case kFloat4: case kFloat8: return FieldType::Float;
    case kNumeric: return FieldType::Decimal;
    case kDate: return FieldType::Date;
    case kTime: return FieldType::Time;
    case kTimestamp: case kTimestamptz: return FieldType::DateTime;
    case kBytea: return FieldType::Blob;
    case kText: return FieldType::Memo;
    // The character types end here along with every type not listed, whose values are then kept as
    // the server's text.
    default: return FieldType::String;
    }
}

int fieldSizeOf(Oid type, int typmod)
{
    switch (type) {
    // The modifier counts four more than the declared width: varchar(20) has 24, which gives 20.
    // Without a declared width it is -1, which gives 0.
    case kVarchar: case kBpchar: return typmod > 4 ? typmod - 4 : 0;
    case kName: return 63;
    case kChar: return 1;
    default: return 0;
    }
}

// The text must end in a zero byte even though its length is given, because the C library calls
// below read up to the end of the number and know no length.
QVariant fromServerText(FieldType type, const char *t, int len)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        return serverString(t, len);
    case FieldType::SmallInt:
    case FieldType::Integer: {
        int v;
        // 2147483647 is a valid int but has ten digits, so it goes through strtol.
        return parseWhole<int, 9>(t, len, v) ? v : int(std::strtol(t, nullptr, 10));
    }
    case FieldType::LargeInt: {
        qlonglong v;
        return parseWhole<qlonglong, 18>(t, len, v) ? v : qlonglong(std::strtoll(t, nullptr, 10));
    }
    case FieldType::Boolean:
        return len > 0 && t[0] == 't';
    case FieldType::Float:
        return std::strtod(t, nullptr);
    case FieldType::Decimal:
        // NaN or a number too long for the type stays readable as its text.
        if (const auto d = Decimal::parse(t, len))
            return QVariant::fromValue(*d);
        // A Decimal field's variant can therefore hold a QString, so check its type before taking
        // a Decimal out.
        return QString::fromLatin1(t, len);
    case FieldType::Date:
        return parseDate(t, len);
    case FieldType::Time:
        return parseTime(t, len);
    case FieldType::DateTime:
        // The time starts after the date and one separator. parseTime stops at the first character
        // that is no decimal digit, so a zone offset such as "+01" is not applied and the clock
        // time stays as the server wrote it.
        return QDateTime(parseDate(t, len), len > 11 ? parseTime(t + 11, len - 11) : QTime(0, 0));
    case FieldType::Blob: {
        // bytea in hex output form: \x0a1b...
        if (len >= 2 && t[0] == '\\' && t[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(t + 2, len - 2));
        return QByteArray(t, len);
    }
    }
    return {};
}

QByteArray toServerText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // Decimal's type id is only known at run time, so it cannot be a case label and is compared
    // before the switch.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString().toLatin1();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits bring any double back unchanged; 0.1 goes out as
        // 0.10000000000000001.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return "\\x" + v.toByteArray().toHex();
    default:
        return v.toString().toUtf8();
    }
}

QString displayText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDisplayString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy. MM. dd."));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy. MM. dd. H:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("H:mm:ss"));
    case QMetaType::Double:
        // Fifteen digits hide the binary remainder that toServerText has to keep: 0.1 + 0.2 shows
        // as 0,3.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        return v.toString();
    }
}

// Keep this in step with fromServerText: coerce takes a value of the type named here as already
// converted.
QMetaType metaTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer: return QMetaType(QMetaType::Int);
    case FieldType::LargeInt: return QMetaType(QMetaType::LongLong);
    case FieldType::Boolean: return QMetaType(QMetaType::Bool);
    case FieldType::Float: return QMetaType(QMetaType::Double);
    case FieldType::Decimal: return QMetaType::fromType<Decimal>();
    case FieldType::Date: return QMetaType(QMetaType::QDate);
    case FieldType::Time: return QMetaType(QMetaType::QTime);
    case FieldType::DateTime: return QMetaType(QMetaType::QDateTime);
    case FieldType::Blob: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

QVariant coerce(FieldType type, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QMetaType target = metaTypeOf(type);
    // Comes before the empty-text rule, so an empty text assigned to a text field stays a text and
    // does not become null.
    if (value.metaType() == target)
        return value;
    // An empty text stands for "no value" in every non-text field.
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
        && target.id() != QMetaType::QString)
        return {};
    if (type == FieldType::Date && value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (type == FieldType::Date && value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        // A format has to match the whole text, hence the variants with and without spaces and the
        // closing dot. The second is the form displayText writes, so a displayed date can be read
        // back.
        for (const char *fmt : {"yyyy-MM-dd", "yyyy. MM. dd.", "yyyy.MM.dd", "yyyy. MM. dd", "yyyy.MM.dd."}) {
            const QDate d = QDate::fromString(s, QString::fromLatin1(fmt));
            if (d.isValid())
                return d;
        }
        throw DbError(QStringLiteral("'%1' nem érvényes dátum").arg(s));
    }
    if (type == FieldType::Boolean && value.typeId() == QMetaType::QString) {
        // Lower-casing lets displayText's "True" match. Any other text gives false without an
        // error, unlike the number and date conversions.
        const QString s = value.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("1")
            || s == QLatin1String("igen");
    }
    if (type == FieldType::Float && value.typeId() == QMetaType::QString) {
        bool ok = false;
        // "3,14" is read as 3.14, while "1.234,5" becomes "1.234.5" and is refused, so digit
        // grouping is not accepted.
        const double d = QString(value.toString()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' nem érvényes lebegőpontos érték").arg(value.toString()));
        return d;
    }
    if (type == FieldType::Decimal) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
            return QVariant::fromValue(Decimal(value.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return QVariant::fromValue(Decimal::fromDouble(value.toDouble()));
        default:
            // Types not listed above are parsed from their text form, as a typed-in number is.
            if (const auto d = Decimal::parse(value.toString()))
                return QVariant::fromValue(*d);
            throw DbError(QStringLiteral("'%1' nem érvényes szám").arg(value.toString()));
        }
    }
    if ((type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::LargeInt)
        && value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' nem érvényes egész szám").arg(value.toString()));
        // SmallInt is stored as an int as well, matching metaTypeOf.
        return type == FieldType::LargeInt ? QVariant(n) : QVariant(int(n));
    }
    // convert works in place and clears the variant when it fails, so it gets a copy and the
    // message quotes the original value.
    QVariant v = value;
    if (!v.convert(target))
        throw DbError(QStringLiteral("A(z) '%1' érték nem alakítható át").arg(value.toString()));
    return v;
}

} // namespace zenka::db
