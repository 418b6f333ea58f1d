#pragma once
// The texts and choices the employee register's prints share: the month
// names and the kind and year lists of the yearly examination list, the
// qualification texts of the collected examinations, and the items of the
// record sheet's examination choice.
#include <QDate>
#include <QStringList>

#include <optional>

namespace zenka {

// "január" … "december" for 1 … 12, "" otherwise.
QString MonthName(int month);

// The kinds offered for the yearly list, "-" (every kind) first.
const QStringList &ExaminationCountKinds();
// The years offered for the yearly list: `currentYear` down to 2005.
QStringList ExaminationCountYears(int currentYear);
// The chosen year when the text is a whole number (blanks around it allowed).
std::optional<int> ParseCountYear(const QString &text);
// The message for a year that is not a whole number.
QString BadCountYearMessage();

// A boat-crew opinion's qualification: the deck, engine and helper verdicts
// joined by " - ", empty verdicts included.
QString BoatCrewQualification(const QString &fedelzet, const QString &gep, const QString &seged);
// An employability opinion's qualification from its four flags, taken in
// this order, a later set flag replacing an earlier text; "" with none set.
QString EmployabilityQualification(bool foglalkozhat, bool idegfoglkozhat, bool nemfoglalkozhat, bool egfoglalkozhat);
// A validity column: the date, or "-" where the examination has none.
QString ValidityText(const QDate &validUntil);

// An item of the record sheet's choice list: key + ". - " + date + " - " + kind.
QString ExaminationChoiceItem(int key, const QDate &date, const QString &kind);
// The key of a choice item (its text before the first "."); nullopt when that
// is not a number.
std::optional<int> ExaminationChoiceKey(const QString &item);

} // namespace zenka
