#pragma once
// The pre-vaccination declaration's thirteen yes/no questions (their columns
// and texts, in the editor's and the questionnaire's order) and its three
// text answers.
#include <QString>
#include <vector>

namespace zenka::oltas {

struct Question {
    const char *column;
    QString text;
};
// The thirteen questions; the last-vaccination date follows the second, the
// bleeding medicine the fifth.
const std::vector<Question> &DeclarationQuestions();
// " Közelmúltban lezajlott betegség: ", " Jelenlegi gyógyszerek: ",
// " Utolsó orvosi vizsgálata-oka röviden: " with their columns.
const std::vector<Question> &DeclarationTexts();
inline constexpr int LastVaccinationAfter = 1;   // index of the question the date follows
inline constexpr int MedicineAfter = 4;          // index of the bleeding question
QString LastVaccinationCaption();

} // namespace zenka::oltas
