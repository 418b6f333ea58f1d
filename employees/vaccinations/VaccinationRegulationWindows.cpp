/*
 * Describes one fixed-text guidance window and makes it available by name. help20Decl() returns
 * the complete content as a value, the TFormHelp20 constructor passes that to its FixedTextWindow
 * base, and the registration function ties the class to its name in the window table. The window
 * therefore has no logic of its own: a change of wording or size is made in the declaration.
 */
#include "employees/vaccinations/VaccinationRegulationWindows.h"

#include "core/startup/WindowTable.h"
#include "employees/baseline/BaselineLists.h"

#include <QSize>
#include <QStringList>

namespace zenka {

namespace {
// The line breaks of the finished text come from how the literals are split in the list. The join
// puts a newline between items and none after the last one.
QString lines(std::initializer_list<const char *> l) { return TextList(l).join(QLatin1Char('\n')); }
} // namespace

// The name given here, "FormHelp20", lacks the leading T of the factory key "TFormHelp20". They
// are separate strings, so changing one does not change the other.
FixedTextDecl help20Decl()
{
    // Designated initialisers must follow the order in which FixedTextDecl declares its members,
    // so a new entry has to go in at its matching place. Inside the text, continuation lines are
    // indented by hand to stand under the first word: three spaces for items 1 to 9, four for item
    // 10.
    return {.name = QStringLiteral("FormHelp20"),
            .caption = QStringLiteral("MUNKAKÖRÖKHÖZ KAPCSOLÓDÓ VÉDŐOLTÁSOK"),
            .heading = QStringLiteral("A munkáltató által biztosítandó védőoltások"),
            .text = lines({
                "A biológiai tényezők hatásának kitett munkavállalók egészségének védelméről szóló 61/1999. (XII. 1.)",
                "EüM rendelet szerint a munkáltató felméri a munkavállalók biológiai kockázatát, és ahol a",
                "munkakör ezt szükségessé teszi, saját költségén biztosítja a veszélyeztetett munkakörben",
                "dolgozók védőoltását. A fertőző betegségek és a járványok megelőzése érdekében szükséges",
                "járványügyi intézkedésekről szóló 18/1998. (VI. 3.) NM rendelet határozza meg, mely",
                "munkakörökben kötelező vagy ajánlott az oltás, és ki részesül fertőző májgyulladás elleni",
                "védőoltásban.",
                "",
                "Javaslatok az alapimmunizálás és/vagy újraoltás szabályaira",
                "",
                "1. Hastífusz: a szennyvízzel, csatornával, fertőzött anyaggal dolgozók és a járványos",
                "   területre kiküldöttek oltása; az oltás 3 évenként ismételhető.",
                "",
                "2. Kullancsencephalitis: erdőben, természetes gócterületen dolgozók (erdészek, vadászok,",
                "   katonák) oltása; az alapimmunizálás három oltásból áll, az emlékeztető oltás 3-5 évenként.",
                "",
                "3. Hepatitis A: élelmiszeripari, szennyvíz- és csatornamunkások, gyermekintézmények",
                "   dolgozói; két oltás 6-12 hónap különbséggel.",
                "",
                "4. Hepatitis B: egészségügyi dolgozók, a vérrel és testnedvekkel érintkezők; három oltás",
                "   (0., 1. és 6. hónap), az ellenanyagszint ellenőrzése az oltási sor után.",
                "",
                "5. Veszettség (expozíció előtti védelem): állatorvosok, laboratóriumi dolgozók, gyepmesterek;",
                "   három oltás a 0., 7. és 21. vagy 28. napon, emlékeztető oltás egy év múlva, majd 5 évenként.",
                "",
                "6. Diftéria: emlékeztető oltás, ha az utolsó oltás 10 évnél régebben történt.",
                "",
                "7. Tetanusz: sérülésveszélyes munkakörökben; emlékeztető oltás 10 évenként.",
                "",
                "8. Meningococcus: laboratóriumi dolgozók és a járványos területre utazók; egy oltás, az",
                "   ismétlés a vakcina szerint.",
                "",
                "9. Influenza: egészségügyi dolgozók és a közösségben sokakkal érintkezők; évente, az",
                "   influenzaszezon előtt.",
                "",
                "10. Bárányhimlő: a fogékony (korábban nem fertőződött) egészségügyi és gyermekintézményi",
                "    dolgozók; két oltás legalább 6 hét különbséggel.",
            }),
            .scrolling = true,
            .size = QSize(760, 520)};
}

// Has to run before the window is requested by name; until then the table has no entry made by
// this code.
void registerVaccinationRegulationWindows()
{
    // The lambda states QWidget * as its return type because it would otherwise return TFormHelp20
    // *. The window is created without a parent when the factory is called, so the caller takes
    // charge of its lifetime.
    registerWindowFactory("TFormHelp20", []() -> QWidget * { return new TFormHelp20; });
}

} // namespace zenka
