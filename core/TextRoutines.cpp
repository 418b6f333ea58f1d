#include "core/TextRoutines.h"

#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace zenka {

namespace {

// The Hungarian capital map; anything not listed maps to itself.
QChar capital(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u - u'a' + u'A'));
    switch (u) {
    case u'á': return QChar(u'Á');
    case u'é': return QChar(u'É');
    case u'í': return QChar(u'Í');
    case u'ó': return QChar(u'Ó');
    case u'ö': return QChar(u'Ö');
    case u'ő': return QChar(u'Ő');
    case u'ú': return QChar(u'Ú');
    case u'ü': return QChar(u'Ü');
    case u'ű': return QChar(u'Ű');
    default: return c;
    }
}

// Blanks and control characters, as trimmed from names and search texts.
bool isTrimmed(QChar c) { return c.unicode() <= u' '; }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString UpperCaseHu(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = capital(c);
    return result;
}

QString CapitalizeWords(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == u' ' || result[i - 1] == u'-')
            result[i] = capital(result[i]);
    }
    return result;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString CapitalizeFirst(const QString &text)
{
    QString result = TrimBlanks(text);
    if (!result.isEmpty())
        result[0] = capital(result[0]);
    return result;
}

QString DateToText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1. %2. %3.")
        .arg(date.year())
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}

QString FormatTaj(const QString &separator, const QString &taj)
{
    QString digits = taj;
    if (separator != QStringLiteral("*") && !separator.isEmpty())
        digits.remove(separator);
    return digits.mid(0, 3) + u'-' + digits.mid(3, 3) + u'-' + digits.mid(6, 3);
}

QString TajDigits(const QString &taj)
{
    QString digits;
    for (const QChar c : taj)
        if (c.isDigit())
            digits += c;
    return digits;
}

namespace {

// The characters of a TAJ number without its blanks and hyphens.
QString tajCharacters(const QString &taj)
{
    QString digits = taj;
    digits.remove(u' ');
    digits.remove(u'-');
    return digits;
}

// The check digit of nine ASCII digits. Weights 7,3,7,3,...; the check digit
// is 10 - (sum mod 10), with 10 for a remainder of 0. This equals the
// published rule (weights 3,7,... and the check digit is the sum mod 10),
// since both weighted sums add up to ten times the digit sum.
bool checkDigitHolds(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (digits[i].unicode() - u'0') * (i % 2 == 0 ? 7 : 3);
    int r = sum % 10;
    if (r == 0)
        r = 10;
    return digits[8].unicode() - u'0' == 10 - r;
}

} // namespace

bool TajIsValid(const QString &taj)
{
    const QString digits = tajCharacters(taj);
    return digits.size() == 9 && std::all_of(digits.begin(), digits.end(), isAsciiDigit) && checkDigitHolds(digits);
}

bool IsValidTaj(const QString &taj)
{
    const QString digits = tajCharacters(taj);
    if (digits.size() != 9)
        return false;
    const bool allDigits = std::all_of(digits.begin(), digits.begin() + 8, isAsciiDigit);
    if (!allDigits)
        ui::showMessage(QStringLiteral("Az érték nem konvertálható számmá az ellenőrzés érdekében!"));
    const QChar ninth = digits[8];
    if (!isAsciiDigit(ninth))
        throw ConversionError(QStringLiteral("'%1' nem érvényes egész szám").arg(ninth));
    // A number with a letter in it is never valid, whatever the partial sum gives.
    return allDigits && checkDigitHolds(digits);
}

QString MakeSortKey(const QString &outline)
{
    QString rest = outline + u'.';
    QString result;
    qsizetype dot;
    while ((dot = rest.indexOf(u'.')) >= 0) {
        const QString part = rest.left(dot);
        if (part.size() == 1)
            result += u'0';
        result += part + u'.';
        rest.remove(0, dot + 1);
    }
    return result;
}

QString ReverseString(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = text.size();
    while (i > 0) {
        // Keep a surrogate pair in its own order.
        if (i >= 2 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate()) {
            result += text[i - 2];
            result += text[i - 1];
            i -= 2;
        } else {
            result += text[i - 1];
            --i;
        }
    }
    return result;
}

QString JoinedParts(const QStringList &parts)
{
    QStringList shown;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            shown << p;
    return shown.join(QStringLiteral(", "));
}

} // namespace zenka
