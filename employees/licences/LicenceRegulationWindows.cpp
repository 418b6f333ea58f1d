/*
 * Supplies the captions, texts and sizes of five fixed help windows and registers a factory for
 * each. Every window class passes the result of its own declaration function to FixedTextWindow
 * when it is constructed, so a text is put together anew for each window opened. Four of the texts
 * are plain lines joined by newlines, while the category list is an HTML table. The texts are
 * display only: no validity or category rule reads them, so a changed regulation has to be
 * followed in the licence rules as well.
 */
#include "employees/licences/LicenceRegulationWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/baseline/BaselineLists.h"

#include <utility>

namespace zenka {

namespace {
// Puts a newline between the parts and none after the last. An empty part gives a blank line,
// which is how the texts separate their sections, and the leading blanks inside a part are its
// indentation.
QString lines(std::initializer_list<const char *> parts) { return TextList(parts).join(QLatin1Char('\n')); }
} // namespace

// The fields are designated initialisers, which C++ accepts only in the order in which
// FixedTextDecl declares them; a new field has to be put in its proper place, or the code doesn't
// compile. Fields left out keep their defaults.
FixedTextDecl help14Decl()
{
    return {.name = QStringLiteral("FormHelp14"),
            .caption = QStringLiteral("Alkalmassági csoportok"),
            .heading = QStringLiteral("A gépjárművezetők egészségi alkalmassági csoportjai"),
            .text = lines({
                "1. csoport:",
                "    az AM, A1, A2, A, B1, B, B+E és a T kategóriájú vezetői engedélyt kérők, illetve",
                "    ilyen engedéllyel rendelkezők.",
                "",
                "2. csoport:",
                "    a C1, C1+E, C, C+E, D1, D1+E, D, D+E, valamint a Tr és a V kategóriájú vezetői engedélyt",
                "    kérők, illetve ilyen engedéllyel rendelkezők, továbbá azok, akik a vezetést",
                "    foglalkozásszerűen (taxi, személy- és áruszállítás, oktatás, megkülönböztető jelzés",
                "    használata) végzik, kategóriától függetlenül.",
            })};
}

// DriverValidityYears holds the same figures as code, so the two must be changed together. For
// example, a group 1 driver aged 60 reads 3 years here and gets 3 from the rule, and one aged 60
// in group 2 gets 2 in both places.
FixedTextDecl help13Decl()
{
    return {.name = QStringLiteral("FormHelp13"),
            .caption = QStringLiteral("Egészségi alkalmassági vizsgálat határideje"),
            .heading = QStringLiteral("Az időszakos egészségi alkalmassági vizsgálat határideje"),
            .text = lines({
                "1. csoport:",
                "    40. életévének betöltéséig: 10 évente,",
                "    40. életévétől 60. életévének betöltéséig: 5 évente,",
                "    60. életévétől 70. életévének betöltéséig: 3 évente,",
                "    70. életévétől: 2 évente.",
                "",
                "2. csoport:",
                "    60. életévének betöltéséig: 5 évente,",
                "    60. életévétől: 2 évente.",
                "",
                "A vizsgálatot végző orvos egészségi okból ennél rövidebb határidőt is megállapíthat;",
                "a járművezető kérésére a vizsgálat rövidebb határidővel is elvégezhető.",
            })};
}

// Builds the text as HTML, so `html` has to be set, or the tags would be shown as text. There is
// no heading, because the table carries its own header row.
FixedTextDecl help11Decl()
{
    // The order here is the order of the printed rows. The list is separate from
    // licence::Categories(), which feeds the table the user picks from: a category added here only
    // explains it and doesn't make it selectable.
    static const std::pair<const char *, const char *> rows[] = {
        {"AM", "Segédmotoros kerékpár és könnyű négykerekű segédmotoros jármű (legfeljebb 45 km/h)"},
        {"A1", "Legfeljebb 125 cm³ hengerűrtartalmú, legfeljebb 11 kW teljesítményű motorkerékpár; "
               "legfeljebb 15 kW teljesítményű motoros tricikli"},
        {"A2", "Legfeljebb 35 kW teljesítményű motorkerékpár, amelynek teljesítmény/tömeg aránya legfeljebb 0,2 kW/kg"},
        {"A", "Motorkerékpár teljesítménykorlát nélkül; 15 kW-nál nagyobb teljesítményű motoros tricikli"},
        {"B1", "Négykerekű motorkerékpár (nehéz négykerekű segédmotoros jármű)"},
        {"B", "Legfeljebb 3500 kg megengedett legnagyobb össztömegű, a vezetőn kívül legfeljebb 8 személy "
              "szállítására alkalmas gépjármű, könnyű pótkocsival"},
        {"B+E", "B kategóriájú vontató jármű és legfeljebb 3500 kg megengedett legnagyobb össztömegű pótkocsi"},
        {"C1", "3500 kg-nál nagyobb, de legfeljebb 7500 kg megengedett legnagyobb össztömegű gépjármű, "
               "a vezetőn kívül legfeljebb 8 személlyel"},
        {"C1+E", "C1 kategóriájú vontató jármű és 750 kg-nál nagyobb megengedett legnagyobb össztömegű pótkocsi"},
        {"C", "3500 kg-nál nagyobb megengedett legnagyobb össztömegű gépjármű, a vezetőn kívül legfeljebb 8 személlyel"},
        {"C+E", "C kategóriájú vontató jármű és 750 kg-nál nagyobb megengedett legnagyobb össztömegű pótkocsi"},
        {"D1", "A vezetőn kívül legfeljebb 16 személy szállítására alkalmas, legfeljebb 8 méter hosszú gépjármű"},
        {"D1+E", "D1 kategóriájú vontató jármű és 750 kg-nál nagyobb megengedett legnagyobb össztömegű pótkocsi"},
        {"D", "A vezetőn kívül 8 személynél több személy szállítására alkalmas gépjármű"},
        {"D+E", "D kategóriájú vontató jármű és 750 kg-nál nagyobb megengedett legnagyobb össztömegű pótkocsi"},
        {"T", "Mezőgazdasági vontató és lassú jármű (nemzeti kategória)"},
        {"Tr", "Trolibusz (nemzeti kategória)"},
        {"V", "Villamos (nemzeti kategória)"},
    };
    // Appended without arg(), so the percent sign of the width never meets placeholder
    // replacement.
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                                  "<tr><th>Kategória</th><th>Leírás</th></tr>");
    // Both values go into one arg() call, which replaces %1 and %2 in a single pass, so a percent
    // sign followed by a digit in a category couldn't be taken for a placeholder. The values are
    // inserted as markup without escaping: a new text that contains < or & must be written with
    // HTML entities. The literals hold accented letters and signs such as ³, hence fromUtf8.
    for (const auto &[category, text] : rows)
        html += QStringLiteral("<tr><td align=\"center\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(category), QString::fromUtf8(text));
    html += QStringLiteral("</table>");
    return {.name = QStringLiteral("FormHelp11"),
            .caption = QStringLiteral("Nemzetközi kategóriák a 2006/126/EK irányelvnek megfelelően 2013. január 19-től"),
            .text = html,
            .html = true,
            .scrolling = true,
            .size = QSize(640, 480)};
}

// Explains the two groups offered by FirearmGroups. The choice made there decides the years in
// FirearmValidityYears; the wording here has no effect on it, so it can be edited freely as long
// as it still describes the same two groups.
FixedTextDecl help6Decl()
{
    return {.name = QStringLiteral("FormHelp6"),
            .caption = QStringLiteral("22/1991. (XI. 15.) NM rendelet "),
            .heading = QStringLiteral("22/1991. (XI. 15.) NM rendelet a lőfegyver tartásához szükséges egészségi "
                                      "alkalmasság orvosi vizsgálatáról"),
            .text = lines({
                "2. § (1) Az egészségi alkalmasság szempontjából",
                "",
                "    I. alkalmassági csoportba tartoznak azok, akik lőfegyvert foglalkozásuk gyakorlása",
                "       (fegyveres biztonsági őrség, személy- és vagyonőrzés, hivatásos vadász, sportlövő",
                "       edző) során, munkakörükkel összefüggésben tartanak vagy viselnek,",
                "",
                "    II. alkalmassági csoportba tartoznak azok, akik lőfegyvert magáncélra (önvédelem,",
                "       vadászat, sportlövészet, gyűjtés) kívánnak megszerezni vagy tartani.",
                "",
                "(2) Az I. alkalmassági csoportba tartozók vizsgálatát a foglalkozás-egészségügyi",
                "szolgálat orvosa, a II. alkalmassági csoportba tartozókét a háziorvos végzi.",
            })};
}

// A longer text than the other plain ones, so it asks for scrolling and a size of its own. The
// wrapped lines are broken by hand: a continuation is a separate part with deeper indentation, and
// an edit has to keep the lines about as long as their neighbours.
FixedTextDecl help7Decl()
{
    return {.name = QStringLiteral("FormHelp7"),
            .caption = QStringLiteral("1. számú melléklet a 22/1991. (XI. 15.) NM rendelethez"),
            .heading = QStringLiteral("A lőfegyvertartás egészségi kizáró okai és a szakorvosi véleményt igénylő állapotok"),
            .text = lines({
                "I. Mérlegelés nélkül kizáró egészségi okok:",
                "    1. elmebetegség, súlyos személyiségzavar, kóros elmeállapot,",
                "    2. alkohol-, kábítószer- vagy gyógyszerfüggőség,",
                "    3. eszméletvesztéssel vagy tudatzavarral járó betegség (epilepszia, ismétlődő ájulás),",
                "    4. a lőfegyver biztonságos kezelését kizáró mozgásszervi károsodás,",
                "    5. mindkét szem súlyos, nem javítható látáscsökkenése.",
                "",
                "II. Szakorvosi (szemészeti) véleményt igénylő állapotok:",
                "    I. alkalmassági csoportban: a korrigált látóélesség az egyik szemen 0,8, a másikon 0,5 alatt,",
                "       látótérkiesés, kettőslátás, színlátási zavar;",
                "    II. alkalmassági csoportban: a korrigált látóélesség a jobban látó szemen 0,6 alatt,",
                "       egyszeműség, kettőslátás.",
                "",
                "III. Egyéb szakorvosi véleményt igénylő állapotok:",
                "    1. ideg- és elmegyógyászati kezelés az előzményben,",
                "    2. súlyos szív- és érrendszeri betegség,",
                "    3. a hallás jelentős csökkenése,",
                "    4. a végtagok mozgásának korlátozottsága, remegés,",
                "    5. tartós gyógyszerszedés, amely a figyelmet vagy a reakcióidőt befolyásolja.",
            }),
            .scrolling = true,
            .size = QSize(620, 460)};
}

// Has to run before one of these windows is asked for by its type name. The keys are plain strings
// with the leading T, unlike the `name` in the declarations, and renaming a class doesn't change
// them. Each lambda states QWidget * as its result, since it would otherwise return its own window
// type. The windows are created without a parent, so no Qt parent deletes them and the one who
// calls the factory has to see to their lifetime.
void registerLicenceRegulationWindows()
{
    registerWindowFactory("TFormHelp6", []() -> QWidget * { return new TFormHelp6; });
    registerWindowFactory("TFormHelp7", []() -> QWidget * { return new TFormHelp7; });
    registerWindowFactory("TFormHelp11", []() -> QWidget * { return new TFormHelp11; });
    registerWindowFactory("TFormHelp13", []() -> QWidget * { return new TFormHelp13; });
    registerWindowFactory("TFormHelp14", []() -> QWidget * { return new TFormHelp14; });
}

} // namespace zenka
