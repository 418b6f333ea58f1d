/*
 * Holds the fixed Hungarian wording of the pre-vaccination declaration and pairs the question and
 * free-text captions with column names. The tables are built on first use and handed out by const
 * reference, so callers share one copy that lasts until the program ends.
 */
#include "employees/vaccinations/VaccinationQuestions.h"

namespace zenka::oltas {

// Positions in this list carry meaning: LastVaccinationAfter = 1 points at "reakcio" and
// MedicineAfter = 4 at "verzekenyseg". Inserting, removing or moving an entry at or before index 4
// means adjusting those constants in the header as well.
const std::vector<Question> &DeclarationQuestions()
{
    static const std::vector<Question> questions = {
        {"allergia", QStringLiteral("Allergiáról tud-e?")},
        {"reakcio", QStringLiteral("Előző oltások kapcsán volt-e súlyos - orvosi beavatkozást igénylő – reakciója?")},
        {"panik", QStringLiteral("Szokott-e szorongani, „pánikolni” orvosi beavatkozások, injekciózások előtt?")},
        {"ideg", QStringLiteral("Van-e ismert epilepszia, vagy egyéb idegrendszeri betegsége?")},
        {"verzekenyseg", QStringLiteral("Van -e vérzékenység – betegsége – ha igen milyen gyógyszerrel kezelik")},
        {"autoimmun",
         QStringLiteral("Egyéb autoimmun betegségei (pl. kimutatott és kezelt SLE, Rheumatoid arthritis stb.)?")},
        {"immun", QStringLiteral("Immunrendszert befolyásoló betegségei- kap-e kezelést jelenleg?")},
        {"ver", QStringLiteral("Vért vagy vérkészítményt kapott-e az elmúlt egy évben?")},
        {"terhes", QStringLiteral("Tudottan terhes-e?")},
        {"terheslesz", QStringLiteral("Tervezi-e terhességét az elkövetkezendő 3 hónapban?")},
        {"szoptat", QStringLiteral("Szoptat-e jelenleg?")},
        {"tartosbeteg", QStringLiteral("Tartós betegségei (cukorbetegség, asztma, szívbetegség): ")},
        {"rosszullet", QStringLiteral("Vérvétel vagy oltás során volt-e előzőleg rosszulléte?")},
    };
    return questions;
}

// The space at the start of the captions and the ": " at their end belong to the strings, so an
// answer appended to one needs no separator.
const std::vector<Question> &DeclarationTexts()
{
    static const std::vector<Question> texts = {
        {"betegseg", QStringLiteral(" Közelmúltban lezajlott betegség: ")},
        {"gyogyszer", QStringLiteral(" Jelenlegi gyógyszerek: ")},
        {"vizsgalat", QStringLiteral(" Utolsó orvosi vizsgálata-oka röviden: ")},
    };
    return texts;
}

QString LastVaccinationCaption()
{
    return QStringLiteral("Utolsó oltás ideje (lsd. még oltási kis könyv):");
}

} // namespace zenka::oltas
