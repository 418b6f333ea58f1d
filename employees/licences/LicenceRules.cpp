/*
 * Holds the value-only rules for validity periods, licence categories and the sleep questionnaire;
 * nothing here touches a dataset or a window. The list functions supply the texts a user can
 * choose, and the rules compare against those same texts exactly, so a changed wording must be
 * changed in both. For the questionnaire, an answer string with one character per question is
 * turned into points, a total, a percent and finally a sentence.
 */
#include "employees/licences/LicenceRules.h"

#include "core/CompletedAge.h"

#include <cmath>

namespace zenka::licence {

namespace {
// Shared by both verdict lists, Validity and DriverVerdictMark, so the offered text and the tested
// text can't drift apart.
const QString kFit = QStringLiteral("alkalmas");
} // namespace

QStringList DriverGrades() { return {QStringLiteral("Elsőfokú"), QStringLiteral("Másodfokú")}; }
QStringList DriverGroups() { return {QStringLiteral("1. csoportú"), QStringLiteral("2. csoportú")}; }
QStringList DriverRoles() { return {QStringLiteral("gépjárművezető-jelölt"), QStringLiteral("gépjárművezető")}; }
QStringList DriverVerdicts()
{
    return {kFit, QStringLiteral("korlátozással alkalmas"), QStringLiteral("alkalmatlan")};
}

QStringList FirearmGrades() { return {QStringLiteral("első fokú"), QStringLiteral("másod fokú")}; }
QStringList FirearmGroups() { return {QStringLiteral("I. alkalmassági csoport"), QStringLiteral("II. alkalmassági csoport")}; }
QStringList FirearmTypes() { return {QStringLiteral("előzetes"), QStringLiteral("időszakos"), QStringLiteral("soron kívüli")}; }
QStringList FirearmVerdicts() { return {kFit, QStringLiteral("alkalmatlan")}; }

int DriverValidityYears(const QString &csoport, int age)
{
    if (csoport.isEmpty())
        return 1;
    // Any other text that isn't empty falls through to the stricter scale below, even a misspelt
    // group. The limits are exclusive: 39 gives 10 years, 40 gives 5.
    if (csoport == QStringLiteral("1. csoportú"))
        return age < 40 ? 10 : age < 60 ? 5 : age < 70 ? 3 : 2;
    return age < 60 ? 5 : 2;
}

int FirearmValidityYears(const QString &csoport, int age)
{
    if (csoport.isEmpty())
        return 1;
    if (csoport == QStringLiteral("I. alkalmassági csoport"))
        return age < 40 ? 5 : age < 60 ? 2 : 1;
    return age < 40 ? 10 : age < 60 ? 5 : age < 70 ? 3 : 2;
}

ValidityOutcome Validity(const QString &alkalmas, const QString &csoport, const QDate &birth, const QDate &issued,
                         int (*years)(const QString &, int))
{
    // Tested before the dates, so a verdict that isn't fit empties the validity even when the
    // birth date is missing.
    if (alkalmas != kFit)
        return {true, {}, 0};
    // The age on the day of issue counts, not today's: a group 1 driver aged 59 at issue gets the
    // full 5 years despite turning 60 soon after.
    const std::optional<int> age = CompletedAge(birth, issued);
    if (!age)
        return {};
    const int y = years(csoport, *age);
    return {true, issued.addYears(y), y};   // 29 February gives 28 February in a common year
}

const std::vector<Category> &Categories()
{
    static const std::vector<Category> list = {
        {"AM", "Robogók"},
        {"A1", "125cm3"},
        {"A2", "35KW"},
        {"A korlátozott", "max. 25KW"},
        {"A", "Nem az előbbiek"},
        {"B1", "4 kerekű motorkerékpár"},
        {"B", "Gépjármű"},
        {"B+E", "B + pót- vagy félpótkocsi"},
        {"C1", "max 7500Kg, 8 személy"},
        {"C1+E", "C1 + nehéz pótkocsi"},
        {"C", "3500Kg feletti, max 8 szem."},
        {"C+E", "C + nehéz pótkocsi"},
        {"D1", "Max. 16 utas"},
        {"D1+E", "D1 + nehéz pótkocsi"},
        {"D", "Több mint 8 utas"},
        {"D+E", "D + nehéz pótkocsi"},
        {"TR", "Trolibusz"},
        {"K", "Kerti traktor"},
        {"T", "Lassú jármű"},
        {"M", "Állati erővel vont jármű"},
    };
    return list;
}

std::optional<QString> AppendCategory(const QString &kategoria, const QString &caption, int width)
{
    // The closing ", " counts towards the width: "B, " with "C1" gives "B, C1, ", 7 characters,
    // which is refused at width 6. A width of 0 or less means no limit, and a category already
    // present is appended again.
    const QString result = kategoria + caption + QStringLiteral(", ");
    if (width > 0 && result.size() > width)
        return std::nullopt;
    return result;
}

// The marks don't follow the order of DriverVerdicts, where "alkalmas" stands first but has mark
// 1, so a list index can't replace this call.
int DriverVerdictMark(const QString &alkalmas)
{
    if (alkalmas == QStringLiteral("alkalmatlan"))
        return 0;
    if (alkalmas == kFit)
        return 1;
    if (alkalmas == QStringLiteral("korlátozással alkalmas"))
        return 2;
    return -1;
}

// A question's position is its key: it selects the character in the stored answers and the
// reversed scoring in SleepPoints. Inserting or moving a question would change the meaning of
// saved answers, and the number of questions must equal SleepQuestionCount.
const QStringList &SleepQuestions()
{
    static const QStringList questions = {
        QStringLiteral("Nehezen alszik el?"),
        QStringLiteral("Gyakran horkol?"),
        QStringLiteral("Az utóbbi hónapokban csökkent a fizikai és/vagy szellemi teljesítőképessége?"),
        QStringLiteral("Az utóbbi hónapokban feledékennyé vált?"),
        QStringLiteral("Álmatlanságban szenved?"),
        QStringLiteral("Gyakran előfordul, hogy éjszaka felébred és sokáig nem tud visszaaludni?"),
        QStringLiteral("Reggel fáradtabban ébred, mint ahogy lefeküdt?"),
        QStringLiteral("Éjszakánként egynél többször ki kell mennie WC-re?"),
        QStringLiteral("Napközben álmossággal küszködik?"),
        QStringLiteral("Lábában alvás előtt (közben) nyugtalanító, kellemetlen érzést tapasztal, amelyet mozgás "
                       "megszüntet, a nyugalmi helyzet viszont provokál?"),
        QStringLiteral("Szed rendszeresen valamilyen nyugtatót/altatót?"),
        QStringLiteral("Életmódja, napi stressz-terheltsége átlag feletti?"),
        QStringLiteral("Történt-az életében olyasmi, ami miatt biztosan tudja, hogy rosszul alszik?"),
        QStringLiteral("Szokott-e szorongani?"),
        QStringLiteral("Vannak-e rémálmai?"),
        QStringLiteral("Kerüli-e a lefekvést, tart-e a nehéz éjszakától?"),
        QStringLiteral("Napi 7 óránál kevesebbet alszik?"),
        QStringLiteral("Sokszor kell éjszakáznia (munka, család, egyéb)?"),
        QStringLiteral("Szabályos, rendszeres napirendje van?"),
        QStringLiteral("Az alvási ideje az éjszakai (sötét) időre esik?"),
        QStringLiteral("Ébredés után fáj-e a feje?"),
        QStringLiteral("Rosszkedvű?"),
        QStringLiteral("Nehezére esik koncentrálni a napközi tevékenységére?"),
        QStringLiteral("Túlsúlyos vagyok."),
        QStringLiteral("Vezetés közben hamar elálmodosom."),
        QStringLiteral("Csökkent a szexuális teljesítőképességem."),
    };
    return questions;
}

// Untouched answers don't score zero: 24 questions give 10 points for Nem and the two reversed
// ones 0, so the total is 240, or 92%.
QString NoSleepAnswers() { return QString(SleepQuestionCount, QLatin1Char('0')); }

int SleepPoints(int index, QChar answer)
{
    // Questions 19 and 20 ask about good habits: Igen scores there.
    const bool reversed = index == 18 || index == 19;
    if (answer == QLatin1Char('1'))
        return reversed ? 10 : 0;
    if (answer == QLatin1Char('2'))
        return 5;
    return reversed ? 0 : 10;
}

int SleepTotal(const QString &answers)
{
    int total = 0;
    // A short or empty string is read as if filled up with '0', and characters beyond the last
    // question are ignored.
    for (int i = 0; i < SleepQuestionCount; ++i)
        total += SleepPoints(i, i < answers.size() ? answers.at(i) : QLatin1Char('0'));
    return total;
}

// 260 is 26 questions at 10 points, so it has to change with the number of questions.
int SleepPercent(int total) { return int(std::lround(total * 100.0 / 260.0)); }

QString SleepEvaluation(const QString &answers)
{
    // The bands are tested on the rounded percent, from the highest down: a total of 155 is 59.6%,
    // rounds to 60 and so reaches the fourth band instead of the last.
    const int percent = SleepPercent(SleepTotal(answers));
    const char *band = percent >= 93   ? "% - Önnek nincs gondja az alvással"
                       : percent >= 80 ? "% - Ön jó alvó, de van egy-két probléma"
                       : percent >= 70 ? "% - Ritkán piheni ki magát, nem alszik tökéletesen!"
                       : percent >= 60 ? "% - Próbálja elsajátítani az alvást segítő tippeket!"
                                       : "% - Ön rossz alvó!";
    return QString::number(percent) + QString::fromUtf8(band);
}

// Reads the characters as SleepPoints does, so the printed word matches the points given.
QString SleepAnswerWord(QChar answer)
{
    if (answer == QLatin1Char('1'))
        return QStringLiteral("Igen");
    if (answer == QLatin1Char('2'))
        return QStringLiteral("Olykor");
    return QStringLiteral("Nem");
}

} // namespace zenka::licence
