/*
 * Holds the fixed catalogue of work restrictions and turns a set of flags into the texts printed
 * from it. Each entry pairs a code, from which the item's column names are asked, with its
 * Hungarian caption. ClientCopyLists walks the catalogue and asks a callback about two columns per
 * item, so it does not need to know where the flags are stored. DetailedCaption gives the wording
 * for the detailed opinion, which differs from the catalogue for a single item.
 */
#include "employees/employability/RestrictionItems.h"

namespace zenka::employability {

// The list is built on the first call and kept until the program ends, so callers may hold on to
// the returned reference and to the items in it.
const std::vector<RestrictionItem> &RestrictionItems()
{
    // The order here is the order of the printed lines. It follows the numbering and not the text
    // of the codes: 5_10 stands after 5_9, while sorting by text would put it before 5_2. A code
    // is its caption's number with an underscore for the dot, so 1_31 belongs to 1.31. As the
    // columns are looked up through the item, a changed code can lead to a different column,
    // whereas a changed caption alters only the print.
    static const std::vector<RestrictionItem> items = {
        {QStringLiteral("1_1"), QStringLiteral("1.1. Jó látást igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_2"), QStringLiteral("1.2. Ép színlátást igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_31"), QStringLiteral("1.31. Teljes látóteret igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_32"), QStringLiteral("1.32. Jó mélységlátást (térlátást) igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_4"), QStringLiteral("1.4. Ép hallást igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_5"), QStringLiteral("1.5. Jó egyensúlyérzést igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_6"), QStringLiteral("1.6. Jó tapintást igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_7"), QStringLiteral("1.7. Jó szaglást igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_8"), QStringLiteral("1.8. Jó ízérzést igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("1_9"), QStringLiteral("1.9. Jó beszélőképességet igénylő munka végzésére nem alkalmas")},
        {QStringLiteral("2_1"), QStringLiteral("2.1. Kézi anyagmozgatással járó munkavégzésre nem alkalmas")},
        {QStringLiteral("2_2"), QStringLiteral("2.2. Tartós kényszertesthelyzettel (görnyedés, térdelés, guggolás, előrehajlott vagy egyéb) járó munkát nem végezhet")},
        {QStringLiteral("2_3"), QStringLiteral("2.3. Tartós ülőmunkát nem végezhet")},
        {QStringLiteral("2_4"), QStringLiteral("2.4. Tartós állómunkát nem végezhet")},
        {QStringLiteral("2_5"), QStringLiteral("2.5. Sok gyaloglást és/vagy járkálás igénylő munkát nem végezhet")},
        {QStringLiteral("2_61"), QStringLiteral("2.61. Az ujjak használatát igénylő munkát nem végezhet")},
        {QStringLiteral("2_62"), QStringLiteral("2.62. A karok, kezek használatát igénylő munkát nem végezhet")},
        {QStringLiteral("2_7"), QStringLiteral("2.7. A lábak, lábfejek használatát igénylő munkát nem végezhet")},
        {QStringLiteral("2_8"), QStringLiteral("2.8. Egyoldalú, ismétlődő, monoton mozgást igénylő munkát  nem végezhet")},
        {QStringLiteral("3_1"), QStringLiteral("3.1. Nehéz fizikai munkát nem végezhet")},
        {QStringLiteral("3_2"), QStringLiteral("3.2. Közepesen nehéz fizikai munkát nem végezhet")},
        {QStringLiteral("3_3"), QStringLiteral("3.3. Könnyű fizikai munkát nem végezhet")},
        {QStringLiteral("4_1"), QStringLiteral("4.1. Fokozott figyelmet igénylő munkát nem végezhet")},
        {QStringLiteral("4_2"), QStringLiteral("4.2. Együttműködést kívánó munkát nem végezhet")},
        {QStringLiteral("4_3"), QStringLiteral("4.3. Érzelmi megterheléssel járó munkát nem végezhet")},
        {QStringLiteral("5_1"), QStringLiteral("5.1. Zajos munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_2"), QStringLiteral("5.2. Kéz- és karvibrációval járó munkát nem végezhet")},
        {QStringLiteral("5_3"), QStringLiteral("5.3. Egésztest-vibrációval járó munkát nem végezhet")},
        {QStringLiteral("5_4"), QStringLiteral("5.4. Nedves, nyirkos, párás munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_5"), QStringLiteral("5.5. Poros, füstös, gőzös, gázos munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_6"), QStringLiteral("5.6. Fokozottan balesetveszélyes munkát nem végezhet")},
        {QStringLiteral("5_7"), QStringLiteral("5.7. Hideg munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_8"), QStringLiteral("5.8. Zárttéri meleg munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_9"), QStringLiteral("5.9. Változó hőmérsékletű munkahelyen munkát végezhet")},
        {QStringLiteral("5_10"), QStringLiteral("5.10. Ionizáló sugárveszéllyel járó munkahelyen munkát nem végezhet")},
        {QStringLiteral("5_11"), QStringLiteral("5.11. Mások fertőződésének veszélyével járó munkahelyen munkát nem végez...")},
        {QStringLiteral("5_12"), QStringLiteral("5.12. Allergizáló anyagokkal munkát nem végezhet")},
        {QStringLiteral("5_13"), QStringLiteral("5.13. Vegyi anyagokkal munkát nem végezhet")},
        {QStringLiteral("5_14"), QStringLiteral("5.14. Szabadban munkát nem végezhet")},
        {QStringLiteral("5_15"), QStringLiteral("5.15. Zárt, szűk térben és/vagy föld alatti munkahelyen munkát nem végezhet")},
        {QStringLiteral("6_1"), QStringLiteral("6.1. Időkényszer keretei közötti munkát nem végezhet (pl. futószalag)")},
        {QStringLiteral("6_2"), QStringLiteral("6.2. Váltakozó munkahelyeken és gyakori utazást igénylő munkahelyeken munkát nem végezhet")},
        {QStringLiteral("6_3"), QStringLiteral("6.3. Önálló közlekedést igénylő munkahelyen munkát nem végezhet")},
        {QStringLiteral("7_1"), QStringLiteral("7.1. Teljes munkaidőben munkát nem végezhet")},
        {QStringLiteral("7_2"), QStringLiteral("7.2. Túlmunkát, nyújtott műszakot igénylő munkahelyen munkát nem végezhet")},
        {QStringLiteral("7_3"), QStringLiteral("7.3. Többműszakos munkarendben munkát nem végezhet")},
    };
    return items;
}

// Use this for the detailed opinion and item.caption elsewhere. The exception is found by its
// code, so it holds even if the catalogue's caption for 7.2 is reworded, but not if the code is
// changed.
QString DetailedCaption(const RestrictionItem &item)
{
    // The detailed opinion prints item 7.2 misspelt, as the printed form has it.
    if (item.code == QLatin1String("7_2"))
        return QStringLiteral("7.2. Túlmunkát, nyújtott műszakot igénylő munkahelyen munkát nem végezht");
    return item.caption;
}

// Splits the flagged items into restrictions and exclusions. If the flag is true only for the
// restriction column of 2_3, restrictions holds the caption of 2.3 and exclusions holds "Nincsen".
// The callback is called twice per item with a column name and must be able to answer for each of
// them; an empty function would throw on the first call.
ClientLists ClientCopyLists(const std::function<bool(const QString &column)> &flag)
{
    ClientLists l;
    for (const RestrictionItem &item : RestrictionItems()) {
        // The two tests are independent, so an item flagged in both columns appears in both lists.
        // The plain caption is used here, not DetailedCaption.
        if (flag(item.restrictionColumn()))
            l.restrictions << item.caption;
        if (flag(item.exclusionColumn()))
            l.exclusions << item.caption;
    }
    // An empty list gets the single line "Nincsen", so the print shows that nothing applies
    // instead of a blank space. Callers therefore cannot use isEmpty on the result to find out
    // whether an item was flagged. The loop goes over pointers so that the lists in l are changed
    // and not copies of them.
    for (QStringList *list : {&l.restrictions, &l.exclusions})
        if (list->isEmpty())
            *list << QStringLiteral("Nincsen");
    return l;
}

} // namespace zenka::employability
