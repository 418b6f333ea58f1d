/*
 * Builds the fixed Hungarian reference texts as FixedTextDecl values and registers the windows
 * that show them. Each window class in the header passes the result of its own declaration
 * function to the FixedTextWindow constructor, so a text is put together anew whenever its window
 * is created. Apart from the body-mass index window, which gets generated HTML, the texts are
 * plain lines joined by line feeds. The functions share no state and can be called in any order,
 * but registerRegulationWindows has to run before an opener looks one of these windows up in the
 * window table.
 */
#include "employees/RegulationWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/baseline/BaselineLists.h"

namespace zenka {

namespace {

// Puts a line feed between the parts and none after the last one, so {"a", "", "b"} becomes "a",
// an empty line and "b". An empty string in a list below is therefore a deliberate blank line, and
// a part must not carry a line feed of its own unless an extra break is wanted.
QString lines(std::initializer_list<const char *> parts) { return TextList(parts).join(QLatin1Char('\n')); }

} // namespace

// Called from the TFormHelp1 constructor. The item numbers and letters are typed into the strings,
// so inserting an item means renumbering the ones after it by hand.
FixedTextDecl help1Decl()
{
    // The name has no leading T, unlike the class name TFormHelp1 under which the factory is
    // registered; the two strings are separate and both have to be kept. The designated
    // initializers here and below must follow the order in which FixedTextDecl declares its
    // members, or the code does not compile.
    return {.name = QStringLiteral("FormHelp1"),
            .caption = QStringLiteral("Fokozott pszichés terheléssel járó tevékenységek"),
            .heading = QStringLiteral("Fokozott pszichés terheléssel járó tevékenységek"),
            .text = lines({
                "1. Emberekért, értékekért viselt nagyfokú felelősséggel járó tevékenység.",
                "2. Döntéshozatallal járó tevékenység:",
                "    a) nehezen áttekinthető helyzetekben,",
                "    b) új, előzmény nélküli helyzetekben,",
                "    c) kevés vagy hiányos információ alapján,",
                "    d) ellentmondásos információ alapján,",
                "    e) összetett, bonyolult helyzetekben,",
                "    f) gyorsan változó helyzetekben.",
                "3. Alkotó szellemi munka:",
                "    a) tudományos kutató-, fejlesztőmunka,",
                "    b) művészeti alkotómunka.",
                "4. Rutinszerű szellemi munka:",
                "    a) ügyviteli, adminisztratív munka,",
                "    b) adatrögzítés, adatfeldolgozás,",
                "    c) ellenőrző, felügyeleti munka.",
                "5. Munkaeszközök, munkafolyamatok gyors váltását igénylő tevékenység.",
                "6. Képernyő előtt végzett munka.",
                "7. Konfliktushelyzetekkel járó, emberekkel való foglalkozás.",
                "8. Fogyatékos személyek intézményeiben, javítóintézetekben végzett oktató-nevelő és gondozó munka.",
                "9. Pszichiátriai, intenzív, traumatológiai, onkológiai és hasonló osztályokon végzett szakápolói munka.",
            })};
}

// Same shape as help1Decl: a name, one title used as both caption and heading, and a flat numbered
// list without sub-items.
FixedTextDecl help2Decl()
{
    // Caption and heading are two separate literals with the same words, so a change of the title
    // has to be made in both.
    return {.name = QStringLiteral("FormHelp2"),
            .caption = QStringLiteral("Pszichoszociális kóroki tényezők hatásának kitett munkavállalók"),
            .heading = QStringLiteral("Pszichoszociális kóroki tényezők hatásának kitett munkavállalók"),
            .text = lines({
                "1. A szervezet hierarchiájából adódó konfliktushelyzeteknek kitett munkavállalók.",
                "2. Családjuktól távol, hosszabb ideig munkát végző munkavállalók.",
                "3. Hajléktalan munkavállalók.",
                "4. Külföldről áttelepült munkavállalók, az áttelepülést követő első 2 évben.",
                "5. Állami gondoskodásból kikerült személyek, munkába állásukat követő első 3 évben.",
            })};
}

// Returns the captions by position: index 0 is area 1 and index 8 is area 9. Since the check boxes
// are matched by that order, entries may be reworded but not moved, dropped or inserted without
// changing the check boxes too.
QStringList epidemicAreaCaptions()
{
    // The number is part of each caption, and most captions end in a blank that belongs to the
    // string. Code that compares these captions with other text has to allow for that blank.
    return {QStringLiteral("1. Egészségügyi intézményekben "),
            QStringLiteral("2. Bölcsődében, óvodában, gyermekjóléti ellátásban "),
            QStringLiteral("3. Anyatejgyűjtés területén "),
            QStringLiteral("4. Közfogyasztásra kerülő élelmiszer előállítása, forgalmazása "),
            QStringLiteral("5. Fejés, tejkezelés, tejfeldolgozás "),
            QStringLiteral("6. Szarvasmarha-tenyésztés "),
            QStringLiteral("7. Ivóvízellátó létesítményekben "),
            QStringLiteral("8. Gyógynövény-, kozmetikai, ásványvíz-készítmények előállítása "),
            QStringLiteral("9. Nagy-, közép- és kisüzemű gyógyszergyártás és elosztás területén ...")};
}

// The long form of the nine areas in epidemicAreaCaptions, under the same numbers. A change to the
// numbering or the order in one of the two has to be repeated in the other, because nothing in the
// code ties them together.
FixedTextDecl help3Decl()
{
    // Items too long for one line are broken by hand, and the rest follows as a separate part
    // indented by four blanks. Items 1, 2 and 9 take two parts each, so the position of a part in
    // the list is not its item number.
    return {.name = QStringLiteral("FormHelp3"),
            .caption = QStringLiteral("Járványügyi érdekből kiemelt munkakörök, tevékenységek"),
            .heading = QStringLiteral("Járványügyi érdekből kiemelt munkakörök, tevékenységek"),
            .text = lines({
                "1. Egészségügyi intézményekben újszülöttek, koraszülöttek, csecsemők és beteg gyermekek ellátása,",
                "    gondozása.",
                "2. Bölcsődékben, óvodákban és a gyermekjóléti, gyermekvédelmi ellátásban a gyermekek gondozása,",
                "    ellátása.",
                "3. Anyatejgyűjtés, az anyatej kezelése és feldolgozása.",
                "4. Közfogyasztásra kerülő élelmiszer előállítása, kezelése és forgalmazása.",
                "5. Fejés, a tej kezelése és feldolgozása.",
                "6. Szarvasmarha-tenyésztés, -gondozás.",
                "7. Ivóvízellátó létesítményekben, az ivóvíz termelésével, kezelésével és elosztásával járó munka.",
                "8. Gyógynövény-, kozmetikai, ásványvíz- és hasonló készítmények előállítása, kiszerelése.",
                "9. Nagy-, közép- és kisüzemű gyógyszergyártás és elosztás területén, valamint a gyógyszertárakban",
                "    végzett munka.",
            })};
}

// Two sections in one text: the numbered jobs, then, after a blank line, how often they call for a
// medical examination. The second section refers to the first by number.
FixedTextDecl help4Decl()
{
    // Paragraphs A and B name the points they cover, so renumbering the list would silently change
    // the intervals. As the text stands, a 45-year-old working at height (point 1) is examined
    // every two years, while work under point 5 is examined every year at whatever age.
    return {.name = QStringLiteral("FormHelp4"),
            .caption = QStringLiteral("Fokozottan baleseti veszélyekkel járó munkakörök, tevékenységek"),
            .heading = QStringLiteral("Fokozottan baleseti veszélyekkel járó munkakörök, tevékenységek"),
            .text = lines({
                "1. Magasban végzett munka",
                "2. Földalatti bányászati, kőolaj- és földgázbányászati mélyfúrási munkakörök",
                "3. Tűz- és robbanásveszéllyel járó munkakörök",
                "4. Villamosüzemi munkakörök",
                "5. a) Feszültség alatti munkavégzés (élőmunka)",
                "    b) Egyéb, feszültség közelében végzett munka",
                "6. Fegyveres biztonsági őrség, személy- és vagyonvédelmi tevékenység",
                "7. Egyéb baleseti veszéllyel járó munkakörök",
                "",
                "Időszakos orvosi vizsgálatot kell végezni",
                "A) az 1-4. és a 6-7. pontban felsorolt munkakörökben 40 éves életkorig háromévente, 40 és 50 év",
                "    között kétévente, 50 év felett évente;",
                "B) az 5. pontban felsorolt munkakörökben évente.",
            })};
}

// The one declaration here whose heading runs over several lines; the caption holds just the
// decree's number, which is also the heading's first line.
FixedTextDecl help5Decl()
{
    // The heading goes through lines() like the text, giving three lines split by two line feeds.
    // The sentences of the text are broken in mid-sentence to keep the lines short, so an edit
    // near the start of a paragraph may call for moving the later breaks.
    return {.name = QStringLiteral("FormHelp5"),
            .caption = QStringLiteral("33/1998. (VI. 24.) NM rendelet"),
            .heading = lines({"33/1998. (VI. 24.) NM rendelet",
                              "a munkaköri, szakmai, illetve személyi higiénés alkalmasság orvosi ",
                              "vizsgálatáról és véleményezéséről "}),
            .text = lines({
                "(3) Azok az egészségügyi dolgozók, akik a 18/1998. (VI. 3.) NM rendelet 2. számú mellékletében",
                "felsorolt tevékenységeket végzik, nyilatkozatot tesznek arról, hogy HIV-fertőzöttségüket, illetve",
                "HCV- vagy HBV-hordozásukat bejelentik. Hordozó esetén a foglalkozás-egészségügyi orvos az",
                "alkalmassági véleménybe bejegyzi, hogy az érintett a melléklet szerinti beavatkozásokat nem",
                "végezheti. A nyilatkozat nem helyettesíti a jogszabályban előírt szűrővizsgálatokat.",
            })};
}

// Kept apart from help9Decl so that the cells can be had without the HTML around them. The first
// row holds the column titles, and help9Decl relies on that position when it picks the row to
// print in bold.
std::vector<QStringList> bmiTableRows()
{
    // The cells are display text and nothing here computes with them. The limits differ by sex: an
    // index of 32 is in the "28 - 32" row for women, "Közepesen túlsúlyos", but in the "32 - 45"
    // row for men, "Nagyon túlsúlyos". Each row needs its three cells in the order of the titles,
    // because the HTML is written cell by cell without checking the count.
    return {{QStringLiteral("Nők"), QStringLiteral("Férfiak"), QStringLiteral("Állapot ")},
            {QStringLiteral("< 19 "), QStringLiteral("< 20 "), QStringLiteral("Sovány")},
            {QStringLiteral("19 - 25 "), QStringLiteral("20 - 26 "), QStringLiteral("Ideális testsúly ")},
            {QStringLiteral("26 - 27 "), QStringLiteral("27 - 28 "), QStringLiteral("Kicsit túlsúlyos ")},
            {QStringLiteral("28 - 32 "), QStringLiteral("29 - 31 "), QStringLiteral("Közepesen túlsúlyos ")},
            {QStringLiteral("33 - 45 "), QStringLiteral("32 - 45 "), QStringLiteral("Nagyon túlsúlyos ")},
            {QStringLiteral("> 45 "), QStringLiteral("> 45 "), QStringLiteral("Veszélyesen túlsúlyos ")}};
}

// Turns the rows of bmiTableRows into an HTML table below the formula. It is the only declaration
// here that sets html, so its text is the only one where markup characters have to be escaped.
FixedTextDecl help9Decl()
{
    // The formula, then the table; the cells keep their spaces (pre-wrapped).
    QString html = QStringLiteral(
        "<p align=\"center\" style=\"font-size:large\"><b>BMI</b> = testtömeg (kg) / testmagasság² (m²)</p>"
        "<p>Testtömeg-index (Body Mass Index) áttekintő táblázat:</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    // True for the first row only, which marks it as the title row.
    bool head = true;
    // The list returned by the call lives until the loop ends, so the references to its rows and
    // cells stay valid.
    for (const QStringList &row : bmiTableRows()) {
        // Each row opens and closes its own tr element; the table element opened above is closed
        // after the last row.
        html += QStringLiteral("<tr>");
        // Escaping turns "< 19 " into "&lt; 19 "; unescaped, the "<" could be read as the start of
        // a tag. All three values go into one arg call, which fills the places in a single pass,
        // so a percent sign with a digit inside a cell would not be taken for a place. In later
        // rows the first and third values are empty strings and the cell has no bold tags.
        for (const QString &cell : row)
            html += QStringLiteral("<td style=\"white-space:pre\">%1%2%3</td>")
                        .arg(head ? QStringLiteral("<b>") : QString(), cell.toHtmlEscaped(),
                             head ? QStringLiteral("</b>") : QString());
        html += QStringLiteral("</tr>");
        // Cleared after the whole row, not after its first cell, so that all three titles come out
        // bold.
        head = false;
    }
    html += QStringLiteral("</table>");
    // html tells the window that the text is markup. Caption and heading stay plain text.
    return {.name = QStringLiteral("FormHelp9"),
            .caption = QStringLiteral("BMI (testtömeg-index)"),
            .heading = QStringLiteral("BMI (testtömeg-index)"),
            .text = html,
            .html = true};
}

// Explains that the status dates matter to the program alone and that employees marked as having
// left are not counted in queries and statistics, which is why the text advises waiting until the
// following year if there was an examination in the current one.
FixedTextDecl help16Decl()
{
    // No heading is given, so that member keeps its default. The trailing blanks inside the
    // strings stay in front of the line feeds that lines() adds.
    return {.name = QStringLiteral("FormHelp16"),
            .caption = QStringLiteral("Státusz"),
            .text = lines({
                "A beírt dátumoknak csak a program működése szempontjából van ",
                "jelentőségük. Nem feltétlenül a valós munkába állás és kilépés idejét ",
                "takarják!",
                "A kiléptetett dolgozót nem számolja a program a lekérdezések és a ",
                "statisztika adatai közé. ",
                "Ezért javasoljuk - éppen a fentiek miatt-, hogy amennyiben az aktuális ",
                "évben történt vizsgálata, akkor csak a következő évben léptessük ki!",
            }),
            .scrolling = true,
            .size = QSize(620, 190)};
}

// Two definitions in one text, night work and shift work, separated by a blank line.
FixedTextDecl help17Decl()
{
    // The two time spans are different: regular work until 20:00 lies outside 7:00 to 19:00 and so
    // counts as shift work, but it does not touch the night span of 22.00 to 6.00. The last four
    // lines are examples of the second definition only.
    return {.name = QStringLiteral("FormHelp17"),
            .caption = QStringLiteral("Fokozott pszichés terhelésnek kitett munkavállalók "),
            .heading = QStringLiteral("Fokozott pszichés terhelésnek kitett munkavállalók "),
            .text = lines({
                "Éjszakai műszakban dolgozó munkavállaló:",
                "az a munkavállaló, akinek munkavégzése 22.00 és 6.00 óra közötti időszakra esik (éjszakai munka).",
                "",
                "Váltott műszakban dolgozó munkavállaló:",
                "az a munkavállaló, akinek munkaideje rendszeresen 7:00 és 19:00 órán kívüli időszakra is esik,",
                "így különösen:",
                "    - a több műszakos (két-, három- vagy folytonos műszakos) munkarendben dolgozó,",
                "    - a napi 12 órát meghaladó időtartamban munkát végző,",
                "    - az osztott munkaidőben dolgozó,",
                "    - az ügyeleti, készenléti időben munkát végző munkavállaló.",
            }),
            .scrolling = true,
            .size = QSize(640, 300)};
}

FixedTextDecl help18Decl()
{
    return {.name = QStringLiteral("FormHelp18"),
            .caption = QStringLiteral("Engedélyek típusa"),
            .heading = QStringLiteral("Engedélyek típusa"),
            .text = lines({
                "7.3. Gépcsoportok szakmairányonként",
                "",
                "7.3.1. Építő- és anyagmozgató gép kezelője",
                "",
                "7.3.1.1. Földmunkagépek",
                "7.3.1.1.1. Univerzális földmunkagépek",
                "    - kotró-rakodó gépek",
                "    - árokásó-rakodó gépek",
                "7.3.1.1.2. Rakodógépek",
                "    - homlokrakodók",
                "    - kompakt rakodók",
                "7.3.1.1.3. Kotrógépek",
                "    - hidraulikus kotrók",
                "    - kötélműködtetésű kotrók",
                "7.3.1.1.4. Földnyesők, földtolók",
                "    - földnyesők (szkréperek)",
                "    - dózerek, gréderek",
                "7.3.1.1.5. Tömörítő gépek",
                "    - hengerek, vibrohengerek",
                "    - döngölők, lapvibrátorok",
                "",
                "7.3.1.2. Útépítő és útfenntartó gépek",
                "7.3.1.2.1. Útépítő gépek",
                "    - aszfaltfinisherek",
                "    - betonburkoló gépek",
                "7.3.1.2.2. Útburkolat javító gépek",
                "    - aszfaltmarók",
                "    - kátyújavító gépek",
                "7.3.1.2.3. Karbantartó gépek",
                "    - padkakaszálók",
                "    - útseprő gépek",
                "7.3.1.2.4. Fenntartás gépei",
                "    - hóekék, hómarók",
                "    - síkosságmentesítő szóró gépek",
                "",
                "7.3.1.3. Alapozás és közműépítés gépei",
                "7.3.1.3.1. Alapozás gépei",
                "    - cölöpverők, fúrógépek",
                "    - résfalépítő gépek",
                "7.3.1.3.2. Közműépítés gépei",
                "    - csőfektetők",
                "    - vízszintes fúrógépek",
                "",
                "7.3.1.4. Építési anyagelőkészítő gépek",
                "7.3.1.4.1. Keverőgépek",
                "    - betonkeverők",
                "    - habarcskeverők",
                "7.3.1.4.2. Megmunkáló és gyártó gépek",
                "    - betonacél-hajlítók és -vágók",
                "    - elemgyártó gépek",
                "7.3.1.4.3. Törő, őrlő, osztályozó gépek",
                "    - pofás és kúpos törők",
                "    - osztályozó rostagépek",
                "7.3.1.4.4. Egyéb építési anyagelőkészítő gép",
                "    - aszfaltkeverő telepek",
                "",
                "7.3.1.5. Emelőgépek",
                "7.3.1.5.1. Járműves daruk",
                "    - autódaruk",
                "    - lánctalpas daruk",
                "7.3.1.5.2. Járműves emelőszerkezetek, berendezések",
                "    - rakodódaruk",
                "    - emelőhátfalak",
                "7.3.1.5.3. Személyemelők és szerelőállványok",
                "    - kosaras emelők",
                "    - ollós emelőállványok",
                "7.3.1.5.4. Emelőszerkezetek",
                "    - építési felvonók",
                "    - csörlők",
                "7.3.1.5.5. Kötöttpályás és úszódaruk",
                "    - futódaruk, bakdaruk",
                "    - úszódaruk",
                "7.3.1.5.6. Toronydaruk",
                "    - forgótornyos daruk",
                "    - gyorsszerelésű toronydaruk",
                "",
                "7.3.1.6. Anyagmozgató gépek",
                "7.3.1.6.1. Szállítógépek",
                "    - szállítószalagok",
                "    - dömperek",
                "7.3.1.6.2. Vezetőüléses targoncák",
                "    - homlokvillás targoncák",
                "    - oldalvillás targoncák",
                "7.3.1.6.3. Vezetőállásos targoncák",
                "    - állványkezelő targoncák",
                "    - komissiózó targoncák",
                "7.3.1.6.4. Gyalogkíséretű targoncák",
                "    - gyalogkíséretű emelővillás targoncák",
                "    - kézi vezetésű raklapmozgatók",
                "",
                "7.3.1.7. Energiaátalakító és folyadékszállító gépek",
                "7.3.1.7.1. Energiaátalakító-berendezések",
                "    - áramfejlesztő aggregátorok",
                "    - kompresszorok",
                "7.3.1.7.2. Szivattyúk és folyadékszállító gépek",
                "    - betonszivattyúk",
                "    - vízszivattyúk",
            }),
            .scrolling = true,
            .size = QSize(520, 480)};
}

// Adds one factory per window class under the class name as a string. A further window needs a
// declaration function, a class in the header and a line here; without the line it compiles but is
// not in the table.
void registerRegulationWindows()
{
    // The key must match the class name letter for letter, since the compiler cannot check the
    // string. The lambda states QWidget * as its return type because it would otherwise return the
    // derived pointer type. The window is created without a parent, so no Qt parent deletes it
    // until it is given one.
    registerWindowFactory("TFormHelp1", []() -> QWidget * { return new TFormHelp1; });
    registerWindowFactory("TFormHelp2", []() -> QWidget * { return new TFormHelp2; });
    registerWindowFactory("TFormHelp3", []() -> QWidget * { return new TFormHelp3; });
    registerWindowFactory("TFormHelp4", []() -> QWidget * { return new TFormHelp4; });
    registerWindowFactory("TFormHelp5", []() -> QWidget * { return new TFormHelp5; });
    registerWindowFactory("TFormHelp9", []() -> QWidget * { return new TFormHelp9; });
    registerWindowFactory("TFormHelp16", []() -> QWidget * { return new TFormHelp16; });
    registerWindowFactory("TFormHelp17", []() -> QWidget * { return new TFormHelp17; });
    registerWindowFactory("TFormHelp18", []() -> QWidget * { return new TFormHelp18; });
}

} // namespace zenka
