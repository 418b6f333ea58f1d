/*
 * Holds two fixed tables for the boat-crew health forms: the numbered health questions and the
 * rows of vision requirements. Each entry ties a Hungarian label to the plain ASCII identifiers
 * that belong to it, so code can walk a table instead of naming every question or row. Both tables
 * are built on the first call of their function and then shared by all callers through a const
 * reference. The order of the entries is part of the data.
 */
#include "employees/boatcrew/DeclarationItems.h"

namespace zenka::boatcrew {

// Gives the 46 questions in the order of their numbers, with question n at index n - 1: question
// 22, on smoking, is at index 21 with the identifier "_22_cigi". The number stands in the
// identifier, in the label and in the position, so an entry inserted midway shifts the index of
// all that follow and breaks this match unless they are renumbered too.
const std::vector<DeclarationItem> &DeclarationItems()
{
    // As a local static the list is filled once, even if several threads make the first call
    // together. The identifiers shorten their labels freely, as "_38_betegseg" does for a whole
    // question, so neither text can be derived from the other and both must be written out.
    static const std::vector<DeclarationItem> items = {
        {QStringLiteral("_1_szem"), QStringLiteral("1. Szem/látási zavarok")},
        {QStringLiteral("_2_ful"), QStringLiteral("2. Fülészeti beavatkozás")},
        {QStringLiteral("_3_hallas"), QStringLiteral("3. Hallászavar")},
        {QStringLiteral("_4_vernyomas"), QStringLiteral("4. Magas vérnyomás")},
        {QStringLiteral("_5_sziv"), QStringLiteral("5. Szív-/érrendszeri rendellenesség")},
        {QStringLiteral("_6_szivmutet"), QStringLiteral("6. Szívműtét")},
        {QStringLiteral("_7_viszer"), QStringLiteral("7. Visszértágulás")},
        {QStringLiteral("_8_asztma"), QStringLiteral("8. Asztma/hörghurut")},
        {QStringLiteral("_9_ver"), QStringLiteral("9. A vér rendellenességei")},
        {QStringLiteral("_10_cukor"), QStringLiteral("10. Cukorbetegség")},
        {QStringLiteral("_11_pajzsmirigy"), QStringLiteral("11. Pajzsmirigyzavarok")},
        {QStringLiteral("_12_emesztes"), QStringLiteral("12. Emésztési zavarok")},
        {QStringLiteral("_13_vese"), QStringLiteral("13. Veseműködési zavar")},
        {QStringLiteral("_14_bor"), QStringLiteral("14. Bőrgyógyászati panaszok")},
        {QStringLiteral("_15_allergia"), QStringLiteral("15. Allergia")},
        {QStringLiteral("_16_ragalyos"), QStringLiteral("16. Fertőző/ragályos betegségek")},
        {QStringLiteral("_17_serv"), QStringLiteral("17. Sérv")},
        {QStringLiteral("_18_ivarszerv"), QStringLiteral("18. Ivarszervi rendellenességek")},
        {QStringLiteral("_19_terhesseg"), QStringLiteral("19. Terhesség")},
        {QStringLiteral("_20_alvas"), QStringLiteral("20. Alvászavarok")},
        {QStringLiteral("_21_kabszer"), QStringLiteral("21. Kábítószer- vagy alkoholfüggőség")},
        {QStringLiteral("_22_cigi"), QStringLiteral("22. Dohányzik?")},
        {QStringLiteral("_23_mutet"), QStringLiteral("23. Műtét/sebészi beavatkozás")},
        {QStringLiteral("_24_rohamok"), QStringLiteral("24. Epilepszia/rohamok")},
        {QStringLiteral("_25_szedules"), QStringLiteral("25. Szédülés/ájulás")},
        {QStringLiteral("_26_tudatvesztes"), QStringLiteral("26. Tudatvesztés")},
        {QStringLiteral("_27_psziche"), QStringLiteral("27. Pszichiátriai problémák")},
        {QStringLiteral("_28_depresszio"), QStringLiteral("28. Depresszió")},
        {QStringLiteral("_29_ongyilok"), QStringLiteral("29. Öngyilkossági kísérlet")},
        {QStringLiteral("_30_emlekezet"), QStringLiteral("30. Emlékezetkiesés")},
        {QStringLiteral("_31_egyensuly"), QStringLiteral("31. Egyensúlyi zavar")},
        {QStringLiteral("_32_fejfajas"), QStringLiteral("32. Erős fejfájások")},
        {QStringLiteral("_33_fulorr"), QStringLiteral("33. Fül- és orrfájási panaszok")},
        {QStringLiteral("_34_mozgas"), QStringLiteral("34. Mozgáskorlátozottság")},
        {QStringLiteral("_35_hatfajas"), QStringLiteral("35. Hátfájási problémák")},
        {QStringLiteral("_36_amputacio"), QStringLiteral("36. Amputáció")},
        {QStringLiteral("_37_tores"), QStringLiteral("37. Törés/ficam")},
        {QStringLiteral("_38_betegseg"), QStringLiteral("38. Küldték már Önt hajóról betegség miatt haza?")},
        {QStringLiteral("_39_korhaz"), QStringLiteral("39. Utalták Önt már kórházba?")},
        {QStringLiteral("_40_alkalmatlan"), QStringLiteral("40. Nyilvánították Önt már tengeri szolgálatra alkalmatlannak?")},
        {QStringLiteral("_41_katona"), QStringLiteral("41. Volt-e katona?")},
        {QStringLiteral("_42_korlatozas"), QStringLiteral("42. Korlátozták vagy visszavonták valamikor az Ön egészségügyi bizonyítványát?")},
        {QStringLiteral("_43_egeszseg"), QStringLiteral("43. Tudomása van valamilyen egészségi problémájáról, rendellenességéről vagy betegségéről?")},
        {QStringLiteral("_44_beosztas"), QStringLiteral("44. Egészségesnek és a megjelölt beosztás/foglalkozás ellátására alkalmasnak érzi Ön magát?")},
        {QStringLiteral("_45_gyogyszer"), QStringLiteral("45. Allergiás Ön valamilyen gyógyszerre?")},
        {QStringLiteral("_46_szedgyogy"), QStringLiteral("46. Szed Ön valamilyen rendelt vagy nem rendelt gyógyszert?")},
    };
    // The reference stays valid until the statics are destroyed at program exit, so callers can
    // keep it or pointers to the entries without copying the vector.
    return items;
}

// Gives seven rows, each a label followed by two identifiers. Within a row the two differ only in
// the letter after "latas_kov_", j in the first and b in the second: the row "Közelre" pairs
// "latas_kov_jkozel" with "latas_kov_bkozel". Swapping them in one row would cross its two values
// with no compile error, since both are plain strings.
const std::vector<VisionRequirement> &VisionRequirements()
{
    // These labels carry no numbers, so a row is known only by its label and its place in the
    // list.
    static const std::vector<VisionRequirement> rows = {
        {QStringLiteral("Távolra"), QStringLiteral("latas_kov_jtav"), QStringLiteral("latas_kov_btav")},
        {QStringLiteral("Látásjavító eszközzel"), QStringLiteral("latas_kov_jeszk"), QStringLiteral("latas_kov_beszk")},
        {QStringLiteral("Közelre"), QStringLiteral("latas_kov_jkozel"), QStringLiteral("latas_kov_bkozel")},
        {QStringLiteral("Szürkületi látás"), QStringLiteral("latas_kov_jszurk"), QStringLiteral("latas_kov_bszurk")},
        {QStringLiteral("Látótér"), QStringLiteral("latas_kov_jlatot"), QStringLiteral("latas_kov_blatot")},
        {QStringLiteral("Szemmozgások"), QStringLiteral("latas_kov_jszem"), QStringLiteral("latas_kov_bszem")},
        {QStringLiteral("Színlátás"), QStringLiteral("latas_kov_jszin"), QStringLiteral("latas_kov_bszin")},
    };
    return rows;
}

} // namespace zenka::boatcrew
