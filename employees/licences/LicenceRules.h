#pragma once
// The rules of the driver fitness opinions and the firearm-licence
// certificates that read only values: the validity years by group and age,
// the licence categories and their append, the verdict marks of the driver's
// opinion form, and the sleep-disorder questionnaire's questions, scores and
// evaluation.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zenka::licence {

// The texts of the driver's lists.
QStringList DriverGrades();     // fokozat
QStringList DriverGroups();     // csoport
QStringList DriverRoles();      // vezeto
QStringList DriverVerdicts();   // alkalmas
// The texts of the firearm certificate's lists.
QStringList FirearmGrades();
QStringList FirearmGroups();
QStringList FirearmTypes();
QStringList FirearmVerdicts();

// The years a driver's opinion is valid for, by the periodic examination
// deadlines: group 1 ("1. csoportú") under 40 10 years, 40-59 5, 60-69 3,
// from 70 2; any other group under 60 5, from 60 2; no group 1 year.
int DriverValidityYears(const QString &csoport, int age);
// The years of a firearm certificate: group I ("I. alkalmassági csoport")
// under 40 5 years, 40-59 2, from 60 1; any other group under 40 10, 40-59
// 5, 60-69 3, from 70 2; no group 1 year.
int FirearmValidityYears(const QString &csoport, int age);

// What the validity rule writes: nothing (no date of issue or no birth
// date), an empty validity (a verdict other than exactly "alkalmas"), or the
// date of issue plus the years.
struct ValidityOutcome {
    bool computed = false;   // false: the row keeps what it holds
    QDate valid;             // invalid: emptied
    int years = 0;           // 0 with an empty validity
};
ValidityOutcome Validity(const QString &alkalmas, const QString &csoport, const QDate &birth, const QDate &issued,
                         int (*years)(const QString &, int));

// A licence category of the category table.
struct Category {
    QString caption;
    QString description;
};
const std::vector<Category> &Categories();
// `kategoria` with the category and ", " appended; none when the result
// would not fit in `width` characters (the column is never cut mid-code).
std::optional<QString> AppendCategory(const QString &kategoria, const QString &caption, int width);

// The driver's verdict marked on the opinion form: 0 "alkalmatlan",
// 1 "alkalmas", 2 "korlátozással alkalmas", -1 any other text.
int DriverVerdictMark(const QString &alkalmas);

// --- the sleep-disorder questionnaire
constexpr int SleepQuestionCount = 26;
const QStringList &SleepQuestions();
// The stored answers of a new opinion: 26 "0".
QString NoSleepAnswers();
// The points of question `index` (0-based) for the stored answer character:
// '1' Igen, '2' Olykor, anything else (also a missing one) Nem.
int SleepPoints(int index, QChar answer);
// The total, the rounded percent of 260 and the evaluation text
// ("92% - Ön jó alvó, de van egy-két probléma").
int SleepTotal(const QString &answers);
int SleepPercent(int total);
QString SleepEvaluation(const QString &answers);
// The printed word of a stored answer: "Igen", "Olykor" or "Nem".
QString SleepAnswerWord(QChar answer);

} // namespace zenka::licence
