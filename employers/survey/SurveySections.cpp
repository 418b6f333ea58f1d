/*
 * Describes the survey's input form as data: eleven sections, each with a button text, a panel
 * name and some mix of editors, boxes, head-count grids and an item list. The helpers in the
 * unnamed namespace turn short literals into declarations, and makeSections() puts these together
 * in a fixed order. SurveySections() runs that once, on first use, and keeps the result. The two
 * lookups at the end walk the same list, so the pointers they return lead into it and stay valid
 * until the program shuts down.
 */
#include "employers/survey/SurveySections.h"

namespace zenka {

using namespace editors;

namespace {

// Working-time choices from none up to the given number of hours: hours(4) gives "nincs", "1 óra",
// "2 óra", "3 óra", "4 óra". With 0 or less the loop does not run and only "nincs" is left.
QStringList hours(int last)
{
    QStringList h = {QStringLiteral("nincs")};
    for (int i = 1; i <= last; ++i)
        h << QString::number(i) + QStringLiteral(" óra");
    return h;
}

// These three lists are shared by several sections, so a change of wording reaches every drop-down
// that uses the list. They are built during static initialisation, so SurveySections() must not be
// called first from another file's static initialiser, where they may not exist yet.
const QStringList kMeasured = {QStringLiteral("van"), QStringLiteral("nincs"), QStringLiteral("nem szükséges"),
                               QStringLiteral("megfelelő"), QStringLiteral("nem megfelelő")};
const QStringList kYesNoNeeded = {QStringLiteral("igen"), QStringLiteral("nem"), QStringLiteral("nem szükséges")};
const QStringList kShifts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

// A drop-down that offers values and keeps any other text typed.
EditorDecl offered(const char *field, const char *caption, const QStringList &items)
{
    // Field names are plain ASCII, so Latin-1 is enough for them. Captions carry accents and have
    // to be read as UTF-8, or "Fűtés" would come out garbled.
    return suggestCombo(QString::fromLatin1(field), QString::fromUtf8(caption), items);
}

EditorGroupDecl checkBox(const char *name, const char *caption, const std::vector<std::pair<QString, QString>> &checks,
                         int columns)
{
    // The group starts with no editors and gets one check per pair, in the order of the list, so
    // the order of the pairs is the order of the checks.
    EditorGroupDecl g{QString::fromLatin1(name), QString::fromUtf8(caption), {}, columns};
    for (const auto &[field, text] : checks)
        g.editors.push_back(check(field, text));
    return g;
}

std::vector<std::pair<QString, QString>> pairs(std::initializer_list<std::pair<const char *, const char *>> l)
{
    // Takes bare literals so that the tables can be written without a conversion on each entry.
    // Order is kept, and duplicates are not filtered out.
    std::vector<std::pair<QString, QString>> v;
    for (const auto &[f, t] : l)
        v.emplace_back(QString::fromLatin1(f), QString::fromUtf8(t));
    return v;
}

// Dust, noise and vibration share their questions.
SurveySection exposureSection(const char *button, const char *name, const char *prefix, const char *question)
{
    // The prefix must include its underscore because the names are simply joined: "por_" gives
    // "por_expozicio", "por_mert" and "por_munkaido".
    const QString p = QString::fromLatin1(prefix);
    SurveySection s{QString::fromUtf8(button), QString::fromLatin1(name)};
    s.editors = {check(p + "expozicio", QString::fromUtf8(question)).span(2),
                 suggestCombo(p + "mert", QStringLiteral("Mért eredménnyel rendelkeznek-e?"), kYesNoNeeded),
                 suggestCombo(p + "munkaido", QStringLiteral("Expozicíóban töltött munkaidő:"), hours(4))};
    // The head counts use the same prefix, so one argument ties the questions and the grid to the
    // same group of fields.
    s.counts = {SurveyExposureGrid(p)};
    return s;
}

std::vector<SurveySection> makeSections()
{
    // The order of the push_back calls is the order of the finished list. Each call stores a copy,
    // so a section has to be complete before it is added; later changes to the local variable
    // would be lost.
    std::vector<SurveySection> all;

    SurveySection tev{QStringLiteral("Tevékenység"), QStringLiteral("PanelTevekenyseg")};
    tev.editors = {
        edit("tev_nev", "Tevékenység meghatározása:").span(2),
        memo("tev_gepek", "Géppark felsorolása: ", 3).span(2),
        offered("tev_kezmosas", "Kézmosási lehetőség:",
                {"hideg-meleg vizes", "hideg vizes", "tartályos", "nincs"}),
        offered("tev_oltozo", "Öltözési lehetőség:",
                {"biztosítva", "szekrényes", "vállfás", "férfi-női külön", "nincs", "nem szükséges"}),
        offered("tev_futes", "Fűtés módja a területen:",
                {"központi radiátoros", "konvektoros", "hősugárzó", "padlófűtés", "légbefúvásos", "teljes klímatizált",
                 "gáz infra", "egyéb"}),
        offered("tev_vilagitas", "Mesterséges megvilágítás:", {"megfelelő", "nincs", "nem szükséges"}),
        offered("tev_vmeres", "Megvilágításra von. mérés:", kMeasured),
        offered("tev_mszellozes", "Mesterséges szellőztetés:", kMeasured),
        offered("tev_tszellozes", "Természetes szellőztetés:", kMeasured),
        edit("tev_munkaido", "Munkaidő:").followedBy(QStringLiteral("óra")),
        offered("tev_muszak", "Műszakszám:", kShifts),
    };
    // Written out instead of using SurveyExposureGrid() because the rows here are manual and
    // office jobs, not indirect and direct exposure. Row captions pair with row prefixes and
    // column captions with column suffixes by position, so each pair of lists must keep the same
    // length and order. Two rows by three columns make six counts.
    tev.counts = {{QStringLiteral("GroupBoxTevLetszam"), QStringLiteral(" Technológiában foglalkoztatott dolgozók száma "),
                   {QStringLiteral("Fizikai munkakör:"), QStringLiteral("Szellemi munkakör:")},
                   {QStringLiteral("tev_f"), QStringLiteral("tev_s")},
                   {QStringLiteral("Nő"), QStringLiteral("Férfi"), QStringLiteral("Fiatalkorú")},
                   {QStringLiteral("no"), QStringLiteral("ferfi"), QStringLiteral("fiatal")}}};
    all.push_back(tev);

    SurveySection mk{QStringLiteral("Munkakörnyezet"), QStringLiteral("PanelMunkakornyezet")};
    mk.boxes = {{QStringLiteral("GroupBoxMunkavegzes"), QStringLiteral(" Munkavégzés módja a munkaidő %-ában jelölve "),
                 {edit("mk_allo", "Álló:"), edit("mk_jaro", "Járó:"), edit("mk_terdelo", "Térdelő:"),
                  edit("mk_ulo", "Ülő:"), edit("mk_egyeb", "Egyéb:")},
                 5},
                {QStringLiteral("GroupBoxJellemzes"),
                 QStringLiteral(" A foglalkozással járó tevékenységek ellátására szolgáló munkakörnyezet jellemzése "),
                 {offered("mk_jellemzes", "",
                          {"száraz munkakörnyezet", "magas páratartalom, nedves, nyirkos munkakörnyezet",
                           "normál páratartalmú munkakörnyezet", "lokális hideghatással járó munka",
                           "vízben, folyadékban végzett munka"})},
                 1}};
    // The duration list is not hours(4): its first entry is "Nincs" with a capital, so an exact
    // comparison with "nincs" does not match it.
    mk.editors = {
        check("mk_kenyszertest", "Kényszertesthelyzetben végzett munka előfordul-e?").span(2),
        check("mk_ismetlodo", "Egyoldalú ismétlődő mozgást igénylő munka előfordul-e?").span(2),
        check("mk_pszicho", "Pszichológiai igénybevétel előfordul-e?").span(2),
        check("mk_infterh", "Fokozott információterheléssel járó feladat, ismétlés van-e?").span(2),
        offered("mk_idotartam", "Kényszertesthelyzetben történő munkavégzés napi időtartama: ",
                {"Nincs", "1 óra", "2 óra", "3 óra", "4 óra"}),
    };
    all.push_back(mk);

    SurveySection psz{QStringLiteral("Pszichológiai"), QStringLiteral("PanelPszichologiai")};
    psz.editors = {check("psz_pszicho", "Előfordul-e pszichoszociális kockázat a vizsgált területen?").span(2)};
    // The only grid that asks for the extra "Idősödő" column, which makes it two rows by four
    // columns, eight counts instead of six.
    psz.counts = {SurveyExposureGrid(QStringLiteral("psz_"), true)};
    psz.items = SurveyItemList::Pszicho;
    all.push_back(psz);

    SurveySection kli{QStringLiteral("Klíma"), QStringLiteral("PanelKlima")};
    kli.editors = {
        offered("kli_munkakli", "Foglakozással járó munkaklíma: ",
                {"normál hőmérsékletű", "közömbös", "időjárástól függő", "időjárástól függő szabadtéri", "hideg",
                 "meleg", "különösen meleg", "klimatizált"}),
        check("kli_meres", "Klímaméréssel rendelkeznek-e?"),
        offered("kli_napi", "Klímaterhelés napi időtartama:", {"nincs", "1 óra", "2 óra", "3 óra", "4 óra"}),
    };
    kli.boxes = {{QStringLiteral("GroupBoxKlimaterheles"), QStringLiteral(" Klímaterhelés (celsius fokban) "),
                  {edit("kli_effektiv", "Effektív hőmérséklet:"), edit("kli_korrigalt", "Korrigált effektív hőmérséklet:"),
                   edit("kli_kulso", "Mérés időpontjában a külső léghőmérséklet:")},
                  3}};
    all.push_back(kli);

    SurveySection veg{QStringLiteral("Vegyi expozicíó"), QStringLiteral("PanelVegyi")};
    // Exposure is a drop-down with three values here, while the biological, dust, noise, vibration
    // and radiation sections use a check for it. Code that reads "veg_expozicio" must therefore
    // expect text, possibly typed by the user, and not a true or false value.
    veg.editors = {
        offered("veg_expozicio", "Foglalkozással összefüggésben vegyi expozíció:", {"nincs", "előfordulhat", "van"}),
        offered("veg_raktar", "Vegyi anyagok raktározásának módja:",
                {"zárt, fűtött raktár, eredeti csomagolás, polcon", "zárt, fűtött raktár,  eredeti csomagolás, raklapon",
                 "zárt, fűtött raktár, ömlesztve", "zárt, fűtetlen raktár, eredeti csomagolás, polcon",
                 "zárt, fűtetlen raktár, eredeti csomagolás, raklapon", "zárt, fűtetlen raktár, ömlesztve",
                 "fedett raktár, eredeti csomagolás, polcon", "fedett raktár,  eredeti csomagolás, raklapon",
                 "fedett raktár, ömlesztve", "szabadtér eredeti csomagolás", "szabadtér eredeti csomagolás, raklapon",
                 "szabadtér eredeti csomagolás, ömlesztve"})
            .span(2),
        offered("veg_szallitas", "Vegyi anyagok telephelyen belüli szállításának módja:",
                {"kézi anyagmozgatás", "saját jármű", "gyártó, saját járművel", "forgalmazó, saját járművel"}),
        offered("veg_legter", "Légtérmérés eredményével rendelkeznek:", kYesNoNeeded),
        offered("veg_munkaido", "Expozícióban töltött munkaidő:", hours(4)),
        check("veg_jelentes", "Veszélyes anyag/tevékenység bejelentés megtörtént?").span(2),
    };
    // The checks come from SurveyChemicalFactors(), so a factor added there appears in this box
    // without a change here. The present 28 factors fill seven rows of four.
    EditorGroupDecl factors{QStringLiteral("GroupBoxVegyiTenyezok"), QStringLiteral(" Kockázati tényezők "), {}, 4};
    for (const auto &[field, text] : SurveyChemicalFactors())
        factors.editors.push_back(check(field, text));
    // Plant protection products and "Egyéb" are kept out of SurveyChemicalFactors() because each
    // has a text field beside its check. Check and text alternate, so with two columns each pair
    // shares a row; an editor inserted between them would shift the pairs.
    EditorGroupDecl other{QStringLiteral("GroupBoxVegyiEgyeb"), QString(),
                          {check("veg_k_noveny", "Növényvédőszerek"), edit("veg_novenyv", {}).minWidth(300),
                           check("veg_k_egyeb", "Egyéb"), edit("veg_egyeb", {}).minWidth(300)},
                          2};
    // Both groups are copied here, so the loop that fills the factors has to run before this line.
    veg.boxes = {factors, other};
    veg.counts = {SurveyExposureGrid(QStringLiteral("veg_"))};
    veg.items = SurveyItemList::Vegyi;
    all.push_back(veg);

    SurveySection bio{QStringLiteral("Biológiai expozicíó"), QStringLiteral("PanelBiologiai")};
    bio.editors = {
        check("bio_expozicio", "Foglalkozással összefüggésben biológiai expozíció van-e?").span(2),
        offered("bio_lehetoseg", "Gyakoriság:", {"előfordulnak", "lehetnek"}),
        offered("bio_tipus", "Típus:", {"vírusok", "baktériumok", "gombák", "paraziták"}),
        offered("bio_munkaido", "Munkaidő:", hours(12)),
        offered("bio_muszak", "Műszakszám:", kShifts),
    };
    // Separate from the "bio_tipus" drop-down above: that field holds a single text, while these
    // four checks are fields of their own and can be ticked together.
    bio.boxes = {checkBox("GroupBoxBioTipus", " Típus ",
                          pairs({{"bio_virus", "Vírusok"}, {"bio_bakterium", "Baktériumok"}, {"bio_gomba", "Gombák"},
                                 {"bio_parazita", "Paraziták"}}),
                          4)};
    bio.counts = {SurveyExposureGrid(QStringLiteral("bio_"))};
    all.push_back(bio);

    SurveySection por = exposureSection("Por expozicíó", "PanelPor", "por_",
                                        "Foglalkozással összefüggésben van-e por expozíció lehetősége?");
    // The box is kept in a variable because a text field still has to follow the checks that
    // checkBox() makes.
    EditorGroupDecl dust = checkBox("GroupBoxPorTenyezok", " Kockázati tényezők ",
                                    pairs({{"por_azbeszt", "Azbeszt"}, {"por_ugyapot", "Üveggyapot"},
                                           {"por_tudofibr", "Tüdőfibrózist okozó porok"}, {"por_egyeb", "Egyéb"}}),
                                    4);
    // The span equals the box's four columns, so the text takes a full row below the four checks.
    // Change both numbers together. It must also be added before the box is copied into the
    // section on the next line.
    dust.editors.push_back(edit("por_k_egyeb", {}).span(4));
    por.boxes = {dust};
    all.push_back(por);

    all.push_back(exposureSection("Zaj expozicíó", "PanelZaj", "zaj_",
                                  "Foglalkozással összefüggésben van-e zaj expozíció lehetősége?"));

    SurveySection vib = exposureSection("Vibráció expozicíó", "PanelVibracio", "vib_",
                                        "Foglalkozással összefüggésben van-e vibráció expozíció lehetősége?");
    // exposureSection() returns a fresh section each time, so this extra question appears for
    // vibration only and not for dust or noise.
    vib.editors.push_back(offered("vib_fajta", "Vibráció fajtája:", {"kéz, kar", "egésztest"}));
    all.push_back(vib);

    SurveySection sug{QStringLiteral("Sugárzás"), QStringLiteral("PanelSugarzas")};
    sug.editors = {
        check("sug_expozicio", "Sugárzás okozta ártalom van-e?").span(2),
        offered("sug_mert", "Mért eredménnyel rendelkeznek-e?", kYesNoNeeded),
        offered("sug_munkaido", "Expozicíóban töltött munkaidő:",
                {"nincs", "nem jellemző", "1 óra", "2 óra", "3 óra", "4 óra"}),
    };
    sug.boxes = {checkBox("GroupBoxSugTipus", " Ártalom típusa ",
                          pairs({{"sug_ir", "infravörös"}, {"sug_uv", "ultraibolya (monitor)"}, {"sug_xray", "röntgen"},
                                 {"sug_elektromos", "elektromágneses"}}),
                          4)};
    // Two grids on one panel: "sug_e_" for the radiation itself and "sug_k_" for combined
    // exposure, the second with its own caption.
    sug.counts = {SurveyExposureGrid(QStringLiteral("sug_e_")),
                  SurveyExposureGrid(QStringLiteral("sug_k_"), false,
                                     QStringLiteral(" Kombinált expozíciónak kitett dolgozói létszám "))};
    // SurveyExposureGrid() names the box from the first three characters of the prefix, so both
    // grids would be called "GroupBoxLetszam_sug". The second is renamed to keep the names apart;
    // index 1 relies on the order in the assignment above.
    sug.counts[1].name = QStringLiteral("GroupBoxSugKombinalt");
    all.push_back(sug);

    // This section has no editors, boxes or counts, only its item list, so code that walks the
    // sections must accept empty lists.
    SurveySection eve{QStringLiteral("Egyéni védőeszk."), QStringLiteral("PanelEve")};
    eve.items = SurveyItemList::Eve;
    all.push_back(eve);
    return all;
}

} // namespace

QStringList SurveyCountGrid::fields() const
{
    // Goes row by row: all columns of the first row, then those of the next. The loops run over
    // prefixes and suffixes, not captions, so a grid without either gives an empty list.
    QStringList f;
    for (int r = 0; r < rowPrefixes.size(); ++r)
        for (int c = 0; c < columnSuffixes.size(); ++c)
            f << field(r, c);
    return f;
}

SurveyCountGrid SurveyExposureGrid(const QString &prefix, bool olderColumn, const QString &caption)
{
    // For "por_" the box is "GroupBoxLetszam_por" and the row prefixes are "por_k" and "por_kl".
    // Only three characters go into the box name, so longer prefixes that begin alike get the same
    // name and the caller has to tell them apart.
    SurveyCountGrid g{QStringLiteral("GroupBoxLetszam_") + prefix.left(3), caption,
                      {QStringLiteral("Közvetve:"), QStringLiteral("Közvetlenül:")},
                      {prefix + "k", prefix + "kl"},
                      {QStringLiteral("Nő"), QStringLiteral("Férfi"), QStringLiteral("Fiatalkorú")},
                      {QStringLiteral("no"), QStringLiteral("ferfi"), QStringLiteral("fiatal")}};
    // Caption and suffix are added together so that the two column lists stay the same length.
    if (olderColumn) {
        g.columnCaptions << QStringLiteral("Idősödő");
        g.columnSuffixes << QStringLiteral("idos");
    }
    return g;
}

const std::vector<std::pair<QString, QString>> &SurveyChemicalFactors()
{
    // Built at the first call and kept, so the returned reference stays good. The order is also
    // the order of the checks in the chemical box.
    static const auto factors = pairs({
        {"veg_k_arzen", "Arzén és vegyületei"}, {"veg_k_benzol", "Benzol"},
        {"veg_k_benzola", "Benzol aminovegyületei"}, {"veg_k_benzoln", "Benzol nitrovegyületei"},
        {"veg_k_dimetil", "Dimetil-formamid"}, {"veg_k_dioxan", "Dioxan (dietilén dioxid)"},
        {"veg_k_etilen", "Etiléndiklorid"}, {"veg_k_etileno", "Etilénoxid"},
        {"veg_k_higany", "Higany és vegyületei"}, {"veg_k_mangan", "Mangán"},
        {"veg_k_kadmium", "Kadmium és vegyületei"}, {"veg_k_krom", "Króm és vegyületei"},
        {"veg_k_metilb", "Metilbromid"}, {"veg_k_metilk", "Metilklorid"},
        {"veg_k_kriolit", "Na-Al-fluorid (kriolit)"}, {"veg_k_nikkel", "Nikkel"},
        {"veg_k_nitrogen", "Nitrogénoxidul"}, {"veg_k_olom", "Ólom és vegyületei"},
        {"veg_k_szelen", "Szelén"}, {"veg_k_szenken", "Szénkéneg"},
        {"veg_k_szentet", "Széntetraklorid"}, {"veg_k_sztirol", "Sztirol"},
        {"veg_k_tetrak", "Tetraklóretán"}, {"veg_k_toluol", "Toluol "},
        {"veg_k_triklor", "Triklóretilén"}, {"veg_k_trotyl", "Trinitrotoluol (trotyl)"},
        {"veg_k_vanadium", "Vanádium"}, {"veg_k_vinilk", "Vinilklorid "},
    });
    return factors;
}

const std::vector<SurveySection> &SurveySections()
{
    // Initialised once, even if several threads make the first call together. makeSections() must
    // not call this function or the lookups below, because entering the initialisation again while
    // it is running is undefined behaviour.
    static const std::vector<SurveySection> sections = makeSections();
    return sections;
}

const SurveySection *SurveySectionByButton(const QString &button)
{
    // The button text has to match exactly, accents and case included, so a caption changed in
    // makeSections() must be changed wherever it is passed in. Unknown text gives a null pointer,
    // which the caller has to check.
    for (const SurveySection &s : SurveySections())
        if (s.button == button)
            return &s;
    return nullptr;
}

const EditorDecl *SurveyEditor(const QString &field)
{
    // Sections are searched in form order and the first match wins, so a field name should occur
    // only once among the editors. Head-count fields are not searched: a name from
    // SurveyCountGrid::fields() gives a null pointer unless an editor has it too.
    for (const SurveySection &s : SurveySections()) {
        for (const EditorDecl &e : s.editors)
            if (e.field == field)
                return &e;
        // Editors inside boxes are held apart from the section's own, so they need a second pass:
        // "por_azbeszt", for example, is found only here.
        for (const EditorGroupDecl &g : s.boxes)
            for (const EditorDecl &e : g.editors)
                if (e.field == field)
                    return &e;
    }
    return nullptr;
}

} // namespace zenka
