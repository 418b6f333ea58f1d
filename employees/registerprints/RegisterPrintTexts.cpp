/*
 * Supplies fixed texts and choice lists to the register's prints and converts between values and
 * their displayed form. The functions keep no state beyond constant lists built on first use. Two
 * pairs belong together: ExaminationCountYears offers what ParseCountYear reads back, and
 * ExaminationChoiceItem writes the key that ExaminationChoiceKey extracts, so a change of format
 * has to be made on both sides.
 */
#include "employees/registerprints/RegisterPrintTexts.h"

#include "core/TextRoutines.h"

namespace zenka {

QString MonthName(int month)
{
    static const QStringList names = {
        QStringLiteral("január"),    QStringLiteral("február"), QStringLiteral("március"),  QStringLiteral("április"),
        QStringLiteral("május"),     QStringLiteral("június"),  QStringLiteral("július"),   QStringLiteral("augusztus"),
        QStringLiteral("szeptember"), QStringLiteral("október"), QStringLiteral("november"), QStringLiteral("december")};
    // The range is tested first because at() needs a valid index: 12 reads index 11, while 0 and
    // 13 give an empty text.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

const QStringList &ExaminationCountKinds()
{
    // These texts are more than labels: the chosen one is passed on as the kind when the yearly
    // list is collected, so rewording an entry changes the value of the query.
    static const QStringList kinds = {
        QStringLiteral("-"),
        QStringLiteral("Előzetes munkaköri"),
        QStringLiteral("Időszakos munkaköri"),
        QStringLiteral("Soron kívüli alkalmassági"),
        QStringLiteral("Záróvizsgálat"),
        QStringLiteral("Külföldi munkavállalás"),
        QStringLiteral("Szakmai alkalmassági"),
        QStringLiteral("Szakrendelésre utalás"),
        QStringLiteral("Kiemelt higiénés"),
        QStringLiteral("Gépjárművezetői"),
        QStringLiteral("Fegyverviselési"),
        QStringLiteral("Védőoltások"),
        QStringLiteral("Sürgős ellátás"),
        QStringLiteral("Szög-belövő"),
        QStringLiteral("Könnyűgép-kezelői"),
        QStringLiteral("Nehézgép-kezelői"),
        QStringLiteral("Darukezelői"),
        QStringLiteral("Targoncavezetői"),
        QStringLiteral("Belvízi hajós"),
        QStringLiteral("Kishajó vezetői"),
        QStringLiteral("Sporthajó"),
        QStringLiteral("Foglalkoztathatóság"),
        QStringLiteral("Mg-i és erdészeti gépkezelői"),
        QStringLiteral("Mozdonyvezető jelölt"),
        QStringLiteral("Egyéb")};
    return kinds;
}

QStringList ExaminationCountYears(int currentYear)
{
    QStringList years;
    // Counts downwards so that the current year is first: 2007 gives 2007, 2006, 2005. A year
    // before 2005 gives an empty list.
    for (int y = currentYear; y >= 2005; --y)
        years << QString::number(y);
    return years;
}

std::optional<int> ParseCountYear(const QString &text)
{
    bool ok = false;
    // An empty text or one like "20a" fails here. The value is not compared with the offered
    // years, so a typed year outside the list is accepted.
    const int year = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return year;
}

QString BadCountYearMessage()
{
    return QStringLiteral("Az évszám csak egész szám lehet!");
}

QString BoatCrewQualification(const QString &fedelzet, const QString &gep, const QString &seged)
{
    return fedelzet + QStringLiteral(" - ") + gep + QStringLiteral(" - ") + seged;
}

QString EmployabilityQualification(bool foglalkozhat, bool idegfoglkozhat, bool nemfoglalkozhat, bool egfoglalkozhat)
{
    QString text;
    // Separate ifs rather than an else chain: with the first and the last flag both set, the text
    // of the last one is returned.
    if (foglalkozhat)
        text = QStringLiteral("Foglalkoztatható");
    if (idegfoglkozhat)
        text = QStringLiteral("Ideiglenesen nem foglalkoztatható");
    if (nemfoglalkozhat)
        text = QStringLiteral("nem foglalkoztatható");
    if (egfoglalkozhat)
        text = QStringLiteral("Megfelelő munkafeltételeklel foglalkoztatható");
    return text;
}

QString ValidityText(const QDate &validUntil)
{
    // A null date counts as invalid, so a missing date ends up as "-".
    return validUntil.isValid() ? DateToText(validUntil) : QStringLiteral("-");
}

QString ExaminationChoiceItem(int key, const QDate &date, const QString &kind)
{
    // Key 12 gives a text starting "12. - "; the dot right after the number is what
    // ExaminationChoiceKey looks for.
    return QString::number(key) + QStringLiteral(". - ") + DateToText(date) + QStringLiteral(" - ") + kind;
}

std::optional<int> ExaminationChoiceKey(const QString &item)
{
    // The first dot ends the key, so later dots in the date or kind do no harm: "12. - ..." has it
    // at index 2 and yields 12. No dot (-1) and a dot at the very start (0) are both refused, as
    // neither leaves a number in front.
    const int dot = item.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    bool ok = false;
    const int key = item.left(dot).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return key;
}

} // namespace zenka
