#pragma once
// What the character boxes of the bacteriology request sheet hold: each
// function gives one character per box (a blank for a box left empty), taken
// from the stored values by the sheet's positions; characters past the last
// box are kept, for the boxes to continue. Texts are counted in
// characters as written (an accented letter takes one box).
#include <QDate>
#include <QString>
#include <QStringList>

namespace zenka::bakter {

// Characters at the 1-based `positions` of `text`; a blank past its end.
QString CharactersAt(const QString &text, std::initializer_list<int> positions);

// "Beküldő kód:": the user's identifier, a box for each of the ten
// characters its column holds.
inline constexpr int SenderCodeBoxes = 10;
QString SenderCode(const QString &alairasAntsz);
// The doctor's stamp number, a box for each of the 20 characters its column
// holds: its characters without blanks, "-" and "/" ("1234-5" and "12345"
// fill the same boxes).
inline constexpr int StampNumberBoxes = 20;
QString StampNumber(const QString &alairasPecsetszam);
// The patient's name in 25 boxes.
inline constexpr int PatientNameBoxes = 25;
QString PatientName(const QString &nev);
// The patient's name in rows of 25 boxes: a name longer than one row breaks
// at the last blank the first row holds, when the rest fits the next row
// (else after the 25th character), so a name of the column's 50 characters
// takes two rows; each row is padded to 25.
QStringList PatientNameRows(const QString &nev);
// The birth date in 8 boxes: year, month and day as DateToText writes them.
QString BirthDate(const QDate &birth);
// The postcode in 4 boxes.
QString Postcode(const QString &isz);
// The journal number in 11 boxes: the eight date digits, then the day's
// counter of up to three digits, skipping the "/" ("20240105/3" gives
// "202401053  ", "20240105/100" gives "20240105100").
inline constexpr int JournalNumberBoxes = 11;
QString JournalNumber(const QString &naploszam);

// The six care types, in the order the sheet prints them.
const QStringList &CareTypes();

} // namespace zenka::bakter
