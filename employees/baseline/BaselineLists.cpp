/*
 * Supplies the fixed texts, column names and captions of the baseline examination; nothing here
 * reads the database. The plain string lists are made afresh at each call, while the structured
 * tables are function-local statics, built on the first call and then handed out by const
 * reference, so pointers and references into them hold until the program ends. Two tables are
 * finished by code after their literal part: the last risk group receives the epidemic area boxes,
 * and each biological group gets its agent columns derived from its check box's column. Order
 * carries meaning in several places, so entries cannot be moved about freely.
 */
#include "employees/baseline/BaselineLists.h"

#include "employees/RegulationWindows.h"
#include "employees/baseline/BiologicalAgents.h"

namespace zenka {

// Converts each literal with fromUtf8 and keeps the order and any duplicates; an empty list gives
// an empty QStringList. The source file has to stay saved as UTF-8, otherwise the accented
// Hungarian letters come out wrong.
QStringList TextList(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

// Returns a new list at each call, so a caller may change its own without affecting others.
// BaselinePrintout takes the kind from the examination's row, not from this list, so rewording an
// entry here does not reword examinations already stored.
QStringList ExaminationKinds()
{
    return TextList({"Előzetes munkaköri", "Időszakos munkaköri", "Soron kívüli alkalmassági", "Záróvizsgálat",
                  "Külföldi munkavállalás", "Szakmai alkalmassági", "Szakrendelésre utalás", "Kiemelt higiénés",
                  "Gépjárművezetői", "Fegyverviselési", "Védőoltások", "Sürgős ellátás", "Szög-belövő",
                  "Könnyűgép-kezelői", "Nehézgép-kezelői", "Darukezelői", "Targoncavezetői", "Belvízi hajós",
                  "Kedvtelési célú vízíjármű", "Kishajó vezetői", "Sporthajó", "Foglalkoztathatóság",
                  "Mg-i és erdészeti gépkezelői", "Mozdonyvezető jelölt", "Vizsgálatkérés", "Egyéb"});
}

// Several verdicts contain one another: "alkalmas" is also the end of "nem alkalmas" and of
// "korlátozással alkalmas", and "foglalkoztatható" is the end of "nem foglalkoztatható". Code that
// tests a verdict has to compare the whole text; a search for a part would take a refusal for an
// approval.
QStringList Verdicts()
{
    return TextList({"alkalmas", "korlátozással alkalmas", "ideiglenesen nem alkalmas", "nem alkalmas", "alkalmatlan",
                  "ideiglenesen alkalmatlan", "foglalkoztatható", "nem foglalkoztatható",
                  "megfelelő munkafeltételekkel foglalkoztatható", "ideiglenesen nem foglalkoztatható"});
}

// The field of an entry is the key that FindingListOf searches by, so it has to be unique: of two
// entries with the same field only the first would be found. Because the first item of a body
// finding has a role of its own, new suggestions belong after it, not before it.
const std::vector<FindingList> &FindingLists()
{
    // Neighbouring literals with no comma between them join into one item: "has" is written as
    // four literals but holds three items. A lost comma would silently merge two suggestions, and
    // an extra one would split a sentence. The closing `true` sets eyeList on the last two
    // entries; the others leave it out and keep the default false.
    static const std::vector<FindingList> lists = {
        {"mirigyek", "Mirigyek:",
         TextList({"norm tapintatú mirigyek, pajzsmirigy, benne göb nem tapintható", "pajzsmirigy diffuze megnagyobbodott",
                "pajzsmirigy állományában göbök tapinthatóak"})},
        {"bor", "Bőr:",
         TextList({"normális", "sápadt,", "meleg, nedves", "izzadt, zsíros", "eltérő pigmentációjú", "száraz elvékonyodott",
                "kemény, feszülő", "hámló", "repedezett"})},
        {"nyalkahartya", "Nyálkahártyák:",
         TextList({"kp. vértelt", "véreres foltok", "pigment foltok", "nyálkahártya sérülés"})},
        {"szajureg", "Szájüreg:", TextList({"normális", "ajakciamosis", "szájzug berepedés", "aphta"})},
        {"vizenyo", "Vizenyő:",
         TextList({"ödéma nem látható", "ödéma a szem alatt", "ödéma mk. boka körül", "ödéma a sakrum felett"})},
        {"erzekszervek", "Érzékszervek:",
         TextList({"látás, hallás, szaglás eltérés nélkül", "jobb szemen tompa látás, látótér ép",
                "bal szemen tompa látás, látótér ép", "súgott beszédet 5 méterről nem hallja"})},
        {"erek", "Erek állapota:",
         TextList({"nyaki erek fölött zörej nem hallható, alsó végtagokon a tapintható helyeken normális",
                "arteria poplitea nem tapintható", "arteria tibialis posterior nem tapintható"})},
        {"ekg", "EKG:",
         TextList({"Sinus ritmus, kp. tengelyállás, norm. vez. idők norm. kamrai repol", "arrhythmia", "sinus tachycardia",
                "I fokú AV blokk", "II fokú AV blokk", "III fokú AV blokk", "ST elevació", "pitvarfibrilláció",
                "ST depressziók minden elvezetésben", "bal kamra hyperthrofia jelei", "kórós tengelyállás",
                "repolarizáció zavar"})},
        {"nyelv", "Nyelv:", TextList({"nedves", "lepedékkel bevont", "száraz", "vörös, gyulladt, érzékeny"})},
        {"garat", "Garat:",
         TextList({"ép", "mandulák duzzadtak", "mandulákon tüszős duzzanat", "ödémás garatképletek"})},
        {"fogazat", "Fogazat:", TextList({"ép", "hiányos", "javított", "pótolt", "ápolatlan", "szúvas"})},
        {"sziv", "Szív:",
         TextList({"tiszta ritmusos szívhangok, zörej nem hallható", "ritmusos tachycard", "bradycard", "hallható hang",
                "arrhythmia"})},
        {"mellkas", "Mellkas:", TextList({"részarányos", "hordó alakú", "tölcsér alakú", "„tyúk” mell"})},
        {"tudo", "Tüdő:",
         TextList({"puha, sejtes alaplégzés", "gyengült légzés", "száraz, szörty zörejek", "nedves, szörty zörejek",
                "crepitatio "})},
        {"idegrendszer", "Idegrendszer:",
         TextList({"tudat tiszta, éber, pszichésen gondolatai rendezettek", "inreflexek kiválthatók"})},
        {"emlo", "Emlő:",
         TextList({"nemnek, kornak, alkatnak megfelelő", "behúzódott mellbimbó", "mirigyes, kóros resistentia tapintható",
                "neoplazmára gyanús csomó tapintható"})},
        {"has", "Has:",
         TextList({"a has a mellkas szintjében a hasfal izomzata nem feszes, puha áttapintható, a hasban kóros "
                "elváltozás nem észlelhető",
                "jobb bordaív alatt a máj két ujjal nagyobb, kissé tömött tapintatú", "máj nem tapintható"})},
        {"rektalis", "Rektalis:",
         TextList({"vizsgálatot nem végeztünk",
                "ép anus gyűrű, nodus nem tapasztalható, valamint ujjal elérhető magasságig kóros képlet nem "
                "tapasztalható",
                "porckemény tapintatú prosztata", "rectumban ujjal elérhető magasságban kóros resistentia tapintható"})},
        {"mozgasszervek", "Mozgásszervek:",
         TextList({"alakilag, funkcionálisan épek", "csípőmozgásai mindkét oldalon nagy foltokban beszűkültek",
                "a lábboltozat elsimult", "térdizületek deformálódtak",
                "a csukló mozgástartománya jelentősen beszűkült"})},
        {"szem_szinlatas", "Színlátás:",
         TextList({"normális", "a nomális trichromasia - protanomál", "a nomális trichromasia - deuteranomál",
                "a nomális trichromasia - tritanomál", "dichromasia - protanopia", "dichromasia - deuteranópia",
                "dichromasia - tritanópia", "monochromasia - achromasia", "monochromasia - autoszomális"}),
         true},
        {"szem_tabla", "V. tábla:", TextList({"Ishihara táblával nézve", "Velhagen táblával nézve"}), true},
    };
    return lists;
}

// Compares the column name exactly, upper and lower case included, and walks the table from the
// start, which is cheap for its 21 entries. The pointer leads into the static table, so the caller
// must not delete it and may keep it.
const FindingList *FindingListOf(const QString &field)
{
    for (const FindingList &l : FindingLists())
        if (l.field == field)
            return &l;
    // Reached for a column without suggestions, for instance "be_jarvany_01"; a caller that passes
    // arbitrary columns has to test for null before using the result.
    return nullptr;
}

// Builds the names by number instead of listing them. RiskGroups pairs them with their captions by
// position, so the ascending order matters.
QStringList EpidemicAreaFields()
{
    QStringList out;
    // The zero is part of the pattern, not padding: 1 gives "be_jarvany_01" and 9 gives
    // "be_jarvany_09", but 10 would give "be_jarvany_010". Going past nine needs a padded number
    // here.
    for (int i = 1; i <= 9; ++i)
        out << QStringLiteral("be_jarvany_0%1").arg(i);
    return out;
}

// The third text of a check is its hint. Only the three grades of physical work, light, medium and
// heavy, have one; the others pass {} and so carry an empty string. The chemical boxes are not
// among these groups, so code that walks every risk column has to visit ChemicalGroup as well.
const std::vector<RiskGroup> &RiskGroups()
{
    // The lambda runs once, on the first call. It lets the vector be extended while it is still a
    // local variable and then become const.
    static const std::vector<RiskGroup> groups = [] {
        // "GroupBoxBeosztas" has to stay the last group, because the code below reaches it through
        // g.back(). A group added after it would receive the area boxes and the accident box
        // instead.
        std::vector<RiskGroup> g = {
            {"GroupBoxFizikai", " Fizikai megterhelés ",
             {{"f_konnyu", "Könnyű fizikai munka", "A könnyűmunka legnagyobb munkaenergia-forgalom értéke: 11,0 KJ/min"},
              {"f_kozepes", "Közepesen nehéz fizikai munka",
               "A közepesen nehéz munka legnagyobb munkaenergia-forgalom értéke: 14,0 KJ/min"},
              {"f_nehez", "Nehéz fizikai munka", "A nehéz munka legnagyobb munkaenergia-forgalom értéke: 17,5 KJ/min"},
              {"f_ho", "Hőexpozícióban végzett munka", {}},
              {"f_hideg", "Hidegexpozícióban végzett munka", {}}}},
            {"GroupBoxMunkahelyi", " Munkahelyi kóroki tényezők ",
             {{"m_zaj", "Zajnak kitett munka", {}},
              {"m_hvibracio", "Helyileg ható vibrációnak kitett munka", {}},
              {"m_evbiracio", "Egésztest vibrációnak kitett munka", {}},
              {"m_tulnyomas", "Túlnyomás alatti munkavégzés", {}},
              {"m_ion", "Ionizáló sugárzásnak kitett munka", {}},
              {"m_ultraibolya", "Ultraibolya, infravörös, egyéb nem ionizálós ", {}}}},
            {"GroupBoxPorok", " Porok előfordulása a vizsgált területen ",
             {{"p_egyeb", "Egyéb", {}},
              {"p_tudofibr", "Tüdőfibr.-t ok. porok", {}},
              {"p_uveg", "Üveggyapot", {}},
              {"p_azbeszt", "Azbeszt", {}}}},
            {"GroupBoxIgenybevetel", " Az igénybevétel nem optimális ",
             {{"i_pszichoszoc", "Pszichoszociális kóroki tényezők megléte", {}},
              {"i_ergonomia", "Ergonómiai kóroki tényezők megléte", {}},
              {"i_fokozottpsz", "Fokozott pszichés terheléssel járó tev.", {}},
              {"i_kepernyos", "Képernyős munkahelyen dolgozó", {}},
              {"i_ejszakai", "Éjszakai műszakban dolgozó", {}},
              {"i_valtott", "Váltott műszakban dolgozó", {}}}},
            {"GroupBoxBeosztas", " A foglalkozás, beosztás ",
             {{"be_jarvany", "Járványügyi érdekből kiemelt munkakör", {}}}},
        };
        const QStringList areas = EpidemicAreaFields();
        const QStringList captions = epidemicAreaCaptions();
        // The caption is taken by the same index as the column, so epidemicAreaCaptions must
        // return at least nine texts, in the order of the columns: areas[0], "be_jarvany_01", gets
        // captions[0]. The loop counts the columns only and does not check the length of the
        // captions.
        for (int i = 0; i < areas.size(); ++i)
            g.back().checks.push_back({areas[i], captions[i], {}});
        // Added after the loop so that it follows the areas. The group ends with eleven boxes:
        // be_jarvany, its nine areas, then be_baleset.
        g.back().checks.push_back(
            {"be_baleset", "Baleseti veszéllyel járó kóroki tényezők hatásának kitett munkakör", {}});
        return g;
    }();
    return groups;
}

// A single group instead of a vector, with the same shape as those of RiskGroups, so the same code
// can handle both. The source sets two checks on a line, but the vector holds them one after the
// other: k_arzen, k_benzol, k_benzola, and so on.
const RiskGroup &ChemicalGroup()
{
    static const RiskGroup group = {
        "GroupBoxKemiai",
        " Kémiai kóroki tényezők ",
        {{"k_arzen", "Arzén és vegyületei", {}},      {"k_benzol", "Benzol", {}},
         {"k_benzola", "Benzol aminovegyületei", {}}, {"k_benzoln", "Benzol nitrovegyületei", {}},
         {"k_dimetil", "Dimetil-formamid", {}},       {"k_dioxan", "Dioxan (dietilén dioxid)", {}},
         {"k_etilen", "Etiléndiklorid", {}},          {"k_etileno", "Etilénoxid", {}},
         {"k_higany", "Higany és vegyületei", {}},    {"k_mangan", "Mangán", {}},
         {"k_kadmium", "Kadmium és vegyületei", {}},  {"k_krom", "Króm és vegyületei", {}},
         {"k_metilb", "Metilbromid", {}},             {"k_metilk", "Metilklorid", {}},
         {"k_kriolit", "Na-Al-fluorid (kriolit)", {}}, {"k_nikkel", "Nikkel", {}},
         {"k_nitrogen", "Nitrogénoxidul", {}},        {"k_olom", "Ólom és vegyületei", {}},
         {"k_szelen", "Szelén", {}},                  {"k_szenken", "Szénkéneg", {}},
         {"k_szentet", "Széntetraklorid", {}},        {"k_sztirol", "Sztirol", {}},
         {"k_tetra", "Tetraklóretán", {}},            {"k_toluol", "Toluol ", {}},
         {"k_triklor", "Triklóretilén", {}},          {"k_trotyl", "Trinitrotoluol (trotyl)", {}},
         {"k_vanadium", "Vanádium", {}},              {"k_vinil", "Vinilklorid ", {}},
         {"k_novenyv", "Növényvédőszerek", {}}}};
    return group;
}

const std::vector<BiologicalGroup> &BiologicalGroups()
{
    static const std::vector<BiologicalGroup> groups = [] {
        // The third member, agentFields, is left empty here and filled by the loop below. It
        // cannot simply be dropped from the braces, since the members are matched by position and
        // the agent names would then land in it.
        std::vector<BiologicalGroup> g = {{"b_bakterium", "Baktériumok", {}, BacteriaNames()},
                                          {"b_virus", "Vírusok", {}, VirusNames()},
                                          {"b_parazita", "Paraziták", {}, ParasiteNames()},
                                          {"b_gomba", "Gombák", {}, FungusNames()}};
        // Derives the three agent columns from the check box's column: "b_virus" gives
        // "b_virus_szov", "b_virus_szov2" and "b_virus_szov3", the first without a number. The
        // group is taken by reference; with a copy the stored groups would keep their empty lists.
        for (BiologicalGroup &group : g)
            group.agentFields = {group.field + QStringLiteral("_szov"), group.field + QStringLiteral("_szov2"),
                                 group.field + QStringLiteral("_szov3")};
        return g;
    }();
    return groups;
}

} // namespace zenka
