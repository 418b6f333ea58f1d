#include "platform/files/ExcelCellText.h"

#include <cmath>

namespace zenka::files {

QString excelNumberText(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("#SZÁM!");
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString excelDateText(const QDateTime &value)
{
    const QTime t = value.time();
    if (!t.isValid() || t == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyy. MM. dd."));
    return value.toString(QStringLiteral("yyyy. MM. dd. H:mm:ss"));
}

QDateTime excelSerialDate(double serial, bool date1904)
{
    // The serial of 31 December 9999 plus one: Excel's dates end there.
    const double end = date1904 ? 2957004 : 2958466;
    if (!(serial >= 0 && serial < end))   // NaN fails both
        return {};
    double days = std::floor(serial);
    // The 1900 system counts a 29 February 1900 that never was: serials from
    // 61 on are one day ahead of the calendar.
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
    if (!date1904 && days >= 61)
        days -= 1;
    const QDate date = base.addDays(static_cast<qint64>(days));
    const long long ms = std::llround((serial - std::floor(serial)) * 86400000.0);
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(ms);
}

QString excelSerialText(double serial, bool date1904)
{
    const QDateTime date = excelSerialDate(serial, date1904);
    return date.isValid() ? excelDateText(date) : excelNumberText(serial);
}

QString excelBoolText(bool value) { return value ? QStringLiteral("IGAZ") : QStringLiteral("HAMIS"); }

} // namespace zenka::files
