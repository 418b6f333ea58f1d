#pragma once
// The sleep test form "Alvászavar teszt": one A4 page with the
// owner's header, the employee, the 26 questions with the word of each
// stored answer, and the evaluation computed from the stored answers (a
// missing or unknown character scores as Nem), never from the panel's boxes.
#include "employees/licences/LicenceFormParts.h"

#include <vector>

namespace zenka {

class SleepTestForm {
public:
    SleepTestForm();

    report::Report Form;
    report::CompositeReport Printout;

    void Prepare(db::Dataset &row, const QString &workplace);

    licenceform::Header header;
    report::Text *naploszam, *nev, *szulhely, *szulido, *vezengszam, *szemigszam, *kategoria, *lakhely;
    report::Text *workplaceCaption, *workplace, *evaluation, *kelt;
    std::vector<report::Text *> answers;
    licenceform::Signature signature;
};

} // namespace zenka
