#pragma once
// Plain text routines shared by every subsystem: Hungarian capitals, the printed
// date, the TAJ number (social-security number) and its check digit, the outline
// sort key, string reversal and the joined address parts.
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zenka {

// A text that should have been a number is not one. The text is the Hungarian
// message the caller's error box shows.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// Every character through the Hungarian capital map: a..z and the accented
// vowels á é í ó ö ő ú ü ű become capitals; every other character stays as it is.
QString UpperCaseHu(const QString &text);

// The first character and each one right after a blank or a hyphen go through
// the capital map; nothing is ever lowered ("kovács-nagy éva" → "Kovács-Nagy Éva").
QString CapitalizeWords(const QString &text);

// Removes blanks and control characters from both ends.
QString TrimBlanks(const QString &text);

// Trims blanks and control characters from both ends, then capitalises the
// first character ("  ödön " → "Ödön").
QString CapitalizeFirst(const QString &text);

// "yyyy. MM. dd." with the year written without leading zeros; an invalid
// (null) date is the zero date and gives an empty text.
QString DateToText(const QDate &date);

// Cuts a TAJ number into the groups "123-456-789". Every occurrence of the
// separator is removed first, unless the separator is "*".
QString FormatTaj(const QString &separator, const QString &taj);

// Checks the TAJ check digit (blanks and hyphens ignored). A non-digit among the
// first eight characters shows a message and makes the number invalid; a ninth
// character that is not a digit throws ConversionError.
bool IsValidTaj(const QString &taj);
// The same check without a word: false for anything but nine digits (blanks
// and hyphens ignored) whose check digit holds. For routines that name the
// rows they found instead of asking (an import).
bool TajIsValid(const QString &taj);

// The digits of a TAJ number as typed ("123-456-789 " gives "123456789"):
// two spellings of one number compare equal by them.
QString TajDigits(const QString &taj);

// Outline number to a text key that sorts numerically: each part gets a leading
// zero when it has one character, and each ends with "." ("1.5.23" → "01.05.23.").
QString MakeSortKey(const QString &outline);

// The characters in reverse order (surrogate pairs are kept together).
QString ReverseString(const QString &text);

// The parts that are not blank joined by ", ": an address without its postcode
// prints as "Szeged, Fő utca 1.", not ", Szeged, Fő utca 1.".
QString JoinedParts(const QStringList &parts);

} // namespace zenka
