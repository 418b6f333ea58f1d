/*
 * Turns the values of a fitness opinion into choice lists, a validity date and the certificate's
 * wording, without touching a dataset or a window. The type decides which verdict list applies,
 * and that same list supplies both the printed labels and the index of the chosen one. Choices are
 * matched by their exact Hungarian text, so an offered item and the comparisons that test it must
 * change together.
 */
#include "employees/opinions/OpinionRules.h"

#include "core/CompletedAge.h"
#include "core/TextRoutines.h"

namespace zenka::opinion {

namespace {
// These texts are both offered in the lists and compared with stored values, so changing one also
// changes which existing rows are recognised.
const QString kFit = QStringLiteral("alkalmas");
const QString kOccupational = QStringLiteral("munkaköri");
const QString kVocational = QStringLiteral("szakmai");
const QString kStudent = QStringLiteral("tanulói");
} // namespace

QStringList GradeItems() { return {QStringLiteral("Első fokú"), QStringLiteral("Másodfokú")}; }

QStringList KindItems()
{
    return {QStringLiteral("előzetes"), QStringLiteral("időszakos"), QStringLiteral("soron kívüli"),
            QStringLiteral("záróvizsgálati"), QStringLiteral("külföldi munkavállalás"), QStringLiteral("szakmai alkalmassági"),
            QStringLiteral("kiemelt higiénés"), QStringLiteral("sürgősségi"), QStringLiteral("szög-belövő"),
            QStringLiteral("könnyűgép-kezelői"), QStringLiteral("nehézgép-kezelői"), QStringLiteral("darukezelő"),
            QStringLiteral("targoncavezetői"), QStringLiteral("kishajó vezetői"), QStringLiteral("sporthajó"),
            QStringLiteral("foglalkoztathatóság"), QStringLiteral("mg-i és erdészeti gépkezelői"), QStringLiteral("egyéb")};
}

QStringList TypeItems() { return {kOccupational, kVocational, kStudent}; }

// The order matters beyond the display: Certificate prints the labels in this order and uses the
// position as the chosen index. StudentVerdicts has to keep three entries in the matching order.
QStringList OccupationalVerdicts()
{
    return {kFit, QStringLiteral("ideiglenesen nem alkalmas"), QStringLiteral("nem alkalmas")};
}

QStringList StudentVerdicts()
{
    return {QStringLiteral("javasolt"), QStringLiteral("ideiglenesen nem javasolt"), QStringLiteral("nem javasolt")};
}

QStringList VerdictsOfType(const QString &tipus)
{
    if (tipus == kOccupational || tipus == kVocational)
        return OccupationalVerdicts();
    if (tipus == kStudent)
        return StudentVerdicts();
    return {};
}

// The kind must match exactly. A kind such as "sürgősségi", which has no branch here, gives an
// empty list.
QStringList ReasonsOfKind(const QString &fajta)
{
    if (fajta == QStringLiteral("előzetes"))
        return {QStringLiteral("Munkába lépés"), QStringLiteral("Munkakör (munkahely) változás"),
                QStringLiteral("Külföldi kiutazás előtt "), QStringLiteral("Kirendelés"),
                QStringLiteral("Munkaügyi központ kezdeményezésére")};
    if (fajta == QStringLiteral("időszakos"))
        return {QStringLiteral("soros vizsgálat"), QStringLiteral("munkáltató kérése")};
    if (fajta == QStringLiteral("soron kívüli"))
        return {QStringLiteral("30 napos keresőképtelenség után"), QStringLiteral("Munkabalesetet követően"),
                QStringLiteral("Fokozott expozíció után"), QStringLiteral("Egészségügyi nyilatkozat alapján"),
                QStringLiteral("6 hónapos távollét után"), QStringLiteral("Váratlan expozíció után")};
    if (fajta == QStringLiteral("záróvizsgálati"))
        return {QStringLiteral("Tevékenység megszűnésekor"), QStringLiteral("Munkaviszony megszűnésekor")};
    if (fajta == QStringLiteral("szakmai alkalmassági"))
        return {QStringLiteral("a szakma elsajátítására"), QStringLiteral("a munkakör betöltésére")};
    return {};
}

// The baseline texts are capitalised and partly longer, so they are looked up in a table and not
// merely lower-cased: "Előzetes munkaköri" becomes "előzetes". The results are spelled as in
// KindItems.
QString KindOfBaseline(const QString &kind)
{
    static const std::pair<const char *, const char *> map[] = {
        {"Előzetes munkaköri", "előzetes"},
        {"Időszakos munkaköri", "időszakos"},
        {"Soron kívüli alkalmassági", "soron kívüli"},
        {"Záróvizsgálat", "záróvizsgálati"},
        {"Szakmai alkalmassági", "szakmai alkalmassági"},
    };
    for (const auto &[from, to] : map)
        if (kind == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    return kind;
}

QDate Validity(const QString &alkalmas, const QDate &birth, const QDate &issued)
{
    if (alkalmas != kFit)
        return {};
    // The age is empty when it can't be worked out, and it must be tested before it is
    // dereferenced below.
    const std::optional<int> age = CompletedAge(birth, issued);
    if (!age)
        return {};
    // The age at issue picks the step: 39 gives 3 years, 40 and 49 give 2, and 50 gives 1. A later
    // birthday does not shorten an opinion already issued.
    const int years = *age < 40 ? 3 : *age < 50 ? 2 : 1;
    return issued.addYears(years);   // 29 February gives 28 February in a common year
}

// Starts from the occupational defaults and lets the type's branch replace the title, the name
// line and, for a student, the caption and the verdicts. An unknown type keeps an empty title,
// name line and job line, and no verdict is chosen.
CertificateTexts Certificate(const OpinionValues &v)
{
    CertificateTexts t;
    t.restrictionCaption = QStringLiteral("Nevezett ") + v.tipus + QStringLiteral(" alkalmasságát érintő korlátozás:");
    // An unknown type prints the occupational labels (never those of an earlier print).
    QStringList verdicts = OccupationalVerdicts();
    if (v.tipus == kOccupational) {
        t.title = v.fokozat + QLatin1Char(' ') + v.fajta + QLatin1Char(' ') + v.tipus +
                  QStringLiteral(" orvosi alkalmassági vélemény");
        t.nameLine = v.nev + QStringLiteral(" munkavállaló ");
    } else if (v.tipus == kVocational) {
        // This kind already contains the type's word, so the type is left out of its title. An
        // empty kind has a branch of its own, which avoids a title starting with a blank.
        if (v.fajta == QStringLiteral("szakmai alkalmassági"))
            t.title = CapitalizeFirst(v.fajta) + QLatin1Char(' ') + QStringLiteral(" orvosi vélemény");
        else if (!v.fajta.isEmpty())
            t.title = CapitalizeFirst(v.fajta) + QLatin1Char(' ') + v.tipus + QStringLiteral(" orvosi alkalmassági vélemény");
        else
            t.title = QStringLiteral("Orvosi alkalmassági vélemény");
        t.nameLine = v.nev + QStringLiteral(" ügyfél ");
    } else if (v.tipus == kStudent) {
        t.title = QStringLiteral("Pályaválasztási tanácsadás célú orvosi alkalmassági vélemény");
        t.nameLine = v.nev + QStringLiteral(" tanuló/hallgató ");
        t.restrictionCaption = QStringLiteral("Nevezett  alkalmasságát érintő korlátozás:");
        verdicts = StudentVerdicts();
    }
    // Reads exactly three entries, so neither verdict list may become shorter.
    for (int i = 0; i < 3; ++i)
        t.verdictLabels[i] = verdicts[i].toUpper();
    if (v.tipus == kOccupational || v.tipus == kVocational || v.tipus == kStudent) {
        // Looks up the stored verdict in the list that gave the labels, so index and label agree:
        // "nem alkalmas" gives 2 for an occupational opinion. A verdict from the other type's list
        // is not found and gives -1, which underlines nothing.
        t.chosenVerdict = int(verdicts.indexOf(v.alkalmas));
        // Empty additional jobs are skipped with their comma: jobs A, empty and C print as "A, C
        // munkakörben/szakmában".
        t.jobLine = v.feorszoveg;
        if (!v.feorszoveg1.isEmpty())
            t.jobLine += QStringLiteral(", ") + v.feorszoveg1;
        if (!v.feorszoveg2.isEmpty())
            t.jobLine += QStringLiteral(", ") + v.feorszoveg2;
        t.jobLine += QStringLiteral(" munkakörben/szakmában");
    }
    // Testing for the one word covers both the occupational and the student form of a temporary
    // verdict. The caption then begins with the verdict itself and is much longer, so the date is
    // flagged to move right.
    if (v.alkalmas.contains(QStringLiteral("ideiglenesen"))) {
        t.validityCaption = v.alkalmas + QStringLiteral(" minősítés esetén a legközelebbi vizsgálat:");
        t.validityShifted = true;
    } else {
        t.validityCaption = QStringLiteral("A vizsgálat érvényessége:");
    }
    return t;
}

} // namespace zenka::opinion
