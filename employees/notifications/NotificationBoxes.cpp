/*
 * Turns stored texts and dates into strings of fixed width, one character for each printed box,
 * without touching a dataset or a form. Most of the text functions end in Characters, which cuts
 * and pads. ZeroPadded pads on the left instead, and the dates are formatted directly. Separators
 * are dropped before positions are counted, so the offsets hold for either way of storing a
 * number.
 */
#include "employees/notifications/NotificationBoxes.h"

#include <algorithm>

namespace zenka::bejelentes {

namespace {
QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}
} // namespace

QString Characters(const QString &text, int from, int count)
{
    // Composed form: an accented letter typed as letter and accent is one box.
    return text.normalized(QString::NormalizationForm_C).mid(from - 1, count).leftJustified(count, QLatin1Char(' '));
}

QString Code(const QString &item, int width)
{
    return Characters(item.trimmed(), 1, width);
}

QString ZeroPadded(const QString &text, int width)
{
    // The cut comes before the padding, so the result has `width` characters for a longer text
    // too: "7" at width 3 gives "007".
    return text.trimmed().left(width).rightJustified(width, QLatin1Char('0'));
}

QString Frequency(const QString &text)
{
    return text.trimmed().isEmpty() ? blanks(2) : ZeroPadded(text, 2);
}

QString DateBoxes(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : blanks(8);
}

QString YearMonthBoxes(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMM")) : blanks(6);
}

TaxNumber TaxNumberBoxes(const QString &adoszam)
{
    const QString d = digitsOf(adoszam);
    return {Characters(d, 1, 8), Characters(d, 9, 1), Characters(d, 10, 2)};
}

QString TaxIdentifierBoxes(const QString &adoazonosito)
{
    QString characters = adoazonosito;
    characters.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    return Characters(characters, 1, TaxIdentifierBoxCount);
}

QString BranchCode(const QString &ksh)
{
    // With "12345678-8621-113-01" the digits run on as 123456788621..., and positions 9 to 12 give
    // "8621".
    return Characters(digitsOf(ksh), 9, 4);
}

QString SexBox(const QString &neme)
{
    const QString n = neme.trimmed();
    if (n.isEmpty())
        return blanks(1);
    return n.startsWith(QLatin1Char('N'), Qt::CaseInsensitive) ? QStringLiteral("2") : QStringLiteral("1");
}

int MeasureNumber(const QString &intezkedes)
{
    const QString code = Code(intezkedes);
    bool ok = false;
    // An empty item reaches this as a single blank, which toInt refuses, so it gives 0 like a
    // number outside 1 to 5.
    const int n = code.toInt(&ok);
    return ok && n >= 1 && n <= 5 ? n : 0;
}

ParameterColumn Column(const std::vector<BioParameter> &rows)
{
    ParameterColumn column;
    // The cut is worked out before the subtraction, so `left` can't go below zero: 6 rows give 4
    // lines and left 2, 3 rows give 3 lines and left 0.
    const std::size_t shown = std::min<std::size_t>(rows.size(), ParameterLines);
    column.lines.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shown));
    column.left = static_cast<int>(rows.size() - shown);
    return column;
}

} // namespace zenka::bejelentes
