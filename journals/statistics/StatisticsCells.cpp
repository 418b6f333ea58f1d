/*
 * Holds the fixed table of the annual report's cells and the lists of names drawn from it.
 * makeCells builds one vector in which each entry ties a column name to a label, a page, a
 * position on that page and whether the cell is computed. StatisticsCells builds that vector on
 * first use and hands out the same one afterwards. The two field lists walk it in table order, so
 * a cell added or moved in makeCells changes them as well. StaffCells is a separate table that
 * repeats the staff field names, and the two must be kept in step by hand.
 */
#include "journals/statistics/StatisticsCells.h"

namespace zenka {

namespace {

using P = StatisticsPage;

// Entries are appended in report order, and that order carries through to both field lists.
// Nothing drops duplicates, so a field added twice would be listed twice. The local arrays vanish
// on return, but their elements point to string literals, which live as long as the program.
std::vector<StatisticsCell> makeCells()
{
    std::vector<StatisticsCell> c;
    // Shorthand for computed cells: the last value it pushes is always true. Cells that are not
    // computed therefore have to go through push_back directly with false. Column matters for the
    // pages with several figures to a row, tab for the hazard page; elsewhere both stay 0.
    auto add = [&c](const char *field, const char *label, P page, int column = 0, int tab = 0) {
        c.push_back({field, label, page, column, tab, true});
    };

    // 1.1 - 1.7: the practice's staff, typed or chosen by hand.
    const char *staff[][2] = {
        {"_1_1_orvos", "  1.1. Kizárólag üzemorvosi tevékenységet folytató orvosok száma"},
        {"_1_2_orvos", "  1.2. Egyéb tevékenyésget is folytató orvosok száma"},
        {"_1_3_orvos", "  1.3. Üzemorvostan szakképesítéssel rendelkező orvosok száma"},
        {"_1_4_orvos", "  1.4. Egyéb orvosok száma"},
        {"_1_5_orvos", "  1.5. Szakképzett foglalkozás-egészségügyi ápolók száma"},
        {"_1_6_orvos", "  1.6. Egyéb szakdolgozók száma"},
        {"_1_7_orvos", "  1.7. Egyéb diplomások száma"},
    };
    // Pushed without the helper because these seven are entered by hand. The false keeps them out
    // of ComputedStatisticsFields while StatisticsCellFields still lists them.
    for (const auto &s : staff)
        c.push_back({s[0], s[1], P::Staff, 0, 0, false});

    // 1.8: units and their staff.
    const char *units[][3] = {
        {"_1_8_ossz", "_1_8_osszdolg", "  1.8. Összesen"},
        {"_1_8_mikro", "_1_8_mikrodolg", "    1.8.1. Mikrovállalkozások száma (1-9 fő)"},
        {"_1_8_kis", "_1_8_kisdolg", "    1.8.2. Kisvállalkozások száma (10-49 fő)"},
        {"_1_8_kozep", "_1_8_kozepdolg", "    1.8.3. Közepes vállalkozások száma (50-249 fő)"},
        {"_1_8_nagy", "_1_8_nagydolg", "    1.8.4. Nagyvállalkozások száma (250 fő felett)"},
    };
    // Each row gives two cells under one label: the first field goes to column 0 and the second to
    // column 1. For example, _1_8_mikro and _1_8_mikrodolg share the 1.8.1 label.
    for (const auto &u : units) {
        add(u[0], u[2], P::Units, 0);
        add(u[1], u[2], P::Units, 1);
    }

    // 1.9: served staff, units, total staff per health class.
    const char *served[][4] = {
        {"_1_9_abcdossz", "_1_9_abcdossz_gazd", "_1_9_oabcd", "  1.9. Összesen"},
        {"_1_9_a", "_1_9_a_gazd", "_1_9_oa", "     1.9.1. A osztály"},
        {"_1_9_b", "_1_9_b_gazd", "_1_9_ob", "     1.9.2. B osztály"},
        {"_1_9_c", "_1_9_c_gazd", "_1_9_oc", "     1.9.3. C osztály"},
        {"_1_9_d", "_1_9_d_gazd", "_1_9_od", "     1.9.4. D osztály"},
    };
    // The first three strings of a row are fields and the fourth is their common label, so the
    // loop stops at 3 and s[3] is never used as a field. Class A gives _1_9_a in column 0,
    // _1_9_a_gazd in column 1 and _1_9_oa in column 2.
    for (const auto &s : served)
        for (int col = 0; col < 3; ++col)
            add(s[col], s[3], P::Served, col);

    // 1.10: sections A to U.
    const char *sectors[][2] = {
        {"_1_10_t_01", "  A - mezőgazdaság"},   {"_1_10_t_02", "  B - bányászat"},
        {"_1_10_t_03", "  C - feldolgozóipar"}, {"_1_10_t_04", "  D - villamosenergia"},
        {"_1_10_t_05", "  E - vízellátás"},     {"_1_10_t_06", "  F - építőipar"},
        {"_1_10_t_07", "  G - kereskedelem"},   {"_1_10_t_08", "  H - szállítás"},
        {"_1_10_t_09", "  I - szálláshely"},    {"_1_10_t_10", "  J - információ"},
        {"_1_10_t_11", "  K - pénzügyi"},       {"_1_10_t_12", "  L - ingatlan ügyek"},
        {"_1_10_t_13", "  M - szakmai tev."},   {"_1_10_t_14", "  N - adminisztratív"},
        {"_1_10_t_15", "  O - közigazgatás"},   {"_1_10_t_16", "  P - oktatás"},
        {"_1_10_t_17", "  Q - humán-egészs."},  {"_1_10_t_18", "  R - művészet"},
        {"_1_10_t_19", "  S - egyéb szolgált."}, {"_1_10_t_20", "  T - háztartás munk."},
        {"_1_10_t_21", "  U - területen kivüli"},
    };
    // The number ending each field is the section number in the sense of TeaorSection, 1 for A up
    // to 21 for U: section F is 6 and its cell is _1_10_t_06. Reordering the rows is harmless to
    // that link, renaming the fields is not.
    for (const auto &s : sectors)
        add(s[0], s[1], P::Sectors);

    // 2.1
    add("_2_1_f_1", "  2.1.1. Könnyű fizikai munkát végzők száma", P::PhysicalLoad);
    add("_2_1_f_2", "  2.1.2. Közepesen nehéz fizikai munkát végzők száma", P::PhysicalLoad);
    add("_2_1_f_3", "  2.1.3. Nehéz fizikai munkát végzők száma", P::PhysicalLoad);
    add("_2_1_f_4", "  2.1.4. Hőexpozícióban munkát végzők száma", P::PhysicalLoad);
    add("_2_1_f_5", "  2.1.5. Hideg expozícióban munkát végzők száma", P::PhysicalLoad);

    // 2.2, tab "Fizikai"
    add("_2_2_mf_ossz", "  2.2.1. Összesen", P::Hazards, 0, 0);
    add("_2_2_mf_1", "     2.2.1.1. Zajnak kitett", P::Hazards, 0, 0);
    add("_2_2_mf_2", "     2.2.1.2. Helyileg ható vibrációnak kitett", P::Hazards, 0, 0);
    add("_2_2_mf_3", "     2.2.1.3. Egésztestre ható vibrációnak kitett", P::Hazards, 0, 0);
    add("_2_2_mf_4", "     2.2.1.4. Túlnyomás allati munkavégzésnek kitett", P::Hazards, 0, 0);
    add("_2_2_mf_5", "     2.2.1.5. Ionizáló sugárzásnak kitett", P::Hazards, 0, 0);
    add("_2_2_mf_6", "     2.2.1.6. Ultraibolya, infravörös, egyéb nem ionizáló sugárzás", P::Hazards, 0, 0);

    // 2.2, tab "Kémiai"
    add("_2_2_mk_ossz", " Összesen", P::Hazards, 0, 1);
    // Labels are matched to agentFields purely by position. Inserting a label in the middle
    // without its field at the same index would shift every later label onto the wrong cell.
    static const char *const agents[] = {
        " Arzén",       " Benzol",         " Benzol amino", " Benzol nitro", " Dimetil-form", " Dioxan",
        " Etiléndiklorid", " Etilénoxid",  " Higany",       " Mangán",       " Kadmium",      " Króm",
        " Metilbromid", " Metilklorid",    " Kriolit",      " Nikkel",       " Nitrogénoxidul", " Ólom",
        " Szelén",      " Szénkéneg",      " Széntetraklorid", " Sztirol",   " Tetraklóretán", " Toluol",
        " Triklóretilén", " Trotyl",       " Vanádium",     " Vinilklorid ", " Növényvédő",
    };
    // These names carry no leading zero below 10, unlike the biological and epidemic ones
    // (_2_2_mk_1 but _2_2_mb_01), so a name cannot be built by one common pattern.
    static const char *const agentFields[] = {
        "_2_2_mk_1",  "_2_2_mk_2",  "_2_2_mk_3",  "_2_2_mk_4",  "_2_2_mk_5",  "_2_2_mk_6",  "_2_2_mk_7",
        "_2_2_mk_8",  "_2_2_mk_9",  "_2_2_mk_10", "_2_2_mk_11", "_2_2_mk_12", "_2_2_mk_13", "_2_2_mk_14",
        "_2_2_mk_15", "_2_2_mk_16", "_2_2_mk_17", "_2_2_mk_18", "_2_2_mk_19", "_2_2_mk_20", "_2_2_mk_21",
        "_2_2_mk_22", "_2_2_mk_23", "_2_2_mk_24", "_2_2_mk_25", "_2_2_mk_26", "_2_2_mk_27", "_2_2_mk_28",
        "_2_2_mk_29",
    };
    // The bound is the length of both arrays and has to change with them; a larger one would read
    // past their ends. Index 8, for instance, pairs " Higany" with _2_2_mk_9.
    for (int i = 0; i < 29; ++i)
        add(agentFields[i], agents[i], P::Hazards, 0, 1);

    // 2.2, tab "Biológiai"
    add("_2_2_mb_ossz", "  2.2.3. Összesen", P::Hazards, 0, 2);
    add("_2_2_mb_01", "     2.2.3.1. Baktériumok és hasonló organizmusok", P::Hazards, 0, 2);
    add("_2_2_mb_02", "     2.2.3.2. Vírusok", P::Hazards, 0, 2);
    add("_2_2_mb_03", "     2.2.3.3. Paraziták", P::Hazards, 0, 2);
    add("_2_2_mb_04", "     2.2.3.4. Gombák", P::Hazards, 0, 2);

    // 2.2, tab "Fokozott pszichés"
    add("_2_2_me_3", " 2.2.4. Fokozott pszichés terheléssel járó tevékenység", P::Hazards, 0, 3);
    add("_2_2_me_4_1", "      2.2.4.1. Képernyős munkahelyen dolgozók száma", P::Hazards, 0, 3);
    add("_2_2_me_4_2", "      2.2.4.2. Éjszakai műszakban foglalkoztatottak száma", P::Hazards, 0, 3);
    add("_2_2_me_4_2f", "                    Férfi", P::Hazards, 0, 3);
    add("_2_2_me_4_2n", "                    Nő", P::Hazards, 0, 3);
    add("_2_2_me_4_3", "      2.2.4.3. Valamint, váltott műszakban dolgozók száma", P::Hazards, 0, 3);
    add("_2_2_me_4_3f", "                    Férfi", P::Hazards, 0, 3);
    add("_2_2_me_4_3n", "                    Nő", P::Hazards, 0, 3);

    // 2.2, tab "Járványügyi"
    add("_2_2_me_j", "  2.2.6. Járványügyi érdekből kiemelt munkakör", P::Hazards, 0, 4);
    add("_2_2_me_j_01", "      2.2.6.1. Egészségügyi intézményekben", P::Hazards, 0, 4);
    add("_2_2_me_j_02", "      2.2.6.2. Bölcsődében, óvodában, gyermekjóléti ellátásban", P::Hazards, 0, 4);
    add("_2_2_me_j_03", "      2.2.6.3. Anyatejgyűjtés területén", P::Hazards, 0, 4);
    add("_2_2_me_j_04", "      2.2.6.4. Közfogyasztásra kerülő élelmiszer előállítása, forgalmazása", P::Hazards, 0,
        4);
    add("_2_2_me_j_05", "      2.2.6.5. Fejés, tejkezelés, tejfeldolgozás", P::Hazards, 0, 4);
    add("_2_2_me_j_06", "      2.2.6.6. Szarvasmarha-tenyésztés", P::Hazards, 0, 4);
    add("_2_2_me_j_07", "      2.2.6.7. Ivóvízellátó létesítményekben", P::Hazards, 0, 4);
    add("_2_2_me_j_08", "      2.2.6.8. Gyógynövény-, kozmetikai, ásványvíz-készítmények előállítása", P::Hazards, 0,
        4);
    add("_2_2_me_j_09", "      2.2.6.9. Nagy-, közép- és kisüzemű gyógyszergyártás és ...", P::Hazards, 0, 4);

    // 2.2, tab "Egyéb"
    add("_2_2_me_1", " 2.2.5. Pszichoszociális kóroki tényezők megléte", P::Hazards, 0, 5);
    // The label contains a line break and so takes up two lines. Field names in this group do not
    // follow the printed numbering either: _2_2_me_1 is 2.2.5 and _2_2_me_b is 2.2.7.
    add("_2_2_me_b", "2.2.7. Baleseti veszéllyel járó kóroki tényezők hatásának kitett\n munkakör", P::Hazards, 0, 5);

    // Kept but not shown: the ergonomic factors and the total of the non-optimal strain.
    add("_2_2_me_2", "", P::Hidden);
    // Being on the hidden page does not take a cell out of the field lists, since neither list
    // looks at the page. This total and the cell before it are still listed as computed.
    add("_2_2_me_ossz", "", P::Hidden);
    // Pushed directly to mark it as not computed: it appears in StatisticsCellFields but not in
    // ComputedStatisticsFields.
    c.push_back({"_2_2_me_3_1", "", P::Hidden, 0, 0, false});

    // 3.6
    add("_3_3_v_ossz", "  3.6.2. Összesen", P::Vaccinations);
    const char *vaccines[][2] = {
        {"_3_3_v_01", "     3.6.2.1. Hastífusz"},     {"_3_3_v_02", "     3.6.2.2. Kullancs encephalitis"},
        {"_3_3_v_03", "     3.6.2.3. Hepatitis B"},   {"_3_3_v_04", "     3.6.2.4. Hepatitis A"},
        {"_3_3_v_05", "     3.6.2.5. Veszettség"},    {"_3_3_v_06", "     3.6.2.6. Diftéria"},
        {"_3_3_v_07", "     3.6.2.7. Tetanusz"},      {"_3_3_v_08", "     3.6.2.8. Meningococcus"},
        {"_3_3_v_09", "     3.6.2.9. Influenza"},
    };
    // The fields say 3_3 where the labels say 3.6, and from here on the two numberings differ
    // throughout: the 4.1 fields begin with _3_1 and the 4.2 and 4.3 fields with _3_2.
    for (const auto &v : vaccines)
        add(v[0], v[1], P::Vaccinations);
    add("_3_3_v_egyeb", "  3.6.3. Egyéb", P::Vaccinations);

    // 4.1
    const char *fit3[][4] = {
        {"  4.1.1. Előzetes", "_3_1_ea_a", "_3_1_ea_na", "_3_1_ea_ia"},
        {"  4.1.2. Időszakos", "_3_1_ia_a", "_3_1_ia_na", "_3_1_ia_ia"},
        {"  4.1.3. Soron kívüli", "_3_1_sa_a", "_3_1_sa_na", "_3_1_sa_ia"},
    };
    for (const auto &f : fit3) {
        // A null field makes a caption row that has a label but no value. It is followed by its
        // three outcome cells, whose labels repeat from group to group and make sense only beneath
        // their caption, so the order of these calls matters.
        add(nullptr, f[0], P::Fitness);
        add(f[1], "      Alkalmas", P::Fitness);
        add(f[2], "      Nem alkalmas", P::Fitness);
        add(f[3], "     Ideig. nem alk.", P::Fitness);
    }
    add("_3_1_za", "  4.1.4. Záró", P::Fitness);
    const char *fit2[][3] = {
        {"  4.1.5. Külföldi", "_3_1_ka_a", "_3_1_ka_na"},
        {"  4.1.6. Gépjármű", "_3_1_ga_a", "_3_1_ga_na"},
        {"  4.1.7. Lőfegyver", "_3_1_la_a", "_3_1_la_na"},
    };
    // Same layout as above, but with two outcomes: these examinations have no cell for temporarily
    // unfit.
    for (const auto &f : fit2) {
        add(nullptr, f[0], P::Fitness);
        add(f[1], "      Alkalmas", P::Fitness);
        add(f[2], "      Nem alkalmas", P::Fitness);
    }
    add("_3_1_ta", "  4.1.8. Egyéb", P::Fitness);

    // 4.2
    add("_3_2_g_ossz", "  4.2. Összesen", P::Care);
    const char *care[][2] = {
        {"_3_2_g_03", "     4.2.1. Szív- érrendszeri betegek"}, {"_3_2_g_04", "     4.2.2. Mozgásszervi betegek"},
        {"_3_2_g_05", "     4.2.3. Anyagcsere betegek"},        {"_3_2_g_06", "     4.2.4. Idegrendszeri betegek"},
        {"_3_2_g_07", "     4.2.5. Légzőrendszeri betegek"},    {"_3_2_g_08", "     4.2.6. Emésztőszervi betegek"},
        {"_3_2_g_09", "     4.2.7. Vulnerábilis csoportok"},    {"_3_2_g_01", "     4.2.8. Foglalkozási betegek"},
        {"_3_2_g_02", "     4.2.9. Rehabilitált betegek"},      {"_3_2_g_10", "     4.2.10. Egyéb"},
    };
    // Rows follow the printed order, not the field numbers: _3_2_g_03 comes first as 4.2.1, while
    // _3_2_g_01 is eighth as 4.2.8. Sorting by field name would scramble the page.
    for (const auto &g : care)
        add(g[0], g[1], P::Care);

    // 4.3
    add("_3_2_g_11", "     4.3.1. Munkabaleset miatti ellátás", P::Emergency);
    add("_3_2_g_12", "     4.3.2. Heveny esetek, rosszullétek miatti ellátás", P::Emergency);
    return c;
}

} // namespace

const std::vector<StatisticsCell> &StatisticsCells()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together. The vector is const and never rebuilt, so references to its cells stay valid until
    // the program shuts down.
    static const std::vector<StatisticsCell> cells = makeCells();
    return cells;
}

// Names every cell that has a column, computed or not, as a new list on each call. Captions are
// skipped because their null field names no column. Field names are plain ASCII, which suits
// QLatin1String; the labels hold letters such as ő that lie outside Latin-1 and could not be
// converted this way.
QStringList StatisticsCellFields()
{
    QStringList fields;
    for (const StatisticsCell &c : StatisticsCells())
        if (c.field)
            fields << QLatin1String(c.field);
    return fields;
}

QStringList ComputedStatisticsFields()
{
    QStringList fields;
    // Both tests are needed: captions are added through the helper and so carry the computed flag
    // as well, and only the null field tells them apart.
    for (const StatisticsCell &c : StatisticsCells())
        if (c.field && c.computed)
            fields << QLatin1String(c.field);
    return fields;
}

// Pairs each of the seven hand-entered staff fields with a second name. The first names must match
// the staff rows in makeCells letter for letter, as nothing here checks one table against the
// other.
const std::vector<StaffCell> &StaffCells()
{
    static const std::vector<StaffCell> cells{
        {"_1_1_orvos", "alk_o_kuzorv"},    {"_1_2_orvos", "alk_o_etev"},      {"_1_3_orvos", "alk_o_uszak"},
        {"_1_4_orvos", "alk_o_egyeb"},     {"_1_5_orvos", "alk_e_szakapolo"}, {"_1_6_orvos", "alk_e_egyebszak"},
        {"_1_7_orvos", "alk_e_diplomas"},
    };
    return cells;
}

} // namespace zenka
