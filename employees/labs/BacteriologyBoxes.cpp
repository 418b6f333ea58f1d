/*
 * Turns stored values into strings in which the character at each index belongs to the box at the
 * same index. Most functions normalise the text to composed form and pad it with blanks through
 * firstCharacters; the birth date picks fixed positions through CharactersAt. Nothing is cut off
 * when a value is too long, so callers must expect strings longer than the number of boxes.
 */
#include "employees/labs/BacteriologyBoxes.h"

#include "core/TextRoutines.h"

namespace zenka::bakter {

QString CharactersAt(const QString &text, std::initializer_list<int> positions)
{
    // Composed form: an accented letter typed as letter and accent is one box.
    const QString t = text.normalized(QString::NormalizationForm_C);
    QString out;
    for (int p : positions)
        out += p >= 1 && p <= t.size() ? t.at(p - 1) : QLatin1Char(' ');
    return out;
}

namespace {
// The text padded with blanks to `count` characters; a longer one is kept
// whole (the boxes continue what they cannot hold).
QString firstCharacters(const QString &text, int count)
{
    return text.normalized(QString::NormalizationForm_C).leftJustified(count, QLatin1Char(' '));
}
} // namespace

QString SenderCode(const QString &alairasAntsz)
{
    return firstCharacters(alairasAntsz, SenderCodeBoxes);
}

// Letters are kept as well; only white space, "-" and "/" are dropped.
QString StampNumber(const QString &alairasPecsetszam)
{
    QString digits;
    for (QChar c : alairasPecsetszam)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('/'))
            digits += c;
    return firstCharacters(digits, StampNumberBoxes);
}

QString PatientName(const QString &nev)
{
    return firstCharacters(nev, PatientNameBoxes);
}

QStringList PatientNameRows(const QString &nev)
{
    QString rest = nev.normalized(QString::NormalizationForm_C).trimmed();
    QStringList rows;
    while (rest.size() > PatientNameBoxes) {
        // The search starts at index 25, the 26th character, so a blank right after a full row of
        // 25 still counts as a break.
        const int blank = int(rest.lastIndexOf(QLatin1Char(' '), PatientNameBoxes));
        // With 40 characters and the only blank at index 10, 29 would remain, too many for one
        // row, so the name is cut after 25 and 15 go to the second row.
        const bool atBlank = blank > 0 && rest.size() - blank - 1 <= PatientNameBoxes;
        const int cut = atBlank ? blank : PatientNameBoxes;
        rows << firstCharacters(rest.left(cut).trimmed(), PatientNameBoxes);
        rest = rest.mid(cut).trimmed();
        if (!atBlank)
            break;   // the boxes continue what a second row cannot hold
    }
    // An empty name skips the loop and still gives one row of 25 blanks, so the caller can take
    // row 0 without asking.
    rows << firstCharacters(rest, PatientNameBoxes);
    return rows;
}

QString BirthDate(const QDate &birth)
{
    // The positions fit a text shaped like "2024. 01. 05.", which gives "20240105"; if DateToText
    // wrote another shape, they would pick wrong characters.
    return CharactersAt(DateToText(birth), {1, 2, 3, 4, 7, 8, 11, 12});
}

QString Postcode(const QString &isz)
{
    return firstCharacters(isz, 4);
}

QString JournalNumber(const QString &naploszam)
{
    QString digits = naploszam;
    digits.remove(QLatin1Char('/'));
    return firstCharacters(digits, JournalNumberBoxes);
}

const QStringList &CareTypes()
{
    static const QStringList types = {
        QStringLiteral("Járóbetegszakellátás (alapellátás)"), QStringLiteral("Fekvőbeteg szakellátás"),
        QStringLiteral("Államközi szerz. alapján ellátott"),  QStringLiteral("Menekült"),
        QStringLiteral("Menedékes"),                          QStringLiteral("Nem biztosított"),
    };
    return types;
}

} // namespace zenka::bakter
