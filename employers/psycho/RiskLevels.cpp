/*
 * Keeps the harm scale in one table and derives every other answer from it. HarmTexts flattens the
 * table into the list offered for choice, and LevelOfHarm searches the same table backwards, from
 * a harm text to its level. A text changed in the table therefore changes the offered list and the
 * lookup together, but not the rows already stored with the old text.
 */
#include "employers/psycho/RiskLevels.h"

namespace zenka {

namespace {
// The first word is passed separately because it can differ from the level text: "Kis (triviális)"
// has a section title that starts with "Triviális".
QString sectionTitle(const char *firstWord)
{
    return QString::fromUtf8(firstWord) +
           QStringLiteral(" kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:");
}
} // namespace

const std::vector<RiskLevel> &RiskLevels()
{
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it.
    static const std::vector<RiskLevel> levels = {
        {QStringLiteral("Kis (triviális)"),
         {QStringLiteral("nincs ártalom"), QStringLiteral("nem befolyásoló tényező")},
         QStringLiteral("Nincs szükség újabb intézkedésre, sem feljegyzésekre."),
         sectionTitle("Triviális")},
        {QStringLiteral("Elviselhető"),
         {QStringLiteral("kisebb ártalom"), QStringLiteral("enyhén befolyásoló tényező")},
         QStringLiteral("Nincs szükség újabb intézkedésre. Megfontolható gazdaságosabb megoldás bevezetése vagy "
                        "olyan javítás, amely nem jár többletköltséggel. Figyelemmel kísérés szükséges annak "
                        "biztosítására, hogy az ellenőrzések folytatódjanak."),
         sectionTitle("Elviselhető")},
        {QStringLiteral("Mérsékelt"),
         {QStringLiteral("időnként előforduló ártalom"), QStringLiteral("bizonytalan hatás")},
         QStringLiteral("Igyekezni kell csökkenteni a kockázatot, de a megelőzés költségeit gondosan kell "
                        "mérlegelni és korlátozni. A kockázatcsökkentő intézkedéseket záros határidőn belül meg kell "
                        "tenni. Ha a mérsékelt kockázat rendkívül ártalmas következményekkel párosult, újabb "
                        "értékelés válhat szükségessé, hogy az intézkedések javításának szükségességét az ártalom "
                        "bekövetkezésének valószínűségére vonatkozó pontosabb számításokra alapozhassák."),
         sectionTitle("Mérsékelt")},
        {QStringLiteral("Lényeges"),
         {QStringLiteral("jelentős ártalom"), QStringLiteral("gyakori behatás")},
         QStringLiteral("A munka csak akkor induljon, ha a kockázatot csökkentették. Ehhez jelentős erőforrásokra "
                        "lehet szükség. Ha a munka már megindult, sürgős intézkedésre van szükség."),
         sectionTitle("Lényeges")},
        {QStringLiteral("Elfogadhatatlan"),
         {QStringLiteral("súlyos ártalom"), QStringLiteral("maradandó hatás")},
         QStringLiteral("A munka ne induljon, illetve ne folytatódjon, amíg a kockázatot nem csökkentették. Ha a "
                        "kockázat nagy ráfordításokkal sem csökkenthető, a munkát tiltani kell."),
         sectionTitle("Elfogadhatatlan")},
    };
    return levels;
}

const QStringList &HarmTexts()
{
    // Filled once by walking the levels in order, so entries 0 and 1 belong to the first level and
    // entries 8 and 9 to the fifth.
    static const QStringList texts = [] {
        QStringList t;
        for (const RiskLevel &l : RiskLevels())
            t << l.harms[0] << l.harms[1];
        return t;
    }();
    return texts;
}

// The comparison is case-sensitive: "jelentős ártalom" gives "Lényeges", while "Jelentős ártalom"
// gives an empty string.
QString LevelOfHarm(const QString &harm)
{
    for (const RiskLevel &l : RiskLevels())
        if (harm == l.harms[0] || harm == l.harms[1])
            return l.level;
    return {};
}

// For display alone: a text capitalised here no longer matches in LevelOfHarm.
QString HarmCaption(const QString &harm) { return harm.isEmpty() ? harm : harm.left(1).toUpper() + harm.mid(1); }

} // namespace zenka
