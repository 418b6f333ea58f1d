#pragma once
// The printed page of one biological agent: the agent templates print it for
// their current template, and the biological risk assessment prints it once
// per assessed agent. Both tables name their columns alike (nev, bnokod,
// forras, kovetkezmeny, valoszinuseg, intezkedes, the seven yes/no questions
// and their seven ratings), so one layout serves both.
#include "platform/report/Report.h"

#include <QString>

namespace zenka {

namespace db {
class Dataset;
class Field;
}

// Title of the question column on the template's page and on the assessment's agent pages.
inline const QString kBioTemplateQuestionsTitle = QStringLiteral("A kockázat veszélyeire utaló kérdések");
inline const QString kBioAgentQuestionsTitle = QStringLiteral("Az anyag veszélyeire utaló kérdések");

// The answer text of a yes/no question: "Igen" for true, "Nem" for false,
// empty when the question was not answered.
QString BioAnswerText(const db::Field &answer);

// Adds the page of the agent on the current row of `agent` to `report` as
// detail bands. The texts are read from the row each time the page prints, so
// a report walking several agents prints each one's own answers; the first
// band starts a new page, so each agent stands on a page of its own.
// Returns the first band (the heading).
report::Band &AddBioAgentPage(report::Report &report, db::Dataset &agent,
                              const QString &questionsTitle = kBioTemplateQuestionsTitle);

} // namespace zenka
