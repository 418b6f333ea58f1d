// The value rules of the baseline examination: body-mass index, finding
// colours, the "Kiegészítés" column, and its fixed lists.
#include "employees/baseline/BaselineLists.h"
#include "employees/baseline/BaselineRules.h"
#include "employees/baseline/BodyMassIndex.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zenka;

// Runs the baseline examination's rule functions and fixed lists against literal expected values,
// so a change in a limit, a message, a text or an order shows up as a failed expectation. The two
// rule tests with many inputs walk a table of cases, and a scoped trace names the row that failed.
// The colour rules work on the texts of the finding lists, so the list test further down also
// protects the rules: a reworded item can change which findings count as normal. The tests share
// no state and can run in any order.
TEST(BodyMassIndexTest, WholePartOfTheExactIndexOrTheMessages)
{
    using K = BodyMassIndexResult;
    // Height in centimetres and weight in kilograms, both as typed text. The index is weight over
    // height in metres squared, cut to its whole part: 80 / (1.725 * 1.725) is 26.88 and gives
    // "26", not "27". The rows also fix the accepted limits: height 30 passes and 29,9 does not,
    // weight 400 passes and 400,1 does not. Zero and negative values get their own kind, so "0,0"
    // is NotPositive while "0,5" is NotReal.
    struct Case {
        const char *height, *weight;
        // A blank field on either side, spaces included, gives Nothing instead of an error, so a
        // half-filled form shows no message.
        K::Kind kind;
        const char *text;
    } cases[] = {
        {"175", "70", K::Index, "22"},    // 22.86, truncated
        {"160", "64", K::Index, "25"},    // exactly 25 (a float gives 24.99...)
        {"200", "100", K::Index, "25"},
        {"180", "81", K::Index, "25"},    // exactly 25 again
        {"172,5", "80", K::Index, "26"},  // decimal comma
        {"250", "400", K::Index, "64"},   // the largest body
        {"30", "1", K::Index, "11"},      // the smallest
        {"999", "999", K::NotReal, ""},   // no body's: refused, never a BMI of 10
        {"29,9", "70", K::NotReal, ""},
        {"175", "400,1", K::NotReal, ""},
        {"175", "0,5", K::NotReal, ""},
        {"0", "70", K::NotPositive, ""},
        {"175", "0,0", K::NotPositive, ""},
        {"-175", "70", K::NotPositive, ""},
        {"", "70", K::Nothing, ""},
        {"175", "  ", K::Nothing, ""},
        {"1.75", "70", K::NotCentimetres, ""},
        {"abc", "70", K::NotANumber, ""},
        {"175", "70 kg", K::NotANumber, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.weight);
        const BodyMassIndexResult r = BodyMassIndex(QString::fromUtf8(c.height), QString::fromUtf8(c.weight));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        // Checks both directions at once: an index or a blank field must come without a message,
        // and each refusal must carry one.
        EXPECT_EQ(r.message.isEmpty(), c.kind == K::Index || c.kind == K::Nothing);
    }
    // The message repeats the height as it was typed, "1.75" and not a converted number, so the
    // user can recognise the entry.
    EXPECT_EQ(BodyMassIndex("1.75", "70").message, "Az alapstátuszban szereplő magasság (1.75) nem cm-ben van megadva!");
    EXPECT_EQ(BodyMassIndex("0", "70").message, "A magasság (0) nem lehet nulla vagy negatív, a BMI nem számítható ki!");
    EXPECT_EQ(BodyMassIndex("175", "0").message, "A testsúly (0) nem lehet nulla vagy negatív, a BMI nem számítható ki!");
    // Both values are out of range here, yet the message names the height: it is judged before the
    // weight. The next line needs a valid height to reach the weight's message.
    EXPECT_EQ(BodyMassIndex("999", "999").message, "A magasság (999) nem valós érték, a BMI nem számítható ki!");
    EXPECT_EQ(BodyMassIndex("175", "999").message, "A testsúly (999) nem valós érték, a BMI nem számítható ki!");
}

TEST(FindingColourTest, NormalIsTheFirstItemWithTheExceptionsOfTheBreastAndRectalLists)
{
    // Index 1 is the second item, the one that also counts as normal for the rectal field. Reading
    // it from the list keeps these cases in step with its wording.
    const QString rectal2 = FindingListOf("rektalis")->items.at(1);
    struct Case {
        const char *field;
        QString text;
        // The source matters for empty text: under "bor" an empty Stored value is normal, but an
        // empty Typed one is not. Under "emlo" even the empty Typed text is normal.
        FindingText source;
        bool normal;
    } cases[] = {
        {"bor", "normális", FindingText::Typed, true},
        {"bor", "hámló", FindingText::Typed, false},
        {"bor", "", FindingText::Typed, false},            // cleared while typing
        {"bor", "", FindingText::Stored, true},            // an empty stored value
        {"bor", "normális ", FindingText::Typed, false},   // exact texts
        {"emlo", "", FindingText::Typed, true},
        {"emlo", "behúzódott mellbimbó", FindingText::Stored, false},
        {"rektalis", "vizsgálatot nem végeztünk", FindingText::Typed, true},
        {"rektalis", rectal2, FindingText::Stored, true},
        {"rektalis", "porckemény tapintatú prosztata", FindingText::Typed, false},
        {"garat", rectal2, FindingText::Typed, false},     // the second-item rule is the rectal list's only
        {"mozgasszervek", "szabadon beírt lelet", FindingText::Stored, false},
    };
    // Stands in for the window background, which a normal finding takes over unchanged. It has to
    // differ from the orange warning colour, or the colour check could not tell the two outcomes
    // apart.
    const QColor window(Qt::white);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.text.toStdString());
        EXPECT_EQ(IsNormalFinding(c.field, c.text, c.source), c.normal);
        EXPECT_EQ(FindingColour(c.field, c.text, c.source, window), c.normal ? window : QColor(255, 128, 0));
    }
}

TEST(SupplementTextTest, VaccinationUnlessTheKindIsVaccinationsThenTheReferral)
{
    // The first flag is the vaccination, the second the referral, and the text is the examination
    // kind. With neither flag set the result is empty, whatever separator the full form uses.
    EXPECT_EQ(SupplementText(false, false, "Időszakos munkaköri"), "");
    EXPECT_EQ(SupplementText(true, false, "Időszakos munkaköri"), "Védőoltás");
    EXPECT_EQ(SupplementText(true, false, "Védőoltások"), "");
    // The "Védőoltások" kind suppresses only the vaccination word, since it would repeat the kind
    // itself; the referral still appears.
    EXPECT_EQ(SupplementText(false, true, "Védőoltások"), "Beutalással");
    EXPECT_EQ(SupplementText(true, true, "Előzetes munkaköri"), "Védőoltás - Beutalással");
}

namespace {
// Decodes UTF-8 literals into a list, keeping order, repeats and trailing spaces, so that a
// comparison with it is exact.
QStringList Texts(const std::vector<const char *> &items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}
} // namespace

TEST(BaselineListsTest, ListsHoldExactlyTheirItemsInOrder)
{
    // List equality compares length, order and each text. A new, moved or respelled item therefore
    // has to be changed here as well.
    EXPECT_EQ(ExaminationKinds(),
              Texts({"Előzetes munkaköri", "Időszakos munkaköri", "Soron kívüli alkalmassági", "Záróvizsgálat",
                     "Külföldi munkavállalás", "Szakmai alkalmassági", "Szakrendelésre utalás", "Kiemelt higiénés",
                     "Gépjárművezetői", "Fegyverviselési", "Védőoltások", "Sürgős ellátás", "Szög-belövő",
                     "Könnyűgép-kezelői", "Nehézgép-kezelői", "Darukezelői", "Targoncavezetői", "Belvízi hajós",
                     "Kedvtelési célú vízíjármű", "Kishajó vezetői", "Sporthajó", "Foglalkoztathatóság",
                     "Mg-i és erdészeti gépkezelői", "Mozdonyvezető jelölt", "Vizsgálatkérés", "Egyéb"}));
    EXPECT_EQ(Verdicts(), Texts({"alkalmas", "korlátozással alkalmas", "ideiglenesen nem alkalmas", "nem alkalmas",
                                 "alkalmatlan", "ideiglenesen alkalmatlan", "foglalkoztatható", "nem foglalkoztatható",
                                 "megfelelő munkafeltételekkel foglalkoztatható",
                                 "ideiglenesen nem foglalkoztatható"}));

    // The findings lists: caption and items, the first being the normal finding.
    const struct {
        // The field is the key for the lookup below. Commas and trailing spaces inside the items,
        // as in "sápadt," or "crepitatio ", are part of the expected text.
        const char *field, *caption;
        std::vector<const char *> items;
    } findings[] = {
        {"mirigyek", "Mirigyek:", {"norm tapintatú mirigyek, pajzsmirigy, benne göb nem tapintható", "pajzsmirigy diffuze megnagyobbodott", "pajzsmirigy állományában göbök tapinthatóak"}},
        {"bor", "Bőr:", {"normális", "sápadt,", "meleg, nedves", "izzadt, zsíros", "eltérő pigmentációjú", "száraz elvékonyodott", "kemény, feszülő", "hámló", "repedezett"}},
        {"nyalkahartya", "Nyálkahártyák:", {"kp. vértelt", "véreres foltok", "pigment foltok", "nyálkahártya sérülés"}},
        {"szajureg", "Szájüreg:", {"normális", "ajakciamosis", "szájzug berepedés", "aphta"}},
        {"vizenyo", "Vizenyő:", {"ödéma nem látható", "ödéma a szem alatt", "ödéma mk. boka körül", "ödéma a sakrum felett"}},
        {"erzekszervek", "Érzékszervek:", {"látás, hallás, szaglás eltérés nélkül", "jobb szemen tompa látás, látótér ép", "bal szemen tompa látás, látótér ép", "súgott beszédet 5 méterről nem hallja"}},
        {"erek", "Erek állapota:", {"nyaki erek fölött zörej nem hallható, alsó végtagokon a tapintható helyeken normális", "arteria poplitea nem tapintható", "arteria tibialis posterior nem tapintható"}},
        {"ekg", "EKG:", {"Sinus ritmus, kp. tengelyállás, norm. vez. idők norm. kamrai repol", "arrhythmia", "sinus tachycardia", "I fokú AV blokk", "II fokú AV blokk", "III fokú AV blokk", "ST elevació", "pitvarfibrilláció", "ST depressziók minden elvezetésben", "bal kamra hyperthrofia jelei", "kórós tengelyállás", "repolarizáció zavar"}},
        {"nyelv", "Nyelv:", {"nedves", "lepedékkel bevont", "száraz", "vörös, gyulladt, érzékeny"}},
        {"garat", "Garat:", {"ép", "mandulák duzzadtak", "mandulákon tüszős duzzanat", "ödémás garatképletek"}},
        {"fogazat", "Fogazat:", {"ép", "hiányos", "javított", "pótolt", "ápolatlan", "szúvas"}},
        {"sziv", "Szív:", {"tiszta ritmusos szívhangok, zörej nem hallható", "ritmusos tachycard", "bradycard", "hallható hang", "arrhythmia"}},
        {"mellkas", "Mellkas:", {"részarányos", "hordó alakú", "tölcsér alakú", "„tyúk” mell"}},
        {"tudo", "Tüdő:", {"puha, sejtes alaplégzés", "gyengült légzés", "száraz, szörty zörejek", "nedves, szörty zörejek", "crepitatio "}},
        {"idegrendszer", "Idegrendszer:", {"tudat tiszta, éber, pszichésen gondolatai rendezettek", "inreflexek kiválthatók"}},
        {"emlo", "Emlő:", {"nemnek, kornak, alkatnak megfelelő", "behúzódott mellbimbó", "mirigyes, kóros resistentia tapintható", "neoplazmára gyanús csomó tapintható"}},
        {"has", "Has:", {"a has a mellkas szintjében a hasfal izomzata nem feszes, puha áttapintható, a hasban kóros elváltozás nem észlelhető", "jobb bordaív alatt a máj két ujjal nagyobb, kissé tömött tapintatú", "máj nem tapintható"}},
        {"rektalis", "Rektalis:", {"vizsgálatot nem végeztünk", "ép anus gyűrű, nodus nem tapasztalható, valamint ujjal elérhető magasságig kóros képlet nem tapasztalható", "porckemény tapintatú prosztata", "rectumban ujjal elérhető magasságban kóros resistentia tapintható"}},
        {"mozgasszervek", "Mozgásszervek:", {"alakilag, funkcionálisan épek", "csípőmozgásai mindkét oldalon nagy foltokban beszűkültek", "a lábboltozat elsimult", "térdizületek deformálódtak", "a csukló mozgástartománya jelentősen beszűkült"}},
        {"szem_szinlatas", "Színlátás:", {"normális", "a nomális trichromasia - protanomál", "a nomális trichromasia - deuteranomál", "a nomális trichromasia - tritanomál", "dichromasia - protanopia", "dichromasia - deuteranópia", "dichromasia - tritanópia", "monochromasia - achromasia", "monochromasia - autoszomális"}},
        {"szem_tabla", "V. tábla:", {"Ishihara táblával nézve", "Velhagen táblával nézve"}},
    };
    // The loop only looks up the fields named in the table, so this count is what catches a list
    // added without a row here. The order of the lists among themselves is not checked.
    EXPECT_EQ(FindingLists().size(), std::size(findings));
    for (const auto &f : findings) {
        SCOPED_TRACE(f.field);
        const FindingList *list = FindingListOf(QString::fromUtf8(f.field));
        // Has to be an ASSERT: an unknown field gives a null pointer, and the lines below
        // dereference it.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(list->items, Texts(f.items));
        // The eye flag must agree with the field's prefix: true for "szem_szinlatas" and
        // "szem_tabla", false for the other rows.
        EXPECT_EQ(list->eyeList, list->field.startsWith("szem_"));
    }

    // The chemical factors in their order, the pesticides last.
    QStringList chemicals;
    // Gathers the captions first, so that one comparison covers both their wording and their
    // order.
    for (const RiskCheck &c : ChemicalGroup().checks)
        chemicals << c.caption;
    EXPECT_EQ(chemicals,
              Texts({"Arzén és vegyületei", "Benzol", "Benzol aminovegyületei", "Benzol nitrovegyületei",
                     "Dimetil-formamid", "Dioxan (dietilén dioxid)", "Etiléndiklorid", "Etilénoxid",
                     "Higany és vegyületei", "Mangán", "Kadmium és vegyületei", "Króm és vegyületei", "Metilbromid",
                     "Metilklorid", "Na-Al-fluorid (kriolit)", "Nikkel", "Nitrogénoxidul", "Ólom és vegyületei",
                     "Szelén", "Szénkéneg", "Széntetraklorid", "Sztirol", "Tetraklóretán", "Toluol ",
                     "Triklóretilén", "Trinitrotoluol (trotyl)", "Vanádium", "Vinilklorid ", "Növényvédőszerek"}));

    // Each group's three agent fields share one alphabetical list of its own size.
    const struct {
        const char *field;
        // Size, first and last item stand in for the full agent list, which is too long to repeat
        // here.
        qsizetype size;
        const char *first, *last;
    } agentLists[] = {
        {"b_bakterium", 151, "Actinobacillus actinomycetemcomitans", "Yersinia spp."},
        {"b_virus", 127, "Absettarov", "Yatapox vírus (Tana & Yaba)"},
        {"b_parazita", 68, "Acanthamoeba castellani", "Wuchereria bancfofti"},
        {"b_gomba", 26, "Aspergillus fumigatus", "Trichophyton spp."},
    };
    // Stops the test on a different count, because the loop uses one index for both sequences. The
    // rows must follow the order of the groups.
    ASSERT_EQ(BiologicalGroups().size(), std::size(agentLists));
    for (size_t i = 0; i < std::size(agentLists); ++i) {
        const BiologicalGroup &g = BiologicalGroups()[i];
        SCOPED_TRACE(g.field.toStdString());
        EXPECT_EQ(g.field, agentLists[i].field);
        EXPECT_EQ(g.agentFields.size(), 3);
        EXPECT_EQ(g.agents.size(), agentLists[i].size);
        EXPECT_EQ(g.agents.front(), QString::fromUtf8(agentLists[i].first));
        EXPECT_EQ(g.agents.back(), QString::fromUtf8(agentLists[i].last));
        // A set drops repeats, so the sizes match only when no agent occurs twice: one repeated
        // name among 151 would leave 150.
        EXPECT_EQ(QSet<QString>(g.agents.begin(), g.agents.end()).size(), g.agents.size());
    }
    // The nine epidemic areas close the occupation group, before the accident-prone job.
    const RiskGroup &job = RiskGroups().back();
    // Guards the index below. Position 9 is the tenth of eleven checks, which leaves exactly one
    // after the ninth epidemic area.
    ASSERT_EQ(job.checks.size(), 11u);
    EXPECT_EQ(job.checks[9].field, "be_jarvany_09");
    EXPECT_EQ(job.checks[9].caption, "9. Nagy-, közép- és kisüzemű gyógyszergyártás és elosztás területén ...");
}
