/*
 * Holds the fixed choices of the machine-operator certificate and two lookups on stored texts. One
 * lookup turns a baseline examination's kind into the certificate's kind, the other turns a
 * verdict into the position of its printed label. Both compare whole strings, so a difference in
 * case or spacing counts as no match.
 */
#include "employees/opinions/MachineOperatorRules.h"

namespace zenka::machine {

QStringList KindItems()
{
    return {QStringLiteral("szög-belövő"), QStringLiteral("könnyűgép-kezelői"), QStringLiteral("nehézgép-kezelői"),
            QStringLiteral("darukezelő"), QStringLiteral("targoncavezetői"), QStringLiteral("mg-i és erdészeti gépkezelői"),
            QStringLiteral("egyéb")};
}

QStringList VerdictItems()
{
    return {QStringLiteral("alkalmas"), QStringLiteral("ideiglenesen nem alkalmas"), QStringLiteral("nem alkalmas")};
}

QStringList LicenceItems()
{
    static const char *const groups[] = {
        "Alapozás gépei", "Közműépítés gépei", "Fenntartás gépei", "Járműves daruk",
        "Járműves emelőszerkezetek, berendezések", "Személyemelők és szerelőállványok", "Emelőszerkezetek",
        "Kötöttpályás és úszódaruk", "Toronydaruk", "Energiaátalakító-berendezések", "Keverőgépek",
        "Megmunkáló és gyártó gépek", "Törő, őrlő, osztályozó gépek", "Univerzális földmunkagépek", "Rakodógépek",
        "Kotrógépek", "Földnyesők, földtolók", "Szivattyúk és folyadékszállító gépek", "Szállítógépek",
        "Tömörítő gépek", "Vezetőüléses targoncák", "Vezetőállásos targoncák", "Gyalogkíséretű targoncák",
        "Útépítő gépek", "Útburkolat javító gépek", "Karbantartó gépek"};
    QStringList items;
    // The tab is part of each item, so code that compares a stored licence with this list must
    // keep it.
    for (const char *g : groups)
        items << QString::fromUtf8(g) + QLatin1Char('\t');
    return items;
}

// Each mapped result is spelled exactly as in KindItems, so it agrees with an offered choice.
QString KindOfBaseline(const QString &kind)
{
    static const std::pair<const char *, const char *> map[] = {
        {"Szög-belövő", "szög-belövő"},
        {"Könnyűgép-kezelői", "könnyűgép-kezelői"},
        {"Nehézgép-kezelői", "nehézgép-kezelői"},
        {"Darukezelő", "darukezelő"},
        {"Targoncavezetői", "targoncavezetői"},
        {"Mg-i és erdészeti gépkezelői", "mg-i és erdészeti gépkezelői"},
    };
    for (const auto &[from, to] : map)
        if (kind == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    return kind;
}

// The result indexes the certificate's two labels, not VerdictItems: "nem alkalmas" is third in
// that list but gives 1 here. Comparing the whole text keeps "ideiglenesen nem alkalmas" from
// being taken for either label.
int ChosenVerdict(const QString &alkalmas)
{
    if (alkalmas == QStringLiteral("alkalmas"))
        return 0;
    if (alkalmas == QStringLiteral("nem alkalmas"))
        return 1;
    return -1;
}

} // namespace zenka::machine
